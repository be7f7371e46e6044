#pragma once
#include "platform/db/table.h"
#include "tests/support/demoserver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh demo server, and the location register open on it as the location
// list opens it.
class ReportServerTest : public ::testing::Test {
protected:
    ReportServerTest();

    // Runs a statement on the server through the engine.
    void Execute(const QString& sql, const QVariantMap& binds = {}) { server.Execute(sql, binds); }
    // Replaces the register's rows with `count` locations: codes 1, 2, ...,
    // descriptions "Localização 1", "Localização 2", ...
    void ReplaceLocations(int count);
    void SetLogo(const QVariant& content);   // of the current company

    DemoServer server;
    QTemporaryDir dir;   // for the tests' own files
    TTable TB_Localizacao;
};
