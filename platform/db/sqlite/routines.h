#pragma once
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

struct sqlite3;

// Server routines (functions and procedures of the server's packages),
// implemented in C++ by the server and installed as SQLite functions on
// every connection the driver opens.
struct RoutineContext {
    sqlite3* db;   // the calling connection, for routines that read or write tables
};

struct Routine {
    QString qualifiedName;   // "ZEPRA_FRO.ULTIMA_LOCALIZACAO", "ZEPRA.PKG_ZEPRA.GET_EMPRESA"
    int argumentCount = 0;
    std::function<QVariant(RoutineContext&, const QVector<QVariant>&)> body;
};

class RoutineCatalog {
public:
    void Add(Routine routine);   // replaces a routine of the same name
    const Routine* Find(const QString& qualifiedName) const;   // any letter case
    const QVector<Routine>& All() const { return routines_; }
    // The SQLite function name a routine is installed under:
    // "ZEPRA.PKG_ZEPRA.GET_EMPRESA" -> "ZEPRA__PKG_ZEPRA__GET_EMPRESA".
    static QString SqliteName(const QString& qualifiedName);

private:
    QVector<Routine> routines_;
};

// The routines of the server that this process serves (the server registers them).
RoutineCatalog& ServerRoutines();

// Makes every routine of the catalog callable on a connection under its
// SQLite name. A routine that throws fails the calling statement with the
// exception's message.
void InstallRoutines(sqlite3* db, const RoutineCatalog& routines);
