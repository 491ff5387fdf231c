#pragma once

#include "picturebox.h"

#include <QHash>
#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace platform {

// Remembers which pixels a box covers on an image, so that drawing the same
// box again (a replot after a change) writes those pixels instead of having
// the painter stroke and hatch it anew. A stamp is made by drawing the box
// itself, at its own place, so the pixels are exactly the painter's.
class BoxStamps {
public:
    BoxStamps();
    ~BoxStamps();
    BoxStamps(const BoxStamps&) = delete;
    BoxStamps& operator=(const BoxStamps&) = delete;

    // Draws a box op onto the target as RenderDrawOp would. Only opaque
    // colours can be stamped; others are drawn by the painter, which the
    // caller hands in for that case.
    void Draw(QImage& target, QPainter& fallback, const PictureScale& scale, const DrawOp& op);
    // The stamps hold for one scale and one image size only.
    void Clear();
    int Count() const { return int(m_stamps.size()); }

private:
    struct Key {
        float x1, y1, x2, y2;
        int drawWidth;
        int fill;
        friend bool operator==(const Key&, const Key&) = default;
    };
    friend size_t qHash(const Key& key, size_t seed);
    struct Stamp {
        // Pixel offsets (y * width + x): the interior the fill covers, then
        // the outline drawn over it.
        std::vector<uint32_t> fill;
        std::vector<uint32_t> outline;
    };

    // Draws the box on the canvas and takes the pixels it changed within reach.
    Stamp Make(const QSize& size, const PictureScale& scale, const DrawOp& op, const QRect& reach);

    QHash<Key, Stamp> m_stamps;
    QImage m_canvas;
    std::unique_ptr<QPainter> m_canvasPainter;
};

} // namespace platform
