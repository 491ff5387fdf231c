/*
 * Checks the commands that create, open, close and save a tracking log, together with the menus
 * and captions that follow from them. Each test queues answers in scripted message boxes and file
 * dialogs, runs one command against a fake host, then compares the boxes shown, the global log
 * state, the host and the toolbox with what it expects. Because the log lives in globals, init and
 * cleanup reset them around every test and data row. Answers must be queued before the command
 * runs, since the command asks its questions while it runs. Failing file calls and event-turning
 * dialogs are put in place by scoped objects that restore the earlier ones when they go.
 */
#include "../logdata/trktestutil.h"
#include "../maps/fakemaphost.h"
#include "fakeloghost.h"

#include "logdata/trkfile.h"
#include "maps/frmusgrid.h"
#include "maps/loggedplot.h"
#include "maps/mapstate.h"
#include "tracklog/logcommands.h"
#include "tracklog/toolboxcombo.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "platform/msgbox.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/scriptedfiledialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

using platform::CrLf;
using platform::testing::ScriptedDialogs;
using platform::testing::ScriptedFileDialog;
namespace Result = platform::MsgResult;

namespace {

// What an open, untitled log shows when there is a printer. mnuSave is absent because it appears
// only once the log has a file. The order matters, since VisibleItems() is compared with this list
// element by element.
const QStringList AllLogItems = {"mnuClose", "mnuLine",   "mnuPrintLog", "mnuLine0",   "mnuSaveAs",
                                 "mnuLine4", "mnuRollup", "mnuWorked",   "mnuVerified"};

// Builds a log in memory, both to write as a test file and to compare with what is read back. The
// order of `bands` gives the band numbers, counted from 1, and the order of `entries` gives the
// entry numbers in the same way.
TrackLog Log(std::vector<QString> bands, std::vector<GridEntry> entries = {}) {
    TrackLog log;
    log.BandNames = std::move(bands);
    log.Entries = std::move(entries);
    return log;
}

// Fills the statuses from index 1, because bands are numbered from 1. Entry("FN42", {1, 2}) sets
// BandStatus[1] to 1 and BandStatus[2] to 2, and whatever NewGridEntry put in the other places
// stays. The index is not checked, so the list must fit in BandStatus.
GridEntry Entry(const QString& square, std::initializer_list<int16_t> statuses) {
    GridEntry e = NewGridEntry(square);
    std::size_t k = 1;
    for (int16_t s : statuses)
        e.BandStatus[k++] = s;
    return e;
}

// QCOMPARE leaves only the function it stands in. A mismatch here marks the test as failed and
// skips the rest of this helper, but the calling test carries on with its next line.
void CheckBox(const ScriptedDialogs::Shown& box, const QString& text, const QString& title,
              int style) {
    QCOMPARE(box.kind, ScriptedDialogs::Shown::Message);
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, title);
    QCOMPARE(box.style, style);
}

// Qt keeps override cursors on a stack and returns null only when it is empty, so this holds only
// if every busy pointer that was set has also been taken back.
bool PointerIsNormal() {
    return QApplication::overrideCursor() == nullptr;
}

// For its life the first `failures` opens or writes of the log's file fail
// with `err`, as a locked file, a full disk or a drive that is not ready do;
// the calls after them go through.
class FailingFileCalls {
public:
    enum Call { Open, Write };
    // Replaces just the chosen call and leaves the other as a default TrackLogFileCalls has it.
    // With `failures` 1 the first call fails and the second reaches the system, which is what the
    // Retry rows need.
    FailingFileCalls(Call call, int err, int failures) {
        // Shared, because the lambda is copied into a std::function that may be copied again. A
        // plain captured int would give each copy its own count.
        const auto left = std::make_shared<int>(failures);
        const auto fails = [left, err] {
            if (*left <= 0)
                return false;
            --*left;
            // The caller gets -1 with errno set, the same way the system's open and write report
            // an error, so the code under test cannot tell the difference.
            errno = err;
            return true;
        };
        TrackLogFileCalls calls;
        if (call == Open)
            calls.open = [fails](const char* name, int flags, mode_t mode) {
                return fails() ? -1 : ::open(name, flags, mode);
            };
        else
            calls.write = [fails](int fd, const char* data, std::size_t size) -> ssize_t {
                return fails() ? -1 : ::write(fd, data, size);
            };
        m_previous = SetTrackLogFileCalls(std::move(calls));
    }
    // Puts back the calls that were in force before. If two of these overlap, they must end in the
    // reverse of the order they began, which nested scopes ensure.
    ~FailingFileCalls() { SetTrackLogFileCalls(std::move(m_previous)); }
    FailingFileCalls(const FailingFileCalls&) = delete;
    FailingFileCalls& operator=(const FailingFileCalls&) = delete;

private:
    TrackLogFileCalls m_previous;
};

// Shared by the open and the save tables, as both commands show the same text for this error.
const QString DriveNotReady = "The disk drive" + CrLf + "is not ready";

// Boxes and file dialogs that turn the event loop while they are up, as modal
// ones do, running `whileUp` there; the answers are the scripted ones.
class ModalLoops final : public platform::DialogService, public platform::FileDialogService {
public:
    // Takes over both services and remembers the ones it displaced. It keeps references to `boxes`
    // and `files`, so it must be declared after them and thereby destroyed before them.
    ModalLoops(ScriptedDialogs& boxes, ScriptedFileDialog& files, std::function<void()> whileUp)
        : m_boxes(boxes), m_files(files), m_whileUp(std::move(whileUp)),
          m_previousBoxes(platform::SetDialogService(this)),
          m_previousFiles(platform::SetFileDialogService(this)) {}
    ~ModalLoops() override {
        platform::SetDialogService(m_previousBoxes);
        platform::SetFileDialogService(m_previousFiles);
    }
    ModalLoops(const ModalLoops&) = delete;
    ModalLoops& operator=(const ModalLoops&) = delete;

