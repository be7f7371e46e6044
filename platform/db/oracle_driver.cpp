#include "platform/db/oracle_driver.h"

#include "platform/db/postgres/pg_driver.h"

namespace {
[[maybe_unused]] const bool registered = [] {
    RegisterDriver(std::make_shared<OracleDriver>());
    return true;
}();
}

std::unique_ptr<DbConnection> OracleDriver::Connect(const NameValueList& params)
{
    const bool shared = IsPostgresServer(params.Value(QStringLiteral("SERVER NAME")));
    return FindDriver(shared ? QStringLiteral("POSTGRESQL") : QStringLiteral("EMBEDDED"))->Connect(params);
}
