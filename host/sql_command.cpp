#include "host/command_line.h"
#include "host/console_output.h"
#include "host/host_command.h"
#include "host/interactive_console.h"
#include "host/login_failure.h"
#include "host/result_table.h"
#include "host/statement_reader.h"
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

const QString kDatabaseName = QStringLiteral("ZEPRA_CONSOLE");

// Every statement is committed as soon as it ends; the console keeps no
// transaction open.
const QString kModel = QStringLiteral("Cada comando é confirmado (COMMIT) assim que termina");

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
    const QVariant value = field.AsVariant();
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(BLOB de %1 bytes)").arg(value.toByteArray().size());
    QString text = field.AsString();
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return text;
}

// Scripts read the rows tab-separated, one line each; a person at the
// terminal reads them as an aligned table.
enum class ResultStyle { Tabs, Table };

void PrintRows(TQuery& query, ResultStyle style)
{
    QStringList header;
    for (int i = 0; i < query.FieldCount(); ++i) header << query.Fields(i)->FieldName();
    if (style == ResultStyle::Tabs) {
        PrintLine(header.join(u'\t'));
        for (query.First(); !query.Eof(); query.Next()) {
            QStringList fields;
            for (int i = 0; i < query.FieldCount(); ++i) fields << FieldText(*query.Fields(i));
            PrintLine(fields.join(u'\t'));
        }
        return;
    }
    ResultTable table(header);
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList fields;
        QVector<bool> numbers;
        for (int i = 0; i < query.FieldCount(); ++i) {
            const TField& field = *query.Fields(i);
            fields << (field.IsNull() ? ResultTable::NullText() : FieldText(field));
            numbers << (field.DataType() == TFieldType::ftInteger || field.DataType() == TFieldType::ftFloat);
        }
        table.AddRow(fields, numbers);
    }
    std::fputs(table.Text().toUtf8().constData(), stdout);
}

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
    } else {
        PrintLine(QStringLiteral("%1 linha(s) afetada(s)").arg(query.ExecSQL()));
    }
}

// Runs statements in turn; the first failure is told and ends the run.
class Console {
public:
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
        try {
            work();
            return true;
        } catch (const std::exception& failure) {
            PrintError(told(QString::fromUtf8(failure.what())));
            return false;
        }
    }

    bool Connect() { return Try([&] { database_.Open(); }, LoginFailureText); }
    bool Run(const QString& statement, ResultStyle style = ResultStyle::Tabs)
    {
        return Try([&] { RunStatement(statement, style); }, [](const QString& failure) { return failure; });
    }
    DbConnection& Connection() { return database_.Connection(); }

private:
    TDatabase database_;
};

bool RunInput(Console& console)
{
    QTextStream input(stdin);
    input.setEncoding(QStringConverter::Utf8);
    StatementReader reader;
    QString line;
    while (input.readLineInto(&line)) {
        if (const auto statement = reader.AddLine(line); statement && !console.Run(*statement)) return false;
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
                                    "ou com uma linha só com / (um bloco BEGIN ... END; termina só com /).\n") +
                         kModel + QStringLiteral(": COMMIT não tem nada a fazer, ROLLBACK e SAVEPOINT são recusados."));
    const QCommandLineOption command(QStringLiteral("c"), QStringLiteral("Executa COMANDO (pode se repetir)."), QStringLiteral("COMANDO"));
    line.Parser().addOption(command);
    line.Parser().addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("O servidor ZEPRA: um diretório ou uma conexão PostgreSQL."));
    if (const auto end = line.Parse(arguments)) return *end;
    const QStringList rest = line.Parser().positionalArguments();
    if (rest.size() != 1) return line.Wrong(rest.isEmpty() ? QStringLiteral("falta o DIR") : QStringLiteral("argumento inesperado: '%1'").arg(rest[1]));
    const QString dir = ResolvedServerName(rest.first());
    QStringList statements = line.Parser().values(command);
    // ROLLBACK or SAVEPOINT among the arguments: refused before any runs.
    if (const auto undo = std::find_if(statements.cbegin(), statements.cend(), IsUndo); undo != statements.cend())
        statements = QStringList{*undo};
    if (!IsPostgresServer(dir) && !QFileInfo(dir).isDir()) {
        PrintError(QStringLiteral("O diretório %1 não existe").arg(QDir::toNativeSeparators(dir)));
        return 1;
    }

    ZepraServer::Install();
    Console console(dir);
    if (!console.Connect()) return 1;
    if (statements.isEmpty() && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        RunInteractiveConsole(dir, console.Connection(), [&console](const QString& statement) { console.Run(statement, ResultStyle::Table); });
        return 0;
    }
    if (statements.isEmpty()) return RunInput(console) ? 0 : 1;
    for (const QString& statement : statements)
        if (!console.Run(statement)) return 1;
    return 0;
}
