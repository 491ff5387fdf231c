/*
 * Runs the main frame through start-up and shutdown against a temporary settings store, with
 * message boxes and file dialogs answered from a script. Settings are stored first, then Load
 * reads them, and close asks its question and writes the geometry back under "Main". Geometry is
 * in twips, 15 to a pixel here, so the figures used are multiples of 15 and survive the way to
 * pixels and back. An answer has to be queued before the call that brings up its message box. The
 * log flags are program-wide and decide which question a close asks.
 */
#include "appstate/appstate.h"
#include "formservices/frmimage.h"
#include "mainwindow/frmgrids.h"
#include "mainwindow/frmprefs.h"
#include "mainwindow/frmsplash.h"

#include "logdata/logstate.h"
#include "maps/frmlocation.h"
#include "platform/errornumber.h"
#include "platform/msgbox.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/scriptedfiledialog.h"
#include "platform/testing/tempsettings.h"
#include "platform/windowmanager.h"

#include <QMdiArea>
#include <QtTest>

namespace MsgResult = platform::MsgResult;
using platform::testing::ScriptedDialogs;
using platform::testing::ScriptedFileDialog;
using platform::testing::TempSettings;

namespace {

// A frame whose start-up fails with a chosen error number.
class FailingFrame : public frmGrids {
public:
    explicit FailingFrame(int number) : m_number(number) {}

protected:
    // Load reaches this override during start-up, so the exception takes the same way as a real
    // failure while the hidden forms are loaded.
    void LoadHiddenForms() override { throw platform::ErrorNumber(m_number); }

private:
    int m_number;
};

// Call this after the test's TempSettings exists, so that the value lands in the temporary store.
void Store(const QString& key, const QString& value) {
    platform::SaveSetting("Main", key, value);
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstStartOpensMaximisedWithDefaultGeometry();
    void damagedGeometryKeysAreRepaired_data();
    void damagedGeometryKeysAreRepaired();
    void buttonBarStaysFortyTwoPixels();
    void closeWhileMaximisedKeepsNormalGeometry();
    void closeInNormalStateStoresGeometry();
    void closeKeepsStoredPlacesThePlatformCannotTell();
    void exitQuestionNoKeepsProgramRunning();
    void unsavedLogQuestion_data();
    void unsavedLogQuestion();
    void startupFailureShowsMessageAndEnds_data();
    void startupFailureShowsMessageAndEnds();
};

// A log left marked as changed would make the next close ask about saving instead of about leaving
// the program.
void StartupTest::init() {
    LogChanged = false;
    LogUntitled = false;
    LogTitle.clear();
}

void StartupTest::firstStartOpensMaximisedWithDefaultGeometry() {
    TempSettings store;
    frmGrids frame;
    QVERIFY(frame.Load());
    QVERIFY(frame.isVisible());
    QVERIFY(frame.isEnabled());
    QVERIFY(frame.Splash() == nullptr || !frame.Splash()->isVisible());
    // State 2 is maximised and 0 is normal; with no State key stored the frame opens maximised.
    QCOMPARE(frame.WindowStateNumber(), int16_t(2));
    QCOMPARE(TwipsPerPixelX, int16_t(15));
    QCOMPARE(PlotMode, int16_t(1));
    QCOMPARE(CurrentBand, int16_t(1));
    // The frame carries the map windows' drawn icon, not the toolkit's.
    QVERIFY(!frame.windowIcon().isNull());
    QCOMPARE(frame.windowIcon().cacheKey(), frame.PictureStore().WindowIcon().cacheKey());
    // The normal-state geometry behind the maximised window.
    frame.SetWindowStateNumber(0);
    // 9600 twips are 640 pixels. The size can be read only once the frame is back in the normal
    // state.
    QCOMPARE(frame.Width(), 9600);
    // The integer division drops any part of a pixel; 6165 / 15 is exactly 411, so nothing is
    // lost.
    QCOMPARE(frame.Height(), 6165 / 15 * 15);
    QCOMPARE(frame.Top(), 0);
    QCOMPARE(frame.Left(), 0);
    // Nothing damaged, so nothing was deleted or written yet.
    QVERIFY(!store.has("Main", "Width"));
}

void StartupTest::damagedGeometryKeysAreRepaired_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expectedWidth");
    QTest::addColumn<int>("expectedState");
    QTest::newRow("width not a number") << "Width"
                                        << "abc" << 9600 << 0;
    QTest::newRow("width negative") << "Width"
                                    << "-30" << 9600 << 0;
    // 9999999999 is above 2147483647, the largest 32-bit integer, and counts as damaged just like
    // text that is no number.
    QTest::newRow("width beyond 32 bits") << "Width"
                                          << "9999999999" << 9600 << 0;
    // A missing State key opens the frame maximised, but a damaged one leaves it in state 0. The
    // width is the stored 7500, since that key is sound in this row.
    QTest::newRow("state 7 keeps present state") << "State"
                                                 << "7" << 7500 << 0;
    QTest::newRow("state not a number") << "State"
                                        << "max" << 7500 << 0;
}

