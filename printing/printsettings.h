#pragma once

#include <QString>

#include <cstdint>

namespace platform {
class Printer;
}

// Set by the print dialog for the page layout: the x (twips, from the left of
// the printable area) where the title and the first column begin, and the
// centre line of the printable area.
extern int32_t PrintLeftMargin;
extern int32_t PrintCenterX;

// 19 the form's title with the callsign, 20 the date and time now, 21 the
// log's title; any other number the empty text.
QString PrintText(int16_t number);

// 1: 18 points plain, 2: 12 points plain, 3: underline on; others change nothing.
void SetPrintStyle(platform::Printer& printer, int16_t style);

// The x that centres the text on PrintCenterX in the printer's current font.
int16_t CenterPrintX(const platform::Printer& printer, const QString& text);

// Both margins follow the paper and orientation in force.
void SetPrintMargins(const platform::Printer& printer);

// The dialog's starting settings; a setting the printer refuses is skipped.
void ResetPrinter(platform::Printer& printer);
