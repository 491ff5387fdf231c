/*
 * Compares LoadMapPicture with Qt's QImage reader, pixel for pixel, first on the two embedded maps
 * and then on small files written to a temporary directory. Samples supplies the pixel bytes for
 * most of the written files, and the table rows vary the header or the amount of data. Qt's result
 * decides whether a file counts as readable, so those rows state no expectation of their own.
 */
#include "maps/mappicture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The fast reader must give exactly what Qt's own reader gives.
class tst_MapPicture : public QObject {
    Q_OBJECT
private slots:
    void embeddedPicturesMatchQtsReader_data();
    void embeddedPicturesMatchQtsReader();
    void unusualFilesMatchQtsReader_data();
    void unusualFilesMatchQtsReader();
};

void tst_MapPicture::embeddedPicturesMatchQtsReader_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("North America") << QStringLiteral(":/maps/usmap.ppm") << QSize(747, 411);
    QTest::newRow("World") << QStringLiteral(":/maps/worldmap.ppm") << QSize(517, 377);
}

void tst_MapPicture::embeddedPicturesMatchQtsReader() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage picture = LoadMapPicture(path);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    // QImage equality includes the format, so Qt's result is converted to RGB32 before comparing.
    QCOMPARE(picture, QImage(path).convertToFormat(QImage::Format_RGB32));
}

namespace {

// Three pixels across, two down: red, green, blue, then their mixes.
QByteArray Samples() {
    return QByteArray::fromHex("ff000000ff000000ffffff0000ffffff00ff");
}

} // namespace

void tst_MapPicture::unusualFilesMatchQtsReader_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain header") << QByteArray("P6\n3 2\n255\n") + Samples();
    QTest::newRow("blanks and tabs between the numbers") << QByteArray("P6 3\t2  255 ") + Samples();
    QTest::newRow("a comment in the header")
        << QByteArray("P6\n# made here\n3 2\n255\n") + Samples();
    // Ten of the eighteen bytes: three whole pixels and one byte of the fourth.
    QTest::newRow("samples cut short") << QByteArray("P6\n3 2\n255\n") + Samples().left(10);
    // Two bytes a sample make 3 x 2 x 3 x 2 = 36 bytes, hence Samples twice.
    QTest::newRow("16-bit samples") << QByteArray("P6\n3 2\n65535\n") + Samples() + Samples();
    QTest::newRow("text PPM") << QByteArray("P3\n1 1\n255\n1 2 3\n");
    QTest::newRow("a PNG") << QByteArray::fromHex("89504e470d0a1a0a");
    QTest::newRow("empty") << QByteArray();
}

void tst_MapPicture::unusualFilesMatchQtsReader() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.ppm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed first so that the buffered bytes are in the file before either reader opens the path.
    file.close();
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    const QImage picture = LoadMapPicture(path);
    // A null image stays null through convertToFormat, so this also covers files that Qt refuses.
    QCOMPARE(picture.isNull(), expected.isNull());
    if (!expected.isNull()) {
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        QCOMPARE(picture, expected);
    }
}

QTEST_GUILESS_MAIN(tst_MapPicture)
#include "tst_mappicture.moc"
