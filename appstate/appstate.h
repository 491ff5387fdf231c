#pragma once

#include <QRect>

#include <cstdint>

// Program-wide state owned by the main window.

// The screen's twips per pixel, read once at start-up.
extern int16_t TwipsPerPixelX;
extern int16_t TwipsPerPixelY;

// 1: the plot and the caption are about worked squares, 2: about verified ones.
extern int16_t PlotMode;

inline int TwipsToPixelsX(double twips) {
    return static_cast<int>(twips / TwipsPerPixelX);
}
inline int TwipsToPixelsY(double twips) {
    return static_cast<int>(twips / TwipsPerPixelY);
}

// A place and size given in twips, in pixels.
inline QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
            TwipsToPixelsY(height)};
}
