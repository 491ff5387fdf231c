/*
 * Drives a loaded frmGrids through its menu items and picture buttons, then checks the widgets
 * together with the globals behind them. Before each test init() builds a fresh settings store
 * holding two positions and loads a frame from it; cleanup() takes them down in the opposite
 * order. Tests find actions by name through Item(), trigger them and compare checks, labels,
 * pictures and globals such as CurrentMap and USMapState. Those globals outlive the frame, so a
 * test that changes one must leave it fit for the next. Scripted dialogs and help have to exist
 * before the call that needs them.
 */
#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "mainwindow/beamreadout.h"
#include "mainwindow/frmgrids.h"
#include "mainwindow/mainmenus.h"

#include "logdata/logstate.h"
#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "maps/maplabel.h"
#include "maps/mapstate.h"
#include "platform/maskedit.h"
#include "platform/msgbox.h"
#include "platform/picturebutton.h"
#include "platform/settingsstore.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/scriptedhelp.h"
#include "platform/testing/tempsettings.h"
#include "tracklog/frmtrack.h"
#include "tracklog/toolbox.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QtTest>

#include <memory>

using platform::testing::ScriptedDialogs;
using platform::testing::ScriptedHelp;
using platform::testing::TempSettings;

// The frame after a real start-up, driven through its menus and buttons.
class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsOnNorthAmericaWithItsPath();
    void mapSwitchesKeepEachPath();
    void pictureButtonShowsPressedPictureWhileHeld();
    void refreshClearsOnlyTheActiveMap();
    void labelTogglesFlipAndStore();
    void plotModesKeepOneCheck();
    void squareMenuCancelDropsThePick();
    void helpItemsReachTheViewer();
    void closingTheMapDisablesItsCommands();
    void captionNamesLogOrCallsign();
    void findAndLocationsReachTheCurrentMap();

private:
    // Callers dereference the result at once, so the name must match the item's name exactly.
    QAction* Item(const char* name) const { return m_frame->Menus()->Item(QLatin1String(name)); }

    // Declared before the frame so that it is destroyed after it; the frame reads and writes
    // settings while it lives.
    std::unique_ptr<TempSettings> m_store;
    std::unique_ptr<frmGrids> m_frame;
};

void FrameTest::init() {
    // The store and its four positions must be in place before Load(), which starts the maps on
    // the path between them.
    m_store = std::make_unique<TempSettings>();
    platform::SaveSetting("Prefs", "OLat", "40 36.0 N");
    platform::SaveSetting("Prefs", "OLong", "075 18.0 W");
    platform::SaveSetting("Prefs", "DLat", "51 30.0 N");
    platform::SaveSetting("Prefs", "DLong", "000 07.2 W");
    m_frame = std::make_unique<frmGrids>();
    QVERIFY(m_frame->Load());
}

void FrameTest::cleanup() {
    // A frame that has already ended is not closed a second time.
    if (m_frame && !m_frame->Ended()) {
        ScriptedDialogs dialogs;
        // Queued before close() so that a question asked while closing is answered Yes instead of
        // waiting for a user.
        dialogs.QueueAnswer(platform::MsgResult::Yes);
        m_frame->close();
    }
    m_frame.reset();
    m_store.reset();
    // LogOpen is a global. A failed check returns early from its test, so the flag is cleared
    // here, where it does not depend on the test reaching its end.
    LogOpen = false;
}

