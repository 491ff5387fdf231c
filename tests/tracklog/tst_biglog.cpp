// Logs at the format's limits, through the real frame's commands.
#include "mainwindow/frmgrids.h"
#include "mainwindow/mainmenus.h"

#include "../logdata/trktestutil.h"
#include "logdata/logstate.h"
#include "logdata/trkfile.h"
#include "maps/frmusgrid.h"
#include "platform/msgbox.h"
#include "platform/picturebox.h"
#include "platform/testing/recordingprinter.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/scriptedfiledialog.h"
#include "platform/testing/tempsettings.h"
#include "printing/frmprintlog.h"
#include "tracklog/frmtrack.h"
#include "tracklog/toolbox.h"
#include "tracklog/toolboxcombo.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using platform::testing::RecordingPrinters;
using platform::testing::ScriptedDialogs;
using platform::testing::ScriptedFileDialog;
using platform::testing::TempSettings;
namespace MsgResult = platform::MsgResult;

namespace {

// Band B2 is the third name in the sorted band list (B1, B10, B2, ...).
constexpr int BandB2 = 2;
// This is a zero-based place in the sorted combo, while BandB2 is a one-based band number in the
// log. They are equal only by coincidence: B1 is at 0, B10 at 1 and B2 at 2.
constexpr int PositionOfB2 = 2;
// FN42's first entry is unworked on B2; the full log's last entry repeats it
// as worked there.
const QString FN42 = QStringLiteral("FN42");
// Entry numbers start at 1. With the squares in order from AA00, F is letter 5 and N letter 13, so
// 5 * 18 + 13 = 103 whole fields of 100 squares come before FN. FN42 is then at vector index
// 10342, which is entry 10343.
constexpr int FN42Entry = 10343;

// What the toolbox should show for one band, worked out from the log itself so that the displayed
// figures are checked against an independent count.
struct BandFigures {
    int listed = 0;
    int worked = 0;
    int verified = 0;
    QString first;
    QString last;
};

// Goes through the log once for one band. Repeated squares count once per entry, as they do in the
// toolbox list. Statuses 1, 2 and 0 give listed 2, worked 2 and verified 1.
BandFigures Figures(const TrackLog& log, int band) {
    BandFigures f;
    for (const GridEntry& e : log.Entries) {
        const int16_t s = e.BandStatus[static_cast<std::size_t>(band)];
        if (s == 0)
            continue;
        ++f.listed;
        // A verified square (status 2) is also a worked one, so it adds to both totals.
        f.worked += s == 1 || s == 2 ? 1 : 0;
        f.verified += s == 2 ? 1 : 0;
        // A null string marks that nothing has been listed yet; without that test the empty string
        // would sort before every square and remain the first.
        if (f.first.isNull() || e.Square < f.first)
            f.first = e.Square;
        if (f.last.isNull() || e.Square > f.last)
            f.last = e.Square;
    }
    return f;
}

// Whether any pixel of the square's box differs from the bare map.
bool BoxDrawn(const platform::PictureBox& pic, float lon, float lat) {
    // Coordinates are hundredths of a degree. A square is 200 wide and 100 high, and the box takes
    // 180 by 90 from its south-west corner, so it stops short of the east and north neighbours.
    // The pixel corners can come out in reverse order, hence normalized(), and the intersection
    // keeps pixel() inside the picture.
    const platform::PictureScale scale = pic.Scale();
    const QRect box = QRectF(scale.ToPixels(lon, lat), scale.ToPixels(lon + 180, lat + 90))
                          .normalized()
                          .toAlignedRect()
                          .intersected(pic.Picture().rect());
    // A box wholly outside the picture gives an empty rectangle, so the loops do not run and the
    // answer is false.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (pic.PersistentImage().pixel(x, y) != pic.Picture().pixel(x, y))
                return true;
    return false;
}

} // namespace

// Drives a loaded frmGrids through its menu actions, with scripted answers for the boxes and the
// file dialog. The Verify methods compare the toolbox and the global entries with figures taken
// from the test's own TrackLog, which each test must change in step with the commands it triggers.
class BigLogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bigLogGoesThroughEveryCommand_data();
    void bigLogGoesThroughEveryCommand();
    void fullLogTakesNoNewSquare();

