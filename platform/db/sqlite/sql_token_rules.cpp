/*
 * Reads a statement's token vector for the structure the drivers need: dotted names, matching
 * parentheses, argument counts and the depth of each token, which the later scanners build on.
 * UnnamedResultColumns walks each SELECT's list at that SELECT's depth, splits it on commas at
 * that depth, and lets NameColumn decide whether an item needs the server's name for it.
 * IsLevelGenerator and RowLockClause recognise the two whole-statement shapes that
 * RejectUnmappable lets through, so it consults them before refusing CONNECT BY or FOR UPDATE. No
 * function here changes the tokens.
 */
#include "platform/db/sqlite/sql_token_rules.h"

#include "platform/base/exception.h"

bool IsName(const SqlToken& token) { return token.kind == SqlTokenKind::Word || token.kind == SqlTokenKind::QuotedName; }

bool IsOneOf(const SqlToken& token, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (token.IsWord(word)) return true;
    return false;
}

// Steps two tokens per ".name" pair: for a . b . c starting at 0, j goes 1, 3, 5 and 5 is
// returned; a final dot with no name after it stays outside.
int DottedNameEnd(const SqlTokens& t, int i)
{
    int j = i + 1;
    while (j + 1 < t.size() && t[j].IsSymbol(".") && IsName(t[j + 1])) j += 2;
    return j;
}

// Takes every second token from `first`, skipping the dots; Identifier upper-cases words and
// unquotes quoted names, so a."b" gives A.b.
QString DottedName(const SqlTokens& t, int first, int end)
{
    QStringList parts;
    for (int i = first; i < end; i += 2) parts << t[i].Identifier();
    return parts.join(u'.');
}

// Depth starts counting at `open` itself, which should hold "("; when the tokens end before depth
// returns to zero, as in an unbalanced statement, the result is -1.
int MatchingParenthesis(const SqlTokens& t, int open)
{
    int depth = 0;
    for (int i = open; i < t.size(); ++i) {
        if (t[i].IsSymbol("(")) ++depth;
        if (t[i].IsSymbol(")") && --depth == 0) return i;
    }
    return -1;
}

// Empty parentheses hold no argument; otherwise the result is the commas at the top level plus
// one, so f(a, g(b, c)) counts 2 because the comma inside g lies one level deeper.
int ArgumentCount(const SqlTokens& t, int open, int close)
{
    if (close == open + 1) return 0;
    int depth = 0, commas = 0;
    for (int i = open + 1; i < close; ++i) {
        if (t[i].IsSymbol("(")) ++depth;
        if (t[i].IsSymbol(")")) --depth;
        if (depth == 0 && t[i].IsSymbol(",")) ++commas;
    }
    return commas + 1;
}

// A ")" lowers the depth before it is recorded and a "(" raises it after, so both parentheses of a
// pair get the outer depth: f ( x ) gives 0 0 1 0.
QVector<int> Depths(const SqlTokens& t)
{
    QVector<int> depths(t.size());
    int depth = 0;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].IsSymbol(")")) --depth;
        depths[i] = depth;
        if (t[i].IsSymbol("(")) ++depth;
    }
    return depths;
}

bool IsOperatorWord(const SqlToken& token)
{
    return IsOneOf(token, {"AND", "OR", "NOT", "IS", "IN", "LIKE", "BETWEEN", "ESCAPE", "CASE", "WHEN", "THEN", "ELSE",
                           "AS", "DISTINCT", "ALL", "UNIQUE", "PRIOR", "SELECT"});
}

bool CannotBeAlias(const SqlToken& token)
{
    return IsOperatorWord(token) || IsOneOf(token, {"END", "NULL", "SYSDATE", "ROWNUM", "USER", "FROM", "INTO"});
}

namespace {

// A symbol ends an operand only when it is ")"; a name, number, text, bind or any word that is not
// an operator word can end one.
bool EndsOperand(const SqlToken& token)
{
    if (token.kind == SqlTokenKind::Symbol) return token.IsSymbol(")");
    return !(token.kind == SqlTokenKind::Word && IsOperatorWord(token));
}

// An alias is a final quoted name or a word that can be an alias, after AS or after the end of an
// operand: in COUNT(*) n the ")" ends the operand, so n is an alias, while in a - b the "-" does
// not, so the item gets a name.
void NameColumn(const SqlTokens& t, int first, int last, const std::function<bool(int, int)>& isRoutine, QMap<int, QString>& names)
{
    if (first > last || t[last].IsSymbol("*")) return;
    const SqlToken& tail = t[last];
    const bool hasAlias = last > first &&
                          (tail.kind == SqlTokenKind::QuotedName || (tail.kind == SqlTokenKind::Word && !CannotBeAlias(tail))) &&
                          (t[last - 1].IsWord("AS") || EndsOperand(t[last - 1]));
    if (hasAlias) return;
    // A bare dotted name is a column the server already names, unless isRoutine reports a routine
    // called without parentheses or it is ROWNUM, USER or UID, which go on to get a name.
    if (IsName(t[first]) && DottedNameEnd(t, first) == last + 1 && !isRoutine(first, last + 1) && !IsOneOf(t[first], {"ROWNUM", "USER", "UID"})) return;
    QString name;
    // Tokens are joined without their gaps and all but quoted names are upper-cased, quotes kept:
    // count ( * ) gives COUNT(*).
    for (int i = first; i <= last; ++i) name += t[i].kind == SqlTokenKind::QuotedName ? t[i].text : t[i].text.toUpper();
    names[last] = name;
}

}  // namespace

