/*
 * Exercises great circle drawing on a world map window and checks the result twice over, as the
 * operations recorded in the picture's overlay and as pixels of the rendered widget. Some tests
 * give a circle hand-made points, others let DrawGreatCircle work them out from two ends. Each
 * test starts from the window, host and colours built by init(), and cleanup() empties the global
 * circles so that no path reaches the next test. Circle points are in degrees with latitude first,
 * while the map counts hundredths of a degree with longitude as x.
 */
#include "fakemaphost.h"

#include "maps/frmworldgrid.h"
#include "maps/greatcirclepath.h"
#include "maps/mapstate.h"

#include "appstate/preferences.h"
#include "platform/color.h"
#include "platform/testing/tempsettings.h"

#include <QLabel>
#include <QTest>

#include <memory>

using platform::DrawOp;
using platform::FillStyle;

namespace {

// Colours no map picture uses, so a drawn pixel is told apart from the map.
constexpr int32_t Magenta = 0xFF00FF;
// Blue sits in the high byte, the order FromBgr takes, so 0xFFFF00 is cyan and not yellow; magenta
// reads the same either way.
constexpr int32_t Cyan = 0xFFFF00;

// Latitude comes first in each pair: {10, 20} is drawn at x 2000, y 1000.
std::vector<PositionClass> Points(std::initializer_list<std::pair<float, float>> latLong) {
    std::vector<PositionClass> v;
    for (const auto& [lat, lon] : latLong)
        v.emplace_back(lat, lon);
    return v;
}

// A path of n points gives n - 1 lines when no segment is skipped; the ring and the end dots are
// circles and don't count.
int CountLines(const std::vector<DrawOp>& ops) {
    return int(std::count_if(ops.begin(), ops.end(),
                             [](const DrawOp& op) { return op.kind == DrawOp::Line; }));
}

} // namespace

class TestGreatCirclePath : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void skipRule_data();
    void skipRule();
    void plotsRingDotsAndLinesWithTheirSettings();
    void wrapAt180IsSkippedEndsStillDrawn();
    void primeMeridianCrossingIsDrawn_data();
    void primeMeridianCrossingIsDrawn();
    void originEqualToDestination();
    void drawHidesFindLabelAndKeepsState();
    void endLabels_data();
    void endLabels();

private:
    // Grabbing makes the widget paint. The wrap test plots nothing itself, so it must set
    // WorldMapState and call this before it reads the overlay.
    QImage Rendered() { return world->Picture2()->grab().toImage(); }
    bool MagentaNear(const QImage& img, float lat, float lon) const;

    std::unique_ptr<platform::testing::TempSettings> settings;
    std::unique_ptr<FakeMapHost> host;
    // Assigned afresh by init(); cleanup() closes its sub window and doesn't delete through this
    // pointer.
    frmWorldGrid* world = nullptr;
};

// The ends, colours and locator length are set before Load(), because loading already draws the
// default path and writes the end labels from them.
void TestGreatCirclePath::init() {
    settings = std::make_unique<platform::testing::TempSettings>();
    host = std::make_unique<FakeMapHost>();
    DefaultOrigin = PositionClass(40.6F, -75.3F);
    DefaultDestination = PositionClass(51.5F, -0.12F);
    LocatorLength = 4;
    OriginColor = Magenta;
    DestColor = Cyan;
    world = new frmWorldGrid(*host);
    world->Load();
}

// The window holds a reference to the host, so it is closed before the host goes. The circles and
// the map state are globals and would otherwise carry over into the next test.
void TestGreatCirclePath::cleanup() {
    world->SubWindow()->close();
    host.reset();
    settings.reset();
    WorldGreatCircle.reset();
    ActiveGreatCircle.reset();
    WorldMapState = 0;
}

// Degrees become map units and then pixels. The border width is added because the grabbed image
// includes the border, while the scale counts from inside it. Searching the 3 by 3 pixels around
// the spot absorbs rounding.
bool TestGreatCirclePath::MagentaNear(const QImage& img, float lat, float lon) const {
    const QPointF p = world->Picture2()->Scale().ToPixels(lon * 100.0F, lat * 100.0F) +
                      QPointF(world->Picture2()->BorderWidth(), world->Picture2()->BorderWidth());
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (img.pixelColor(int(p.x()) + dx, int(p.y()) + dy) == platform::FromBgr(Magenta))
                return true;
    return false;
}

