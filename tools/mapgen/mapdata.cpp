/*
 * Reads the map shapes from JSON files into the structs the drawing code takes. Both loaders go
 * the same way: readObject opens and parses the file, readShapes turns each named list into
 * polygons, and a last check refuses data without the land a map needs. On failure they return
 * nullopt and put a message with the file name in error.
 */
#include "mapdata.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mapgen {
namespace {

// Each shape is a flat array x0, y0, x1, y1, ...
Shapes readShapes(const QJsonValue& value) {
    Shapes shapes;
    // A missing key or a value of another type yields an empty array here, so it ends as an empty
    // list and not as an error.
    for (const QJsonValue& item : value.toArray()) {
        const QJsonArray flat = item.toArray();
        QPolygonF polygon;
        polygon.reserve(flat.size() / 2);
        // An odd number at the end is dropped: five numbers give two points.
        for (qsizetype i = 0; i + 1 < flat.size(); i += 2)
            polygon.append(QPointF(flat[i].toDouble(), flat[i + 1].toDouble()));
        // Two points are enough, because borders are open lines; a single point draws nothing.
        if (polygon.size() >= 2)
            shapes.append(polygon);
    }
    return shapes;
}

std::optional<QJsonObject> readObject(const QString& file, QString& error) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open %1: %2").arg(file, in.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &parseError);
    // Catches both text that does not parse and valid JSON whose top level is not an object.
    if (!doc.isObject()) {
        error = QStringLiteral("%1: %2").arg(file, parseError.errorString());
        return std::nullopt;
    }
    return doc.object();
}

} // namespace

std::optional<NorthAmericaData> loadNorthAmerica(const QString& file, QString& error) {
    const auto root = readObject(file, error);
    if (!root)
        return std::nullopt;
    const QJsonObject countries = (*root)[QStringLiteral("countries")].toObject();
    // The values fill the struct in the order of its members. All are of type Shapes, so the
    // compiler would not notice two swapped lines.
    NorthAmericaData data{
        readShapes(countries[QStringLiteral("us")]),
        readShapes(countries[QStringLiteral("ca")]),
        readShapes(countries[QStringLiteral("mx")]),
        readShapes(countries[QStringLiteral("other")]),
        readShapes((*root)[QStringLiteral("lakes")]),
        readShapes((*root)[QStringLiteral("stateBorders")]),
        readShapes((*root)[QStringLiteral("provinceBorders")]),
    };
    // Only these three are required; other land, lakes and borders may be empty.
    if (data.unitedStates.isEmpty() || data.canada.isEmpty() || data.mexico.isEmpty()) {
        error = QStringLiteral("%1: the three countries are missing").arg(file);
        return std::nullopt;
    }
    return data;
}

std::optional<WorldData> loadWorld(const QString& file, QString& error) {
    const auto root = readObject(file, error);
    if (!root)
        return std::nullopt;
    WorldData data{readShapes((*root)[QStringLiteral("land")]),
                   readShapes((*root)[QStringLiteral("lakes")])};
    // Lakes may be missing, land may not.
    if (data.land.isEmpty()) {
        error = QStringLiteral("%1: no land").arg(file);
        return std::nullopt;
    }
    return data;
}

} // namespace mapgen
