#pragma once
#include <QDateTime>
#include <QString>

// Day-based date-time values: whole days since 1899-12-30, fraction = time of day.
using TDateTime = double;

TDateTime ToDateTime(const QDateTime& moment);
QDateTime FromDateTime(TDateTime value);

// The library's short date format ("dd/mm/yyyy" once the module is loaded).
void SetShortDateFormat(const QString& format);
QString ShortDateFormat();
QString FormatShortDate(TDateTime value);
// Short date, a blank, long time (hh:mm:ss); a date alone at midnight.
QString FormatDateTimeGeneral(TDateTime value);

// The computer's local clock. Tests may pin it to a fixed moment.
namespace Clock {
QDateTime Now();
void SetFixed(const QDateTime& moment);   // an invalid moment returns to the real clock
}