    // The callback runs before the scripted answer is fetched, so it sees the program as it stands
    // while the question is open and nothing has yet acted on the reply. The other two overrides
    // keep the same order.
    int MsgBox(const QString& text, const QString& title, int style) override {
        m_whileUp();
        return m_boxes.MsgBox(text, title, style);
    }
    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override {
        m_whileUp();
        return m_boxes.InputBox(prompt, title, defaultText);
    }
    QString Choose(const platform::FileDialogRequest& request) override {
        m_whileUp();
        return m_files.Choose(request);
    }

private:
    ScriptedDialogs& m_boxes;
    ScriptedFileDialog& m_files;
    std::function<void()> m_whileUp;
    // The services found at construction, handed back by the destructor. They are not owned here.
    platform::DialogService* m_previousBoxes;
    platform::FileDialogService* m_previousFiles;
};

} // namespace

class TestLogCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void logTitleFromFileTitle_data();
    void logTitleFromFileTitle();
    void newLog_data();
    void newLog();
    void openSelectsAlphabeticallyFirstBand();
    void openCancelled();
    void openFailure_data();
    void openFailure();
    void openRetries_data();
    void openRetries();
    void closeQuestionCancelKeepsLogAndSkipsNextStep_data();
    void closeQuestionCancelKeepsLogAndSkipsNextStep();
    void closeAnswers_data();
    void closeAnswers();
    void mapOverlayOutlastsClosing_data();
    void mapOverlayOutlastsClosing();
    void saveAsThenSaveAndDialogMemory();
    void saveAsReadOnlyRestoresTitle();
    void saveAsIntoMissingFolderKeepsNewTitle();
    void saveFailures_data();
    void saveFailures();
    void savePurgesUnworkedAndRelistsSquares();
    void logMenus_data();
    void logMenus();
    void captionText_data();
    void captionText();

private:
    // Writes `log` to dir/<fileName> and opens it through the Open command.
    void OpenFile(const TrackLog& log, const QString& fileName);
    // Keeps test files inside the temporary folder, which is deleted along with `dir`.
    QString PathOf(const QString& name) const { return dir->filePath(name); }

    // Replaced in init(), so each test and each data row starts with an empty folder; saveFailures
    // relies on that when it lists everything in it.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeLogHost> host;
};

// Runs before every test function and every data row. PlotMode 1 is what makes the captions read
// "Worked on", and the callsign is what the caption falls back to when no log is open.
void TestLogCommands::init() {
    ResetLogState();
    PlotMode = 1;
    Callsign = QStringLiteral("K1ABC");
    dir = std::make_unique<QTemporaryDir>();
    host = std::make_unique<FakeLogHost>();
}

// The host goes first, then the map and log globals a test may have left set, so that nothing
// leaks into the next row. The check at the end applies to every test: a command that leaves an
// override cursor behind fails here even if the test itself did not look.
void TestLogCommands::cleanup() {
    host.reset();
    CurrentMap.clear();
    USMapState = 0;
    USGreatCircle.reset();
    ActiveGreatCircle.reset();
    FindGridText.clear();
    ResetLogState();
    QVERIFY(PointerIsNormal());
}

// Goes through the real file and the real command rather than setting globals, so the log has a
// path and a title and counts as unchanged. No message box is scripted, as a good file should
// raise none. A failed check returns only from this helper.
void TestLogCommands::OpenFile(const TrackLog& log, const QString& fileName) {
    QCOMPARE(WriteTrackLogFile(PathOf(fileName), log), 0);
    ScriptedFileDialog files;
    files.QueueFile(PathOf(fileName));
    OpenCommand(*host);
    QVERIFY(LogOpen);
}

void TestLogCommands::logTitleFromFileTitle_data() {
    QTest::addColumn<QString>("fileTitle");
    QTest::addColumn<QString>("title");
    QTest::newRow("extension dropped") << "Contest.trk"
                                       << "Contest";
    QTest::newRow("cut at the first dot") << "my.log.trk"
                                          << "my";
    QTest::newRow("no extension kept whole") << "Contest"
                                             << "Contest";
    // Both rules apply here: the text after the first backslash is "b\c.trk", and cutting that at
    // its first dot leaves "b\c". The later backslash stays in the title.
    QTest::newRow("after the first backslash") << "a\\b\\c.trk"
                                               << "b\\c";
    QTest::newRow("name that starts with a dot") << ".trk"
                                                 << "";
}

void TestLogCommands::logTitleFromFileTitle() {
    QFETCH(QString, fileTitle);
    QFETCH(QString, title);
    QCOMPARE(LogTitleFromFileTitle(fileTitle), title);
}

void TestLogCommands::newLog_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("band named") << "20m";
    QTest::newRow("empty answer or Cancel") << "";
    // The omega is the character that cannot be stored. The test recognises this row by it and
    // then expects the second answer, 20m, to be used.
    QTest::newRow("a name the file cannot store, then 20m") << "20m \u03A9";
}

