#include "platform/db/sqlite/sql_rewrites.h"

#include "platform/base/exception.h"

#include <QSet>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool IsAdditive(const SqlToken& token) { return token.IsSymbol("+") || token.IsSymbol("-") || token.IsSymbol("||"); }

// Words that never stand for a value: an operand chain ends at them.
bool IsClauseWord(const SqlToken& token)
{
    return IsOperatorWord(token) ||
           IsOneOf(token, {"FROM", "WHERE", "ON", "BY", "ORDER", "GROUP", "HAVING", "UNION", "INTERSECT", "MINUS", "EXCEPT", "EXISTS",
                           "VALUES", "SET", "INTO", "ANY", "SOME", "JOIN", "USING", "WITH", "START", "CONNECT", "FETCH", "OFFSET",
                           "ROWS", "ONLY", "FOR", "UPDATE", "DELETE", "INSERT", "RETURNING", "END"});
}

// One level of nesting: the statement, a parenthesis or a CASE.
struct Level {
    bool isCase = false;
    bool expectOperand = true;
    int chainStart = -1;   // the first token of the operand chain being read
    QString closing;       // of the last operator's call, written after its right operand
};

class Finder {
public:
    Finder(const SqlTokens& t, const std::function<std::pair<QString, QString>(const SqlToken&)>& call, TokenEdits& calls)
        : t_(t), call_(call), calls_(calls)
    {
    }

    void Find()
    {
        levels_.append(Level());
        for (int i = 0; i < t_.size();) i = Step(i);
        while (!levels_.isEmpty()) {
            EndChain(t_.size() - 1);
            levels_.removeLast();
        }
    }

private:
    Level& Top() { return levels_.last(); }

    // The chain ends after token `last`: its last call closes there.
    void EndChain(int last)
    {
        if (!Top().closing.isEmpty() && last >= 0) calls_.after[last] += Top().closing;
        Top().closing.clear();
        Top().chainStart = -1;
    }

    void StartOperand(int i)
    {
        if (Top().chainStart < 0) Top().chainStart = i;
    }

    void Open(int i, bool isCase)
    {
        StartOperand(i);
        Level level;
        level.isCase = isCase;
        levels_.append(level);
    }

    void Close(int i)
    {
        EndChain(i - 1);
        levels_.removeLast();
        Top().expectOperand = false;
    }

    int Step(int i)
    {
        const SqlToken& token = t_[i];
        if (token.IsSymbol("(")) {
            Open(i, false);
            return i + 1;
        }
        if (token.IsSymbol(")")) {
            while (levels_.size() > 1 && Top().isCase) Close(i);
            if (levels_.size() > 1) Close(i);
            return i + 1;
        }
        if (token.IsWord("END") && levels_.size() > 1 && Top().isCase) {
            Close(i);
            return i + 1;
        }
        return Top().expectOperand ? Operand(i) : AfterOperand(i);
    }

    int Operand(int i)
    {
        const SqlToken& token = t_[i];
        if (token.IsWord("CASE")) {
            Open(i, true);
            return i + 1;
        }
        if (token.IsSymbol("+") || token.IsSymbol("-")) {   // a sign
            StartOperand(i);
            return i + 1;
        }
        if (token.kind == SqlTokenKind::Symbol || (token.kind == SqlTokenKind::Word && IsClauseWord(token))) {
            EndChain(i - 1);
            return i + 1;
        }
        StartOperand(i);
        Top().expectOperand = false;
        // DATE '2024-12-13' is one operand
        if (IsOneOf(token, {"DATE", "TIMESTAMP"}) && i + 1 < t_.size() && t_[i + 1].kind == SqlTokenKind::Text) return i + 2;
        return i + 1;
    }

    int AfterOperand(int i)
    {
        const SqlToken& token = t_[i];
        if (token.IsSymbol("*") || token.IsSymbol("/") || token.IsSymbol(".")) {
            Top().expectOperand = true;
            return i + 1;
        }
        if (token.IsWord("OVER")) return i + 1;                                                        // f() OVER (...)
        if (token.IsWord("WITHIN") && i + 1 < t_.size() && t_[i + 1].IsWord("GROUP")) return i + 2;   // LISTAGG() WITHIN GROUP (...)
        if (IsAdditive(token) && Top().chainStart >= 0) {
            const auto [opening, closing] = call_(token);
            if (!Top().closing.isEmpty()) calls_.after[i - 1] += Top().closing;
            calls_.before[Top().chainStart].prepend(opening);
            calls_.instead[i] = QStringLiteral(",");
            Top().closing = closing;
            Top().expectOperand = true;
            return i + 1;
        }
        // anything else ends the chain and is read again as the start of what follows
        EndChain(i - 1);
        Top().expectOperand = true;
        return i;
    }

