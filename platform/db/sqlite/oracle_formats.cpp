/*
 * Writes and reads dates and numbers by the server's format models, refusing bad text or formats
 * by throwing EDatabaseError with an ORA message through Fail. DateElements splits a date format
 * into named elements and literal text. FormatOracleDate writes each element from the moment,
 * while ParseOracleDate feeds each one to a DateReader cursor that fills year, month, day and
 * time, which are checked at the end. DateUnit gives TruncOracleDate and RoundOracleDate one unit
 * letter, and rounding truncates first. FormatOracleNumber and ParseOracleNumber scan number
 * formats directly.
 */
#include "platform/db/sqlite/oracle_formats.h"

#include "platform/base/exception.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {

// [[noreturn]] lets Name, DateUnit and OracleWeekday end with Fail and no return value.
[[noreturn]] void Fail(const char* message) { throw EDatabaseError(QString::fromUtf8(message)); }

const QStringList kMonths = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO",
                             "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const QStringList kMonthAbbreviations = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Monday first, as Qt counts them
const QStringList kDays = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO", "DOMINGO"};
// Same order as kDays, so QDate::dayOfWeek() - 1 indexes both; kMonthAbbreviations likewise
// follows the order of kMonths.
const QStringList kDayAbbreviations = {"SEG", "TER", "QUA", "QUI", "SEX", "SÁB", "DOM"};

// The elements of a date format, longest first.
const char* const kDateElements[] = {"YYYY", "RRRR", "MONTH", "HH24", "HH12", "YY", "RR", "MON", "MM", "DDD", "DAY", "DD",
                                     "DY", "HH", "MI", "SS", "AM", "PM", "FM", "D", "Q"};

struct Element {
    QString name;      // upper case: "MONTH"; empty for literal text
    QString written;   // as the format has it: "Month", or the literal text
};

// Blanks count as punctuation, so each blank of a format becomes its own literal; a double quote
// opens quoted text instead.
bool IsPunctuation(QChar c) { return !c.isLetterOrNumber() && c != u'"'; }

// Example: "DD/MM/RR" gives DD, "/", MM, "/", RR, and quoted text becomes one literal without its
// quotes. Letters that start no known element, or a quote that is never closed, fail with
// ORA-01821.
QVector<Element> DateElements(const QString& format)
{
    QVector<Element> elements;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'"') {
            const int close = format.indexOf(u'"', i + 1);
            if (close < 0) Fail("ORA-01821: date format not recognized");
            elements.append({QString(), format.mid(i + 1, close - i - 1)});
            i = close + 1;
            continue;
        }
        if (IsPunctuation(c)) {
            elements.append({QString(), QString(c)});
            ++i;
            continue;
        }
        bool found = false;
        // The first match wins, so the longest-first order of kDateElements makes MONTH beat MON,
        // HH24 beat HH, and DDD beat DD and D.
        for (const char* element : kDateElements) {
            const QString name = QString::fromLatin1(element);
            if (format.mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                elements.append({name, format.mid(i, name.size())});
                i += name.size();
                found = true;
                break;
            }
        }
        if (!found) Fail("ORA-01821: date format not recognized");
    }
    return elements;
}

// A name in the letter case its element was written in: MONTH, Month, month.
QString InCaseOf(const QString& name, const QString& written)
{
    // Example: "mon" gives "fev", "Month" gives "Março", and "MON" keeps the upper-case name. The
    // written text has the element's length, so it is never empty here.
    if (written[0].isLower()) return name.toLower();
    if (written.size() > 1 && written[1].isLower()) return name.left(1) + name.mid(1).toLower();
    return name;
}

// With fill on, a name is padded with trailing blanks to the longest name of its list: "MAIO"
// takes the nine characters of "FEVEREIRO".
QString Padded(const QString& name, const QStringList& all, bool fill)
{
    if (!fill) return name;
    qsizetype width = 0;
    for (const QString& each : all) width = std::max(width, each.size());
    return name.leftJustified(width);
}

QString Digits(int value, int width, bool fill) { return fill ? QString::number(value).rightJustified(width, u'0') : QString::number(value); }

}  // namespace

