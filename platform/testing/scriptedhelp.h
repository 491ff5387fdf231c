/*
 * Lets a test check which help the program asked for and from which window. The three overrides
 * feed a single list, so the order across kinds of call is kept.
 */
#pragma once

#include "../helpviewer.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform::testing {

// A help viewer for tests: it shows nothing and records every call.
class ScriptedHelp final : public HelpService {
public:
    struct Call {
        enum Kind { Contents, Search, Popup } kind;
        // Turns null if the window is destroyed before the test looks at the call.
        QPointer<QWidget> owner;
        QString helpFile;
        // Filled by a search alone.
        QString keyword;
        // Stays 0 except for a popup.
        int32_t contextId = 0;
    };

    ScriptedHelp();
    ~ScriptedHelp() override;
    ScriptedHelp(const ScriptedHelp&) = delete;
    ScriptedHelp& operator=(const ScriptedHelp&) = delete;

    const QList<Call>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

    void ShowContents(QWidget* owner, const QString& helpFile) override;
    void ShowSearch(QWidget* owner, const QString& helpFile, const QString& keyword) override;
    void ShowPopup(QWidget* owner, const QString& helpFile, int32_t contextId) override;

private:
    HelpService* m_previous = nullptr;
    QList<Call> m_calls;
};

} // namespace platform::testing
