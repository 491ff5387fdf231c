#pragma once

#include <QString>

// Degrees of a position text such as "40 36.0 N" or "075 18.0 W" (south and
// west negative), or 190 for a text that cannot be read.
float ParsePosition(const QString& text);

// "40 36.0 N", "075 18.0 W": whole degrees, minutes to a tenth, hemisphere.
QString FormatLatitude(float degrees);
QString FormatLongitude(float degrees);
