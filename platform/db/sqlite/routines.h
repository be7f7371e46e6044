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
    void Add(Routine routine);
    const Routine* Find(const QString& qualifiedName) const;   // any letter case
    const QVector<Routine>& All() const { return routines_; }
    // The SQLite function name a routine is installed under.
    static QString SqliteName(const QString& qualifiedName);

private:
    QVector<Routine> routines_;
};

// The routines of the server that this process serves (the server registers them).
RoutineCatalog& ServerRoutines();
