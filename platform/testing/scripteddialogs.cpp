/*
 * Answers message and input boxes from two separate queues, so a test may script each kind without
 * regard to how the two interleave. Each box is recorded before its queue is looked at, which
 * keeps unscripted ones in the record too.
 */
#include "scripteddialogs.h"

#include <QTest>

namespace platform::testing {

ScriptedDialogs::ScriptedDialogs() {
    m_previous = SetDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    // The former service returns first, so it is back in place whatever the check below reports.
    SetDialogService(m_previous);
    if (m_unscripted > 0)
        QTest::qFail(qPrintable(QStringLiteral("%1 box(es) shown that the test did not script; "
                                               "first: \"%2\"")
                                    .arg(m_unscripted)
                                    .arg(m_shown.isEmpty() ? QString() : m_shown.front().text)),
                     __FILE__, __LINE__);
}

void ScriptedDialogs::clear() {
    m_shown.clear();
    m_answers.clear();
    m_inputs.clear();
    // Boxes left unscripted before a clear() no longer fail the test.
    m_unscripted = 0;
}

int ScriptedDialogs::MsgBox(const QString& text, const QString& title, int style) {
    m_shown.append({Shown::Message, text, title, style, {}});
    if (m_answers.empty()) {
        ++m_unscripted;
        // The cancelling answer depends on which buttons the style offers.
        return CancelAnswerFor(style);
    }
    const int a = m_answers.front();
    m_answers.pop_front();
    return a;
}

QString ScriptedDialogs::InputBox(const QString& prompt, const QString& title,
                                  const QString& defaultText) {
    m_shown.append({Shown::Input, prompt, title, 0, defaultText});
    if (m_inputs.empty()) {
        ++m_unscripted;
        return {};
    }
    QString t = m_inputs.front();
    m_inputs.pop_front();
    return t;
}

} // namespace platform::testing
