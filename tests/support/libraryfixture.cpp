/*
 * Sets up each library test. It clears the alias variable, installs the server, creates a demo in
 * a temporary directory, opens the host connection with the demo login, and only then loads the
 * library. Teardown calls LibExit, unloads the library, and resets the fixed clock and the
 * variable. Execute and Scalar work through the host's own connection.
 */
#include "tests/support/libraryfixture.h"

#include "module/Biblioteca.h"
#include "module/U_Datamodule_Library.h"
#include "platform/base/datetime.h"
#include "server/zepra_server.h"

namespace {
// Where the driver looks up the server alias the data module stores.
constexpr char kAliasVariable[] = "ZEPRA_SERVER_ZEPRA";
}

LibraryTest::LibraryTest()
{
    // The variable is cleared here and again at teardown, so a value left in the environment
    // cannot steer the driver's alias lookup.
    qunsetenv(kAliasVariable);
    ZepraServer::Install();
    ZepraServer::CreateDemo(dir.path(), false);
    host.SetDatabaseName(QStringLiteral("zepra_host"));
    host.Params() = NameValueList(HostLines());
    host.Open();
    CarregaBiblioteca();
}

LibraryTest::~LibraryTest()
{
    LibExit();
    DescarregaBiblioteca();
    Clock::SetFixed(QDateTime());
    qunsetenv(kAliasVariable);
}

QStringList LibraryTest::HostLines() const
{
    return ZepraServer::DemoLogin(dir.path()).Lines();
}

void LibraryTest::Sync(const QStringList& lines, void* handle)
{
    // The first argument means nothing to the library.
    DBSync(-1, handle, lines.join(QLatin1Char('\n')).toUtf8().constData());
}

void LibraryTest::Execute(const QString& sql, const QVector<QVariant>& binds)
{
    QVector<DbBind> numbered;
    // Binds are named by position from 1: the size is read before each append, so the values
    // become "1", "2", "3".
    for (const QVariant& value : binds) numbered.append({QString::number(numbered.size() + 1), value});
    host.Connection().Execute(sql, numbered);
}

QVariant LibraryTest::Scalar(const QString& sql)
{
    auto cursor = host.Connection().Select(sql, {});
    // A query with no rows gives an invalid QVariant.
    return cursor->Next() ? cursor->Value(0) : QVariant();
}

TDatabase& LibraryTest::Database1()
{
    return *DataModule_Library->Database1;
}
