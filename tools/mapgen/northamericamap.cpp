/*
 * Paints the North America map into a new image, layer by layer from the back: sea, land colours,
 * borders, coasts, lakes and last the grid. One MapFrame made from the scale turns map units into
 * pixels for every layer. The order of the calls is the stacking order, so moving one changes
 * which layer hides another.
 */
#include "northamericamap.h"

#include "mapframe.h"
#include "mappalette.h"
#include "shapepainter.h"

#include <QPainter>

namespace mapgen {
namespace {

constexpr int FieldLineWidth = 3;

void drawGrid(QPainter& painter, const MapFrame& frame) {
    const int lastColumn = frame.columns - 1;
    const int lastRow = frame.rows - 1;
    // Squares every 2 degrees across and 1 degree down, edges of the picture left out.
    for (int x = frame.left + 200; x < frame.left + frame.spanX; x += 200)
        drawColumnLine(painter, frame, x, 1, 0, lastRow, palette::SquareLine);
    for (int y = frame.top - 100; y > frame.top - frame.spanY; y -= 100)
        drawRowLine(painter, frame, y, 1, 0, lastColumn, palette::SquareLine);
    // Fields every 20 degrees across (from 180 W) and 10 degrees down.
    for (int x = -12000; x > frame.left && x < frame.left + frame.spanX; x += 2000)
        drawColumnLine(painter, frame, x, FieldLineWidth, 0, lastRow, palette::FieldLine);
    // A field line falls on a square line and is drawn later, so its three pixels cover the thin
    // one. For y = 5000 the row is 500 * 411 / 3620 = 56, and the line fills rows 55 to 57.
    for (int y = 5000; y > frame.top - frame.spanY; y -= 1000)
        drawRowLine(painter, frame, y, FieldLineWidth, 0, lastColumn, palette::FieldLine);
}

} // namespace

QImage drawNorthAmerica(const NorthAmericaData& data, int scale) {
    const MapFrame frame = northAmericaFrame(scale);
    QImage image(frame.pixelSize(), QImage::Format_RGB32);
    image.fill(palette::Sea);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRings(painter, frame, data.otherLand, palette::OtherLand);
    fillRings(painter, frame, data.canada, palette::Canada);
    fillRings(painter, frame, data.mexico, palette::Mexico);
    fillRings(painter, frame, data.unitedStates, palette::UnitedStates);

    // Borders and coasts wait until the four land fills are done; a later fill would cover the
    // part of a line that lies on its side.
    strokeLines(painter, frame, data.stateBorders, palette::StateBorder, 0.75);
    strokeLines(painter, frame, data.provinceBorders, palette::StateBorder, 0.75);
    for (const Shapes* country : {&data.otherLand, &data.canada, &data.mexico, &data.unitedStates})
        strokeRings(painter, frame, *country, palette::Coast, 0.7);

    // The country shapes run across the lakes; the lakes go over them.
    fillRings(painter, frame, data.lakes, palette::Sea);
    strokeRings(painter, frame, data.lakes, palette::Coast, 0.6);

    painter.setRenderHint(QPainter::Antialiasing, false);
    drawGrid(painter, frame);
    return image;
}

} // namespace mapgen
