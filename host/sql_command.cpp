#include "host/console_output.h"
#include "host/host_command.h"
#include "host/statement_reader.h"
#include "platform/base/exception.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/sql_tokens.h"
#include "platform/db/postgres/pg_driver.h"
#include "server/zepra_server.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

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

void PrintRows(TQuery& query)
{
    QStringList header;
    for (int i = 0; i < query.FieldCount(); ++i) header << query.Fields(i)->FieldName();
    PrintLine(header.join(u'\t'));
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList fields;
        for (int i = 0; i < query.FieldCount(); ++i) fields << FieldText(*query.Fields(i));
        PrintLine(fields.join(u'\t'));
    }
}

void RunStatement(const QString& statement)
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
        PrintRows(query);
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

    // False, with the failure told, when anything goes wrong.
    template <typename Work>
    bool Try(Work work)
    {
        try {
            work();
            return true;
        } catch (const std::exception& failure) {
            PrintError(QString::fromUtf8(failure.what()));
            return false;
        }
    }

    bool Connect() { return Try([&] { database_.Open(); }); }
    bool Run(const QString& statement) { return Try([&] { RunStatement(statement); }); }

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
    QString dir;
    QStringList statements;
    bool usable = true;
    for (int i = 0; usable && i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("-c") && i + 1 < arguments.size())
            statements << arguments[++i];
        else if (dir.isEmpty() && !arguments[i].startsWith(u'-'))
            dir = arguments[i];
        else
            usable = false;
    }
    if (!usable || dir.isEmpty()) {
        PrintError(QStringLiteral("Uso: zepra sql DIR [-c COMANDO]...\n"
                                  "Sem -c, lê os comandos da entrada padrão: cada um termina com ; no fim de uma linha\n"
                                  "ou com uma linha só com / (um bloco BEGIN ... END; termina só com /).\n") +
                   kModel + QStringLiteral(": COMMIT não tem nada a fazer, ROLLBACK e SAVEPOINT são recusados."));
        return 2;
    }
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
    if (statements.isEmpty()) return RunInput(console) ? 0 : 1;
    for (const QString& statement : statements)
        if (!console.Run(statement)) return 1;
    return 0;
}
