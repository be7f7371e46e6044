#include "host/module_session.h"

#include "host/login_failure.h"
#include "host/server_settings.h"
#include "platform/db/postgres/pg_driver.h"
#include "platform/db/server_alias.h"
#include "server/zepra_server.h"

#include <QDir>
#include <QStandardPaths>
#include <cstdio>

namespace {

// The demo server is created on first use; anything else must already be a
// server (a PostgreSQL server says so itself when the module logs in).
void PrepareServer(const QString& dir, bool demoOnFirstUse)
{
    if (IsPostgresServer(dir)) return;
    if (!QDir(dir).exists() && demoOnFirstUse) {
        ZepraServer::CreateDemo(dir, false);
        std::fprintf(stderr, "Servidor de demonstração criado em %s\n", qPrintable(QDir(dir).absolutePath()));
    } else if (!ZepraServer::IsServer(dir)) {
        throw Exception(QStringLiteral("%1 não contém um servidor ZEPRA").arg(QDir(dir).absolutePath()));
    }
}

// The user's demo server, made on first use.
QString DefaultServerDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/demo");
}

// The host's connection parameters, as it hands them to the module.
NameValueList HostParameters(const QString& serverDir)
{
    NameValueList params = ZepraServer::DemoLogin(serverDir);
    params.SetValue(QStringLiteral("NET PROTOCOL"), QStringLiteral("TNS"));
    params.SetValue(QStringLiteral("OPEN MODE"), QStringLiteral("READ/WRITE"));
    params.SetValue(QStringLiteral("LANGDRIVER"), QStringLiteral("BLLT1PT0"));
    params.SetValue(QStringLiteral("SQLQRYMODE"), QStringLiteral("SERVER"));
    params.SetValue(QStringLiteral("SQLPASSTHRU MODE"), QStringLiteral("SHARED AUTOCOMMIT"));
    params.SetValue(QStringLiteral("LANGUAGE"), QStringLiteral("1"));
    return params;
}

}  // namespace

ModuleSession::ModuleSession(const QString& db) : database_(nullptr, Session())
{
    ZepraServer::Install();
    // --db, else the settings file's server, else the user's demo server; only
    // a server named by --db or the demo server is made on first use.
    const QString configured = db.isEmpty() ? ConfiguredServer() : QString();
    const QString serverDir = ResolvedServerName(!db.isEmpty() ? db : !configured.isEmpty() ? configured : DefaultServerDir());
    PrepareServer(serverDir, configured.isEmpty());
    database_.SetDatabaseName(QStringLiteral("ZEPRA_HOST"));
    database_.Params() = HostParameters(serverDir);
    try {
        database_.Open();
    } catch (const EDatabaseError& failure) {
        throw Exception(LoginFailureText(failure.Message()));
    }

    module_ = std::make_unique<ModuleLibrary>(ModuleLibrary::DefaultPath());
    const QByteArray parameters = database_.Params().Text().toUtf8();
    module_->DBSync(0, database_.Handle(), parameters.constData());
}