void TestLogCommands::newLog() {
    QFETCH(QString, answer);
    // A leftover name from an earlier dialog, set so that the check further down can show that New
    // empties it.
    host->dialog.FileName = QStringLiteral("/somewhere/Old.trk");
    ScriptedDialogs boxes;
    boxes.QueueInput(answer);
    // The file keeps names in Windows-1252: one it cannot hold is asked for again.
    const bool unstorable = answer.contains(QChar(0x03A9));
    // Scripts the longer course: the refused name brings up a message, which is dismissed, and
    // then the band question comes again. From here on `answer` is the name expected in the log.
    if (unstorable) {
        boxes.QueueAnswer(Result::Ok);
        boxes.QueueInput(QStringLiteral("20m"));
        answer = QStringLiteral("20m");
    }
    NewGridLog(*host);

    // The three boxes are question, refusal and question again. A storable or empty answer ends
    // after the first.
    QCOMPARE(boxes.shown().size(), unstorable ? 3 : 1);
    if (unstorable) {
        QCOMPARE(boxes.shown().at(1).title, QStringLiteral("Band Addition Denied"));
        QCOMPARE(boxes.shown().at(1).style, 16);
        QCOMPARE(boxes.shown().at(2).title, QStringLiteral("Input Band Name"));
    }
    const auto& input = boxes.shown().front();
    QCOMPARE(input.kind, ScriptedDialogs::Shown::Input);
    QCOMPARE(input.text, QStringLiteral("Input Frequency Band Description "));
    QCOMPARE(input.title, QStringLiteral("Input Band Name"));
    QCOMPARE(input.defaultText, QStringLiteral("Favorite Band"));
    QVERIFY(!LogUpdating);
    // An empty answer creates nothing: no log, no menus, and the caption is not even set again.
    // The toolbox may exist, provided it is hidden.
    if (answer.isEmpty()) {
        QVERIFY(!LogOpen);
        QVERIFY(host->VisibleItems().isEmpty());
        QCOMPARE(host->captionCalls, 0);
        QVERIFY(ExistingToolbox() == nullptr || !ExistingToolbox()->isVisible());
        return;
    }
    QVERIFY(LogOpen);
    QVERIFY(LogUntitled);
    // A new log counts as changed from the start, so closing it straight away raises the save
    // question. Several tests below depend on this.
    QVERIFY(LogChanged);
    QCOMPARE(BandCount, int16_t(1));
    QCOMPARE(BandNames[1], answer);
    QCOMPARE(LogPath, QStringLiteral("NewLog.trk"));
    QCOMPARE(LogTitle, QStringLiteral("NewLog"));
    QVERIFY(host->dialog.FileName.isEmpty());
    QCOMPARE(host->caption, QStringLiteral("Tessarine-NewLog-Worked on 20m"));
    QCOMPARE(host->VisibleItems(), AllLogItems);
    QVERIFY(host->items["mnuRollup"]->isChecked());
    frmTrack* toolbox = ExistingToolbox();
    QVERIFY(toolbox != nullptr && toolbox->isVisible());
    QCOMPARE(toolbox->ComboBand()->currentText(), answer);
    QCOMPARE(CurrentBand, int16_t(1));
    QCOMPARE(toolbox->ComboGrid()->count(), 0);
}

// The file lists 40m as band 1 and 20m as band 2. The toolbox sorts by name, so 20m comes first
// and CurrentBand has to become 2: the number is the band's place in the log, not its place in the
// list.
void TestLogCommands::openSelectsAlphabeticallyFirstBand() {
    const TrackLog log = Log({"40m", "20m"}, {Entry("FN42", {1, 2}), Entry("EM10", {0, 1})});
    QCOMPARE(WriteTrackLogFile(PathOf("Contest.trk"), log), 0);
    ScriptedFileDialog files;
    files.QueueFile(PathOf("Contest.trk"));
    OpenCommand(*host);

    QCOMPARE(files.shown().size(), 1);
    const platform::FileDialogRequest& r = files.shown().front();
    QCOMPARE(r.kind, platform::FileDialogRequest::Open);
    QCOMPARE(r.title, QStringLiteral("Open Tessarine Tracking Log"));
    QCOMPARE(r.filter, QStringLiteral("Quadtrailing Log|*.trk"));
    QCOMPARE(r.filterIndex, 1);
    QCOMPARE(r.flags, 4100);
    QCOMPARE(r.initDir, QCoreApplication::applicationDirPath());

    QVERIFY(LogOpen);
    QVERIFY(!LogChanged);
    QVERIFY(!LogUntitled);
    QVERIFY(!LogUpdating);
    QVERIFY(PointerIsNormal());
    QCOMPARE(LogTitle, QStringLiteral("Contest"));
    QCOMPARE(host->dialog.FileName, PathOf("Contest.trk"));
    // The log in memory keeps the order of the file. Only the toolbox lists are sorted, which is
    // why the first square listed can be entry 2.
    QCOMPARE(CurrentTrackLog(), log);
    QCOMPARE(CurrentBand, int16_t(2));
    frmTrack* toolbox = ExistingToolbox();
    QVERIFY(toolbox->isVisible());
    QCOMPARE(toolbox->ComboBand()->currentText(), QStringLiteral("20m"));
    // Both squares on 20m, sorted; the first, EM10 (entry 2), is selected.
    QCOMPARE(toolbox->ComboGrid()->count(), 2);
    QCOMPARE(toolbox->ComboGrid()->currentText(), QStringLiteral("EM10"));
    QCOMPARE(toolbox->SelectedSquare(), int16_t(2));
    // EM10 has status 0 on 40m and 1 on 20m, so option 1 shows that the status was read for the
    // selected band.
    QCOMPARE(toolbox->SelectedOption(), 1);
    QCOMPARE(host->caption, QStringLiteral("Tessarine-Contest-Worked on 20m"));
    QVERIFY(host->VisibleItems().contains("mnuClose"));
    QVERIFY(host->items["mnuSave"]->isVisible());
    QVERIFY(host->items["mnuRollup"]->isChecked());
}

