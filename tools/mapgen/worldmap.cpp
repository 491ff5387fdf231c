/*
 * Paints the world map with its field grid, a two-letter name in each field and labels in the
 * margin. drawWorld works out the WorldBox once, and the grid and margin steps take their limits
 * from it, so lines and labels agree. Land and lakes are painted under a clip to that box, which
 * is lifted before the margin is lettered. Box and label positions stay in single-resolution
 * pixels until pixelRect or a line function applies the scale.
 */
#include "worldmap.h"

#include "mapframe.h"
#include "mappalette.h"
#include "shapepainter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

namespace mapgen {
namespace {

// In map units, 18 fields of 2000 fill the 36000 from West to East, and 18 of 1000 fill the 18000
// from South to North. The loops over Fields rely on both products.
constexpr int West = -18000, East = 18000, North = 9000, South = -9000;
constexpr int FieldWidth = 2000, FieldHeight = 1000, Fields = 18;

// The pixels that hold the outer edges of the world, both ends included. In the 517 x 377 frame
// they are columns 30 to 483 and rows 25 to 360.
struct WorldBox {
    int firstColumn, lastColumn, firstRow, lastRow; // single resolution
};

WorldBox worldBox(const MapFrame& f) {
    return {f.columnOf(West), f.columnOf(East), f.rowOf(North), f.rowOf(South)};
}

QRect pixelRect(const MapFrame& f, int firstColumn, int lastColumn, int firstRow, int lastRow) {
    const int s = f.scale;
    return QRect(firstColumn * s, firstRow * s, (lastColumn - firstColumn + 1) * s,
                 (lastRow - firstRow + 1) * s);
}

QFont letteringFont(const Lettering& lettering, const MapFrame& f, int pixelSize, bool bold) {
    QFont font(lettering.family);
    font.setPixelSize(pixelSize * f.scale);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void drawGrid(QPainter& painter, const MapFrame& f, const WorldBox& box) {
    // One line more than there are fields, so that the last one closes the box at its east and
    // north edges.
    for (int i = 0; i <= Fields; ++i) {
        drawColumnLine(painter, f, West + i * FieldWidth, 1, box.firstRow, box.lastRow,
                       palette::FieldLine);
        drawRowLine(painter, f, South + i * FieldHeight, 1, box.firstColumn, box.lastColumn,
                    palette::FieldLine);
    }
}

void drawFieldNames(QPainter& painter, const MapFrame& f, const Lettering& lettering) {
    painter.setFont(letteringFont(lettering, f, 8, true));
    painter.setPen(palette::FieldName);
    for (int i = 0; i < Fields; ++i) {
        // Keeps the name between its two grid lines: the first field lies between the lines at
        // columns 30 and 55, so its rectangle runs from 31 to 54.
        const int left = f.columnOf(West + i * FieldWidth) + 1;
        const int right = f.columnOf(West + (i + 1) * FieldWidth) - 1;
        for (int j = 0; j < Fields; ++j) {
            const int top = f.rowOf(South + (j + 1) * FieldHeight) + 1;
            const int bottom = f.rowOf(South + j * FieldHeight) - 1;
            // The first letter counts eastwards, the second northwards, both from A to R. With i =
            // 9 and j = 9, the field whose south-west corner is at 0, 0, the name is JJ.
            const QString name = QString(QChar(u'A' + i)) + QChar(u'A' + j);
            painter.drawText(pixelRect(f, left, right, top, bottom), Qt::AlignCenter, name);
        }
    }
}

// Longitudes "180" ... "000" ... "180", latitudes "90" ... "0" ... "90".
QString longitudeText(int degrees) {
    return QStringLiteral("%1").arg(std::abs(degrees), 3, 10, QLatin1Char('0'));
}

void drawMarginText(QPainter& painter, const MapFrame& f, const Lettering& lettering,
                    const WorldBox& box) {
    painter.setPen(palette::Lettering);
    painter.setFont(letteringFont(lettering, f, 9, false));
    for (int i = 0; i <= Fields; ++i) {
        const int column = f.columnOf(West + i * FieldWidth);
        const QString text = longitudeText(-180 + i * 20);
        // The rectangle is 25 columns wide and the meridians stand about 25.2 columns apart, so
        // neighbouring labels do not overlap.
        painter.drawText(pixelRect(f, column - 12, column + 12, 11, box.firstRow - 5),
                         Qt::AlignHCenter | Qt::AlignBottom, text);
        painter.drawText(pixelRect(f, column - 12, column + 12, box.lastRow + 4, f.rows - 1),
                         Qt::AlignHCenter | Qt::AlignTop, text);

        const int row = f.rowOf(South + i * FieldHeight);
        const QString lat = QString::number(std::abs(-90 + i * 10));
        painter.drawText(pixelRect(f, 11, box.firstColumn - 3, row - 8, row + 8),
                         Qt::AlignRight | Qt::AlignVCenter, lat);
        // Ends at column 503, short of the strip from 506 to 516 that holds the stacked letters.
        painter.drawText(pixelRect(f, box.lastColumn + 3, box.lastColumn + 20, row - 8, row + 8),
                         Qt::AlignLeft | Qt::AlignVCenter, lat);
    }

    painter.setFont(letteringFont(lettering, f, 9, true));
    const int middle = f.columnOf(0);
    painter.drawText(pixelRect(f, box.firstColumn, middle, 0, 11), Qt::AlignCenter,
                     QStringLiteral("WEST"));
    painter.drawText(pixelRect(f, middle, box.lastColumn, 0, 11), Qt::AlignCenter,
                     QStringLiteral("EAST"));

    // NORTH and SOUTH read downwards, a letter under the other, on both sides.
    const int equator = f.rowOf(0);
    const auto stacked = [&](const QString& word, int firstRow, int lastRow) {
        const int lineHeight = 10;
        // Centres the word between the two rows. NORTH between rows 25 and 193 has its middle at
        // 109 and, with five letters of 10 rows each, starts at row 84.
        const int top = (firstRow + lastRow) / 2 - int(word.size()) * lineHeight / 2;
        for (qsizetype k = 0; k < word.size(); ++k) {
            const int y = top + int(k) * lineHeight;
            painter.drawText(pixelRect(f, 0, 10, y, y + lineHeight - 1), Qt::AlignCenter,
                             word.mid(k, 1));
            painter.drawText(pixelRect(f, f.columns - 11, f.columns - 1, y, y + lineHeight - 1),
                             Qt::AlignCenter, word.mid(k, 1));
        }
    };
    stacked(QStringLiteral("NORTH"), box.firstRow, equator);
    stacked(QStringLiteral("SOUTH"), equator, box.lastRow);
}

} // namespace

QImage drawWorld(const WorldData& data, const Lettering& lettering, int scale) {
    const MapFrame f = worldFrame(scale);
    const WorldBox box = worldBox(f);
    QImage image(f.pixelSize(), QImage::Format_RGB32);
    image.fill(palette::Margin);

    QPainter painter(&image);
    const QRect world = pixelRect(f, box.firstColumn, box.lastColumn, box.firstRow, box.lastRow);
    painter.fillRect(world, palette::Sea);
    // Keeps coast strokes and land beyond the edge of the world out of the white margin.
    painter.setClipRect(world);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRings(painter, f, data.land, palette::WorldLand);
    strokeRings(painter, f, data.land, palette::Coast, 0.5);
    fillRings(painter, f, data.lakes, palette::Sea);
    strokeRings(painter, f, data.lakes, palette::Coast, 0.5);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipping(false);

    drawGrid(painter, f, box);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawFieldNames(painter, f, lettering);
    drawMarginText(painter, f, lettering, box);
    return image;
}

} // namespace mapgen
