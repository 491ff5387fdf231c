/*
 * Drives the North America and World map windows against a fake host: pointer events go to their
 * widgets, and results are read from text boxes, labels, overlays and shared globals. init gives
 * each test and each data row new settings, a new host and known defaults, so those are in place
 * before LoadUS or LoadWorld runs. cleanup closes the windows and clears globals that would
 * otherwise carry over into the next test. Map coordinates are hundredths of a degree, north and
 * east positive, while the scroll bars count twips.
 */
#include "fakemaphost.h"

#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "maps/maplabel.h"
#include "maps/mapstate.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "appstate/settingstable.h"
#include "logdata/logstate.h"
#include "platform/color.h"
#include "platform/testing/scriptedpopups.h"
#include "platform/testing/tempsettings.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Widget pixel of a map position on a box (its border included).
QPointF PixelOf(platform::PictureBox* box, float x, float y) {
    // The scale works inside the border while pointer events count from the widget's edge, hence
    // the added border width. On North America, -10000, 3500 gives 3400 * 747 / 8000 = 317.5
    // across and 2000 * 411 / 3620 = 227.1 down, before the border.
    return box->Scale().ToPixels(x, y) + QPointF(box->BorderWidth(), box->BorderWidth());
}

} // namespace

class TestMapWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadsLabelSettingsWithRepair_data();
    void loadsLabelSettingsWithRepair();
    void labelPlacesAndColours();
    void labelsAreSizedToTheirText();
    void windowAppliesLayoutAndScrolls();
    void usReadoutOverMapAndLabels();
    void readoutEmptiedOffTheMap();
    void worldReadoutLimits_data();
    void worldReadoutLimits();
    void picking_data();
    void picking();
    void worldMarginDoubleClickChangesNothing();
    void shiftPick_data();
    void shiftPick();
    void shiftPressReleasedOutsideLeavesNothingPending();
    void repaintByState_data();
    void repaintByState();
    void setLocationAndDraw();
    void initializeAndUnload();
    void bothWindowsShowTheStoreIcon();
    void screenshots();

private:
    frmUSGrid* LoadUS();
    frmWorldGrid* LoadWorld();
    void ShowMap(MapWindow* w);

    std::unique_ptr<platform::testing::TempSettings> settings;
    std::unique_ptr<FakeMapHost> host;
    // These pointers do not own the windows. Closing a window destroys it later, and the QPointer
    // then turns null by itself.
    QPointer<frmUSGrid> us;
    QPointer<frmWorldGrid> world;
};

void TestMapWindows::init() {
    settings = std::make_unique<platform::testing::TempSettings>();
    host = std::make_unique<FakeMapHost>();
    // A newly loaded map takes its destination from DefaultDestination, so the defaults are set
    // before any Load.
    DefaultOrigin = PositionClass(40.6F, -75.3F);
    DefaultDestination = PositionClass(51.5F, -0.12F);
    LocatorLength = 4;
    StateColor = 0xFF0000;
    GridColor = 0x008000;
    OriginColor = 0xFF00FF;
    DestColor = 0xFFFF00;
}

void TestMapWindows::cleanup() {
    // The windows go first, while the host they were built with still exists: closing one changes
    // menu items and the edit state through it. A window that was never loaded, or is already
    // destroyed, is a null pointer here.
    for (MapWindow* w : {static_cast<MapWindow*>(us.data()), static_cast<MapWindow*>(world.data())})
        if (w)
            w->SubWindow()->close();
    host.reset();
    settings.reset();
    USGreatCircle.reset();
    WorldGreatCircle.reset();
    ActiveGreatCircle.reset();
    USMapState = WorldMapState = 0;
    CurrentMap.clear();
    FindGridText.clear();
    LogOpen = LogUpdating = MapPickPending = false;
}

frmUSGrid* TestMapWindows::LoadUS() {
    // The caller does not delete the window; closing its SubWindow does. Stored settings must be
    // written before this call, because they are applied while the window loads.
    us = new frmUSGrid(*host);
    us->Load();
    return us;
}

frmWorldGrid* TestMapWindows::LoadWorld() {
    world = new frmWorldGrid(*host);
    world->Load();
    return world;
}

// As the frame shows a map: controls hidden, window shown maximised.
void TestMapWindows::ShowMap(MapWindow* w) {
    // The frame has to be on screen for its map window to become visible at its maximised size;
    // the wait at the end lets that happen before a test measures anything.
    host->frame.show();
    w->HideControls(false);
    w->SubWindow()->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&host->frame));
}

