/*
 * Takes the place of the file dialog service for its lifetime and answers each request from one
 * queue of paths. A request is recorded before the queue is read, so unscripted dialogs show up in
 * the record as well.
 */
#include "scriptedfiledialog.h"

#include <QTest>

namespace platform::testing {

ScriptedFileDialog::ScriptedFileDialog() {
    m_previous = SetFileDialogService(this);
}

ScriptedFileDialog::~ScriptedFileDialog() {
    SetFileDialogService(m_previous);
    if (m_unscripted > 0)
        QTest::qFail(qPrintable(QStringLiteral("%1 file dialog(s) shown that the test did not "
                                               "script; first: \"%2\"")
                                    .arg(m_unscripted)
                                    .arg(m_shown.isEmpty() ? QString() : m_shown.front().title)),
                     __FILE__, __LINE__);
}

QString ScriptedFileDialog::Choose(const FileDialogRequest& request) {
    m_shown.append(request);
    if (m_answers.empty()) {
        ++m_unscripted;
        // The same null text a queued cancel gives; just the count tells them apart.
        return {};
    }
    QString answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

} // namespace platform::testing
