#pragma once

struct sqlite3;

namespace ZepraServer {
// The rows of a new demo server: settings, the account, the user messages,
// companies (company 1 with a logo), about twenty tire locations and a few
// pending accounting inconsistencies. Dates are relative to Clock::Now().
void FillDemoData(sqlite3* db);
}
