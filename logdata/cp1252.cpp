/*
 * Converts between UTF-16 and Windows-1252 through one table for bytes 0x80 to 0x9F; other bytes
 * equal their code points. Decoding indexes the table and encoding searches it, so the two
 * directions agree. Encoding and the fit check share EncodeUnit, which answers "?" for a unit
 * without a byte.
 */
#include "cp1252.h"

#include <array>
#include <cstdint>

namespace {

// Characters of bytes 0x80 to 0x9F; the undefined ones map to themselves.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

char EncodeUnit(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The index is the byte's offset from 0x80: 0x20AC at index 0 gives 0x80, 0x0178 at index 31
    // gives 0x9F.
    for (std::size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

char ToCp1252Char(char16_t c) {
    return QChar::isSurrogate(c) ? '?' : EncodeUnit(c);
}

QString FromCp1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        // Where char is signed, byte 0xE9 would otherwise widen to 0xFFE9.
        const auto u = static_cast<uint8_t>(b);
        out->unicode() = (u >= 0x80 && u < 0xA0) ? HighControlRange[u - 0x80] : char16_t{u};
        ++out;
    }
    return text;
}

QByteArray ToCp1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character and becomes one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(ToCp1252Char(c.unicode()));
    }
    return bytes;
}

bool FitsCp1252(const QString& text) {
    for (const QChar c : text) {
        // A "?" result means failure unless the text itself holds "?".
        if (c.isSurrogate() || (EncodeUnit(c.unicode()) == '?' && c != u'?'))
            return false;
    }
    return true;
}
