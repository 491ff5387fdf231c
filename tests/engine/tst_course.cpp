/*
 * Checks the courses and distances GreatCircleClass works out between two ends, in nautical miles
 * at 60 to a degree and in degrees clockwise from north. Between sets the ends and calculates
 * nothing; the tests then call the calculation they need. Mode 1 gives distance and initial
 * course, mode 2 adds the long way round and mode 3 fills the path points, with results kept in
 * the object from one call to the next. The _data slots supply the rows for the slots they are
 * named after, which Qt Test runs once per row.
 */
#include "engine/greatcircleclass.h"

#include <QTest>

#include <cmath>

namespace {

GreatCircleClass Between(float lat1, float lon1, float lat2, float lon2) {
    GreatCircleClass g;
    g.SetOriginLat(lat1);
    g.SetOriginLong(lon1);
    g.SetDestLat(lat2);
    g.SetDestLong(lon2);
    return g;
}

// Figures are compared at one decimal, as they are shown.
double Tenths(double v) {
    return std::round(v * 10.0) / 10.0;
}

} // namespace

class TestCourse : public QObject {
    Q_OBJECT
private slots:
    void courseAndDistance_data();
    void courseAndDistance();
    void onePlaceFillsThePathInEveryMode_data();
    void onePlaceFillsThePathInEveryMode();
    void longPath_data();
    void longPath();
    void finalCourseIsAlwaysZero();
    void propertiesRoundTo32Bits();
    void earlyEndKeepsEarlierResults();
    void colPointsCanBeReplacedAndReleased();
};

void TestCourse::courseAndDistance_data() {
    QTest::addColumn<float>("lat1");
    QTest::addColumn<float>("lon1");
    QTest::addColumn<float>("lat2");
    QTest::addColumn<float>("lon2");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("course");
    QTest::addColumn<double>("reverse");

    QTest::newRow("New York to London")
        << 40.6F << -75.3F << 51.5F << -0.12F << 3056.1 << 50.8 << 289.0;
    QTest::newRow("southern origin, westward")
        << -33.9F << 151.2F << 51.5F << -0.12F << 9170.9 << 319.1 << 60.8;
    QTest::newRow("eastward across 180")
        << 35.0F << 139.7F << 37.8F << -122.4F << 4486.6 << 54.2 << 302.8;
    QTest::newRow("identical ends") << 40.6F << -75.3F << 40.6F << -75.3F << 0.0 << 0.0 << 0.0;
    // Antipodal ends are half the circle apart, not the 45 degrees of the
    // unguarded arc cosine; the course keeps the eastward/westward rule.
    QTest::newRow("antipodal on the equator")
        << 0.0F << 0.0F << 0.0F << 180.0F << 10800.0 << 90.0 << 270.0;
    // The longitude difference is -170 - 10 = -180 and is not folded to 180, so the path counts as
    // westward: 270 out and 90 back.
    QTest::newRow("antipodal, unfolded 180 is westward")
        << 0.0F << 10.0F << 0.0F << -170.0F << 10800.0 << 270.0 << 90.0;
    QTest::newRow("antipodal off the equator")
        << 40.0F << 0.0F << -40.0F << 180.0F << 10800.0 << 90.0 << 270.0;
    // 180 E and 180 W are one place: no 135-degree arc.
    QTest::newRow("180 E and 180 W on the equator")
        << 0.0F << 180.0F << 0.0F << -180.0F << 0.0 << 0.0 << 0.0;
    QTest::newRow("180 W and 180 E on the equator")
        << 0.0F << -180.0F << 0.0F << 180.0F << 0.0 << 0.0 << 0.0;
    QTest::newRow("180 E and 180 W on a parallel")
        << 40.0F << 180.0F << 40.0F << -180.0F << 0.0 << 0.0 << 0.0;
    QTest::newRow("both at the north pole") << 90.0F << 0.0F << 90.0F << 50.0F << 0.0 << 0.0 << 0.0;
    // Over a pole the path leaves towards it, whichever end lies further north.
    QTest::newRow("over the north pole, destination south")
        << 80.0F << 0.0F << 70.0F << 180.0F << 1800.0 << 0.0 << 0.0;
    QTest::newRow("over the south pole, destination north")
        << -80.0F << 0.0F << -70.0F << 180.0F << 1800.0 << 180.0 << 180.0;
    // Over the north pole the way is 100 + 60 = 160 degrees, or 9600 miles; over the south pole it
    // would be 80 + 120 = 200 degrees. Both ends face the same pole, so course and reverse course
    // are both 0.
    QTest::newRow("from the south over the north pole")
        << -10.0F << 0.0F << 30.0F << 180.0F << 9600.0 << 0.0 << 0.0;
    QTest::newRow("along a meridian northwards")
        << 10.0F << 20.0F << 50.0F << 20.0F << 2400.0 << 0.0 << 180.0;
    QTest::newRow("along a meridian southwards")
        << -10.0F << 20.0F << -50.0F << 20.0F << 2400.0 << 180.0 << 0.0;
    QTest::newRow("along a meridian across the equator")
        << -30.0F << -60.0F << 30.0F << -60.0F << 3600.0 << 0.0 << 180.0;
    QTest::newRow("along the equator") << 0.0F << 0.0F << 0.0F << 50.0F << 3000.0 << 90.0 << 270.0;
}

