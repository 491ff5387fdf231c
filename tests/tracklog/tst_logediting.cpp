/*
 * Drives the commands that edit a track log, which add, delete and rename bands and add or mark
 * grid squares, and checks both the dialogs they raise and the state they leave. A case loads a
 * log with OpenLogInMemory, queues the replies, runs a command on the fake host, then compares the
 * recorded boxes with what was expected. Results are read from shared globals such as BandNames,
 * GridEntries and LogChanged, and from the toolbox widgets. Replies must be queued before the
 * command starts, because the command runs to its end inside the call. Bands and squares are
 * numbered from 1.
 */
#include "fakeloghost.h"

#include "tracklog/toolboxcombo.h"

#include "appstate/appstate.h"
#include "maps/frmusgrid.h"
#include "platform/msgbox.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/scriptedpopups.h"

#include "../maps/fakemaphost.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using platform::CrLf;
using platform::testing::ScriptedDialogs;
using platform::testing::ScriptedPopups;
using Shown = ScriptedDialogs::Shown;
namespace Result = platform::MsgResult;

namespace {

// QCOMPARE returns only from the function it stands in. A mismatch here marks the test as failed,
// but the calling test goes on with its next line.
void CheckBox(const Shown& box, const QString& text, const QString& title, int style) {
    QCOMPARE(box.kind, Shown::Message);
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, title);
    QCOMPARE(box.style, style);
}

void CheckInput(const Shown& box, const QString& prompt, const QString& title,
                const QString& defaultText) {
    QCOMPARE(box.kind, Shown::Input);
    QCOMPARE(box.text, prompt);
    QCOMPARE(box.title, title);
    QCOMPARE(box.defaultText, defaultText);
}

// Names are padded to two digits, so Bands(10) gives B01 to B10 and alphabetical order equals band
// order. Without the zero, B10 would sort before B2.
std::vector<QString> Bands(int n) {
    std::vector<QString> names;
    for (int k = 1; k <= n; ++k)
        names.push_back(QStringLiteral("B%1").arg(k, 2, 10, QLatin1Char('0')));
    return names;
}

// The prompts are compared exactly, so the trailing blank here and in ModifyPrompt is part of the
// expected text.
const QString AddPrompt = QStringLiteral("Input description for new frequency band ");
const QString AddTitle = QStringLiteral("Input New Frequency Band Name");
const QString ModifyPrompt = QStringLiteral("Input Modified Frequency Band Description ");

} // namespace

// Qt Test finds the cases through the private slots. A slot ending in _data supplies the rows for
// the slot of the same name, and init and cleanup run around each row, so a new case must be
// declared here to run.
class TestLogEditing : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void limitsRefused_data();
    void limitsRefused();
    void addBandAcceptsNamesExactly_data();
    void addBandAcceptsNamesExactly();
    void addBandAsksAgainAfterDuplicate();
    void unstorableNameAskedAgain_data();
    void unstorableNameAskedAgain();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void deleteBandShiftsLaterBands();
    void deleteTopBandOfTenClearsItsColumn();
    void modifyBandName();
    void typedSquares_data();
    void typedSquares();
    void newSquareCorners_data();
    void newSquareCorners();
    void markingExistingSquare_data();
    void markingExistingSquare();
    void addNewSquareThroughMenu();
    void mapPick_data();
    void mapPick();

private:
    // Replaced for each row, so captions and menu items recorded by one row cannot reach the next.
    std::unique_ptr<FakeLogHost> host;
};

// PlotMode is set after the reset so that the reset cannot overwrite it.
void TestLogEditing::init() {
    ResetLogState();
    PlotMode = 1;
    host = std::make_unique<FakeLogHost>();
}

// The host goes first, then the globals, so the next row starts from a reset state even when this
// one stopped at a failed check.
void TestLogEditing::cleanup() {
    host.reset();
    ResetLogState();
}

// The two rows sit on the limits of the band count: adding to a log of 10, and deleting from a log
// of 1.
void TestLogEditing::limitsRefused_data() {
    QTest::addColumn<int>("bands");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("eleventh band") << 10 << true
                                   << "Only 10 frequency bands allowed in each Tessarine "
                                      "Tracking Log. You must Delete a band before adding any "
                                      "new bands!"
                                   << "Band Addition Denied";
    QTest::newRow("only band") << 1 << false
                               << "You must have atleast one frequency band in each Tessarine "
                                  "Tracking Log. Add a new band or modify the name of the "
                                  "existing band!"
                               << "Frequency Band Deletion Denied";
}

