#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct sqlite3;

namespace ZepraServer {
// The account every demo server has.
inline constexpr char kDemoUser[] = "ZEPRA$ADMIN";
inline constexpr char kDemoPassword[] = "ZPR4ADM";

// The location the online accounting has entries on: deleting it is refused.
inline constexpr int kDemoAccountedLocation = 11;

// The rows of one table of a new demo server, written once for every kind of server.
struct DemoRows {
    QString schema;
    QString table;
    QStringList columns;
    QVector<QVector<QVariant>> rows;

    // The insert of one row into `into` (as the server names it), with binds
    // bindPrefix1, bindPrefix2 ... in column order.
    QString Insert(const QString& into, const QString& bindPrefix) const;
};

// The rows of a new demo server: settings, the account, the user messages,
// companies (company 1 with a logo), about twenty tire locations and the
// location sequence, a few accounting entries on one of them and a few
// pending accounting inconsistencies. Dates are relative to Clock::Now().
QVector<DemoRows> DemoData();

// Writes DemoData() into the embedded server, in one transaction.
void FillDemoData(sqlite3* db);
}