void TestMapWindows::loadsLabelSettingsWithRepair_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("grids");
    QTest::addColumn<bool>("states");
    QTest::addColumn<QString>("gridAfter");
    // The settings hold text: True and -1 show the labels, False and 0 hide them, and a text that
    // reads as neither, such as perhaps, is removed and counts as show. The last column is what
    // remains stored under Grid, with a marker for a missing key.
    QTest::newRow("nothing stored shows both") << ""
                                               << "" << true << true << "<absent>";
    QTest::newRow("stored False hides the states") << "True"
                                                   << "False" << true << false << "True";
    QTest::newRow("damaged Grid is deleted, labels shown") << "perhaps"
                                                           << "True" << true << true << "<absent>";
    QTest::newRow("stored 0 hides the designators") << "0"
                                                    << "-1" << false << true << "0";
}

void TestMapWindows::loadsLabelSettingsWithRepair() {
    QFETCH(QString, grid);
    QFETCH(QString, state);
    if (!grid.isEmpty())
        Settings::Write(Settings::USGrid, grid);
    if (!state.isEmpty())
        Settings::Write(Settings::USState, state);
    LoadUS();
    QFETCH(bool, grids);
    QFETCH(bool, states);
    QCOMPARE(host->items["mnuGrids"]->isChecked(), grids);
    QCOMPARE(host->items["mnuStates"]->isChecked(), states);
    // isHidden is asked, not isVisible: the window has not been shown yet, so isVisible would be
    // false for each label.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(!us->Label1(i)->isHidden(), grids);
    for (int i = 0; i < 49; ++i)
        QCOMPARE(!us->LabelState(i)->isHidden(), states);
    QTEST(settings->get("US", "Grid"), "gridAfter");
}

void TestMapWindows::labelPlacesAndColours() {
    LoadUS();
    // Columns and rows are box pixels. CO at 49, 18 must sit at -13400 + 49 * 8000 / 747 =
    // -12875.23 across and 5500 - 18 * 3620 / 411 = 5341.46 up; the map's y shrinks as the row
    // grows.
    struct Case {
        MapLabel* label;
        const char* text;
        int column, row;
    } cases[] = {{us->Label1(0), "CO", 49, 18},
                 {us->Label1(17), "EL", 415, 337},
                 {us->Label1(19), "GL", 714, 337},
                 {us->LabelState(1), "AK", 19, 2},
                 {us->LabelState(48), "WY", 234, 129}};
    for (const Case& c : cases) {
        QCOMPARE(c.label->text(), QString::fromLatin1(c.text));
        QCOMPARE(c.label->pos(), QPoint(c.column, c.row));
        QVERIFY(qAbs(c.label->MapLeft() - (-13400.0 + c.column * 8000.0 / 747)) < 0.01);
        QVERIFY(qAbs(c.label->MapTop() - (5500.0 - c.row * 3620.0 / 411)) < 0.01);
    }
    QCOMPARE(us->Label1(5)->palette().color(QPalette::WindowText), platform::FromBgr(GridColor));
    // StateColor 0xFF0000 changes when its outer bytes are swapped, so this catches a wrong byte
    // order; GridColor 0x008000 is the same both ways.
    QCOMPARE(us->LabelState(3)->palette().color(QPalette::WindowText),
             platform::FromBgr(StateColor));
    QCOMPARE(us->Label1(0)->objectName(), QStringLiteral("Label1(0)"));
    QCOMPARE(us->LabelState(48)->objectName(), QStringLiteral("LabelState(48)"));
}

void TestMapWindows::labelsAreSizedToTheirText() {
    LoadUS();
    // The size Qt's own measure gives (what adjustSize applies), for both
    // fonts and both alignments.
    std::vector<MapLabel*> labels;
    for (int i = 0; i < 20; ++i)
        labels.push_back(us->Label1(i));
    for (int i = 0; i < 49; ++i)
        labels.push_back(us->LabelState(i));
    for (MapLabel* l : labels) {
        QVERIFY2(l->size() == l->sizeHint(), qPrintable(l->objectName()));
        QVERIFY(l->width() > 0 && l->height() > 0);
    }
    QVERIFY(us->Label1(0)->height() > us->LabelState(0)->height());
}

