#pragma once

#include <QString>
#include <QStringView>

// A number written by a picture such as "000.0", "#0.0", "00": before the
// point each "0" is a digit always written (padded with zeros) and each "#" a
// digit written only when needed; after the point every place is written. The
// value is rounded half away from zero exactly as given; a negative number
// gets a leading "-".
QString FormatNumber(double value, QStringView picture);

class QDateTime;
class QLocale;

// The "General Date" text: the date in the locale's short form, a blank and
// the time in its long form without a time-zone name; at exactly midnight
// only the date.
QString FormatGeneralDate(const QDateTime& when, const QLocale& locale);
QString FormatGeneralDate(const QDateTime& when);
