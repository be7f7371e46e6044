#pragma once
#include <QString>
#include <functional>
#include <optional>

struct pg_conn;

// Opens a libpq connection to `server` (postgresql://... or keywords), with
// `password` when one is known, and gives it back connected. When the server
// asks for a password that was not given, the password prompt is asked
// (SetPostgresPasswordPrompt) and `password` keeps its answer for the next
// opening. A connection that names no connect_timeout waits at most
// kConnectSeconds for each host, so an address that does not answer never
// hangs the caller.
//
// Failures are thrown as EDatabaseError in the server's words:
//   ORA-01005  the server asks for a password and none was given
//   ORA-01017  wrong user or password
//   ORA-12514  no such database on the server
//   ORA-29024  the server's certificate is not trusted
//   ORA-12541  no server answers at that address
//   ORA-12154  the connection itself is not valid
pg_conn* OpenPostgres(const QString& server, QString& password);

inline constexpr int kConnectSeconds = 10;

// Asks the user for the password of `user` on `server` (the server as
// MaskedServerName shows it); no value when the user declines or nobody can
// be asked. Without a prompt set, nobody is asked.
using PasswordPrompt = std::function<std::optional<QString>(const QString& user, const QString& server)>;
void SetPostgresPasswordPrompt(PasswordPrompt prompt);
