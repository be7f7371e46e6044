#pragma once
#include <QString>
#include <optional>

// The server a command that opens the module works on: the one --db names,
// else the settings file's (ConfiguredServer), else the user's own demo
// server, made on first use. A named server must already be one (a
// PostgreSQL connection says so itself when the module logs in): a missing,
// empty or foreign directory is refused and nothing is created there, so a
// typing slip never puts real work into demo data. Aliases are resolved.
// Throws Exception with the user's message.
QString ServerToUse(const std::optional<QString>& named);
