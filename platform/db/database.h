#pragma once
#include "platform/db/session.h"

#include <QObject>
#include <memory>

class TDataSet;

// A database connection component. Datasets find it through their
// DatabaseName, matched in any letter case within the session.
class TDatabase : public QObject {
    Q_OBJECT
public:
    explicit TDatabase(QObject* owner = nullptr, TSession* session = nullptr);   // null session: the default one
    ~TDatabase() override;   // closes (an adopted handle is only let go)

    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name) { databaseName_ = name; }
    QString DriverName() const { return driverName_; }
    void SetDriverName(const QString& name) { driverName_ = name; }
    bool LoginPrompt() const { return false; }
    TSession* GetSession() const { return session_; }

    NameValueList& Params() { return params_; }
    const NameValueList& Params() const { return params_; }

    bool Connected() const { return handle_ != nullptr; }
    // Logs in by itself through the driver with the parameter list.
    void Open();
    // Closes every open dataset attached, then the connection; an adopted
    // handle is let go without closing the host's connection.
    void Close();
    void CloseDataSets();

    // The open connection's handle (null when not connected).
    TDBHandle* Handle() const { return handle_; }
    // Adopts a handle opened elsewhere. Throws EDatabaseError
    // "Database handle owned by a different session" for another session's handle.
    void SetHandle(TDBHandle* handle);

    DbConnection& Connection();   // logs in by itself first when not connected

    QList<TDataSet*> DataSets() const;
    void AttachDataSet(TDataSet* dataset);
    void DetachDataSet(TDataSet* dataset);

private:
    QString databaseName_;
    QString driverName_ = QStringLiteral("ORACLE");
    QPointer<TSession> session_;   // a session freed first is simply forgotten
    NameValueList params_;
    std::unique_ptr<TDBHandle> ownHandle_;   // a connection this component opened
    TDBHandle* handle_ = nullptr;            // ownHandle_ or an adopted one
    // Held while connected, so that work in progress never outlives the
    // connection even if the owner of an adopted handle drops it first.
    std::shared_ptr<DbConnection> connection_;
    QList<QPointer<TDataSet>> datasets_;
};
