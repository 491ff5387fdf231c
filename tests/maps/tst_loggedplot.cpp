/*
 * Checks how logged grid squares are plotted as hatched boxes on the US map. A test fills the
 * global grid entries, calls PlotLoggedGrids() and compares the picture's persistent image with
 * the bare map, or with the same boxes painted one at a time through RenderDrawOp. The boxes
 * belong to the persistent image, while the great circle path lies above them in the overlay and
 * is seen only in a grab. Plot mode, band, colours and entries are globals, so init() sets them
 * and cleanup() clears what could leak into the next test. Positions are in hundredths of a
 * degree.
 */
#include "fakemaphost.h"

#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "maps/loggedplot.h"
#include "maps/mapstate.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "logdata/logstate.h"
#include "platform/color.h"
#include "platform/testing/tempsettings.h"

#include "tests/logdata/trktestutil.h"

#include <QPainter>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Takes latitude before longitude, in hundredths of a degree, for the south-west corner of the
// square. Bands count from 1, so slot 0 of BandStatus is left alone.
GridEntry Square(const char* name, float lat, float lon, int16_t band1, int16_t band2 = 0) {
    GridEntry e;
    e.Square = QString::fromLatin1(name);
    e.SquareLat = lat;
    e.SquareLong = lon;
    e.BandStatus[1] = band1;
    e.BandStatus[2] = band2;
    return e;
}

// The pixels where the persistent image differs from the bare map.
QRect ChangedPixels(const platform::PictureBox& box) {
    const QImage& now = box.PersistentImage();
    const QImage& bare = box.Picture();
    // Uniting an empty rectangle with another gives the other, so this grows into the smallest
    // rectangle around all differences and stays empty when there are none.
    QRect changed;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (now.pixel(x, y) != bare.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// A square is 200 units wide and 100 high, and the box covers nine tenths of each from the
// south-west corner: -7200, 4300 reaches to -7020, 4390. Pen width, hatch and colours must match
// what the plot uses, or the pixel comparisons fail.
platform::DrawOp BoxOp(float lon, float lat, const QColor& worked) {
    platform::DrawOp op;
    op.kind = platform::DrawOp::Box;
    op.x1 = lon;
    op.y1 = lat;
    op.x2 = lon + 180;
    op.y2 = lat + 90;
    op.color = worked;
    op.drawWidth = 2;
    op.fill = platform::FillStyle::DiagonalCross;
    op.fillColor = worked;
    return op;
}

// The plot as the painter draws it, box after box on the bare picture.
struct Painted {
    QImage image;
    // Four for each box, including those that fall outside the image.
    std::vector<QPointF> corners; // image pixels
};

Painted PaintedBoxByBox(const QImage& bare, const platform::PictureScale& scale,
                        const std::vector<platform::DrawOp>& ops) {
    // The picture is copied into the result, so painting leaves the caller's bare map as it was.
    Painted out{bare, {}};
    QPainter p(&out.image);
    // The scale yields screen pixels, and the painter allows for the density by itself. The
    // corners are used to index image pixels, so they need the factor: at a ratio of 2, (10, 20)
    // becomes (20, 40).
    const qreal dpr = bare.devicePixelRatio();
    for (const platform::DrawOp& op : ops) {
        platform::RenderDrawOp(p, scale, op);
        for (const QPointF c : {scale.ToPixels(op.x1, op.y1), scale.ToPixels(op.x2, op.y2),
                                scale.ToPixels(op.x1, op.y2), scale.ToPixels(op.x2, op.y1)})
            out.corners.push_back(c * dpr);
    }
    return out;
}

// States the selection rule apart from the code under test: an entry is drawn if its status on the
// current band equals PlotMode or is 2. Mode 1 thus takes 1 and 2, mode 2 only 2. Log order is
// kept, since later boxes paint over earlier ones.
std::vector<platform::DrawOp> PlottedOps() {
    std::vector<platform::DrawOp> ops;
    const QColor worked = platform::FromBgr(WorkedColor);
    // GridEntries is indexed from 1, so the count itself is a valid index.
    for (int i = 1; i <= GridEntries.count(); ++i) {
        const GridEntry& e = GridEntries[i];
        const int16_t s = e.BandStatus[static_cast<std::size_t>(CurrentBand)];
        if (s == PlotMode || s == 2)
            ops.push_back(BoxOp(e.SquareLong, e.SquareLat, worked));
    }
    return ops;
}

// The painter flattens the pen's rounded corners, so a pixel on their rim may
// come out the other way; everything else must match it pixel for pixel, and
// those few no more than one for every box drawn.
void CompareWithThePainter(const QImage& drawn, const Painted& expected, int boxes) {
    QCOMPARE(drawn.size(), expected.image.size());
    // One and a half screen pixels, turned into image pixels: 1.5 at normal density, 3 at double.
    const qreal reach = 1.5 * drawn.devicePixelRatio();
    QImage nearCorner(drawn.size(), QImage::Format_Mono);
    // A new QImage has undefined contents, so the mask must be cleared before the pixels near
    // corners are set to 1.
    nearCorner.fill(0);
    for (const QPointF c : expected.corners)
        for (int y = int(std::floor(c.y() - reach)); y <= int(c.y() + reach); ++y)
            for (int x = int(std::floor(c.x() - reach)); x <= int(c.x() + reach); ++x)
                if (nearCorner.valid(x, y))
                    nearCorner.setPixel(x, y, 1);
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == expected.image.pixel(x, y))
                continue;
            ++differing;
            // A failed check returns from this helper only, so the caller has to ask whether the
            // test has failed before it goes on.
            QVERIFY2(
                nearCorner.pixelIndex(x, y) == 1,
                qPrintable(QStringLiteral("pixel %1,%2 away from every corner").arg(x).arg(y)));
        }
    QVERIFY2(differing <= boxes,
             qPrintable(QStringLiteral("%1 pixels differ for %2 boxes").arg(differing).arg(boxes)));
}

} // namespace

