/*
 * Turns map-unit shapes and grid positions into painter calls, converting them through the
 * MapFrame at its scale. The stroke functions leave their pen set on the painter, and strokeRings
 * its empty brush too, so later drawing has to set its own. The fills and grid lines use neither.
 */
#include "shapepainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace mapgen {
namespace {

QPen linePen(const MapFrame& frame, const QColor& colour, double width) {
    QPen pen(colour, width * frame.scale);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace

void fillRings(QPainter& painter, const MapFrame& frame, const Shapes& rings,
               const QColor& colour) {
    // All rings share one path because the even-odd count runs over the whole path: a point inside
    // a land ring and a hole ring lies in two and stays unpainted. Filled one by one, the hole
    // would be painted as well.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& ring : rings) {
        path.addPolygon(frame.toPixels(ring));
        path.closeSubpath();
    }
    painter.fillPath(path, colour);
}

void strokeRings(QPainter& painter, const MapFrame& frame, const Shapes& rings,
                 const QColor& colour, double width) {
    painter.setPen(linePen(frame, colour, width));
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& ring : rings)
        painter.drawPolygon(frame.toPixels(ring));
}

void strokeLines(QPainter& painter, const MapFrame& frame, const Shapes& lines,
                 const QColor& colour, double width) {
    painter.setPen(linePen(frame, colour, width));
    for (const QPolygonF& line : lines)
        painter.drawPolyline(frame.toPixels(line));
}

void drawColumnLine(QPainter& painter, const MapFrame& frame, int mapX, int thickness, int firstRow,
                    int lastRow, const QColor& colour) {
    const int s = frame.scale;
    // Worked out in single-resolution pixels and scaled afterwards, so the line keeps its place at
    // either scale. Column 130 with thickness 3 starts at 129; at scale 2 that is pixels 258 to
    // 263.
    const int first = frame.columnOf(mapX) - thickness / 2;
    painter.fillRect(first * s, firstRow * s, thickness * s, (lastRow - firstRow + 1) * s, colour);
}

void drawRowLine(QPainter& painter, const MapFrame& frame, int mapY, int thickness, int firstColumn,
                 int lastColumn, const QColor& colour) {
    const int s = frame.scale;
    const int first = frame.rowOf(mapY) - thickness / 2;
    painter.fillRect(firstColumn * s, first * s, (lastColumn - firstColumn + 1) * s, thickness * s,
                     colour);
}

} // namespace mapgen
