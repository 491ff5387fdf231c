#pragma once

#include <array>

// Where a map window's controls go for a given inner size, all in twips. Pure
// arithmetic, so every case is tested without a window.

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

struct MapLayoutInput {
    double innerWidth = 0;  // W, twips
    double innerHeight = 0; // H, twips
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
    // The map box's outer size in pixels (border included).
    int boxWidthPixels = 0;
    int boxHeightPixels = 0;
    // The bars as they stand before the layout.
    int hValue = 0;
    int hMax = 0;
    int vValue = 0;
    int vMax = 0;
    std::array<float, 2> scrollFraction{0.0F, 0.0F};
};

struct MapLayout {
    TwipRect picture1, textLat, textLong, textGrid, hScroll, vScroll, labelOrigin, labelDest;
    int hMax = 0;
    int vMax = 0;
    int hValue = 0;
    int vValue = 0;
    bool hEnabled = false;
    bool vEnabled = false;
    // Carried to the next layout.
    std::array<float, 2> scrollFraction{0.0F, 0.0F};
};

MapLayout ComputeMapLayout(const MapLayoutInput& in);

// The inner size, in twips, at which the whole map box shows with the
// controls around it: what a map window needs out of the maximised state.
struct TwipSize {
    int width = 0;
    int height = 0;
};
TwipSize WholeMapInnerSize(int boxWidthPixels, int boxHeightPixels, int twipsPerPixelX,
                           int twipsPerPixelY);