void StartupTest::damagedGeometryKeysAreRepaired() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, expectedWidth);
    QFETCH(int, expectedState);
    TempSettings store;
    Store("Top", "300");
    Store("Left", "450");
    Store("Height", "4500");
    Store("Width", "7500");
    Store("State", "0");
    // Written last, so that it overwrites one of the five good values.
    Store(key, value);

    frmGrids frame;
    QVERIFY(frame.Load());
    // Repair deletes the damaged key and uses the default for this run; the other keys stay in the
    // store.
    QVERIFY(!store.has("Main", key));
    QCOMPARE(frame.Width(), expectedWidth);
    QCOMPARE(int(frame.WindowStateNumber()), expectedState);
    // The other keys are still read from the store.
    QCOMPARE(frame.Top(), 300);
    QCOMPARE(frame.Left(), 450);
    QCOMPARE(frame.Height(), 4500);
    QCOMPARE(store.get("Main", "Top"), QString("300"));
}

void StartupTest::buttonBarStaysFortyTwoPixels() {
    TempSettings store;
    Store("State", "0");
    frmGrids frame;
    QVERIFY(frame.Load());
    // The last size is only 80 pixels high, so the bar must not shrink even when it takes more
    // than half the frame.
    for (const QSize size : {QSize(300, 200), QSize(1200, 900), QSize(640, 80)}) {
        frame.resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(frame.PictureButtonBar()->height(), 42);
    }
    // A screen of 12 twips a pixel: 504 twips, still 42 pixels.
    const int16_t saved = TwipsPerPixelY;
    // The bar's height is fixed in pixels, not in twips: 42 pixels are 630 twips at 15 a pixel but
    // 504 at 12.
    TwipsPerPixelY = 12;
    frame.resize(700, 500);
    QCoreApplication::processEvents();
    QCOMPARE(frame.PictureButtonBar()->height() * TwipsPerPixelY, 504);
    // The scale is program-wide, so the following tests need the old value back.
    TwipsPerPixelY = saved;
}

void StartupTest::closeWhileMaximisedKeepsNormalGeometry() {
    TempSettings store;
    Store("Top", "1485");
    Store("Left", "30");
    Store("Height", "4500");
    Store("Width", "7500");
    Store("State", "2");
    frmGrids frame;
    QVERIFY(frame.Load());
    ScriptedDialogs dialogs;
    // Yes answers the exit question; without a queued answer the close could not go through.
    dialogs.QueueAnswer(MsgResult::Yes);
    QVERIFY(frame.close());
    QVERIFY(frame.Ended());
    QCOMPARE(dialogs.shown().size(), 1);
    // The state is stored as maximised, but place and size stay those of the normal window, so the
    // next start can return to them.
    QCOMPARE(store.get("Main", "State"), QString("2"));
    QCOMPARE(store.get("Main", "Top"), QString("1485"));
    QCOMPARE(store.get("Main", "Width"), QString("7500"));
}

void StartupTest::closeInNormalStateStoresGeometry() {
    TempSettings store;
    Store("State", "0");
    frmGrids frame;
    QVERIFY(frame.Load());
    // These are 40, 60, 550 and 360 pixels, so what is stored can match to the twip.
    frame.SetLeft(600);
    frame.SetTop(900);
    frame.SetWidth(8250);
    frame.SetHeight(5400);
    ScriptedDialogs dialogs;
    dialogs.QueueAnswer(MsgResult::Yes);
    QVERIFY(frame.close());
    QCOMPARE(dialogs.shown()[0].text, QString("Exit Tessarine?"));
    QCOMPARE(dialogs.shown()[0].title, QString("Exit Tessarine"));
    QCOMPARE(dialogs.shown()[0].style, 4132);
    QCOMPARE(store.get("Main", "Left"), QString("600"));
    QCOMPARE(store.get("Main", "Top"), QString("900"));
    QCOMPARE(store.get("Main", "Width"), QString("8250"));
    QCOMPARE(store.get("Main", "Height"), QString("5400"));
    QCOMPARE(store.get("Main", "State"), QString("0"));
}

