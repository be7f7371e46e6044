#pragma once
#include <QStringList>

struct sqlite3;

// The dictionary views an administrator reads (ALL_OBJECTS, ALL_TABLES,
// USER_TABLES, ALL_TAB_COLUMNS, USER_TAB_COLUMNS, ALL_USERS), as temporary
// views of the connection over SQLite's own catalog of each schema. Owners
// are the schemas; the USER_ views are the session's user's (USER).
void InstallDictionary(sqlite3* db, const QStringList& schemas);
