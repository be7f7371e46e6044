/*
 * Translates one Oracle statement, or one BEGIN ... END block, into SQLite statements by working
 * on a token list. TranslateOracleSql tokenizes the text and sends blocks to TranslateBlock. For a
 * plain statement it strips the trailing semicolon and any FOR UPDATE clause, then hands the
 * tokens to StatementTranslator. The translator first rejects unmappable constructs and collects,
 * by token index, the result-column aliases, the text literals compared with plain columns and the
 * shared rewrite edits. It then walks the tokens once, emitting each token with its leading gap
 * and splicing in those edits. Binds are numbered in order of first appearance.
 */
#include "platform/db/sqlite/dialect.h"

#include "platform/base/exception.h"
#include "platform/db/sqlite/sql_rewrites.h"

#include <QMap>
#include <QSet>

namespace {

using Tokens = SqlTokens;

[[noreturn]] void Fail(const QString& message) { throw EDatabaseError(message); }

[[noreturn]] void Unimplemented(const QString& construct)
{
    Fail(QStringLiteral("ORA-03001: unimplemented feature: %1").arg(construct));
}

bool IsComparison(const SqlToken& token)
{
    if (token.kind != SqlTokenKind::Symbol) return false;
    // The three spellings of not-equal are listed alongside the ordering operators.
    static const QSet<QString> operators = {"=", "<>", "!=", "^=", "<", "<=", ">", ">="};
    return operators.contains(token.text);
}

// How the server quotes a dotted name in ORA-00904: "A"."B"
QString QuotedParts(const QString& dottedName)
{
    // 'a.b' gives "a"."b"; each part keeps its case as written.
    QStringList parts = dottedName.split(u'.');
    for (QString& part : parts) part = u'"' + part + u'"';
    return parts.join(u'.');
}

// Blanks as SQLite reads them: a non-breaking space or any other Unicode
// blank becomes a plain space; line breaks stay.
QString SqliteBlanks(QString gap)
{
    // Every character except newline and tab becomes a space, so a gap keeps its width and its
    // line breaks.
    for (QChar& c : gap)
        if (c != u'\n' && c != u'\t') c = u' ';
    return gap;
}

class StatementTranslator {
public:
    // nameColumns is true only for a top-level statement; block steps keep their result columns
    // unnamed.
    StatementTranslator(const Tokens& tokens, const RoutineCatalog& routines, bool nameColumns)
        : t_(tokens), routines_(routines), nameColumns_(nameColumns)
    {
    }

    SqliteStatement Translate()
    {
        RejectUnmappable(t_);
        // columnNames_ and comparedLiterals_ are keyed by index into t_, so both scans must finish
        // before the emitting loop, which reads them as it goes.
        if (nameColumns_) columnNames_ = UnnamedResultColumns(t_, [this](int first, int end) { return IsRoutine(first, end); });
        FindComparedLiterals();
        // The edits are keyed by token index: text placed before a token, text used instead of it,
        // and text placed after it.
        const TokenEdits edits = FindDialectEdits(t_, Spelling());
        for (int i = 0; i < t_.size();) {
            // Inserted text is separated from the previous output by one space, except at the very
            // start.
            if (edits.before.contains(i)) out_ += (i > 0 ? QStringLiteral(" ") : QString()) + edits.before[i];
            const auto instead = edits.instead.find(i);
            // A replaced token advances by one index. Otherwise EmitAt may consume a whole
            // construct: for SCHEMA.FN, the tokens SCHEMA . FN are emitted together and next is i
            // + 3.
            const int next = instead != edits.instead.end() ? (out_ += *instead, i + 1) : EmitAt(i);
            // After-text and aliases are written for every token the step consumed, so an edit
            // attached to the middle of a dotted name is not lost.
            for (int k = i; k < next; ++k) out_ += edits.after.value(k);
            for (int k = i; k < next; ++k)
                if (columnNames_.contains(k))
                    out_ += QStringLiteral(" \"") + QString(columnNames_[k]).replace(u'"', QStringLiteral("\"\"")) + u'"';
            i = next;
        }
        return {out_.trimmed(), bindNames_};
    }

private:
    static const DialectSpelling& Spelling()
    {
        // Built once and shared by all translators. The operator callback opens ORA_ADD( for +,
        // ORA_SUB( for -, and ORA_CONCAT( for any other operator; each is closed by ')'.
        static const DialectSpelling spelling{
            [](const SqlToken& op) {
                return std::pair{QString::fromLatin1(op.IsSymbol("+") ? "ORA_ADD(" : op.IsSymbol("-") ? "ORA_SUB(" : "ORA_CONCAT("),
                                 QStringLiteral(")")};
            },
            QStringLiteral("ROW_NUMBER() OVER ()"), QStringLiteral("ORA_USER()"), QStringLiteral("ORA_EXTRACT"), true,
            false, QStringLiteral("-1")};
        return spelling;
    }

