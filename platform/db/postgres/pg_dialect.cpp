/*
 * Translates one Oracle-dialect statement, or a BEGIN ... END block of them, into PostgreSQL text,
 * token by token. TranslateForPostgres tokenizes the text and sends a block to TranslateBlock,
 * which splits it into steps at top-level semicolons and hands each step to TranslateStep.
 * Anything else goes straight to a Translator. A Translator walks the tokens once, applying the
 * edits FindDialectEdits found (text before, instead of, or after a token) and otherwise emitting
 * each token through EmitAt. Along the way it gathers bind names in order of first use and the
 * names whose case must be kept.
 */
#include "platform/db/postgres/pg_dialect.h"

#include "platform/base/exception.h"
#include "platform/db/sqlite/sql_rewrites.h"

#include <algorithm>

namespace {

using Tokens = SqlTokens;

[[noreturn]] void Fail(const QString& message) { throw EDatabaseError(message); }

// A plain word passes as written, ROWID aside, so PostgreSQL folds it. A quoted name wholly in
// upper case is lowered and quoted again, with inner quotes doubled: "DESCRICAO" becomes
// "descricao". A quoted name in mixed case keeps its own text.
QString Name(const SqlToken& token)
{
    if (token.kind == SqlTokenKind::Word) return token.IsWord("ROWID") ? QString::fromLatin1(kPgRowIdColumn) : token.text;
    const QString identifier = token.Identifier();
    if (identifier.isEmpty()) Fail(QStringLiteral("ORA-00904: \"\": invalid identifier"));
    if (identifier == identifier.toUpper()) return u'"' + identifier.toLower().replace(u'"', QStringLiteral("\"\"")) + u'"';
    return token.text;
}

class Translator {
public:
    Translator(const Tokens& tokens, const PgRoutines& routines) : t_(tokens), routines_(routines) {}

    // `nameColumns`: result columns are named as the server names them (a query, not a block's step).
    PgStatement Translate(bool nameColumns)
    {
        RejectUnmappable(t_);
        // Keyed by token index. After the loop emits the token at that index, it writes the mapped
        // name as a quoted alias and marks it quoted, so the result keeps its case. IsRoutine
        // keeps routine calls apart from other expressions.
        const QMap<int, QString> columnNames =
            nameColumns ? UnnamedResultColumns(t_, [this](int first, int end) { return IsRoutine(first, end); }) : QMap<int, QString>();
        const TokenEdits edits = FindDialectEdits(t_, Spelling());
        for (int i = 0; i < t_.size();) {
            if (edits.before.contains(i)) out_ += (i > 0 ? QStringLiteral(" ") : QString()) + edits.before[i];
            const auto instead = edits.instead.find(i);
            // An instead edit replaces exactly one token, while EmitAt may consume several (a
            // dotted name or a routine) and returns the index after them. The after edits and
            // alias checks below therefore cover every token consumed.
            const int next = instead != edits.instead.end() ? (out_ += *instead, i + 1) : EmitAt(i);
            for (int k = i; k < next; ++k) out_ += edits.after.value(k);
            for (int k = i; k < next; ++k)
                if (columnNames.contains(k)) {
                    out_ += QStringLiteral(" \"") + QString(columnNames[k]).replace(u'"', QStringLiteral("\"\"")) + u'"';
                    quoted_.insert(columnNames[k]);
                }
            i = next;
        }
        // namesRowId is set if ROWID appears anywhere among the tokens, a subquery included.
        return {out_.trimmed(), bindNames_, quoted_, std::any_of(t_.begin(), t_.end(), [](const SqlToken& t) { return t.IsWord("ROWID"); })};
    }

private:
    static const DialectSpelling& Spelling()
    {
        // The operator callback wraps + in zepra.ora_add(, - in zepra.ora_sub(, and any other
        // operator in zepra.ora_concat(, each closed by ")". The spelling is built once and shared
        // by every Translator.
        static const DialectSpelling spelling{
            [](const SqlToken& op) {
                return std::pair{QString::fromLatin1(op.IsSymbol("+") ? "zepra.ora_add(" : op.IsSymbol("-") ? "zepra.ora_sub(" : "zepra.ora_concat("),
                                 QStringLiteral(")")};
            },
            QStringLiteral("row_number() OVER ()"), QStringLiteral("coalesce(current_setting('zepra.usuario', true), upper(session_user))"), QString(), false, true, QString()};
        return spelling;
    }

