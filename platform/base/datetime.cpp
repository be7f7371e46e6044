/*
 * Converts between QDateTime and the day-based TDateTime, formats dates with the library-wide
 * short format, and provides a local clock that tests may pin. g_shortDateFormat is shared state:
 * SetShortDateFormat changes it for every later FormatShortDate and FormatDateTimeGeneral call.
 */
#include "platform/base/datetime.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
QString g_shortDateFormat = QStringLiteral("dd/MM/yyyy");
QDateTime g_fixedNow;

// Our format is written with the library's letters (mm = month in a date);
// Qt wants MM for the month.
QString toQtDateFormat(const QString& format)
{
    QString out = format;
    // For example, "dd/mm/yyyy" becomes "dd/MM/yyyy".
    out.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    return out;
}
}

TDateTime ToDateTime(const QDateTime& moment)
{
    const qint64 days = kEpoch.daysTo(moment.date());
    const double fraction = moment.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction is subtracted, so the sign covers the whole value: 1899-12-29
    // 06:00 gives -1 - 0.25 = -1.25, and FromDateTime reads the fraction's magnitude back the same
    // way.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime FromDateTime(TDateTime value)
{
    double whole = std::trunc(value);
    double fraction = std::fabs(value - whole);
    qint64 msecs = std::llround(fraction * 86400000.0);
    // Rounding can reach a full day, for example a fraction just below 1 rounds to 86400000 ms.
    // That full day is carried into the whole part so QTime gets a valid time of day.
    if (msecs >= 86400000) { msecs -= 86400000; whole += value >= 0 ? 1 : -1; }
    return QDateTime(kEpoch.addDays(static_cast<qint64>(whole)), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

void SetShortDateFormat(const QString& format) { g_shortDateFormat = toQtDateFormat(format); }
QString ShortDateFormat() { return g_shortDateFormat; }

QString FormatShortDate(TDateTime value) { return FromDateTime(value).date().toString(g_shortDateFormat); }

QString FormatDateTimeGeneral(TDateTime value)
{
    const QDateTime moment = FromDateTime(value);
    const QString date = moment.date().toString(g_shortDateFormat);
    // A value exactly at midnight prints the date alone; 45000.5 prints the date followed by "
    // 12:00:00".
    if (moment.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + moment.time().toString(QStringLiteral("hh:mm:ss"));
}

namespace Clock {
// An invalid pinned moment, which is the default, falls back to the real clock.
QDateTime Now() { return g_fixedNow.isValid() ? g_fixedNow : QDateTime::currentDateTime(); }
void SetFixed(const QDateTime& moment) { g_fixedNow = moment; }
}