void TestMapWindows::windowAppliesLayoutAndScrolls() {
    LoadUS();
    QVERIFY(us->SubWindow()->isHidden());
    us->USInitialize();
    ShowMap(us);
    MapLayoutInput in;
    // A pixel is 15 twips, and the bars are still at their start, so this input gives the layout
    // the window should have reached by itself.
    in.innerWidth = us->width() * 15.0;
    in.innerHeight = us->height() * 15.0;
    in.boxWidthPixels = 747;
    in.boxHeightPixels = 411;
    const MapLayout out = ComputeMapLayout(in);
    // Integer division drops the remainder, so a left edge of 125 twips lands on pixel 8.
    auto px = [](const TwipRect& r) {
        return QRect(r.left / 15, r.top / 15, r.width / 15, r.height / 15);
    };
    QCOMPARE(us->Picture1()->geometry(), px(out.picture1));
    QCOMPARE(us->TextGrid()->geometry(), px(out.textGrid));
    QCOMPARE(us->VScroll1()->geometry(), px(out.vScroll));
    QCOMPARE(us->LabelDest()->geometry(), px(out.labelDest));
    QCOMPARE(us->HScroll1()->maximum(), out.hMax);
    QCOMPARE(us->HScroll1()->isEnabled(), out.hEnabled);
    QVERIFY(us->Picture1()->isVisible() && us->TextLat()->isVisible());

    // Shrink so that both bars scroll, then move the map by the bars.
    us->SubWindow()->showNormal();
    // The whole map needs 11205 + 625 = 11830 twips by 6165 + 1185 = 7350, about 789 by 490
    // pixels. 500 by 400 is short both ways, and 900 by 650 below leaves room for the whole map.
    us->SubWindow()->resize(500, 400);
    QVERIFY(us->HScroll1()->maximum() > 0 && us->VScroll1()->maximum() > 0);
    QCOMPARE(us->Picture2()->pos(), QPoint(0, 0));
    // The bars count twips, and the map moves against them: 150 / 15 = 10 pixels left, 300 / 15 =
    // 20 up.
    us->HScroll1()->setValue(150);
    us->VScroll1()->setValue(300);
    QCOMPARE(us->Picture2()->pos(), QPoint(-10, -20));
    // Fully right stays fully right over a whole-map window and back.
    us->HScroll1()->setValue(us->HScroll1()->maximum());
    us->SubWindow()->resize(900, 650);
    QCOMPARE(us->HScroll1()->maximum(), 0);
    us->SubWindow()->resize(500, 400);
    // Max was 0 in between, so the position can only come from the remembered fraction, here 1.
    QCOMPARE(us->HScroll1()->value(), us->HScroll1()->maximum());
}

void TestMapWindows::usReadoutOverMapAndLabels() {
    LoadUS();
    MapLabel* ny = us->LabelState(30); // "NY" at 539, 134
    const QPoint offset(5, 4);
    // 539 + 5 and 134 + 4 put the pointer at 544, 138, which is 75.74 W, 42.85 N. For the locator,
    // 104.26 / 20 gives F and the rest 4.26 / 2 gives 2; 132.85 / 10 gives N and the rest 2.85
    // gives 2: FN22.
    mouse::Move(us->Picture2(), QPointF(QPoint(539, 134) + offset));
    const QString lat = us->TextLat()->text();
    const QString lon = us->TextLong()->text();
    const QString grid = us->TextGrid()->text();
    const float pLat = us->PointerLat;
    const float pLong = us->PointerLong;
    QVERIFY(qAbs(pLong - (-13400.0 + 544 * 8000.0 / 747)) < 0.01);
    QVERIFY(qAbs(pLat - (5500.0 - 138 * 3620.0 / 411)) < 0.01);
    QCOMPARE(grid.size(), 4);
    QCOMPARE(grid, QStringLiteral("FN22"));

    // The readout is emptied in between, so the move over the label must fill it again; text left
    // over from the first move could not pass.
    mouse::Move(us->TextLat(), QPointF(2, 2));
    QVERIFY(us->TextLat()->text().isEmpty() && us->TextGrid()->text().isEmpty());
    mouse::Move(ny, QPointF(offset));
    QCOMPARE(us->TextLat()->text(), lat);
    QCOMPARE(us->TextLong()->text(), lon);
    QCOMPARE(us->TextGrid()->text(), grid);
    QVERIFY(qAbs(us->PointerLat - pLat) < 0.01F);
    QVERIFY(qAbs(us->PointerLong - pLong) < 0.01F);

    LocatorLength = 6;
    mouse::Move(ny, QPointF(offset));
    QCOMPARE(us->TextGrid()->text().size(), 6);
}