void TestLogEditing::limitsRefused() {
    QFETCH(int, bands);
    QFETCH(bool, add);
    QFETCH(QString, text);
    QFETCH(QString, title);
    OpenLogInMemory(*host, MakeTrackLog(Bands(bands)));
    ScriptedDialogs boxes;
    boxes.QueueAnswer(Result::Ok);
    add ? AddBand(*host) : DeleteBand(*host);
    // A single box means the refusal comes at once, with no name asked for and no delete question
    // first.
    QCOMPARE(boxes.shown().size(), 1);
    CheckBox(boxes.shown().front(), text, title, 16);
    QCOMPARE(BandCount, int16_t(bands));
    QVERIFY(!LogChanged);
}

// Each name must be stored unchanged: "20M" does not clash with the existing "20m", blanks are not
// trimmed, and characters above 0x7F pass if Windows-1252 has them.
void TestLogEditing::addBandAcceptsNamesExactly_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("differs only in case") << "20M";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("accented letter, 1252 above 0x7F") << "Séance";
    QTest::newRow("euro sign, 1252 byte 0x80") << "€ 6m";
}

void TestLogEditing::addBandAcceptsNamesExactly() {
    QFETCH(QString, name);
    // Both squares have a status on band 1 only, so a nonzero value in column 2 afterwards could
    // only come from adding the band.
    frmTrack& toolbox = OpenLogInMemory(
        *host, MakeTrackLog({"20m"}, {MakeEntry("FN42", {1}), MakeEntry("FN43", {2})}));
    ScriptedDialogs boxes;
    boxes.QueueInput(name);
    AddBand(*host);

    QCOMPARE(boxes.shown().size(), 1);
    CheckInput(boxes.shown().front(), AddPrompt, AddTitle, "New Band Name");
    QCOMPARE(BandCount, int16_t(2));
    QCOMPARE(BandNames[2], name);
    for (const GridEntry& e : GridEntries)
        QCOMPARE(e.BandStatus[2], int16_t(0));
    // The new band is current, with nothing on it.
    QCOMPARE(CurrentBand, int16_t(2));
    QCOMPARE(toolbox.ComboBand()->currentText(), name);
    QCOMPARE(toolbox.ComboGrid()->count(), 0);
    QCOMPARE(toolbox.SelectedOption(), 0);
    QCOMPARE(toolbox.LabelWorked()->text(), QStringLiteral("Grids Worked=0"));
    QCOMPARE(toolbox.LabelVerified()->text(), QStringLiteral("Grids Verified=0"));
    QCOMPARE(host->caption, "Tessarine-Contest-Worked on " + name);
    QVERIFY(LogChanged);
    QVERIFY(host->items["mnuSave"]->isVisible());
}

// The name is taken by band 2, not by the first band. The expected order is input, message, input,
// and the second input offers the default text again rather than the refused name.
void TestLogEditing::addBandAsksAgainAfterDuplicate() {
    OpenLogInMemory(*host, MakeTrackLog({"20m", "40m"}));
    ScriptedDialogs boxes;
    boxes.QueueInput(QStringLiteral("40m"));
    boxes.QueueAnswer(Result::Ok);
    boxes.QueueInput(QStringLiteral("80m"));
    AddBand(*host);
    QCOMPARE(boxes.shown().size(), 3);
    CheckBox(boxes.shown().at(1), "Frequency band name already in use. Try another!",
             "Duplicate Frequency Band Name", 0);
    CheckInput(boxes.shown().at(2), AddPrompt, AddTitle, "New Band Name");
    QCOMPARE(BandCount, int16_t(3));
    QCOMPARE(BandNames[3], QStringLiteral("80m"));
}

// Neither the omega nor the emoji exists in Windows-1252. The emoji also take two UTF-16 units
// each in a QString, so they cover characters outside the basic plane.
void TestLogEditing::unstorableNameAskedAgain_data() {
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("name");
    QTest::newRow("add, Greek omega") << true << "20m Ω";
    QTest::newRow("add, emoji") << true << "\U0001F4FB";
    QTest::newRow("rename, Greek omega") << false << "Ω";
    QTest::newRow("rename, emoji after text") << false << "6m \U0001F600";
}

