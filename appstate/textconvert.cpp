/*
 * Converts in layers: TextToNumber reduces the text to a finite decimal number, ToWhole rounds it
 * and checks the type's range, and the public functions add their own limits. Failure at any layer
 * travels up as an empty optional.
 */
#include "textconvert.h"

#include <cmath>
#include <limits>

namespace {

std::optional<double> TextToNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Plain decimal notation only: sign, digits, one point, an exponent.
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    for (const QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return std::nullopt;
    return v;
}

template <typename T> std::optional<T> ToWhole(const QString& text) {
    const auto v = TextToNumber(text);
    if (!v)
        return std::nullopt;
    // Rounding comes before the range check: for int16_t, 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and gives nothing. The check must precede the cast, which is undefined
    // for a value out of range.
    const double r = std::nearbyint(*v);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}

} // namespace

std::optional<int32_t> TextToLong(const QString& text) {
    return ToWhole<int32_t>(text);
}

std::optional<int16_t> TextToInteger(const QString& text) {
    return ToWhole<int16_t>(text);
}

std::optional<bool> TextToBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // The number is not rounded, so "0.4" is true although TextToInteger gives 0 for it.
    const auto v = TextToNumber(t);
    if (!v)
        return std::nullopt;
    return *v != 0.0;
}

std::optional<int32_t> TextToColor(const QString& text) {
    const auto v = TextToLong(text);
    if (!v || *v < 0 || *v > 0xFFFFFF)
        return std::nullopt;
    return v;
}
