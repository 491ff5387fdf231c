#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QSize>
#include <cstdint>

namespace mapgen {

// An equirectangular picture: map units (hundredths of a degree, east and north
// positive) to pixels. Pixel px spans map x(px) to x(px + 1), the same reading
// the map windows give the pointer.
struct MapFrame {
    int left = 0;    // map x of the left edge
    int top = 0;     // map y of the top edge
    int spanX = 1;   // map units across
    int spanY = 1;   // map units down, north to south
    int columns = 1; // pixels across at single resolution
    int rows = 1;
    int scale = 1; // 2 for the high-dpi picture

    QSize pixelSize() const { return {columns * scale, rows * scale}; }

    QPointF toPixel(double x, double y) const {
        return {(x - left) * columns * scale / spanX, (top - y) * rows * scale / spanY};
    }

    QPolygonF toPixels(const QPolygonF& mapPolygon) const {
        QPolygonF out;
        out.reserve(mapPolygon.size());
        for (const QPointF& p : mapPolygon)
            out.append(toPixel(p.x(), p.y()));
        return out;
    }

    // Single-resolution column and row that hold a map position.
    int columnOf(int x) const { return floorDiv(int64_t{x - left} * columns, spanX); }
    int rowOf(int y) const { return floorDiv(int64_t{top - y} * rows, spanY); }

private:
    static int floorDiv(int64_t a, int64_t b) {
        const int64_t q = a / b;
        return static_cast<int>((a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q);
    }
};

// 134 W to 54 W, 55 N to 18.8 N in 747 x 411 pixels.
inline MapFrame northAmericaFrame(int scale) {
    return MapFrame{-13400, 5500, 8000, 3620, 747, 411, scale};
}

// 203.84 W to 206.23 E, 103.43 N to 98.60 S in 517 x 377 pixels.
inline MapFrame worldFrame(int scale) {
    return MapFrame{-20384, 10343, 41007, 20203, 517, 377, scale};
}

} // namespace mapgen
