/*
 * Splits SQL text into tokens in one left-to-right pass, keeping each token's exact text, its
 * start offset, and the blanks and comments before it as its gap. ScanSql can begin inside a
 * string, quoted name or comment that an earlier piece left open, and reports what this piece
 * leaves open, so text fed in pieces is read once. TokenizeSql scans a whole statement from
 * nothing and turns anything left open into the matching server error. Under the Postgres lexemes
 * comments nest, a carriage return ends a line comment, # does not continue a word, and E'...' and
 * U&'...' strings are refused once scanning ends.
 */
#include "platform/db/sqlite/sql_tokens.h"

#include "platform/base/exception.h"

#include <algorithm>

namespace {

bool IsWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsWordPart(QChar c, SqlLexemes lexemes)
{
    // Words begin with a letter or underscore, so digits, $ and # can only continue one; # does so
    // only under the dialect's own rules.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || (c == u'#' && lexemes == SqlLexemes::Oracle);
}

// Any character that starts none of these pairs or another token becomes a one-character symbol.
const char* const kTwoCharSymbols[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", "**"};

// Index just past the closing quote of a quoted piece starting at `start`;
// a doubled quote inside stands for one. -1 when it never closes.
int EndOfQuoted(const QString& sql, int start, QChar quote)
{
    // A doubled quote skips two characters: for 'it''s' the quotes at 3 and 4 are stepped over
    // together and 7 is returned, just past the last quote; a start of -1 scans from index 0.
    int i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return -1;
}

int EndOfNumber(const QString& sql, int i)
{
    auto digits = [&] { while (i < sql.size() && sql[i].isDigit()) ++i; };
    digits();
    // A dot followed by another dot is no decimal point: 1..5 reads as 1, the symbol ".", then .5.
    if (i < sql.size() && sql[i] == u'.' && !(i + 1 < sql.size() && sql[i + 1] == u'.')) {
        ++i;
        digits();
    }
    // The exponent is taken only when digits follow the e and its optional sign; otherwise the
    // number stops before it, and 2e reads as 2 followed by the word e.
    if (i < sql.size() && (sql[i] == u'e' || sql[i] == u'E')) {
        int j = i + 1;
        if (j < sql.size() && (sql[j] == u'+' || sql[j] == u'-')) ++j;
        if (j < sql.size() && sql[j].isDigit()) {
            i = j;
            digits();
        }
    }
    return i;
}

}  // namespace

bool SqlToken::IsWord(const char* upperWord) const
{
    return kind == SqlTokenKind::Word && text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
}

bool SqlToken::IsSymbol(const char* symbol) const
{
    return kind == SqlTokenKind::Symbol && text == QLatin1String(symbol);
}

// Drops the first character, the colon.
QString SqlToken::BindName() const { return text.mid(1).toUpper(); }

QString SqlToken::Identifier() const
{
    // Strips the outer quotes and halves each doubled quote inside: "a""b" gives a"b.
    if (kind == SqlTokenKind::QuotedName)
        return text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text.toUpper();
}

SqlScan ScanSql(const QString& sql, SqlOpen openBefore, SqlLexemes lexemes)
{
    const bool postgres = lexemes == SqlLexemes::Postgres;
    SqlScan scan;
    QVector<SqlToken>& tokens = scan.tokens;
    QString gap;
    int i = 0;
    const int n = sql.size();
    // The gap gathered so far goes to the new token and is cleared, so blanks after the last token
    // belong to no token.
    auto push = [&](SqlTokenKind kind, int start, int end) {
        tokens.append(SqlToken{kind, sql.mid(start, end - start), gap, start});
        gap.clear();
    };
    // Past the quoted piece whose opening quote is at `start` (-1: before this piece).
    auto quoted = [&](int start, QChar quote, SqlTokenKind kind, SqlOpen open) {
        const int end = EndOfQuoted(sql, start, quote);
        // An unclosed quote takes the rest of the text without a token and records what stays
        // open.
        if (end < 0) {
            scan.open = open;
            return n;
        }
        // A start of -1 becomes offset 0, so a string closed in this piece is a token from
        // position 0 whose text lacks the opening quote written in the earlier piece.
        push(kind, std::max(start, 0), end);
        return end;
    };
    // PostgreSQL's comments nest: /* a /* b */ c */ is one comment there.
    auto comment = [&](int from) {
        int depth = 1;
        for (int i = from; i + 1 < n; ++i) {
            if (postgres && sql[i] == u'/' && sql[i + 1] == u'*') {
                ++depth;
                ++i;
            } else if (sql[i] == u'*' && sql[i + 1] == u'/') {
                if (--depth == 0) {
                    gap += u' ';
                    return i + 2;
                }
                ++i;
            }
        }
        scan.open = SqlOpen::Comment;
        return n;
    };
    const auto endsLine = [&](QChar c) { return c == u'\n' || (postgres && c == u'\r'); };

    switch (openBefore) {
    case SqlOpen::Nothing: break;
    case SqlOpen::Text: i = quoted(-1, u'\'', SqlTokenKind::Text, SqlOpen::Text); break;
    case SqlOpen::QuotedName: i = quoted(-1, u'"', SqlTokenKind::QuotedName, SqlOpen::QuotedName); break;
    case SqlOpen::Comment: i = comment(0); break;
    }
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            gap += c;
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && !endsLine(sql[i])) ++i;
            gap += u' ';
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            i = comment(i + 2);
        } else if (c == u'\'') {
            i = quoted(i, c, SqlTokenKind::Text, SqlOpen::Text);
        } else if (c == u'"') {
            i = quoted(i, c, SqlTokenKind::QuotedName, SqlOpen::QuotedName);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            const int end = EndOfNumber(sql, i);
            push(SqlTokenKind::Number, i, end);
            i = end;
        } else if (IsWordStart(c)) {
            int end = i + 1;
            while (end < n && IsWordPart(sql[end], lexemes)) ++end;
            push(SqlTokenKind::Word, i, end);
            i = end;
        } else if (c == u':' && i + 1 < n && IsWordPart(sql[i + 1], lexemes)) {
            int end = i + 1;
            while (end < n && IsWordPart(sql[end], lexemes)) ++end;
            push(SqlTokenKind::Bind, i, end);
            i = end;
        } else {
            int length = 1;
            // Only pairs are tried, so ||| becomes || followed by |.
            for (const char* symbol : kTwoCharSymbols)
                if (sql.mid(i, 2) == QLatin1String(symbol)) length = 2;
            push(SqlTokenKind::Symbol, i, i + length);
            i += length;
        }
    }
    return scan;
}

