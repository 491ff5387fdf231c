#include "maps/mappicture.h"

#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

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
    QTest::newRow("North America") << QStringLiteral(":/maps/usmap.bmp") << QSize(747, 411);
    QTest::newRow("World") << QStringLiteral(":/maps/worldmap.bmp") << QSize(517, 377);
}

void tst_MapPicture::embeddedPicturesMatchQtsReader() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage picture = LoadMapPicture(path);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    QCOMPARE(picture, QImage(path).convertToFormat(QImage::Format_RGB32));
    // Shown where it lies in the program, not copied.
    QCOMPARE(picture.constBits(), QResource(path).data() + 56);
}

namespace {

// A BMP of three pixels across and two down: red, green, blue, then their
// mixes. The generator's layout unless told otherwise: 32-bit, top row first,
// unused bytes at 0xff, the pixels at offset 56.
QByteArray Bmp(int bits = 32, bool topDown = true, int unused = 0xff, int claimedRows = 2) {
    const int w = 3;
    const int h = 2;
    const QRgb pixels[h][w] = {{0xff0000, 0x00ff00, 0x0000ff}, {0xffff00, 0x00ffff, 0xff00ff}};
    QByteArray rows;
    for (int r = 0; r < h; ++r) {
        const int y = topDown ? r : h - 1 - r;
        QByteArray row;
        for (int x = 0; x < w; ++x) {
            const QRgb p = pixels[y][x];
            row.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p)));
            if (bits == 32)
                row.append(char(unused));
        }
        while (row.size() % 4 != 0)
            row.append('\0');
        rows += row;
    }
    QByteArray bytes(56, '\0');
    const auto put = [&bytes](int at, auto value) {
        qToLittleEndian(value, bytes.data() + at);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, quint32(56 + rows.size()));
    put(10, quint32(56));
    put(14, quint32(40));
    put(18, qint32(w));
    put(22, qint32(topDown ? -claimedRows : claimedRows));
    put(26, quint16(1));
    put(28, quint16(bits));
    put(34, quint32(rows.size()));
    return bytes + rows;
}

} // namespace

void tst_MapPicture::unusualFilesMatchQtsReader_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Qt's reader leaves the rows of a cut file it could not read unset.
    QTest::addColumn<int>("rowsThere");
    QTest::newRow("the generator's layout") << Bmp() << 2;
    QTest::newRow("rows bottom-up") << Bmp(32, false) << 2;
    QTest::newRow("unused bytes at zero") << Bmp(32, true, 0) << 2;
    QTest::newRow("24-bit pixels") << Bmp(24) << 2;
    QTest::newRow("pixels cut short") << Bmp(32, true, 0xff, 4000) << 2;
    QTest::newRow("a PNG") << QByteArray::fromHex("89504e470d0a1a0a") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void tst_MapPicture::unusualFilesMatchQtsReader() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, rowsThere);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    const QImage picture = LoadMapPicture(path);
    QCOMPARE(picture.isNull(), expected.isNull());
    if (!expected.isNull()) {
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        // Read after the file is closed: the picture is a copy of its own.
        // Byte for byte: comparing images leaves out the unused byte.
        const auto bytesOf = [rowsThere](const QImage& image) {
            QByteArray bytes;
            for (int y = 0; y < rowsThere; ++y)
                bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                             image.width() * 4);
            return bytes;
        };
        QCOMPARE(picture.size(), expected.size());
        QCOMPARE(bytesOf(picture), bytesOf(expected));
    }
}

QTEST_GUILESS_MAIN(tst_MapPicture)
#include "tst_mappicture.moc"