void TestCourse::courseAndDistance() {
    QFETCH(float, lat1);
    QFETCH(float, lon1);
    QFETCH(float, lat2);
    QFETCH(float, lon2);
    QFETCH(double, distance);
    QFETCH(double, course);
    QFETCH(double, reverse);

    GreatCircleClass g = Between(lat1, lon1, lat2, lon2);
    g.CalculateCourseDistance(1);
    g.CalculateReverseCourse();
    QVERIFY(std::isfinite(g.Distance()) && std::isfinite(g.InitialCourse()));
    QCOMPARE(Tenths(g.Distance()), distance);
    // 360.0 at one decimal is the same heading as 0.0.
    QCOMPARE(std::fmod(Tenths(g.InitialCourse()), 360.0), course);
    QCOMPARE(std::fmod(Tenths(g.ReverseCourse()), 360.0), reverse);
    // Checked on the unrounded values, because the fmod above would let a heading of exactly 360
    // pass as 0.
    QVERIFY(g.InitialCourse() >= 0.0F && g.InitialCourse() < 360.0F);
    QVERIFY(g.ReverseCourse() >= 0.0F && g.ReverseCourse() < 360.0F);

    // The reverse course depends on the ends alone.
    GreatCircleClass fresh = Between(lat1, lon1, lat2, lon2);
    fresh.CalculateReverseCourse();
    QCOMPARE(fresh.ReverseCourse(), g.ReverseCourse());
    // Still at its initial zero: the reverse course neither needs nor runs the forward
    // calculation.
    QCOMPARE(fresh.Distance(), 0.0F);
}

void TestCourse::onePlaceFillsThePathInEveryMode_data() {
    QTest::addColumn<float>("lon2");
    // The mode is a short in the column, the rows and QFETCH alike, since Qt Test matches the
    // types exactly; a plain 1 would be an int.
    QTest::addColumn<short>("mode");
    QTest::newRow("identical, mode 1") << 180.0F << short(1);
    QTest::newRow("identical, mode 2") << 180.0F << short(2);
    QTest::newRow("identical, mode 3") << 180.0F << short(3);
    QTest::newRow("180 E and 180 W, mode 1") << -180.0F << short(1);
    QTest::newRow("180 E and 180 W, mode 3") << -180.0F << short(3);
}

// One place yields a path of its two ends even in modes 1 and 2, which leave the path empty
// between separate places. The points keep the longitude as it was entered, so -180 stays -180
// although it is the same meridian as 180.
void TestCourse::onePlaceFillsThePathInEveryMode() {
    QFETCH(float, lon2);
    QFETCH(short, mode);
    GreatCircleClass g = Between(40.0F, 180.0F, 40.0F, lon2);
    g.CalculateCourseDistance(mode);
    QCOMPARE(g.Distance(), 0.0F);
    QCOMPARE(g.InitialCourse(), 0.0F);
    QCOMPARE(g.LongPathDistance(), 0.0F);
    const std::vector<PositionClass>& p = g.colPoints();
    QCOMPARE(p.size(), std::size_t{2});
    QCOMPARE(p[0], PositionClass(40.0F, 180.0F));
    QCOMPARE(p[1], PositionClass(40.0F, lon2));
}

