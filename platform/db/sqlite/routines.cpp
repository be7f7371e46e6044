/*
 * Keeps server routines in a catalog that matches names without regard to letter case, and
 * installs each one as a SQLite function. Each call goes through CallRoutine, which turns the
 * SQLite arguments into QVariants, runs the routine's body with the calling connection, and turns
 * its result, or any exception, into the function's result. ServerRoutines is one catalog for the
 * whole process, made on first use.
 */
#include "platform/db/sqlite/routines.h"

#include "platform/db/sqlite/sqlite_values.h"

#include <sqlite3.h>

// Replacing in place keeps the first routine's position in the list; the search is linear.
void RoutineCatalog::Add(Routine routine)
{
    for (Routine& existing : routines_) {
        if (existing.qualifiedName.compare(routine.qualifiedName, Qt::CaseInsensitive) == 0) {
            existing = std::move(routine);
            return;
        }
    }
    routines_.append(std::move(routine));
}

const Routine* RoutineCatalog::Find(const QString& qualifiedName) const
{
    for (const Routine& routine : routines_)
        if (routine.qualifiedName.compare(qualifiedName, Qt::CaseInsensitive) == 0) return &routine;
    return nullptr;
}

QString RoutineCatalog::SqliteName(const QString& qualifiedName)
{
    // Example: "pkg.f" becomes "PKG__F".
    return qualifiedName.toUpper().replace(u'.', QStringLiteral("__"));
}

RoutineCatalog& ServerRoutines()
{
    static RoutineCatalog catalog;
    return catalog;
}

namespace {

void CallRoutine(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // The user data is the copy that InstallRoutines gave this function.
    const auto* routine = static_cast<const Routine*>(sqlite3_user_data(context));
    try {
        QVector<QVariant> arguments;
        arguments.reserve(argc);
        for (int i = 0; i < argc; ++i) arguments.append(FromSqliteValue(argv[i]));
        RoutineContext routineContext{sqlite3_context_db_handle(context)};
        ResultSqliteValue(context, routine->body(routineContext, arguments));
    } catch (const std::exception& failure) {
        sqlite3_result_error(context, failure.what(), -1);
    } catch (...) {
        // nothing may cross SQLite's C frames
        sqlite3_result_error(context, "ORA-06510: PL/SQL: unhandled user-defined exception", -1);
    }
}

}  // namespace

void InstallRoutines(sqlite3* db, const RoutineCatalog& routines)
{
    for (const Routine& routine : routines.All()) {
        // The connection keeps its own copy: the catalog may grow later.
        const QByteArray name = RoutineCatalog::SqliteName(routine.qualifiedName).toUtf8();
        // SQLite calls the last argument to delete the copy when the function is replaced, when
        // the connection closes, or when registration fails.
        sqlite3_create_function_v2(db, name.constData(), routine.argumentCount, SQLITE_UTF8, new Routine(routine),
                                   CallRoutine, nullptr, nullptr,
                                   [](void* copy) { delete static_cast<Routine*>(copy); });
    }
}
