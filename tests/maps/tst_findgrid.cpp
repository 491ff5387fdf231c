/*
 * Tests FindGridSquare, which asks for a locator and marks its centre on a map. Each test loads
 * one or both maps on a FakeMapHost, queues the replies for the coming dialogs, calls
 * FindGridSquare and then compares the dialogs shown, the shared map state and the drawing. The
 * maps work through globals such as FindGridText and USMapState, so init and cleanup set them up
 * and clear them around each data row. In these tests a map's state is 1 with its path, 2 with a
 * marker and 0 after a locator off the map.
 */
#include "fakemaphost.h"

#include "maps/findgrid.h"
#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "maps/mapstate.h"

#include "appstate/preferences.h"
#include "platform/color.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/tempsettings.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>

using platform::testing::ScriptedDialogs;

namespace {

const QString Prompt = QStringLiteral("Input Maidenhead GridSquare to locate on current map");

QString Invalid(const QString& locator) {
    return QStringLiteral("Gridsquare ") + locator + QStringLiteral(" is invalid\r\nTry again?");
}

// Where a map position lands among the box's children.
QPoint ChildPixel(const platform::PictureBox& box, float x, float y) {
    // ToPixels is taken as measured inside the border, while a child's pos() counts from the outer
    // corner, hence the added border width on both axes.
    return (box.Scale().ToPixels(x, y) + QPointF(box.BorderWidth(), box.BorderWidth())).toPoint();
}

bool Near(float a, float b) {
    // Map coordinates are hundredths of a degree, so 0.02 allows an error of 0.0002 degrees,
    // enough for float rounding.
    return qAbs(a - b) < 0.02F;
}

} // namespace

class TestFindGrid : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void marksTheCentre_data();
    void marksTheCentre();
    void invalidLocatorAskedAgain_data();
    void invalidLocatorAskedAgain();
    void cancelKeepsAnEarlierMarker();
    void offTheNorthAmericaMap_data();
    void offTheNorthAmericaMap();
    void worldMarksEveryLocator();
    void repaintDrawsTheMarkerAgain();
    void offMapFoundInARepaintIsToldAfterThePaint();

private:
    MapWindow* Load(bool world);
    void CheckMarker(MapWindow& w, float x, float y, int16_t dot, int16_t ring,
                     const QString& text);

    std::unique_ptr<platform::testing::TempSettings> settings;
    std::unique_ptr<FakeMapHost> host;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // The windows are deleted through their MDI sub-windows; QPointer then turns null by itself,
    // and stays null for a map the test did not load.
    QPointer<frmUSGrid> us;
    QPointer<frmWorldGrid> world;
};

void TestFindGrid::init() {
    settings = std::make_unique<platform::testing::TempSettings>();
    host = std::make_unique<FakeMapHost>();
    dialogs = std::make_unique<ScriptedDialogs>();
    // Set before a map is loaded, since the first path is drawn from these globals. The two
    // colours differ, so a marker in the wrong one fails CheckMarker.
    DefaultOrigin = PositionClass(40.6F, -75.3F);
    DefaultDestination = PositionClass(51.5F, -0.12F);
    OriginColor = 0x0000FF;
    DestColor = 0xFFFF00;
}

void TestFindGrid::cleanup() {
    // A queued reply that no dialog consumed fails the test, so each test must queue exactly as
    // many as it expects to be asked for.
    QVERIFY(dialogs->allAnswersUsed());
    dialogs.reset();
    // The maps hold a reference to the host, so they must go before host is reset.
    for (MapWindow* w : {static_cast<MapWindow*>(us.data()), static_cast<MapWindow*>(world.data())})
        if (w)
            delete w->SubWindow();
    host.reset();
    settings.reset();
    USGreatCircle.reset();
    WorldGreatCircle.reset();
    ActiveGreatCircle.reset();
    USMapState = WorldMapState = 0;
    CurrentMap.clear();
    FindGridText.clear();
}

// Leaves the map in state 1 with the default path drawn. Calling it once for each map gives a test
// both windows on the same host.
MapWindow* TestFindGrid::Load(bool isWorld) {
    if (isWorld) {
        world = new frmWorldGrid(*host);
        world->Load();
        world->WorldInitialize();
        return world;
    }
    us = new frmUSGrid(*host);
    us->Load();
    us->USInitialize();
    return us;
}