private:
    QAction* Item(const char* name) const { return m_frame->Menus()->Item(QLatin1String(name)); }
    // Dereferences without a check, so it may be used only while a log is open and the toolbox
    // exists.
    frmTrack& Box() const { return *ExistingToolbox(); }
    QString Store(const TrackLog& log) const;
    void Open(const QString& path);
    void AddWorked(const QString& square);
    // The square list is sorted ignoring case and every item names a listed
    // entry of the selected band; after a refill equal squares are in log
    // order (a square added later goes after its equals).
    void VerifyList(int band, bool refilled = true) const;
    void VerifyToolbox(const BandFigures& expected) const;
    void SaveAndReadBack(const TrackLog& expected);

    // The settings store is made before the frame and released after it, so the frame has it for
    // its whole life.
    std::unique_ptr<TempSettings> m_store;
    std::unique_ptr<frmGrids> m_frame;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<ScriptedFileDialog> m_files;
    QTemporaryDir m_dir;
};

void BigLogTest::init() {
    m_store = std::make_unique<TempSettings>();
    m_frame = std::make_unique<frmGrids>();
    QVERIFY(m_frame->Load());
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_files = std::make_unique<ScriptedFileDialog>();
}

// The answer checks come first, while the scripts still exist. Closing the frame then asks one
// more question, which needs a script of its own so that it does not count against the test's
// answers.
void BigLogTest::cleanup() {
    QCOMPARE(m_dialogs->unscripted(), 0);
    QVERIFY(m_dialogs->allAnswersUsed());
    QVERIFY(m_files->allAnswersUsed());
    m_files.reset();
    m_dialogs.reset();
    if (!m_frame->Ended()) {
        // "Save ... before exiting?" No, or "Exit Tessarine?" Yes.
        ScriptedDialogs quit;
        quit.QueueAnswer(LogChanged ? MsgResult::No : MsgResult::Yes);
        m_frame->close();
    }
    m_frame.reset();
    m_store.reset();
}

// Returns a value, so the QtTest macros, which return nothing on failure, cannot be used here;
// qFatal stops the run instead. The file name Big is what the captions later show.
QString BigLogTest::Store(const TrackLog& log) const {
    const QString path = m_dir.filePath(QStringLiteral("Big.trk"));
    if (WriteTrackLogFile(path, log) != 0)
        qFatal("cannot write the test log");
    return path;
}

// The file must be queued before the trigger, because the dialog is answered while the action
// runs.
void BigLogTest::Open(const QString& path) {
    m_files->QueueFile(path);
    Item("mnuOpen")->trigger();
    QVERIFY(LogOpen);
    QVERIFY(!LogChanged);
}

// Adds to whichever band is selected at the moment. The input answers the square question and Ok
// closes the box that follows.
void BigLogTest::AddWorked(const QString& square) {
    m_dialogs->QueueInput(square);
    m_dialogs->QueueAnswer(MsgResult::Ok);
    Item("mpGridWorked")->trigger();
}

// Each item's data is a one-based entry number, so it is checked against GridCount before it
// indexes GridEntries.
void BigLogTest::VerifyList(int band, bool refilled) const {
    const ToolboxCombo& list = *Box().ComboGrid();
    for (int p = 0; p < list.count(); ++p) {
        const int entry = list.itemData(p).toInt();
        QVERIFY2(entry >= 1 && entry <= GridCount, qPrintable(QString::number(p)));
        QCOMPARE(list.itemText(p), GridEntries[entry].Square);
        QVERIFY(GridEntries[entry].BandStatus[static_cast<std::size_t>(band)] != 0);
        if (p == 0)
            continue;
        const int order =
            QString::compare(list.itemText(p - 1), list.itemText(p), Qt::CaseInsensitive);
        // Comparing neighbours is enough to prove the whole list sorted. After a refill, FN42 as
        // entry 10343 must stand before FN42 as entry 32767; when entry 10343 is added later it
        // lands behind, so the entry order is not checked then.
        QVERIFY2(order < 0 || (order == 0 && (!refilled || list.itemData(p - 1).toInt() < entry)),
                 qPrintable(list.itemText(p)));
    }
}