QString FormatOracleDate(const QDateTime& moment, const QString& format)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Each FM flips padding, so a second FM turns it back on for later elements; YY and RR always
    // write two digits whatever its state.
    bool fill = true;
    QString text;
    for (const Element& e : DateElements(format)) {
        const QString& n = e.name;
        // Examples: D maps Qt's Monday 1 .. Sunday 7 to Sunday 1 .. Saturday 7, so Monday gives 2.
        // Q of May is (5 + 2) / 3 = 2. HH12 turns hour 0 into 12 and hour 13 into 1. AM and PM
        // both write the moment's own half of the day, in the case they were written in.
        if (n.isEmpty()) text += e.written;
        else if (n == QLatin1String("FM")) fill = !fill;
        else if (n == QLatin1String("YYYY") || n == QLatin1String("RRRR")) text += Digits(date.year(), 4, fill);
        else if (n == QLatin1String("YY") || n == QLatin1String("RR")) text += Digits(date.year() % 100, 2, true);
        else if (n == QLatin1String("MM")) text += Digits(date.month(), 2, fill);
        else if (n == QLatin1String("DD")) text += Digits(date.day(), 2, fill);
        else if (n == QLatin1String("DDD")) text += Digits(date.dayOfYear(), 3, fill);
        else if (n == QLatin1String("D")) text += QString::number(date.dayOfWeek() % 7 + 1);   // Sunday is the first day
        else if (n == QLatin1String("Q")) text += QString::number((date.month() + 2) / 3);
        else if (n == QLatin1String("HH24")) text += Digits(time.hour(), 2, fill);
        else if (n == QLatin1String("HH") || n == QLatin1String("HH12")) text += Digits((time.hour() + 11) % 12 + 1, 2, fill);
        else if (n == QLatin1String("MI")) text += Digits(time.minute(), 2, fill);
        else if (n == QLatin1String("SS")) text += Digits(time.second(), 2, fill);
        else if (n == QLatin1String("AM") || n == QLatin1String("PM")) text += InCaseOf(time.hour() < 12 ? "AM" : "PM", e.written);
        else if (n == QLatin1String("MONTH")) text += InCaseOf(Padded(kMonths[date.month() - 1], kMonths, fill), e.written);
        else if (n == QLatin1String("MON")) text += InCaseOf(kMonthAbbreviations[date.month() - 1], e.written);
        else if (n == QLatin1String("DAY")) text += InCaseOf(Padded(kDays[date.dayOfWeek() - 1], kDays, fill), e.written);
        else if (n == QLatin1String("DY")) text += InCaseOf(kDayAbbreviations[date.dayOfWeek() - 1], e.written);
    }
    return text;
}

namespace {

// Keeps a reference to the text, which must outlive the reader, and an index that only moves
// forward.
class DateReader {
public:
    explicit DateReader(const QString& text) : text_(text) {}

    bool AtEnd() const { return at_ >= text_.size(); }

    // Reads at most maxDigits digits after any blanks: "2024" read with 2 gives 20 and leaves
    // "24". Finding no digit fails with ORA-01858.
    int Number(int maxDigits)
    {
        SkipBlanks();
        int digits = 0, value = 0;
        while (digits < maxDigits && at_ < text_.size() && text_[at_].isDigit()) {
            value = value * 10 + text_[at_].digitValue();
            ++at_;
            ++digits;
        }
        if (digits == 0) Fail("ORA-01858: a non-numeric character was found where a numeric was expected");
        return value;
    }
    int DigitsRead(int before) const { return at_ - before; }
    int Position() const { return at_; }

    // The index in `names` (or in `abbreviations`) of the name that starts here.
    int Name(const QStringList& names, const QStringList& abbreviations, const char* failure)
    {
        SkipBlanks();
        // All full names are tried before any abbreviation, so "MARÇO" is read whole rather than
        // as "MAR"; both lists share one order, so either match gives the same index.
        for (const QStringList* list : {&names, &abbreviations})
            for (int k = 0; k < list->size(); ++k)
                if (text_.mid(at_, (*list)[k].size()).compare((*list)[k], Qt::CaseInsensitive) == 0) {
                    at_ += (*list)[k].size();
                    return k;
                }
        Fail(failure);
    }

    // Literal text of the format: any punctuation stands for any other.
    void Literal(const QString& literal)
    {
        for (const QChar c : literal) {
            if (AtEnd()) return;
            const QChar given = text_[at_];
            // A character matches itself, any non-blank separator matches any other ("/" reads
            // "-"), and a blank matches a blank. A format separator facing a letter or digit is
            // skipped without taking input, so "DD/MM" also reads "0102".
            if (given == c || (IsPunctuation(c) && IsPunctuation(given) && !given.isSpace()) || (c.isSpace() && given.isSpace())) {
                ++at_;
            } else if (!(IsPunctuation(c) && given.isLetterOrNumber())) {
                Fail("ORA-01861: literal does not match format string");
            }
        }
    }

