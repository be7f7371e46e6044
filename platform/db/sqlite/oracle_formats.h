#pragma once
#include <QDateTime>
#include <QString>

// Dates and numbers as the server's TO_CHAR, TO_DATE and TO_NUMBER write and
// read them in the Brazilian setting: Portuguese day and month names,
// decimal comma, group dot, dates DD/MM/RR by default. Each throws
// EDatabaseError with the server's ORA code for what it refuses.
QString FormatOracleDate(const QDateTime& moment, const QString& format);
QDateTime ParseOracleDate(const QString& text, const QString& format);
QString FormatOracleNumber(double number, const QString& format);   // an empty format: the number as the server shows it
double ParseOracleNumber(const QString& text, const QString& format);

// A date truncated or rounded to a format's unit (DD, MM, YYYY, HH, MI ...).
QDateTime TruncOracleDate(const QDateTime& moment, const QString& unit);
QDateTime RoundOracleDate(const QDateTime& moment, const QString& unit);

// The weekday (1 Monday .. 7 Sunday) a Portuguese day name stands for: "sexta", "SEXTA-FEIRA", "Sex".
int OracleWeekday(const QString& name);
