#pragma once
#include <QString>

struct sqlite3;

// What is known about a failure besides SQLite's code and message.
struct SqliteFailureContext {
    sqlite3* db = nullptr;   // resolves the schema of a table named in a constraint failure
    QString statement;       // the SQLite text that failed (tells a delete from an insert)
    QString file;            // the schema file being opened, for failures of the file itself
};

// SQLite's failures told in the server's own words: "ORA-NNNNN: text".
// A message that already is an ORA message (raised by a trigger or a routine)
// passes unchanged, without SQLite's prefixes.
QString OracleMessage(int sqliteResultCode, const QString& sqliteMessage, const SqliteFailureContext& context = {});
