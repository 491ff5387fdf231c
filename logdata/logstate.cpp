/*
 * Holds the open log in program-wide variables and changes its entry list while keeping GridCount
 * equal to the list's own count. InstallTrackLog brings in a decoded log, the entry functions then
 * edit it in place, and CurrentTrackLog copies it out for saving. Band names start at slot 1 here
 * but at 0 in TrackLog, so both of those functions shift by one.
 */
#include "logstate.h"

#include <algorithm>
#include <cassert>

int16_t BandCount = 0;
std::array<QString, MaxBands + 1> BandNames;
int16_t GridCount = 0;
GridEntryList GridEntries;
QString LogPath;
QString LogTitle;
QString PrevLogPath;
QString PrevLogTitle;
bool LogChanged = false;
bool LogOpen = false;
bool LogUntitled = false;
bool LogUpdating = false;
bool MapPickPending = false;
int16_t CurrentBand = 1;
QString PlotCaption;

namespace {

// The clamp keeps k inside BandStatus. With BandCount 0 the loop never runs and every entry counts
// as unworked, so a purge would then empty the list.
bool UnworkedOnEveryBand(const GridEntry& e) {
    const int bands = std::clamp<int>(BandCount, 0, MaxBands);
    for (int k = 1; k <= bands; ++k) {
        if (e.BandStatus[static_cast<std::size_t>(k)] != BandStatusValue::NotWorked)
            return false;
    }
    return true;
}

} // namespace

void PurgeUnworkedGrids() {
    // One pass: the same result as deleting each unworked entry in turn,
    // without moving the rest of the log once per deletion.
    if (GridEntries.removeIf(UnworkedOnEveryBand) > 0)
        GridCount = GridEntries.count();
}

void DeleteGridEntry(int16_t N) {
    assert(N >= 1 && N <= GridCount);
    if (N < 1 || N > GridCount)
        return;
    // With N = 2 of 4, entry 3 moves to 2 and entry 4 to 3; slot 4, now moved from, is cut off
    // below.
    for (int i = N; i < GridCount; ++i)
        GridEntries[i] = std::move(GridEntries[i + 1]);
    --GridCount;
    GridEntries.shrinkTo(GridCount);
}

int16_t AppendGridEntry(const GridEntry& entry) {
    if (!GridEntries.append(entry))
        return 0;
    GridCount = GridEntries.count();
    return GridCount;
}

void ClearGridEntries() {
    GridEntries.clear();
    GridCount = 0;
}

TrackLog CurrentTrackLog() {
    TrackLog log;
    const int bands = std::clamp<int>(BandCount, 0, MaxBands);
    log.BandNames.assign(BandNames.begin() + 1, BandNames.begin() + 1 + bands);
    log.Entries = GridEntries.entries();
    return log;
}

void InstallTrackLog(TrackLog log) {
    assert(!log.BandNames.empty() && log.BandNames.size() <= std::size_t{MaxBands});
    const auto bands = std::min(log.BandNames.size(), std::size_t{MaxBands});
    BandCount = static_cast<int16_t>(bands);
    for (std::size_t k = 0; k < BandNames.size(); ++k)
        BandNames[k] = (k >= 1 && k <= bands) ? std::move(log.BandNames[k - 1]) : QString();
    GridEntries.assign(std::move(log.Entries));
    GridCount = GridEntries.count();
}