    // The server's own function for a function of the dialect that PostgreSQL lacks or reads otherwise.
    const PgRoutine* DialectFunction(int i) const
    {
        // Only an unqualified word directly followed by "(" qualifies, so x.LPAD( or a column word
        // stays as written. LPAD( becomes the server's function only if routines_ holds
        // ZEPRA.ORA_LPAD.
        if (t_[i].kind != SqlTokenKind::Word || i + 1 >= t_.size() || !t_[i + 1].IsSymbol("(") || (i > 0 && t_[i - 1].IsSymbol(".")))
            return nullptr;
        const auto found = routines_.find(QStringLiteral("ZEPRA.ORA_") + t_[i].text.toUpper());
        return found == routines_.end() ? nullptr : &*found;
    }

    bool IsRoutine(int first, int end) const
    {
        if (t_[first].kind != SqlTokenKind::Word) return false;
        // A single word is looked up upper-cased. A dotted name is looked up by its joined text,
        // upper-cased: pkg.proc as PKG.PROC.
        return routines_.contains(end == first + 1 ? t_[first].text.toUpper() : DottedName(t_, first, end).toUpper());
    }

    int EmitAt(int i)
    {
        const SqlToken& token = t_[i];
        const QString gap = i == 0 || token.gap.isEmpty() ? QString() : QStringLiteral(" ");
        // A name quoted in mixed or lower case is remembered so that a result column keeps its
        // case. A name quoted all in upper case is folded by Name instead.
        if (token.kind == SqlTokenKind::QuotedName && token.Identifier() != token.Identifier().toUpper())
            quoted_.insert(token.Identifier());
        if (IsName(token)) {
            const int end = DottedNameEnd(t_, i);
            const QString name = token.kind == SqlTokenKind::Word && end == i + 1 ? token.text.toUpper() : DottedName(t_, i, end);
            // A routine matches only when the first token is a plain word, so a quoted name is
            // always read as an object name.
            if (const auto routine = routines_.find(name.toUpper()); routine != routines_.end() && token.kind == SqlTokenKind::Word) {
                out_ += gap + Call(*routine, name, end);
                return end;
            }
            // A dotted name followed by "(" that is no known routine is refused, unless it follows
            // INTO, where the parenthesis opens a column list: INSERT INTO s.t (a, b).
            if (end > i + 1 && end < t_.size() && t_[end].IsSymbol("(") && !(i > 0 && t_[i - 1].IsWord("INTO")))
                Fail(QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(name.toUpper().replace(u'.', QStringLiteral("\".\""))));
            if (token.IsWord("NVL") && i + 1 < t_.size() && t_[i + 1].IsSymbol("("))
                out_ += gap + QStringLiteral("coalesce");
            else if (const PgRoutine* function = DialectFunction(i))
                out_ += gap + function->function;
            else if (token.IsWord("MINUS"))
                out_ += gap + QStringLiteral("EXCEPT");
            else
                for (int k = i; k < end; ++k) out_ += (k == i ? gap : QString()) + (t_[k].IsSymbol(".") ? t_[k].text : Name(t_[k]));
            // PostgreSQL requires FROM after DELETE and the dialect may leave it out, so FROM is
            // added right after a leading DELETE.
            if (i == 0 && token.IsWord("DELETE") && !(t_.size() > 1 && t_[1].IsWord("FROM"))) out_ += QStringLiteral(" FROM");
            return end;
        }
        if (ComparedWithRowId(i)) {
            // ROWID = :r becomes zepra_rowid = zepra.rowid_linha(CAST($1 AS text)); Name writes
            // the ROWID word itself as the hidden column.
            out_ += gap + QStringLiteral("zepra.%1(CAST(%2 AS text))").arg(QLatin1String(kPgRowIdFunction), Operand(token));
            return i + 1;
        }
        if (token.kind == SqlTokenKind::Bind) {
            out_ += gap + Operand(token);
            return i + 1;
        }
        out_ += gap + token.text;
        // PostgreSQL wants a name for every subquery in FROM; the dialect does not.
        if (token.IsSymbol("(") && i > 0 && (t_[i - 1].IsWord("FROM") || t_[i - 1].IsWord("JOIN")) && i + 1 < t_.size() &&
            t_[i + 1].IsWord("SELECT"))
            unnamedSubqueries_.insert(MatchingParenthesis(t_, i));
        // The ")" index was stored when its "(" was emitted. If no alias follows, one is added,
        // numbered by that index so it is unique in the statement: FROM (SELECT ...) WHERE gains
        // subconsulta_N.
        if (unnamedSubqueries_.contains(i) && !NamedAfter(i + 1)) out_ += QStringLiteral(" subconsulta_%1").arg(i);
        return i + 1;
    }

