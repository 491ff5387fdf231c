/*
 * Checks position text in both directions, from text to float degrees and back, and the
 * picture-driven number formatting. Qt Test runs each slot once for every row that its "_data"
 * partner adds, so those slots only fetch a row, make one call and compare. Negative zero and the
 * round trips have slots without tables, because they need several calls on one value.
 */
#include "engine/numformat.h"
#include "engine/positiontext.h"

#include <QTest>

#include <cmath>

class TestPositionText : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void parseKeepsNegativeZero();
    void latitude_data();
    void latitude();
    void longitude_data();
    void longitude();
    void carriedMinutesReadBackAsTheSameValue();
    void numberFormats_data();
    void numberFormats();
};

// Qt compares floats with a relative tolerance, so tiny rounding differences pass. Against an
// expected zero that tolerance shrinks to nothing, and the result must be exactly zero.
void TestPositionText::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("degrees");
    QTest::newRow("latitude with minutes") << "45 30.5 N" << static_cast<float>(45 + 30.5 / 60);
    QTest::newRow("western longitude") << "075 18.0 W" << -75.3F;
    QTest::newRow("zero latitude") << "00 00.0 N" << 0.0F;
    QTest::newRow("southern limit") << "89 59.9 S" << -static_cast<float>(89 + 59.9 / 60);
    QTest::newRow("latitude 90") << "90 00.0 N" << 90.0F;
    QTest::newRow("longitude 180 W") << "180 00.0 W" << -180.0F;
    QTest::newRow("beyond 180 E") << "180 00.1 E" << static_cast<float>(180 + 0.1 / 60);
    // Minutes are divided by 60 whatever their size: 45 + 75 / 60 = 46.25.
    QTest::newRow("minutes not limited") << "45 75.0 N" << 46.25F;
    // Empty text gives 190, a value outside the range of real latitudes and longitudes, instead of
    // 0, which would be a valid position.
    QTest::newRow("empty text") << "" << 190.0F;
    // Only the sign is lost here: the number still reads as 45 + 30 / 60 = 45.5, where a capital S
    // would make it negative.
    QTest::newRow("lower-case letter is not a hemisphere") << "45 30.0 s" << 45.5F;
    // The whole degree field "_5" counts as 0, not as 5, which leaves 30 / 60 = 0.5.
    QTest::newRow("untyped places read as nothing") << "_5 30.0 N" << 0.5F;
    QTest::newRow("carried minutes") << "11 00.0 N" << 11.0F;
    QTest::newRow("uncarried minutes") << "10 60.0 N" << 11.0F;
}

void TestPositionText::parse() {
    QFETCH(QString, text);
    QFETCH(float, degrees);
    QCOMPARE(ParsePosition(text), degrees);
}

// Negative zero equals zero in a comparison, so the sign bit has to be tested separately.
// Formatting then drops that sign, and the W that was read comes back as E.
void TestPositionText::parseKeepsNegativeZero() {
    const float v = ParsePosition(QStringLiteral("000 00.0 W"));
    QCOMPARE(v, 0.0F);
    QVERIFY(std::signbit(v));
    QCOMPARE(FormatLongitude(v), QStringLiteral("000 00.0 E"));
}

void TestPositionText::latitude_data() {
    QTest::addColumn<float>("degrees");
    QTest::addColumn<QString>("text");
    QTest::newRow("northern") << 40.6F << "40 36.0 N";
    QTest::newRow("southern limit") << -89.99833F << "89 59.9 S";
    QTest::newRow("northern limit") << 89.99833F << "89 59.9 N";
    QTest::newRow("negative zero is north") << -0.0F << "00 00.0 N";
    // 0.0001 degrees is 0.006 minutes and prints as 00.0, yet the letter is S because it follows
    // the sign of the value before rounding.
    QTest::newRow("tiny negative is south") << -0.0001F << "00 00.0 S";
    // The two degree digits are a minimum width, and a latitude above 90 is neither cut nor
    // rejected.
    QTest::newRow("more digits when needed") << 100.5F << "100 30.0 N";
    // Minutes rounding up to 60 carry into the degrees.
    QTest::newRow("minutes carried") << 10.99999F << "11 00.0 N";
    QTest::newRow("minutes carried to 90") << 89.99999F << "90 00.0 N";
    // 0.999 * 60 = 59.94, which rounds to 59.9 and so must not carry. The carried rows have about
    // 59.999 minutes, which rounds to 60.0.
    QTest::newRow("last tenth before the carry") << 10.999F << "10 59.9 N";
}

