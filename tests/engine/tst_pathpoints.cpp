/*
 * Checks the points that mode 3 places along a great circle: the origin, computed points one
 * degree of longitude apart, and the destination. PathBetween sets the ends and runs the
 * calculation, which also finds the vertex, the circle's northernmost or southernmost point.
 * CalculatePointLat gives the latitude at a longitude on that circle, so it needs a calculated
 * path first. The computed latitudes are compared with an independent formula, and paths over a
 * pole, where that formula does not apply, have their own rows.
 */
#include "engine/greatcircleclass.h"

#include <QTest>

#include <cmath>
#include <numbers>

namespace {

GreatCircleClass PathBetween(float lat1, float lon1, float lat2, float lon2) {
    GreatCircleClass g;
    g.SetOriginLat(lat1);
    g.SetOriginLong(lon1);
    g.SetDestLat(lat2);
    g.SetDestLong(lon2);
    g.CalculateCourseDistance(3);
    return g;
}

double Hundredths(double v) {
    return std::round(v * 100.0) / 100.0;
}

// Latitude at a longitude of the great circle through two ends, computed
// independently with the full-precision pi.
double CircleLatitude(double lat1, double lon1, double lat2, double lon2, double lon) {
    // The tangents of the two end latitudes are blended: at lon1 the second term is 0 and the
    // first gives tan(lat1). The ends must not share a meridian or lie 180 degrees apart, where
    // the divisor vanishes. Longitudes need no folding, since a sine repeats after 360: Tokyo to
    // San Francisco differs by -262.1, which has the same sine as 97.9.
    constexpr double r = std::numbers::pi / 180.0;
    return std::atan((std::tan(lat1 * r) * std::sin((lon2 - lon) * r) +
                      std::tan(lat2 * r) * std::sin((lon - lon1) * r)) /
                     std::sin((lon2 - lon1) * r)) /
           r;
}

} // namespace

class TestPathPoints : public QObject {
    Q_OBJECT
private slots:
    void chain_data();
    void chain();
    void vertex_data();
    void vertex();
    void pointsLieOnTheGreatCircle_data();
    void pointsLieOnTheGreatCircle();
    void poleVertexKeepsPointsAtThatPole_data();
    void poleVertexKeepsPointsAtThatPole();
    void firstComputedPointOnTheOriginMeridian_data();
    void firstComputedPointOnTheOriginMeridian();
    void pointLatitudeAroundTheVertex();
    void cursorEndsAfterTheLastStep();
};

// For ends at least one degree apart the number of points is the whole part of the longitude
// difference plus 1: 75.18 gives 76, the two ends and 74 computed points from -75 to -2. The
// destination takes the place of a computed point at -1.
void TestPathPoints::chain_data() {
    QTest::addColumn<float>("lat1");
    QTest::addColumn<float>("lon1");
    QTest::addColumn<float>("lat2");
    QTest::addColumn<float>("lon2");
    QTest::addColumn<int>("points");
    QTest::addColumn<float>("firstLon");
    QTest::addColumn<float>("secondLon");
    QTest::addColumn<float>("lastComputedLon");

    QTest::newRow("eastward, 75.18 apart")
        << 40.6F << -75.3F << 51.5F << -0.12F << 76 << -75.0F << -74.0F << -2.0F;
    QTest::newRow("eastward from a whole meridian")
        << 40.0F << -75.0F << 51.5F << 0.0F << 76 << -75.0F << -74.0F << -2.0F;
    QTest::newRow("eastward across 180")
        << 35.0F << 139.7F << 37.8F << -122.4F << 98 << 140.0F << 141.0F << -125.0F;
    QTest::newRow("westward") << -33.9F << 151.2F << 51.5F << -0.12F << 152 << 151.0F << 150.0F
                              << 2.0F;
    QTest::newRow("westward from 180 E")
        << 10.0F << 180.0F << 20.0F << 150.0F << 31 << 180.0F << 179.0F << 152.0F;
    QTest::newRow("eastward from 180 W")
        << 10.0F << -180.0F << 20.0F << -150.0F << 31 << -180.0F << -179.0F << -152.0F;
    // The first computed longitude is kept at 181; the next, 182, is folded to -178. A reader of
    // the points must expect a value beyond 180 here.
    QTest::newRow("eastward from 180 E starts unwrapped")
        << 10.0F << 180.0F << 20.0F << -150.0F << 31 << 181.0F << -178.0F << -151.0F;
    // Too short for a computed point. The three zeros just fill the columns and are not compared.
    QTest::newRow("less than one degree apart")
        << 20.0F << 20.0F << 20.0F << 20.5F << 2 << 0.0F << 0.0F << 0.0F;
    QTest::newRow("identical ends")
        << 40.6F << -75.3F << 40.6F << -75.3F << 2 << 0.0F << 0.0F << 0.0F;
}