// Cancelling must leave everything as it was. No message box is scripted either, and the caption
// is not touched.
void TestLogCommands::openCancelled() {
    ScriptedFileDialog files;
    files.QueueCancel();
    OpenCommand(*host);
    QVERIFY(!LogOpen);
    QVERIFY(!LogUpdating);
    QVERIFY(PointerIsNormal());
    QVERIFY(host->VisibleItems().isEmpty());
    QCOMPARE(host->captionCalls, 0);
}

void TestLogCommands::openFailure_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    // Band count 0, then a square count of 0.
    QTest::newRow("band count 0") << "zero.trk" << QByteArray("\0\0\0\0", 4);
    QTest::newRow("cut short") << "short.trk" << QByteArray("\1\0\5\0ab", 6);
    // Rows without bytes write no file. The test leaves this one missing and makes the folder and
    // the socket itself, going by the file name.
    QTest::newRow("missing file") << "missing.trk" << QByteArray();
    QTest::newRow("a folder") << "folder.trk" << QByteArray();
    // On Linux, opening a socket fails with ENXIO, the same error that openRetries expects to be
    // reported as a drive that is not ready. Here the corrupt-file box has to come up instead, so
    // the error number alone cannot decide the message.
    QTest::newRow("a socket, not a drive that is not ready") << "socket.trk" << QByteArray();
}

void TestLogCommands::openFailure() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    if (!bytes.isEmpty())
        QVERIFY(trktest::WriteRaw(PathOf(fileName), bytes));
    if (fileName == QLatin1String("folder.trk"))
        QVERIFY(QDir(dir->path()).mkdir(fileName));
    if (fileName == QLatin1String("socket.trk"))
        QVERIFY(trktest::MakeSpecialFile(QStringLiteral("socket"), PathOf(fileName)));
    ScriptedFileDialog files;
    files.QueueFile(PathOf(fileName));
    ScriptedDialogs boxes;
    boxes.QueueAnswer(Result::Ok);
    OpenCommand(*host);

    QCOMPARE(boxes.shown().size(), 1);
    CheckBox(boxes.shown().front(),
             "The file is not a valid Tracking Log" + CrLf + "Or" + CrLf + "The file is corrupt",
             "Invalid Or Corrupt File", 4112);
    // A failed open must leave no half-read log behind: no squares, no menus and no toolbox, with
    // the updating flag down and the pointer back to normal.
    QVERIFY(!LogOpen);
    QVERIFY(!LogChanged);
    QVERIFY(!LogUpdating);
    QCOMPARE(GridCount, int16_t(0));
    QVERIFY(PointerIsNormal());
    QVERIFY(host->VisibleItems().isEmpty());
    QVERIFY(ExistingToolbox() == nullptr);
    // Nothing keeps the file: it can go at once.
    if (!bytes.isEmpty())
        QVERIFY(QFile::remove(PathOf(fileName)));
}

// Each row pairs the errno of the failing open with the box it should raise and the answer given.
// Only the Retry rows end with an open log.
void TestLogCommands::openRetries_data() {
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    const QString writeProtected = "The Disk Is Write Protected" + CrLf + "Try again?";
    QTest::newRow("locked (70), Retry opens")
        << EACCES << Result::Retry << writeProtected << "Disk Write Protected" << 4117;
    QTest::newRow("locked (70), Cancel")
        << EACCES << Result::Cancel << writeProtected << "Disk Write Protected" << 4117;
    QTest::newRow("drive not ready (71), Retry opens")
        << ENXIO << Result::Retry << DriveNotReady << "Disk Drive Error" << 4117;
    QTest::newRow("drive not ready (71), Cancel")
        << ENXIO << Result::Cancel << DriveNotReady << "Disk Drive Error" << 4117;
    QTest::newRow("not enough memory (7)")
        << ENOMEM << Result::Ok
        << "Not enough memory to open file" + CrLf + "Close other applications and try again"
        << "Not Enough Memory" << 4112;
}

// The first open of the chosen file fails; Retry opens it again.
void TestLogCommands::openRetries() {
    QFETCH(int, err);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, style);
    // Written before the failure is armed, so that the single failure can only hit the open made
    // by the command.
    QCOMPARE(WriteTrackLogFile(PathOf("Field.trk"), Log({"20m"}, {Entry("FN42", {1})})), 0);
    ScriptedFileDialog files;
    files.QueueFile(PathOf("Field.trk"));
    ScriptedDialogs boxes;
    boxes.QueueAnswer(answer);
    {
        // The inner scope ends the faked failures as soon as the command returns. A Retry leads to
        // a second open, which succeeds, so one box is still all that is shown.
        FailingFileCalls failing(FailingFileCalls::Open, err, 1);
        OpenCommand(*host);
    }

    QCOMPARE(boxes.shown().size(), 1);
    CheckBox(boxes.shown().front(), text, title, style);
    const bool opened = answer == Result::Retry;
    QCOMPARE(LogOpen, opened);
    QVERIFY(!LogChanged);
    QVERIFY(!LogUpdating);
    QVERIFY(PointerIsNormal());
    QCOMPARE(GridCount, int16_t(opened ? 1 : 0));
    QCOMPARE(ExistingToolbox() != nullptr, opened);
    if (opened)
        QCOMPARE(host->caption, QStringLiteral("Tessarine-Field-Worked on 20m"));
    else
        QVERIFY(host->VisibleItems().isEmpty());
}

void TestLogCommands::closeQuestionCancelKeepsLogAndSkipsNextStep_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("Open command") << true;
    QTest::newRow("New command") << false;
}

