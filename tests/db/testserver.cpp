#include "tests/db/testserver.h"

#include "platform/base/datetime.h"
#include "platform/db/sqlite/routines.h"

#include <QDir>
#include <sqlite3.h>

namespace {
void Check(sqlite3* db, int rc, const QString& what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error((what + QLatin1String(": ") + QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

// The server's clock, as the server's own routine gives it.
void RegisterSysdate()
{
    static const bool done = [] {
        ServerRoutines().Add(Routine{QStringLiteral("SYSDATE"), 0, [](RoutineContext&, const QVector<QVariant>&) {
                                         return QVariant(Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                                     }});
        return true;
    }();
    (void)done;
}
}

TestServer::TestServer()
{
    RegisterSysdate();
    for (const char* schema : {"ZEPRA", "ZEPRA_FRO", "ZEPRA_FIS"}) {
        const QByteArray path = QDir(dir_.path()).filePath(QLatin1String(schema) + QLatin1String(".db")).toUtf8();
        sqlite3* file = nullptr;
        sqlite3_open(path.constData(), &file);
        sqlite3_exec(file, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_close(file);
    }
    sqlite3_open(":memory:", &db_);
    for (const char* schema : {"ZEPRA", "ZEPRA_FRO", "ZEPRA_FIS"})
        Exec(QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QDir(dir_.path()).filePath(QLatin1String(schema) + QLatin1String(".db")), QLatin1String(schema)));
    Exec(QStringLiteral("CREATE TABLE ZEPRA.DUAL (DUMMY VARCHAR2(1))"));
    Exec(QStringLiteral("INSERT INTO ZEPRA.DUAL VALUES ('X')"));
    Exec(QStringLiteral("CREATE TABLE ZEPRA_FRO.LOCALIZACAO ("
                        " CODIGO_LOCALIZACAO NUMBER(10) NOT NULL PRIMARY KEY,"
                        " DESCRICAO VARCHAR2(30) NOT NULL CHECK (length(DESCRICAO) <= 30),"
                        " PERMITE_MONTAGEM_PNEU NUMBER(1),"
                        " SOLICITA_MOTIVO_RETIRADA NUMBER(1),"
                        " EMITE_RELATORIO_GERENCIAL NUMBER(1))"));
}

TestServer::~TestServer() { sqlite3_close(db_); }

NameValueList TestServer::Params() const
{
    return NameValueList({QStringLiteral("SERVER NAME=") + dir_.path(), QStringLiteral("USER NAME=ZEPRA$ADMIN"),
                          QStringLiteral("PASSWORD=SENHA01")});
}

void TestServer::Exec(const QString& sql)
{
    Check(db_, sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr), sql);
}

QVariant TestServer::Scalar(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    Check(db_, sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr), sql);
    QVariant value;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER: value = static_cast<qint64>(sqlite3_column_int64(statement, 0)); break;
        case SQLITE_FLOAT: value = sqlite3_column_double(statement, 0); break;
        case SQLITE_NULL: break;
        default: value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    sqlite3_finalize(statement);
    return value;
}

void TestServer::AddLocations(int count)
{
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO, PERMITE_MONTAGEM_PNEU, "
                        "SOLICITA_MOTIVO_RETIRADA, EMITE_RELATORIO_GERENCIAL) "
                        "SELECT i * 10, 'Local ' || i, 0, 1, 0 FROM n")
             .arg(count));
}

DbTest::DbTest() : database(std::make_unique<TDatabase>())
{
    database->SetDatabaseName(QStringLiteral("data_base"));
    database->Params() = server.Params();
}

DbTest::~DbTest() = default;
