/*
 * Checks ComputeMapLayout, the arithmetic that places a map window's parts in twips for a given
 * window size and map box size. Window builds the input for a first layout and After builds the
 * next one from an earlier result, so a chain of resizes can be followed without widgets. The
 * table rows pin positions and scroll ranges at chosen sizes, and layout then checks by formula
 * the parts that hang off picture1. The other two tests follow the scroll position through several
 * layouts and at the start.
 */
#include "maps/maplayout.h"

#include <QTest>

Q_DECLARE_METATYPE(MapLayoutInput)
Q_DECLARE_METATYPE(TwipRect)

namespace {

// Window sizes are twips and box sizes are pixels, at 15 twips a pixel: 747 by 411 pixels is a map
// of 11205 by 6165 twips. The bar values keep their defaults, as for a window laid out for the
// first time.
MapLayoutInput Window(double w, double h, int boxW = 747, int boxH = 411) {
    MapLayoutInput in;
    in.innerWidth = w;
    in.innerHeight = h;
    in.boxWidthPixels = boxW;
    in.boxHeightPixels = boxH;
    return in;
}

// The next layout starts from the bars the last one left.
MapLayoutInput After(const MapLayout& prev, double w, double h) {
    MapLayoutInput in = Window(w, h);
    in.hValue = prev.hValue;
    in.hMax = prev.hMax;
    in.vValue = prev.vValue;
    in.vMax = prev.vMax;
    // The fraction has to travel with the bar values: once the whole map fits, Max is 0 and value
    // over Max no longer tells where the map stood.
    in.scrollFraction = prev.scrollFraction;
    return in;
}

} // namespace

class TestMapLayout : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void fractionSurvivesWholeMapShown();
    void firstLayoutShowsTopLeft();
};

void TestMapLayout::layout_data() {
    QTest::addColumn<MapLayoutInput>("in");
    QTest::addColumn<TwipRect>("picture1");
    QTest::addColumn<int>("textGridLeft");
    QTest::addColumn<int>("vScrollLeft");
    QTest::addColumn<int>("hScrollTop");
    QTest::addColumn<TwipRect>("labelDest");
    QTest::addColumn<int>("hMax");
    QTest::addColumn<int>("vMax");
    QTest::addColumn<bool>("hEnabled");
    QTest::addColumn<bool>("vEnabled");

    // The parts around the picture take 625 twips of the width and 1185 of the height, so 6195 by
    // 4000 leaves 5570 by 2815. Each bar's Max is the hidden part of the map: 11205 - 5570 = 5635
    // and 6165 - 2815 = 3350.
    QTest::newRow("width 6195 gives 5570 at 125")
        << Window(6195, 4000) << TwipRect{125, 485, 5570, 2815} << 4695 << 5820 << 3400
        << TwipRect{2910, 3700, 2785, 280} << 5635 << 3350 << true << true;
    // Half of 5585 is 2792.5, which goes to the even 2792, while 8375 in the next rows gives
    // 4187.5 and so 4188.
    QTest::newRow("width 6210 follows the window")
        << Window(6210, 4000) << TwipRect{125, 485, 5585, 2815} << 4710 << 5835 << 3400
        << TwipRect{2917, 3700, 2792, 280} << 5620 << 3350 << true << true;
    QTest::newRow("height 1500 gives 315 at 100")
        << Window(9000, 1500) << TwipRect{125, 485, 8375, 315} << 7500 << 8625 << 900
        << TwipRect{4313, 1200, 4188, 280} << 2830 << 5850 << true << true;
    QTest::newRow("height 1515 follows the window")
        << Window(9000, 1515) << TwipRect{125, 485, 8375, 330} << 7500 << 8625 << 915
        << TwipRect{4313, 1215, 4188, 280} << 2830 << 5835 << true << true;
    QTest::newRow("big window centred, bars off")
        << Window(13000, 8000) << TwipRect{710, 810, 11205, 6165} << 10915 << 12040 << 7075
        << TwipRect{6312, 7375, 5602, 280} << 0 << 0 << false << false;
    // The spare width is halved and rounded before the margin of 125 is added: 11831 - 11205 - 625
    // = 1 gives 0.5, then 0, so left is 125. Two twips more give 1.5, then 2, so left is 127.
    QTest::newRow("centring half twip to even, down")
        << Window(11831, 7351) << TwipRect{125, 485, 11205, 6165} << 10330 << 11455 << 6750
        << TwipRect{5727, 7050, 5602, 280} << 0 << 0 << false << false;
    QTest::newRow("centring half twip to even, up")
        << Window(11833, 7353) << TwipRect{127, 487, 11205, 6165} << 10332 << 11457 << 6752
        << TwipRect{5729, 7052, 5602, 280} << 0 << 0 << false << false;
    QTest::newRow("World box 521 x 381")
        << Window(9000, 8000, 521, 381) << TwipRect{405, 1035, 7815, 5715} << 7220 << 8345 << 6850
        << TwipRect{4313, 7150, 3908, 280} << 0 << 0 << false << false;
    // A width of 6000 less 625 would be 5375, yet picture1 stays at 5570, so the horizontal Max is
    // 7815 - 5570 = 2245.
    QTest::newRow("World narrow") << Window(6000, 5000, 521, 381) << TwipRect{125, 485, 5570, 3815}
                                  << 4695 << 5820 << 4400 << TwipRect{2910, 4700, 2785, 280} << 2245
                                  << 1900 << true << true;
    QTest::newRow("fractional inner size rounds first")
        << Window(6194.5, 1500.4) << TwipRect{125, 485, 5570, 315} << 4695 << 5820 << 900
        << TwipRect{2910, 1200, 2785, 280} << 5635 << 5850 << true << true;
}