void FrameTest::startsOnNorthAmericaWithItsPath() {
    QCOMPARE(CurrentMap, QString("US"));
    QVERIFY(Item("mnuUs")->isChecked());
    QVERIFY(!Item("mnuWorld")->isChecked());
    QVERIFY(Item("mnuGrids")->isEnabled());
    QVERIFY(Item("mnuRefresh")->isVisible());
    QVERIFY(Item("mnuPositions")->isEnabled());
    // A map state of 1 goes with a shown path; refreshing takes it to 0 and finding a gridsquare
    // to 2. The world map is at 1 too, although its window is still hidden.
    QCOMPARE(USMapState, int16_t(1));
    QCOMPARE(WorldMapState, int16_t(1));
    QVERIFY(m_frame->USGrid()->SubWindow()->isVisible());
    QVERIFY(!m_frame->WorldGrid()->SubWindow()->isVisible());
    QCOMPARE(m_frame->Readout()->LabelBeam()->text(), QString("050.8"));
    QCOMPARE(m_frame->Readout()->LabelDistance()->text(), QString("3056.1 nautical miles"));
    // FN20 follows from the position. Longitude -75.3 + 180 = 104.7 gives field 5 (F) and square 2
    // (4.7 / 2); latitude 40.6 + 90 = 130.6 gives field 13 (N) and square 0.
    QCOMPARE(m_frame->USGrid()->LabelOrigin()->text(),
             QString("Origin  40 36.0 N  075 18.0 W  FN20"));
    QCOMPARE(m_frame->ImageUS()->PictureName(), QString("ImageUSUp"));
    QCOMPARE(m_frame->ImageEdit()->PictureName(), QString("ImageEditUp"));
    QVERIFY(m_frame->EditButtonEnabled());
    QCOMPARE(m_frame->Caption(), QString("Tessarine-"));
}

void FrameTest::mapSwitchesKeepEachPath() {
    Item("mnuWorld")->trigger();
    QCOMPARE(CurrentMap, QString("World"));
    QVERIFY(Item("mnuWorld")->isChecked());
    QVERIFY(!Item("mnuUs")->isChecked());
    // Grid designators and states belong to the North America map, so both commands go off while
    // the world map is current.
    QVERIFY(!Item("mnuGrids")->isEnabled());
    QVERIFY(!Item("mnuStates")->isEnabled());
    QVERIFY(!m_frame->USGrid()->SubWindow()->isVisible());
    QVERIFY(m_frame->WorldGrid()->SubWindow()->isVisible());
    // Compares the pointers, not the values: the active circle must be the world map's own object,
    // so that later changes reach that map.
    QCOMPARE(ActiveGreatCircle.get(), WorldGreatCircle.get());
    QCOMPARE(m_frame->Readout()->LabelBeam()->text(), QString("050.8"));

    // Choosing the current map again changes nothing, its check included.
    Item("mnuWorld")->trigger();
    // A checkable QAction outside an exclusive group drops its check when triggered while checked,
    // so the current map would lose its mark if nothing set it again.
    QVERIFY(Item("mnuWorld")->isChecked());
    QCOMPARE(CurrentMap, QString("World"));

    Item("mnuUs")->trigger();
    QCOMPARE(CurrentMap, QString("US"));
    QVERIFY(Item("mnuUs")->isChecked());
    QVERIFY(!Item("mnuWorld")->isChecked());
    QVERIFY(Item("mnuGrids")->isEnabled());
    QCOMPARE(USMapState, int16_t(1));
    // The destination caption survives the round trip, so hiding the window has not cleared the
    // path.
    QCOMPARE(m_frame->USGrid()->LabelDest()->text(),
             QString("Destination  51 30.0 N  000 07.2 W  IO91"));
}

void FrameTest::pictureButtonShowsPressedPictureWhileHeld() {
    platform::PictureButton* world = m_frame->ImageWorld();
    // Press and release are sent apart so that the held state can be checked. The press changes
    // just the picture; the map switches on release.
    QTest::mousePress(world, Qt::LeftButton);
    QCOMPARE(world->PictureName(), QString("ImageWorldDwn"));
    QCOMPARE(CurrentMap, QString("US"));
    QTest::mouseRelease(world, Qt::LeftButton);
    QCOMPARE(world->PictureName(), QString("ImageWorldUp"));
    QCOMPARE(CurrentMap, QString("World"));

    QTest::mouseClick(m_frame->ImageUS(), Qt::LeftButton);
    QCOMPARE(CurrentMap, QString("US"));
}

