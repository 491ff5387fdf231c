#pragma once

#include "../popupmenu.h"

#include <QList>
#include <QString>

#include <deque>

namespace platform::testing {

// Popups for tests: each popup takes the next scripted choice, an item's
// object name or an empty text for "closed without a choice". Every popup is
// recorded with the visible captions it offered.
class ScriptedPopups final : public PopupService {
public:
    struct Shown {
        QString menuName;
        QStringList captions;
        QPoint globalPos;
    };

    ScriptedPopups();
    ~ScriptedPopups() override;
    ScriptedPopups(const ScriptedPopups&) = delete;
    ScriptedPopups& operator=(const ScriptedPopups&) = delete;

    void QueueChoice(const QString& itemName) { m_choices.push_back(itemName); }
    void QueueDismiss() { m_choices.push_back(QString()); }
    const QList<Shown>& shown() const { return m_shown; }

    QAction* Popup(QMenu& menu, const QPoint& globalPos) override;

private:
    PopupService* m_previous = nullptr;
    std::deque<QString> m_choices;
    QList<Shown> m_shown;
    int m_unscripted = 0;
};

} // namespace platform::testing