void TestLogCommands::closeQuestionCancelKeepsLogAndSkipsNextStep() {
    QFETCH(bool, open);
    ScriptedDialogs boxes;
    boxes.QueueInput(QStringLiteral("20m"));
    NewGridLog(*host);
    // Forgets the band question from the setup, so that the count below covers only the command
    // being tested.
    boxes.clear();
    boxes.QueueAnswer(Result::Cancel);
    // Nothing is queued, because Cancel at the save question must stop the command before any file
    // dialog. For New, the single box likewise shows that the band name was not asked for.
    ScriptedFileDialog files;
    if (open)
        OpenCommand(*host);
    else
        NewGridLog(*host);

    QCOMPARE(boxes.shown().size(), 1);
    CheckBox(boxes.shown().front(), "Save NewLog before closing?", "Save Open Quadtrail Log", 4131);
    QVERIFY(files.shown().isEmpty());
    QVERIFY(LogOpen);
    QVERIFY(LogChanged);
    QCOMPARE(BandNames[1], QStringLiteral("20m"));
    QVERIFY(ExistingToolbox()->isVisible());
}

void TestLogCommands::closeAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("No drops the changes") << Result::No << true;
    QTest::newRow("Yes, Save As cancelled, stays open") << Result::Yes << false;
    QTest::newRow("Cancel stays open") << Result::Cancel << false;
}

void TestLogCommands::closeAnswers() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    ScriptedDialogs boxes;
    boxes.QueueInput(QStringLiteral("20m"));
    NewGridLog(*host);
    boxes.QueueAnswer(answer);
    ScriptedFileDialog files;
    // An untitled log has no file to save to, so Yes leads on to the Save As dialog. Cancelling
    // there cancels the closing too, and the changes survive.
    if (answer == Result::Yes)
        files.QueueCancel();
    CloseGridLog(*host);

    QCOMPARE(files.shown().size(), answer == Result::Yes ? 1 : 0);
    QCOMPARE(LogOpen, !closed);
    if (closed) {
        QVERIFY(!LogChanged);
        QVERIFY(!LogUntitled);
        QVERIFY(host->VisibleItems().isEmpty());
        // With no log open the caption shows the callsign that init() set.
        QCOMPARE(host->caption, QStringLiteral("Tessarine-K1ABC"));
        QVERIFY(ExistingToolbox() == nullptr);
    } else {
        QVERIFY(LogChanged);
        QVERIFY(LogUntitled);
        QCOMPARE(host->VisibleItems(), AllLogItems);
        QVERIFY(ExistingToolbox() != nullptr);
    }
}

void TestLogCommands::mapOverlayOutlastsClosing_data() {
    QTest::addColumn<bool>("openCommand");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("chosenFile"); // empty: the dialog is cancelled
    QTest::addColumn<bool>("marker");
    // The map box is repainted while the boxes are up, as when uncovered.
    QTest::addColumn<bool>("repaintedMeanwhile");
    QTest::newRow("Open: No, Cancel in the dialog") << true << true << "" << false << false;
    QTest::newRow("Open: No, Cancel in the dialog, repainted meanwhile")
        << true << true << "" << false << true;
    QTest::newRow("Open: No, Cancel in the dialog, find marker, repainted meanwhile")
        << true << true << "" << true << true;
    // An unchanged log is closed without a question, so the file dialog is the only thing that
    // comes up.
    QTest::newRow("Open of an unchanged log, Cancel in the dialog")
        << true << false << "" << false << false;
    QTest::newRow("Open: No, a file that fails, repainted meanwhile")
        << true << true << "bad.trk" << false << true;
    QTest::newRow("New: No, Cancel in the band-name box") << false << true << "" << false << false;
    QTest::newRow("New: No, Cancel in the band-name box, find marker")
        << false << true << "" << true << false;
    QTest::newRow("New: No, Cancel in the band-name box, repainted meanwhile")
        << false << true << "" << false << true;
}

