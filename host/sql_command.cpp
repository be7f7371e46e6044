/*
 * Implements the `sql` command: it reads DIR and any repeated -c statements, refuses a DIR that is
 * neither a PostgreSQL connection nor an existing directory, installs the ZEPRA server and logs in
 * through Console with that server's demo login. Statements then come from the -c arguments in
 * order; with no -c they come from an interactive console when standard input and output are both
 * terminals, and otherwise from standard input, which ConsoleReader splits into statements. Every
 * text goes through Console::Run. Console::Run hands console commands to RunConsoleCommand and
 * statements to RunStatement, which chooses by the first word how to run each one. A failure is
 * printed, and outside the interactive console it ends the run with status 1.
 */
#include "host/command_line.h"
#include "host/console_commands.h"
#include "host/console_output.h"
#include "host/console_reader.h"
#include "host/host_command.h"
#include "host/interactive_console.h"
#include "host/login_failure.h"
#include "host/result_output.h"
#include "platform/base/exception.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/sql_tokens.h"
#include "platform/db/postgres/pg_driver.h"
#include "platform/db/server_alias.h"
#include "server/zepra_server.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// Console opens its TDatabase under this name, and every TQuery here is given the same name to use
// that login.
const QString kDatabaseName = QStringLiteral("ZEPRA_CONSOLE");

// Every statement is committed as soon as it ends; the console keeps no
// transaction open.
const QString kModel = QStringLiteral("Cada comando é confirmado (COMMIT) assim que termina");

// The upper-cased first word of a statement, skipping any opening parentheses, so "(select 1)"
// gives "SELECT". It is empty when the first token other than "(" is not a word, or when there is
// no token at all.
QString FirstWord(const QString& statement)
{
    const QVector<SqlToken> tokens = ScanSql(statement).tokens;
    for (const SqlToken& token : tokens) {
        if (token.IsSymbol("(")) continue;
        return token.kind == SqlTokenKind::Word ? token.text.toUpper() : QString();
    }
    return {};
}

// ROLLBACK or SAVEPOINT would promise an undo that cannot happen here.
bool IsUndo(const QString& statement)
{
    const QString word = FirstWord(statement);
    return word == QStringLiteral("ROLLBACK") || word == QStringLiteral("SAVEPOINT");
}

// One field as the console shows it: null as nothing, dates dd/mm/yyyy
// hh:mm:ss, binary content by its size; tabs and line breaks escaped so that
// each row stays on one line.
QString FieldText(const TField& field)
{
    // The variant is checked before AsString is called, so a binary field is shown by its size and
    // its bytes are never printed.
    const QVariant value = field.AsVariant();
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(BLOB de %1 bytes)").arg(value.toByteArray().size());
    QString text = field.AsString();
    // Backslashes are doubled before tabs and breaks are escaped, so the two stay apart: a real
    // tab prints as \t, while the typed text \t prints as \\t.
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return text;
}

// The header holds the field names. Then each record from First to Eof becomes one row, and
// integer and float fields are flagged as numbers for ResultOutput. Only the Table style shows a
// null as ResultTable::NullText; the other styles pass it to FieldText.
void PrintRows(TQuery& query, ResultStyle style)
{
    QStringList header;
    for (int i = 0; i < query.FieldCount(); ++i) header << query.Fields(i)->FieldName();
    ResultOutput output(header, style);
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList fields;
        QVector<bool> numbers;
        for (int i = 0; i < query.FieldCount(); ++i) {
            const TField& field = *query.Fields(i);
            fields << (field.IsNull() && style == ResultStyle::Table ? ResultTable::NullText() : FieldText(field));
            numbers << (field.DataType() == TFieldType::ftInteger || field.DataType() == TFieldType::ftFloat);
        }
        output.AddRow(fields, numbers);
    }
    output.Finish();
}

// COMMIT is answered here without reaching the server, and ROLLBACK or SAVEPOINT throws before any
// query is built. SELECT and WITH open a result set and print its rows. BEGIN and DECLARE blocks
// print a fixed message, and every other statement prints the count that ExecSQL returns, e.g. "3
// linha(s) afetada(s)".
void RunStatement(const QString& statement, ResultStyle style)
{
    const QString verb = FirstWord(statement);
    if (verb == QStringLiteral("COMMIT")) {
        PrintLine(kModel + QStringLiteral(": não há nada a confirmar."));
        return;
    }
    if (IsUndo(statement))
        throw Exception(QStringLiteral("%1 recusado: cada comando já foi confirmado ao terminar; nada pode ser desfeito.").arg(verb));
    TQuery query;
    query.SetDatabaseName(kDatabaseName);
    query.SQL().SetText(statement);
    if (verb == QStringLiteral("SELECT") || verb == QStringLiteral("WITH")) {
        query.Open();
        PrintRows(query, style);
    } else if (verb == QStringLiteral("BEGIN") || verb == QStringLiteral("DECLARE")) {
        query.ExecSQL();   // a block tells no rows
        PrintLine(QStringLiteral("Bloco PL/SQL concluído."));
    } else {
        PrintLine(QStringLiteral("%1 linha(s) afetada(s)").arg(query.ExecSQL()));
    }
}

