#pragma once

struct sqlite3;

// Sets up a connection to read the dialect as the server it imitates does:
// double-quoted text is an identifier, never a string; LIKE is
// case-sensitive; UPPER and LOWER work over all of Unicode; a text literal
// compared with a number column is converted to a number or rejected
// (ORACLE_COMPARAND, written in by the translation).
void InstallDialect(sqlite3* db);