// The file keeps names in Windows-1252: a name it cannot hold is refused
// where it is typed, and the name is asked for again.
void TestLogEditing::unstorableNameAskedAgain() {
    QFETCH(bool, add);
    QFETCH(QString, name);
    frmTrack& toolbox = OpenLogInMemory(*host, MakeTrackLog({"40m", "20m"}));
    // Renaming acts on the current band. After loading, that is 20m, the alphabetically first
    // name, so 40m has to be selected for the rename to reach band 1.
    toolbox.SelectBandByName(QStringLiteral("40m"));
    ScriptedDialogs boxes;
    boxes.QueueInput(name);
    boxes.QueueAnswer(Result::Ok);
    boxes.QueueInput(QStringLiteral("10m"));
    add ? AddBand(*host) : ModifyBandName(*host);

    QCOMPARE(boxes.shown().size(), 3);
    CheckBox(boxes.shown().at(1),
             "Frequency band name holds a character that a Tessarine Tracking Log cannot store. "
             "Try another!",
             add ? "Band Addition Denied" : "Band Name Modification Denied", add ? 16 : 48);
    if (add)
        CheckInput(boxes.shown().at(2), AddPrompt, AddTitle, "New Band Name");
    else
        CheckInput(boxes.shown().at(2), ModifyPrompt, "Modify Band Name", "40m");
    // An added band goes into the next slot, 3, while a rename stays in slot 1 and leaves the
    // count at 2.
    QCOMPARE(BandNames[add ? 3 : 1], QStringLiteral("10m"));
    QCOMPARE(BandCount, int16_t(add ? 3 : 2));
}

void TestLogEditing::cancelChangesNothing_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("add, input cancelled") << 0;
    QTest::newRow("delete, question cancelled") << 1;
    QTest::newRow("rename, input cancelled") << 2;
    QTest::newRow("rename to the present name") << 3;
}

// The loaded log is kept as a value and compared as a whole with CurrentTrackLog at the end, so a
// change to any name or status it holds would show.
void TestLogEditing::cancelChangesNothing() {
    QFETCH(int, command);
    const TrackLog log = MakeTrackLog({"40m", "20m"}, {MakeEntry("FN42", {1, 2})});
    OpenLogInMemory(*host, log);
    ScriptedDialogs boxes;
    switch (command) {
    case 0:
        boxes.QueueInput(QString());
        AddBand(*host);
        break;
    case 1:
        boxes.QueueAnswer(Result::Cancel);
        DeleteBand(*host);
        // The question names 20m although it is band 2, because the alphabetically first band is
        // current after loading.
        CheckBox(boxes.shown().front(), "Delete 20m from the list of frequency bands?",
                 "Delete Frequency Band", 33);
        break;
    default:
        boxes.QueueInput(command == 2 ? QString() : QStringLiteral("20m"));
        ModifyBandName(*host);
        CheckInput(boxes.shown().front(), ModifyPrompt, "Modify Band Name", "20m");
        break;
    }
    // For the row that retypes 20m, one box also proves that a band's own name is not reported as
    // a duplicate.
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(CurrentTrackLog(), log);
    QVERIFY(!LogChanged);
}

// Deleting band 2 removes the second column and moves the later ones down: FN42 goes from {1, 2,
// 0, 1} to {1, 0, 1} and FN43 from {0, 0, 2, 1} to {0, 2, 1}. FN44 keeps its entry although no
// status is left on it.
void TestLogEditing::deleteBandShiftsLaterBands() {
    // Band 2 (B02) selected through the list; FN44 is worked only on it.
    frmTrack& toolbox = OpenLogInMemory(
        *host, MakeTrackLog({"D", "B", "C", "A"},
                            {MakeEntry("FN42", {1, 2, 0, 1}), MakeEntry("FN44", {0, 1, 0, 0}),
                             MakeEntry("FN43", {0, 0, 2, 1})}));
    toolbox.SelectBandByName(QStringLiteral("B"));
    QCOMPARE(CurrentBand, int16_t(2));
    ScriptedDialogs boxes;
    boxes.QueueAnswer(Result::Ok);
    DeleteBand(*host);

    CheckBox(boxes.shown().front(), "Delete B from the list of frequency bands?",
             "Delete Frequency Band", 33);
    QCOMPARE(BandCount, int16_t(3));
    QCOMPARE(CurrentTrackLog(),
             MakeTrackLog({"D", "C", "A"}, {MakeEntry("FN42", {1, 0, 1}), MakeEntry("FN44", {}),
                                            MakeEntry("FN43", {0, 2, 1})}));
    // The last name has moved from slot 4 to slot 3, and the old slot must not keep a second copy.
    QVERIFY(BandNames[4].isEmpty());
    // The alphabetically first band is current: A, now band 3.
    QCOMPARE(toolbox.ComboBand()->currentText(), QStringLiteral("A"));
    QCOMPARE(CurrentBand, int16_t(3));
    // On A, FN42 and FN43 have status 1 and FN44 has 0, which gives 2.
    QCOMPARE(toolbox.LabelWorked()->text(), QStringLiteral("Grids Worked=2"));
    QVERIFY(LogChanged);
    // FN44 shows on no band now.
    for (const char* band : {"D", "C", "A"}) {
        toolbox.SelectBandByName(QLatin1String(band));
        QCOMPARE(toolbox.ComboGrid()->findText("FN44"), -1);
    }
}