void TestMapWindows::readoutEmptiedOffTheMap() {
    LoadUS();
    LoadWorld();
    // Each case starts from a filled readout, then moves to the target. The scroll bars and North
    // America's LabelOrigin leave the text standing, while World's LabelDest empties it, so the
    // parts do not follow one common rule.
    struct Case {
        MapWindow* w;
        QWidget* target;
        bool empties;
    } cases[] = {{us, us, true},
                 {us, us->TextLong(), true},
                 {us, us->TextGrid(), true},
                 {us, us->LabelOrigin(), false},
                 {us, us->HScroll1(), false},
                 {world, world->LabelDest(), true},
                 {world, world, true},
                 {world, world->VScroll1(), false}};
    for (const Case& c : cases) {
        mouse::Move(c.w->Picture2(), QPointF(100, 100));
        QVERIFY(!c.w->TextLat()->text().isEmpty());
        mouse::Move(c.target, QPointF(3, 3));
        QCOMPARE(c.w->TextLat()->text().isEmpty(), c.empties);
        QCOMPARE(c.w->TextGrid()->text().isEmpty(), c.empties);
    }
}

void TestMapWindows::worldReadoutLimits_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<bool>("filled");
    // The limits themselves belong to the map; 18001 and 9001 are only 0.01 degree beyond them.
    QTest::newRow("north-east corner 90 N 180 E") << 18000.0F << 9000.0F << true;
    QTest::newRow("south-west corner 90 S 180 W") << -18000.0F << -9000.0F << true;
    QTest::newRow("just east of 180 E") << 18001.0F << 0.0F << false;
    QTest::newRow("just west of 180 W") << -18001.0F << 0.0F << false;
    QTest::newRow("just north of 90 N") << 0.0F << 9001.0F << false;
    QTest::newRow("just south of 90 S") << 0.0F << -9001.0F << false;
}

void TestMapWindows::worldReadoutLimits() {
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(bool, filled);
    LoadWorld();
    // The first call fills the readout at 0, 0, so an empty one afterwards must come from the
    // second.
    world->Picture2_MouseMove(0, 0, 0.0F, 0.0F);
    world->Picture2_MouseMove(0, 0, x, y);
    // The pointer position is stored even outside the limits; the emptied text and the cursor tell
    // that it is off the map.
    QCOMPARE(world->PointerLong, x);
    QCOMPARE(world->PointerLat, y);
    QCOMPARE(!world->TextLat()->text().isEmpty(), filled);
    QCOMPARE(!world->TextGrid()->text().isEmpty(), filled);
    QCOMPARE(world->Picture2()->cursor().shape(), filled ? Qt::CrossCursor : Qt::ForbiddenCursor);
    // Both signs of 180 degrees are kept: 18000 reads E and -18000 reads W, though they are the
    // same meridian.
    if (filled)
        QCOMPARE(world->TextLong()->text(),
                 x > 0 ? QStringLiteral("180 00.0 E") : QStringLiteral("180 00.0 W"));

    // The same through a real pointer event in the labelled margin.
    mouse::Move(world->Picture2(), QPointF(6, 6));
    QVERIFY(world->TextLat()->text().isEmpty());
    QCOMPARE(world->Picture2()->cursor().shape(), Qt::ForbiddenCursor);
}

void TestMapWindows::picking_data() {
    QTest::addColumn<bool>("onWorld");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("destMoves");
    QTest::addColumn<bool>("originMoves");
    QTest::newRow("US left sets the destination") << false << int(Qt::LeftButton) << true << false;
    QTest::newRow("US right sets the origin") << false << int(Qt::RightButton) << false << true;
    QTest::newRow("US middle redraws unchanged")
        << false << int(Qt::MiddleButton) << false << false;
    QTest::newRow("World left sets the destination")
        << true << int(Qt::LeftButton) << true << false;
    QTest::newRow("World right sets the origin") << true << int(Qt::RightButton) << false << true;
}