// Closing takes the plot away and leaves the path or the find marker: on the
// screen while the boxes are up (the map is repainted before the log's
// rebuilding starts), and after them (a repaint within the rebuilding, which
// leaves the overlay out, is made good when the rebuilding ends).
void TestLogCommands::mapOverlayOutlastsClosing() {
    QFETCH(bool, openCommand);
    QFETCH(bool, changed);
    QFETCH(QString, chosenFile);
    QFETCH(bool, marker);
    QFETCH(bool, repaintedMeanwhile);
    FakeMapHost maps;
    auto* us = new frmUSGrid(maps); // owned by the map host's area
    us->Load();
    us->USInitialize();
    maps.frame.show();
    us->SubWindow()->showMaximized();
    // Paint events arrive only once the window is exposed, and the overlay counts below depend on
    // painting having happened.
    QVERIFY(QTest::qWaitForWindowExposed(&maps.frame));
    host->us = us;
    platform::PictureBox& pic = *us->Picture2();
    us->SetUSLocation({"42 21.0 N", "071 04.0 W", "32 47.0 N", "096 48.0 W"});
    us->DrawUSGreatCircle();
    // The path is expected to give one overlay operation for each point in colPoints() and two
    // more. The find marker, when a row asks for it, takes the path's place and gives two in all.
    std::size_t overlayOps = USGreatCircle->colPoints().size() + 2;
    if (marker) {
        FindGridText = QStringLiteral("FN42");
        GridConverter.GridToPosition(FindGridText);
        USMapState = 2;
        us->PaintFindGrid(FindGridText);
        overlayOps = 2;
    }
    // Opened in memory with one worked square so that there is a plot to take away. LogChanged is
    // set afterwards, so the row alone decides whether the save question appears.
    OpenLogInMemory(*host, MakeTrackLog({"20m"}, {Entry("EM12", {1})}));
    LogChanged = changed;
    PlotLoggedGrids();
    // The overlay is filled in by a repaint that comes through the event loop, so this check turns
    // the loop until the count matches or the time runs out.
    QTRY_COMPARE(pic.Overlay().size(), overlayOps);
    // Makes sure the plot really is on the map. Without this, the later check that the image
    // equals the bare picture could pass with nothing ever drawn.
    QVERIFY(pic.PersistentImage() != pic.Picture());

    ScriptedDialogs boxes;
    ScriptedFileDialog files;
    // Answers are queued in the order the command asks: first No to saving, then either an empty
    // band name, a cancelled file dialog, or a bad file followed by its error box.
    if (changed)
        boxes.QueueAnswer(Result::No);
    if (!openCommand) {
        boxes.QueueInput(QString());
    } else if (chosenFile.isEmpty()) {
        files.QueueCancel();
    } else {
        QVERIFY(trktest::WriteRaw(PathOf(chosenFile), QByteArray("\0\0", 2)));
        files.QueueFile(PathOf(chosenFile));
        boxes.QueueAnswer(Result::Ok);
    }
    QList<std::size_t> overlayWhileUp;
    // Runs once for each box or dialog. Pending events are handled first, so the size recorded is
    // that of the map as painted at that moment; the extra repaint comes after recording and can
    // affect only later sizes.
    ModalLoops loops(boxes, files, [&] {
        QCoreApplication::processEvents();
        overlayWhileUp << pic.Overlay().size();
        if (repaintedMeanwhile) {
            pic.update();
            QCoreApplication::processEvents();
        }
    });
    if (openCommand)
        OpenCommand(*host);
    else
        NewGridLog(*host);

    QVERIFY(!LogOpen);
    QVERIFY(!LogUpdating);
    // Together with the next check this shows that exactly the scripted boxes came up: none
    // without an answer, and no answer left over.
    QCOMPARE(boxes.unscripted(), 0);
    QVERIFY(boxes.allAnswersUsed() && files.allAnswersUsed());
    // The expected list takes its length from the recorded one, so this says that each recorded
    // size equals overlayOps, not how many there were. Rows with an extra repaint are left out,
    // since a repaint during the rebuilding draws no overlay.
    if (!repaintedMeanwhile)
        QCOMPARE(overlayWhileUp, QList<std::size_t>(overlayWhileUp.size(), overlayOps));
    // The plot is gone: the persistent image is the bare picture again, while the overlay checked
    // next is still there.
    QCOMPARE(pic.PersistentImage(), pic.Picture());
    QTRY_COMPARE(pic.Overlay().size(), overlayOps);
    QCOMPARE(us->lblFindGrid()->isVisible(), marker);
    // `maps` and the window it owns end with this function, but the host lives until cleanup(), so
    // its pointer has to be cleared first.
    host->us = nullptr;
}

void TestLogCommands::saveAsThenSaveAndDialogMemory() {
    ScriptedDialogs boxes;
    ScriptedFileDialog files;
    boxes.QueueInput(QStringLiteral("20m"));
    NewGridLog(*host);
    ExistingToolbox()->SelectOption(0); // nothing listed: a no-op

    files.QueueFile(PathOf("Contest.trk"));
    boxes.QueueAnswer(Result::Ok);
    SaveGridLogAs(*host);
    const platform::FileDialogRequest& r = files.shown().back();
    QCOMPARE(r.kind, platform::FileDialogRequest::Save);
    QCOMPARE(r.title, QStringLiteral("Save Tessarine Tracking Log As..."));
    QCOMPARE(r.filter, QStringLiteral("Quadtrail Log|*.trk"));
    QCOMPARE(r.filterIndex, 1);
    QCOMPARE(r.flags, 6);
    QVERIFY(r.fileName.isEmpty()); // New emptied it
    CheckBox(boxes.shown().back(), "Contest has been saved!", "File Saved", 64);
    QVERIFY(!LogChanged);
    QVERIFY(!LogUntitled);
    // The title from before Save As is kept here. saveFailures shows a case where the old title is
    // put back.
    QCOMPARE(PrevLogTitle, QStringLiteral("NewLog"));
    QCOMPARE(host->caption, QStringLiteral("Tessarine-Contest-Worked on 20m"));
    QVERIFY(host->items["mnuSave"]->isVisible());
    TrackLog written;
    QCOMPARE(ReadTrackLogFile(PathOf("Contest.trk"), written), 0);
    QCOMPARE(written, Log({"20m"}));

    // Save writes to the same file under the same title.
    LogChanged = true;
    boxes.QueueAnswer(Result::Ok);
    SaveCommand(*host);
    CheckBox(boxes.shown().back(), "Contest has been saved!", "File Saved", 64);
    QVERIFY(!LogChanged);
    // Still one dialog, the one from Save As: Save reuses the known path without asking.
    QCOMPARE(files.shown().size(), 1);

    // The next Open dialog starts with the saved file.
    CloseGridLog(*host);
    QVERIFY(!LogOpen);
    files.QueueCancel();
    OpenCommand(*host);
    QCOMPARE(files.shown().back().fileName, PathOf("Contest.trk"));
    QVERIFY(PointerIsNormal());
}

