/*
 * Sorts a console line into one of the console's own commands, or none for SQL, and carries
 * commands out on a DbConnection. ReadConsoleCommand only classifies the line. RunConsoleCommand
 * does the work, printing tables through ResultOutput and throwing for an unknown command.
 */
#include "host/console_commands.h"

#include "host/console_output.h"
#include "platform/base/exception.h"
#include "platform/db/driver.h"

#include <QRegularExpression>

namespace {

const QString kHelp = QStringLiteral(
    "Comandos do console, cada um numa linha só e sem ; no fim:\n"
    "  \\? ou help      esta lista\n"
    "  \\d              as tabelas e visões que você pode consultar\n"
    "  \\d TABELA       as colunas da TABELA: tipo, tamanho e se aceitam nulo\n"
    "  \\q, exit, quit  sai do console\n"
    "Os comandos SQL terminam com ; no fim da linha ou com / numa linha só, e cada um é confirmado ao terminar.");

// Prints one row per table or view the connection reports, with the view flag choosing the
// Portuguese word for view or table.
void ListTables(DbConnection& connection, ResultStyle style)
{
    ResultOutput output({QStringLiteral("ESQUEMA"), QStringLiteral("NOME"), QStringLiteral("TIPO")}, style);
    for (const DbTableName& table : connection.Tables())
        output.AddRow({table.schema, table.name, table.view ? QStringLiteral("visão") : QStringLiteral("tabela")});
    output.Finish();
}

// "VARCHAR2(30)" -> VARCHAR2 and 30; "NUMBER(10,2)" -> NUMBER and 10,2; "DATE" -> DATE and nothing.
std::pair<QString, QString> TypeAndLength(const QString& declared)
{
    // The lazy first group stops before the blanks and the opening parenthesis. For example,
    // "NUMBER ( 10, 2 )" captures "NUMBER" and "10, 2", and the spaces are then removed to give
    // "10,2".
    static const QRegularExpression shape(QStringLiteral(R"(^(.*?)\s*\(\s*([^)]*?)\s*\)\s*$)"));
    const auto match = shape.match(declared);
    // A type with no parentheses, such as "DATE", comes back whole with an empty length column.
    if (!match.hasMatch()) return {declared, QString()};
    return {match.captured(1), match.captured(2).remove(u' ')};
}

void DescribeTable(DbConnection& connection, const QString& table, ResultStyle style)
{
    const QVector<DbColumn> columns = connection.TableColumns(table);
    ResultOutput output({QStringLiteral("COLUNA"), QStringLiteral("TIPO"), QStringLiteral("TAMANHO"), QStringLiteral("ACEITA NULO")},
                        style);
    for (const DbColumn& column : columns) {
        const auto [type, length] = TypeAndLength(column.declaredType);
        output.AddRow({column.name, type, length, column.nullable ? QStringLiteral("sim") : QStringLiteral("não")});
    }
    output.Finish();
}

}  // namespace

std::optional<ConsoleCommand> ReadConsoleCommand(const QString& line)
{
    const QString text = line.trimmed();
    static const QRegularExpression blank(QStringLiteral("\\s"));
    // The first word is cut at the first whitespace and lowercased, so "\D  clientes ;" gives the
    // word "\d" and the rest "clientes ;".
    const qsizetype end = text.indexOf(blank);
    const QString word = (end < 0 ? text : text.left(end)).toLower();
    const QString rest = end < 0 ? QString() : text.mid(end).trimmed();
    // "help", "exit" and "quit" count only as the whole line in any case, so "help me" goes on as
    // SQL. \? and \q need only be the first word, so "\q now" still quits.
    if (text.compare(QStringLiteral("help"), Qt::CaseInsensitive) == 0 || word == QStringLiteral("\\?"))
        return ConsoleCommand{ConsoleCommand::Kind::Help, {}};
    if (text.compare(QStringLiteral("exit"), Qt::CaseInsensitive) == 0 || text.compare(QStringLiteral("quit"), Qt::CaseInsensitive) == 0 ||
        word == QStringLiteral("\\q"))
        return ConsoleCommand{ConsoleCommand::Kind::Quit, {}};
    if (word == QStringLiteral("\\d")) {
        QString table = rest;
        while (table.endsWith(u';')) table.chop(1);
        table = table.trimmed();
        if (table.isEmpty()) return ConsoleCommand{ConsoleCommand::Kind::ListTables, {}};
        return ConsoleCommand{ConsoleCommand::Kind::DescribeTable, table};
    }
    // Any other line starting with a backslash is Unknown and carries its lowercased first word
    // for the message.
    if (text.startsWith(u'\\')) return ConsoleCommand{ConsoleCommand::Kind::Unknown, word};
    return std::nullopt;
}

bool IsQuitCommand(const QString& line)
{
    const auto command = ReadConsoleCommand(line);
    return command && command->kind == ConsoleCommand::Kind::Quit;
}

void RunConsoleCommand(const ConsoleCommand& command, DbConnection& connection, ResultStyle style)
{
    switch (command.kind) {
    case ConsoleCommand::Kind::Help: PrintLine(kHelp); break;
    case ConsoleCommand::Kind::ListTables: ListTables(connection, style); break;
    case ConsoleCommand::Kind::DescribeTable: DescribeTable(connection, command.argument, style); break;
    // Quit does nothing here; the console's reader sees the quit line and ends the loop itself.
    case ConsoleCommand::Kind::Quit: break;
    case ConsoleCommand::Kind::Unknown:
        // An unknown command is reported by throwing, so the caller handles it like any other
        // failed statement.
        throw Exception(QStringLiteral("Comando desconhecido do console: %1 (\\? lista os comandos)").arg(command.argument));
    }
}