void TestMapWindows::picking() {
    QFETCH(bool, onWorld);
    QFETCH(int, button);
    QFETCH(bool, destMoves);
    QFETCH(bool, originMoves);
    MapWindow* w = onWorld ? static_cast<MapWindow*>(LoadWorld()) : LoadUS();
    // A reference, so writing it changes the map's own state. North America loads with state 1;
    // starting from 0 makes the later 1 prove that the double click set it.
    int16_t& state = w->MapState();
    state = 0;
    const float oLat = w->MapOriginLat, dLat = w->MapDestLat;
    const QString destLabel = w->LabelDest()->text();
    const int captions = host->changeCaptions;
    // 35 N 100 W lies on both maps.
    const QPointF at = PixelOf(w->Picture2(), -10000.0F, 3500.0F);
    // The move sets PointerLat and PointerLong, and the picked end must equal them exactly, so the
    // checks below compare floats without a tolerance.
    mouse::Move(w->Picture2(), at);
    mouse::DoubleClick(w->Picture2(), at, Qt::MouseButton(button));

    QCOMPARE(w->LastButton, int16_t(button));
    // The state and the caption count change for the middle button too: it draws again with both
    // ends unmoved.
    QCOMPARE(state, int16_t(1));
    QCOMPARE(host->changeCaptions, captions + 1);
    QCOMPARE(w->MapDestLat == w->PointerLat, destMoves);
    QCOMPARE(w->MapOriginLat == w->PointerLat, originMoves);
    if (!destMoves)
        QCOMPARE(w->MapDestLat, dLat);
    if (!originMoves)
        QCOMPARE(w->MapOriginLat, oLat);
    // The path and its labels follow the pick.
    GreatCircleClass& circle = *w->CircleSlot();
    QCOMPARE(host->lastCircle, &circle);
    QCOMPARE(circle.DestLat(), w->MapDestLat / 100.0F);
    QCOMPARE(circle.OriginLong(), w->MapOriginLong / 100.0F);
    QCOMPARE(w->LabelDest()->text() != destLabel, destMoves);
    QVERIFY(w->LabelOrigin()->text().startsWith(QStringLiteral("Origin  ")));
}

void TestMapWindows::worldMarginDoubleClickChangesNothing() {
    LoadWorld();
    WorldMapState = 0;
    const int captions = host->changeCaptions;
    const float dLat = world->MapDestLat;
    // Box pixel 6, 6 is in the margin outside the map's limits, where a double click must leave
    // the destination, the state and the captions alone.
    mouse::Move(world->Picture2(), QPointF(6, 6));
    mouse::DoubleClick(world->Picture2(), QPointF(6, 6), Qt::LeftButton);
    QCOMPARE(host->changeCaptions, captions);
    QCOMPARE(world->MapDestLat, dLat);
    QCOMPARE(WorldMapState, int16_t(0));
}

void TestMapWindows::shiftPick_data() {
    QTest::addColumn<bool>("onLabel");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("logOpen");
    QTest::addColumn<QString>("choice"); // "" dismissed, "-" no popup expected
    QTest::addColumn<bool>("workedRuns");
    QTest::newRow("right with a log: Worked")
        << false << int(Qt::RightButton) << true << "mpGridWorked" << true;
    QTest::newRow("right on a label: Worked")
        << true << int(Qt::RightButton) << true << "mpGridWorked" << true;
    QTest::newRow("right with a log: Cancel")
        << false << int(Qt::RightButton) << true << "mnuCancel2" << false;
    QTest::newRow("right with a log: dismissed")
        << false << int(Qt::RightButton) << true << "" << false;
    QTest::newRow("left opens nothing") << false << int(Qt::LeftButton) << true << "-" << false;
    QTest::newRow("no log opens nothing") << false << int(Qt::RightButton) << false << "-" << false;
}