class TestLoggedPlot : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void selectsByPlotModeAndStatus_data();
    void selectsByPlotModeAndStatus();
    void boxIsNineTenthsOfTheSquareFromItsCorner();
    void plotLiesUnderThePath();
    void replotAndClearStartFromTheBareMap();
    void worldMapCurrentLeavesThePlot();
    void replotDrawsWhatThePainterDraws_data();
    void replotDrawsWhatThePainterDraws();
    void fullLogPlotsItsLastEntry();
    void boxesLandOnTheirSquares_data();
    void boxesLandOnTheirSquares();
    void sharpPictureGetsTheSameBoxes();

private:
    std::unique_ptr<platform::testing::TempSettings> settings;
    std::unique_ptr<FakeMapHost> host;
    // QPointer turns null when its window is destroyed. This lets cleanup() pass over a window
    // that a test never made, such as the world map in most of them.
    QPointer<frmUSGrid> us;
    QPointer<frmWorldGrid> world;
};

// Preferences and an empty log come before the window loads. CurrentBand is 1, so Square()'s first
// status is the one that counts and its second stands for another band.
void TestLoggedPlot::init() {
    settings = std::make_unique<platform::testing::TempSettings>();
    host = std::make_unique<FakeMapHost>();
    DefaultOrigin = PositionClass(40.6F, -75.3F);
    DefaultDestination = PositionClass(51.5F, -0.12F);
    OriginColor = 0x0000FF;
    DestColor = 0xFFFF00;
    WorkedColor = 0xFF00FF;
    PlotMode = 1;
    BandCount = 2;
    CurrentBand = 1;
    ClearGridEntries();
    us = new frmUSGrid(*host);
    us->Load();
    us->USInitialize();
    QCOMPARE(USGridForm(), us.data());
}

