/*
 * Builds, once per process, a benchmark fixture: a private PostgreSQL cluster started by a script,
 * a ZEPRA demo database seeded with kRows locations, and a separate libpq connection for the
 * baseline. The constructor either records the script's reason in why_ and stops, or creates and
 * seeds the database and then opens conn_. The destructor closes conn_ and stops the cluster.
 */
#include "bench/support/million_locations_postgres.h"

#include "platform/db/postgres/pg_connection.h"
#include "server/zepra_server.h"

#include <QFile>
#include <QProcess>
#include <libpq-fe.h>
#include <vector>

MillionLocationsPostgres& MillionLocationsPostgres::Instance()
{
    // A function-local static is built on the first call and destroyed at program exit, so the
    // cluster lasts for the whole run.
    static MillionLocationsPostgres server;
    return server;
}

MillionLocationsPostgres::MillionLocationsPostgres()
{
    cluster_ = dir_.filePath(QStringLiteral("cluster"));
    QProcess::execute(QStringLiteral(ZEPRA_PRIVATE_POSTGRES_SCRIPT), {QStringLiteral("start"), cluster_});
    // The script leaves a connection file only when a server came up, so a missing file is how a
    // failed start shows here.
    QFile connection(cluster_ + QStringLiteral("/connection"));
    if (!connection.open(QIODevice::ReadOnly)) {
        QFile reason(cluster_ + QStringLiteral("/reason"));
        // Why() then returns this text, which is never empty, while server_ and conn_ stay unset.
        why_ = reason.open(QIODevice::ReadOnly) ? QString::fromUtf8(reason.readAll()).trimmed() : QStringLiteral("no PostgreSQL server");
        return;
    }
    const QString cluster = QString::fromUtf8(connection.readAll()).trimmed();
    PostgresConnection(cluster).Run(QStringLiteral("CREATE DATABASE zepra"));
    server_ = cluster + QStringLiteral(" dbname=zepra");
    ZepraServer::CreateDemo(server_, false);
    PostgresConnection seed(server_);
    // Clears the demo's rows and then inserts codes 1 to kRows through generate_series; for
    // example, the row for i = 7 is (7, 'Local 7', 0, 1, 0).
    seed.RunScript(QStringLiteral("DELETE FROM zepra_fro.localizacao_contabil; DELETE FROM zepra_fro.localizacao; "
                            "INSERT INTO zepra_fro.localizacao SELECT i, 'Local ' || i, 0, 1, 0 FROM generate_series(1, %1) i")
                 .arg(kRows));
    // Fresh statistics let the planner see the table's real size before anything is timed.
    seed.Run(QStringLiteral("VACUUM ANALYZE zepra_fro.localizacao"));
    conn_ = PQconnectdb(server_.toUtf8().constData());
}

MillionLocationsPostgres::~MillionLocationsPostgres()
{
    PQfinish(conn_);
    if (!cluster_.isEmpty()) QProcess::execute(QStringLiteral(ZEPRA_PRIVATE_POSTGRES_SCRIPT), {QStringLiteral("stop"), cluster_});
}

NameValueList MillionLocationsPostgres::Login() const { return ZepraServer::DemoLogin(server_); }

size_t MillionLocationsPostgres::ReadKeysThroughLibpq() const
{
    std::vector<qint64> keys;
    PGresult* result = PQexec(conn_, "SELECT codigo_localizacao FROM zepra_fro.localizacao ORDER BY codigo_localizacao");
    const int rows = PQntuples(result);
    keys.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) keys.push_back(std::strtoll(PQgetvalue(result, r, 0), nullptr, 10));
    PQclear(result);
    return keys.size();
}
