#pragma once

#include <QPixmap>

// A small sheet of paper with lines of print, upright or on its side, for the
// orientation options; its long side is `longSide` pixels, the short side
// three quarters of it.
QPixmap DrawPagePicture(bool landscape, int longSide = 32, qreal devicePixelRatio = 1.0);