// Deleting the sub window takes the map with it at once, which the USGridForm() check relies on;
// the host is released only after the windows that refer to it.
void TestLoggedPlot::cleanup() {
    for (MapWindow* w : {static_cast<MapWindow*>(us.data()), static_cast<MapWindow*>(world.data())})
        if (w)
            delete w->SubWindow();
    QVERIFY(USGridForm() == nullptr);
    host.reset();
    settings.reset();
    USGreatCircle.reset();
    WorldGreatCircle.reset();
    ActiveGreatCircle.reset();
    USMapState = WorldMapState = 0;
    CurrentMap.clear();
    ClearGridEntries();
    PlotMode = 1;
}

// The status is compared for equality and not as a minimum, so 3 is not drawn in mode 1 although
// it is larger. A status of 2 on band 2 doesn't count while band 1 is current.
void TestLoggedPlot::selectsByPlotModeAndStatus_data() {
    QTest::addColumn<int>("plotMode");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("otherBand");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("worked mode draws worked") << 1 << 1 << 0 << true;
    QTest::newRow("worked mode draws verified") << 1 << 2 << 0 << true;
    QTest::newRow("verified mode skips worked") << 2 << 1 << 0 << false;
    QTest::newRow("verified mode draws verified") << 2 << 2 << 0 << true;
    QTest::newRow("not worked is never drawn") << 1 << 0 << 0 << false;
    QTest::newRow("worked only on another band") << 1 << 0 << 2 << false;
    QTest::newRow("foreign status 3 matches nothing") << 1 << 3 << 0 << false;
    QTest::newRow("foreign status -1 matches nothing") << 2 << -1 << 0 << false;
}

void TestLoggedPlot::selectsByPlotModeAndStatus() {
    QFETCH(int, plotMode);
    QFETCH(int, status);
    QFETCH(int, otherBand);
    PlotMode = int16_t(plotMode);
    AppendGridEntry(Square("FN43", 4300, -7200, int16_t(status), int16_t(otherBand)));
    PlotLoggedGrids();
    // Any changed pixel counts as drawn; where the box lies is left to other tests.
    QTEST(!ChangedPixels(*us->Picture2()).isEmpty(), "drawn");

    // The box settings are undone, and drawing is back on the overlay.
    const platform::PictureBox& pic = *us->Picture2();
    QVERIFY(!pic.AutoRedraw());
    QCOMPARE(pic.DrawWidth(), 1);
    QCOMPARE(pic.FillStyleValue(), platform::FillStyle::Transparent);
    QCOMPARE(pic.FillColor(), QColor(Qt::black));
    // No override cursor may stay behind once plotting is done.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestLoggedPlot::boxIsNineTenthsOfTheSquareFromItsCorner() {
    AppendGridEntry(Square("FN43", 4300, -7200, 2));
    PlotLoggedGrids();
    const platform::PictureBox& pic = *us->Picture2();
    const platform::PictureScale scale = pic.Scale();
    // (-7200, 4300) to (-7020, 4390), outlined with a 2-pixel pen.
    const QRectF box = QRectF(scale.ToPixels(-7200, 4390), scale.ToPixels(-7020, 4300));
    const QRect changed = ChangedPixels(pic);
    // A 2-pixel pen reaches about one pixel past the edge on each side; the other half pixel
    // allows for rounding.
    QVERIFY2(qAbs(changed.left() - box.left()) <= 1.5 && qAbs(changed.right() - box.right()) <= 1.5,
             qPrintable(QStringLiteral("columns %1..%2").arg(changed.left()).arg(changed.right())));
    QVERIFY2(qAbs(changed.top() - box.top()) <= 1.5 && qAbs(changed.bottom() - box.bottom()) <= 1.5,
             qPrintable(QStringLiteral("rows %1..%2").arg(changed.top()).arg(changed.bottom())));

    // Outline in the plot colour; the interior hatched, with map between.
    const QRgb worked = platform::FromBgr(WorkedColor).rgb();
    const QImage& img = pic.PersistentImage();
    const int midRow = int(box.center().y());
    QCOMPARE(img.pixel(int(box.left()), midRow), worked);
    int hatch = 0;
    int map = 0;
    // Starts and stops a few pixels inside the box so that the outline isn't counted as hatch.
    for (int x = int(box.left()) + 3; x < int(box.right()) - 2; ++x)
        (img.pixel(x, midRow) == worked ? hatch : map)++;
    QVERIFY(hatch > 0);
    QVERIFY(map > 0);
}

