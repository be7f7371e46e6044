#pragma once
#include "platform/db/driver.h"
#include "server/zepra_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A fresh demo server in a temporary directory, reached through the engine's
// "ORACLE" driver as the module reaches it.
class DemoServer {
public:
    DemoServer()
    {
        ZepraServer::CreateDemo(dir_.path(), false);
        connection_ = Connect();
    }

    QString Directory() const { return dir_.path(); }
    DbConnection& Connection() { return *connection_; }

    NameValueList Params() const
    {
        return ZepraServer::DemoLogin(dir_.path());
    }
    // Another user of the same server.
    std::unique_ptr<DbConnection> Connect() const { return FindDriver(QStringLiteral("ORACLE"))->Connect(Params()); }

    // The first column of the first row (null when none).
    QVariant Value(const QString& sql, const QVector<DbBind>& binds = {})
    {
        auto cursor = connection_->Select(sql, binds);
        return cursor->Next() ? cursor->Value(0) : QVariant();
    }

    QStringList ColumnNames(const QString& sql, const QVector<DbBind>& binds = {})
    {
        QStringList names;
        const auto cursor = connection_->Select(sql, binds);
        for (const DbColumn& column : cursor->Columns()) names << column.name;
        return names;
    }

    int RowCount(const QString& sql, const QVector<DbBind>& binds = {})
    {
        auto cursor = connection_->Select(sql, binds);
        int rows = 0;
        while (cursor->Next()) ++rows;
        return rows;
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<DbConnection> connection_;
};

// The server's message for a statement that must fail ("" when it does not).
template <typename Action>
QString FailureOf(Action action)
{
    try {
        action();
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}