void TestFindGrid::CheckMarker(MapWindow& w, float x, float y, int16_t dot, int16_t ring,
                               const QString& text) {
    const auto& ops = w.Picture2()->Overlay();
    // Exactly two operations, the dot and then the ring: the path must be gone, and a repaint must
    // replace the marker instead of adding a second one.
    QCOMPARE(ops.size(), std::size_t(2));
    const platform::DrawOp& d = ops[0];
    QCOMPARE(d.kind, platform::DrawOp::Circle);
    QVERIFY2(Near(d.x1, x) && Near(d.y1, y),
             qPrintable(QStringLiteral("%1 %2").arg(d.x1).arg(d.y1)));
    QCOMPARE(d.x2, float(dot));
    QCOMPARE(d.fill, platform::FillStyle::Solid);
    QCOMPARE(d.fillColor, platform::FromBgr(OriginColor));
    QCOMPARE(d.drawWidth, 2);
    const platform::DrawOp& r = ops[1];
    QVERIFY(Near(r.x1, x) && Near(r.y1, y));
    QCOMPARE(r.x2, float(ring));
    QCOMPARE(r.fill, platform::FillStyle::Transparent);
    QCOMPARE(r.color, platform::FromBgr(OriginColor));
    QCOMPARE(r.drawWidth, 2);
    // The marker is drawn with width 2, but the box must be back at width 1 for whatever is drawn
    // next.
    QCOMPARE(w.Picture2()->DrawWidth(), 1);
    QCOMPARE(w.lblFindGrid()->text(), text);
    QVERIFY(!w.lblFindGrid()->isHidden());
    // The label starts at the ring's right edge: for FN42 on North America that is x = -7100 + 100
    // = -7000.
    QCOMPARE(w.lblFindGrid()->pos(), ChildPixel(*w.Picture2(), x + float(ring), y));
    QVERIFY(Near(w.PointerLat, y) && Near(w.PointerLong, x));
}

void TestFindGrid::marksTheCentre_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    // F and N give 80 W 40 N, the digits 4 and 2 add 8 and 2 degrees, and half a 2 by 1 degree
    // square leads to 71 W 42.5 N.
    QTest::newRow("lower-case square, its centre") << "fn42"
                                                   << "FN42" << -7100.0F << 4250.0F;
    // A and B add 0 and 2.5 minutes to the corner at 72 W 42 N, then half a subsquare adds 2.5 and
    // 1.25: 71.9583 W, 42.0625 N.
    QTest::newRow("subsquare, its own centre") << "FN42AB"
                                               << "FN42AB" << -7195.83F << 4206.25F;
}

void TestFindGrid::marksTheCentre() {
    QFETCH(QString, typed);
    QFETCH(QString, locator);
    QFETCH(float, x);
    QFETCH(float, y);
    Load(false);
    // Some text must be there first, or the later check that it was emptied would prove nothing.
    us->TextLat()->setText(QStringLiteral("40 36.0 N"));
    // Counted after loading, so that only the calls made by the search are compared.
    const int cleared = host->clearBeamLabels;
    dialogs->QueueInput(typed);
    FindGridSquare(*us);

    QCOMPARE(dialogs->shown().size(), 1);
    const ScriptedDialogs::Shown& box = dialogs->shown().front();
    QCOMPARE(box.kind, ScriptedDialogs::Shown::Input);
    QCOMPARE(box.text, Prompt);
    QCOMPARE(box.title, QStringLiteral("Find Gridsquare"));
    QCOMPARE(box.defaultText, QString());
    QCOMPARE(FindGridText, locator);
    QCOMPARE(USMapState, int16_t(2));
    QCOMPARE(host->clearBeamLabels, cleared + 1);
    QVERIFY(us->LabelOrigin()->text().isEmpty() && us->LabelDest()->text().isEmpty());
    QVERIFY(us->TextLat()->text().isEmpty());
    CheckMarker(*us, x, y, 20, 100, locator);
}

void TestFindGrid::invalidLocatorAskedAgain_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("three characters") << "FN4";
    QTest::newRow("letter in a digit place") << "FN4A";
    // Field letters run from A to R and subsquare letters from A to X, which is why S and Z are
    // refused.
    QTest::newRow("field letter S") << "S042";
    QTest::newRow("subsquare Z first") << "FN42ZA";
    QTest::newRow("subsquare Z second") << "fn42az";
    QTest::newRow("five characters") << "FN42A";
}

void TestFindGrid::invalidLocatorAskedAgain() {
    QFETCH(QString, typed);
    Load(false);
    const QString labelBefore = us->LabelOrigin()->text();
    // Three dialogs follow one another: the bad locator, OK on the complaint, and an empty input
    // that gives up.
    dialogs->QueueInput(typed);
    dialogs->QueueAnswer(platform::MsgResult::Ok);
    dialogs->QueueInput(QString());
    FindGridSquare(*us);

    const auto& shown = dialogs->shown();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[1].kind, ScriptedDialogs::Shown::Message);
    QCOMPARE(shown[1].text, Invalid(typed.toUpper()));
    QCOMPARE(shown[1].title, QStringLiteral("Invalid Gridsquare"));
    QCOMPARE(shown[1].style, 48);
    QCOMPARE(shown[2].kind, ScriptedDialogs::Shown::Input);
    // The second prompt starts blank; the refused text is not offered again.
    QCOMPARE(shown[2].defaultText, QString());
    // Given up: nothing changed.
    QCOMPARE(FindGridText, QString());
    QCOMPARE(USMapState, int16_t(1));
    QCOMPARE(us->LabelOrigin()->text(), labelBefore);
}

