#pragma once

#include "../msgbox.h"

#include <QList>
#include <QString>

#include <deque>

namespace platform::testing {

// A dialog service for tests: answers come from a queue, every box shown is
// recorded, and a box nobody scripted fails the test at the end (and answers
// with the box's cancelling answer so the code under test can go on).
class ScriptedDialogs final : public DialogService {
public:
    struct Shown {
        enum Kind { Message, Input } kind;
        QString text;
        QString title;
        int style = 0;
        QString defaultText;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    void QueueInput(const QString& text) { m_inputs.push_back(text); }

    const QList<Shown>& shown() const { return m_shown; }
    int unscripted() const { return m_unscripted; }
    bool allAnswersUsed() const { return m_answers.empty() && m_inputs.empty(); }
    void clear();

    int MsgBox(const QString& text, const QString& title, int style) override;
    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;

private:
    DialogService* m_previous = nullptr;
    std::deque<int> m_answers;
    std::deque<QString> m_inputs;
    QList<Shown> m_shown;
    int m_unscripted = 0;
};

} // namespace platform::testing
