/*
 * Turns a TrackLog into the bytes of a log file and back. Encoding computes the exact size first
 * and lets Writer fill the buffer in one pass; decoding walks the same field order through Reader,
 * which checks each field against the bytes left. The two directions must change together, along
 * with TrackLogFileSize, since nothing in the bytes names or tags a field.
 */
#include "trkcodec.h"

#include "cp1252.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr qsizetype SquareBytes = 4;
constexpr qsizetype MaxNameBytes = 32767;

// Fills a buffer sized beforehand to the exact file size.
class Writer {
public:
    // Writer does no bounds checks of its own: the buffer must already have room for every field
    // about to be written.
    explicit Writer(char* out) : m_p(out) {}

    void i16(int16_t v) {
        qToLittleEndian(v, m_p);
        m_p += 2;
    }
    void f32(float v) {
        // The float's bit pattern is written as an integer, so the stored value is exact, with no
        // rounding through text or double.
        qToLittleEndian(std::bit_cast<uint32_t>(v), m_p);
        m_p += 4;
    }
    void bytes(const QByteArray& b) {
        std::memcpy(m_p, b.constData(), static_cast<std::size_t>(b.size()));
        m_p += b.size();
    }
    // Exactly four bytes: cut after four characters, padded with blanks.
    void square(const QString& square) {
        // Length is counted in UTF-16 units, each of which yields one byte.
        const qsizetype n = std::min(square.size(), SquareBytes);
        for (qsizetype i = 0; i < SquareBytes; ++i)
            *m_p++ = i < n ? ToCp1252Char(square[i].unicode()) : ' ';
    }
    char* position() const { return m_p; }

private:
    char* m_p;
};

// Reads fields in order and refuses to step past the end.
class Reader {
public:
    explicit Reader(QByteArrayView in) : m_in(in) {}

    qsizetype left() const { return m_in.size() - m_pos; }

    bool i16(int16_t& v) {
        if (left() < 2)
            return false;
        v = qFromLittleEndian<int16_t>(m_in.data() + m_pos);
        m_pos += 2;
        return true;
    }
    bool f32(float& v) {
        if (left() < 4)
            return false;
        v = std::bit_cast<float>(qFromLittleEndian<uint32_t>(m_in.data() + m_pos));
        m_pos += 4;
        return true;
    }
    bool bytes(qsizetype n, QByteArrayView& v) {
        // A negative name length is refused here, which is why DecodeTrackLog does not test for it
        // separately.
        if (n < 0 || left() < n)
            return false;
        // A view into the input, not a copy: it is usable only while the input bytes live.
        v = m_in.sliced(m_pos, n);
        m_pos += n;
        return true;
    }

private:
    QByteArrayView m_in;
    qsizetype m_pos = 0;
};

} // namespace

QByteArray EncodeTrackLog(const TrackLog& log) {
    const int bands = static_cast<int>(std::min(log.BandNames.size(), std::size_t{MaxBands}));

    std::vector<QByteArray> names;
    names.reserve(static_cast<std::size_t>(bands));
    qsizetype nameBytes = 0;
    for (int k = 0; k < bands; ++k) {
        // The cut comes after conversion, so the limit counts file bytes and the length still fits
        // the i16 written before the name.
        names.push_back(ToCp1252(log.BandNames[static_cast<std::size_t>(k)]).left(MaxNameBytes));
        nameBytes += names.back().size();
    }
    const int squares = static_cast<int>(std::min(log.Entries.size(), std::size_t{32767}));

    // Two bands with names of 2 and 3 bytes and one square give 2 + 4 + 5 + 2 + 16 = 29 bytes. The
    // buffer starts uninitialized, so every byte must be written below.
    QByteArray out(TrackLogFileSize(bands, nameBytes, squares), Qt::Uninitialized);
    Writer w(out.data());
    w.i16(static_cast<int16_t>(bands));
    for (const QByteArray& name : names) {
        w.i16(static_cast<int16_t>(name.size()));
        w.bytes(name);
    }
    w.i16(static_cast<int16_t>(squares));
    for (int i = 0; i < squares; ++i) {
        const GridEntry& e = log.Entries[static_cast<std::size_t>(i)];
        w.square(e.Square);
        w.f32(e.SquareLat);
        w.f32(e.SquareLong);
        for (int k = 1; k <= bands; ++k)
            w.i16(e.BandStatus[static_cast<std::size_t>(k)]);
    }
    Q_ASSERT(w.position() == out.constData() + out.size());
    return out;
}

std::optional<TrackLog> DecodeTrackLog(QByteArrayView bytes) {
    Reader r(bytes);
    int16_t bands = 0;
    if (!r.i16(bands) || bands < 1 || bands > MaxBands)
        return std::nullopt;

    TrackLog log;
    log.BandNames.reserve(static_cast<std::size_t>(bands));
    for (int k = 0; k < bands; ++k) {
        int16_t length = 0;
        QByteArrayView name;
        if (!r.i16(length) || !r.bytes(length, name))
            return std::nullopt;
        log.BandNames.push_back(FromCp1252(name));
    }

    int16_t squares = 0;
    if (!r.i16(squares) || squares < 0)
        return std::nullopt;
    // A record is 4 square bytes, two 4-byte floats and 2 bytes per band. With 3 bands that is 18
    // bytes, so 40 bytes left hold 2 records and a count of 3 is refused before memory is reserved
    // for it.
    const qsizetype recordBytes = 12 + 2 * qsizetype{bands};
    if (r.left() / recordBytes < squares)
        return std::nullopt;

    // The records are known to fit, so the reads below cannot run short.
    log.Entries.resize(static_cast<std::size_t>(squares));
    for (GridEntry& e : log.Entries) {
        QByteArrayView square;
        r.bytes(SquareBytes, square);
        e.Square = FromCp1252(square);
        r.f32(e.SquareLat);
        r.f32(e.SquareLong);
        for (int k = 1; k <= bands; ++k)
            r.i16(e.BandStatus[static_cast<std::size_t>(k)]);
    }
    return log;
}
