#include "boxraster.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// The painter rounds its stroke outline to 1/64 pixel, so the pen's edges
// sample the pixel centres as if moved up and left by half of that.
constexpr double StrokeShift = 1.0 / 128.0;

// The pixels along one axis whose centres c lie in (a, b], clipped to
// [0, size): the painter's aliased sampling.
struct Span {
    int lo = 0;
    int hi = -1;
};

Span Centres(double a, double b, int size) {
    const double lo = std::floor(a - 0.5) + 1.0;
    const double hi = std::floor(b - 0.5);
    return {int(std::clamp(lo, 0.0, double(size))), int(std::clamp(hi, -1.0, double(size - 1)))};
}

} // namespace

void BoxRaster::TakeHatch(qreal devicePixelRatio) {
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.setDevicePixelRatio(devicePixelRatio);
    tile.fill(Qt::white);
    {
        QPainter p(&tile);
        p.fillRect(QRectF(0, 0, 16 / devicePixelRatio, 16 / devicePixelRatio),
                   QBrush(Qt::black, Qt::DiagCrossPattern));
    }
    for (int y = 0; y < 16; ++y) {
        m_hatch[y] = 0;
        for (int x = 0; x < 16; ++x)
            if (tile.pixel(x, y) != QColor(Qt::white).rgb())
                m_hatch[y] = uint16_t(m_hatch[y] | (1U << x));
    }
    m_hatchRatio = devicePixelRatio;
}

bool BoxRaster::Draw(QImage& target, const PictureScale& scale, const DrawOp& op) {
    const qreal dpr = target.devicePixelRatio();
    const bool hatch = op.fill == FillStyle::DiagonalCross;
    if (op.kind != DrawOp::Box || op.drawWidth != 2 || target.format() != QImage::Format_RGB32 ||
        op.color.alpha() != 255 || (hatch && op.fillColor.alpha() != 255) ||
        (!hatch && op.fill != FillStyle::Transparent) || dpr != std::round(dpr) || dpr < 1)
        return false;
    // The rectangle exactly as the painter gets it: its right edge is the
    // left plus the width, not always the far corner to the last bit.
    const QRectF rect =
        QRectF(scale.ToPixels(op.x1, op.y1), scale.ToPixels(op.x2, op.y2)).normalized();
    const double x1 = rect.left() * dpr;
    const double x2 = rect.right() * dpr;
    const double y1 = rect.top() * dpr;
    const double y2 = rect.bottom() * dpr;
    const double r = dpr; // half the pen, in device pixels
    if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
        return false;
    const int w = target.width();
    const int h = target.height();
    // Most squares of a world-wide log lie off the North America picture.
    if (x2 + r + 1 < 0 || y2 + r + 1 < 0 || x1 - r - 1 > w || y1 - r - 1 > h)
        return true;
    // A box too small for its outline to keep a hole is the stroker's own case.
    if (x2 - x1 < 2 * r + 2 || y2 - y1 < 2 * r + 2)
        return false;

    // The rounded corners: the pen's disc about each corner point, outside the
    // bands. The painter flattens its joins, so a pixel on the very rim of the
    // disc can come out the other way there.
    struct Corner {
        double x, y;
        Span cols, rows;
    };
    const double s = StrokeShift;
    const std::array<Corner, 4> corners{{
        {x1, y1, Centres(x1 - r + s, x1 + s, w), Centres(y1 - r + s, y1 + s, h)},
        {x2, y1, Centres(x2 + s, x2 + r + s, w), Centres(y1 - r + s, y1 + s, h)},
        {x1, y2, Centres(x1 - r + s, x1 + s, w), Centres(y2 + s, y2 + r + s, h)},
        {x2, y2, Centres(x2 + s, x2 + r + s, w), Centres(y2 + s, y2 + r + s, h)},
    }};
    // Up to (r + 1)^2 pixels a corner; gathered before anything is drawn.
    std::array<int, 4 * 9> cornerPixels{};
    int cornerCount = 0;
    for (const Corner& c : corners)
        for (int y = c.rows.lo; y <= c.rows.hi; ++y)
            for (int x = c.cols.lo; x <= c.cols.hi; ++x) {
                const double dx = x + 0.5 - s - c.x;
                const double dy = y + 0.5 - s - c.y;
                if (cornerCount == int(cornerPixels.size()))
                    return false;
                if (dx * dx + dy * dy < r * r)
                    cornerPixels[std::size_t(cornerCount++)] = y * w + x;
            }

    auto* const bits = reinterpret_cast<QRgb*>(target.bits());
    const qsizetype stride = target.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto fillRect = [&](const Span& cols, const Span& rows, QRgb colour) {
        for (int y = rows.lo; y <= rows.hi; ++y)
            std::fill(bits + y * stride + cols.lo, bits + y * stride + cols.hi + 1, colour);
    };
    if (hatch) {
        if (m_hatchRatio != dpr)
            TakeHatch(dpr);
        const QRgb fill = op.fillColor.rgb();
        const Span cols = Centres(x1, x2, w);
        const Span rows = Centres(y1, y2, h);
        for (int y = rows.lo; y <= rows.hi; ++y) {
            const uint16_t pattern = m_hatch[y & 15];
            QRgb* const line = bits + y * stride;
            for (int x = cols.lo; x <= cols.hi; ++x)
                if ((pattern >> (x & 15)) & 1U)
                    line[x] = fill;
        }
    }
    // The outline: four bands of the pen's width, then the rounded corners.
    const QRgb pen = op.color.rgb();
    const Span across = Centres(x1 + s, x2 + s, w);
    const Span down = Centres(y1 + s, y2 + s, h);
    fillRect(across, Centres(y1 - r + s, y1 + r + s, h), pen);
    fillRect(across, Centres(y2 - r + s, y2 + r + s, h), pen);
    fillRect(Centres(x1 - r + s, x1 + r + s, w), down, pen);
    fillRect(Centres(x2 - r + s, x2 + r + s, w), down, pen);
    for (int i = 0; i < cornerCount; ++i) {
        const int at = cornerPixels[std::size_t(i)];
        bits[(at / w) * stride + at % w] = pen;
    }
    return true;
}

} // namespace platform