// Compares both ends of the list as well as its length. The band needs at least one listed square,
// since the first and last items are read.
void BigLogTest::VerifyToolbox(const BandFigures& expected) const {
    const ToolboxCombo& list = *Box().ComboGrid();
    QCOMPARE(list.count(), expected.listed);
    QCOMPARE(list.itemText(0), expected.first);
    QCOMPARE(list.itemText(list.count() - 1), expected.last);
    QCOMPARE(Box().LabelWorked()->text(), QStringLiteral("Grids Worked=%1").arg(expected.worked));
    QCOMPARE(Box().LabelVerified()->text(),
             QStringLiteral("Grids Verified=%1").arg(expected.verified));
}

// The comparison covers the order of the entries as well as their content, so a save that
// reordered them would fail.
void BigLogTest::SaveAndReadBack(const TrackLog& expected) {
    m_dialogs->QueueAnswer(MsgResult::Ok);
    Item("mnuSave")->trigger();
    QVERIFY(!LogChanged);
    TrackLog back;
    QCOMPARE(ReadTrackLogFile(LogPath, back), 0);
    QCOMPARE(back.Entries.size(), expected.Entries.size());
    QVERIFY(back == expected);
}

void BigLogTest::bigLogGoesThroughEveryCommand_data() {
    QTest::addColumn<bool>("full");
    QTest::newRow("every square once on 10 bands") << false;
    QTest::newRow("32767 entries, repeats at the end") << true;
}

void BigLogTest::bigLogGoesThroughEveryCommand() {
    QFETCH(bool, full);
    // 18 * 18 fields of 100 squares make 32,400, each square once. The full log has 32,767
    // entries, which leaves 367 for repeats.
    TrackLog log = full ? trktest::MakeFullLog() : trktest::MakeLog(10, 32400);
    Open(Store(log));
    // GridCount is a 16-bit value whose top is 32767, so both sides are widened to int before they
    // are compared.
    QCOMPARE(int(GridCount), int(log.Entries.size()));

    // Opening selects the band that sorts first, B1.
    QCOMPARE(Box().ComboBand()->count(), 10);
    QCOMPARE(int(CurrentBand), 1);
    QCOMPARE(m_frame->Caption(), QStringLiteral("Tessarine-Big-Worked on B1"));
    VerifyToolbox(Figures(log, 1));
    VerifyList(1);

    Box().SelectBandAt(PositionOfB2);
    QCOMPARE(int(CurrentBand), BandB2);
    QCOMPARE(m_frame->Caption(), QStringLiteral("Tessarine-Big-Worked on B2"));
    VerifyToolbox(Figures(log, BandB2));
    VerifyList(BandB2);
    // The plot reaches the log's last entry: only the repeat draws FN42.
    const platform::PictureBox& map = *m_frame->USGrid()->Picture2();
    QCOMPARE(BoxDrawn(map, -7200, 4200), full);
    QVERIFY(BoxDrawn(map, -7000, 4200)); // FN52, worked on B2

    // FN42's first entry joins the list, worked.
    AddWorked(FN42);
    // Mirrors the command in the test's own log, with the entry number turned into a vector index.
    // In the full log FN42 is now listed twice on B2, and Figures counts both.
    log.Entries[FN42Entry - 1].BandStatus[BandB2] = 1;
    // The square was already in the log, so the command changes an entry and adds none.
    QCOMPARE(int(GridCount), int(log.Entries.size()));
    QCOMPARE(Box().SelectedSquare(), int16_t(FN42Entry));
    QCOMPARE(Box().SelectedOption(), 1);
    QVERIFY(LogChanged);
    VerifyToolbox(Figures(log, BandB2));
    VerifyList(BandB2, false);
    QVERIFY(BoxDrawn(map, -7200, 4200));

    RecordingPrinters printers;
    printers.Add(QStringLiteral("Recorder"), QStringLiteral("LPT1:"), {QStringLiteral("Courier")});
    {
        // The print form lives only inside this block and is gone before the recorded job is
        // examined.
        frmPrintLog print(m_frame->PictureStore(), m_frame.get());
        print.Activate();
        print.ComboBands()->setCurrentIndex(BandB2);
        print.Print();
    }
    const auto& printer = printers.At(0);
    QCOMPARE(printer.finishedJobs(), 1);
    const BandFigures b2 = Figures(log, BandB2);
    QVERIFY(printer.find(QStringLiteral("Total Worked=%1     * Total QSL Verified =%2")
                             .arg(b2.worked)
                             .arg(b2.verified)) != nullptr);

    SaveAndReadBack(log);
}

