/*
 * Creates, recognizes and gives the login for a ZEPRA server, which is either a directory of
 * SQLite files, one per schema, or a PostgreSQL database. CreateDemo first registers the routines
 * and passes PostgreSQL names on to CreatePostgresDemo. For a directory it builds the schema and
 * the demo data in a temporary staging directory inside the target, closes that connection, and
 * then MoveInto renames each schema file into place. IsServer looks for the zepra.conta_servidor
 * table on PostgreSQL, and for a directory reads the SQLite header of each schema file.
 */
#include "server/zepra_server.h"

#include "platform/base/exception.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/db/postgres/pg_driver.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "server/demo_data.h"
#include "server/postgres_server.h"
#include "server/routines/server_routines.h"
#include "server/schema.h"
#include "server/schema_connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <libpq-fe.h>

namespace ZepraServer {

namespace {

QString SchemaFile(const QDir& dir, const QString& schema) { return dir.filePath(schema + QStringLiteral(".db")); }

// A schema file with what SQLite leaves beside it.
QStringList FilesOf(const QDir& dir, const QString& schema)
{
    const QString file = SchemaFile(dir, schema);
    // Listed so the old database's side files are removed together with it and none of them stays
    // beside the new file.
    return {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm"), file + QStringLiteral("-journal")};
}

void MoveInto(const QDir& staging, const QDir& target)
{
    for (const QString& schema : SqliteConnection::Schemas()) {
        // Old files are removed before the rename because QFile::rename does not overwrite an
        // existing file.
        for (const QString& old : FilesOf(target, schema))
            if (QFile::exists(old) && !QFile::remove(old))
                throw Exception(QStringLiteral("Não foi possível substituir o arquivo %1").arg(QDir::toNativeSeparators(old)));
        if (!QFile::rename(SchemaFile(staging, schema), SchemaFile(target, schema)))
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1")
                                .arg(QDir::toNativeSeparators(SchemaFile(target, schema))));
    }
}

}  // namespace

void Install()
{
    RoutineCatalog& routines = ServerRoutines();
    routines.Add(ClockRoutine());
    routines.Add(CurrentCompanyRoutine());
    routines.Add(LocationSequenceRoutine());
    for (Routine& routine : ErrorRoutines()) routines.Add(routine);
    for (Routine& routine : AccountingInconsistencyRoutines()) routines.Add(routine);
}

void CreateDemo(const QString& dir, bool force)
{
    // Registered before any connection is opened here, including the one that builds the server.
    Install();
    if (IsPostgresServer(dir)) {
        CreatePostgresDemo(dir, force);
        return;
    }
    const QDir target(QDir(dir).absolutePath());
    if (!QDir().mkpath(target.path()))
        throw Exception(QStringLiteral("Não foi possível criar o diretório %1").arg(QDir::toNativeSeparators(target.path())));
    QStringList existing;
    for (const QString& schema : SqliteConnection::Schemas())
        if (QFile::exists(SchemaFile(target, schema))) existing << schema + QStringLiteral(".db");
    if (!existing.isEmpty() && !force)
        throw EServerExists(QStringLiteral("O diretório %1 já contém arquivos de um servidor ZEPRA (%2); nada foi alterado")
                            .arg(QDir::toNativeSeparators(target.path()), existing.join(QStringLiteral(", "))));

    // Built aside and moved in whole, so a failure leaves the directory as it was.
    QTemporaryDir staging(target.filePath(QStringLiteral(".zepra-init-XXXXXX")));
    // Placing the staging directory inside the target keeps it on the same file system, so the
    // later renames are moves rather than copies.
    if (!staging.isValid())
        throw Exception(QStringLiteral("Não foi possível gravar no diretório %1").arg(QDir::toNativeSeparators(target.path())));
    {
        SchemaConnection connection(staging.path(), SqliteConnection::Schemas(), SchemaConnection::Files::Create);
        CreateSchema(connection.Handle());
        FillDemoData(connection.Handle());
    }
    // When this returns or throws, QTemporaryDir removes the staging directory along with anything
    // still in it.
    MoveInto(QDir(staging.path()), target);
}

bool IsServer(const QString& dir)
{
    if (IsPostgresServer(dir)) {
        try {
            const PgResult found = PostgresConnection(dir).Run(QStringLiteral("SELECT to_regclass('zepra.conta_servidor')"));
            // to_regclass gives null when the table is missing. A missing table, a failed
            // connection and a failed query all count as no server.
            return !PQgetisnull(found.get(), 0, 0);
        } catch (const std::exception&) {
            return false;
        }
    }
    for (const QString& schema : SqliteConnection::Schemas()) {
        QFile file(SchemaFile(QDir(dir), schema));
        // A missing or unreadable schema file means no server.
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QByteArray header = file.read(72);   // the application id is at byte 68, big-endian
        // This rejects files shorter than 72 bytes, files that are not SQLite, and SQLite files
        // without the server's mark. The 16 bytes compared include the NUL that ends the SQLite
        // header string.
        if (header.size() < 72 || !header.startsWith(QByteArray("SQLite format 3", 16)) ||
            qFromBigEndian<qint32>(header.constData() + 68) != SqliteConnection::kServerMark)
            return false;
    }
    return true;
}

NameValueList DemoLogin(const QString& dir)
{
    NameValueList login;
    // A PostgreSQL name is passed as given, trimmed. A directory becomes absolute, so the login
    // does not depend on the working directory.
    login.SetValue(QStringLiteral("SERVER NAME"), IsPostgresServer(dir) ? dir.trimmed() : QDir(dir).absolutePath());
    login.SetValue(QStringLiteral("USER NAME"), QString::fromLatin1(kDemoUser));
    login.SetValue(QStringLiteral("PASSWORD"), QString::fromLatin1(kDemoPassword));
    return login;
}

}  // namespace ZepraServer