void StartupTest::closeKeepsStoredPlacesThePlatformCannotTell() {
    TempSettings store;
    Store("State", "0");
    Store("Top", "1485");
    Store("Left", "30");
    for (const char* section : {"Pref", "Edit"}) {
        platform::SaveSetting(QLatin1String(section), "Top", "1500");
        platform::SaveSetting(QLatin1String(section), "Left", "3000");
    }
    // Makes the platform layer say that it cannot tell where windows are. The call returns the
    // former answer, which is put back below.
    const auto platformAnswer = platform::SetWindowPlacesKnown(false);
    frmGrids frame;
    QVERIFY(frame.Load());
    // Both dialogs are loaded so that closing the frame has their places to deal with as well.
    frame.Prefs()->Load();
    frame.Location()->Load();
    frame.SetTop(900);
    frame.SetLeft(600);
    frame.SetWidth(8250);
    // A place that must not reach the store; at 15 twips a pixel it would appear there as -45 and
    // -450.
    frame.Prefs()->move(-3, -30);
    frame.Location()->move(-3, -30);
    ScriptedDialogs dialogs;
    dialogs.QueueAnswer(MsgResult::Yes);
    QVERIFY(frame.close());
    // Put back before the comparisons, because a failing QCOMPARE leaves the function at once.
    platform::SetWindowPlacesKnown(platformAnswer);
    QCOMPARE(store.get("Main", "Top"), QString("1485"));
    QCOMPARE(store.get("Main", "Left"), QString("30"));
    // The size is the program's own, known on every platform.
    QCOMPARE(store.get("Main", "Width"), QString("8250"));
    for (const char* section : {"Pref", "Edit"}) {
        QCOMPARE(store.get(QLatin1String(section), "Top"), QString("1500"));
        QCOMPARE(store.get(QLatin1String(section), "Left"), QString("3000"));
    }
}

void StartupTest::exitQuestionNoKeepsProgramRunning() {
    TempSettings store;
    frmGrids frame;
    QVERIFY(frame.Load());
    ScriptedDialogs dialogs;
    dialogs.QueueAnswer(MsgResult::No);
    QVERIFY(!frame.close());
    QVERIFY(!frame.Ended());
    QVERIFY(frame.isVisible());
    // A refused close must not write anything; on a first start the State key is therefore still
    // missing.
    QVERIFY(!store.has("Main", "State"));
}

void StartupTest::unsavedLogQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("changedAfter");
    // No closes the program and clears the changed flag, so the exit question does not follow.
    QTest::newRow("no drops the changes") << int(MsgResult::No) << false << true << false;
    QTest::newRow("cancel refuses") << int(MsgResult::Cancel) << false << false << true;
    // Save As is cancelled, so the log still has changes: the close is refused.
    QTest::newRow("yes, save as cancelled") << int(MsgResult::Yes) << true << false << true;
}

void StartupTest::unsavedLogQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, untitled);
    QFETCH(bool, closes);
    QFETCH(bool, changedAfter);
    TempSettings store;
    frmGrids frame;
    QVERIFY(frame.Load());
    LogOpen = true;
    LogChanged = true;
    LogUntitled = untitled;
    LogTitle = "Contest";
    ScriptedDialogs dialogs;
    dialogs.QueueAnswer(answer);
    ScriptedFileDialog files;
    // Yes on an untitled log leads to the Save As dialog, which is scripted to be cancelled.
    if (answer == MsgResult::Yes)
        files.QueueCancel();
    QCOMPARE(frame.close(), closes);
    QCOMPARE(frame.Ended(), closes);
    QCOMPARE(LogChanged, changedAfter);
    // The question about the log takes the place of the exit question, so there is one message box
    // even when the close goes through.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown()[0].text, QString("Save Contest before exiting Tessarine?"));
    QCOMPARE(dialogs.shown()[0].title, QString("Save Open Quadtrail Log"));
    QCOMPARE(dialogs.shown()[0].style, 4131);
    LogOpen = false;
}

void StartupTest::startupFailureShowsMessageAndEnds_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("53 missing file") << 53 << "Missing File: Try again or reinstall Tessarine"
                                     << "Missing File";
    QTest::newRow("7 through the file-error report")
        << 7 << "Not enough memory to open file\r\nClose other applications and try again"
        << "Not Enough Memory";
    // 380 has no text of its own and falls to the general "Corrupt File" message.
    QTest::newRow("other number") << 380 << "Corrupt File: Try again or reinstall Tessarine"
                                  << "Corrupt File";
    // This number ends the program without a word; the empty text tells the test to expect no
    // message box.
    QTest::newRow("71 has no message") << 71 << QString() << QString();
}

void StartupTest::startupFailureShowsMessageAndEnds() {
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QString, title);
    TempSettings store;
    ScriptedDialogs dialogs;
    if (!text.isEmpty())
        dialogs.QueueAnswer(MsgResult::Ok);
    // Declared after the store and the dialogs, so the frame is destroyed while both still exist.
    FailingFrame frame(number);
    QVERIFY(!frame.Load());
    QVERIFY(frame.Ended());
    // The message alone: no exit question follows it.
    QCOMPARE(dialogs.shown().size(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty()) {
        QCOMPARE(dialogs.shown()[0].text, text);
        QCOMPARE(dialogs.shown()[0].title, title);
        QCOMPARE(dialogs.shown()[0].style, 4112);
    }
    // Neither the splash nor a disabled frame is left on the screen.
    QCoreApplication::processEvents();
    QVERIFY(frame.Splash() == nullptr || !frame.Splash()->isVisible());
    QVERIFY(!frame.isVisible());
    // Unlike a refused close, a failed start does store the window state.
    QCOMPARE(store.get("Main", "State"), QString("0"));
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
