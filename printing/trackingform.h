#pragma once

#include <QString>

#include <cstdint>

namespace platform {
class Printer;
}

// Prints the open log as a tracking form, one print job per copy: the title
// with the callsign, the heading (log title, date), a block per band with its
// squares in columns, verified ones marked "*", and its totals; every page
// ends with its number. bandIndex 0 prints every band, k band k only. Reads
// the log state, Callsign, PrintLeftMargin and PrintCenterX. A printer fault
// is thrown as platform::ErrorNumber and ends the printing where it is.
void PrintGridLog(platform::Printer& printer, int16_t copies, int16_t bandIndex);
// The same with the date and time given, as taken once for the command.
void PrintGridLog(platform::Printer& printer, int16_t copies, int16_t bandIndex,
                  const QString& printDate);
