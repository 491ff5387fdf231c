#pragma once

#include "mapdata.h"

#include <QImage>

namespace mapgen {

// The North America picture: 747 x 411 pixels times `scale`.
QImage drawNorthAmerica(const NorthAmericaData& data, int scale);

} // namespace mapgen
