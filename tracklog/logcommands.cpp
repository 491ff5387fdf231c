/*
 * Runs the log's new, open, save and close commands by moving data between the log file, the open
 * log's shared state and the toolbox. The commands return nothing, so they call one another and
 * then read LogOpen or LogChanged to learn whether the user or a disk error stopped the step. New
 * and open keep LogUpdating set while they fill the toolbox, and plot once at the end through
 * ShowOpenLog. The saves all end in SaveGridLog, which may fall back on PrevLogPath and
 * PrevLogTitle, so its callers must set both first.
 */
#include "logcommands.h"

#include "bandcommands.h"
#include "frmtrack.h"
#include "logdata/fileerrors.h"
#include "logdata/logstate.h"
#include "logdata/trkfile.h"
#include "loghost.h"
#include "logmenus.h"
#include "toolbox.h"
#include "toolboxcombo.h"

#include "formservices/fileerrors.h"
#include "maps/loggedplot.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/windowmanager.h"

#include <QAction>
#include <QCoreApplication>

using namespace platform;

namespace {

constexpr int CriticalOk = MsgStyle::OkOnly | MsgStyle::Critical | MsgStyle::SystemModal;
constexpr int CriticalRetry = MsgStyle::RetryCancel | MsgStyle::Critical | MsgStyle::SystemModal;

QString Lines(std::initializer_list<const char*> lines) {
    QStringList out;
    for (const char* l : lines)
        out << QLatin1String(l);
    return out.join(CrLf);
}

void CheckToolboxItem(LogHost& host, bool checked) {
    if (QAction* item = host.MenuItem(QStringLiteral("mnuRollup")))
        item->setChecked(checked);
}

// Shows a filled toolbox and the log on the frame and the map.
void ShowOpenLog(LogHost& host, frmTrack& toolbox) {
    toolbox.show();
    host.SetMainCaption();
    PlotLoggedGrids();
    CheckToolboxItem(host, true);
}

bool RetryAnswer(const QString& text, const QString& title) {
    return MsgBox(text, title, CriticalRetry) == MsgResult::Retry;
}

// Reads LogPath into `log`, telling the user of each failure; false when the
// open is to be given up.
bool ReadChosenLog(TrackLog& log) {
    // Each pass reads the file afresh: a `continue` inside the switch goes on with this loop,
    // while the other outcomes leave the function.
    for (;;) {
        const int err = ReadTrackLogFile(LogPath, log);
        switch (err) {
        case FileError::None:
            return true;
        case FileError::OutOfMemory:
            ReportFileError(err);
            return false;
        case FileError::PermissionDenied:
            if (RetryAnswer(Lines({"The Disk Is Write Protected", "Try again?"}),
                            QStringLiteral("Disk Write Protected")))
                continue;
            return false;
        case FileError::DriveNotReady:
            if (RetryAnswer(Lines({"The disk drive", "is not ready"}),
                            QStringLiteral("Disk Drive Error")))
                continue;
            return false;
        default:
            MsgBox(Lines({"The file is not a valid Tracking Log", "Or", "The file is corrupt"}),
                   QStringLiteral("Invalid Or Corrupt File"), CriticalOk);
            return false;
        }
    }
}

// Takes back the name chosen in Save As when nothing could be written under it. SaveCommand copies
// the present name first, so after a plain save this changes nothing.
void RestorePreviousName() {
    LogPath = PrevLogPath;
    LogTitle = PrevLogTitle;
}

// Writes the log to LogPath, telling the user of each failure; false when
// the save ended without writing.
bool WriteOpenLog() {
    for (;;) {
        const int err = WriteTrackLogFile(LogPath, CurrentTrackLog());
        if (err == FileError::None)
            return true;
        // The pointer returns to normal before a message box can appear. Paths that try again set
        // it busy once more; paths that give up leave it normal, so SaveGridLog has nothing to
        // reset after a failure.
        SetBusyPointer(false);
        switch (err) {
        case FileError::FileAlreadyOpen:
            SetBusyPointer(true);
            continue;
        case FileError::OutOfMemory:
        case FileError::DiskFull:
            ReportFileError(err);
            return false;
        case FileError::PermissionDenied:
            MsgBox(Lines({"The Disk Is Write Protected", "Or the File is Read-Only",
                          "Unprotect Disk/File and try again!"}),
                   QStringLiteral("Disk Write Protected"), CriticalOk);
            RestorePreviousName();
            return false;
        case FileError::DriveNotReady:
            if (RetryAnswer(Lines({"The disk drive", "is not ready"}),
                            QStringLiteral("Disk Drive Error"))) {
                SetBusyPointer(true);
                continue;
            }
            RestorePreviousName();
            return false;
        default:
            MsgBox(Lines({"The file is not a valid Tracking Log", "Or", "The file is Corrupt"}),
                   QStringLiteral("Invalid or Corrupt File"), CriticalRetry);
            return false;
        }
    }
}

} // namespace