void TestLogCommands::saveAsReadOnlyRestoresTitle() {
    // The single byte makes it possible to show at the end that the refused save did not touch the
    // file.
    QVERIFY(trktest::WriteRaw(PathOf("Locked.trk"), QByteArray("x")));
    QVERIFY(QFile::setPermissions(PathOf("Locked.trk"), QFileDevice::ReadOwner));
    ScriptedDialogs boxes;
    ScriptedFileDialog files;
    boxes.QueueInput(QStringLiteral("20m"));
    NewGridLog(*host);
    files.QueueFile(PathOf("Locked.trk"));
    boxes.QueueAnswer(Result::Ok);
    SaveGridLogAs(*host);

    CheckBox(boxes.shown().back(),
             "The Disk Is Write Protected" + CrLf + "Or the File is Read-Only" + CrLf +
                 "Unprotect Disk/File and try again!",
             "Disk Write Protected", 4112);
    // This failure puts back both the path and the title, and Save stays hidden because the log
    // still has no file of its own.
    QCOMPARE(LogPath, QStringLiteral("NewLog.trk"));
    QCOMPARE(LogTitle, QStringLiteral("NewLog"));
    QVERIFY(LogChanged);
    QVERIFY(LogUntitled);
    QCOMPARE(host->caption, QStringLiteral("Tessarine-NewLog-Worked on 20m"));
    QVERIFY(!host->items["mnuSave"]->isVisible());
    QVERIFY(PointerIsNormal());
    QCOMPARE(trktest::ReadAll(PathOf("Locked.trk")), QByteArray("x"));
}

void TestLogCommands::saveAsIntoMissingFolderKeepsNewTitle() {
    ScriptedDialogs boxes;
    ScriptedFileDialog files;
    boxes.QueueInput(QStringLiteral("20m"));
    NewGridLog(*host);
    files.QueueFile(PathOf("nowhere/Contest.trk"));
    // Retry only closes this box. The two boxes counted below are the band question and this
    // message, so no second attempt brought up another.
    boxes.QueueAnswer(Result::Retry);
    SaveGridLogAs(*host);

    QCOMPARE(boxes.shown().size(), 2);
    CheckBox(boxes.shown().back(),
             "The file is not a valid Tracking Log" + CrLf + "Or" + CrLf + "The file is Corrupt",
             "Invalid or Corrupt File", 4117);
    // Unlike the read-only case, the new title stays although nothing was saved, and the log
    // remains changed and untitled.
    QCOMPARE(LogTitle, QStringLiteral("Contest"));
    QVERIFY(LogChanged);
    QVERIFY(LogUntitled);
    QCOMPARE(host->caption, QStringLiteral("Tessarine-Contest-Worked on 20m"));
    QVERIFY(PointerIsNormal());
}

// `saved` tells whether the file is written in the end, and `oldTitleBack` whether LogTitle
// returns to NewLog. Of these failures, only Cancel on a drive that is not ready restores the
// title; the others keep Contest.
void TestLogCommands::saveFailures_data() {
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("oldTitleBack");
    const QString diskFull = "Not enough available space on disk" + CrLf + "Try Another Disk";
    QTest::newRow("disk full (61), Retry only closes the box")
        << ENOSPC << Result::Retry << diskFull << "Disk Full" << 4117 << false << false;
    QTest::newRow("disk full (61), Cancel")
        << ENOSPC << Result::Cancel << diskFull << "Disk Full" << 4117 << false << false;
    QTest::newRow("not enough memory (7)")
        << ENOMEM << Result::Ok
        << "Not enough memory to open file" + CrLf + "Close other applications and try again"
        << "Not Enough Memory" << 4112 << false << false;
    QTest::newRow("drive not ready (71), Cancel puts the old title back")
        << ENXIO << Result::Cancel << DriveNotReady << "Disk Drive Error" << 4117 << false << true;
    // The one row whose Retry writes again. Only the first write is made to fail, so the second
    // goes through and the usual confirmation follows.
    QTest::newRow("drive not ready (71), Retry saves")
        << ENXIO << Result::Retry << DriveNotReady << "Disk Drive Error" << 4117 << true << false;
}

// Save As of a new log, whose first write fails.
void TestLogCommands::saveFailures() {
    QFETCH(int, err);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, style);
    QFETCH(bool, saved);
    QFETCH(bool, oldTitleBack);
    ScriptedDialogs boxes;
    ScriptedFileDialog files;
    boxes.QueueInput(QStringLiteral("20m"));
    NewGridLog(*host);
    files.QueueFile(PathOf("Contest.trk"));
    boxes.QueueAnswer(answer);
    // A successful retry ends with the "has been saved" box, which needs an answer of its own.
    // That makes three boxes with the band question, against two when the save fails.
    if (saved)
        boxes.QueueAnswer(Result::Ok);
    {
        FailingFileCalls failing(FailingFileCalls::Write, err, 1);
        SaveGridLogAs(*host);
    }

    QCOMPARE(boxes.shown().size(), saved ? 3 : 2);
    CheckBox(boxes.shown().at(1), text, title, style);
    QVERIFY(PointerIsNormal());
    const QString logTitle = oldTitleBack ? QStringLiteral("NewLog") : QStringLiteral("Contest");
    QCOMPARE(LogTitle, logTitle);
    QCOMPARE(host->caption, "Tessarine-" + logTitle + "-Worked on 20m");
    // The title can already be Contest while the log still counts as changed and untitled: both
    // flags drop only when the file has really been written.
    QCOMPARE(LogChanged, !saved);
    QCOMPARE(LogUntitled, !saved);
    if (saved) {
        CheckBox(boxes.shown().back(), "Contest has been saved!", "File Saved", 64);
        TrackLog written;
        QCOMPARE(ReadTrackLogFile(PathOf("Contest.trk"), written), 0);
        QCOMPARE(written, Log({"20m"}));
    }
    // No temporary is left behind, and a failed save wrote nothing.
    const QStringList left =
        QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, saved ? QStringList{"Contest.trk"} : QStringList());
}