// Runs statements in turn; the first failure is told and ends the run.
class Console {
public:
    // The constructor only fills in the driver and the demo login for `dir`; the server is reached
    // later, in Connect.
    explicit Console(const QString& dir)
    {
        database_.SetDatabaseName(kDatabaseName);
        database_.SetDriverName(QStringLiteral("ORACLE"));
        database_.Params() = ZepraServer::DemoLogin(dir);
    }

    // False, with the failure told (as `told` says it), when anything goes wrong.
    template <typename Work>
    bool Try(Work work, QString (*told)(const QString&))
    {
        // Only failures derived from std::exception are caught. The message is read as UTF-8 and
        // passed through `told`: Connect turns it into login text with LoginFailureText, while Run
        // prints it unchanged.
        try {
            work();
            return true;
        } catch (const std::exception& failure) {
            PrintError(told(QString::fromUtf8(failure.what())));
            return false;
        }
    }

    bool Connect() { return Try([&] { database_.Open(); }, LoginFailureText); }
    // A statement or one of the console's own commands.
    bool Run(const QString& text, ResultStyle style = ResultStyle::Tabs)
    {
        return Try(
            [&] {
                // Console commands are recognised first, so a line that ReadConsoleCommand accepts
                // never reaches the server as SQL.
                if (const auto command = ReadConsoleCommand(text))
                    RunConsoleCommand(*command, Connection(), style);
                else
                    RunStatement(text, style);
            },
            [](const QString& failure) { return failure; });
    }
    DbConnection& Connection() { return database_.Connection(); }

private:
    TDatabase database_;
};

// Reads standard input as UTF-8, one line at a time, and lets ConsoleReader decide where each
// statement ends. A quit request ends the run with true before that line's text runs. The first
// failed statement ends it with false. At end of input, whatever is left unfinished is run as
// well, and having nothing left counts as success.
bool RunInput(Console& console)
{
    QTextStream input(stdin);
    input.setEncoding(QStringConverter::Utf8);
    ConsoleReader reader;
    QString line;
    while (input.readLineInto(&line)) {
        const auto text = reader.AddLine(line);
        if (reader.QuitAsked()) return true;
        if (text && !console.Run(*text)) return false;
        // Output is flushed after each line, so results appear as each statement finishes even
        // when stdout is a pipe.
        std::fflush(stdout);
    }
    const auto rest = reader.Finish();
    return !rest || console.Run(*rest);
}

}  // namespace

// zepra sql DIR [-c STATEMENT]...: statements from the arguments, or else
// from standard input.
int RunSql(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("sql"),
                     QStringLiteral("Sem -c, lê os comandos da entrada padrão: cada um termina com ; no fim de uma linha\n"
                                    "ou com uma linha só com / (um bloco BEGIN ... END; termina só com /).\n"
                                    "Os comandos do próprio console, cada um numa linha só, valem em -c e na entrada padrão:\n"
                                    "\\? os lista, \\d lista as tabelas e visões, \\d TABELA descreve as colunas de uma.\n") +
                         kModel + QStringLiteral(": COMMIT não tem nada a fazer, ROLLBACK e SAVEPOINT são recusados."));
    const QCommandLineOption command(QStringLiteral("c"), QStringLiteral("Executa COMANDO (pode se repetir)."), QStringLiteral("COMANDO"));
    line.Parser().addOption(command);
    line.Parser().addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("O servidor ZEPRA: um diretório ou uma conexão PostgreSQL."));
    if (const auto end = line.Parse(arguments)) return *end;
    const QStringList rest = line.Parser().positionalArguments();
    // Exactly one positional argument is taken; when there are more, the message names the first
    // extra one.
    if (rest.size() != 1) return line.Wrong(rest.isEmpty() ? QStringLiteral("falta o DIR") : QStringLiteral("argumento inesperado: '%1'").arg(rest[1]));
    // An alias is resolved before the checks below, so it is the resolved name that must be a
    // connection or a directory.
    const QString dir = ResolvedServerName(rest.first());
    // The -c values come in the order given. When any of them is ROLLBACK or SAVEPOINT, the list
    // shrinks to that one statement, which RunStatement refuses, so nothing else is executed.
    QStringList statements = line.Parser().values(command);
    // ROLLBACK or SAVEPOINT among the arguments: refused before any runs.
    if (const auto undo = std::find_if(statements.cbegin(), statements.cend(), IsUndo); undo != statements.cend())
        statements = QStringList{*undo};
    // A PostgreSQL connection is not checked as a path. A directory must already exist, and
    // nothing is created when it does not.
    if (!IsPostgresServer(dir) && !QFileInfo(dir).isDir()) {
        PrintError(QStringLiteral("O diretório %1 não existe").arg(QDir::toNativeSeparators(dir)));
        return 1;
    }

    // The server is installed before the login is built and opened.
    ZepraServer::Install();
    Console console(dir);
    if (!console.Connect()) return 1;
    // Only a run with no -c and terminals at both ends is interactive. Its failures are printed by
    // Console::Run but do not stop the session, and it always returns 0.
    if (statements.isEmpty() && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        RunInteractiveConsole(dir, console.Connection(), [&console](const QString& statement) { console.Run(statement, ResultStyle::Table); });
        return 0;
    }
    if (statements.isEmpty()) return RunInput(console) ? 0 : 1;
    // A quit command stops the -c list with status 0; the first failure returns 1 and leaves the
    // later statements unrun.
    for (const QString& statement : statements) {
        if (IsQuitCommand(statement)) break;
        if (!console.Run(statement)) return 1;
    }
    return 0;
}