void TestMapWindows::shiftPick() {
    QFETCH(bool, onLabel);
    QFETCH(int, button);
    QFETCH(bool, logOpen);
    QFETCH(QString, choice);
    LoadUS();
    LogOpen = logOpen;
    platform::testing::ScriptedPopups popups;
    // The answer is queued before the release, because the popup opens and is answered inside that
    // event.
    if (choice != u"-")
        choice.isEmpty() ? popups.QueueDismiss() : popups.QueueChoice(choice);
    bool pendingInCommand = false;
    QString gridInCommand;
    // The command runs while the popup's choice is handled, so both values are caught there:
    // MapPickPending is still set then, and cleared by the time Release returns.
    connect(host->worked, &QAction::triggered, this, [&] {
        pendingInCommand = MapPickPending;
        gridInCommand = us->TextGrid()->text();
    });
    QWidget* target = onLabel ? static_cast<QWidget*>(us->Label1(8)) : us->Picture2();
    const QPointF at(4, 4);
    mouse::Move(target, at);
    mouse::Press(target, at, Qt::MouseButton(button), Qt::ShiftModifier);
    // A press with Shift marks the pick in each row, even with the left button or no log; whether
    // a popup opens is settled at the release.
    QVERIFY(MapPickPending);
    mouse::Release(target, at, Qt::MouseButton(button), Qt::ShiftModifier);

    QCOMPARE(popups.shown().size(), choice == u"-" ? 0 : 1);
    if (!popups.shown().isEmpty())
        QCOMPARE(popups.shown().front().captions,
                 (QStringList{"Gridsquare Worked", "Gridsquare Verified", "-", "Cancel"}));
    QFETCH(bool, workedRuns);
    QCOMPARE(pendingInCommand, workedRuns);
    if (workedRuns)
        QCOMPARE(gridInCommand, onLabel ? QStringLiteral("FN45") : us->TextGrid()->text());
    QVERIFY(!MapPickPending);
}

void TestMapWindows::shiftPressReleasedOutsideLeavesNothingPending() {
    LoadUS();
    LogOpen = true;
    platform::testing::ScriptedPopups popups; // any popup fails the test
    for (QWidget* target :
         {static_cast<QWidget*>(us->Picture2()), static_cast<QWidget*>(us->LabelState(4))}) {
        mouse::Press(target, QPointF(3, 3), Qt::RightButton, Qt::ShiftModifier);
        QVERIFY(MapPickPending);
        // The point lies 40 pixels left of the target and 40 below it, and Shift is no longer
        // held; the pending mark must go all the same.
        mouse::Release(target, QPointF(-40, target->height() + 40), Qt::RightButton);
        QVERIFY(!MapPickPending);
    }
    QVERIFY(popups.shown().isEmpty());
}

void TestMapWindows::repaintByState_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("logUpdating");
    QTest::addColumn<bool>("pathDrawn");
    QTest::newRow("state 1 draws the stored path") << 1 << false << true;
    QTest::newRow("state 1 while the log updates: nothing") << 1 << true << false;
    QTest::newRow("state 0 draws nothing") << 0 << false << false;
    QTest::newRow("state 2 marks the found square") << 2 << false << false;
}

void TestMapWindows::repaintByState() {
    QFETCH(int, state);
    QFETCH(bool, logUpdating);
    QFETCH(bool, pathDrawn);
    LoadUS();
    LoadWorld();
    FindGridText = QStringLiteral("FN20");
    // FN20 spans 40 to 41 N, so its middle is 40.5. Latitude starts at 0 to make that value prove
    // that the square was converted during the repaint.
    GridConverter.SetLatitude(0);
    const std::size_t points = USGreatCircle->colPoints().size();
    USMapState = WorldMapState = int16_t(state);
    LogUpdating = logUpdating;
    // grab paints at once, so Overlay holds the result without waiting for an event loop.
    us->Picture2()->grab();
    // The stored path again: ring, two dots and a line per segment, no new
    // calculation; or the find marker's dot and ring.
    const bool marked = state == 2 && !logUpdating;
    // A path of n points has n - 1 lines, which with one ring and two dots makes n + 2 items.
    QCOMPARE(us->Picture2()->Overlay().size(), pathDrawn ? points + 2 : marked ? 2 : 0);
    QCOMPARE(USGreatCircle->colPoints().size(), points);
    if (state == 2 && !logUpdating)
        QCOMPARE(GridConverter.Latitude(), 40.5F);
    // The World map ignores the log's updating.
    world->Picture2()->grab();
    QCOMPARE(world->Picture2()->Overlay().empty(), state == 0);
    if (logUpdating) {
        LogUpdating = false;
        us->Picture2()->grab();
        QCOMPARE(us->Picture2()->Overlay().size(), points + 2);
    }
}