// The dot is cut first, then the folder part: "Field\Day.2.trk" becomes "Field\Day" and then
// "Day". A title with neither character comes back unchanged.
QString LogTitleFromFileTitle(const QString& fileTitle) {
    QString title = fileTitle;
    if (const qsizetype dot = title.indexOf(u'.'); dot >= 0)
        title.truncate(dot);
    if (const qsizetype slash = title.indexOf(u'\\'); slash >= 0)
        title.remove(0, slash + 1);
    return title;
}

void NewGridLog(LogHost& host) {
    if (LogOpen) {
        CloseGridLog(host);
        if (LogOpen)
            return;
    }
    // Set before the lists are emptied and refilled, so that the toolbox's selection steps neither
    // replot nor mark the log changed. Each way out from here on has to call EndLogUpdating.
    LogUpdating = true;
    ClearGridEntries();
    frmTrack& toolbox = Toolbox(host);
    toolbox.ComboBand()->clear();
    toolbox.ComboGrid()->clear();
    BandCount = 1;
    BandNames.fill(QString());
    // Asks again until the name can be stored. An empty name ends the loop before BandNameStorable
    // sees it and counts as giving up, which the test below handles.
    do {
        BandNames[1] = InputBox(QStringLiteral("Input Frequency Band Description "),
                                QStringLiteral("Input Band Name"), QStringLiteral("Favorite Band"));
    } while (!BandNames[1].isEmpty() &&
             !BandNameStorable(BandNames[1], QStringLiteral("Band Addition Denied"),
                               MsgStyle::Critical));
    if (BandNames[1].isEmpty()) {
        EndLogUpdating();
        return;
    }
    toolbox.FillBandCombo();
    toolbox.SelectBandByName(BandNames[1]);
    LogUntitled = true;
    // A new log counts as changed from the start, so closing it offers to save. LogUntitled then
    // sends that save through SaveGridLogAs, which asks for a real path in place of the default
    // one set below.
    LogChanged = true;
    LogOpen = true;
    SetLogMenus(host);
    if (QWidget* frame = host.FrameWindow())
        frame->setWindowTitle(QStringLiteral("Tessarine-New Tracking Log"));
    LogPath = QStringLiteral("NewLog.trk");
    host.CommonDialog1().FileName.clear();
    LogTitle = QStringLiteral("NewLog");
    ClearUSPlot();
    // Updating ends before ShowOpenLog, which makes the one plot that stands in for those held
    // back while the lists were filled.
    EndLogUpdating();
    ShowOpenLog(host, toolbox);
}

void OpenCommand(LogHost& host) {
    if (LogOpen) {
        CloseGridLog(host);
        if (LogOpen)
            return;
    }
    OpenGridLog(host);
}

void OpenGridLog(LogHost& host) {
    LogUpdating = true;
    CommonDialog& dialog = host.CommonDialog1();
    dialog.Owner = host.FrameWindow();
    dialog.InitDir = QCoreApplication::applicationDirPath();
    dialog.Flags = FileDialogFlags::FileMustExist | FileDialogFlags::HideReadOnly;
    dialog.DialogTitle = QStringLiteral("Open Tessarine Tracking Log");
    dialog.Filter = QStringLiteral("Quadtrailing Log|*.trk");
    dialog.FilterIndex = 1;
    if (!dialog.ShowOpen()) {
        EndLogUpdating();
        return;
    }
    LogPath = dialog.FileName;
    LogTitle = LogTitleFromFileTitle(dialog.FileTitle);
    SetBusyPointer(true);

    // The file is read into a local log, and the shared one is replaced only once the read has
    // succeeded. InstallTrackLog is handed `log` by move, so it must not be used after that.
    TrackLog log;
    if (!ReadChosenLog(log)) {
        // A failed read ends in the state of no open log: no entries and all three flags cleared,
        // with the pointer and LogUpdating put back as well.
        ClearGridEntries();
        LogChanged = false;
        LogUntitled = false;
        LogOpen = false;
        SetBusyPointer(false);
        EndLogUpdating();
        return;
    }
    InstallTrackLog(std::move(log));
    LogChanged = false;
    LogOpen = true;
    LogUntitled = false;
    SetLogMenus(host);
    frmTrack& toolbox = Toolbox(host);
    toolbox.FillBandCombo();
    // Position 0 is the first band in the list's sorted order, which need not be band index 1.
    toolbox.SelectBandAt(0);
    EndLogUpdating();
    ShowOpenLog(host, toolbox);
    SetBusyPointer(false);
}