void BigLogTest::fullLogTakesNoNewSquare() {
    // 32,766 entries without RR98 and RR99.
    TrackLog log = trktest::MakeFullLog();
    // RR is field 17 * 18 + 17 = 323, so RR98 is at index 323 * 100 + 98 = 32398. The next line
    // confirms this before anything is erased.
    const auto rr98 = log.Entries.begin() + 32398;
    QCOMPARE(rr98->Square, QStringLiteral("RR98"));
    // Removing two entries gives 32,765 and the copy of the first entry brings it to 32,766, one
    // below the limit. The iterator is not valid after this erase.
    log.Entries.erase(rr98, rr98 + 2);
    log.Entries.push_back(log.Entries.front());
    Open(Store(log));
    QCOMPARE(int(GridCount), 32766);
    const int listed = Box().ComboGrid()->count();

    // The last entry the format holds.
    AddWorked(QStringLiteral("RR99"));
    QCOMPARE(int(GridCount), 32767);
    QCOMPARE(Box().ComboGrid()->count(), listed + 1);
    QCOMPARE(Box().ComboGrid()->currentText(), QStringLiteral("RR99"));
    // The new entry got the last number a 16-bit count can hold.
    QCOMPARE(Box().SelectedSquare(), int16_t(32767));

    // One more is refused before anything changes; a known square still goes.
    m_dialogs->clear();
    m_dialogs->QueueInput(QStringLiteral("RR98"));
    m_dialogs->QueueAnswer(MsgResult::Ok);
    Item("mpGridWorked")->trigger();
    // Clearing the script also emptied its record, so index 0 is the question for the square and
    // index 1 the refusal.
    QCOMPARE(m_dialogs->shown().size(), 2);
    const ScriptedDialogs::Shown& refusal = m_dialogs->shown().at(1);
    QCOMPARE(refusal.text, QStringLiteral("The Tracking Log is full\r\nRR98 cannot be added"));
    QCOMPARE(refusal.title, QStringLiteral("Add GridSquare"));
    QCOMPARE(refusal.style, platform::MsgStyle::Exclamation);
    QCOMPARE(int(GridCount), 32767);
    QCOMPARE(Box().ComboGrid()->count(), listed + 1);
    // FN42 already has an entry, so marking it on B1 needs no free place and works even in a full
    // log.
    AddWorked(FN42);
    QCOMPARE(int(GridCount), 32767);

    // RR99 goes last, with its corner; FN42's first entry is now worked on B1.
    GridEntry rr99;
    rr99.Square = QStringLiteral("RR99");
    // The south-west corner in hundredths of a degree: longitude 17 * 20 - 180 + 9 * 2 = 178,
    // latitude 17 * 10 - 90 + 9 = 89.
    rr99.SquareLong = 17800.0f;
    rr99.SquareLat = 8900.0f;
    rr99.BandStatus[1] = 1;
    TrackLog expected = log;
    expected.Entries.push_back(rr99);
    expected.Entries[FN42Entry - 1].BandStatus[1] = 1;
    // A file with all 32,767 entries must come back whole, including the one added last.
    SaveAndReadBack(expected);
}

QTEST_MAIN(BigLogTest)
#include "tst_biglog.moc"
