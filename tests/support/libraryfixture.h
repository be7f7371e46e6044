#pragma once
#include "platform/db/database.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

// A fresh demo server, a host that holds its own connection to it open in the
// engine's default session, and the library loaded as the host loads it.
// Each test ends with LibExit and the library unloaded.
class LibraryTest : public ::testing::Test {
protected:
    LibraryTest();
    ~LibraryTest() override;

    // The host's connection parameter list: its server, user and password.
    QStringList HostLines() const;
    // Hands the host's handle and `lines` over to the library.
    void Sync(const QStringList& lines, void* handle);
    void Sync(const QStringList& lines) { Sync(lines, host.Handle()); }
    void Sync() { Sync(HostLines()); }

    // Work on the server through the host's own connection.
    void Execute(const QString& sql, const QVector<QVariant>& binds = {});
    QVariant Scalar(const QString& sql);

    TDatabase& Database1();

    QTemporaryDir dir;
    TDatabase host;
};