// Giving up at any point leaves the log open and untouched by the clearing below, which is what
// NewGridLog and OpenCommand test for through LogOpen.
void CloseGridLog(LogHost& host) {
    if (LogChanged) {
        const int answer =
            MsgBox(QStringLiteral("Save ") + LogTitle + QStringLiteral(" before closing?"),
                   QStringLiteral("Save Open Quadtrail Log"),
                   MsgStyle::YesNoCancel | MsgStyle::Question | MsgStyle::SystemModal);
        if (answer == MsgResult::Yes) {
            if (LogUntitled) {
                SaveGridLogAs(host);
            } else {
                // SaveGridLog expects the fallback name to be set already. SaveGridLogAs sets it
                // itself, so only this branch does it here.
                PrevLogPath = LogPath;
                PrevLogTitle = LogTitle;
                SaveGridLog(host);
            }
            // Still changed means the save was cancelled or failed; closing now would lose the
            // user's entries.
            if (LogChanged)
                return;
        } else if (answer != MsgResult::No) {
            return;
        }
    }
    ClearGridEntries();
    LogChanged = false;
    LogUntitled = false;
    LogOpen = false;
    SetLogMenus(host);
    host.SetMainCaption();
    // The toolbox goes with its log, so the next call of Toolbox builds a new one with empty
    // lists.
    DestroyToolbox();
    ClearUSPlot();
}

void SaveCommand(LogHost& host) {
    PrevLogPath = LogPath;
    PrevLogTitle = LogTitle;
    SaveGridLog(host);
}

void SaveGridLog(LogHost& host) {
    SetBusyPointer(true);
    const int16_t before = GridCount;
    PurgeUnworkedGrids();
    // A smaller count means entries were removed and later ones took new indexes. The square list
    // keeps those indexes as item data, so it is refilled before anything can select through a
    // stale one.
    if (GridCount < before) {
        // The listed squares' entry indexes have moved.
        if (frmTrack* toolbox = ExistingToolbox()) {
            LogUpdating = true;
            toolbox->FillGridCombo();
            EndLogUpdating();
        }
    }
    if (!WriteOpenLog())
        return;
    // Reached only after a complete write. Both flags are cleared before SetLogMenus, since the
    // Save item depends on the log having a name.
    LogChanged = false;
    LogUntitled = false;
    SetLogMenus(host);
    MsgBox(LogTitle + QStringLiteral(" has been saved!"), QStringLiteral("File Saved"),
           MsgStyle::Information);
    SetBusyPointer(false);
}

void SaveGridLogAs(LogHost& host) {
    CommonDialog& dialog = host.CommonDialog1();
    dialog.Owner = host.FrameWindow();
    dialog.Flags = FileDialogFlags::OverwritePrompt | FileDialogFlags::HideReadOnly;
    dialog.DialogTitle = QStringLiteral("Save Tessarine Tracking Log As...");
    dialog.Filter = QStringLiteral("Quadtrail Log|*.trk");
    dialog.FilterIndex = 1;
    if (!dialog.ShowSave())
        return;
    // The old name is kept before LogPath is overwritten, so that a failed write can go back to
    // it. Cancelling the dialog returns earlier and changes neither name.
    PrevLogPath = LogPath;
    PrevLogTitle = LogTitle;
    LogPath = dialog.FileName;
    LogTitle = LogTitleFromFileTitle(dialog.FileTitle);
    SaveGridLog(host);
    // Set after the save, so the caption shows whichever title is in force, the new one or the
    // restored one.
    host.SetMainCaption();
}
