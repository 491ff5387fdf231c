#pragma once

#include <QString>

class QWidget;

// The common file dialog as the log commands use it: one control whose
// properties stay as the last use left them. After a chosen file, FileName
// holds its full path (the next dialog starts with it) and FileTitle its name
// without the folder. The dialog service behind it is the Qt one unless a
// test installs a scripted one.
namespace platform {

namespace FileDialogFlags {
inline constexpr int OverwritePrompt = 2;
inline constexpr int HideReadOnly = 4;
inline constexpr int FileMustExist = 4096;
} // namespace FileDialogFlags

struct FileDialogRequest {
    enum Kind { Open, Save } kind = Open;
    QString title;
    // Pairs of description and pattern, all joined by "|": "Log|*.trk".
    QString filter;
    int filterIndex = 1;
    int flags = 0;
    QString initDir;
    QString fileName;
    QWidget* owner = nullptr;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen file's full path, or an empty text when cancelled.
    virtual QString Choose(const FileDialogRequest& request) = 0;
};

// Installs the service (not owned); nullptr goes back to the Qt dialog.
FileDialogService* SetFileDialogService(FileDialogService* service);

class CommonDialog {
public:
    QString DialogTitle;
    QString Filter;
    int FilterIndex = 1;
    int Flags = 0;
    QString InitDir;
    QString FileName;
    QString FileTitle;
    QWidget* Owner = nullptr;

    // Each returns false when the user cancelled; FileName and FileTitle then
    // keep what they held.
    bool ShowOpen();
    bool ShowSave();

private:
    bool Show(FileDialogRequest::Kind kind);
};

// "Log|*.trk|All|*.*" as Qt's name filters: "Log (*.trk)", "All (*.*)".
QStringList QtNameFilters(const QString& filter);

} // namespace platform
