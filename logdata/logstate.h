#pragma once

#include "gridentry.h"
#include "gridentrylist.h"
#include "trackdata.h"

#include <QString>

#include <array>
#include <cstdint>

// The open tracking log, shared by every part of the program on the one UI
// thread. While LogOpen is false the other values carry no meaning.

extern int16_t BandCount;
// 1-based: BandNames[1] .. BandNames[BandCount]; slot 0 and the slots above
// BandCount are unused (left empty by InstallTrackLog).
extern std::array<QString, MaxBands + 1> BandNames;
// Always equal to GridEntries.count(); change the entries only through
// AppendGridEntry, DeleteGridEntry, ClearGridEntries and InstallTrackLog.
extern int16_t GridCount;
extern GridEntryList GridEntries;
extern QString LogPath;
extern QString LogTitle;
extern QString PrevLogPath;
extern QString PrevLogTitle;
extern bool LogChanged;
extern bool LogOpen;
extern bool LogUntitled;
extern bool LogUpdating;
extern bool MapPickPending;
extern int16_t CurrentBand;
extern QString PlotCaption;

// Removes every entry whose status is 0 on all bands 1 to BandCount, keeping
// the others in order. Neither marks the log changed nor refreshes anything.
void PurgeUnworkedGrids();

// Removes entry N (1 to GridCount); the later entries move up by one.
void DeleteGridEntry(int16_t N);

// Appends an entry and returns its index (the new GridCount); 0 when the log
// already holds MaxGridEntries entries and nothing was appended.
int16_t AppendGridEntry(const GridEntry& entry);

// Empties GridEntries (GridCount 0).
void ClearGridEntries();

// The bands and squares of the open log as a value, for the writer.
TrackLog CurrentTrackLog();

// Replaces bands and squares with a log the reader produced (1 to MaxBands
// bands). Flags, paths and titles are left to the caller.
void InstallTrackLog(TrackLog log);