void TestCourse::longPath_data() {
    QTest::addColumn<float>("lat1");
    QTest::addColumn<float>("lon1");
    QTest::addColumn<double>("longCourse");
    QTest::addColumn<double>("longDistance");
    // The long way is the rest of the 21600-mile circle, 21600 - 3056.1 = 18543.9, in the opposite
    // direction, 50.8 + 180 = 230.8. In the next row the sum would pass 360, so it becomes 319.1 -
    // 180 = 139.1.
    QTest::newRow("course below 180") << 40.6F << -75.3F << 230.8 << 18543.9;
    QTest::newRow("course above 180 wraps") << -33.9F << 151.2F << 139.1 << 12429.1;
}

void TestCourse::longPath() {
    QFETCH(float, lat1);
    QFETCH(float, lon1);
    QFETCH(double, longCourse);
    QFETCH(double, longDistance);
    GreatCircleClass g = Between(lat1, lon1, 51.5F, -0.12F);
    g.CalculateCourseDistance(1);
    // Mode 1 runs first on a fresh object, so the zero shows that it leaves the long path alone.
    QCOMPARE(g.LongPathDistance(), 0.0F);
    g.CalculateCourseDistance(2);
    QCOMPARE(Tenths(g.LongPathCourse()), longCourse);
    QCOMPARE(Tenths(g.LongPathDistance()), longDistance);
    QVERIFY(g.colPoints().empty());
}

void TestCourse::finalCourseIsAlwaysZero() {
    GreatCircleClass g = Between(40.6F, -75.3F, 51.5F, -0.12F);
    QCOMPARE(g.FinalCourse(), 0.0F);
    g.CalculateCourseDistance(3);
    g.CalculateFinalCourse();
    QCOMPARE(g.FinalCourse(), 0.0F);
    QCOMPARE(Tenths(g.InitialCourse()), 50.8);
}

void TestCourse::propertiesRoundTo32Bits() {
    GreatCircleClass g;
    QCOMPARE(g.Interval(), int16_t{1});
    g.SetOriginLat(40.6F);
    g.SetOriginLong(-75.3F);
    g.SetDestLat(51.5F);
    g.SetDestLong(-0.12F);
    QCOMPARE(g.OriginLat(), 40.6F);
    QCOMPARE(g.OriginLong(), -75.3F);
    QCOMPARE(g.DestLat(), 51.5F);
    QCOMPARE(g.DestLong(), -0.12F);
    g.CalculateCourseDistance(1);
    // The 64-bit result, not a float recomputation.
    QCOMPARE(g.Distance(), static_cast<float>(3056.1116));
    g.SetReverseCourse(12.5F);
    QCOMPARE(g.ReverseCourse(), 12.5F);
    g.SetLatitude(1.1F);
    QCOMPARE(g.Latitude(), 1.1F);
}

// With both ends on one place the second run stops early: it sets the distance to 0 but leaves the
// long-path course of the first run, 230.8. A caller has to look at the distance before using that
// course.
void TestCourse::earlyEndKeepsEarlierResults() {
    GreatCircleClass g = Between(40.6F, -75.3F, 51.5F, -0.12F);
    g.CalculateCourseDistance(2);
    g.SetOriginLat(51.5F);
    g.SetOriginLong(-0.12F);
    g.CalculateCourseDistance(2);
    QCOMPARE(g.Distance(), 0.0F);
    QCOMPARE(Tenths(g.LongPathCourse()), 230.8);
}

// The ends are half a degree apart, too close for a computed point, so a run adds just the two
// ends. Two runs give 4 points; one supplied point plus a run gives 3, with the supplied one in
// front.
void TestCourse::colPointsCanBeReplacedAndReleased() {
    GreatCircleClass g = Between(20.0F, 20.0F, 20.0F, 20.5F);
    g.CalculateCourseDistance(3);
    g.CalculateCourseDistance(3);
    QCOMPARE(g.colPoints().size(), std::size_t{4}); // each run appends a path
    g.SetColPoints({PositionClass(1.0F, 2.0F)});
    g.CalculateCourseDistance(3);
    QCOMPARE(g.colPoints().size(), std::size_t{3});
    QCOMPARE(g.colPoints().front(), PositionClass(1.0F, 2.0F));
    g.ReleaseColPoints();
    QVERIFY(g.colPoints().empty());
}

QTEST_GUILESS_MAIN(TestCourse)
#include "tst_course.moc"