void TestLogCommands::savePurgesUnworkedAndRelistsSquares() {
    // AA00 has status 0 on its only band. It is loaded as entry 1 but not listed, and saving drops
    // it, so FN42 moves from entry 2 to 1 and FN43 from 3 to 2.
    OpenFile(Log({"20m"}, {Entry("AA00", {0}), Entry("FN42", {1}), Entry("FN43", {1})}),
             QStringLiteral("Purge.trk"));
    frmTrack* toolbox = ExistingToolbox();
    QCOMPARE(toolbox->ComboGrid()->count(), 2);
    ScriptedDialogs boxes;
    boxes.QueueAnswer(Result::Ok);
    SaveCommand(*host);
    QVERIFY(!LogChanged);
    QCOMPARE(GridCount, int16_t(2));
    TrackLog written;
    QCOMPARE(ReadTrackLogFile(PathOf("Purge.trk"), written), 0);
    QCOMPARE(written, Log({"20m"}, {Entry("FN42", {1}), Entry("FN43", {1})}));

    // The list carries the entries' new indexes: FN43 is entry 2 now.
    QCOMPARE(toolbox->ComboGrid()->itemText(1), QStringLiteral("FN43"));
    toolbox->ComboGrid()->setCurrentIndex(1);
    // Qt emits activated only when the user picks an item, not when the index is set from code, so
    // the test emits it to stand in for the choice.
    emit toolbox->ComboGrid()->activated(1);
    toolbox->SSOptionWorked(2)->click();
    // Entry 2 must change and entry 1 must not. A list still holding the indexes from before the
    // save would have pointed FN43 at entry 3 and FN42 at entry 2.
    QCOMPARE(GridEntries[2].BandStatus[1], int16_t(2));
    QCOMPARE(GridEntries[1].BandStatus[1], int16_t(1));
    QVERIFY(LogChanged);
}

void TestLogCommands::logMenus_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<int>("printers");
    QTest::addColumn<bool>("printShownBefore");
    QTest::addColumn<QStringList>("visible");
    // Without a printer, mnuPrintLog goes and mnuLine goes with it; everything else stays.
    const QStringList noPrint = {"mnuClose",  "mnuLine0",  "mnuSaveAs",  "mnuLine4",
                                 "mnuRollup", "mnuWorked", "mnuVerified"};
    QStringList titled = AllLogItems;
    // Index 4 is where mnuSaveAs stands, so mnuSave lands just before it. In the shorter list
    // without printing, the same place is index 2.
    titled.insert(4, "mnuSave");
    QStringList titledNoPrint = noPrint;
    titledNoPrint.insert(2, "mnuSave");
    QTest::newRow("untitled with a printer") << true << true << 1 << false << AllLogItems;
    QTest::newRow("titled with a printer") << true << false << 2 << false << titled;
    QTest::newRow("titled without a printer") << true << false << 0 << false << titledNoPrint;
    QTest::newRow("untitled without a printer") << true << true << 0 << false << noPrint;
    QTest::newRow("closed with a printer") << false << false << 1 << true << QStringList();
    QTest::newRow("closed without a printer leaves Print as it was")
        << false << false << 0 << true << QStringList{"mnuLine", "mnuPrintLog"};
}

void TestLogCommands::logMenus() {
    QFETCH(bool, open);
    QFETCH(bool, untitled);
    QFETCH(int, printers);
    QFETCH(bool, printShownBefore);
    QFETCH(QStringList, visible);
    // Sets the state left from before, which matters for a closed log: with a printer both items
    // are hidden, without one they are not touched and stay visible.
    host->items["mnuPrintLog"]->setVisible(printShownBefore);
    host->items["mnuLine"]->setVisible(printShownBefore);
    host->printers = printers;
    // Set directly, because the menus depend only on these flags and the number of printers here;
    // no log has to be opened.
    LogOpen = open;
    LogUntitled = untitled;
    SetLogMenus(*host);
    QCOMPARE(host->VisibleItems(), visible);
}

void TestLogCommands::captionText_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("callsign");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("plotCaption");
    QTest::newRow("worked") << true << 1 << "K1ABC"
                            << "Tessarine-Contest-Worked on 20m"
                            << "-Worked on 20m";
    QTest::newRow("verified") << true << 2 << "K1ABC"
                              << "Tessarine-Contest-QSL Verified on 20m"
                              << "-QSL Verified on 20m";
    QTest::newRow("no log: callsign") << false << 1 << "K1ABC"
                                      << "Tessarine-K1ABC"
                                      << "";
    // The hyphen stays even when there is no callsign to follow it.
    QTest::newRow("no log, no callsign") << false << 2 << ""
                                         << "Tessarine-"
                                         << "";
}

void TestLogCommands::captionText() {
    QFETCH(bool, open);
    QFETCH(int, mode);
    QFETCH(QString, callsign);
    QFETCH(QString, caption);
    QFETCH(QString, plotCaption);
    // The title is filled in for the rows without a log as well, which shows that it is ignored
    // when LogOpen is false.
    LogOpen = open;
    LogTitle = QStringLiteral("Contest");
    PlotMode = static_cast<int16_t>(mode);
    Callsign = callsign;
    // This call has to come before the next check, because it also sets PlotCaption: the part
    // after the title when a log is open, and empty when none is.
    QCOMPARE(MainCaptionText(QStringLiteral("20m")), caption);
    QCOMPARE(PlotCaption, plotCaption);
}

// Supplies main() with the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestLogCommands)
#include "tst_logcommands.moc"