    bool IsRoutine(int first, int end) const
    {
        // A single word counts as a routine only if it is SYSDATE; the catalog is consulted for
        // dotted names alone.
        if (end == first + 1) return t_[first].IsWord("SYSDATE");
        return routines_.Find(DottedName(t_, first, end)) != nullptr;
    }

    // A text literal compared with a plain column, "CODIGO" >= '10': the
    // server compares it as a number when the column holds numbers.
    void FindComparedLiterals()
    {
        // k runs from 1 to the second-to-last token, so the operator always has a token on each
        // side.
        for (int k = 1; k + 1 < t_.size(); ++k) {
            if (!IsComparison(t_[k])) continue;
            if (t_[k + 1].kind == SqlTokenKind::Text && EndsComparison(k + 2)) {
                // Literal on the right: walk left over '.'-joined names to the start of the
                // column, so in T.CODIGO >= '10' first ends at T.
                int first = k - 1;
                while (first >= 2 && t_[first - 1].IsSymbol(".") && IsName(t_[first - 2])) first -= 2;
                // Recorded only when the comparison stands between clause boundaries; in A || B =
                // '10', the '||' before B fails StartsComparison, so the literal is left as text.
                if (IsPlainColumn(first, k) && StartsComparison(first - 1)) comparedLiterals_[k + 1] = {first, k};
            } else if (t_[k - 1].kind == SqlTokenKind::Text && StartsComparison(k - 2) && IsName(t_[k + 1])) {
                const int end = DottedNameEnd(t_, k + 1);
                if (IsPlainColumn(k + 1, end) && EndsComparison(end)) comparedLiterals_[k - 1] = {k + 1, end};
            }
        }
    }

    bool IsPlainColumn(int first, int end) const
    {
        // Routine calls are excluded, and so is a single word for which CannotBeAlias holds.
        return first >= 0 && IsName(t_[first]) && DottedNameEnd(t_, first) == end && !IsRoutine(first, end) &&
               !(end == first + 1 && CannotBeAlias(t_[first]));
    }

    bool StartsComparison(int before) const
    {
        // A negative index means the comparison opens the statement.
        return before < 0 || t_[before].IsSymbol("(") || t_[before].IsSymbol(",") ||
               IsOneOf(t_[before], {"WHERE", "AND", "OR", "NOT", "ON", "WHEN", "HAVING", "THEN", "ELSE", "SELECT"});
    }

    bool EndsComparison(int after) const
    {
        // An index past the last token means the comparison closes the statement.
        return after >= t_.size() || t_[after].IsSymbol(")") || t_[after].IsSymbol(",") || t_[after].IsSymbol(";") ||
               IsOneOf(t_[after], {"AND", "OR", "ORDER", "GROUP", "UNION", "INTERSECT", "EXCEPT", "MINUS", "THEN",
                                   "ELSE", "END", "WHEN", "HAVING"});
    }

