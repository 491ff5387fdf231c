#include "boxstamps.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Canvas colours: untouched, the box's fill, the box's outline.
constexpr QRgb Blank = 0xFF000000;
constexpr QRgb FillMark = 0xFF00FF00;
constexpr QRgb OutlineMark = 0xFFFF0000;

// Beyond this many different boxes (a foreign log of scattered squares) the
// stamps start over rather than grow without end.
constexpr int MaxStamps = 40000;

// The pixels of an image of the given size that a box can touch: the pen
// reaches half its width beyond the box, and a margin of more than the whole
// width holds all of it.
QRect Reach(const QSize& size, const PictureScale& scale, const DrawOp& op) {
    const QPointF a = scale.ToPixels(op.x1, op.y1);
    const QPointF b = scale.ToPixels(op.x2, op.y2);
    const int margin = op.drawWidth + 2;
    // Far off the image: said without building rectangles.
    if (std::max(a.x(), b.x()) < -margin || std::min(a.x(), b.x()) > size.width() + margin ||
        std::max(a.y(), b.y()) < -margin || std::min(a.y(), b.y()) > size.height() + margin)
        return {};
    return QRectF(a, b).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin) &
           QRect(QPoint(0, 0), size);
}

} // namespace

size_t qHash(const BoxStamps::Key& key, size_t seed) {
    return qHashMulti(seed, key.x1, key.y1, key.x2, key.y2, key.drawWidth, key.fill);
}

BoxStamps::BoxStamps() = default;
BoxStamps::~BoxStamps() = default;

void BoxStamps::Clear() {
    m_canvasPainter.reset();
    m_canvas = QImage();
    m_stamps.clear();
}

BoxStamps::Stamp BoxStamps::Make(const QSize& size, const PictureScale& scale, const DrawOp& op,
                                 const QRect& reach) {
    if (m_canvas.size() != size) {
        m_canvasPainter.reset();
        m_canvas = QImage(size, QImage::Format_RGB32);
        m_canvas.fill(Blank);
    }
    if (!m_canvasPainter)
        m_canvasPainter = std::make_unique<QPainter>(&m_canvas);
    DrawOp marked = op;
    marked.color = QColor::fromRgb(OutlineMark);
    marked.fillColor = QColor::fromRgb(FillMark);
    RenderDrawOp(*m_canvasPainter, scale, marked);

    Stamp stamp;
    const auto width = uint32_t(size.width());
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_canvas.scanLine(y));
        for (int x = reach.left(); x <= reach.right(); ++x) {
            const QRgb px = line[x];
            if (px == Blank)
                continue;
            const uint32_t at = uint32_t(y) * width + uint32_t(x);
            (px == OutlineMark ? stamp.outline : stamp.fill).push_back(at);
            line[x] = Blank;
        }
    }
    return stamp;
}

void BoxStamps::Draw(QImage& target, QPainter& fallback, const PictureScale& scale,
                     const DrawOp& op) {
    const bool opaque = op.color.alpha() == 255 &&
                        (op.fill == FillStyle::Transparent || op.fillColor.alpha() == 255);
    if (op.kind != DrawOp::Box || !opaque || target.format() != QImage::Format_RGB32) {
        RenderDrawOp(fallback, scale, op);
        return;
    }
    // Most squares of a world-wide log lie off the North America picture.
    const QRect reach = Reach(target.size(), scale, op);
    if (reach.isEmpty())
        return;
    const Key key{op.x1, op.y1, op.x2, op.y2, op.drawWidth, int(op.fill)};
    auto it = m_stamps.constFind(key);
    if (it == m_stamps.constEnd()) {
        if (m_stamps.size() >= MaxStamps)
            m_stamps.clear();
        it = m_stamps.insert(key, Make(target.size(), scale, op, reach));
    }
    // Straight into the pixels: a raster painter on the target holds no
    // drawing back that these could overtake.
    auto* pixels = reinterpret_cast<QRgb*>(target.bits());
    const QRgb fill = op.fillColor.rgb();
    const QRgb outline = op.color.rgb();
    for (const uint32_t at : it->fill)
        pixels[at] = fill;
    for (const uint32_t at : it->outline)
        pixels[at] = outline;
}

} // namespace platform
