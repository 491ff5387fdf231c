#pragma once

#include <QColor>

#include <cstdint>

namespace platform {

// Colours are kept as 24-bit blue-green-red values, red in the low byte.
inline QColor FromBgr(int32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline int32_t ToBgr(const QColor& c) {
    return static_cast<int32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

} // namespace platform