    QString Operand(const SqlToken& token)
    {
        if (token.kind != SqlTokenKind::Bind) return token.text;
        // Each distinct bind name gets one $N, numbered by first use, so :a, :b, :a becomes $1,
        // $2, $1. bindNames_ maps each $N back to the caller's name.
        int index = bindNames_.indexOf(token.BindName());
        if (index < 0) {
            bindNames_ << token.BindName();
            index = bindNames_.size() - 1;
        }
        return u'$' + QString::number(index + 1);
    }

    // A text, number or bind compared with ROWID: ROWID = :r, '...' <> t.ROWID.
    bool ComparedWithRowId(int i) const
    {
        const SqlToken& token = t_[i];
        if (token.kind != SqlTokenKind::Bind && token.kind != SqlTokenKind::Text && token.kind != SqlTokenKind::Number) return false;
        const auto comparison = [](const SqlToken& t) { return t.IsSymbol("=") || t.IsSymbol("<>") || t.IsSymbol("!=") || t.IsSymbol("^="); };
        return (i >= 2 && comparison(t_[i - 1]) && t_[i - 2].IsWord("ROWID")) ||
               (i + 2 < t_.size() && comparison(t_[i + 1]) && t_[i + 2].IsWord("ROWID"));
    }

    // Whether the subquery closed before `i` has a name: AS name, or a name that is no keyword.
    bool NamedAfter(int i) const
    {
        if (i >= t_.size()) return false;
        if (t_[i].kind == SqlTokenKind::QuotedName || t_[i].IsWord("AS")) return true;
        if (t_[i].kind != SqlTokenKind::Word) return false;
        // Any other plain word is taken as an alias: FROM (SELECT ...) x WHERE counts as named,
        // and FROM (SELECT ...) WHERE does not.
        for (const char* keyword : {"WHERE", "ORDER", "GROUP", "HAVING", "UNION", "INTERSECT", "EXCEPT", "MINUS", "JOIN", "INNER",
                                    "LEFT", "RIGHT", "FULL", "CROSS", "ON", "FETCH", "FOR", "CONNECT", "START", "OFFSET", "LIMIT"})
            if (t_[i].IsWord(keyword)) return false;
        return true;
    }

    QString Call(const PgRoutine& routine, const QString& name, int end)
    {
        // A routine written without parentheses counts as a call with zero arguments and gets "()"
        // appended. Any count other than the routine's own is refused.
        int given = 0;
        const bool called = end < t_.size() && t_[end].IsSymbol("(");
        if (called) {
            const int close = MatchingParenthesis(t_, end);
            if (close < 0) Fail(QStringLiteral("ORA-00907: missing right parenthesis"));
            given = ArgumentCount(t_, end, close);
        }
        if (given != routine.argumentCount)
            Fail(QStringLiteral("ORA-06553: PLS-306: wrong number or types of arguments in call to '%1'").arg(name.section(u'.', -1).toUpper()));
        // When the routine is called, only the function name replaces the dotted name. The main
        // loop then translates the parenthesis and arguments as ordinary tokens.
        return called ? routine.function : routine.function + QStringLiteral("()");
    }

