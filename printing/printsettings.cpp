/*
 * Supplies the printed log's fixed texts and font styles, and keeps two page measures shared by
 * the printing code. SetPrintMargins takes both from the printer's present page, and CenterPrintX
 * relies on the second, so it must run first and again after a change of paper or orientation.
 */
#include "printsettings.h"

#include "appstate/preferences.h"
#include "engine/numformat.h"
#include "logdata/logstate.h"
#include "platform/errornumber.h"
#include "platform/printer.h"

#include <QDateTime>

#include <cmath>

int32_t PrintLeftMargin = 0;
int32_t PrintCenterX = 0;

QString PrintText(int16_t number) {
    switch (number) {
    case 19:
        return QStringLiteral("Tessarine Tracking Log for ") + Callsign;
    case 20:
        return FormatGeneralDate(QDateTime::currentDateTime());
    case 21:
        return LogTitle;
    default:
        return {};
    }
}

void SetPrintStyle(platform::Printer& printer, int16_t style) {
    switch (style) {
    case 1:
        printer.SetFontUnderline(false);
        printer.SetFontSize(18.0f);
        break;
    case 2:
        printer.SetFontUnderline(false);
        printer.SetFontSize(12.0f);
        break;
    case 3:
        // Keeps the size as it is, so the result depends on the style set before.
        printer.SetFontUnderline(true);
        break;
    default:
        break;
    }
}

// With the centre at 5000, text 1200 wide starts at 4400. Text wider than the page gives a
// negative start.
int16_t CenterPrintX(const platform::Printer& printer, const QString& text) {
    return static_cast<int16_t>(
        std::nearbyint(PrintCenterX - static_cast<double>(printer.TextWidth(text)) / 2.0));
}

void SetPrintMargins(const platform::Printer& printer) {
    // Each measure has its own try: one that fails keeps its earlier value and does not stop the
    // other.
    try {
        PrintLeftMargin = static_cast<int32_t>(std::nearbyint(printer.Width() / 17.0));
    } catch (const platform::ErrorNumber&) {
    }
    try {
        PrintCenterX = static_cast<int32_t>(std::nearbyint(printer.ScaleWidth() / 2.0));
    } catch (const platform::ErrorNumber&) {
    }
}

namespace {

template <class Step> void Try(Step step) {
    try {
        step();
    } catch (const platform::ErrorNumber&) {
    }
}

} // namespace

void ResetPrinter(platform::Printer& printer) {
    Try([&] { printer.SetFontName(QStringLiteral("Arial")); });
    Try([&] { printer.SetFontBold(false); });
    Try([&] { printer.SetFontUnderline(false); });
    Try([&] { printer.SetForeColor(0); });
    Try([&] { printer.SetFontSize(12.0f); });
    Try([&] { printer.SetCopies(1); });
    Try([&] { printer.SetQuality(platform::PrinterValue::QualityHigh); });
    Try([&] { printer.SetOrientation(platform::PrinterValue::Portrait); });
    Try([&] { printer.SetPaperSize(platform::PrinterValue::PaperLetter); });
    // Last, because the measures follow from the orientation and paper set above.
    SetPrintMargins(printer);
}
