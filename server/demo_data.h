#pragma once

struct sqlite3;

namespace ZepraServer {
// The account every demo server has.
inline constexpr char kDemoUser[] = "ZEPRA$ADMIN";
inline constexpr char kDemoPassword[] = "ZPR4ADM";

// The location the online accounting has entries on: deleting it is refused.
inline constexpr int kDemoAccountedLocation = 11;

// The rows of a new demo server: settings, the account, the user messages,
// companies (company 1 with a logo), about twenty tire locations, a few
// accounting entries on one of them and a few pending accounting inconsistencies. Dates are relative to Clock::Now().
void FillDemoData(sqlite3* db);
}
