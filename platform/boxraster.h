#pragma once

#include "picturebox.h"

#include <QImage>

#include <cstdint>

namespace platform {

// Draws a box of a 2-pixel pen with round joins, over an optional diagonal
// cross hatch, straight into an RGB32 image: the pixels the aliased raster
// painter sets, at a small part of its cost (its stroker takes ~10 us a box).
// Only a pixel on the rim of a rounded corner may differ from the painter's.
// For other settings it declines and the painter draws.
class BoxRaster {
public:
    // True when the box is drawn, or lies wholly off the image.
    bool Draw(QImage& target, const PictureScale& scale, const DrawOp& op);

private:
    // The hatch as the painter lays it from the image's origin; one bit a pixel.
    void TakeHatch(qreal devicePixelRatio);

    qreal m_hatchRatio = 0.0;
    uint16_t m_hatch[16] = {};
};

} // namespace platform
