/*
 * Registers the dialect's SQL functions on an SQLite connection. Each kBuiltins entry pairs a name
 * and argument count with Run<f>, which wraps the arguments in a Call, runs f, and turns any
 * thrown std::exception (Fail throws EDatabaseError with an ORA message) into the error of that
 * SQL call. Call reads arguments as the server does, recognising dates stored as text, parsing
 * number and date text in default formats, and failing when a date stands where a number is wanted
 * or the reverse. Results go back through Call too: empty text becomes NULL, whole numbers become
 * integers, and numeric overflow or out-of-range years fail. ORA_ADD, ORA_SUB, ORA_CONCAT and
 * ORA_EXTRACT carry the dialect's +, -, || and EXTRACT, and InstallSessionUser adds ORA_USER(),
 * which the dictionary's USER_ views read.
 */
#include "platform/db/sqlite/oracle_builtins.h"

#include "platform/base/exception.h"
#include "platform/db/sqlite/oracle_formats.h"
#include "platform/db/sqlite/sqlite_columns.h"
#include "platform/db/sqlite/sqlite_values.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace {

// Every function failure goes through here, and Run turns the thrown message into the SQL error.
[[noreturn]] void Fail(const QString& message) { throw EDatabaseError(message); }

// One call of a function: its arguments read as the server reads them, its result set as the server gives it.
class Call {
public:
    Call(sqlite3_context* context, int argc, sqlite3_value** argv) : context_(context), argc_(argc), argv_(argv) {}

