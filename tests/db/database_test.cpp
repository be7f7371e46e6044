/*
 * Tests the sessions and databases behind the data sets. The default session finds databases by
 * name in any letter case and forgets freed ones. Opening a query logs its database in, and
 * closing the database closes its data sets before the connection. A handle can be adopted only
 * from the same session, and bad logins or server names fail with ORA- messages. DualQuery names
 * "Data_Base", which in DbTest tests resolves to the fixture's database because the lookup ignores
 * letter case. ErrorOf accepts any callable and reports an EDatabaseError as its message.
 */
#include "platform/base/exception.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "tests/db/testserver.h"

#include <QDir>
#include <QFile>

namespace {
// The error a call throws, or empty text when it succeeds.
template <typename F>
QString ErrorOf(F&& call)
{
    try {
        call();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return {};
}

std::unique_ptr<TQuery> DualQuery()
{
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName(QStringLiteral("Data_Base"));
    query->SQL().Add(QStringLiteral("Select 1 from dual"));
    return query;
}
}

TEST(Session, DefaultSessionFindsDatabasesInAnyLetterCase)
{
    EXPECT_EQ(Session()->SessionName(), QStringLiteral("Default"));
    // Every call returns the same default session.
    EXPECT_EQ(Session(), Session());
    TDatabase database;
    // Naming the database registers it in the default session, and each spelling below finds it.
    database.SetDatabaseName(QStringLiteral("data_base"));
    for (const char* name : {"Data_Base", "DATA_BASE", "data_base"})
        EXPECT_EQ(Session()->FindDatabase(QString::fromUtf8(name)), &database) << name;
    EXPECT_EQ(Session()->FindDatabase(QStringLiteral("other")), nullptr);

    TSession own(QStringLiteral("Own"));
    // A database given a session of its own registers only there, so the default session cannot
    // see it.
    TDatabase elsewhere(nullptr, &own);
    elsewhere.SetDatabaseName(QStringLiteral("elsewhere"));
    EXPECT_EQ(Session()->FindDatabase(QStringLiteral("elsewhere")), nullptr);
    EXPECT_EQ(own.FindDatabase(QStringLiteral("ELSEWHERE")), &elsewhere);
}

TEST(Session, ForgetsAFreedDatabase)
{
    auto database = std::make_unique<TDatabase>();
    database->SetDatabaseName(QStringLiteral("short_lived"));
    // Destroying the database removes it from the session, so the lookup returns null instead of a
    // dangling pointer.
    database.reset();
    EXPECT_EQ(Session()->FindDatabase(QStringLiteral("short_lived")), nullptr);
}

using DatabaseTest = DbTest;

TEST_F(DatabaseTest, DatasetOpeningLogsTheDatabaseInByItself)
{
    EXPECT_EQ(database->DriverName(), QStringLiteral("ORACLE"));
    EXPECT_FALSE(database->LoginPrompt());
    ASSERT_FALSE(database->Connected());
    auto query = DualQuery();
    // Opening the query connects its database as a side effect; the database was not connected
    // before.
    query->Open();
    EXPECT_TRUE(database->Connected());
    EXPECT_EQ(query->Database(), database.get());
    EXPECT_EQ(query->Fields(0)->AsInteger(), 1);
}

TEST_F(DatabaseTest, CloseClosesItsDatasetsThenTheConnection)
{
    auto query = DualQuery();
    query->Open();
    int stateChanges = 0;
    // The handler runs while the query closes. Seeing the connection still up inside it shows the
    // data sets close first, and the count shows exactly one state change.
    QObject::connect(query.get(), &TDataSet::stateChanged, [&] {
        ++stateChanges;
        EXPECT_TRUE(database->Connected());   // the datasets go first
    });
    database->Close();
    EXPECT_FALSE(query->Active());
    EXPECT_FALSE(database->Connected());
    EXPECT_EQ(stateChanges, 1);
    EXPECT_EQ(query->Database(), nullptr);
}

TEST_F(DatabaseTest, AdoptsAHandleOfItsSessionAndLetsItGoOnClose)
{
    TDatabase host;
    host.SetDatabaseName(QStringLiteral("host_db"));
    host.Params() = server.Params();
    host.Open();

    // The default session owns both databases, so adopting the host's handle connects without a
    // login and shares its connection.
    database->SetHandle(host.Handle());
    EXPECT_TRUE(database->Connected());
    EXPECT_EQ(database->Handle(), host.Handle());
    auto query = DualQuery();
    query->Open();
    EXPECT_EQ(query->Fields(0)->AsInteger(), 1);

    database->Close();   // lets the handle go
    EXPECT_FALSE(database->Connected());
    // The host's connection is still open and still answers a query, so Close let go of the
    // borrowed handle without closing it.
    ASSERT_TRUE(host.Connected());
    EXPECT_TRUE(host.Handle()->connection->Connected());
    auto cursor = host.Connection().Select(QStringLiteral("SELECT 2 FROM DUAL"), {});
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(cursor->Value(0).toLongLong(), 2);
}

TEST_F(DatabaseTest, RefusesAHandleOfAnotherSessionAndStaysNotConnected)
{
    TSession other(QStringLiteral("Other"));
    TDatabase foreign(nullptr, &other);
    foreign.Params() = server.Params();
    foreign.Open();

    database->Open();   // a login of its own, closed by the failed adoption
    // The handle belongs to the Other session, so SetHandle throws this message. The database ends
    // disconnected, and the foreign one is untouched.
    EXPECT_EQ(ErrorOf([&] { database->SetHandle(foreign.Handle()); }),
              QStringLiteral("Database handle owned by a different session"));
    EXPECT_FALSE(database->Connected());
    EXPECT_TRUE(foreign.Connected());

    auto query = DualQuery();   // the next dataset logs in again
    // The next dataset makes a fresh login, so its handle differs from the foreign one.
    query->Open();
    EXPECT_TRUE(database->Connected());
    EXPECT_NE(database->Handle(), foreign.Handle());
}

TEST_F(DatabaseTest, LoginChecksTheServerAccount)
{
    database->Params().SetValue(QStringLiteral("USER NAME"), QStringLiteral("zepra$admin"));   // names in any case
    database->Open();
    EXPECT_TRUE(database->Connected());
    database->Close();

    // The right name with a lowercase password, a wrong name, and an empty name and password all
    // get the same ORA-01017 and no connection.
    for (const auto& [user, password] : {std::pair{"ZEPRA$ADMIN", "zpr4adm"}, std::pair{"OUTRO", "ZPR4ADM"}, std::pair{"", ""}}) {
        database->Params().SetValue(QStringLiteral("USER NAME"), QString::fromUtf8(user));
        database->Params().SetValue(QStringLiteral("PASSWORD"), QString::fromUtf8(password));
        EXPECT_EQ(ErrorOf([&] { database->Open(); }), QStringLiteral("ORA-01017: invalid username/password; logon denied")) << user;
        EXPECT_FALSE(database->Connected());
    }
}

TEST_F(DatabaseTest, ServerNameIsADirectoryOrAnAliasFromTheEnvironment)
{
    // A name that is neither a directory nor a known alias cannot be resolved.
    database->Params().SetValue(QStringLiteral("SERVER NAME"), QStringLiteral("zepra.teste"));
    EXPECT_EQ(ErrorOf([&] { database->Open(); }),
              QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));

