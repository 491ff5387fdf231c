// The embedded map pictures: sizes, grid lines on the pixels the map windows
// compute from the pointer, and colours at known places.
#include "mappalette.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace palette = mapgen::palette;

namespace {

QImage picture(const QString& name) {
    return QImage(QStringLiteral(":/maps/") + name).convertToFormat(QImage::Format_RGB32);
}

QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// Single-resolution pixel (column, row) in a picture drawn at `scale`; the
// double picture is sampled inside the matching 2 x 2 block.
QPoint scaled(QPoint p, int scale) {
    return p * scale + QPoint(scale - 1, scale - 1);
}

} // namespace

class TestMapPictures : public QObject {
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void northAmericaFieldLines_data();
    void northAmericaFieldLines();
    void northAmericaSquareLines();
    void northAmericaPlaces_data();
    void northAmericaPlaces();
    void worldGrid_data();
    void worldGrid();
    void worldMarginIsWhite();
    void worldFieldsAreNamed();
    void generatorIsDeterministic();
    void rawCopiesMatchThePictures();
};

void TestMapPictures::sizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("north america") << "usmap.png" << QSize(747, 411);
    QTest::newRow("north america double") << "usmap@2x.png" << QSize(1494, 822);
    QTest::newRow("world") << "worldmap.png" << QSize(517, 377);
    QTest::newRow("world double") << "worldmap@2x.png" << QSize(1034, 754);
    QTest::newRow("north america raw") << "usmap.bmp" << QSize(747, 411);
    QTest::newRow("world raw") << "worldmap.bmp" << QSize(517, 377);
}

void TestMapPictures::sizes() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage image(QStringLiteral(":/maps/") + name);
    QVERIFY2(!image.isNull(), qPrintable(name));
    QCOMPARE(image.size(), size);
}

// A field line is three pixels wide around the column (row) whose span holds
// the boundary: 120 W lies in column 130 (x -12008.0 to -11997.3), and so on.
void TestMapPictures::northAmericaFieldLines_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::newRow("single") << "usmap.png" << 1;
    QTest::newRow("double") << "usmap@2x.png" << 2;
}

void TestMapPictures::northAmericaFieldLines() {
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage image = picture(name);
    const int sampleRow = 120 * scale;    // between the 42 N and 41 N square lines
    const int sampleColumn = 400 * scale; // between 92 W and 90 W

    for (const int column : {130, 317, 504, 690}) { // 120, 100, 80, 60 W
        const int first = (column - 1) * scale;
        const int last = (column + 2) * scale - 1;
        for (int x = first; x <= last; ++x)
            QVERIFY2(at(image, x, sampleRow) == palette::FieldLine, qPrintable(QString::number(x)));
        QVERIFY(at(image, first - 1, sampleRow) != palette::FieldLine);
        QVERIFY(at(image, last + 1, sampleRow) != palette::FieldLine);
    }
    for (const int row : {56, 170, 283, 397}) { // 50, 40, 30, 20 N
        const int first = (row - 1) * scale;
        const int last = (row + 2) * scale - 1;
        for (int y = first; y <= last; ++y)
            QVERIFY2(at(image, sampleColumn, y) == palette::FieldLine,
                     qPrintable(QString::number(y)));
        QVERIFY(at(image, sampleColumn, first - 1) != palette::FieldLine);
        QVERIFY(at(image, sampleColumn, last + 1) != palette::FieldLine);
    }
}

void TestMapPictures::northAmericaSquareLines() {
    const QImage image = picture(QStringLiteral("usmap.png"));
    // 98 W lies in column 336 and 38 N in row 193, here both over the Pacific.
    QCOMPARE(at(image, 336, 400), palette::SquareLine);
    QCOMPARE(at(image, 20, 193), palette::SquareLine);
    QCOMPARE(at(image, 20, 192), palette::Sea);
    QCOMPARE(at(image, 20, 194), palette::Sea);
}

void TestMapPictures::northAmericaPlaces_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");
    // Pixels at the centres of squares, clear of the grid lines.
    QTest::newRow("Kansas 97 W 38.5 N") << QPoint(345, 187) << palette::UnitedStates;
    QTest::newRow("Alberta 113 W 52.5 N") << QPoint(196, 28) << palette::Canada;
    QTest::newRow("Durango 103 W 24.5 N") << QPoint(289, 346) << palette::Mexico;
    QTest::newRow("Atlantic off New England 67 W 40.5 N") << QPoint(625, 164) << palette::Sea;
    QTest::newRow("Gulf of Mexico 91 W 25.5 N") << QPoint(401, 334) << palette::Sea;
    QTest::newRow("James Bay 81 W 53.5 N") << QPoint(494, 17) << palette::Sea;
    QTest::newRow("Lake Superior 87.5 W 47.6 N") << QPoint(434, 84) << palette::Sea;
    QTest::newRow("Lake Superior, Canadian half 86.5 W 48.3 N") << QPoint(443, 76) << palette::Sea;
    QTest::newRow("Lake Michigan 87 W 43.5 N") << QPoint(439, 130) << palette::Sea;
    QTest::newRow("Cuba 77.6 W 21.4 N") << QPoint(527, 381) << palette::OtherLand;
}