    int Count() const { return argc_; }
    bool IsNull(int i) const { return sqlite3_value_type(argv_[i]) == SQLITE_NULL; }
    bool AnyNull() const
    {
        for (int i = 0; i < argc_; ++i)
            if (IsNull(i)) return true;
        return false;
    }
    bool IsNumber(int i) const
    {
        const int type = sqlite3_value_type(argv_[i]);
        return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    }
    QString Text(int i) const
    {
        // A number read as text is formatted by FormatOracleNumber with no format, so text
        // functions see the server's number text rather than SQLite's.
        if (IsNumber(i)) return FormatOracleNumber(sqlite3_value_double(argv_[i]), QString());
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv_[i])), sqlite3_value_bytes(argv_[i]));
    }
    std::optional<QDateTime> Date(int i) const
    {
        // Only TEXT values can be dates; IsStoredDate decides from the text and whether the value
        // carries kSqliteDateSubtype.
        if (sqlite3_value_type(argv_[i]) != SQLITE_TEXT) return std::nullopt;
        const QString text = Text(i);
        if (!IsStoredDate(text, sqlite3_value_subtype(argv_[i]) == kSqliteDateSubtype)) return std::nullopt;
        return StoredDate(text);
    }
    // A date argument: a date, or a text in the default format.
    QDateTime DateArgument(int i) const
    {
        // A stored date is taken as it is, a number fails, and other text is parsed as DD/MM/RR,
        // so '05/03/24' is read in that format.
        if (const auto date = Date(i)) return *date;
        if (IsNumber(i)) Fail(QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER"));
        return ParseOracleDate(Text(i), QStringLiteral("DD/MM/RR"));
    }
    double Number(int i) const
    {
        if (IsNumber(i)) return sqlite3_value_double(argv_[i]);
        // A date where a number is wanted fails instead of being parsed as number text.
        if (Date(i)) Fail(QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"));
        return ParseOracleNumber(Text(i), QString());
    }
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    int Integer(int i) const { return static_cast<int>(std::trunc(Number(i))); }
    sqlite3_value* Value(int i) const { return argv_[i]; }

    void ResultNull() { sqlite3_result_null(context_); }
    void Result(sqlite3_value* value) { sqlite3_result_value(context_, value); }
    void Result(const QString& text)
    {
        // Every text result passes through here, so a function whose text comes out empty (LTRIM
        // of all spaces) returns NULL.
        if (text.isEmpty()) return ResultNull();   // the empty text is null
        const QByteArray bytes = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which are freed on return.
        sqlite3_result_text64(context_, bytes.constData(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    void Result(double number)
    {
        // NaN, infinities and magnitudes of 1e126 or more fail; whole values below 2^53
        // (9007199254740992) are returned as integers, so 3.0 comes back as 3, while larger ones
        // stay doubles.
        if (!std::isfinite(number) || std::fabs(number) >= 1e126) Fail(QStringLiteral("ORA-01426: numeric overflow"));
        if (number == std::trunc(number) && std::fabs(number) < 9007199254740992.0)
            sqlite3_result_int64(context_, static_cast<sqlite3_int64>(number));
        else
            sqlite3_result_double(context_, number);
    }
    void Result(const QDateTime& moment)
    {
        // An invalid moment or a year outside 1..9999 fails before ResultSqliteValue stores it.
        if (!moment.isValid() || moment.date().year() < 1 || moment.date().year() > 9999)
            Fail(QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
        ResultSqliteValue(context_, moment);
    }

private:
    sqlite3_context* context_;
    int argc_;
    sqlite3_value** argv_;
};

// A day's fraction as whole seconds.
qint64 Seconds(double days) { return std::llround(days * 86400.0); }
// Whole seconds between the two moments over 86400: 36 hours apart gives 1.5.
double Days(const QDateTime& from, const QDateTime& to) { return static_cast<double>(from.secsTo(to)) / 86400.0; }

// date + days, days + date, number + number
void Add(Call& c)
{
    // A date plus a number moves by the days rounded to whole seconds (1.5 days is 129600
    // seconds); two dates fail, and anything else is added as numbers, parsing number text.
    if (c.AnyNull()) return c.ResultNull();
    const auto left = c.Date(0), right = c.Date(1);
    if (left && right) Fail(QStringLiteral("ORA-00975: date + date not allowed"));
    if (left) return c.Result(left->addSecs(Seconds(c.Number(1))));
    if (right) return c.Result(right->addSecs(Seconds(c.Number(0))));
    c.Result(c.Number(0) + c.Number(1));
}

// date - date in days, date - days, number - number
void Subtract(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const auto left = c.Date(0), right = c.Date(1);
    // Days(right, left) is left minus right, so 02/01 minus 01/01 at equal times gives 1.
    if (left && right) return c.Result(Days(*right, *left));
    if (left) return c.Result(left->addSecs(-Seconds(c.Number(1))));
    // A number minus a date fails; only the date may come first.
    if (right) Fail(QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"));
    c.Result(c.Number(0) - c.Number(1));
}

// a || b: null is the empty text
void Concatenate(Call& c)
{
    QString text;
    for (int i = 0; i < 2; ++i)
        if (!c.IsNull(i)) text += c.Date(i) ? FormatOracleDate(*c.Date(i), QStringLiteral("DD/MM/RR")) : c.Text(i);
    c.Result(text);
}

// Whether two values are the same as DECODE compares them: nulls match.
bool SameValue(const Call& c, int a, int b)
{
    // Nulls equal only each other; a number against text parses the text as a number (or fails if
    // it is a date), two numbers compare as doubles, and text against a number compares with the
    // number's formatted text.
    if (c.IsNull(a) || c.IsNull(b)) return c.IsNull(a) && c.IsNull(b);
    if (c.IsNumber(a) && !c.IsNumber(b)) return c.Number(a) == c.Number(b);
    if (c.IsNumber(a)) return sqlite3_value_double(c.Value(a)) == sqlite3_value_double(c.Value(b));
    return c.Text(a) == c.Text(b);
}

void Decode(Call& c)
{
    if (c.Count() < 3) Fail(QStringLiteral("ORA-00938: not enough arguments for function"));
    // Arguments from index 1 are taken as (search, result) pairs; a trailing unpaired one is the
    // default: DECODE(x, 1, 'a', 2, 'b', 'z') has 6 arguments, the pairs at 1 and 3, and 'z' at 5;
    // with 5 arguments an unmatched x gives NULL.
    int i = 1;
    for (; i + 1 < c.Count(); i += 2)
        if (SameValue(c, 0, i)) return c.Result(c.Value(i + 1));
    if (i < c.Count()) return c.Result(c.Value(i));
    c.ResultNull();
}

// NVL2(a, b, c) gives c when a is null and b otherwise, as the value SQLite passed in.
void Nvl2(Call& c) { c.Result(c.Value(c.IsNull(0) ? 2 : 1)); }

// LEAST and GREATEST compare as the first argument's kind: number, date or text.
template <bool greatest>
void Extreme(Call& c)
{
    // Any null argument makes the result null.
    if (c.Count() == 0) Fail(QStringLiteral("ORA-00938: not enough arguments for function"));
    if (c.AnyNull()) return c.ResultNull();
    int best = 0;
    for (int i = 1; i < c.Count(); ++i) {
        int order = 0;
        // Numbers parse every argument as a number, dates read every argument as a date argument,
        // and text compares UTF-16 code units case-sensitively; on ties the earliest argument
        // stays best.
        if (c.IsNumber(0)) order = c.Number(i) < c.Number(best) ? -1 : c.Number(i) > c.Number(best) ? 1 : 0;
        else if (c.Date(0)) order = c.DateArgument(i) < c.DateArgument(best) ? -1 : c.DateArgument(i) > c.DateArgument(best) ? 1 : 0;
        else order = c.Text(i).compare(c.Text(best));
        if (greatest ? order > 0 : order < 0) best = i;
    }
    // The winner is returned in the first argument's kind: GREATEST(1, '5') gives the number 5.
    if (c.IsNumber(0)) return c.Result(c.Number(best));
    if (c.Date(0)) return c.Result(c.DateArgument(best));
    c.Result(c.Text(best));
}

template <bool left>
void Pad(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const QString text = c.Text(0);
    // A width of zero or less gives NULL; longer text is cut to the width (LPAD('abcdef', 3) gives
    // 'abc'), and the fill is repeated then cut: LPAD('7', 4, 'ab') gives 'aba7'.
    const int width = c.Integer(1);
    const QString fill = c.Count() > 2 ? c.Text(2) : QStringLiteral(" ");
    if (width <= 0) return c.ResultNull();
    if (text.size() >= width) return c.Result(text.left(width));
    QString padding;
    while (padding.size() < width - text.size()) padding += fill;
    padding.truncate(width - text.size());
    c.Result(left ? padding + text : text + padding);
}

template <bool fromLeft, bool fromRight>
void Trim(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const QString text = c.Text(0);
    // The second argument is a set of characters, not a substring: LTRIM('xxyabc', 'xy') gives
    // 'abc', stopping at the first character outside the set.
    const QString set = c.Count() > 1 ? c.Text(1) : QStringLiteral(" ");
    qsizetype first = 0, end = text.size();
    while (fromLeft && first < end && set.contains(text[first])) ++first;
    while (fromRight && end > first && set.contains(text[end - 1])) --end;
    c.Result(text.mid(first, end - first));
}

void Substr(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const QString text = c.Text(0);
    int start = c.Integer(1);
    // A negative start counts from the end: SUBSTR('abcdef', -2) makes start 5 and gives 'ef'; a
    // start before the text's beginning, such as -10, moves past the end and gives empty text,
    // hence NULL.
    if (start < 0) start += text.size() + 1;
    if (start <= 0) start = start == 0 ? 1 : text.size() + 1;   // 0 counts as 1; before the text's start: nothing
    // A length below 1 gives NULL, as does a fractional one below 1 such as 0.5.
    if (c.Count() > 2 && c.Number(2) < 1) return c.ResultNull();
    c.Result(c.Count() > 2 ? text.mid(start - 1, c.Integer(2)) : text.mid(start - 1));
}

// INSTR(text, sought [, position [, occurrence]]): a negative position searches backwards from the end.
void Instr(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const QString text = c.Text(0), sought = c.Text(1);
    const int position = c.Count() > 2 ? c.Integer(2) : 1;
    const int occurrence = c.Count() > 3 ? c.Integer(3) : 1;
    // Position 0 always gives 0; an occurrence of zero or less fails.
    if (position == 0) return c.Result(0.0);
    if (occurrence <= 0) Fail(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(occurrence));
    // Forward searches use indexOf from position - 1, backward ones lastIndexOf from size +
    // position: INSTR('abcabc', 'b', -1) starts at index 5, finds index 4 and gives 5; asking for
    // occurrence 2 searches again from 3, finds 1 and gives 2.
    qsizetype at = -1, from = position > 0 ? position - 1 : text.size() + position;
    for (int found = 0; found < occurrence; ++found) {
        if (from < 0) return c.Result(0.0);
        at = position > 0 ? text.indexOf(sought, from) : text.lastIndexOf(sought, from);
        if (at < 0) return c.Result(0.0);
        from = position > 0 ? at + 1 : at - 1;
    }
    c.Result(static_cast<double>(at + 1));
}

void Replace(Call& c)
{
    // A null search string leaves the text unchanged; a null or missing replacement removes each
    // occurrence, and an empty outcome is NULL.
    if (c.IsNull(0)) return c.ResultNull();
    if (c.IsNull(1)) return c.Result(c.Value(0));
    c.Result(c.Text(0).replace(c.Text(1), c.Count() > 2 && !c.IsNull(2) ? c.Text(2) : QString()));
}

void Translate(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const QString text = c.Text(0), from = c.Text(1), to = c.Text(2);
    QString out;
    for (const QChar ch : text) {
        // Each character found in from is replaced by the character at the same position in to, or
        // dropped when to is shorter: TRANSLATE('a-b', '-ab', '_') gives '_'.
        const qsizetype k = from.indexOf(ch);
        if (k < 0) out += ch;
        else if (k < to.size()) out += to[k];
    }
    c.Result(out);
}

void Initcap(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    QString text = c.Text(0);
    bool wordStart = true;
    for (QChar& ch : text) {
        // A word starts after any character that is not a letter or digit: "o'neil mc-do" gives
        // "O'Neil Mc-Do".
        ch = wordStart ? ch.toUpper() : ch.toLower();
        wordStart = !ch.isLetterOrNumber();
    }
    c.Result(text);
}

void Chr(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const int code = c.Integer(0);
    // Only the low 8 bits of the code are kept: CHR(321) gives 'A' (321 & 255 is 65).
    c.Result(QString(QChar(static_cast<char16_t>(code & 0xFF))));
}

void Ascii(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    // The value of the first UTF-16 code unit of the text.
    c.Result(static_cast<double>(c.Text(0).at(0).unicode()));
}

// Numbers ---------------------------------------------------------------------

template <double (*f)(double)>
void Math(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    // f gets the argument parsed as a number, and its result goes through Result(double).
    c.Result(f(c.Number(0)));
}

double Sign(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

void SquareRoot(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const double x = c.Number(0);
    // A negative argument fails, quoting it as text in the message.
    if (x < 0) Fail(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(c.Text(0)));
    c.Result(std::sqrt(x));
}

void Power(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const double base = c.Number(0), exponent = c.Number(1);
    // A negative base with a fractional exponent fails instead of yielding NaN; overflow of any
    // other result is caught by Result.
    if (base < 0 && exponent != std::trunc(exponent)) Fail(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(c.Text(0)));
    c.Result(std::pow(base, exponent));
}

// MOD(a, 0) is a; the result has the sign of a.
void Mod(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const double a = c.Number(0), b = c.Number(1);
    // MOD(-7, 3) gives -1 and MOD(7, -3) gives 1.
    c.Result(b == 0 ? a : std::fmod(a, b));
}

double Scaled(double x, int places, double (*f)(double))
{
    // Negative places round left of the point: ROUND(1234, -2) scales to 12.34, rounds to 12 and
    // gives 1200.
    const double scale = std::pow(10.0, places);
    return f(x * scale) / scale;
}

// std::round sends halves away from zero: 2.5 gives 3 and -2.5 gives -3.
double HalfAwayFromZero(double x) { return std::round(x); }

// ROUND and TRUNC of a number to places, or of a date to a unit.
template <bool round>
void RoundOrTrunc(Call& c)
{
    // A date takes the second argument as a unit, DD by default; otherwise it is a count of
    // decimal places, 0 by default.
    if (c.IsNull(0) || (c.Count() > 1 && c.IsNull(1))) return c.ResultNull();
    if (const auto date = c.Date(0)) {
        const QString unit = c.Count() > 1 ? c.Text(1) : QStringLiteral("DD");
        return c.Result(round ? RoundOracleDate(*date, unit) : TruncOracleDate(*date, unit));
    }
    const double x = c.Number(0);
    const int places = c.Count() > 1 ? c.Integer(1) : 0;
    // The cast picks the double overload of std::trunc.
    const double result = Scaled(x, places, round ? HalfAwayFromZero : static_cast<double (*)(double)>(std::trunc));
    // the decimal text of the result, so that 2.675 rounds as written and not as stored
    c.Result(places > 0 ? QString::number(result, 'f', places).toDouble() : result);
}

// Conversions -------------------------------------------------------------------

void ToChar(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    // Dates are formatted with the given format or DD/MM/RR; numbers with the given format; text
    // with a format is parsed as a number and then formatted; text without one is returned
    // unchanged.
    const QString format = c.Count() > 1 ? c.Text(1) : QString();
    if (const auto date = c.Date(0)) return c.Result(FormatOracleDate(*date, format.isEmpty() ? QStringLiteral("DD/MM/RR") : format));
    if (c.IsNumber(0)) return c.Result(FormatOracleNumber(c.Number(0), format));
    if (!format.isEmpty()) return c.Result(FormatOracleNumber(c.Number(0), format));
    c.Result(c.Value(0));
}

void ToDate(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    // A stored date passes unchanged; text is parsed with the given format or DD/MM/RR.
    if (const auto date = c.Date(0)) return c.Result(*date);
    c.Result(ParseOracleDate(c.Text(0), c.Count() > 1 ? c.Text(1) : QStringLiteral("DD/MM/RR")));
}

void ToNumber(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    // A number passes through Result(double); text is parsed with the given format or the default
    // one.
    if (c.IsNumber(0)) return c.Result(c.Number(0));
    c.Result(ParseOracleNumber(c.Text(0), c.Count() > 1 ? c.Text(1) : QString()));
}

// Dates -----------------------------------------------------------------------------

bool IsLastDay(const QDate& d) { return d.day() == d.daysInMonth(); }

void AddMonths(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    // QDateTime::addMonths clamps to the target month's last day (31/01 plus 1 month is 28/02 in a
    // non-leap year); a start on its month's last day moves to the target's last day as well, so
    // 28/02/2023 plus 1 month is 31/03/2023.
    const QDateTime from = c.DateArgument(0);
    QDateTime to = from.addMonths(c.Integer(1));
    if (IsLastDay(from.date())) to.setDate(QDate(to.date().year(), to.date().month(), to.date().daysInMonth()));
    c.Result(to);
}

void MonthsBetween(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const QDateTime a = c.DateArgument(0), b = c.DateArgument(1);
    // Same day of month, or both on their month's last day, gives whole months; otherwise the day
    // and time difference is added over a 31-day month: a = 15/03, b = 01/02 at equal times gives
    // 1 + 14/31, about 1.4516.
    const double months = (a.date().year() - b.date().year()) * 12 + a.date().month() - b.date().month();
    if (a.date().day() == b.date().day() || (IsLastDay(a.date()) && IsLastDay(b.date()))) return c.Result(months);
    const double days = a.date().day() - b.date().day() + static_cast<double>(b.time().secsTo(a.time())) / 86400.0;
    c.Result(months + days / 31.0);
}

void LastDay(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    QDateTime d = c.DateArgument(0);
    // Keeps the time of day and moves only the date.
    d.setDate(QDate(d.date().year(), d.date().month(), d.date().daysInMonth()));
    c.Result(d);
}

void NextDay(Call& c)
{
    if (c.AnyNull()) return c.ResultNull();
    const QDateTime d = c.DateArgument(0);
    // Gives 1 to 7 days ahead, a full week when the date already falls on the named day, provided
    // both weekday numbers run on the same 1..7 scale.
    const int ahead = (OracleWeekday(c.Text(1)) - d.date().dayOfWeek() + 6) % 7 + 1;
    c.Result(d.addDays(ahead));
}

// ORA_EXTRACT('YEAR', date): the translation of EXTRACT(YEAR FROM date)
void Extract(Call& c)
{
    // Only a null date gives NULL; the field name is compared exactly, so only upper-case YEAR,
    // MONTH and DAY work.
    if (c.IsNull(1)) return c.ResultNull();
    const QDateTime d = c.DateArgument(1);
    const QString field = c.Text(0);
    if (field == QLatin1String("YEAR")) return c.Result(double(d.date().year()));
    if (field == QLatin1String("MONTH")) return c.Result(double(d.date().month()));
    if (field == QLatin1String("DAY")) return c.Result(double(d.date().day()));
    Fail(QStringLiteral("ORA-30076: invalid extract field for extract source"));
}

template <void (*f)(Call&)>
void Run(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // Any std::exception from f becomes the SQL error with its what() text (length -1 reads up to
    // the terminating NUL); OracleMessage keeps such text as it is, since it holds an ORA code.
    Call call(context, argc, argv);
    try {
        f(call);
    } catch (const std::exception& failure) {
        sqlite3_result_error(context, failure.what(), -1);
    }
}

// One registration: a name listed with several counts is registered once per count, and SQLite
// chooses the version by the number of arguments in the call.
struct Builtin {
    const char* name;
    int argumentCount;   // -1: any
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

// Every function the dialect adds to the embedded server.
const Builtin kBuiltins[] = {
    {"ORA_ADD", 2, Run<Add>},
    {"ORA_SUB", 2, Run<Subtract>},
    {"ORA_CONCAT", 2, Run<Concatenate>},
    {"ORA_EXTRACT", 2, Run<Extract>},
    {"DECODE", -1, Run<Decode>},
    {"NVL2", 3, Run<Nvl2>},
    {"LEAST", -1, Run<Extreme<false>>},
    {"GREATEST", -1, Run<Extreme<true>>},
    {"LPAD", 2, Run<Pad<true>>},
    {"LPAD", 3, Run<Pad<true>>},
    {"RPAD", 2, Run<Pad<false>>},
    {"RPAD", 3, Run<Pad<false>>},
    {"LTRIM", 1, Run<Trim<true, false>>},
    {"LTRIM", 2, Run<Trim<true, false>>},
    {"RTRIM", 1, Run<Trim<false, true>>},
    {"RTRIM", 2, Run<Trim<false, true>>},
    {"TRIM", 1, Run<Trim<true, true>>},
    {"SUBSTR", 2, Run<Substr>},
    {"SUBSTR", 3, Run<Substr>},
    {"INSTR", 2, Run<Instr>},
    {"INSTR", 3, Run<Instr>},
    {"INSTR", 4, Run<Instr>},
    {"REPLACE", 2, Run<Replace>},
    {"REPLACE", 3, Run<Replace>},
    {"TRANSLATE", 3, Run<Translate>},
    {"INITCAP", 1, Run<Initcap>},
    {"CHR", 1, Run<Chr>},
    {"ASCII", 1, Run<Ascii>},
    {"ABS", 1, Run<Math<std::fabs>>},
    {"CEIL", 1, Run<Math<std::ceil>>},
    {"FLOOR", 1, Run<Math<std::floor>>},
    {"SIGN", 1, Run<Math<Sign>>},
    {"SQRT", 1, Run<SquareRoot>},
    {"POWER", 2, Run<Power>},
    {"MOD", 2, Run<Mod>},
    {"ROUND", 1, Run<RoundOrTrunc<true>>},
    {"ROUND", 2, Run<RoundOrTrunc<true>>},
    {"TRUNC", 1, Run<RoundOrTrunc<false>>},
    {"TRUNC", 2, Run<RoundOrTrunc<false>>},
    {"TO_CHAR", 1, Run<ToChar>},
    {"TO_CHAR", 2, Run<ToChar>},
    {"TO_DATE", 1, Run<ToDate>},
    {"TO_DATE", 2, Run<ToDate>},
    {"TO_NUMBER", 1, Run<ToNumber>},
    {"TO_NUMBER", 2, Run<ToNumber>},
    {"ADD_MONTHS", 2, Run<AddMonths>},
    {"MONTHS_BETWEEN", 2, Run<MonthsBetween>},
    {"LAST_DAY", 1, Run<LastDay>},
    {"NEXT_DAY", 2, Run<NextDay>},
};

}  // namespace

void InstallSessionUser(sqlite3* db, const QString& user)
{
    // A capture-less lambda, so it converts to the plain callback pointer SQLite takes; the name
    // comes from the user data of the call.
    const auto sessionUser = [](sqlite3_context* context, int, sqlite3_value**) {
        const QByteArray* name = static_cast<const QByteArray*>(sqlite3_user_data(context));
        sqlite3_result_text(context, name->constData(), static_cast<int>(name->size()), SQLITE_TRANSIENT);
    };
    // The upper-cased name is kept on the heap as the function's user data, and the destructor
    // deletes it when the function is replaced by a later call or the connection closes.
    sqlite3_create_function_v2(db, "ORA_USER", 0, SQLITE_UTF8, new QByteArray(user.toUpper().toUtf8()), sessionUser, nullptr, nullptr,
                               [](void* name) { delete static_cast<QByteArray*>(name); });
}

void InstallOracleBuiltins(sqlite3* db)
{
    // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments within a statement and
    // use the functions in indexes and CHECK constraints.
    for (const Builtin& builtin : kBuiltins)
        sqlite3_create_function(db, builtin.name, builtin.argumentCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                builtin.function, nullptr, nullptr);
}
