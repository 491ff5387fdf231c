#pragma once

#include <QList>
#include <QPolygonF>
#include <QString>
#include <optional>

// The reduced shapes of resources/mapdata, in map units.
namespace mapgen {

using Shapes = QList<QPolygonF>;

struct NorthAmericaData {
    Shapes unitedStates;
    Shapes canada;
    Shapes mexico;
    Shapes otherLand;
    Shapes lakes;
    Shapes stateBorders; // open lines
    Shapes provinceBorders;
};

struct WorldData {
    Shapes land;
    Shapes lakes;
};

std::optional<NorthAmericaData> loadNorthAmerica(const QString& file, QString& error);
std::optional<WorldData> loadWorld(const QString& file, QString& error);

} // namespace mapgen
