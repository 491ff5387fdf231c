#include "filedialog.h"

#include "nameiconprovider.h"

#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace platform {
namespace {

// "Log|*.trk;*.bak|All|*.*" as pairs of description and patterns.
QList<std::pair<QString, QStringList>> FilterEntries(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QList<std::pair<QString, QStringList>> out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out.append({parts.at(i), parts.at(i + 1).split(u';')});
    return out;
}

class QtFileDialogService final : public FileDialogService {
public:
    QString Choose(const FileDialogRequest& r) override {
        // Not native, so that it behaves the same on every desktop. It shows
        // each file by its name only: no folder it lists can block it.
        NameIconProvider icons;
        QFileDialog dialog(r.owner, r.title);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        for (const auto& [description, patterns] : FilterEntries(r.filter))
            icons.NameType(description, patterns);
        dialog.setIconProvider(&icons);
        if (r.kind == FileDialogRequest::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            if ((r.flags & FileDialogFlags::OverwritePrompt) == 0)
                dialog.setOption(QFileDialog::DontConfirmOverwrite);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode((r.flags & FileDialogFlags::FileMustExist) != 0
                                   ? QFileDialog::ExistingFile
                                   : QFileDialog::AnyFile);
        }
        const QStringList filters = QtNameFilters(r.filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            const int i = r.filterIndex >= 1 && r.filterIndex <= filters.size() ? r.filterIndex : 1;
            dialog.selectNameFilter(filters.at(i - 1));
        }
        const QFileInfo named(r.fileName);
        if (!r.initDir.isEmpty())
            dialog.setDirectory(r.initDir);
        else if (!r.fileName.isEmpty() && named.isAbsolute())
            dialog.setDirectory(named.absolutePath());
        if (!r.fileName.isEmpty())
            dialog.selectFile(named.isAbsolute() ? named.absoluteFilePath() : r.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

QtFileDialogService g_qtDialogs;
FileDialogService* g_service = nullptr;

} // namespace

FileDialogService* SetFileDialogService(FileDialogService* service) {
    FileDialogService* previous = g_service;
    g_service = service;
    return previous;
}

QStringList QtNameFilters(const QString& filter) {
    QStringList out;
    for (const auto& [description, patterns] : FilterEntries(filter))
        out << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    return out;
}

bool CommonDialog::ShowOpen() {
    return Show(FileDialogRequest::Open);
}

bool CommonDialog::ShowSave() {
    return Show(FileDialogRequest::Save);
}

bool CommonDialog::Show(FileDialogRequest::Kind kind) {
    const FileDialogRequest request{kind,  DialogTitle, Filter,   FilterIndex,
                                    Flags, InitDir,     FileName, Owner};
    FileDialogService* s = g_service != nullptr ? g_service : &g_qtDialogs;
    const QString chosen = s->Choose(request);
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    FileTitle = QFileInfo(chosen).fileName();
    return true;
}

} // namespace platform