void TestMapWindows::setLocationAndDraw() {
    LoadUS();
    // Degrees and minutes, origin first: 42 30.0 N is 42.5 degrees, stored as 4250, and 097 45.0 W
    // is -97.75, stored as -9775.
    us->SetUSLocation({"42 30.0 N", "071 00.0 W", "30 15.0 N", "097 45.0 W"});
    QCOMPARE(us->MapOriginLat, 4250.0F);
    QCOMPARE(us->MapOriginLong, -7100.0F);
    QCOMPARE(us->MapDestLat, 3025.0F);
    QCOMPARE(us->MapDestLong, -9775.0F);
    us->DrawUSGreatCircle();
    QCOMPARE(us->LabelOrigin()->text(), QStringLiteral("Origin  42 30.0 N  071 00.0 W  FN42"));
    QCOMPARE(us->LabelDest()->text(), QStringLiteral("Destination  30 15.0 N  097 45.0 W  EM10"));
}

void TestMapWindows::bothWindowsShowTheStoreIcon() {
    LoadWorld();
    LoadUS();
    const QIcon& icon = host->images.WindowIcon();
    QVERIFY(!icon.isNull());
    for (MapWindow* w :
         {static_cast<MapWindow*>(us.data()), static_cast<MapWindow*>(world.data())}) {
        // Maximised the icon moves to the menu bar's corner: the same one.
        for (const bool maximised : {false, true}) {
            if (maximised)
                w->SubWindow()->showMaximized();
            else
                w->SubWindow()->showNormal();
            QVERIFY(!w->SubWindow()->windowIcon().isNull());
            // Equal cache keys mean the same icon is shared, not just a similar picture.
            QCOMPARE(w->SubWindow()->windowIcon().cacheKey(), icon.cacheKey());
        }
    }
}

void TestMapWindows::initializeAndUnload() {
    LoadWorld();
    LoadUS();
    us->USInitialize();
    QCOMPARE(CurrentMap, QStringLiteral("US"));
    QCOMPARE(ActiveGreatCircle, USGreatCircle);
    QVERIFY(host->editEnabled);
    QVERIFY(host->items["mnuUs"]->isChecked() && !host->items["mnuWorld"]->isChecked());
    QVERIFY(host->items["mnuGrids"]->isEnabled() && host->items["mnuStates"]->isEnabled());
    QVERIFY(host->items["mnuRefresh"]->isVisible() && host->items["mnuFindGrid"]->isEnabled());

    WorldMapState = 0;
    const int cleared = host->clearBeamLabels;
    world->WorldInitialize();
    QCOMPARE(CurrentMap, QStringLiteral("World"));
    QCOMPARE(host->clearBeamLabels, cleared + 1);
    QVERIFY(!host->items["mnuGrids"]->isEnabled() && host->items["mnuWorld"]->isChecked());

    // Closing the hidden North America window still empties CurrentMap.
    const GreatCircleClass* active = ActiveGreatCircle.get();
    // World is the current map by now, and the active circle must stay in place although North
    // America closes.
    us->SubWindow()->close();
    // The deletion is only posted by close, and no event loop runs here, so it is delivered by
    // hand; until then us would not be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(us.isNull());
    QVERIFY(CurrentMap.isEmpty());
    QVERIFY(!USGreatCircle);
    QCOMPARE(ActiveGreatCircle.get(), active);
    QVERIFY(!host->items["mnuGrids"]->isEnabled() && !host->items["mnuUs"]->isChecked());
    QVERIFY(!host->items["mnuRefresh"]->isVisible() && !host->items["mnuPositions"]->isEnabled());
    QVERIFY(!host->editEnabled);

    // Loaded again: the default path, state 1.
    LoadUS();
    QCOMPARE(USMapState, int16_t(1));
    QCOMPARE(us->MapDestLong, DefaultDestination.Longitude() * 100.0F);
}

void TestMapWindows::screenshots() {
    LoadWorld();
    LoadUS();
    us->USInitialize();
    ShowMap(us);
    QVERIFY(us->grab().save(QStringLiteral("/tmp/maps_us_window.png")));
    us->SubWindow()->hide();
    world->WorldInitialize();
    ShowMap(world);
    QVERIFY(world->grab().save(QStringLiteral("/tmp/maps_world_window.png")));
    // The picture is 517 by 377, and the box is 4 pixels more each way; it keeps this size in a
    // maximised window.
    QCOMPARE(world->Picture2()->size(), QSize(521, 381));
}

QTEST_MAIN(TestMapWindows)
#include "tst_mapwindows.moc"
