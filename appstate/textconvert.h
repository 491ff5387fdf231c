#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Conversions of stored texts to numbers and truth values. A text that is not
// a number, or whose value does not fit the type, gives nothing; a fraction
// goes to the nearest whole number, a half to the even neighbour.
std::optional<int32_t> TextToLong(const QString& text);
std::optional<int16_t> TextToInteger(const QString& text);
// "True"/"False" in any case, or a number (0 is false).
std::optional<bool> TextToBoolean(const QString& text);
// A 24-bit blue-green-red colour value: a whole number 0 ... &HFFFFFF.
std::optional<int32_t> TextToColor(const QString& text);