void TestPathPoints::chain() {
    QFETCH(float, lat1);
    QFETCH(float, lon1);
    QFETCH(float, lat2);
    QFETCH(float, lon2);
    QFETCH(int, points);
    QFETCH(float, firstLon);
    QFETCH(float, secondLon);
    QFETCH(float, lastComputedLon);

    const GreatCircleClass g = PathBetween(lat1, lon1, lat2, lon2);
    const std::vector<PositionClass>& p = g.colPoints();
    QCOMPARE(p.size(), std::size_t(points));
    QCOMPARE(p.front(), PositionClass(lat1, lon1));
    QCOMPARE(p.back(), PositionClass(lat2, lon2));
    if (points > 2) {
        QCOMPARE(p[1].Longitude(), firstLon);
        QCOMPARE(p[2].Longitude(), secondLon);
        QCOMPARE(p[p.size() - 2].Longitude(), lastComputedLon);
    }
}

void TestPathPoints::vertex_data() {
    QTest::addColumn<float>("lat1");
    QTest::addColumn<float>("lon1");
    QTest::addColumn<float>("lat2");
    QTest::addColumn<float>("lon2");
    QTest::addColumn<double>("vertexLat");
    QTest::addColumn<double>("vertexLong");
    QTest::addColumn<double>("firstLat");

    QTest::newRow("New York to London")
        << 40.6F << -75.3F << 51.5F << -0.12F << 53.95 << -23.90 << 40.78;
    // The vertex at -144.58 lies east of Sydney while the path runs west: it belongs to the full
    // circle and need not be on the path.
    QTest::newRow("Sydney to London, southern vertex")
        << -33.9F << 151.2F << 51.5F << -0.12F << -57.09 << -144.58 << -33.71;
    // No point of the equator lies further north than another, so no vertex stands out; the
    // origin's longitude, 10, is reported with latitude 0.
    QTest::newRow("along the equator") << 0.0F << 10.0F << 0.0F << 60.0F << 0.0 << 10.0 << 0.0;
    // An origin on the equator is a node: the vertex lies a quarter circle away.
    QTest::newRow("from the equator") << 0.0F << 0.0F << 30.0F << 60.0F << 33.69 << 90.0 << 0.0;
    QTest::newRow("antipodal off the equator")
        << 40.0F << 0.0F << -40.0F << 180.0F << 40.0 << 0.0 << 40.0;
}

void TestPathPoints::vertex() {
    QFETCH(float, lat1);
    QFETCH(float, lon1);
    QFETCH(float, lat2);
    QFETCH(float, lon2);
    QFETCH(double, vertexLat);
    QFETCH(double, vertexLong);
    QFETCH(double, firstLat);

    const GreatCircleClass g = PathBetween(lat1, lon1, lat2, lon2);
    QCOMPARE(Hundredths(g.VertexLat()), vertexLat);
    QCOMPARE(Hundredths(g.VertexLong()), vertexLong);
    QCOMPARE(Hundredths(g.colPoints().at(1).Latitude()), firstLat);
}

void TestPathPoints::pointsLieOnTheGreatCircle_data() {
    QTest::addColumn<float>("lat1");
    QTest::addColumn<float>("lon1");
    QTest::addColumn<float>("lat2");
    QTest::addColumn<float>("lon2");
    QTest::newRow("New York to London") << 40.6F << -75.3F << 51.5F << -0.12F;
    QTest::newRow("Sydney to London") << -33.9F << 151.2F << 51.5F << -0.12F;
    QTest::newRow("Tokyo to San Francisco") << 35.0F << 139.7F << 37.8F << -122.4F;
    QTest::newRow("from the equator") << 0.0F << 0.0F << 30.0F << 60.0F;
    QTest::newRow("to the equator, westward") << 45.0F << 10.0F << 0.0F << -100.0F;
    QTest::newRow("across the equator") << -40.0F << -60.0F << 35.0F << 20.0F;
    QTest::newRow("near-polar, 179 apart") << 80.0F << 0.0F << 75.0F << 179.0F;
}

void TestPathPoints::pointsLieOnTheGreatCircle() {
    QFETCH(float, lat1);
    QFETCH(float, lon1);
    QFETCH(float, lat2);
    QFETCH(float, lon2);
    const GreatCircleClass g = PathBetween(lat1, lon1, lat2, lon2);
    const std::vector<PositionClass>& p = g.colPoints();
    // Without this a path of two points would skip the loop and pass unchecked.
    QVERIFY(p.size() > 2);
    // The ends are left out, as chain() compares them with the input. Adding 1 to i avoids
    // subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const double expected = CircleLatitude(lat1, lon1, lat2, lon2, p[i].Longitude());
        if (std::fabs(p[i].Latitude() - expected) > 1e-3)
            QFAIL(qPrintable(QStringLiteral("point %1 at %2: latitude %3, expected %4")
                                 .arg(i)
                                 .arg(p[i].Longitude())
                                 .arg(p[i].Latitude())
                                 .arg(expected)));
    }
}