// The last of ten bands has no later column to move over it, so its status of 1 must be cleared
// explicitly.
void TestLogEditing::deleteTopBandOfTenClearsItsColumn() {
    std::initializer_list<int16_t> statuses = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    frmTrack& toolbox =
        OpenLogInMemory(*host, MakeTrackLog(Bands(10), {MakeEntry("FN42", statuses)}));
    toolbox.SelectBandByName(QStringLiteral("B10"));
    ScriptedDialogs boxes;
    boxes.QueueAnswer(Result::Ok);
    DeleteBand(*host);
    QCOMPARE(BandCount, int16_t(9));
    // No status is left behind in the freed slot.
    QCOMPARE(GridEntries[1].BandStatus[10], int16_t(0));
}

// 40m belongs to band 1, so renaming band 3 to it is refused. The second input still offers 80m,
// the present name, and not the refused text.
void TestLogEditing::modifyBandName() {
    frmTrack& toolbox = OpenLogInMemory(*host, MakeTrackLog({"40m", "20m", "80m"}));
    toolbox.SelectBandByName(QStringLiteral("80m"));
    ScriptedDialogs boxes;
    boxes.QueueInput(QStringLiteral("40m"));
    boxes.QueueAnswer(Result::Ok);
    boxes.QueueInput(QStringLiteral("10m"));
    ModifyBandName(*host);

    QCOMPARE(boxes.shown().size(), 3);
    CheckInput(boxes.shown().at(0), ModifyPrompt, "Modify Band Name", "80m");
    CheckBox(boxes.shown().at(1), "Duplicate frequency band name. Try another!",
             "Band Name Modification Denied", 48);
    CheckInput(boxes.shown().at(2), ModifyPrompt, "Modify Band Name", "80m");
    QCOMPARE(BandNames[3], QStringLiteral("10m"));
    QVERIFY(LogChanged);
    // Current: the alphabetically first band, the renamed one here.
    QCOMPARE(toolbox.ComboBand()->currentText(), QStringLiteral("10m"));
    QCOMPARE(CurrentBand, int16_t(3));
}

// Typed text is put in upper case and cut to four characters, so "fn42ab" becomes FN42. Blanks are
// not trimmed, which makes " FN42" invalid, and an empty reply ends the asking.
void TestLogEditing::typedSquares_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("square"); // empty: nothing added
    QTest::addColumn<int>("invalidBoxes");
    QTest::newRow("lower case, six characters") << QStringList{"fn42ab"} << "FN42" << 0;
    QTest::newRow("too short, asked again") << QStringList{"FN4", "FN43"} << "FN43" << 1;
    QTest::newRow("leading blank is invalid") << QStringList{" FN42", ""} << "" << 1;
    QTest::newRow("cancelled") << QStringList{""} << "" << 0;
}

