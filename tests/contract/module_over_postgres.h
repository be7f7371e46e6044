#pragma once
// A workstation over a PostgreSQL server of the test's own: the host's
// connection, the library loaded and synchronised with it, the register open
// without the modal flag, and the console (zepra sql) fed one statement at a time.
#include "location/U_Detalhe_Localizacao_Novo.h"
#include "location/U_Localizacao_Novo.h"
#include "platform/db/database.h"

#include <QProcess>
#include <functional>

class ModuleOverPostgres {
public:
    explicit ModuleOverPostgres(const QString& server);
    ~ModuleOverPostgres();

    // Opens the editor on the register's row `row` (Altera) and runs `steps`
    // in it, which must close it.
    void Edit(int row, const std::function<void(TF_Detalhe_Localizacao_Novo*)>& steps);
    // Replaces the description in the editor as the user does.
    static void TypeDescription(TF_Detalhe_Localizacao_Novo* editor, const QString& text);
    // Presses OK; returns what the error window showed (empty when it did not come up).
    static QString PressOk(TF_Detalhe_Localizacao_Novo* editor);

private:
    TDatabase host_;
    TF_Localizacao_Novo* list_ = nullptr;
};

// zepra sql over a server, reading its statements from standard input.
class ConsoleOverPostgres {
public:
    explicit ConsoleOverPostgres(const QString& server);
    ~ConsoleOverPostgres();
    // Runs one statement; returns what it printed (rows or the error).
    QString Run(const QString& statement);

private:
    QProcess console_;
};
