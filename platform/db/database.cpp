/*
 * Connects to a server for its session and tracks the datasets attached to it. Open finds the
 * driver by name and logs in with the parameter list, keeping the handle it owns; SetHandle
 * instead adopts a handle of the same session opened elsewhere. Either way handle_ marks the
 * connection as open, and connection_ keeps the server connection alive until Close, which first
 * closes every attached dataset.
 */
#include "platform/db/database.h"

#include "platform/base/exception.h"
#include "platform/db/dataset.h"

TDatabase::TDatabase(QObject* owner, TSession* session)
    : QObject(owner), session_(session ? session : Session())
{
    session_->AddDatabase(this);
}

TDatabase::~TDatabase()
{
    Close();
    if (session_) session_->RemoveDatabase(this);
}

void TDatabase::Open()
{
    if (Connected()) return;
    const auto driver = FindDriver(driverName_);
    if (!driver) throw EDatabaseError(QStringLiteral("Driver desconhecido: %1").arg(driverName_));
    // Connect throws before any member is set, so a failed login leaves the component unconnected.
    std::shared_ptr<DbConnection> connection = driver->Connect(params_);
    ownHandle_ = std::make_unique<TDBHandle>(TDBHandle{session_, connection});
    handle_ = ownHandle_.get();
    connection_ = std::move(connection);
}

void TDatabase::Close()
{
    CloseDataSets();
    handle_ = nullptr;
    connection_.reset();
    ownHandle_.reset();   // only a connection of our own closes here
}

void TDatabase::CloseDataSets()
{
    for (TDataSet* dataset : DataSets()) dataset->Close();
}

void TDatabase::SetHandle(TDBHandle* handle)
{
    // Closing comes first, so a rejected handle still leaves the component closed, with its
    // datasets closed too.
    Close();
    if (!handle) return;
    if (handle->session != session_.data())
        throw EDatabaseError(QStringLiteral("Database handle owned by a different session"));
    if (!handle->connection || !handle->connection->Connected())
        throw EDatabaseError(QStringLiteral("O handle do banco de dados não está conectado"));
    handle_ = handle;
    connection_ = handle->connection;
}

DbConnection& TDatabase::Connection()
{
    Open();
    return *connection_;
}

QList<TDataSet*> TDatabase::DataSets() const
{
    QList<TDataSet*> list;
    for (const auto& dataset : datasets_)
        if (dataset) list.append(dataset);
    return list;
}

void TDatabase::AttachDataSet(TDataSet* dataset)
{
    if (!datasets_.contains(dataset)) datasets_.append(dataset);
}

void TDatabase::DetachDataSet(TDataSet* dataset)
{
    datasets_.removeAll(dataset);
}
