#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Bands are numbered 1 to MaxBands; slot 0 of every per-band array is unused.
inline constexpr int16_t MaxBands = 10;

// A square's status on one band. Files from elsewhere may hold other values;
// they are kept as they are and count as "worked on some band" for the purge.
namespace BandStatusValue {
inline constexpr int16_t NotWorked = 0;
inline constexpr int16_t Worked = 1;
inline constexpr int16_t Verified = 2;
} // namespace BandStatusValue

// One logged square. The corner is in hundredths of a degree and is kept as
// computed when the square was added; nothing recomputes it from Square.
struct GridEntry {
    QString Square;
    float SquareLat = 0.0f;
    float SquareLong = 0.0f;
    std::array<int16_t, MaxBands + 1> BandStatus{};

    friend bool operator==(const GridEntry&, const GridEntry&) = default;
};