    QString PlainText(int first, int end) const
    {
        QString text;
        // Words are upper-cased as they are in the emitted statement, so the column text inside
        // ORACLE_COMPARAND names the same column.
        for (int i = first; i < end; ++i) text += t_[i].kind == SqlTokenKind::Word ? t_[i].text.toUpper() : t_[i].text;
        return text;
    }

    // Emits the token at `i` (or the construct starting there); returns the next index.
    int EmitAt(int i)
    {
        const SqlToken& token = t_[i];
        // The first token never gets its gap, so the output never starts with a blank.
        const QString gap = i == 0 ? QString() : SqliteBlanks(token.gap);
        if (token.kind == SqlTokenKind::Word) {
            const int end = DottedNameEnd(t_, i);
            // Dotted names and SYSDATE are resolved as one unit.
            if (end > i + 1 || token.IsWord("SYSDATE")) {
                const QString name = end > i + 1 ? DottedName(t_, i, end) : QStringLiteral("SYSDATE");
                // A catalog routine replaces the whole name; any argument list is emitted by later
                // iterations of the loop in Translate.
                if (const Routine* routine = routines_.Find(name)) {
                    out_ += gap + RoutineCall(*routine, end);
                    return end;
                }
                // SYSDATE must be in the catalog; it is never passed through as a column name.
                if (token.IsWord("SYSDATE")) Fail(QStringLiteral("ORA-00904: \"SYSDATE\": invalid identifier"));
                // An unknown name fails as the server would if it is followed by '(' where a
                // function stands, or if it is a member of a package that holds other routines.
                // Any other dotted name is emitted upper-cased as a column reference.
                if ((IsCall(i, end)) || IsInKnownPackage(name))
                    Fail(QStringLiteral("ORA-00904: %1: invalid identifier").arg(QuotedParts(name)));
                out_ += gap + PlainText(i, end);
                return end;
            }
            // NVL becomes IFNULL only when it is followed by '('; a column named NVL keeps its
            // name.
            if (token.IsWord("NVL") && i + 1 < t_.size() && t_[i + 1].IsSymbol("("))
                out_ += gap + QStringLiteral("IFNULL");
            else if (token.IsWord("MINUS"))
                out_ += gap + QStringLiteral("EXCEPT");
            else
                out_ += gap + token.text.toUpper();
            // DELETE table is written as DELETE FROM table, since SQLite requires FROM.
            if (i == 0 && token.IsWord("DELETE") && !(t_.size() > 1 && t_[1].IsWord("FROM"))) out_ += QStringLiteral(" FROM");
            return i + 1;
        }
        if (token.kind == SqlTokenKind::Bind) {
            // Each bind becomes ?n, where n is its position of first appearance; for :A, :B, :A
            // the third bind is ?1 again.
            out_ += gap + u'?' + QString::number(BindNumber(token.BindName()));
            return i + 1;
        }
        if (token.kind == SqlTokenKind::Text && comparedLiterals_.contains(i)) {
            const auto [first, end] = comparedLiterals_[i];
            // CODIGO >= '10' becomes CODIGO >= ORACLE_COMPARAND(CODIGO, '10'); the column's tokens
            // were already emitted unchanged.
            out_ += gap + QStringLiteral("ORACLE_COMPARAND(%1, %2)").arg(PlainText(first, end), token.text);
            return i + 1;
        }
        out_ += gap + token.text;
        return i + 1;
    }

    // name( where a function would stand, not INSERT INTO schema.table (columns)
    bool IsCall(int first, int end) const
    {
        // A name after INTO, TABLE, ON or REFERENCES is a table followed by its column list, not a
        // call.
        return end < t_.size() && t_[end].IsSymbol("(") &&
               !(first > 0 && IsOneOf(t_[first - 1], {"INTO", "TABLE", "ON", "REFERENCES"}));
    }