    const SqlTokens& t_;
    const std::function<std::pair<QString, QString>(const SqlToken&)>& call_;
    QVector<Level> levels_;
    TokenEdits& calls_;
};

[[noreturn]] void Unimplemented(const QString& construct)
{
    throw EDatabaseError(QStringLiteral("ORA-03001: unimplemented feature: %1").arg(construct));
}

void EditLiterals(const SqlTokens& t, const DialectSpelling& spelling, TokenEdits& edits)
{
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].kind == SqlTokenKind::Text && t[i].text == QLatin1String("''")) edits.instead[i] = t[i].gap + QStringLiteral("NULL");
        // a division is exact, as the server's numbers are: 1/24 is no 0
        if (t[i].IsSymbol("/")) edits.instead[i] = t[i].gap + QStringLiteral("* 1.0 /");
        const bool standsAlone = !(i > 0 && t[i - 1].IsSymbol(".")) && !(i + 1 < t.size() && (t[i + 1].IsSymbol(".") || t[i + 1].IsSymbol("(")));
        if (t[i].IsWord("USER") && standsAlone) edits.instead[i] = t[i].gap + spelling.user;
        // the account's number is the one the dictionary gives it
        if (t[i].IsWord("UID") && standsAlone)
            edits.instead[i] = t[i].gap + QStringLiteral("(SELECT USER_ID FROM ALL_USERS WHERE USERNAME = %1)").arg(spelling.user);
        if (t[i].kind == SqlTokenKind::Number && std::fabs(std::strtod(t[i].text.toLatin1().constData(), nullptr)) >= 1e126)
            throw EDatabaseError(QStringLiteral("ORA-01426: numeric overflow"));
        if (t[i].IsWord("EXTRACT") && i + 3 < t.size() && t[i + 1].IsSymbol("(") && t[i + 3].IsWord("FROM")) {
            const QString field = t[i + 2].text.toUpper();
            if (field != QLatin1String("YEAR") && field != QLatin1String("MONTH") && field != QLatin1String("DAY"))
                throw EDatabaseError(QStringLiteral("ORA-30076: invalid extract field for extract source"));
            if (spelling.extract.isEmpty()) continue;
            edits.instead[i] = t[i].gap + spelling.extract;
            edits.instead[i + 2] = u'\'' + field + u'\'';
            edits.instead[i + 3] = QStringLiteral(",");
        }
    }
}

// One query level: the tokens between a parenthesis and its match (or the statement).
struct QueryLevel {
    int first = 0;       // its first token
    int end = 0;         // past its last token
    int depth = 0;
};

// What is written per query level or call: ROWNUM conditions and OFFSET/FETCH as LIMIT, DECODE and NVL2 as CASE.
class LevelRewrites {
public:
    LevelRewrites(const SqlTokens& t, const DialectSpelling& spelling, TokenEdits& edits)
        : t_(t), spelling_(spelling), edits_(edits), depth_(Depths(t))
    {
        FindLevels();
    }

    void Find()
    {
        for (int i = 0; i < t_.size(); ++i) {
            if (t_[i].IsWord("ROWNUM") && !(i > 0 && t_[i - 1].IsSymbol("."))) Rownum(i);
            if (spelling_.fetchAsLimit && IsOneOf(t_[i], {"OFFSET", "FETCH"}) && !limited_.contains(LevelAt(i).first)) Fetch(i);
            if (spelling_.decodeAsCase && IsOneOf(t_[i], {"DECODE", "NVL2"}) && i + 1 < t_.size() && t_[i + 1].IsSymbol("(")) Case(i);
        }
    }

private:
    QueryLevel LevelAt(int i) const { return {levelFirst_[i], levelEnd_[levelFirst_[i]], depth_[i]}; }

    // Where each level starts and ends, in one pass: a parenthesis belongs to the level around it.
    void FindLevels()
    {
        levelFirst_.resize(t_.size());
        levelEnd_.fill(static_cast<int>(t_.size()), t_.size() + 1);
        QVector<int> open;
        for (int i = 0; i < t_.size(); ++i) {
            if (t_[i].IsSymbol(")") && !open.isEmpty()) levelEnd_[open.takeLast() + 1] = i;
            levelFirst_[i] = open.isEmpty() ? 0 : open.last() + 1;
            if (t_[i].IsSymbol("(")) open << i;
        }
    }