// Only the length of the jump decides, not the sign change: 18000 to -17900 is 35900 units and is
// skipped, -200 to 50 is 250 and is drawn. The limit itself still counts as drawn: -9000 to 9000
// is exactly 18000, one unit more is skipped.
void TestGreatCirclePath::skipRule_data() {
    QTest::addColumn<float>("x1");
    QTest::addColumn<float>("x2");
    QTest::addColumn<bool>("skipped");
    QTest::newRow("180 to -179 wraps") << 18000.0F << -17900.0F << true;
    QTest::newRow("-179 to 180 wraps") << -17900.0F << 18000.0F << true;
    QTest::newRow("179 to 180 same side") << 17900.0F << 18000.0F << false;
    QTest::newRow("through 0 exactly") << -100.0F << 0.0F << false;
    QTest::newRow("within 0.01 of 0") << 1.0F << -500.0F << false;
    QTest::newRow("2 W to 0.5 E crosses 0") << -200.0F << 50.0F << false;
    QTest::newRow("0.5 W to 0.7 E crosses 0") << -50.0F << 70.0F << false;
    QTest::newRow("wide jump at the threshold") << -9000.0F << 9000.0F << false;
    QTest::newRow("just past the threshold") << -9000.0F << 9001.0F << true;
}

void TestGreatCirclePath::skipRule() {
    QFETCH(float, x1);
    QFETCH(float, x2);
    QTEST(SkipSegment(x1, x2), "skipped");
}

void TestGreatCirclePath::plotsRingDotsAndLinesWithTheirSettings() {
    GreatCircleClass circle;
    circle.SetColPoints(Points({{10, 20}, {11, 21}, {12, 22}}));
    PlotGreatCircle(*world, circle, 150, 750);
    const auto& ops = world->Picture2()->Overlay();
    // Ring, origin dot, two lines for three points, destination dot, in that order; the indexes
    // below depend on it.
    QCOMPARE(ops.size(), std::size_t(5));
    const QColor origin = platform::FromBgr(Magenta);
    // Ring: 1 px, hollow; origin dot: solid; path 2 px; destination dot solid.
    QCOMPARE(ops[0].kind, DrawOp::Circle);
    // For a circle x2 carries its size: the ring takes the last argument, 750, and the dot the one
    // before it, 150.
    QCOMPARE(ops[0].x2, 750.0F);
    QCOMPARE(ops[0].fill, FillStyle::Transparent);
    QCOMPARE(ops[0].drawWidth, 1);
    QCOMPARE(ops[0].color, origin);
    QCOMPARE(ops[1].x2, 150.0F);
    QCOMPARE(ops[1].fill, FillStyle::Solid);
    QCOMPARE(ops[1].fillColor, origin);
    QCOMPARE(ops[2].kind, DrawOp::Line);
    QCOMPARE(ops[2].drawWidth, 2);
    QCOMPARE(ops[2].x1, 2000.0F);
    QCOMPARE(ops[2].y2, 1100.0F);
    QCOMPARE(ops[4].kind, DrawOp::Circle);
    QCOMPARE(ops[4].x1, 2200.0F);
    QCOMPARE(ops[4].y1, 1200.0F);
    QCOMPARE(ops[4].fill, FillStyle::Solid);
    QCOMPARE(ops[4].fillColor, platform::FromBgr(Cyan));
    QCOMPARE(ops[4].color, platform::FromBgr(Cyan));
    QCOMPARE(ops[4].drawWidth, 1);
    // Left for the next drawing.
    QCOMPARE(world->Picture2()->DrawWidth(), 1);
    QCOMPARE(world->Picture2()->FillStyleValue(), FillStyle::Transparent);
    // The fill colour is not put back; it stays as the destination dot set it.
    QCOMPARE(world->Picture2()->FillColor(), platform::FromBgr(Cyan));
}

void TestGreatCirclePath::wrapAt180IsSkippedEndsStillDrawn() {
    CreatedCircle(WorldGreatCircle)
        .SetColPoints(Points({{10, 177},
                              {10, 178},
                              {10, 179},
                              {10, 180},
                              {10, -179},
                              {10, -178},
                              {10, -177},
                              {10, -176}}));
    WorldMapState = 1;
    const QImage img = Rendered();
    const auto& ops = world->Picture2()->Overlay();
    // Eight points make seven segments, and the one from 180 to -179 is left out. The circles are
    // the ring and the two end dots.
    QCOMPARE(CountLines(ops), 6);
    QCOMPARE(std::count_if(ops.begin(), ops.end(),
                           [](const DrawOp& op) { return op.kind == DrawOp::Circle; }),
             3);
    QVERIFY(MagentaNear(img, 10.0F, 178.5F));
    // Beyond the gap the path goes on in the origin colour, so skipping one segment must not end
    // the drawing.
    QVERIFY(MagentaNear(img, 10.0F, -178.5F));
    QVERIFY(MagentaNear(img, 10.0F, -177.5F));
    // The line straight across the map is not there.
    QVERIFY(!MagentaNear(img, 10.0F, 60.0F));
    QVERIFY(!MagentaNear(img, 10.0F, -60.0F));
}

