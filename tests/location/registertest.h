#pragma once
#include "location/U_Detalhe_Localizacao_Novo.h"
#include "location/U_Localizacao_Novo.h"
#include "tests/support/libraryfixture.h"

#include <functional>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The library loaded and synchronised by a host over a fresh demo server (20
// locations, codes 1 to 20). Failures that reach the application's exception
// hook are collected in `errors`.
class RegisterTest : public LibraryTest {
protected:
    RegisterTest();

    // executa_localizacao without the modal flag: the new list window, active.
    TF_Localizacao_Novo* OpenList();
    // Runs `steps` once the list's editor is up and active.
    void WhenEditorUp(TF_Localizacao_Novo* list, std::function<void(TF_Detalhe_Localizacao_Novo*)> steps);
    // Another window comes up and goes: `list` is activated again.
    void Reactivate(TF_Localizacao_Novo* list);

    // Replaces the text of an edit box as the user does.
    static void Type(QWidget* box, const QString& text);
    // The check boxes' states, in order.
    static QList<bool> Boxes(const TF_Detalhe_Localizacao_Novo* editor);

    // A stored location as text: DESCRICAO and the three yes/no columns,
    // "-" for null; empty when there is no such row.
    QStringList Row(qint64 code);
    int Rows();
    // Deletes every location (and the accounting entries that would refuse it).
    void EmptyRegister();
    // The last code the server handed out.
    qint64 LastServerCode();

    QStringList errors;
};
