#pragma once
#include <QString>

// The ZEPRA server in a PostgreSQL database: the three schemas, the tables
// of ServerTables() with their rules, the routines as server functions and
// DemoData(), so that a team's workstations share one server.
namespace ZepraServer {

// Creates the server with demo data in the database `server` (a libpq
// connection), in one transaction. Refuses with EServerExists when the
// database already holds a ZEPRA schema, unless `force`, which replaces it.
void CreatePostgresDemo(const QString& server, bool force);

}  // namespace ZepraServer
