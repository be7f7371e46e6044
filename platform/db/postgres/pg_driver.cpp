/*
 * Registers a PostgresDriver while static objects are initialized, recognizes PostgreSQL server
 * names by their form, and opens connections from the driver's named parameters.
 */
#include "platform/db/postgres/pg_driver.h"

#include "platform/db/postgres/pg_connection.h"

#include <QRegularExpression>

namespace {
[[maybe_unused]] const bool registered = [] {
    RegisterDriver(std::make_shared<PostgresDriver>());
    return true;
}();
}

bool IsPostgresServer(const QString& serverName)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*(postgres(ql)?://|\w+\s*=))"));
    return form.match(serverName).hasMatch();
}

std::unique_ptr<DbConnection> PostgresDriver::Connect(const NameValueList& params)
{
    return std::make_unique<PostgresConnection>(params.Value(QStringLiteral("SERVER NAME")), params.Value(QStringLiteral("USER NAME")),
                                                params.Value(QStringLiteral("PASSWORD")));
}