    void SkipBlanks()
    {
        while (at_ < text_.size() && text_[at_].isSpace()) ++at_;
    }

private:
    const QString& text_;
    int at_ = 0;
};

void Check(bool ok, const char* failure)
{
    if (!ok) Fail(failure);
}

}  // namespace

// Fields the format does not name keep their defaults: this year and month, day 1, midnight.
// Reading stops once the input runs out, so later format elements are optional, but input left
// over after the last element fails with ORA-01830.
QDateTime ParseOracleDate(const QString& text, const QString& format)
{
    const QDate today = QDate::currentDate();
    int year = today.year(), month = today.month(), day = 1, hour = 0, minute = 0, second = 0;
    std::optional<bool> afternoon;
    bool twelveHour = false;
    DateReader in(text);
    for (const Element& e : DateElements(format)) {
        const QString& n = e.name;
        if (in.AtEnd()) break;
        if (n.isEmpty()) {
            in.Literal(e.written);
        } else if (n == QLatin1String("YYYY") || n == QLatin1String("RRRR") || n == QLatin1String("YY") || n == QLatin1String("RR")) {
            const bool full = n.size() == 4;
            in.SkipBlanks();
            const int start = in.Position();
            year = in.Number(full || n.startsWith(u'R') ? 4 : 2);
            // A YY or RR year of at most two digits gets the current century, and an RR year of 50
            // or more gets the century before. With a current century of 2000, RR "75" gives 1975,
            // RR "12" gives 2012 and YY "75" gives 2075, while RR "1975" stays as read.
            if (in.DigitsRead(start) <= 2 && !full) {
                const int century = today.year() / 100 * 100;
                year += n.startsWith(u'R') && year >= 50 ? century - 100 : century;
            }
            Check(year != 0, "ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        } else if (n == QLatin1String("MM")) {
            month = in.Number(2);
            Check(month >= 1 && month <= 12, "ORA-01843: not a valid month");
        } else if (n == QLatin1String("MON") || n == QLatin1String("MONTH")) {
            month = in.Name(kMonths, kMonthAbbreviations, "ORA-01843: not a valid month") + 1;
        } else if (n == QLatin1String("DD")) {
            day = in.Number(2);
            Check(day >= 1 && day <= 31, "ORA-01847: day of month must be between 1 and last day of month");
        } else if (n == QLatin1String("DAY") || n == QLatin1String("DY")) {
            in.Name(kDays, kDayAbbreviations, "ORA-01846: not a valid day of the week");
        } else if (n == QLatin1String("HH24")) {
            hour = in.Number(2);
            Check(hour <= 23, "ORA-01850: hour must be between 0 and 23");
        } else if (n == QLatin1String("HH") || n == QLatin1String("HH12")) {
            hour = in.Number(2);
            Check(hour >= 1 && hour <= 12, "ORA-01849: hour must be between 1 and 12");
            twelveHour = true;
        } else if (n == QLatin1String("MI")) {
            minute = in.Number(2);
            Check(minute <= 59, "ORA-01851: minutes must be between 0 and 59");
        } else if (n == QLatin1String("SS")) {
            second = in.Number(2);
            Check(second <= 59, "ORA-01852: seconds must be between 0 and 59");
        } else if (n == QLatin1String("AM") || n == QLatin1String("PM")) {
            afternoon = in.Name({"AM", "PM"}, {"A.M.", "P.M."}, "ORA-01855: AM/A.M. or PM/P.M. required") == 1;
        } else if (n != QLatin1String("FM")) {
            Fail("ORA-01820: format code cannot appear in date input format");
        }
    }
    in.SkipBlanks();
    Check(in.AtEnd(), "ORA-01830: date format picture ends before converting entire input string");
    // hour % 12 turns 12 into 0 before PM adds 12: "12 AM" gives 0, "12 PM" gives 12 and "3 PM"
    // gives 15. With no AM/PM element the hour counts as morning; under HH24 an AM/PM element is
    // read but has no effect.
    if (twelveHour) hour = hour % 12 + (afternoon.value_or(false) ? 12 : 0);
    // The month's first day supplies daysInMonth, so 31 April, or 29 February of a common year,
    // fails with ORA-01839.
    const QDate date(year, month, 1);
    Check(day <= date.daysInMonth(), "ORA-01839: date not valid for month specified");
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

namespace {

// The unit a TRUNC or ROUND format names: 'Y' year, 'Q' quarter, 'M' month, 'D' day, 'H' hour, 'I' minute.
char DateUnit(const QString& format)
{
    // Whole formats are compared after trimming and upper-casing. 'I' marks minutes because 'M' is
    // taken by the month.
    const QString f = format.trimmed().toUpper();
    for (const char* year : {"SYYYY", "YYYY", "YEAR", "SYEAR", "YYY", "YY", "Y", "RRRR", "RR"})
        if (f == QLatin1String(year)) return 'Y';
    if (f == QLatin1String("Q")) return 'Q';
    for (const char* month : {"MONTH", "MON", "MM", "RM"})
        if (f == QLatin1String(month)) return 'M';
    for (const char* day : {"DDD", "DD", "J"})
        if (f == QLatin1String(day)) return 'D';
    for (const char* hour : {"HH", "HH12", "HH24"})
        if (f == QLatin1String(hour)) return 'H';
    if (f == QLatin1String("MI")) return 'I';
    Fail("ORA-01899: bad precision specifier");
}

}  // namespace

QDateTime TruncOracleDate(const QDateTime& moment, const QString& unit)
{
    const QDate d = moment.date();
    switch (DateUnit(unit)) {
    case 'Y': return QDate(d.year(), 1, 1).startOfDay();
    // The quarter's first month: May gives 4 / 3 * 3 + 1 = 4.
    case 'Q': return QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1).startOfDay();
    case 'M': return QDate(d.year(), d.month(), 1).startOfDay();
    case 'D': return d.startOfDay();
    case 'H': return QDateTime(d, QTime(moment.time().hour(), 0));
    default: return QDateTime(d, QTime(moment.time().hour(), moment.time().minute()));
    }
}

// Moves the truncated moment up one unit when the moment is at or past the unit's midpoint: July
// for a year, the 16th for a month, noon for a day, and minute or second 30 for an hour or a
// minute.
QDateTime RoundOracleDate(const QDateTime& moment, const QString& unit)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    const QDateTime down = TruncOracleDate(moment, unit);
    switch (DateUnit(unit)) {
    case 'Y': return d.month() >= 7 ? down.addYears(1) : down;
    // The place in the quarter is the month's index in it times 100 plus the day. The 16th of May
    // gives 116 and rounds to the 1st of July; the 15th gives 115 and stays at the 1st of April.
    case 'Q': return (d.month() - 1) % 3 * 100 + d.day() >= 116 ? down.addMonths(3) : down;   // from the 16th of its second month
    case 'M': return d.day() >= 16 ? down.addMonths(1) : down;
    case 'D': return t.hour() >= 12 ? down.addDays(1) : down;
    case 'H': return t.minute() >= 30 ? down.addSecs(3600) : down;
    default: return t.second() >= 30 ? down.addSecs(60) : down;
    }
}

