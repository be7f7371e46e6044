#pragma once
#include "platform/base/exception.h"
#include "platform/base/namevaluelist.h"

#include <QString>

// The ZEPRA server of this process: its routines and its demo database.
// A server is a directory holding one SQLite file per schema
// (ZEPRA.db, ZEPRA_FRO.db, ZEPRA_FIS.db), or a PostgreSQL database shared by
// a team, named by its libpq connection (postgresql://user@host:port/db or
// keywords, see IsPostgresServer): each function below takes either.
namespace ZepraServer {

// Registers the server's routines (SYSDATE, ZEPRA_FRO.ultima_localizacao,
// the package routines) in ServerRoutines(), so that every connection the
// driver opens from then on can call them. Safe to call more than once.
void Install();

// A schema file is already where a new server was to be created.
class EServerExists : public Exception {
public:
    using Exception::Exception;
};

// Creates a server with demo data in `dir` (created if missing). Refuses with
// EServerExists when a schema file is already there, unless `force`, which
// replaces the server. The new files appear only once they are complete;
// other failures throw Exception and leave the directory as it was.
void CreateDemo(const QString& dir, bool force);

// How to log in to the demo server in `dir`: SERVER NAME (its absolute
// path), USER NAME and PASSWORD of the account every demo server has.
NameValueList DemoLogin(const QString& dir);

// Whether `dir` holds a server: every schema file present, an SQLite
// database marked as the server's.
bool IsServer(const QString& dir);

}  // namespace ZepraServer
