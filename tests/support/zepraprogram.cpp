/*
 * Runs zepra as a child process with an adjusted environment. It writes the input and closes
 * standard input so the program sees end of input. It waits up to two minutes, killing the program
 * on timeout, and returns the exit code and both output streams decoded as UTF-8.
 */
#include "tests/support/zepraprogram.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

ZepraRun RunZepra(const QStringList& arguments, const QByteArray& input, const QList<QPair<QString, QString>>& environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) {
        if (value.isEmpty())
            variables.remove(name);
        else
            variables.insert(name, value);
    }
    QProcess zepra;
    zepra.setProcessEnvironment(variables);
    // No controlling terminal: nothing is asked of the person running the tests.
    zepra.setChildProcessModifier([] { setsid(); });
    zepra.start(QStringLiteral(ZEPRA_BINARY), arguments);
    if (!zepra.waitForStarted(10000)) {
        ADD_FAILURE() << "zepra did not start";
        // A run that never started returns the default ZepraRun, with exit code -1 and empty
        // output.
        return {};
    }
    zepra.write(input);
    zepra.closeWriteChannel();
    if (!zepra.waitForFinished(120000)) {
        // A killed process ends with a crash exit, so a timed-out run also reports -1 below.
        zepra.kill();
        zepra.waitForFinished();
        ADD_FAILURE() << "zepra did not end: " << arguments.join(u' ').toStdString();
    }
    const bool normal = zepra.exitStatus() == QProcess::NormalExit;
    EXPECT_TRUE(normal) << "zepra crashed: " << arguments.join(u' ').toStdString();
    return {normal ? zepra.exitCode() : -1, QString::fromUtf8(zepra.readAllStandardOutput()),
            QString::fromUtf8(zepra.readAllStandardError())};
}
