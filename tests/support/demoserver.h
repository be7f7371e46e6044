#pragma once
// A fresh demo server in a temporary directory, made by the server's own
// code, and the session's "data_base" database on it, as the module's
// datasets find it under "Data_Base".
#include "platform/db/database.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

class DemoServer {
public:
    DemoServer();
    ~DemoServer();

    QString Directory() const { return dir_.path(); }
    TDatabase& Database() { return *database_; }

    // Runs a statement on the server through the engine.
    void Execute(const QString& sql, const QVariantMap& binds = {});
    // The first column of the first row of a query.
    QVariant Scalar(const QString& sql, const QVariantMap& binds = {});

private:
    QTemporaryDir dir_;
    std::unique_ptr<TDatabase> database_;
};
