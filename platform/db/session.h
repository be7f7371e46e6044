#pragma once
#include "platform/db/driver.h"

#include <QObject>
#include <QPointer>
#include <memory>

class TDatabase;
class TSession;

// The engine's handle of an open database: what a host hands to a library.
// It belongs to the session whose database opened it.
struct TDBHandle {
    TSession* session = nullptr;
    std::shared_ptr<DbConnection> connection;
};

// A session groups databases; names are matched without regard to case.
// There is one process-wide default session, "Default".
class TSession : public QObject {
    Q_OBJECT
public:
    explicit TSession(const QString& name, QObject* parent = nullptr);
    ~TSession() override;
    QString SessionName() const { return objectName(); }

    TDatabase* FindDatabase(const QString& databaseName) const;   // any letter case; null when absent
    QList<TDatabase*> Databases() const;

    // Called by TDatabase on creation and destruction.
    void AddDatabase(TDatabase* database);
    void RemoveDatabase(TDatabase* database);

private:
    QList<QPointer<TDatabase>> databases_;
};

// The process-wide default session (created on first use).
TSession* Session();
