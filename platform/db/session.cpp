/*
 * Keeps a session's databases as guarded pointers, so a database that has already been destroyed
 * reads as null and is skipped by lookups and listings. The default session is created on first
 * call and never deleted.
 */
#include "platform/db/session.h"

#include "platform/db/database.h"

TSession::TSession(const QString& name, QObject* parent) : QObject(parent)
{
    setObjectName(name);
}

TSession::~TSession() = default;

TDatabase* TSession::FindDatabase(const QString& databaseName) const
{
    // Null entries left by destroyed databases are skipped; the first case-insensitive match wins.
    for (const auto& database : databases_)
        if (database && database->DatabaseName().compare(databaseName, Qt::CaseInsensitive) == 0) return database;
    return nullptr;
}

QList<TDatabase*> TSession::Databases() const
{
    QList<TDatabase*> list;
    for (const auto& database : databases_)
        if (database) list.append(database);
    return list;
}

void TSession::AddDatabase(TDatabase* database)
{
    // Registering the same database twice keeps a single entry.
    if (!databases_.contains(database)) databases_.append(database);
}

void TSession::RemoveDatabase(TDatabase* database)
{
    databases_.removeAll(database);
}

TSession* Session()
{
    // Never freed: databases owned by static or late-destroyed objects may
    // still unregister themselves while the process exits.
    static TSession* const session = new TSession(QStringLiteral("Default"));
    return session;
}