void FrameTest::refreshClearsOnlyTheActiveMap() {
    Item("mnuWorld")->trigger();
    Item("mnuRefresh")->trigger();
    // Refresh acts on the map that is current. The world state falls to 0 and its captions empty,
    // while the hidden North America map keeps its path for the next switch.
    QCOMPARE(WorldMapState, int16_t(0));
    QCOMPARE(USMapState, int16_t(1));
    QVERIFY(m_frame->Readout()->LabelBeam()->text().isEmpty());
    QVERIFY(m_frame->Readout()->LabelDistance()->text().isEmpty());
    QVERIFY(m_frame->WorldGrid()->LabelOrigin()->text().isEmpty());
    QVERIFY(m_frame->WorldGrid()->LabelDest()->text().isEmpty());
    QVERIFY(!m_frame->USGrid()->LabelOrigin()->text().isEmpty());
}

void FrameTest::labelTogglesFlipAndStore() {
    frmUSGrid* us = m_frame->USGrid();
    QVERIFY(Item("mnuGrids")->isChecked());
    Item("mnuGrids")->trigger();
    QVERIFY(!Item("mnuGrids")->isChecked());
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false when a
    // parent is not showing.
    for (int i = 0; i < 20; ++i)
        QVERIFY(us->Label1(i)->isHidden());
    // The setting is written at the toggle itself, as the text True or False, without waiting for
    // the frame to close.
    QCOMPARE(m_store->get("US", "Grid"), QString("False"));
    Item("mnuGrids")->trigger();
    QVERIFY(Item("mnuGrids")->isChecked());
    QVERIFY(!us->Label1(19)->isHidden());
    QCOMPARE(m_store->get("US", "Grid"), QString("True"));

    Item("mnuStates")->trigger();
    for (int i = 0; i < 49; ++i)
        QVERIFY(us->LabelState(i)->isHidden());
    QCOMPARE(m_store->get("US", "State"), QString("False"));
    // The states toggle must leave the grid labels alone; they were switched back on above.
    QVERIFY(!us->Label1(0)->isHidden());
}

void FrameTest::plotModesKeepOneCheck() {
    Item("mnuVerified")->trigger();
    // Mode 2 plots verified grids and mode 1 worked grids. Exactly one of the two items carries
    // the check.
    QCOMPARE(PlotMode, int16_t(2));
    QVERIFY(Item("mnuVerified")->isChecked());
    QVERIFY(!Item("mnuWorked")->isChecked());
    // Choosing the checked mode again keeps it checked.
    Item("mnuVerified")->trigger();
    QVERIFY(Item("mnuVerified")->isChecked());
    Item("mnuWorked")->trigger();
    QCOMPARE(PlotMode, int16_t(1));
    QVERIFY(Item("mnuWorked")->isChecked());
    QVERIFY(!Item("mnuVerified")->isChecked());
}

void FrameTest::squareMenuCancelDropsThePick() {
    // Set by hand, without a pick on a map, so the test covers just the menu's Cancel item.
    MapPickPending = true;
    Item("mnuCancel2")->trigger();
    QVERIFY(!MapPickPending);
}

void FrameTest::helpItemsReachTheViewer() {
    ScriptedHelp help;
    Item("mnuContents")->trigger();
    Item("mnuSearch")->trigger();
    QCOMPARE(help.calls().size(), 2);
    QCOMPARE(help.calls()[0].kind, ScriptedHelp::Call::Contents);
    // The cast gives both arguments the type QWidget*, since QCOMPARE wants matching types.
    QCOMPARE(help.calls()[0].owner.data(), static_cast<QWidget*>(m_frame.get()));
    QCOMPARE(help.calls()[0].helpFile, HelpFilePath);
    QCOMPARE(help.calls()[1].kind, ScriptedHelp::Call::Search);
    // Search opens with no keyword filled in.
    QVERIFY(help.calls()[1].keyword.isEmpty());
}