    bool At(int i, std::initializer_list<const char*> words) const { return i < t_.size() && IsOneOf(t_[i], words); }

    // Whether the level is one plain query whose rows a LIMIT counts as ROWNUM does.
    bool LimitCountsRows(const QueryLevel& level) const
    {
        bool inWhere = false;
        for (int k = level.first; k < level.end; ++k) {
            if (t_[k].IsSymbol("(")) k = levelEnd_[k + 1];   // past the inner level
            if (At(k, {"UNION", "INTERSECT", "MINUS", "EXCEPT", "GROUP", "HAVING", "FETCH", "OFFSET", "LIMIT", "CONNECT", "DISTINCT",
                       "UNIQUE"}))
                return false;
            if (At(k, {"COUNT", "SUM", "AVG", "MIN", "MAX", "LISTAGG"}) && k + 1 < t_.size() && t_[k + 1].IsSymbol("(")) return false;
            if (t_[k].IsWord("WHERE")) inWhere = true;
            if (inWhere && t_[k].IsWord("OR")) return false;
        }
        return true;
    }

    void Rownum(int r)
    {
        const bool condition = r > 0 && At(r - 1, {"WHERE", "AND"});
        if (!condition) {
            edits_.instead[r] = t_[r].gap + spelling_.rowNumber;
            return;
        }
        const QueryLevel level = LevelAt(r);
        const bool bounded = r + 2 < level.end && t_[r + 2].kind == SqlTokenKind::Number && !t_[r + 2].text.contains(u'.') &&
                             (t_[r + 1].IsSymbol("<") || t_[r + 1].IsSymbol("<=") || t_[r + 1].IsSymbol("="));
        const bool ends = r + 3 == level.end || At(r + 3, {"AND", "ORDER"});
        if (!bounded || !ends || limited_.contains(level.first) || !LimitCountsRows(level)) Unimplemented(QStringLiteral("ROWNUM"));
        const qint64 bound = t_[r + 2].text.toLongLong();
        const qint64 rows = t_[r + 1].IsSymbol("<") ? bound - 1 : t_[r + 1].IsSymbol("<=") ? bound : (bound == 1 ? 1 : 0);
        // WHERE ROWNUM <= n AND x: the condition and its AND go; AND ROWNUM <= n: the AND and the condition go
        const bool firstOfMany = t_[r - 1].IsWord("WHERE") && At(r + 3, {"AND"});
        const int from = firstOfMany ? r : r - 1, to = firstOfMany ? r + 3 : r + 2;
        for (int k = from; k <= to; ++k) edits_.instead[k] = QString();
        edits_.after[level.end - 1] += QStringLiteral(" LIMIT %1").arg(std::max<qint64>(rows, 0));
        limited_.insert(level.first);
    }

    // [OFFSET n ROW[S]] [FETCH FIRST|NEXT m ROW[S] ONLY] at the end of a level
    // (LIMIT n OFFSET m, which the engine itself writes, is left as it is)
    void Fetch(int i)
    {
        const bool oracleForm = t_[i].IsWord("OFFSET") ? At(i + 2, {"ROW", "ROWS"}) : At(i + 1, {"FIRST", "NEXT"});
        if (!oracleForm) return;
        const QueryLevel level = LevelAt(i);
        QString offset, count = spelling_.unlimited;
        int k = i;
        const auto count_token = [&](int at) {
            if (at >= level.end || !(t_[at].kind == SqlTokenKind::Number || t_[at].kind == SqlTokenKind::Bind))
                Unimplemented(QStringLiteral("FETCH"));
            return t_[at].text;
        };
        if (t_[k].IsWord("OFFSET")) {
            offset = count_token(k + 1);
            if (!At(k + 2, {"ROW", "ROWS"})) Unimplemented(QStringLiteral("OFFSET"));
            k += 3;
        }
        if (At(k, {"FETCH"})) {
            if (!At(k + 1, {"FIRST", "NEXT"})) Unimplemented(QStringLiteral("FETCH"));
            count = count_token(k + 2);
            if (!At(k + 3, {"ROW", "ROWS"}) || !At(k + 4, {"ONLY"})) Unimplemented(QStringLiteral("FETCH"));
            k += 5;
        }
        if (k != level.end) Unimplemented(QStringLiteral("FETCH"));
        for (int j = i; j < k; ++j) edits_.instead[j] = QString();
        edits_.after[k - 1] += QStringLiteral(" LIMIT ") + count + (offset.isEmpty() ? QString() : QStringLiteral(" OFFSET ") + offset);
        limited_.insert(level.first);
    }