    // The routine's SQLite call; its own parenthesised arguments follow as they are.
    QString RoutineCall(const Routine& routine, int end)
    {
        const QString sqliteName = RoutineCatalog::SqliteName(routine.qualifiedName);
        int given = 0;
        // Without parentheses the routine counts as called with no arguments, so only a
        // zero-argument routine may be named bare.
        const bool called = end < t_.size() && t_[end].IsSymbol("(");
        if (called) {
            const int close = MatchingParenthesis(t_, end);
            // An unmatched '(' is reported before the argument count is checked.
            if (close < 0) Fail(QStringLiteral("ORA-00907: missing right parenthesis"));
            given = ArgumentCount(t_, end, close);
        }
        // The error names only the last part of the qualified name, upper-cased: PKG.DO_IT is
        // reported as 'DO_IT'.
        if (given != routine.argumentCount)
            Fail(QStringLiteral("ORA-06553: PLS-306: wrong number or types of arguments in call to '%1'")
                     .arg(routine.qualifiedName.section(u'.', -1).toUpper()));
        // A call keeps its own parentheses, so only the name is returned; a bare name gets '()'.
        return called ? sqliteName : sqliteName + QStringLiteral("()");
    }

    // schema.package.name where schema.package holds routines but not this one.
    bool IsInKnownPackage(const QString& name) const
    {
        // Only three-part names qualify: for S.P.X, any catalog routine whose name starts with
        // 'S.P.' (in any case) makes X an unknown member.
        if (name.count(u'.') != 2) return false;
        const QString package = name.section(u'.', 0, 1) + u'.';
        for (const Routine& routine : routines_.All())
            if (routine.qualifiedName.startsWith(package, Qt::CaseInsensitive)) return true;
        return false;
    }

    int BindNumber(const QString& name)
    {
        // Numbers start at 1, as SQLite's ?N does.
        int index = bindNames_.indexOf(name);
        if (index < 0) {
            bindNames_ << name;
            index = bindNames_.size() - 1;
        }
        return index + 1;
    }