namespace {

// Tokens touch when no gap separates them.
bool Adjacent(const SqlToken& before, const SqlToken& after) { return before.position + before.text.size() == after.position; }

// E'...' takes backslash escapes and U&'...' (or U&"...") Unicode escapes on
// PostgreSQL: where such a string ends is not where the dialect's ends.
bool HasPostgresOwnString(const QVector<SqlToken>& t)
{
    const auto quotedRightAfter = [&](int k) {
        return k < t.size() && (t[k].kind == SqlTokenKind::Text || t[k].kind == SqlTokenKind::QuotedName) && Adjacent(t[k - 1], t[k]);
    };
    for (int i = 0; i + 1 < t.size(); ++i) {
        // The prefix has to touch its quote: E'x' is refused, while E 'x' is the word E followed
        // by a string.
        if (t[i].IsWord("E") && t[i + 1].kind == SqlTokenKind::Text && quotedRightAfter(i + 1)) return true;
        if (t[i].IsWord("U") && t[i + 1].IsSymbol("&") && Adjacent(t[i], t[i + 1]) && quotedRightAfter(i + 2)) return true;
    }
    return false;
}

}  // namespace

QVector<SqlToken> TokenizeSql(const QString& sql, SqlLexemes lexemes)
{
    SqlScan scan = ScanSql(sql, SqlOpen::Nothing, lexemes);
    // Each state left open maps to the server's error for that unterminated piece.
    switch (scan.open) {
    case SqlOpen::Nothing:
        if (lexemes == SqlLexemes::Postgres && HasPostgresOwnString(scan.tokens))
            throw EDatabaseError(QStringLiteral("ORA-00911: invalid character"));
        return std::move(scan.tokens);
    case SqlOpen::Text: throw EDatabaseError(QStringLiteral("ORA-01756: quoted string not properly terminated"));
    case SqlOpen::QuotedName: throw EDatabaseError(QStringLiteral("ORA-01740: missing double quote in identifier"));
    case SqlOpen::Comment: throw EDatabaseError(QStringLiteral("ORA-01742: comment not terminated properly"));
    }
    return {};
}