void TestGreatCirclePath::primeMeridianCrossingIsDrawn_data() {
    QTest::addColumn<float>("originLong");
    QTest::addColumn<float>("destLong");
    QTest::newRow("2 W to 0.5 E") << -2.0F << 0.5F;
    QTest::newRow("0.5 W to 0.7 E") << -0.5F << 0.7F;
}

void TestGreatCirclePath::primeMeridianCrossingIsDrawn() {
    QFETCH(float, originLong);
    QFETCH(float, destLong);
    // Ends are passed in hundredths of a degree, latitude before longitude: -2.0 goes in as -200
    // and 0.5 as 50.
    DrawGreatCircle(*world, CreatedCircle(WorldGreatCircle), 5000, originLong * 100, 5000,
                    destLong * 100, 150, 750);
    WorldMapState = 1;
    const auto& points = WorldGreatCircle->colPoints();
    QVERIFY(points.size() >= 2);
    QCOMPARE(points.back().Longitude(), destLong);
    const QImage img = Rendered();
    // One line fewer than points means that no segment was dropped, however many points the path
    // was given.
    QCOMPARE(CountLines(world->Picture2()->Overlay()), int(points.size()) - 1);
    // The segment over 0 degrees is there; the ends keep their dots.
    QVERIFY(MagentaNear(img, 50.0F, 0.0F));
    QCOMPARE(world->Picture2()->Overlay().back().kind, DrawOp::Circle);
}

// The overlay is read without a grab, as DrawGreatCircle plots at once. With both ends equal the
// ring and both dots must still come out, so ops[1] is the origin dot and the last operation the
// destination dot.
void TestGreatCirclePath::originEqualToDestination() {
    DrawGreatCircle(*world, CreatedCircle(WorldGreatCircle), 4000, 1000, 4000, 1000, 150, 750);
    const auto& ops = world->Picture2()->Overlay();
    QCOMPARE(CountLines(ops), int(WorldGreatCircle->colPoints().size()) - 1);
    QCOMPARE(ops.front().x2, 750.0F);
    // The destination dot lies over the origin dot, in its own colour.
    QCOMPARE(ops.back().x1, ops[1].x1);
    QCOMPARE(ops.back().y1, ops[1].y1);
    QCOMPARE(ops.back().fillColor, platform::FromBgr(Cyan));
}

void TestGreatCirclePath::drawHidesFindLabelAndKeepsState() {
    world->lblFindGrid()->show();
    WorldMapState = 2;
    // Comparing with a count taken here leaves out the caption changes made while the window was
    // loading.
    const int captions = host->changeCaptions;
    DrawGreatCircle(*world, CreatedCircle(WorldGreatCircle), 4060, -7530, 5150, -12, 150, 750);
    QVERIFY(world->lblFindGrid()->isHidden());
    QCOMPARE(WorldMapState, int16_t(2));
    QCOMPARE(host->changeCaptions, captions + 1);
    QCOMPARE(host->lastCircle, WorldGreatCircle.get());
}

// Minutes are the fraction of a degree times 60: 40.6 gives 40 36.0, and -0.12 gives 000 07.2 W.
// Length 6 adds two letters to the same square.
void TestGreatCirclePath::endLabels_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("dest");
    QTest::newRow("locator length 4") << 4 << "Origin  40 36.0 N  075 18.0 W  FN20"
                                      << "Destination  51 30.0 N  000 07.2 W  IO91";
    QTest::newRow("locator length 6") << 6 << "Origin  40 36.0 N  075 18.0 W  FN20IO"
                                      << "Destination  51 30.0 N  000 07.2 W  IO91WL";
}

void TestGreatCirclePath::endLabels() {
    QFETCH(int, length);
    // Loading drew the default path and wrote the labels at length 4.
    LocatorLength = int16_t(length);
    // Changing LocatorLength alone leaves the old text standing; the labels are written again here
    // from the circle that loading created.
    ShowOriginDestLabels(*world, *WorldGreatCircle);
    QTEST(world->LabelOrigin()->text(), "origin");
    QTEST(world->LabelDest()->text(), "dest");
}

QTEST_MAIN(TestGreatCirclePath)
#include "tst_greatcirclepath.moc"
