/*
 * Registers the ORACLE driver during static initialization. Connect swaps an alias for its real
 * server name, then hands the same parameters to the driver chosen for that server.
 */
#include "platform/db/oracle_driver.h"

#include "platform/db/postgres/pg_driver.h"
#include "platform/db/server_alias.h"

namespace {
// The bool exists only to run the registering lambda once, when this unit is initialized.
[[maybe_unused]] const bool registered = [] {
    RegisterDriver(std::make_shared<OracleDriver>());
    return true;
}();
}

std::unique_ptr<DbConnection> OracleDriver::Connect(const NameValueList& params)
{
    NameValueList resolved = params;
    // The resolved name overwrites the parameter, so the chosen driver receives the real server,
    // not the alias.
    resolved.SetValue(QStringLiteral("SERVER NAME"), ResolvedServerName(params.Value(QStringLiteral("SERVER NAME"))));
    const bool shared = IsPostgresServer(resolved.Value(QStringLiteral("SERVER NAME")));
    return FindDriver(shared ? QStringLiteral("POSTGRESQL") : QStringLiteral("EMBEDDED"))->Connect(resolved);
}
