/*
 * Converts loosely typed QVariant values to integers, floats, moments and text, treating invalid
 * or null variants as null and empty text as blank. Each To function tries blank first, then the
 * variant's own numeric or date type, and only then parses its text, throwing EDatabaseError when
 * nothing fits. ParseFloat and ParseMoment are the text readers those conversions fall back on.
 */
#include "platform/db/values.h"

#include "platform/base/datetime.h"
#include "platform/base/exception.h"

#include <cmath>

namespace DbValue {

bool IsNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

bool IsBlank(const QVariant& value)
{
    if (IsNull(value)) return true;
    return value.typeId() == QMetaType::QString && value.toString().isEmpty();
}

// Two nulls count as equal and a null never equals a value; every other pair is settled by
// QVariant equality.
bool Same(const QVariant& a, const QVariant& b)
{
    if (IsNull(a) || IsNull(b)) return IsNull(a) && IsNull(b);
    return a == b;
}

namespace {
// Bool counts as a number, so true converts to 1 in ToInteger and ToFloat rather than being parsed
// as text.
bool IsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Accepts the decimal comma the users type as well as the point.
bool ParseFloat(QString text, double& out)
{
    text = text.trimmed();
    if (!text.contains(QLatin1Char('.')) && text.count(QLatin1Char(',')) == 1) text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    out = text.toDouble(&ok);
    // A non-finite result counts as a failed parse.
    return ok && std::isfinite(out);
}
}

qint64 ToInteger(const QVariant& value)
{
    // Null and empty text convert to 0 instead of throwing.
    if (IsBlank(value)) return 0;
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) return value.toLongLong();
    // Floats round half away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (IsNumber(value)) return std::llround(value.toDouble());
    if (value.typeId() == QMetaType::QDateTime) return static_cast<qint64>(std::trunc(ToDateTime(value.toDateTime())));
    const QString text = value.toString().trimmed();
    bool ok = false;
    // Text is tried as a whole number first, so "12" never passes through double.
    const qint64 whole = text.toLongLong(&ok);
    if (ok) return whole;
    double number = 0;
    // The 9.2e18 bound keeps llround inside the qint64 range. "12,6" gets here and rounds to 13.
    if (ParseFloat(text, number) && std::fabs(number) < 9.2e18) return std::llround(number);
    throw EDatabaseError(QStringLiteral("'%1' não é um número inteiro válido").arg(value.toString()));
}

double ToFloat(const QVariant& value)
{
    if (IsBlank(value)) return 0;
    if (IsNumber(value)) return value.toDouble();
    if (value.typeId() == QMetaType::QDateTime) return ToDateTime(value.toDateTime());
    double number = 0;
    if (ParseFloat(value.toString(), number)) return number;
    throw EDatabaseError(QStringLiteral("'%1' não é um número válido").arg(value.toString()));
}

QDateTime ToMoment(const QVariant& value)
{
    // Blank converts to FromDateTime(0) rather than to an invalid moment.
    if (IsBlank(value)) return FromDateTime(0);
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
    // A bare date becomes the start of that day.
    if (value.typeId() == QMetaType::QDate) return value.toDate().startOfDay();
    if (IsNumber(value)) return FromDateTime(value.toDouble());
    const QDateTime moment = ParseMoment(value.toString());
    if (moment.isValid()) return moment;
    throw EDatabaseError(QStringLiteral("'%1' não é uma data e hora válida").arg(value.toString()));
}

QString ToText(const QVariant& value)
{
    if (IsBlank(value)) return {};
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: return FloatText(value.toDouble());
    case QMetaType::QDateTime: return FormatDateTimeGeneral(ToDateTime(value.toDateTime()));
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}

QString FloatText(double value)
{
    // Whole values below 1e15 print as integers, so 12.0 gives "12". A value of 12.5 or 1e16 goes
    // through the 'g' format with 15 significant digits.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QDateTime ParseMoment(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty()) return {};
    // Formats are tried in order and the first valid parse wins; text with milliseconds only
    // matches the third.
    static const QStringList isoFormats = {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                           QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm")};
    for (const QString& format : isoFormats) {
        const QDateTime moment = QDateTime::fromString(text, format);
        if (moment.isValid()) return moment;
    }
    const QDate isoDate = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (isoDate.isValid()) return isoDate.startOfDay();
    // The locale's short date is tried only after the ISO forms, with seconds before minutes, then
    // the date alone.
    const QString shortDate = ShortDateFormat();
    for (const QString& time : {QStringLiteral(" HH:mm:ss"), QStringLiteral(" HH:mm")}) {
        const QDateTime moment = QDateTime::fromString(text, shortDate + time);
        if (moment.isValid()) return moment;
    }
    const QDate date = QDate::fromString(text, shortDate);
    return date.isValid() ? date.startOfDay() : QDateTime();
}

}
