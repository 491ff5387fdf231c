#include "numformat.h"

#include <QDateTime>
#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// |value| * 10^places must be exact for the tie test, which holds for up to
// three places with a 64-bit mantissa.
static_assert(std::numeric_limits<long double>::digits >= 64);
constexpr int kMaxExactPlaces = 3;

// The digits of |value| rounded half away from zero to `places` decimals, with
// no point: "1235" for 12.345 at two places.
std::string RoundedDigits(double value, int places) {
    const long double magnitude = std::fabs(static_cast<long double>(value));
    long double scaled = magnitude;
    for (int i = 0; i < places; ++i)
        scaled *= 10.0L;
    if (places <= kMaxExactPlaces && scaled < 1e18L) {
        long double whole = std::floor(scaled);
        if (scaled - whole >= 0.5L)
            whole += 1.0L;
        return std::to_string(static_cast<unsigned long long>(whole));
    }
    // Far too large to carry a fraction (or more places than asked for here):
    // write the exact value.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(value), std::chars_format::fixed, places);
    std::string text(buffer.data(), result.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.erase(point, 1);
    return text;
}

} // namespace

QString FormatNumber(double value, QStringView picture) {
    const qsizetype point = picture.indexOf(u'.');
    const QStringView whole = point < 0 ? picture : picture.left(point);
    const int places = point < 0 ? 0 : static_cast<int>(picture.size() - point - 1);
    const int minWhole = static_cast<int>(whole.count(u'0'));

    if (!std::isfinite(value))
        return QString::number(value);

    std::string digits = RoundedDigits(value, places);
    if (digits.size() < static_cast<std::size_t>(places) + 1)
        digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
    std::string integer = digits.substr(0, digits.size() - static_cast<std::size_t>(places));
    const std::string fraction = digits.substr(integer.size());

    // Leading zeros beyond what the picture asks for go; a "#" picture writes
    // no digit for a zero whole part.
    const std::size_t firstDigit = integer.find_first_not_of('0');
    integer = firstDigit == std::string::npos ? std::string() : integer.substr(firstDigit);
    if (integer.size() < static_cast<std::size_t>(minWhole))
        integer.insert(0, static_cast<std::size_t>(minWhole) - integer.size(), '0');

    QString text;
    if (value < 0.0)
        text += u'-';
    text += QString::fromLatin1(integer);
    if (places > 0) {
        text += u'.';
        text += QString::fromLatin1(fraction);
    }
    return text;
}

namespace {

// Qt's long time form may name the zone ("t"); the classic one never does.
QString LongTimeFormatWithoutZone(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.trimmed();
}

} // namespace

QString FormatGeneralDate(const QDateTime& when, const QLocale& locale) {
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    // The clock is read to the second, as the classic date value holds it.
    const QTime time = when.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    return date + u' ' + locale.toString(when.time(), LongTimeFormatWithoutZone(locale));
}

QString FormatGeneralDate(const QDateTime& when) {
    return FormatGeneralDate(when, QLocale::system());
}
