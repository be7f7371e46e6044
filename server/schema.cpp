/*
 * Turns the TableSpec descriptions of ServerTables() into one SQL script and runs it. Each table
 * gets a CREATE TABLE and two BEFORE triggers, on insert and on update, that call the raise-error
 * routine by its SQLite name with an ORA message when a new value breaks its column's rule.
 * CreateSchema also marks each schema with the server's application_id, seeds and freezes DUAL's
 * single row, and adds the trigger that hands a location's deletion to the accounting check.
 */
#include "server/schema.h"

#include "platform/db/sqlite/sqlite_connection.h"
#include "server/routines/server_routines.h"
#include "server/sql_runner.h"

#include <QRegularExpression>

namespace ZepraServer {

namespace {

// Each column becomes its name, its declared type as given and NOT NULL when required, and a PK_
// constraint follows only when a key is listed; SEQUENCIA, for example, gives NOME VARCHAR2(30)
// NOT NULL, ULTIMO_VALOR NUMBER(10) NOT NULL, CONSTRAINT PK_SEQUENCIA PRIMARY KEY (NOME).
QString CreateTable(const TableSpec& table)
{
    QStringList lines;
    for (const ColumnSpec& column : table.columns)
        lines << column.name + u' ' + column.type + (column.required ? QStringLiteral(" NOT NULL") : QString());
    if (!table.primaryKey.isEmpty())
        lines << QStringLiteral("CONSTRAINT PK_%1 PRIMARY KEY (%2)").arg(table.name, table.primaryKey.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE \"%1\".%2 (\n  %3\n);\n").arg(table.schema, table.name, lines.join(QStringLiteral(",\n  ")));
}

// One check of a rule trigger: raise the message when the condition holds.
QString Check(const QString& message, const QString& condition)
{
    // The message is an SQL expression, not plain text: fixed messages come wrapped by SqlText,
    // while the ORA-12899 one concatenates the actual length. The SELECT yields no row when the
    // condition is false, so the routine runs only for a row that breaks the rule.
    return QStringLiteral("  SELECT %1(%2) WHERE %3;\n")
        .arg(RoutineCatalog::SqliteName(kRaiseErrorRoutine), message, condition);
}

// The server's rules for a table, checked before every insert and update:
// required columns (an empty text counts as null, as on the server we
// imitate), text lengths in characters, numbers and dates. The primary key
// is SQLite's own; its failure is told as ORA-00001 by OracleMessage.
QString RuleTrigger(const TableSpec& table, bool update)
{
    QString body;
    for (const ColumnSpec& column : table.columns) {
        const QString value = QStringLiteral("NEW.") + column.name;
        // Empty text counts as missing, so '' into a required column fails with ORA-01400 on
        // insert and ORA-01407 on update.
        if (column.required) {
            const QString message = update ? QStringLiteral("ORA-01407: cannot update (%1) to NULL").arg(FullName(table, column))
                                           : QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(FullName(table, column));
            body += Check(SqlText(message), value + QStringLiteral(" IS NULL OR ") + value + QStringLiteral(" = ''"));
        }
        // Only VARCHAR2(n) columns get a length check, and length() counts characters: a
        // 31-character DESCRICAO on LOCALIZACAO gives ORA-12899 for
        // "ZEPRA_FRO"."LOCALIZACAO"."DESCRICAO" (actual: 31, maximum: 30).
        if (const int maximum = MaximumLength(column); maximum > 0) {
            const QString message = QStringLiteral("'ORA-12899: value too large for column %1 (actual: ' || length(%2) || ', maximum: %3)'")
                                        .arg(FullName(table, column), value)
                                        .arg(maximum);
            body += Check(message, QStringLiteral("length(%1) > %2").arg(value).arg(maximum));
        } else if (column.type.startsWith(QStringLiteral("NUMBER"))) {
            body += Check(SqlText(QStringLiteral("ORA-01722: invalid number")),
                          QStringLiteral("typeof(%1) NOT IN ('integer', 'real', 'null')").arg(value));
        } else if (column.type == QStringLiteral("DATE")) {
            body += Check(SqlText(QStringLiteral("ORA-01861: literal does not match format string")),
                          value + QStringLiteral(" IS NOT NULL AND (typeof(") + value +
                              QStringLiteral(") <> 'text' OR strftime('%Y-%m-%d %H:%M:%S', ") + value + QStringLiteral(") IS NOT ") +
                              value + u')');
        }
    }
    const QString event = update ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
    // Names come out as, for example, LOCALIZACAO_REGRAS_INSERT and LOCALIZACAO_REGRAS_UPDATE; the
    // schema goes on the trigger's name and the table after ON stays unqualified, as SQLite's
    // trigger syntax requires.
    return QStringLiteral("CREATE TRIGGER \"%1\".%2_REGRAS_%3 BEFORE %3 ON %2\nBEGIN\n%4END;\n")
        .arg(table.schema, table.name, event, body);
}

// DUAL keeps its one row.
const QString kFixedDual = QStringLiteral(
    "INSERT INTO \"ZEPRA\".DUAL (DUMMY) VALUES ('X');\n"
    "CREATE TRIGGER \"ZEPRA\".DUAL_FIXA_INSERT BEFORE INSERT ON DUAL BEGIN SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges'); END;\n"
    "CREATE TRIGGER \"ZEPRA\".DUAL_FIXA_UPDATE BEFORE UPDATE ON DUAL BEGIN SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges'); END;\n"
    "CREATE TRIGGER \"ZEPRA\".DUAL_FIXA_DELETE BEFORE DELETE ON DUAL BEGIN SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges'); END;\n");

// Both inconsistency tables share these columns in this order, which lets RecordOnce copy rows
// with one column list; neither has a primary key, so only RecordOnce's NOT EXISTS check keeps
// duplicates out.
QVector<ColumnSpec> InconsistencyColumns()
{
    return {{"CODIGO_EMPRESA", "NUMBER(4)", true}, {"DATA", "DATE", true},         {"CHAVE", "NUMBER(10)"},
            {"ESPECIE", "VARCHAR2(30)"},           {"DOCUMENTO", "VARCHAR2(20)"}, {"DESCRICAO_ERRO", "VARCHAR2(2000)"}};
}

// A location the online accounting has entries on is checked by the
// accounting before it is deleted; the others are none of its business.
QString LocationDeletionTrigger()
{
    // The WHEN clause calls the check only when LOCALIZACAO_CONTABIL has an entry for the old
    // code; the check then finds those same entries and throws, so such a delete is refused.
    return QStringLiteral("CREATE TRIGGER \"ZEPRA_FRO\".LOCALIZACAO_EXCLUSAO_CONTABIL BEFORE DELETE ON LOCALIZACAO\n"
                          "WHEN EXISTS (SELECT 1 FROM LOCALIZACAO_CONTABIL C WHERE C.CODIGO_LOCALIZACAO = OLD.CODIGO_LOCALIZACAO)\n"
                          "BEGIN\n  SELECT %1(OLD.CODIGO_LOCALIZACAO);\nEND;\n")
        .arg(RoutineCatalog::SqliteName(kCheckLocationDeletionRoutine));
}

}  // namespace

// Built on the first call and shared afterwards; CreateSchema creates the tables in this order,
// and LOCALIZACAO_CONTABIL's key is the pair CODIGO_EMPRESA, CHAVE.
const QVector<TableSpec>& ServerTables()
{
    static const QVector<TableSpec> tables = {
        {"ZEPRA", "DUAL", {{"DUMMY", "VARCHAR2(1)"}}, {}},
        {"ZEPRA", "CONTA_SERVIDOR", {{"USUARIO", "VARCHAR2(30)", true}, {"SENHA", "VARCHAR2(30)", true}}, {"USUARIO"}},
        {"ZEPRA", "SERVIDOR_PARAMETRO", {{"NOME", "VARCHAR2(40)", true}, {"VALOR", "VARCHAR2(200)"}}, {"NOME"}},
        {"ZEPRA",
         "MENSAGEM_ERRO",
         {{"SEQUENCIA", "NUMBER(4)", true}, {"PADRAO", "VARCHAR2(400)", true}, {"MENSAGEM", "VARCHAR2(2000)", true}},
         {"SEQUENCIA"}},
        {"ZEPRA_FRO",
         "LOCALIZACAO",
         {{"CODIGO_LOCALIZACAO", "NUMBER(10)", true},
          {"DESCRICAO", "VARCHAR2(30)", true},
          {"PERMITE_MONTAGEM_PNEU", "NUMBER(1)"},
          {"SOLICITA_MOTIVO_RETIRADA", "NUMBER(1)"},
          {"EMITE_RELATORIO_GERENCIAL", "NUMBER(1)"}},
         {"CODIGO_LOCALIZACAO"}},
        {"ZEPRA_FRO", "SEQUENCIA", {{"NOME", "VARCHAR2(30)", true}, {"ULTIMO_VALOR", "NUMBER(10)", true}}, {"NOME"}},
        {"ZEPRA_FIS",
         "EMPRESA",
         {{"CODIGO_EMPRESA", "NUMBER(4)", true},
          {"RAZAO_SOCIAL", "VARCHAR2(60)", true},
          {"NOME_FANTASIA", "VARCHAR2(30)"},
          {"CNPJ", "VARCHAR2(18)"},
          {"CIDADE", "VARCHAR2(40)"},
          {"UF", "VARCHAR2(2)"},
          {"LOGOTIPO", "BLOB"}},
         {"CODIGO_EMPRESA"}},
        // What the accounting has found wrong and not yet handed over for review.
        {"ZEPRA_FIS", "INCONSISTENCIA_PENDENTE", InconsistencyColumns(), {}},
        {"ZEPRA_FIS", "INCONSISTENCIA_CONTABILIZACAO", InconsistencyColumns(), {}},
        // Entries of the online accounting on a tire location.
        {"ZEPRA_FRO",
         "LOCALIZACAO_CONTABIL",
         {{"CODIGO_EMPRESA", "NUMBER(4)", true},
          {"DATA", "DATE", true},
          {"CHAVE", "NUMBER(10)", true},
          {"ESPECIE", "VARCHAR2(30)"},
          {"DOCUMENTO", "VARCHAR2(20)"},
          {"CODIGO_LOCALIZACAO", "NUMBER(10)", true}},
         {"CODIGO_EMPRESA", "CHAVE"}},
    };
    return tables;
}

void CreateSchema(sqlite3* db)
{
    QString script = QStringLiteral("BEGIN;\n");
    for (const TableSpec& table : ServerTables())
        script += CreateTable(table) + RuleTrigger(table, false) + RuleTrigger(table, true);
    // Marks the files as the server's, so the driver opens no others.
    for (const QString& schema : SqliteConnection::Schemas())
        script += QStringLiteral("PRAGMA \"%1\".application_id = %2;\n").arg(schema).arg(SqliteConnection::kServerMark);
    // DUAL's row is inserted before its freezing triggers exist, since the insert trigger would
    // refuse it; the row still passes DUAL's rule triggers made earlier, which 'X' satisfies.
    script += kFixedDual + LocationDeletionTrigger() + QStringLiteral("COMMIT;\n");
    RunScript(db, script);
}

// Doubles each single quote, so O'K becomes 'O''K'.
QString SqlText(const QString& text) { return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\''; }

// Quotes each part, as in "ZEPRA"."DUAL"."DUMMY".
QString FullName(const TableSpec& table, const ColumnSpec& column)
{
    return QStringLiteral("\"%1\".\"%2\".\"%3\"").arg(table.schema, table.name, column.name);
}

// Only the exact form VARCHAR2(n) matches, so NUMBER(4), DATE, BLOB or VARCHAR2 with spaces inside
// give 0.
int MaximumLength(const ColumnSpec& column)
{
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR2\\((\\d+)\\)$"));
    const auto match = varchar.match(column.type);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace ZepraServer
