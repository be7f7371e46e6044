/*
 * Builds the administrator's dictionary views as temporary views of one connection, over SQLite's
 * own catalog of each schema. EachSchema stamps each schema name into one SELECT over that
 * schema's sqlite_master and joins the copies with UNION ALL; ALL_OBJECTS, ALL_TAB_COLUMNS and the
 * schema list of ALL_USERS are built this way. ALL_TABLES, USER_TABLES and USER_TAB_COLUMNS then
 * select from those views, and the USER_ ones filter on ORA_USER(), so that function has to be
 * registered on the connection (InstallSessionUser) before they are read. Declared types are split
 * as the dialect wrote them: VARCHAR2(30) gives DATA_TYPE VARCHAR2 and DATA_LENGTH 30, NUMBER(10)
 * gives 22, DATE gives 7, and any other type gives 4000.
 */
#include "platform/db/sqlite/dictionary_views.h"

#include <QStringList>
#include <sqlite3.h>

namespace {

// The objects and columns of every schema, read from SQLite's own catalog of each.
QString EachSchema(const QStringList& schemas, const QString& select)
{
    // Every "%S" is replaced, so the schema becomes both the OWNER literal and the quoted
    // qualifier; schemas {A, B} give "<select for A> UNION ALL <select for B>", and an empty list
    // gives empty text.
    QStringList parts;
    for (const QString& schema : schemas) parts << QString(select).replace(QStringLiteral("%S"), schema);
    return parts.join(QStringLiteral(" UNION ALL "));
}

}  // namespace

void InstallDictionary(sqlite3* db, const QStringList& schemas)
{
    // Names are upper-cased as the server reports them, every 'table' row is reported as TABLE and
    // every 'view' row as VIEW, and SQLite's internal sqlite_ objects are left out.
    const QString objects = EachSchema(
        schemas, QStringLiteral("SELECT '%S' OWNER, upper(name) OBJECT_NAME, CASE type WHEN 'table' THEN 'TABLE' ELSE 'VIEW' END OBJECT_TYPE "
                                "FROM \"%S\".sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%'"));
    // The declared type as the dialect wrote it: VARCHAR2(30), NUMBER(10), DATE, BLOB
    const QString columns = EachSchema(
        schemas, QStringLiteral("SELECT '%S' OWNER, upper(m.name) TABLE_NAME, upper(c.name) COLUMN_NAME, "
                                "CASE WHEN instr(c.type, '(') > 0 THEN substr(c.type, 1, instr(c.type, '(') - 1) ELSE c.type END DATA_TYPE, "
                                "CASE WHEN c.type LIKE '%CHAR%(%' THEN CAST(substr(c.type, instr(c.type, '(') + 1) AS INTEGER) "
                                "WHEN c.type LIKE 'NUMBER%' THEN 22 WHEN c.type = 'DATE' THEN 7 ELSE 4000 END DATA_LENGTH, "
                                "CASE WHEN c.\"notnull\" THEN 'N' ELSE 'Y' END NULLABLE, c.cid + 1 COLUMN_ID "
                                "FROM \"%S\".sqlite_master m JOIN pragma_table_info(m.name, '%S') c "
                                "WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite%'"));
    // One single-row SELECT per schema; ALL_USERS unions these with the upper-cased USUARIO values
    // of "ZEPRA".CONTA_SERVIDOR, with UNION dropping duplicates, and USER_ID is the row's position
    // in name order, so it shifts when names are added.
    const QString users = EachSchema(schemas, QStringLiteral("SELECT '%S' USERNAME"));
    const QString views[] = {
        QStringLiteral("ALL_OBJECTS AS %1").arg(objects),
        QStringLiteral("ALL_TABLES AS SELECT OWNER, OBJECT_NAME TABLE_NAME FROM ALL_OBJECTS WHERE OBJECT_TYPE = 'TABLE'"),
        QStringLiteral("USER_TABLES AS SELECT TABLE_NAME FROM ALL_TABLES WHERE OWNER = ORA_USER()"),
        QStringLiteral("ALL_TAB_COLUMNS AS %1").arg(columns),
        QStringLiteral("USER_TAB_COLUMNS AS SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, DATA_LENGTH, NULLABLE, COLUMN_ID "
                       "FROM ALL_TAB_COLUMNS WHERE OWNER = ORA_USER()"),
        QStringLiteral("ALL_USERS AS SELECT USERNAME, ROW_NUMBER() OVER (ORDER BY USERNAME) USER_ID FROM (%1 UNION "
                       "SELECT upper(USUARIO) FROM \"ZEPRA\".CONTA_SERVIDOR)")
            .arg(users),
    };
    for (const QString& view : views) {
        // TEMP keeps each view on this connection only; IF NOT EXISTS leaves a view that already
        // exists untouched, so a second call with other schemas does not redefine it.
        const QByteArray sql = (QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS ") + view).toUtf8();
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
}
