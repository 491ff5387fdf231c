#pragma once

#include <QPixmap>

// A small sheet of paper with lines of print, upright or on its side, for the
// orientation options.
QPixmap DrawPagePicture(bool landscape, qreal devicePixelRatio = 1.0);
