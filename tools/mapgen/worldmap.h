#pragma once

#include "mapdata.h"

#include <QImage>
#include <QString>

namespace mapgen {

struct Lettering {
    QString family; // a family registered with the font database
};

// The World picture: 517 x 377 pixels times `scale`, the Maidenhead fields
// named inside and the graticule labelled in the white margin.
QImage drawWorld(const WorldData& data, const Lettering& lettering, int scale);

} // namespace mapgen