void TestFindGrid::cancelKeepsAnEarlierMarker() {
    Load(false);
    dialogs->QueueInput(QStringLiteral("FN42"));
    FindGridSquare(*us);
    // An empty input counts as cancel and must leave the locator, the state and the drawing of the
    // first search alone.
    dialogs->QueueInput(QString());
    FindGridSquare(*us);
    QCOMPARE(FindGridText, QStringLiteral("FN42"));
    QCOMPARE(USMapState, int16_t(2));
    CheckMarker(*us, -7100, 4250, 20, 100, QStringLiteral("FN42"));
}

void TestFindGrid::offTheNorthAmericaMap_data() {
    QTest::addColumn<QString>("locator");
    QTest::addColumn<bool>("onMap");
    // The centre decides. FO05 is at 55.5 N 79 W, EK08 at 18.5 N 99 W and CO00 at 50.5 N 139 W,
    // all outside; FN94 at 44.5 N 61 W is inside.
    QTest::newRow("FO05 centre above the top edge") << "FO05" << false;
    QTest::newRow("JO01 in Europe") << "JO01" << false;
    QTest::newRow("EK08 south of the bottom edge") << "EK08" << false;
    QTest::newRow("CO00 west of the left edge") << "CO00" << false;
    QTest::newRow("FN94 in the east, still on the map") << "FN94" << true;
}

void TestFindGrid::offTheNorthAmericaMap() {
    QFETCH(QString, locator);
    QFETCH(bool, onMap);
    Load(false);
    const std::size_t pathOps = us->Picture2()->Overlay().size();
    dialogs->QueueInput(locator);
    // The row on the map shows no message, and a reply queued for it would be left over and fail
    // cleanup.
    if (!onMap)
        dialogs->QueueAnswer(platform::MsgResult::Ok);
    FindGridSquare(*us);
    // The path's read-outs go in either case.
    QVERIFY(us->LabelOrigin()->text().isEmpty());
    QCOMPARE(FindGridText, locator);
    if (onMap) {
        QCOMPARE(USMapState, int16_t(2));
        QVERIFY(!us->lblFindGrid()->isHidden());
        return;
    }
    QCOMPARE(dialogs->shown().size(), 2);
    const ScriptedDialogs::Shown& msg = dialogs->shown()[1];
    QCOMPARE(msg.text, QStringLiteral("Gridsquare ") + locator +
                           QStringLiteral(" is not located on the North America Map"));
    QCOMPARE(msg.title, QStringLiteral("Gridsquare Not On Map"));
    QCOMPARE(msg.style, 0);
    // State 0 although the path's operations are still in the overlay, as the next check shows.
    QCOMPARE(USMapState, int16_t(0));
    // Nothing drawn or cleared.
    QCOMPARE(us->Picture2()->Overlay().size(), pathOps);
    QVERIFY(us->lblFindGrid()->isHidden());
}

void TestFindGrid::worldMarksEveryLocator() {
    Load(true);
    dialogs->QueueInput(QStringLiteral("JO01"));
    FindGridSquare(*world);
    QCOMPARE(WorldMapState, int16_t(2));
    // JO01's centre: 51.5 N 1 E; the label 5 degrees east of it.
    CheckMarker(*world, 100, 5150, 100, 500, QStringLiteral("JO01"));
}

void TestFindGrid::repaintDrawsTheMarkerAgain() {
    Load(false);
    dialogs->QueueInput(QStringLiteral("FN42"));
    FindGridSquare(*us);
    // Another conversion in between: the repaint converts FindGridText itself.
    GridConverter.GridToPosition(QStringLiteral("JO01"));
    // Moved away on purpose: only a repaint that places the label again can satisfy CheckMarker.
    us->lblFindGrid()->move(0, 0);
    // grab() paints at once, without waiting for the event loop.
    us->Picture2()->grab();
    CheckMarker(*us, -7100, 4250, 20, 100, QStringLiteral("FN42"));
}

void TestFindGrid::offMapFoundInARepaintIsToldAfterThePaint() {
    // FN42 marked on North America, then JO01 found on the World map: the
    // North America map's next repaint finds its locator off the map.
    Load(false);
    dialogs->QueueInput(QStringLiteral("FN42"));
    FindGridSquare(*us);
    Load(true);
    dialogs->QueueInput(QStringLiteral("JO01"));
    FindGridSquare(*world);
    // Forgets the two input boxes, so that a message shown from here on is the only entry.
    dialogs->clear();

    // FindGridText is shared by both maps and now holds JO01, while the North America map is still
    // in state 2 and so tries to draw it.
    us->Picture2()->grab();
    QCOMPARE(USMapState, int16_t(0));
    QVERIFY(dialogs->shown().isEmpty());
    // The reply has to be queued before QTRY_COMPARE runs the event loop, because the delayed
    // message appears there.
    dialogs->QueueAnswer(platform::MsgResult::Ok);
    QTRY_COMPARE(dialogs->shown().size(), 1);
    QCOMPARE(dialogs->shown().front().title, QStringLiteral("Gridsquare Not On Map"));
}

QTEST_MAIN(TestFindGrid)
#include "tst_findgrid.moc"