void TestMapLayout::layout() {
    QFETCH(MapLayoutInput, in);
    const MapLayout out = ComputeMapLayout(in);
    QTEST(out.picture1, "picture1");
    QTEST(out.textGrid.left, "textGridLeft");
    QTEST(out.vScroll.left, "vScrollLeft");
    QTEST(out.hScroll.top, "hScrollTop");
    QTEST(out.labelDest, "labelDest");
    QTEST(out.hMax, "hMax");
    QTEST(out.vMax, "vMax");
    QTEST(out.hEnabled, "hEnabled");
    QTEST(out.vEnabled, "vEnabled");

    // The parts every row shares, tied to the viewport.
    const TwipRect& p = out.picture1;
    QCOMPARE(out.textLat, (TwipRect{p.left, p.top - 385, 1785, 285}));
    QCOMPARE(out.textLong, (TwipRect{p.left + 2285, p.top - 385, 1785, 285}));
    QCOMPARE(out.vScroll, (TwipRect{p.left + p.width + 125, p.top, 250, p.height}));
    QCOMPARE(out.hScroll, (TwipRect{p.left, p.top + p.height + 100, p.width, 250}));
    QCOMPARE(out.labelOrigin.left, p.left);
    QCOMPARE(out.labelOrigin.width, out.labelDest.width);
    QCOMPARE(out.labelOrigin.top, p.top + p.height + 400);
}

void TestMapLayout::fractionSurvivesWholeMapShown() {
    MapLayoutInput small = Window(9000, 6000);
    small.hValue = 2830; // fully right of Max 2830
    small.hMax = 2830;
    small.vValue = 675; // half of Max 1350
    small.vMax = 1350;
    const MapLayout first = ComputeMapLayout(small);
    QCOMPARE(first.hValue, 2830);
    QCOMPARE(first.vValue, 675);

    const MapLayout big = ComputeMapLayout(After(first, 14000, 9000));
    QCOMPARE(big.hMax, 0);
    QCOMPARE(big.hValue, 0);
    QCOMPARE(big.scrollFraction[0], 1.0F);

    const MapLayout again = ComputeMapLayout(After(big, 9000, 6000));
    QCOMPARE(again.hMax, 2830);
    QCOMPARE(again.hValue, 2830);
    QCOMPARE(again.vValue, 675);

    // A narrower window keeps the fraction, not the twips.
    const MapLayout narrow = ComputeMapLayout(After(again, 6195, 6000));
    QCOMPARE(narrow.hMax, 5635);
    QCOMPARE(narrow.hValue, 5635);
}

void TestMapLayout::firstLayoutShowsTopLeft() {
    const MapLayout out = ComputeMapLayout(Window(7000, 4000));
    QCOMPARE(out.hValue, 0);
    QCOMPARE(out.vValue, 0);
    // With both Max values above 0, the zero positions come from the starting state and not from a
    // map that fits whole.
    QVERIFY(out.hMax > 0 && out.vMax > 0);
}

QTEST_APPLESS_MAIN(TestMapLayout)
#include "tst_maplayout.moc"