void TestLoggedPlot::plotLiesUnderThePath() {
    // FN20's box covers the path's origin, 40.6 N 75.3 W.
    AppendGridEntry(Square("FN20", 4000, -7600, 2));
    QCOMPARE(USMapState, int16_t(1));
    PlotLoggedGrids();
    const platform::PictureBox& pic = *us->Picture2();
    // The grab puts the overlay over the persistent image, so it shows which of the two is on top.
    const QImage shown = us->Picture2()->grab().toImage();
    const QPoint origin = pic.Scale().ToPixels(-7530, 4060).toPoint();
    QCOMPARE(shown.pixel(origin), platform::FromBgr(OriginColor).rgb());
    // Halfway up the west edge, away from the origin, the box itself must show; without this check
    // a grab that lost the plot would pass.
    const QPoint westEdge = pic.Scale().ToPixels(-7600, 4045).toPoint();
    QCOMPARE(shown.pixel(westEdge), platform::FromBgr(WorkedColor).rgb());
    QVERIFY(!pic.Overlay().empty());
}

void TestLoggedPlot::replotAndClearStartFromTheBareMap() {
    AppendGridEntry(Square("FN42", 4200, -7200, 1));
    AppendGridEntry(Square("FN52", 4200, -7000, 2));
    PlotLoggedGrids();
    const QRect both = ChangedPixels(*us->Picture2());
    // A status change and a replot: only FN52's box stays.
    GridEntries[1].BandStatus[1] = 0;
    PlotLoggedGrids();
    const QRect one = ChangedPixels(*us->Picture2());
    // Drawing over the old plot would leave FN42's box, and with it the old left edge. FN52 lies
    // 200 units further east, so the left edge moves while the right one stays.
    QVERIFY(one.left() > both.left() + 10);
    QCOMPARE(one.right(), both.right());

    ClearUSPlot();
    QVERIFY(ChangedPixels(*us->Picture2()).isEmpty());
    QVERIFY(!us->Picture2()->AutoRedraw());
    // The path stays on top.
    us->Picture2()->grab();
    QVERIFY(!us->Picture2()->Overlay().empty());
}

// With the world map current, plotting and clearing must both leave the US picture alone. EM12 is
// logged after the first plot, so a replot that did happen would show as a difference.
void TestLoggedPlot::worldMapCurrentLeavesThePlot() {
    AppendGridEntry(Square("FN43", 4300, -7200, 2));
    PlotLoggedGrids();
    const QImage before = us->Picture2()->PersistentImage();
    world = new frmWorldGrid(*host);
    world->Load();
    world->WorldInitialize();
    QCOMPARE(CurrentMap, QStringLiteral("World"));
    AppendGridEntry(Square("EM12", 3200, -9800, 2));
    PlotLoggedGrids();
    ClearUSPlot();
    QCOMPARE(us->Picture2()->PersistentImage(), before);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(ChangedPixels(*world->Picture2()).isEmpty());
}

void TestLoggedPlot::replotDrawsWhatThePainterDraws_data() {
    QTest::addColumn<int>("layout");
    QTest::newRow("every square of the map, worked and verified") << 0;
    QTest::newRow("every square of the world, most off the map") << 1;
    QTest::newRow("corners off the grid and over the picture's edges") << 2;
}

