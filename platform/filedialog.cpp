#include "filedialog.h"

#include "nameiconprovider.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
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

// Qt sizes the detail columns for short texts ("128.88 GB"), so sizes, type
// names and dates of the local kind are cut. These columns take what their
// texts need, the name column what is left, down to its caption's width.
void FitDetailColumns(QTreeView& view) {
    QHeaderView* header = view.header();
    int details = 0;
    for (int column = 1; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        view.resizeColumnToContents(column);
        details += header->sectionSize(column);
    }
    // Room for a scroll bar still to come, so that it then covers no text.
    int room = view.viewport()->width() - details;
    if (!view.verticalScrollBar()->isVisible())
        room -= view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    header->resizeSection(
        0, std::min(header->sectionSize(0), std::max(room, header->sectionSizeHint(0))));
}

// Fits the columns again whenever the listing changes (a folder read, another
// filter) or the dialog enters a folder read before; once for many changes.
void KeepDetailColumnsFitted(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (view == nullptr || model == nullptr)
        return;
    auto* fit = new QTimer(view);
    fit->setSingleShot(true);
    fit->setInterval(0);
    QObject::connect(fit, &QTimer::timeout, view, [view] { FitDetailColumns(*view); });
    const auto later = [fit] { fit->start(); };
    QObject::connect(model, &QFileSystemModel::rowsInserted, fit, later);
    QObject::connect(model, &QFileSystemModel::layoutChanged, fit, later);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, fit, later);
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
        KeepDetailColumnsFitted(dialog);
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
    // Looked up at each showing, so a service installed later also serves dialog objects that
    // already exist.
    FileDialogService* s = g_service != nullptr ? g_service : &g_qtDialogs;
    const QString chosen = s->Choose(request);
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    FileTitle = QFileInfo(chosen).fileName();
    return true;
}

} // namespace platform