void TestLogEditing::typedSquares() {
    QFETCH(QStringList, typed);
    QFETCH(QString, square);
    QFETCH(int, invalidBoxes);
    OpenLogInMemory(*host, MakeTrackLog({"20m"}));
    ScriptedDialogs boxes;
    // Inputs and answers queue apart: one OK per invalid-square message, one for the question.
    for (const QString& t : typed)
        boxes.QueueInput(t);
    // For "FN4" then "FN43" this queues two OKs, one for the invalid message and one for the
    // question. For " FN42" then an empty reply it queues one, since no question follows.
    for (int i = 0; i < invalidBoxes + (square.isEmpty() ? 0 : 1); ++i)
        boxes.QueueAnswer(Result::Ok);
    AddGridSquare(*host, 0);

    int invalid = 0;
    for (const Shown& s : boxes.shown()) {
        // Every input is checked, repeats included, so a rejected square must not come back as the
        // default text. The final question is neither kind and is not counted.
        if (s.kind == Shown::Input)
            CheckInput(s, "Input Gridsquare Worked on 20m", "Input Maidenhead Gridsquare", "");
        else if (s.title == QLatin1String("Invalid Gridsquare"))
            ++invalid;
    }
    QCOMPARE(invalid, invalidBoxes);
    if (square.isEmpty()) {
        QCOMPARE(GridCount, int16_t(0));
        QVERIFY(!LogChanged);
        return;
    }
    CheckBox(boxes.shown().back(), "Add " + square + " to the list of Gridsquares Worked on 20m?",
             "Add GridSquare", 33);
    QCOMPARE(GridCount, int16_t(1));
    QCOMPARE(GridEntries[1].Square, square);
    QCOMPARE(GridEntries[1].BandStatus[1], int16_t(1));
}

// Corners are the south-west ones, in hundredths of a degree. For FN42, F is 5 and N is 13,
// counting from A as 0: longitude is -180 + 5 * 20 + 4 * 2 = -72, latitude is -90 + 13 * 10 + 2 =
// 42. RR99 therefore ends at 178 and 89, not at 180 and 90.
void TestLogEditing::newSquareCorners_data() {
    QTest::addColumn<QString>("square");
    QTest::addColumn<float>("lon");
    QTest::addColumn<float>("lat");
    QTest::newRow("FN42") << "FN42" << -7200.0F << 4200.0F;
    QTest::newRow("AA00 south-west end") << "AA00" << -18000.0F << -9000.0F;
    QTest::newRow("RR99 north-east end") << "RR99" << 17800.0F << 8900.0F;
    QTest::newRow("JJ00 at zero") << "JJ00" << 0.0F << 0.0F;
}

void TestLogEditing::newSquareCorners() {
    QFETCH(QString, square);
    QFETCH(float, lon);
    QFETCH(float, lat);
    const GridEntry e = NewGridEntry(square);
    // QCOMPARE allows floats a small relative error, but an expected 0, as for JJ00, must be met
    // exactly.
    QCOMPARE(e.SquareLong, lon);
    QCOMPARE(e.SquareLat, lat);
    // The outer parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    QCOMPARE(e.BandStatus, (std::array<int16_t, MaxBands + 1>{}));
}

// Mode 0 sets status 1 (worked) and mode 1 sets status 2 (verified), whatever the status was
// before, so marking can also lower it.
void TestLogEditing::markingExistingSquare_data() {
    QTest::addColumn<int>("before"); // on the current band
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("after");
    QTest::newRow("verified marked worked goes back") << 2 << 0 << 1;
    QTest::newRow("worked marked verified") << 1 << 1 << 2;
    QTest::newRow("not on this band: listed and selected") << 0 << 0 << 1;
}

void TestLogEditing::markingExistingSquare() {
    QFETCH(int, before);
    QFETCH(int, mode);
    QFETCH(int, after);
    // 20m is current and is band 1. FN42 is the second entry and already has status 1 on 40m,
    // which must survive the marking on 20m.
    frmTrack& toolbox = OpenLogInMemory(
        *host, MakeTrackLog({"20m", "40m"},
                            {MakeEntry("EM10", {1, 0}), MakeEntry("FN42", {int16_t(before), 1})}));
    ScriptedDialogs boxes;
    boxes.QueueInput(QStringLiteral("FN42"));
    boxes.QueueAnswer(Result::Ok);
    AddGridSquare(*host, mode);

    QCOMPARE(GridCount, int16_t(2));
    QCOMPARE(GridEntries[2].BandStatus[1], int16_t(after));
    QCOMPARE(GridEntries[2].BandStatus[2], int16_t(1));
    QCOMPARE(toolbox.ComboGrid()->currentText(), QStringLiteral("FN42"));
    QCOMPARE(toolbox.SelectedSquare(), int16_t(2));
    QCOMPARE(toolbox.SelectedOption(), after);
    QCOMPARE(toolbox.ComboGrid()->count(), 2);
    // A verified square counts as worked too, so the total is 2 in every row. EM10 is only worked,
    // so the verified count is 1 or 0, depending on FN42 alone.
    QCOMPARE(toolbox.LabelWorked()->text(), QStringLiteral("Grids Worked=2"));
    QCOMPARE(toolbox.LabelVerified()->text(), "Grids Verified=" + QString::number(after == 2));
    QVERIFY(LogChanged);
}

