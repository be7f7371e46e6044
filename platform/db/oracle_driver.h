#pragma once
#include "platform/db/driver.h"

// The "ORACLE" driver the module and the host log in with: a server name (or
// the server its alias names, ResolvedServerName) that is a PostgreSQL connection (IsPostgresServer) goes to the "POSTGRESQL"
// driver, any other to the embedded server's "EMBEDDED" driver.
class OracleDriver : public DbDriver {
public:
    QString Name() const override { return QStringLiteral("ORACLE"); }
    std::unique_ptr<DbConnection> Connect(const NameValueList& params) override;
};