    // The alias becomes an environment variable name: zepra.teste turns into
    // ZEPRA_SERVER_ZEPRA_TESTE. It is unset right after Open so that later tests do not see it.
    qputenv("ZEPRA_SERVER_ZEPRA_TESTE", server.Directory().toLocal8Bit());
    database->Open();
    qunsetenv("ZEPRA_SERVER_ZEPRA_TESTE");
    EXPECT_TRUE(database->Connected());
}

TEST_F(DatabaseTest, ADirectoryWithoutTheSchemaFilesIsNoServerAndGetsNoFiles)
{
    QTemporaryDir empty;
    database->Params().SetValue(QStringLiteral("SERVER NAME"), empty.path());
    const QString error = ErrorOf([&] { database->Open(); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(empty.path()))) << error.toStdString();
    EXPECT_FALSE(database->Connected());
    // The failed open leaves the directory empty, creating no schema files in it.
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(DatabaseTest, ACorruptSchemaFileIsNamedInTheError)
{
    const QString path = QDir(server.Directory()).filePath(QStringLiteral("ZEPRA_FIS.db"));
    // Removing the -wal and -shm files first leaves the overwritten file as the only copy of the
    // schema. 4096 bytes of 'x' are not a valid database.
    for (const QString& leftover : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) QFile::remove(leftover);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();

    const QString error = ErrorOf([&] { database->Open(); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_FALSE(database->Connected());
}

TEST_F(DatabaseTest, DatasetOfAnUnknownDatabaseFailsClearly)
{
    TQuery query;
    query.SetDatabaseName(QStringLiteral("nowhere"));
    query.SQL().Add(QStringLiteral("Select 1 from dual"));
    // An unknown database name fails with this Portuguese message, and the query stays inactive.
    EXPECT_EQ(ErrorOf([&] { query.Open(); }), QStringLiteral("Banco de dados 'nowhere' não encontrado"));
    EXPECT_FALSE(query.Active());
}
