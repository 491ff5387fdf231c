// Draws the map pictures from the reduced data of resources/mapdata:
//   tess_mapgen --data <dir> --fonts <dir> --out <dir>
#include "mapdata.h"
#include "northamericamap.h"
#include "worldmap.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <QtEndian>

#include <cstdio>

namespace {

// Returns the exit code 1, so that main can report and leave in one statement.
int fail(const QString& message) {
    QTextStream(stderr) << "tess_mapgen: " << message << Qt::endl;
    return 1;
}

// The lettering must not depend on what fontconfig would pick.
std::optional<QString> registerFonts(const QDir& dir, QString& error) {
    // Overwritten for each file, so the bold file's name is returned. The regular and bold faces
    // share one family name, and the lettering picks between them by weight.
    QString family;
    for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"}) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // Either failure ends the run, because Qt would otherwise draw with a substitute font and
        // no error.
        if (id < 0 || families.isEmpty()) {
            error = QStringLiteral("cannot load the font %1").arg(path);
            return std::nullopt;
        }
        family = families.first();
    }
    return family;
}

// The format is passed explicitly, so it does not depend on the file's suffix. error is written
// only on failure.
bool save(const QImage& image, const QDir& dir, const char* name, QString& error,
          const char* format = "PNG") {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!image.save(path, format)) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

// A 32-bit, top-down, uncompressed BMP whose pixels are laid out as a
// QImage::Format_RGB32 holds them (blue, green, red, then 0xff), so that the
// program can show it straight from its resources without a converting copy.
// The pixels start at offset 56, a multiple of four.
bool saveRgb32Bmp(const QImage& image, const QDir& dir, const char* name, QString& error) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const quint32 pixelBytes = quint32(rgb.width()) * quint32(rgb.height()) * 4;
    constexpr quint32 pixelsAt = 56;
    QByteArray bytes;
    bytes.reserve(qsizetype(pixelsAt + pixelBytes));
    const auto put16 = [&bytes](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char*>(&le), 2);
    };
    const auto put32 = [&bytes](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char*>(&le), 4);
    };
    bytes.append("BM", 2);
    put32(pixelsAt + pixelBytes);
    put32(0);
    put32(pixelsAt);
    put32(40);                          // BITMAPINFOHEADER
    put32(quint32(rgb.width()));
    put32(quint32(-rgb.height()));      // negative: the first row is the top
    put16(1);                           // planes
    put16(32);                          // bits per pixel
    put32(0);                           // BI_RGB
    put32(pixelBytes);
    put32(2835);                        // 72 dots per inch, in dots per metre
    put32(2835);
    put32(0);
    put32(0);
    put16(0);                           // to the pixels' offset
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            put32(0xff000000U | line[x]);
    }
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // Runs during the build, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dataOption("data", "Folder of the reduced map data.", "dir");
    const QCommandLineOption fontsOption("fonts", "Folder holding Liberation Sans.", "dir");
    const QCommandLineOption outOption("out", "Folder for the pictures.", "dir");
    parser.addOptions({dataOption, fontsOption, outOption});
    parser.process(app);
    if (!parser.isSet(dataOption) || !parser.isSet(fontsOption) || !parser.isSet(outOption))
        return fail(QStringLiteral("--data, --fonts and --out are required"));

    const QDir dataDir(parser.value(dataOption));
    QDir outDir(parser.value(outOption));
    if (!outDir.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot create %1").arg(outDir.path()));

    QString error;
    const auto family = registerFonts(QDir(parser.value(fontsOption)), error);
    if (!family)
        return fail(error);
    const auto northAmerica =
        mapgen::loadNorthAmerica(dataDir.filePath(QStringLiteral("northamerica.json")), error);
    if (!northAmerica)
        return fail(error);
    const auto world = mapgen::loadWorld(dataDir.filePath(QStringLiteral("world.json")), error);
    if (!world)
        return fail(error);

    const mapgen::Lettering lettering{*family};
    const QImage us = mapgen::drawNorthAmerica(*northAmerica, 1);
    const QImage worldMap = mapgen::drawWorld(*world, lettering, 1);
    // The program shows the raw copies at start-up: a PNG takes several
    // milliseconds to decode, a raw picture nothing.
    const bool ok =
        save(us, outDir, "usmap.png", error) && saveRgb32Bmp(us, outDir, "usmap.bmp", error) &&
        save(mapgen::drawNorthAmerica(*northAmerica, 2), outDir, "usmap@2x.png", error) &&
        save(worldMap, outDir, "worldmap.png", error) &&
        saveRgb32Bmp(worldMap, outDir, "worldmap.bmp", error) &&
        save(mapgen::drawWorld(*world, lettering, 2), outDir, "worldmap@2x.png", error);
    return ok ? 0 : fail(error);
}
