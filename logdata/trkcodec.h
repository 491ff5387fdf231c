#pragma once

#include "trackdata.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

// The ".trk" layout: little-endian, no padding, text one byte per character.
//   band count (i16), then per band: name length (i16) and the name bytes,
//   square count (i16), then per square: 4 square bytes, corner latitude and
//   longitude (IEEE single), and one i16 status per band.

// Size of a file holding `bands` bands whose names total `nameBytes` bytes.
constexpr qsizetype TrackLogFileSize(int bands, qsizetype nameBytes, int squares) {
    return 2 + 2 * qsizetype{bands} + nameBytes + 2 + qsizetype{squares} * (12 + 2 * bands);
}

// No valid file is longer than this; anything after a log is ignored anyway.
inline constexpr qsizetype MaxTrackLogFileSize =
    TrackLogFileSize(MaxBands, MaxBands * 32767, 32767);

// Encodes a log of 1 to MaxBands bands. Names longer than 32767 bytes are
// cut, squares are written as exactly four bytes (padded with blanks, cut
// after four), and every stored value goes back unchanged.
QByteArray EncodeTrackLog(const TrackLog& log);

// Decodes a log from the start of `bytes`; bytes after the log are ignored.
// Returns nothing when the band count is outside 1 to MaxBands, a name length
// or the square count is negative, or the data ends before the last field the
// counts announce. Squares, corners and statuses are taken as stored.
std::optional<TrackLog> DecodeTrackLog(QByteArrayView bytes);