    const Tokens& t_;
    const PgRoutines& routines_;
    QString out_;
    QStringList bindNames_;
    QSet<QString> quoted_;
    QSet<int> unnamedSubqueries_;   // the ")" of each subquery in FROM
};

void TranslateStep(const Tokens& step, const PgRoutines& routines, PgTranslation& into)
{
    const SqlToken& first = step.first();
    // Each step becomes one statement, with no result names. INSERT, UPDATE and DELETE are
    // translated as they stand, a lone NULL yields nothing, and a routine call that fills the
    // whole step runs as SELECT name(...). Anything else is refused.
    if (first.IsWord("INSERT") || first.IsWord("UPDATE") || first.IsWord("DELETE")) {
        into.statements << Translator(step, routines).Translate(false);
        return;
    }
    if (step.size() == 1 && first.IsWord("NULL")) return;
    if (IsName(first)) {
        const int nameEnd = DottedNameEnd(step, 0);
        int end = nameEnd;
        if (end < step.size() && step[end].IsSymbol("(")) end = MatchingParenthesis(step, end) + 1;
        if (end == step.size()) {
            const QString name = DottedName(step, 0, nameEnd);
            if (!routines.contains(name.toUpper()))
                Fail(QStringLiteral("ORA-06550: PLS-00201: identifier '%1' must be declared").arg(name));
            Tokens call = step;
            // The prepended SELECT turns the call into a query, and Translate then emits the
            // routine's function in place of the name.
            call.prepend(SqlToken{SqlTokenKind::Word, QStringLiteral("SELECT"), QString(), first.position});
            into.statements << Translator(call, routines).Translate(false);
            return;
        }
    }
    Fail(QStringLiteral("ORA-03001: unimplemented feature: PL/SQL statement"));
}

PgTranslation TranslateBlock(const Tokens& tokens, const PgRoutines& routines)
{
    int end = tokens.size();
    // Dropping the trailing semicolon, then a word after END, accepts BEGIN ... END, BEGIN ...
    // END; and BEGIN ... END label; before END itself is required.
    if (tokens[end - 1].IsSymbol(";")) --end;
    if (end > 2 && tokens[end - 1].kind == SqlTokenKind::Word && tokens[end - 2].IsWord("END")) --end;
    if (end < 2 || !tokens[end - 1].IsWord("END"))
        Fail(QStringLiteral("ORA-06550: PLS-00103: Encountered the symbol \"end-of-file\" when expecting \"END;\""));
    PgTranslation translation;
    translation.isBlock = true;
    Tokens step;
    int depth = 0, steps = 0;
    for (int i = 1; i < end - 1; ++i) {
        if (tokens[i].IsSymbol("(")) ++depth;
        if (tokens[i].IsSymbol(")")) --depth;
        // Semicolons inside round parentheses do not split steps.
        if (depth == 0 && tokens[i].IsSymbol(";")) {
            if (step.isEmpty()) Fail(QStringLiteral("ORA-06550: PLS-00103: Encountered the symbol \";\""));
            TranslateStep(step, routines, translation);
            step.clear();
            ++steps;
        } else {
            step << tokens[i];
        }
    }
    // Tokens left after the last semicolon mean a step lacks its ";". A block with no step at all
    // is refused as well.
    if (!step.isEmpty()) Fail(QStringLiteral("ORA-06550: PLS-00103: Encountered the symbol \"END\" when expecting \";\""));
    if (steps == 0) Fail(QStringLiteral("ORA-06550: PLS-00103: Encountered the symbol \"END\""));
    return translation;
}

}  // namespace

PgTranslation TranslateForPostgres(const QString& oracleSql, const PgRoutines& routines)
{
    Tokens tokens = TokenizeSql(oracleSql, SqlLexemes::Postgres);
    if (tokens.isEmpty()) Fail(QStringLiteral("ORA-00900: invalid SQL statement"));
    if (tokens[0].IsWord("BEGIN")) return TranslateBlock(tokens, routines);
    // One trailing semicolon is dropped; any other means several statements, so "SELECT 1; SELECT
    // 2" fails with ORA-00911.
    if (tokens.last().IsSymbol(";")) tokens.removeLast();
    for (const SqlToken& token : tokens)
        if (token.IsSymbol(";")) Fail(QStringLiteral("ORA-00911: invalid character"));
    // This is checked again because the text may have been a lone ";".
    if (tokens.isEmpty()) Fail(QStringLiteral("ORA-00900: invalid SQL statement"));
    PgTranslation translation;
    translation.statements << Translator(tokens, routines).Translate(true);
    return translation;
}

QString DialectRoutineName(const QString& schema, const QString& function)
{
    // Every other function maps to its schema and name in upper case, with each "__" read as a
    // package dot: zepra and pkg_a__get give ZEPRA.PKG_A.GET.
    if (schema == QLatin1String("zepra") && function == QLatin1String("sysdate")) return QStringLiteral("SYSDATE");
    return (schema + u'.' + QString(function).replace(QStringLiteral("__"), QStringLiteral("."))).toUpper();
}