// Layout 0 covers the map with 38 rows of 40 squares whose columns alternate between status 1 and
// 2. Layout 1 installs a made-up log, and layout 2 places 600 boxes at uneven positions.
void TestLoggedPlot::replotDrawsWhatThePainterDraws() {
    QFETCH(int, layout);
    if (layout == 1) {
        InstallTrackLog(trktest::MakeLog(10, 32400));
    } else if (layout == 0) {
        for (int lat = 1800; lat < 5600; lat += 100)
            for (int lon = -13400; lon < -5400; lon += 200)
                AppendGridEntry(
                    Square("XX00", float(lat), float(lon), int16_t(lon % 400 == 0 ? 1 : 2)));
    } else {
        // Fractions of a unit and boxes that hang over every edge.
        for (int i = 0; i < 600; ++i)
            AppendGridEntry(Square("XX00", 1700.0F + float(i * 37 % 3900) + float(i % 7) * 0.37F,
                                   -13500.0F + float(i * 53 % 8200) + float(i % 5) * 0.61F, 2));
    }
    const platform::PictureBox& pic = *us->Picture2();
    // A first plot, a replot in another colour, and one in the other mode.
    for (const int32_t color : {0xFF00FF, 0x00FFFF, 0x0000FF}) {
        WorkedColor = color;
        // The third pass switches to verified squares only, so boxes of the first two passes must
        // vanish where a square is merely worked.
        PlotMode = color == 0x0000FF ? 2 : 1;
        PlotLoggedGrids();
        const std::vector<platform::DrawOp> ops = PlottedOps();
        // The expected image starts from the bare picture in every pass, so remains of an earlier
        // plot would show up as differences.
        const Painted expected = PaintedBoxByBox(pic.Picture(), pic.Scale(), ops);
        // Guards against an empty comparison: at least one expected box has to be visible on the
        // map.
        QVERIFY(expected.image != pic.Picture());
        CompareWithThePainter(pic.PersistentImage(), expected, int(ops.size()));
        // Stops after the first bad pass, because a failure inside the helper doesn't leave this
        // function.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestLoggedPlot::fullLogPlotsItsLastEntry() {
    // 32,767 entries, only the last one worked: a 16-bit count never gets there.
    TrackLog log;
    log.BandNames = {QStringLiteral("20m"), QStringLiteral("40m")};
    // All entries begin as copies of one unworked square, so a changed pixel can come only from
    // the last entry, set on the next line.
    log.Entries.resize(MaxGridEntries, Square("AA00", -9000, -18000, 0));
    log.Entries.back() = Square("FN43", 4300, -7200, 1);
    InstallTrackLog(std::move(log));
    QCOMPARE(int(GridCount), MaxGridEntries);
    PlotLoggedGrids();
    const platform::PictureScale scale = us->Picture2()->Scale();
    const QRect changed = ChangedPixels(*us->Picture2());
    QVERIFY(!changed.isEmpty());
    // The middle of FN43's box: halfway from -7200 to -7020 and from 4300 to 4390.
    QVERIFY(changed.contains(scale.ToPixels(-7110, 4345).toPoint()));
}

void TestLoggedPlot::boxesLandOnTheirSquares_data() {
    QTest::addColumn<float>("lon");
    QTest::addColumn<float>("lat");
    QTest::newRow("FN43 in New England") << -7200.0F << 4300.0F;
    QTest::newRow("EM12 in Texas") << -9800.0F << 3200.0F;
    QTest::newRow("DN70 in the Rockies") << -10600.0F << 4000.0F;
    QTest::newRow("CO60 over the west edge") << -13460.0F << 5000.0F;
    QTest::newRow("FO54 over the north edge") << -7000.0F << 5440.0F;
}

void TestLoggedPlot::boxesLandOnTheirSquares() {
    QFETCH(float, lon);
    QFETCH(float, lat);
    AppendGridEntry(Square("XX00", lat, lon, 1));
    PlotLoggedGrids();
    const platform::PictureBox& pic = *us->Picture2();
    const QImage& img = pic.PersistentImage();
    const QImage& bare = pic.Picture();
    const QRgb worked = platform::FromBgr(WorkedColor).rgb();
    // North edge first, as rows count downwards; the box is again 180 by 90 units.
    const QRectF box =
        QRectF(pic.Scale().ToPixels(lon, lat + 90), pic.Scale().ToPixels(lon + 180, lat));
    const QPoint mid = box.center().toPoint();
    // Each edge in the plot colour, the picture untouched 3 pixels beyond it.
    const struct {
        QPoint edge, beyond;
    } edges[] = {{QPoint(int(box.left()), mid.y()), QPoint(int(box.left()) - 3, mid.y())},
                 {QPoint(int(box.right()), mid.y()), QPoint(int(box.right()) + 3, mid.y())},
                 {QPoint(mid.x(), int(box.top())), QPoint(mid.x(), int(box.top()) - 3)},
                 {QPoint(mid.x(), int(box.bottom())), QPoint(mid.x(), int(box.bottom()) + 3)}};
    int seen = 0;
    for (const auto& e : edges) {
        // A box that hangs over the picture has an edge with no pixel to look at, so that edge is
        // passed over.
        if (!img.valid(e.edge))
            continue;
        ++seen;
        QCOMPARE(img.pixel(e.edge), worked);
        if (img.valid(e.beyond))
            QCOMPARE(img.pixel(e.beyond), bare.pixel(e.beyond));
    }
    // A box over one side of the map loses one edge, so three must remain. The count also keeps
    // the test from passing with every edge skipped.
    QVERIFY(seen >= 3);
    // Inside: the hatch in the plot colour with the map between its lines.
    int hatch = 0;
    int map = 0;
    for (int y = int(box.top()) + 3; y < int(box.bottom()) - 2; ++y)
        for (int x = std::max(int(box.left()) + 3, 0); x < int(box.right()) - 2; ++x)
            if (img.valid(x, y))
                (img.pixel(x, y) == worked ? hatch : map)++;
    QVERIFY(hatch > 0);
    // The hatch lines must leave more map than they cover, or the square could no longer be read
    // beneath them.
    QVERIFY(map > hatch);
}

void TestLoggedPlot::sharpPictureGetsTheSameBoxes() {
    // A picture of twice the density: the boxes land on the same screen
    // pixels as the painter, which counts in screen pixels, puts them.
    QImage sharp(1494, 822, QImage::Format_RGB32);
    sharp.fill(QColor(200, 220, 240));
    sharp.setDevicePixelRatio(2.0);
    platform::PictureBox pic;
    pic.SetScale(-13400, 5500, 8000, -3620);
    pic.SetPicture(sharp);
    const QColor worked = platform::FromBgr(WorkedColor);
    std::vector<platform::BoxCorners> boxes;
    std::vector<platform::DrawOp> ops;
    for (int i = 0; i < 300; ++i) {
        // The products scatter the boxes, and the small fractions put corners between whole units:
        // i = 1 gives longitude -13446.39 and latitude 1737.37.
        const float lon = -13500.0F + float(i * 53 % 8200) + float(i % 5) * 0.61F;
        const float lat = 1700.0F + float(i * 37 % 3900) + float(i % 7) * 0.37F;
        // Both lists get the same corners in the same order, so the batch call and the one-by-one
        // painting describe the same plot.
        boxes.push_back({lon, lat, lon + 180, lat + 90});
        ops.push_back(BoxOp(lon, lat, worked));
    }
    // Auto redraw sends the drawing to the persistent image, the one compared below. Fill and pen
    // are set before Boxes() because the call itself is given only corners and a colour, and they
    // have to agree with BoxOp().
    pic.SetAutoRedraw(true);
    pic.SetFillStyle(platform::FillStyle::DiagonalCross);
    pic.SetFillColor(worked);
    pic.SetDrawWidth(2);
    pic.Boxes(boxes, worked);
    pic.SetAutoRedraw(false);
    const Painted expected = PaintedBoxByBox(sharp, pic.Scale(), ops);
    CompareWithThePainter(pic.PersistentImage(), expected, int(ops.size()));
}

QTEST_MAIN(TestLoggedPlot)
#include "tst_loggedplot.moc"
