#pragma once

#include "../filedialog.h"

#include <QList>
#include <QString>

#include <deque>

namespace platform::testing {

// File dialogs for tests: each dialog takes the next scripted answer, a path
// or a cancel, and every request is recorded. A dialog nobody scripted is
// cancelled and fails the test at the end.
class ScriptedFileDialog final : public FileDialogService {
public:
    ScriptedFileDialog();
    ~ScriptedFileDialog() override;
    ScriptedFileDialog(const ScriptedFileDialog&) = delete;
    ScriptedFileDialog& operator=(const ScriptedFileDialog&) = delete;

    void QueueFile(const QString& path) { m_answers.push_back(path); }
    void QueueCancel() { m_answers.push_back(QString()); }
    const QList<FileDialogRequest>& shown() const { return m_shown; }
    bool allAnswersUsed() const { return m_answers.empty(); }

    QString Choose(const FileDialogRequest& request) override;

private:
    FileDialogService* m_previous = nullptr;
    std::deque<QString> m_answers;
    QList<FileDialogRequest> m_shown;
    int m_unscripted = 0;
};

} // namespace platform::testing
