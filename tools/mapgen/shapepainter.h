#pragma once

#include "mapdata.h"
#include "mapframe.h"

#include <QColor>

class QPainter;

// Draws map-unit shapes through a frame onto a picture.
namespace mapgen {

// Rings filled even-odd, so holes and islands in holes come out right.
void fillRings(QPainter& painter, const MapFrame& frame, const Shapes& rings, const QColor& colour);
// Outlines of closed rings; width in single-resolution pixels.
void strokeRings(QPainter& painter, const MapFrame& frame, const Shapes& rings,
                 const QColor& colour, double width);
void strokeLines(QPainter& painter, const MapFrame& frame, const Shapes& lines,
                 const QColor& colour, double width);

// Grid lines on whole pixels: `thickness` single-resolution pixels centred on the
// column (row) that holds the map position.
void drawColumnLine(QPainter& painter, const MapFrame& frame, int mapX, int thickness, int firstRow,
                    int lastRow, const QColor& colour);
void drawRowLine(QPainter& painter, const MapFrame& frame, int mapY, int thickness, int firstColumn,
                 int lastColumn, const QColor& colour);

} // namespace mapgen
