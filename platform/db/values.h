#pragma once
#include <QDateTime>
#include <QVariant>

// Conversions between the engine's values (null, qint64, double, QString,
// QByteArray, QDateTime). Null is an invalid QVariant; as on the server, an
// empty text counts as null. A value that cannot be read as the wanted type
// throws EDatabaseError.
namespace DbValue {
bool IsNull(const QVariant& value);
// Null, or text that is empty: what a required field refuses.
bool IsBlank(const QVariant& value);
bool Same(const QVariant& a, const QVariant& b);

qint64 ToInteger(const QVariant& value);     // floats round to the nearest whole number
double ToFloat(const QVariant& value);
QDateTime ToMoment(const QVariant& value);   // day-based numbers, ISO text, short date text
QString ToText(const QVariant& value);       // whole floats without decimals, dates dd/mm/yyyy hh:mm:ss

// Whole floats print without decimals ("12"), others with up to 15 digits.
QString FloatText(double value);
// Reads server or user date text; an invalid moment when it is neither.
QDateTime ParseMoment(const QString& text);
}
