/*
 * Registers SQLite functions on a connection that give translated statements Oracle's matching,
 * case and comparison rules. These are a case-sensitive LIKE over Unicode characters,
 * per-character UPPER and LOWER, and ORACLE_COMPARAND for a literal compared with a column.
 * InstallDialect must run on each connection before translated statements are prepared, since they
 * call these functions by name. It also stops SQLite from reading double-quoted unknown names as
 * string literals.
 */
#include "platform/db/sqlite/dialect_functions.h"

#include "platform/db/sqlite/oracle_builtins.h"

#include <QString>
#include <QVector>
#include <cmath>
#include <sqlite3.h>

namespace {

QString ValueText(sqlite3_value* value)
{
    // The byte count bounds the conversion, so the text is not cut short at a terminator.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

// One element of a LIKE pattern: % (any run), _ (any one character) or a literal character.
struct PatternPiece {
    enum Kind { AnyRun, AnyOne, Literal } kind;
    char32_t character = 0;
};

QVector<PatternPiece> ParsePattern(const QList<uint>& pattern, char32_t escape, bool hasEscape)
{
    QVector<PatternPiece> pieces;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        // An escape followed by a character makes that character literal, even % or _: with escape
        // '\', the pattern '\%' matches only '%'.
        if (hasEscape && c == escape && i + 1 < pattern.size())
            pieces.append({PatternPiece::Literal, static_cast<char32_t>(pattern[++i])});
        else if (c == U'%')
            pieces.append({PatternPiece::AnyRun, 0});
        else if (c == U'_')
            pieces.append({PatternPiece::AnyOne, 0});
        else
            pieces.append({PatternPiece::Literal, c});
    }
    return pieces;
}

// Greedy match with backtracking to the last %: linear in practice.
bool Matches(const QVector<PatternPiece>& pattern, const QList<uint>& text)
{
    // runPiece and runText remember the last % and where its run began, so that after a mismatch
    // the match retries with that run one character longer.
    qsizetype p = 0, t = 0, runPiece = -1, runText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].kind == PatternPiece::AnyRun) {
            runPiece = p++;
            runText = t;
        } else if (p < pattern.size() &&
                   (pattern[p].kind == PatternPiece::AnyOne || pattern[p].character == text[t])) {
            ++p;
            ++t;
        } else if (runPiece >= 0) {
            // For %b against 'abb', the b first matches at index 1, the pattern then runs out, and
            // the retry from index 2 matches the final b.
            p = runPiece + 1;
            t = ++runText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == PatternPiece::AnyRun) ++p;
    // Only trailing % pieces may remain, since they match nothing; so 'ab' matches 'ab%'.
    return p == pattern.size();
}

// like(pattern, text [, escape]): SQLite passes the pattern first.
void CaseSensitiveLike(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // Any NULL argument makes the result NULL.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(context);
    char32_t escape = 0;
    if (argc == 3) {
        const QList<uint> e = ValueText(argv[2]).toUcs4();
        // An escape of zero or several characters is refused with the server's error.
        if (e.size() != 1)
            return sqlite3_result_error(context, "ORA-01425: escape character must be character string of length 1", -1);
        escape = e[0];
    }
    const auto pattern = ParsePattern(ValueText(argv[0]).toUcs4(), escape, argc == 3);
    // Characters are compared as code points, so 'a' LIKE 'A' is false, unlike SQLite's built-in
    // LIKE.
    sqlite3_result_int(context, Matches(pattern, ValueText(argv[1]).toUcs4()) ? 1 : 0);
}

template <bool toUpper>
void ChangeCase(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    // Character by character, as the server does: 'ß' stays one letter, so
    // a text never grows past its column's length.
    QList<uint> characters = ValueText(argv[0]).toUcs4();
    for (uint& c : characters) c = toUpper ? QChar::toUpper(c) : QChar::toLower(c);
    const QByteArray changed = QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), characters.size()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the local array goes away.
    sqlite3_result_text64(context, changed.constData(), changed.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// ORACLE_COMPARAND(column, 'literal'): the literal as the server compares it
// with that column's value: a number when the column holds a number (or the
// error the server gives when the text is no number), the text otherwise.
void Comparand(sqlite3_context* context, int, sqlite3_value** argv)
{
    const int columnType = sqlite3_value_type(argv[0]);
    // A literal compared with a text, NULL or blob value is returned unchanged, so the comparison
    // stays textual.
    if (columnType != SQLITE_INTEGER && columnType != SQLITE_FLOAT) return sqlite3_result_value(context, argv[1]);
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(context);
    bool ok = false;
    const double number = ValueText(argv[1]).trimmed().toDouble(&ok);
    // Text that is not a number, such as '1O', fails with the server's invalid-number error
    // instead of being compared as text.
    if (!ok) return sqlite3_result_error(context, "ORA-01722: invalid number", -1);
    // '10' becomes the integer 10 and '10.5' the float 10.5; an integral value at or beyond the
    // bound stays a float.
    if (number == std::trunc(number) && std::fabs(number) < 9007199254740992.0)
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(number));
    else
        sqlite3_result_double(context, number);
}

}  // namespace

void InstallDialect(sqlite3* db)
{
    // Double-quoted names that match no column become errors instead of string literals, in both
    // DML and DDL.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Both arities replace SQLite's own like(), which the LIKE operator calls with and without
    // ESCAPE.
    sqlite3_create_function(db, "like", 2, flags, nullptr, CaseSensitiveLike, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, CaseSensitiveLike, nullptr, nullptr);
    sqlite3_create_function(db, "upper", 1, flags, nullptr, ChangeCase<true>, nullptr, nullptr);
    sqlite3_create_function(db, "lower", 1, flags, nullptr, ChangeCase<false>, nullptr, nullptr);
    sqlite3_create_function(db, "ORACLE_COMPARAND", 2, flags, nullptr, Comparand, nullptr, nullptr);
    InstallOracleBuiltins(db);
}
