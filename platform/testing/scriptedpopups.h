#pragma once

#include "../popupmenu.h"

#include <QList>
#include <QString>

#include <deque>

namespace platform::testing {

// Popups for tests: each popup takes the next scripted choice, an item's
// object name, an empty text for "closed without a choice", or a press on
// the control that opened it. Every popup is recorded with the visible
// captions it offered.
class ScriptedPopups final : public PopupService {
public:
    struct Shown {
        QString menuName;
        QStringList captions;
        QPoint globalPos;
        // The opener's object name; empty for a popup without one.
        QString openerName;
    };

    ScriptedPopups();
    ~ScriptedPopups() override;
    ScriptedPopups(const ScriptedPopups&) = delete;
    ScriptedPopups& operator=(const ScriptedPopups&) = delete;

    void QueueChoice(const QString& itemName) { m_choices.push_back({itemName, {}}); }
    void QueueDismiss() { m_choices.push_back({}); }
    // The popup is closed by a press on its opener, the second click of a
    // double click or a single press.
    void QueueOpenerPress(PopupResult::Opener how) { m_choices.push_back({{}, how}); }
    const QList<Shown>& shown() const { return m_shown; }

    PopupResult Popup(QMenu& menu, const QPoint& globalPos, const QWidget* opener) override;

private:
    struct Choice {
        QString itemName;
        PopupResult::Opener opener = PopupResult::Opener::NotPressed;
    };

    PopupService* m_previous = nullptr;
    std::deque<Choice> m_choices;
    QList<Shown> m_shown;
    int m_unscripted = 0;
};

} // namespace platform::testing