void TestMapPictures::northAmericaPlaces() {
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    QCOMPARE(at(picture(QStringLiteral("usmap.png")), pixel.x(), pixel.y()), colour);
    const QPoint doubled = scaled(pixel, 2);
    QCOMPARE(at(picture(QStringLiteral("usmap@2x.png")), doubled.x(), doubled.y()), colour);
}

void TestMapPictures::worldGrid_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::newRow("single") << "worldmap.png" << 1;
    QTest::newRow("double") << "worldmap@2x.png" << 2;
}

// 180 W lies in column 30, 0 in 256, 180 E in 483; 90 N in row 25, the
// equator in 193, 90 S in 360.
void TestMapPictures::worldGrid() {
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage image = picture(name);
    const int midField = 200 * scale; // between the equator and 10 S
    for (const int column : {30, 256, 483}) {
        for (int k = 0; k < scale; ++k)
            QCOMPARE(at(image, column * scale + k, midField), palette::FieldLine);
        QVERIFY(at(image, column * scale - 1, midField) != palette::FieldLine);
        QVERIFY(at(image, (column + 1) * scale, midField) != palette::FieldLine);
    }
    const int midColumn = 250 * scale; // between 20 W and 0
    for (const int row : {25, 193, 360}) {
        for (int k = 0; k < scale; ++k)
            QCOMPARE(at(image, midColumn, row * scale + k), palette::FieldLine);
        QVERIFY(at(image, midColumn, row * scale - 1) != palette::FieldLine);
        QVERIFY(at(image, midColumn, (row + 1) * scale) != palette::FieldLine);
    }
    // The lines stop at the world's edge, in the margin.
    QCOMPARE(at(image, 256 * scale, 24 * scale), palette::Margin);
    QCOMPARE(at(image, 29 * scale, 193 * scale), palette::Margin);
}

void TestMapPictures::worldMarginIsWhite() {
    const QImage image = picture(QStringLiteral("worldmap.png"));
    for (const QPoint p : {QPoint(0, 0), QPoint(516, 0), QPoint(0, 376), QPoint(516, 376),
                           QPoint(2, 190), QPoint(28, 109), QPoint(486, 300)})
        QVERIFY2(at(image, p.x(), p.y()) == palette::Margin,
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // Atlantic at 30 W 30 N, inside the world.
    QCOMPARE(at(image, 220, 140), palette::Sea);
}

// Every field carries its name: dark lettering inside the field's cell.
void TestMapPictures::worldFieldsAreNamed() {
    const QImage image = picture(QStringLiteral("worldmap.png"));
    const auto lettered = [&](int left, int top) {
        int dark = 0;
        for (int y = top + 2; y < top + 17; ++y)
            for (int x = left + 2; x < left + 23; ++x)
                dark += qGray(image.pixel(x, y)) < 110 ? 1 : 0;
        return dark;
    };
    QVERIFY(lettered(31, 342) > 10);  // AA, the south-west corner
    QVERIFY(lettered(458, 26) > 10);  // RR, the north-east corner
    QVERIFY(lettered(257, 175) > 10); // JJ, north-east of 0 0
}

// The build draws the pictures; drawing them again gives the same bytes.
void TestMapPictures::generatorIsDeterministic() {
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess generator;
    generator.setProgram(QStringLiteral(TESS_MAPGEN));
    generator.setArguments(
        {"--data", TESS_MAPDATA_DIR, "--fonts", TESS_MAP_FONT_DIR, "--out", out.path()});
    generator.start();
    QVERIFY(generator.waitForFinished(120000));
    QCOMPARE(generator.exitCode(), 0);
    for (const char* name : {"usmap.png", "usmap@2x.png", "worldmap.png", "worldmap@2x.png",
                             "usmap.bmp", "worldmap.bmp"}) {
        QFile embedded(QStringLiteral(":/maps/") + QLatin1String(name));
        QFile drawn(out.filePath(QLatin1String(name)));
        QVERIFY(embedded.open(QIODevice::ReadOnly));
        QVERIFY(drawn.open(QIODevice::ReadOnly));
        QVERIFY2(embedded.readAll() == drawn.readAll(), name);
    }
}

void TestMapPictures::rawCopiesMatchThePictures() {
    QCOMPARE(picture(QStringLiteral("usmap.bmp")), picture(QStringLiteral("usmap.png")));
    QCOMPARE(picture(QStringLiteral("worldmap.bmp")), picture(QStringLiteral("worldmap.png")));
}

QTEST_MAIN(TestMapPictures)
#include "tst_mappictures.moc"
