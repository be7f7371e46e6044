#pragma once
#include "platform/base/namevaluelist.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <chrono>
#include <functional>
#include <memory>

// The engine's driver interface: what a database driver gives the engine.
// Values travel as QVariant: null, qint64, double, QString, QByteArray (blobs)
// and QDateTime (dates).

enum class TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftDateTime, ftBlob };

struct DbColumn {
    QString name;          // as the server names the result column
    TFieldType type = TFieldType::ftUnknown;
    int size = 0;          // characters, for text columns with a declared size
    // A table's column as the server declares it ("VARCHAR2(30)"), and
    // whether it takes null; a result column's is empty and nullable.
    QString declaredType;
    bool nullable = true;
};

// A table or view of the server, by schema and name as the dialect writes them.
struct DbTableName {
    QString schema;
    QString name;
    bool view = false;
};

// A named or numbered bind: ":empresa" binds under "empresa", ":1" under "1".
struct DbBind {
    QString name;
    QVariant value;
};

// An open result set, read forward.
class DbCursor {
public:
    virtual ~DbCursor() = default;
    virtual const QVector<DbColumn>& Columns() const = 0;
    virtual bool Next() = 0;                 // false at the end
    virtual QVariant Value(int column) const = 0;
    // A whole-number value read without a QVariant (a table's keys, by the
    // million); false when the value is no whole number.
    virtual bool WholeNumber(int column, qint64& value) const
    {
        const QVariant v = Value(column);
        if (v.typeId() != QMetaType::LongLong) return false;
        value = v.toLongLong();
        return true;
    }
};

// One connection to a server. Failures are thrown as EDatabaseError with the
// server's own message ("ORA-NNNNN: text").
class DbConnection {
public:
    virtual ~DbConnection() = default;
    virtual std::unique_ptr<DbCursor> Select(const QString& sql, const QVector<DbBind>& binds) = 0;
    // A block or a DML statement; returns the rows affected (0 for a block).
    virtual qint64 Execute(const QString& sql, const QVector<DbBind>& binds) = 0;
    // The primary key columns of a table, in key order (for where-key-only updates).
    virtual QStringList PrimaryKey(const QString& table) = 0;
    virtual QVector<DbColumn> TableColumns(const QString& table) = 0;
    // The tables and views the user may read, by schema and then name.
    virtual QVector<DbTableName> Tables() = 0;
    virtual bool Connected() const = 0;
    // Asks the statement running now to stop; it then fails with ORA-01013.
    // Safe from a signal handler or another thread.
    virtual void Interrupt() {}
    // A query run to its first row only if the server gives it within
    // `budget` (a count, say): null when it does not (the statement then
    // stopped) or refuses it. A server that cannot stop a statement in time
    // gives null.
    virtual std::unique_ptr<DbCursor> SelectWithin(const QString&, const QVector<DbBind>&, std::chrono::milliseconds)
    {
        return nullptr;
    }
    // What follows a select's ORDER BY to keep `rows` rows after skipping
    // `offset` (a table serves rows by position with it). LIMIT and OFFSET
    // are what most servers accept; a server that wants OFFSET ... FETCH
    // NEXT ... ROWS ONLY says so here.
    virtual QString RowLimit(qint64 rows, qint64 offset) const
    {
        return QStringLiteral(" LIMIT %1 OFFSET %2").arg(rows).arg(offset);
    }
};

class DbDriver {
public:
    virtual ~DbDriver() = default;
    virtual QString Name() const = 0;        // "ORACLE"
    // Logs in from the parameter list, without a prompt.
    virtual std::unique_ptr<DbConnection> Connect(const NameValueList& params) = 0;
};

// Drivers are registered once per process by name (any letter case).
void RegisterDriver(std::shared_ptr<DbDriver> driver);
std::shared_ptr<DbDriver> FindDriver(const QString& name);
