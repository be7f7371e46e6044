#pragma once

struct sqlite3;

namespace ZepraServer {
// The account every demo server has.
inline constexpr char kDemoUser[] = "ZEPRA$ADMIN";
inline constexpr char kDemoPassword[] = "ZPR4ADM";

// The rows of a new demo server: settings, the account, the user messages,
// companies (company 1 with a logo), about twenty tire locations and a few
// pending accounting inconsistencies. Dates are relative to Clock::Now().
void FillDemoData(sqlite3* db);
}
