#pragma once
#include <QString>

struct sqlite3;

// The server's built-in functions that SQLite lacks or reads otherwise, all
// registered from one list: DECODE, NVL2, LPAD, INSTR, TO_CHAR, TO_DATE,
// ADD_MONTHS ... over Qt's date and time types, and the calls the
// translation puts in place of + - || (ORA_ADD, ORA_SUB, ORA_CONCAT) and of
// EXTRACT (ORA_EXTRACT). Dates are the stored "yyyy-MM-dd HH:mm:ss" texts;
// an empty text result is null, as on the server.
void InstallOracleBuiltins(sqlite3* db);

// USER: the name the session logged in with, upper-cased (ORA_USER()).
void InstallSessionUser(sqlite3* db, const QString& user);
