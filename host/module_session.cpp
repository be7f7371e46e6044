/*
 * Opens the ZEPRA server as the host's database, then loads the module library and passes it the
 * connection through DBSync. The database opens before the library loads, so a login failure is
 * reported before any module code runs.
 */
#include "host/module_session.h"

#include "host/login_failure.h"
#include "server/zepra_server.h"

namespace {

// The host's connection parameters, as it hands them to the module.
NameValueList HostParameters(const QString& serverDir)
{
    // Starts from the server's demo login for that directory, then adds or overrides the engine
    // parameters below.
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

ModuleSession::ModuleSession(const QString& serverDir) : database_(nullptr, Session())
{
    ZepraServer::Install();
    database_.SetDatabaseName(QStringLiteral("ZEPRA_HOST"));
    database_.Params() = HostParameters(serverDir);
    try {
        database_.Open();
    } catch (const EDatabaseError& failure) {
        // Only database errors are rewritten into the user's message; any other exception passes
        // through unchanged.
        throw Exception(LoginFailureText(failure.Message()));
    }

    module_ = std::make_unique<ModuleLibrary>(ModuleLibrary::DefaultPath());
    // The UTF-8 text is kept in a local array so that its pointer stays valid for the whole DBSync
    // call.
    const QByteArray parameters = database_.Params().Text().toUtf8();
    module_->DBSync(0, database_.Handle(), parameters.constData());
}