void TestPathPoints::poleVertexKeepsPointsAtThatPole_data() {
    QTest::addColumn<float>("lat1");
    QTest::addColumn<float>("lon1");
    QTest::addColumn<float>("lat2");
    QTest::addColumn<float>("lon2");
    QTest::addColumn<double>("pole");

    QTest::newRow("over the north pole") << 80.0F << 0.0F << 70.0F << 180.0F << 90.0;
    QTest::newRow("over the south pole") << -80.0F << 10.0F << -70.0F << -170.0F << -90.0;
    // Going north takes 100 + 60 = 160 degrees, going south 80 + 120 = 200, so the shorter way
    // leads over the north pole although the origin is south of the equator.
    QTest::newRow("from the south over the north pole")
        << -10.0F << 0.0F << 30.0F << 180.0F << 90.0;
    QTest::newRow("from the equator over the south pole")
        << 0.0F << 0.0F << -30.0F << 180.0F << -90.0;
    QTest::newRow("from the north pole") << 90.0F << 0.0F << 30.0F << 50.0F << 90.0;
    QTest::newRow("to the north pole") << 30.0F << 0.0F << 90.0F << 50.0F << 90.0;
    QTest::newRow("from the south pole over 180") << -90.0F << -115.0F << 3.0F << 65.0F << -90.0;
}

void TestPathPoints::poleVertexKeepsPointsAtThatPole() {
    QFETCH(float, lat1);
    QFETCH(float, lon1);
    QFETCH(float, lat2);
    QFETCH(float, lon2);
    QFETCH(double, pole);

    const GreatCircleClass g = PathBetween(lat1, lon1, lat2, lon2);
    QCOMPARE(double(g.VertexLat()), pole);
    // All meridians meet at the pole, so no particular longitude is expected, just a finite
    // number.
    QVERIFY(std::isfinite(g.VertexLong()));
    const std::vector<PositionClass>& p = g.colPoints();
    QVERIFY(p.size() > 2);
    QCOMPARE(p.front(), PositionClass(lat1, lon1));
    QCOMPARE(p.back(), PositionClass(lat2, lon2));
    // The path follows the meridians of its ends, so the degrees of longitude between them are all
    // crossed in one place, at the pole.
    for (std::size_t i = 1; i + 1 < p.size(); ++i)
        QCOMPARE(double(p[i].Latitude()), pole);
}

void TestPathPoints::firstComputedPointOnTheOriginMeridian_data() {
    QTest::addColumn<float>("lat1");
    QTest::addColumn<float>("lon2");
    QTest::newRow("ordinary path") << 40.0F << 0.0F;
    // 104.99 is 179.99 degrees from -75, so the circle passes close to the pole, and a tiny error
    // in the vertex longitude would move the latitude far.
    QTest::newRow("near-polar path") << 80.0F << 104.99F;
}

// The origin lies on a whole meridian, so the first computed point falls on it too and must give
// back the origin's latitude.
void TestPathPoints::firstComputedPointOnTheOriginMeridian() {
    QFETCH(float, lat1);
    QFETCH(float, lon2);
    const GreatCircleClass g = PathBetween(lat1, -75.0F, 51.5F, lon2);
    const PositionClass& first = g.colPoints().at(1);
    QCOMPARE(first.Longitude(), -75.0F);
    QVERIFY(std::fabs(first.Latitude() - lat1) < 1e-4F);
}

void TestPathPoints::pointLatitudeAroundTheVertex() {
    const GreatCircleClass g = PathBetween(40.6F, -75.3F, 51.5F, -0.12F);
    QCOMPARE(g.CalculatePointLat(g.VertexLong()), g.VertexLat());

    // Ends symmetric about the meridian 0 put the vertex on it, so the
    // longitudes 90 away are exact as floats.
    const GreatCircleClass symmetric = PathBetween(40.0F, -30.0F, 40.0F, 30.0F);
    // Checked first, because the points a quarter circle away are reckoned from this longitude.
    QVERIFY(std::fabs(symmetric.VertexLong()) < 1e-6F);
    // A great circle crosses the equator 90 degrees of longitude from its vertex, so the latitude
    // there is 0.
    QVERIFY(std::fabs(symmetric.CalculatePointLat(symmetric.VertexLong() + 90.0F)) < 1e-6F);
    QVERIFY(std::fabs(symmetric.CalculatePointLat(symmetric.VertexLong() - 90.0F)) < 1e-6F);
    QCOMPARE(symmetric.CalculatePointLat(20.0F), symmetric.CalculatePointLat(-20.0F));
    // Rules out a latitude that is the same everywhere, which the symmetry check alone would
    // accept.
    QVERIFY(symmetric.CalculatePointLat(0.0F) > symmetric.CalculatePointLat(20.0F));

    const GreatCircleClass equator = PathBetween(0.0F, 10.0F, 0.0F, 60.0F);
    // With the vertex at latitude 0 the circle is the equator itself, so a longitude off the path
    // gives 0 as well.
    QCOMPARE(equator.CalculatePointLat(123.0F), 0.0F);
}

void TestPathPoints::cursorEndsAfterTheLastStep() {
    const GreatCircleClass g = PathBetween(40.6F, -75.3F, 51.5F, -0.12F);
    // Computed points -75 ... -2, the step for the destination's slot ends at -0.
    QCOMPARE(g.Longitude(), 0.0F);
}

QTEST_GUILESS_MAIN(TestPathPoints)
#include "tst_pathpoints.moc"