void TestPositionText::latitude() {
    QFETCH(float, degrees);
    QFETCH(QString, text);
    QCOMPARE(FormatLatitude(degrees), text);
}

void TestPositionText::longitude_data() {
    QTest::addColumn<float>("degrees");
    QTest::addColumn<QString>("text");
    QTest::newRow("western") << -75.3F << "075 18.0 W";
    // The whole degrees are 0 here, so the direction must come from the full value: 0.12 * 60 =
    // 7.2 minutes west.
    QTest::newRow("just west of Greenwich") << -0.12F << "000 07.2 W";
    QTest::newRow("eastern") << 151.2F << "151 12.0 E";
    QTest::newRow("negative zero is east") << -0.0F << "000 00.0 E";
    QTest::newRow("tiny negative is west") << -0.0001F << "000 00.0 W";
    QTest::newRow("beyond 180") << -200.25F << "200 15.0 W";
    QTest::newRow("minutes carried") << -179.99999F << "180 00.0 W";
}

void TestPositionText::longitude() {
    QFETCH(float, degrees);
    QFETCH(QString, text);
    QCOMPARE(FormatLongitude(degrees), text);
}

// Formatting rounds to a tenth of a minute, so a parsed value may differ slightly from the float
// it began as. The loop therefore compares texts, which must be stable after one pass.
void TestPositionText::carriedMinutesReadBackAsTheSameValue() {
    QCOMPARE(ParsePosition(FormatLatitude(10.99999F)), ParsePosition(QStringLiteral("10 60.0 N")));
    for (const float v : {40.6F, -75.3F, -0.12F, 151.2F})
        QCOMPARE(FormatLongitude(ParsePosition(FormatLongitude(v))), FormatLongitude(v));
}

void TestPositionText::numberFormats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");
    QTest::newRow("heading padded") << 50.8132 << "000.0"
                                    << "050.8";
    QTest::newRow("heading zero") << 0.0 << "000.0"
                                  << "000.0";
    QTest::newRow("distance without padding") << 3056.1116 << "#0.0"
                                              << "3056.1";
    // The 0 before the point forces a digit, while # adds none, so the result is "0.0" and not
    // ".0".
    QTest::newRow("small distance keeps one digit") << 0.04 << "#0.0"
                                                    << "0.0";
    QTest::newRow("degrees two digits") << 7.0 << "00"
                                        << "07";
    QTest::newRow("degrees three digits") << 7.0 << "000"
                                          << "007";
    QTest::newRow("more digits than the picture") << 1234.0 << "00"
                                                  << "1234";
    QTest::newRow("minutes") << 7.2 << "00.0"
                             << "07.2";
    // Exact binary halves round away from zero, as the classic Format does.
    QTest::newRow("half rounds up") << 0.25 << "00.0"
                                    << "00.3";
    // Rounding to the even neighbour would give 02 here.
    QTest::newRow("whole half rounds up") << 2.5 << "00"
                                          << "03";
    QTest::newRow("negative half rounds away") << -2.5 << "00"
                                               << "-03";
    // The double nearest to 0.35 lies slightly below it, so this is no exact half and goes down.
    QTest::newRow("just below a half") << 0.35 << "#0.0"
                                       << "0.3";
    // The formatter knows nothing of minutes and leaves 60.0 standing; the carry into degrees
    // belongs to the position functions.
    QTest::newRow("rounds up to 60") << 59.95 << "00.0"
                                     << "60.0";
    QTest::newRow("negative") << -12.34 << "#0.0"
                              << "-12.3";
    QTest::newRow("negative zero is not negative") << -0.0 << "#0.0"
                                                   << "0.0";
    // 1e20 is beyond a 64-bit integer, so a conversion that went through one would fail this row.
    QTest::newRow("large value") << 1e20 << "#0.0"
                                 << "100000000000000000000.0";
}

void TestPositionText::numberFormats() {
    QFETCH(double, value);
    QFETCH(QString, picture);
    QFETCH(QString, text);
    QCOMPARE(FormatNumber(value, picture), text);
}

QTEST_GUILESS_MAIN(TestPositionText)
#include "tst_positiontext.moc"
