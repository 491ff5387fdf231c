#pragma once

#include "gridentry.h"

#include <QString>

#include <vector>

// A whole log as a plain value, independent of the program-wide log state:
// what the file reader yields and what the writer takes.
struct TrackLog {
    // BandNames[k - 1] is the name of band k; its size is the band count.
    std::vector<QString> BandNames;
    // In the order the squares were added; BandStatus slots above the band
    // count are zero.
    std::vector<GridEntry> Entries;

    friend bool operator==(const TrackLog&, const TrackLog&) = default;
};
