#pragma once
#include "platform/base/namevaluelist.h"
#include "platform/db/database.h"

#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

class SchemaConnection;

// A fresh embedded server in a temporary directory, made by the server's own
// set-up, with its location register emptied. A connection of the server's
// own lets a test set up and check the server behind the engine's back.
class TestServer {
public:
    TestServer();
    ~TestServer();

    QString Directory() const { return dir_.path(); }
    NameValueList Params() const;   // SERVER NAME = the directory

    void Exec(const QString& sql);
    QVariant Scalar(const QString& sql);
    // Locations with codes 10, 20, ... and descriptions "Local 1", "Local 2", ...
    void AddLocations(int count);

private:
    QTemporaryDir dir_;
    std::unique_ptr<SchemaConnection> own_;
};

// A test with a server and the session's "data_base" database on it, as the
// module's datasets find it under "Data_Base".
class DbTest : public ::testing::Test {
protected:
    DbTest();
    ~DbTest() override;

    TestServer server;
    std::unique_ptr<TDatabase> database;
};
