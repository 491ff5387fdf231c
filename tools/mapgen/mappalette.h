#pragma once

#include <QColor>

// Colours of the map pictures; the resource tests read them back.
namespace mapgen::palette {

inline const QColor Sea{166, 206, 233};
inline const QColor UnitedStates{246, 236, 178};
inline const QColor Canada{242, 210, 204};
inline const QColor Mexico{204, 228, 186};
inline const QColor OtherLand{226, 223, 212};
inline const QColor WorldLand{233, 224, 190};
inline const QColor Coast{84, 104, 124};
inline const QColor StateBorder{104, 104, 104};
inline const QColor SquareLine{188, 188, 188};
inline const QColor FieldLine{0, 0, 0};
inline const QColor Margin{255, 255, 255};
inline const QColor Lettering{0, 0, 0};
inline const QColor FieldName{48, 48, 64};

} // namespace mapgen::palette