    const Tokens& t_;
    const RoutineCatalog& routines_;
    const bool nameColumns_;
    QString out_;
    QStringList bindNames_;
    QMap<int, QString> columnNames_;                  // alias to write after the token
    QMap<int, std::pair<int, int>> comparedLiterals_;  // literal -> its column's tokens [first, end)
};

QString SourceText(const QString& sql, const Tokens& tokens)
{
    // The text runs from the first token's start to the last token's end, so whatever lies between
    // tokens in the source is kept as written.
    const SqlToken& last = tokens.last();
    return sql.mid(tokens.first().position, last.position + last.text.size() - tokens.first().position);
}

// One step of a block: DML, a procedure call, or NULL.
void TranslateStep(const QString& sql, const Tokens& step, const RoutineCatalog& routines, SqliteTranslation& into)
{
    const SqlToken& first = step.first();
    // DML steps are translated without naming their result columns.
    if (IsOneOf(first, {"INSERT", "UPDATE", "DELETE"})) {
        into.statements << StatementTranslator(step, routines, false).Translate();
        return;
    }
    // A step that is only NULL produces no statement.
    if (step.size() == 1 && first.IsWord("NULL")) return;
    if (IsName(first)) {
        const int nameEnd = DottedNameEnd(step, 0);
        int end = nameEnd;
        // A parenthesised argument list after the name must close the step; any further tokens, or
        // an unmatched '(', leave end short of the step size, and the step is reported as
        // unimplemented.
        if (end < step.size() && step[end].IsSymbol("(")) end = MatchingParenthesis(step, end) + 1;
        if (end == step.size()) {
            const QString name = DottedName(step, 0, nameEnd);
            // An unknown procedure fails with the server's PLS-00201 message rather than as
            // unimplemented.
            if (!routines.Find(name))
                Fail(QStringLiteral("ORA-06550: PLS-00201: identifier '%1' must be declared").arg(name));
            Tokens call = step;
            // Prefixing SELECT runs the procedure as a query: PKG.P(1) becomes SELECT PKG.P(1).
            // The name's gap is set to one space so the two words do not run together.
            call.prepend(SqlToken{SqlTokenKind::Word, QStringLiteral("SELECT"), QString(), first.position});
            call[1].gap = QStringLiteral(" ");
            into.statements << StatementTranslator(call, routines, false).Translate();
            return;
        }
    }
    Unimplemented(QStringLiteral("PL/SQL statement \"%1\"").arg(SourceText(sql, step)));
}

// BEGIN step; step; ... END [label];
SqliteTranslation TranslateBlock(const QString& sql, const Tokens& tokens, const RoutineCatalog& routines)
{
    int end = tokens.size();
    if (tokens[end - 1].IsSymbol(";")) --end;
    // Any word directly after END is taken as its label: in BEGIN x; END lbl; the range then ends
    // at END.
    if (end > 2 && tokens[end - 1].kind == SqlTokenKind::Word && tokens[end - 2].IsWord("END")) --end;   // END label
    if (end < 2 || !tokens[end - 1].IsWord("END"))
        Fail(QStringLiteral("ORA-06550: PLS-00103: Encountered the symbol \"end-of-file\" when expecting \"END;\""));

    SqliteTranslation translation;
    translation.isBlock = true;
    // Only a ';' whose depth is 0 ends a step.
    const QVector<int> depth = Depths(tokens);
    Tokens step;
    int steps = 0;
    // The range 1 to end - 2 skips both BEGIN and END.
    for (int i = 1; i < end - 1; ++i) {
        if (depth[i] == 0 && tokens[i].IsSymbol(";")) {
            // An empty step is refused: two semicolons in a row, or BEGIN followed directly by ;.
            if (step.isEmpty()) Fail(QStringLiteral("ORA-06550: PLS-00103: Encountered the symbol \";\""));
            TranslateStep(sql, step, routines, translation);
            step.clear();
            ++steps;
        } else {
            step << tokens[i];
        }
    }
    // Tokens left after the last ';' mean a step is missing its semicolon.
    if (!step.isEmpty()) Fail(QStringLiteral("ORA-06550: PLS-00103: Encountered the symbol \"END\" when expecting \";\""));
    // BEGIN END; with no steps is refused.
    if (steps == 0)
        Fail(QStringLiteral("ORA-06550: PLS-00103: Encountered the symbol \"END\""));
    return translation;
}

}  // namespace

SqliteTranslation TranslateOracleSql(const QString& oracleSql, const RoutineCatalog& routines)
{
    Tokens tokens = TokenizeSql(oracleSql);
    if (tokens.isEmpty()) Fail(QStringLiteral("ORA-00900: invalid SQL statement"));
    if (tokens[0].IsWord("BEGIN")) return TranslateBlock(oracleSql, tokens, routines);
    if (tokens[0].IsWord("DECLARE")) Unimplemented(QStringLiteral("DECLARE"));

    // One trailing semicolon is allowed; any other ';' means several statements, which are
    // refused.
    if (tokens.last().IsSymbol(";")) tokens.removeLast();
    for (const SqlToken& token : tokens)
        if (token.IsSymbol(";")) Fail(QStringLiteral("ORA-00911: invalid character"));
    // A statement that was only ';' leaves no tokens once the semicolon is removed.
    if (tokens.isEmpty()) Fail(QStringLiteral("ORA-00900: invalid SQL statement"));

    SqliteTranslation translation;
    // A non-negative result is where the clause starts. Truncating there leaves the query without
    // FOR UPDATE, and the clause's last word records whether it was NOWAIT.
    const int rowLock = RowLockClause(tokens);
    if (rowLock >= 0) {
        translation.rowLock = tokens.last().IsWord("NOWAIT") ? RowLock::NoWait : RowLock::Wait;
        tokens.resize(rowLock);
    }
    // Only a plain top-level statement gets names for its unaliased result columns.
    translation.statements << StatementTranslator(tokens, routines, true).Translate();
    return translation;
}
