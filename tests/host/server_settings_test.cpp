// The settings file's server: the user's file wins over the machine's.
#include "host/server_settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates the file's folder first, since QFile cannot create missing folders; a failed open ends
// only this helper, marking the test failed.
void Write(const QString& file, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile settings(file);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(text);
}

TEST(ServerSettings, TheUsersServerWinsOverTheMachinesAndCommasStay)
{
    QTemporaryDir dir;
    // Both scopes point into the temporary folder, so no real settings are read and the server
    // starts empty.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.filePath("etc"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("home"));
    EXPECT_EQ(ConfiguredServer(), "");

    // The unquoted value holds commas, yet the whole line must come back as one string.
    Write(dir.filePath("etc/zepra/zepra.conf"), "[General]\nservidor=host=db1,db2 port=5432,5433 dbname=zepra target_session_attrs=read-write\n");
    EXPECT_EQ(ConfiguredServer(), "host=db1,db2 port=5432,5433 dbname=zepra target_session_attrs=read-write");
    // A user file now exists, so its value replaces the machine's.
    Write(dir.filePath("home/zepra/zepra.conf"), "[General]\nservidor=\"/srv/zepra, equipe\"\n");
    EXPECT_EQ(ConfiguredServer(), "/srv/zepra, equipe");
}

}  // namespace