void FrameTest::closingTheMapDisablesItsCommands() {
    m_frame->USGrid()->SubWindow()->close();
    // The closed window goes when the event loop next runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // USGrid() is null from here until the map is chosen again, so its labels must not be reached
    // in between.
    QVERIFY(m_frame->USGrid() == nullptr);
    QVERIFY(CurrentMap.isEmpty());
    QVERIFY(!Item("mnuUs")->isChecked());
    QVERIFY(!Item("mnuGrids")->isEnabled());
    QVERIFY(!Item("mnuRefresh")->isVisible());
    QVERIFY(!Item("mnuPositions")->isEnabled());
    QVERIFY(!m_frame->EditButtonEnabled());
    QCOMPARE(m_frame->ImageEdit()->PictureName(), QString("ImageEditDis"));
    QVERIFY(m_frame->Readout()->LabelBeam()->text().isEmpty());
    // Nothing to empty, nothing to report.
    m_frame->EraseLabels();

    // Choosing the map again loads it afresh, back at the default path.
    Item("mnuUs")->trigger();
    QCOMPARE(CurrentMap, QString("US"));
    QVERIFY(m_frame->EditButtonEnabled());
    QCOMPARE(m_frame->Readout()->LabelBeam()->text(), QString("050.8"));
}

void FrameTest::captionNamesLogOrCallsign() {
    Callsign = "K1ABC";
    m_frame->SetMainCaption();
    QCOMPARE(m_frame->Caption(), QString("Tessarine-K1ABC"));
    LogOpen = true;
    LogTitle = "Contest";
    // The band list counts from 1: with a BandCount of 1 the single name sits at index 1, and
    // CurrentBand uses the same numbering.
    BandCount = 1;
    BandNames[1] = "20m";
    CurrentBand = 1;
    // The band part is the toolbox's band list.
    Toolbox(*m_frame).FillBandCombo();
    // Each call builds its own temporary Toolbox, so the filled list has to live in the frame for
    // this selection to find it.
    Toolbox(*m_frame).SelectBandByName("20m");
    m_frame->SetMainCaption();
    // With a log open its title takes the callsign's place, followed by the plot mode and band.
    QCOMPARE(m_frame->Caption(), QString("Tessarine-Contest-Worked on 20m"));
    Item("mnuVerified")->trigger();
    // Changing the plot mode rewrites the caption by itself; no SetMainCaption() call is needed
    // here.
    QCOMPARE(m_frame->Caption(), QString("Tessarine-Contest-QSL Verified on 20m"));
    Item("mnuWorked")->trigger();
    LogOpen = false;
    Callsign.clear();
}

void FrameTest::findAndLocationsReachTheCurrentMap() {
    ScriptedDialogs dialogs;
    // The input must be queued first, because the prompt runs inside trigger().
    dialogs.QueueInput("FN42");
    Item("mnuFindGrid")->trigger();
    QCOMPARE(USMapState, int16_t(2));
    QCOMPARE(FindGridText, QString("FN42"));
    QVERIFY(m_frame->Readout()->LabelBeam()->text().isEmpty());

    // The Locations dialog opens modally over the current map; close it from
    // inside its loop with Cancel's answer.
    bool shown = false;
    QTimer closer;
    // trigger() blocks in the dialog's own event loop, which still delivers timer events. The
    // timer repeats because the dialog may not yet be the active modal widget at the first tick.
    // Capturing by reference works because the locals outlive that loop.
    connect(&closer, &QTimer::timeout, m_frame.get(), [&] {
        if (QApplication::activeModalWidget() != m_frame->Location())
            return;
        shown = true;
        // The call goes through QDialog's public reject(); as it is virtual, an override in the
        // dialog would still run.
        static_cast<QDialog*>(m_frame->Location())->reject();
    });
    closer.start(10);
    Item("mnuPositions")->trigger();
    closer.stop();
    QVERIFY(shown);
    QCOMPARE(m_frame->Location()->TextPosition(0)->Text(), QString("40 36.0 N"));
    // Cancel leaves the map in the state the grid search gave it, rather than back at the path.
    QCOMPARE(USMapState, int16_t(2));
}

QTEST_MAIN(FrameTest)
#include "tst_frame.moc"