    // The commas between a call's arguments; -1 when its parenthesis is never closed.
    int Arguments(int open, QVector<int>& commas) const
    {
        const int close = levelEnd_[open + 1];
        if (close >= t_.size()) return -1;
        for (int k = open + 1; k < close; ++k) {
            if (t_[k].IsSymbol("(")) k = levelEnd_[k + 1];
            else if (t_[k].IsSymbol(",")) commas << k;
        }
        return close;
    }

    // DECODE(e, s1, r1, ..., d) and NVL2(e, a, b) as CASE, e written once: a
    // null search matches a null e where e is a plain name or number, which
    // can be written again.
    void Case(int i)
    {
        QVector<int> commas;
        const int open = i + 1, close = Arguments(open, commas);
        if (close < 0) return;
        edits_.instead[i] = t_[i].gap + QStringLiteral("CASE");
        edits_.instead[close] = QStringLiteral(" END");
        if (t_[i].IsWord("NVL2")) {
            if (commas.size() != 2) throw EDatabaseError(QStringLiteral("ORA-00909: invalid number of arguments"));
            edits_.instead[open] = QStringLiteral(" WHEN (");
            edits_.instead[commas[0]] = QStringLiteral(") IS NOT NULL THEN ");
            edits_.instead[commas[1]] = QStringLiteral(" ELSE ");
            return;
        }
        if (commas.size() < 2) throw EDatabaseError(QStringLiteral("ORA-00938: not enough arguments for function"));
        const SqlToken& subject = t_[open + 1];
        const bool plain = commas[0] == open + 2 && (subject.kind == SqlTokenKind::Number ||
                                                     subject.IsWord("NULL") ||
                                                     (subject.kind == SqlTokenKind::Word && !CannotBeAlias(subject) &&
                                                      !IsOneOf(subject, {"ROWID", "LEVEL"})));
        edits_.instead[open] = plain ? QStringLiteral(" WHEN ") : QStringLiteral(" ");
        for (int n = 0; n < commas.size(); ++n) {
            const int argument = n + 1;
            const bool last = argument == commas.size();
            QString& text = edits_.instead[commas[n]];
            if (argument % 2 == 0) text = QStringLiteral(" THEN ");
            else if (last) text = QStringLiteral(" ELSE ");
            else if (!plain) text = QStringLiteral(" WHEN ");
            else if (n == 0) text = QStringLiteral(" IS NOT DISTINCT FROM ");
            else text = QStringLiteral(" WHEN ") + subject.text + QStringLiteral(" IS NOT DISTINCT FROM ");
        }
    }

    const SqlTokens& t_;
    const DialectSpelling& spelling_;
    TokenEdits& edits_;
    const QVector<int> depth_;
    QVector<int> levelFirst_;   // of each token
    QVector<int> levelEnd_;     // of each level, by its first token
    QSet<int> limited_;         // levels (by their first token) already given a LIMIT
};

// SELECT ... FROM DUAL CONNECT BY LEVEL <= n: the rows of a recursive query of LEVEL 1 to n.
void EditLevelGenerator(const SqlTokens& t, TokenEdits& edits)
{
    const int connect = t.size() - 5;
    if (connect < 0 || !t[connect].IsWord("CONNECT") || !IsLevelGenerator(t, connect)) return;
    const qint64 last = t[connect + 4].text.toLongLong() - (t[connect + 3].IsSymbol("<") ? 1 : 0);
    edits.before[0] = QStringLiteral("WITH RECURSIVE ORA_NIVEIS(LEVEL) AS (SELECT 1 UNION ALL SELECT LEVEL + 1 FROM ORA_NIVEIS "
                                     "WHERE LEVEL < %1) ")
                          .arg(last);
    edits.instead[connect - 1] = t[connect - 1].gap + QStringLiteral("ORA_NIVEIS");
    for (int k = connect; k < t.size(); ++k) edits.instead[k] = QString();
}

}  // namespace

TokenEdits FindDialectEdits(const SqlTokens& t, const DialectSpelling& spelling)
{
    TokenEdits edits;
    EditLevelGenerator(t, edits);
    EditLiterals(t, spelling, edits);
    LevelRewrites(t, spelling, edits).Find();
    Finder(t, spelling.operatorCall, edits).Find();
    return edits;
}
