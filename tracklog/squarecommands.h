#pragma once

#include "logdata/gridentry.h"

#include <QString>

class LogHost;

// The square menu's command: marks a square worked (mode 0) or QSL verified
// (mode 1) on the toolbox's band. The square comes from the North America
// map's read-out when a map pick is pending, otherwise from an input box.
void AddGridSquare(LogHost& host, int Mode);

// Store their status for the toolbox's selected square and show it.
void MarkGridWorked(LogHost& host);
void MarkGridVerified(LogHost& host);

// A new entry for a valid 4-character square: its south-west corner in
// hundredths of a degree and no status on any band.
GridEntry NewGridEntry(const QString& square);
