#pragma once
// The built zepra program, run as a user runs it.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ZepraRun {
    int exitCode = -1;   // -1 when it crashed or did not end
    QString out;
    QString err;
};

// Runs zepra with `arguments`, `input` on its standard input and the test's
// environment changed by `environment` (a variable set to an empty value is
// removed), with no controlling terminal. A run that does not end within two minutes, or crashes, fails the
// test.
ZepraRun RunZepra(const QStringList& arguments, const QByteArray& input = {},
                  const QList<QPair<QString, QString>>& environment = {});