QMap<int, QString> UnnamedResultColumns(const SqlTokens& t, const std::function<bool(int, int)>& isRoutine)
{
    QMap<int, QString> names;
    const QVector<int> depth = Depths(t);
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].IsWord("SELECT")) continue;
        const int d = depth[i];
        // DISTINCT, ALL and UNIQUE right after SELECT belong to no item.
        int k = i + 1;
        while (k < t.size() && IsOneOf(t[k], {"DISTINCT", "ALL", "UNIQUE"})) ++k;
        for (int itemStart = k;; ++k) {
            // The list ends at a token shallower than the SELECT, such as a subquery's closing
            // parenthesis, or at ";" or a clause word at the SELECT's depth; deeper tokens stay
            // part of the current item.
            const bool end = k == t.size() || depth[k] < d ||
                             (depth[k] == d && (t[k].IsSymbol(";") ||
                                                IsOneOf(t[k], {"FROM", "INTO", "WHERE", "GROUP", "HAVING", "ORDER", "UNION",
                                                               "INTERSECT", "EXCEPT", "MINUS"})));
            if (end || (depth[k] == d && t[k].IsSymbol(","))) {
                NameColumn(t, itemStart, k - 1, isRoutine, names);
                itemStart = k + 1;
            }
            if (end) break;
        }
    }
    return names;
}

bool IsLevelGenerator(const SqlTokens& t, int connect)
{
    // connect >= 3 keeps FROM after the SELECT at index 0, and connect + 5 == size makes CONNECT
    // BY LEVEL op n the statement's last five tokens; n must be a whole number without a dot or
    // exponent.
    return connect >= 3 && connect + 5 == t.size() && t[0].IsWord("SELECT") && t[connect - 2].IsWord("FROM") &&
           t[connect - 1].IsWord("DUAL") && t[connect + 1].IsWord("BY") && t[connect + 2].IsWord("LEVEL") &&
           (t[connect + 3].IsSymbol("<=") || t[connect + 3].IsSymbol("<")) && t[connect + 4].kind == SqlTokenKind::Number &&
           !t[connect + 4].text.contains(u'.') && !t[connect + 4].text.contains(u'e', Qt::CaseInsensitive);
}

int RowLockClause(const SqlTokens& t)
{
    const int n = static_cast<int>(t.size());
    if (n == 0 || !t[0].IsWord("SELECT")) return -1;
    // For SELECT x FROM t FOR UPDATE NOWAIT, n is 7 and start is 4; start > 0 keeps the clause
    // after the SELECT.
    const int start = t[n - 1].IsWord("NOWAIT") ? n - 3 : n - 2;
    return start > 0 && t[start].IsWord("FOR") && t[start + 1].IsWord("UPDATE") ? start : -1;
}

void RejectUnmappable(const SqlTokens& t)
{
    const auto unimplemented = [](const char* construct) {
        throw EDatabaseError(QStringLiteral("ORA-03001: unimplemented feature: %1").arg(QLatin1String(construct)));
    };
    if (!t.isEmpty() && t[0].IsWord("MERGE")) unimplemented("MERGE");
    // The only FOR UPDATE the loop lets through.
    const int rowLock = RowLockClause(t);
    for (int i = 0; i < t.size(); ++i) {
        // The servers' own parameters would read as NULL: only :1 and :name are binds.
        if (t[i].IsSymbol("?") || t[i].IsSymbol("@") || t[i].IsSymbol("$")) throw EDatabaseError(QStringLiteral("ORA-00911: invalid character"));
        const bool hasNext = i + 1 < t.size();
        if (hasNext && t[i].IsWord("CONNECT") && t[i + 1].IsWord("BY") && !IsLevelGenerator(t, i)) unimplemented("CONNECT BY");
        if (hasNext && t[i].IsWord("START") && t[i + 1].IsWord("WITH")) unimplemented("START WITH");
        if (hasNext && t[i].IsWord("FOR") && t[i + 1].IsWord("UPDATE") && i != rowLock) unimplemented("FOR UPDATE");
        if (i + 2 < t.size() && t[i].IsSymbol("(") && t[i + 1].IsSymbol("+") && t[i + 2].IsSymbol(")"))
            unimplemented("outer join operator (+)");
        if (hasNext && t[i].IsSymbol(".") && IsOneOf(t[i + 1], {"NEXTVAL", "CURRVAL"})) {
            // Walks back over name-dot pairs to the start of the sequence's name: for s . seq .
            // NEXTVAL, first moves from 2 to 0 and the message names S.SEQ; with the dot as the
            // first token, first is -1 and the name is empty.
            int first = i - 1;
            while (first >= 2 && t[first - 1].IsSymbol(".") && IsName(t[first - 2])) first -= 2;
            throw EDatabaseError(
                QStringLiteral("ORA-02289: sequence %1 does not exist").arg(first >= 0 ? DottedName(t, first, i) : QString()));
        }
    }
}
