#pragma once

#include <QPixmap>
#include <QSize>

// A drawn globe with its graticule, for the splash and the About box.
QPixmap DrawGlobePicture(const QSize& size, qreal devicePixelRatio = 1.0);
