// Draws the map pictures from the reduced data of resources/mapdata:
//   tess_mapgen --data <dir> --fonts <dir> --out <dir>
#include "mapdata.h"
#include "northamericamap.h"
#include "worldmap.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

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

} // namespace

int main(int argc, char* argv[]) {
    // Runs during the build, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads QT_QPA_PLATFORM when constructed, so the variable has to be set above. It must also
    // exist before fonts are registered.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dataOption("data", "Folder of the reduced map data.", "dir");
    const QCommandLineOption fontsOption("fonts", "Folder holding Liberation Sans.", "dir");
    const QCommandLineOption outOption("out", "Folder for the pictures.", "dir");
    parser.addOptions({dataOption, fontsOption, outOption});
    // Leaves the program by itself for --help or an unknown option; a missing option is left to
    // the check below.
    parser.process(app);
    if (!parser.isSet(dataOption) || !parser.isSet(fontsOption) || !parser.isSet(outOption))
        return fail(QStringLiteral("--data, --fonts and --out are required"));

    const QDir dataDir(parser.value(dataOption));
    QDir outDir(parser.value(outOption));
    // Also creates missing parent folders, and succeeds if the folder is already there.
    if (!outDir.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot create %1").arg(outDir.path()));

    QString error;
    // The fonts and both data files are loaded before anything is drawn, so bad input ends the run
    // without writing a picture.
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

    // Only the world map takes the lettering; the North America map is drawn without it.
    const mapgen::Lettering lettering{*family};
    // Kept in a variable because the same image is saved twice, as PNG and as PPM. The pictures at
    // scale 2 are saved once and drawn on the spot.
    const QImage us = mapgen::drawNorthAmerica(*northAmerica, 1);
    const QImage worldMap = mapgen::drawWorld(*world, lettering, 1);
    // The program loads the raw copies at start-up: a PNG takes several
    // milliseconds to decode, a raw picture about one.
    const bool ok =
        save(us, outDir, "usmap.png", error) && save(us, outDir, "usmap.ppm", error, "PPM") &&
        save(mapgen::drawNorthAmerica(*northAmerica, 2), outDir, "usmap@2x.png", error) &&
        save(worldMap, outDir, "worldmap.png", error) &&
        save(worldMap, outDir, "worldmap.ppm", error, "PPM") &&
        save(mapgen::drawWorld(*world, lettering, 2), outDir, "worldmap@2x.png", error);
    // The saves are joined with &&, so the first failure skips the rest and error names that file.
    // Pictures written before it stay in the folder.
    return ok ? 0 : fail(error);
}