// Takes the whole path from the toolbox button through the popup to the dialogs. The popup choice
// decides the mode: the wording changes to "QSL Verified" and the new status is 2.
void TestLogEditing::addNewSquareThroughMenu() {
    frmTrack& toolbox = OpenLogInMemory(*host, MakeTrackLog({"20m"}, {MakeEntry("FN42", {2})}));
    ScriptedPopups popups;
    popups.QueueChoice(QStringLiteral("mpGridVerified"));
    ScriptedDialogs boxes;
    boxes.QueueInput(QStringLiteral("aa00"));
    boxes.QueueAnswer(Result::Ok);
    // click() calls the connected slots directly, so the popup and both boxes are over when it
    // returns. All replies must already be queued.
    toolbox.SSCommandPopup(1)->click();

    QCOMPARE(popups.shown().size(), 1);
    QCOMPARE(popups.shown().front().menuName, QStringLiteral("mnuPop(2)"));
    CheckInput(boxes.shown().front(), "Input Gridsquare QSL Verified on 20m",
               "Input Maidenhead Gridsquare", "");
    CheckBox(boxes.shown().back(), "Add AA00 to the list of Gridsquares Verified on 20m?",
             "Add GridSquare", 33);
    QCOMPARE(GridCount, int16_t(2));
    QCOMPARE(GridEntries[2].Square, QStringLiteral("AA00"));
    QCOMPARE(GridEntries[2].SquareLong, -18000.0F);
    QCOMPARE(GridEntries[2].BandStatus[1], int16_t(2));
    QCOMPARE(toolbox.ComboGrid()->currentText(), QStringLiteral("AA00"));
    // This is the number of the entry in GridEntries, where a new square is appended after FN42.
    QCOMPARE(toolbox.SelectedSquare(), int16_t(2));
    QCOMPARE(toolbox.SelectedOption(), 2);
    QCOMPARE(toolbox.LabelWorked()->text(), QStringLiteral("Grids Worked=2"));
    QCOMPARE(toolbox.LabelVerified()->text(), QStringLiteral("Grids Verified=2"));
    QVERIFY(LogChanged);
}

void TestLogEditing::mapPick_data() {
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("square");
    QTest::newRow("six characters cut to four") << "FN42AB"
                                                << "FN42";
    QTest::newRow("empty read-out ends at once") << ""
                                                 << "";
}

// With MapPickPending set, the square comes from the map form's read-out instead of an input box,
// so only an OK for the add question is queued. An empty read-out raises no box and adds nothing.
void TestLogEditing::mapPick() {
    QFETCH(QString, readout);
    QFETCH(QString, square);
    FakeMapHost maps;
    auto* us = new frmUSGrid(maps); // owned by the map host's area
    host->us = us;
    us->TextGrid()->setText(readout);
    OpenLogInMemory(*host, MakeTrackLog({"20m"}));
    MapPickPending = true;
    ScriptedDialogs boxes;
    if (!square.isEmpty())
        boxes.QueueAnswer(Result::Ok);
    AddGridSquare(*host, 0);

    // The flag must be cleared in both rows, otherwise the next add would read the map again
    // instead of asking.
    QVERIFY(!MapPickPending);
    QCOMPARE(boxes.shown().size(), square.isEmpty() ? 0 : 1);
    QCOMPARE(GridCount, int16_t(square.isEmpty() ? 0 : 1));
    if (!square.isEmpty())
        QCOMPARE(GridEntries[1].Square, square);
    // The map host is local to this function and takes the form with it, while the log host lives
    // until cleanup. The toolbox is destroyed and the pointer cleared here so that neither
    // outlives the form.
    DestroyToolbox();
    host->us = nullptr;
}

// QTEST_MAIN creates the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLogEditing)
#include "tst_logediting.moc"