// Takes at least three letters that start a full name or equal an abbreviation, trying Monday
// first, so "QUA" gives 3, "QUI" gives 4 and "sexta" gives 5.
int OracleWeekday(const QString& name)
{
    const QString given = name.trimmed().toUpper();
    for (int k = 0; k < kDays.size(); ++k)
        if (given.size() >= 3 && (kDays[k].startsWith(given) || given == kDayAbbreviations[k])) return k + 1;
    Fail("ORA-01846: not a valid day of the week");
}

// Numbers -------------------------------------------------------------------

QString FormatOracleNumber(double number, const QString& format)
{
    // Ten fixed decimals, then stripped: 0.5 writes ",5", -0.25 writes "-,25" and 3 writes "3".
    // Anything smaller than 1e-10 in size writes "0", with no sign.
    if (format.isEmpty()) {
        // as the server shows a number: no trailing zeros, no zero before the decimal comma
        QString text = QString::number(number, 'f', 10);
        if (text.contains(u'.')) {
            while (text.endsWith(u'0')) text.chop(1);
            if (text.endsWith(u'.')) text.chop(1);
        }
        if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
        if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
        if (text == QLatin1String("-0")) text = QStringLiteral("0");
        return text.replace(u'.', u',');
    }
    QString f = format.toUpper();
    const bool fill = !f.startsWith(QLatin1String("FM"));
    if (!fill) f.remove(0, 2);
    // Counts the digit places before and after the point; zeroFrom is the number of integer places
    // before the first 0. "9G990D00" gives 4 integer places, zeroFrom 3 and 2 decimal places. A
    // second point, or any other character, fails with ORA-01481.
    int integerPlaces = 0, decimalPlaces = 0, zeroFrom = -1;
    bool afterPoint = false;
    for (const QChar c : f) {
        if (c == u'9' || c == u'0') {
            if (afterPoint) ++decimalPlaces;
            else {
                if (c == u'0' && zeroFrom < 0) zeroFrom = integerPlaces;
                ++integerPlaces;
            }
        } else if (c == u'D' || c == u'.') {
            if (afterPoint) Fail("ORA-01481: invalid number format model");
            afterPoint = true;
        } else if (c != u'G' && c != u',') {
            Fail("ORA-01481: invalid number format model");
        }
    }
    const QString rounded = QString::number(std::fabs(number), 'f', decimalPlaces);
    QString whole = rounded.section(u'.', 0, 0);
    QString fraction = rounded.section(u'.', 1);
    // FM drops the trailing zeros that a 9 stands for; a 0 keeps its digit
    const QString decimalFormat = f.section(QRegularExpression(QStringLiteral("[D.]")), 1);
    while (!fill && fraction.endsWith(u'0') && decimalFormat.mid(fraction.size() - 1, 1) == QLatin1String("9")) fraction.chop(1);
    // Places from the first 0 onward always show a digit: in "9G990D00", 0.5 writes "0,50", while
    // in "99D99" it has no integer digit and writes ",50".
    const int minimumDigits = zeroFrom < 0 ? 0 : integerPlaces - zeroFrom;
    if (whole == QLatin1String("0") && minimumDigits == 0 && decimalPlaces > 0) whole.clear();
    if (whole == QLatin1String("0") && minimumDigits == 0 && decimalPlaces == 0 && number != 0) whole.clear();
    whole = whole.rightJustified(minimumDigits, u'0');
    // Too many digits fill the whole result with #: 1234 in "99" gives "###".
    if (whole.size() > integerPlaces) return QString(f.size() + 1, u'#');
    // the integer part laid out right to left over the format's places and separators
    QString integerText;
    int digit = whole.size() - 1;
    const QString integerFormat = f.section(QRegularExpression(QStringLiteral("[D.]")), 0, 0);
    // Right to left, digit places take digits, and G or comma writes a period or a comma, but only
    // while digits remain: 1234.5 in "9G999D99" lays out "1.234".
    for (int k = integerFormat.size() - 1; k >= 0; --k) {
        const QChar c = integerFormat[k];
        if (c == u'9' || c == u'0') {
            integerText.prepend(digit >= 0 ? whole[digit] : u' ');
            --digit;
        } else {
            integerText.prepend(digit >= 0 ? (c == u'G' ? u'.' : (c == u',' ? u',' : c)) : u' ');
        }
    }
    QString text = integerText.trimmed();
    // A value that rounds to zero gets no minus sign: -0.001 in "9D99" writes ",00".
    const bool negative = number < 0 && (rounded.contains(QRegularExpression(QStringLiteral("[1-9]"))));
    text = (negative ? QStringLiteral("-") : QString()) + text;
    if (afterPoint) {
        const QChar point = f.contains(u'D') ? u',' : u'.';
        text += point + fraction;
    }
    // The one extra column is for the sign: 5 in "999" gives "   5".
    if (fill) return text.rightJustified(f.size() + 1);
    return text;
}

// A G in the format removes every period, and a nonempty format without D removes every comma;
// then the remaining commas become the decimal point. So "1.234,5" with "9G999D99" reads 1234.5,
// and with an empty format "1,5" reads 1.5.
double ParseOracleNumber(const QString& text, const QString& format)
{
    QString given = text.trimmed();
    const bool groups = format.isEmpty() || format.contains(u'G', Qt::CaseInsensitive);
    if (groups && format.contains(u'G', Qt::CaseInsensitive)) given.remove(u'.');
    if (!format.isEmpty() && !format.contains(u'D', Qt::CaseInsensitive)) given.remove(u',');   // a comma as group separator
    given.replace(u',', u'.');
    bool ok = false;
    const double number = given.toDouble(&ok);
    // An exponent is read only when the format is empty.
    if (!ok || given.isEmpty() || (given.contains(u'e', Qt::CaseInsensitive) && !format.isEmpty())) Fail("ORA-01722: invalid number");
    if (!std::isfinite(number)) Fail("ORA-01426: numeric overflow");
    return number;
}
