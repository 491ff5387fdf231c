/*
 * Checks the conversion between positions and grid squares in both directions, and the rule for
 * what counts as a valid square. CalculateGridSquare and GridToPosition work on the same Latitude
 * and Longitude of a GreatCircleClass, and the first also stores the square it returns.
 * IsValidGridSquare is a separate check: GridToPosition reads some texts that the rule refuses.
 */
#include "engine/greatcircleclass.h"
#include "engine/gridsquarerule.h"

#include <QTest>

#include <cmath>

class TestLocator : public QObject {
    Q_OBJECT
private slots:
    void gridSquare_data();
    void gridSquare();
    void gridSquareKeepsTheInput();
    void gridToPosition_data();
    void gridToPosition();
    void gridToPositionLeavesGridSquare();
    void rule_data();
    void rule();
};

void TestLocator::gridSquare_data() {
    QTest::addColumn<float>("lat");
    QTest::addColumn<float>("lon");
    QTest::addColumn<QString>("grid");
    // Longitude, 104.7 degrees from 180 W, gives 5 fields of 20 (F), 2 squares of 2 and 8 twelfths
    // (I); latitude, 130.6 from the south pole, gives 13 tens (N), 0 and 14 twenty-fourths (O).
    QTest::newRow("New York") << 40.6F << -75.3F << "FN20IO";
    QTest::newRow("Sydney") << -33.9F << 151.2F << "QF56OC";
    QTest::newRow("origin of fields") << 0.0F << 0.0F << "JJ00AA";
    QTest::newRow("just below the upper limits") << 89.99F << 179.99F << "RR99XX";
    QTest::newRow("lower limits") << -90.0F << -180.0F << "AA00AA";
    // 360 / 20 and 180 / 10 are both 18, one past R, so the result is a square that
    // IsValidGridSquare refuses.
    QTest::newRow("upper limits reach field S") << 90.0F << 180.0F << "SS00AA";
    // 32-bit steps put positions on an edge into the square to the west/south.
    QTest::newRow("London on a subsquare edge") << 51.5F << -0.12F << "IO91WL";
    // The position is exactly 3 twelfths east and 6 twenty-fourths north of the corner of FN40,
    // which would be D and G; the result is C and F.
    QTest::newRow("edge of FN40") << 40.25F << -71.75F << "FN40CF";
}

void TestLocator::gridSquare() {
    QFETCH(float, lat);
    QFETCH(float, lon);
    QFETCH(QString, grid);
    GreatCircleClass g;
    QCOMPARE(g.CalculateGridSquare(lat, lon), grid);
    QCOMPARE(g.GridSquare(), grid);
}

void TestLocator::gridSquareKeepsTheInput() {
    GreatCircleClass g;
    g.CalculateGridSquare(40.6F, -75.3F);
    // The remainders are worked out apart from the properties, which still hold the position
    // given.
    QCOMPARE(g.Latitude(), 40.6F);
    QCOMPARE(g.Longitude(), -75.3F);
}

void TestLocator::gridToPosition_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::newRow("square FN20") << "FN20" << 40.5 << -75.0;
    QTest::newRow("square FN42") << "FN42" << 42.5 << -71.0;
    // The result is the centre of the subsquare: -76 + 8/12 + 1/24 = -75.291667 and 40 + 14/24 +
    // 1/48 = 40.604167. A plain square gives the centre of its 2 by 1 degrees.
    QTest::newRow("subsquare FN20IO") << "FN20IO" << 40.604167 << -75.291667;
    QTest::newRow("subsquare JJ00AA") << "JJ00AA" << 0.020833 << 0.041667;
    QTest::newRow("subsquare RR99XX") << "RR99XX" << 89.979167 << 179.958333;
    QTest::newRow("five characters count as a square") << "FN20I" << 40.5 << -75.0;
}

void TestLocator::gridToPosition() {
    QFETCH(QString, grid);
    QFETCH(double, lat);
    QFETCH(double, lon);
    GreatCircleClass g;
    g.GridToPosition(grid);
    // Six decimals, read through the 32-bit property (half a float step near 90
    // is 4e-6).
    QVERIFY2(std::fabs(g.Latitude() - lat) < 4e-6,
             qPrintable(QString::number(g.Latitude(), 'f', 7)));
    // Floats above 128 are twice as far apart as those near 90, hence double the tolerance.
    QVERIFY2(std::fabs(g.Longitude() - lon) < 8e-6,
             qPrintable(QString::number(g.Longitude(), 'f', 7)));
}

void TestLocator::gridToPositionLeavesGridSquare() {
    GreatCircleClass g;
    g.CalculateGridSquare(51.5F, -0.12F);
    g.GridToPosition(QStringLiteral("FN20"));
    QCOMPARE(g.GridSquare(), QStringLiteral("IO91WL"));
    // Too short to be a square: nothing to read, nothing changes.
    g.GridToPosition(QStringLiteral("FN"));
    // 40.5 is left from FN20 above, the middle of its latitudes 40 to 41.
    QCOMPARE(g.Latitude(), 40.5F);
}

// Four or six characters pass: letters A to R, two digits, then letters A to X. FN20I fails here,
// though GridToPosition reads it as FN20.
void TestLocator::rule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("square") << "FN20" << true;
    QTest::newRow("subsquare") << "FN20IO" << true;
    QTest::newRow("lowest") << "AA00AA" << true;
    QTest::newRow("highest") << "RR99XX" << true;
    QTest::newRow("too short") << "FN2" << false;
    QTest::newRow("five characters") << "FN20I" << false;
    QTest::newRow("seven characters") << "FN20IOA" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("field letter S") << "SN20" << false;
    QTest::newRow("second field letter S") << "FS20" << false;
    QTest::newRow("letter in a digit place") << "FNA0" << false;
    QTest::newRow("letter in the second digit place") << "FN2A" << false;
    QTest::newRow("subsquare Y in place 5") << "FN20YA" << false;
    QTest::newRow("subsquare Y in place 6") << "FN20AY" << false;
    QTest::newRow("lower case") << "fn20" << false;
    QTest::newRow("lower-case subsquare") << "FN20io" << false;
    QTest::newRow("mask blanks") << "FN2___" << false;
}

void TestLocator::rule() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidGridSquare(text), valid);
}

QTEST_GUILESS_MAIN(TestLocator)
#include "tst_locator.moc"
