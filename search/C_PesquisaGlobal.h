#pragma once
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/radiobutton.h"
#include "platform/ui/toolbar.h"
#include "search/C_PesquisaComum.h"

#include <QPointer>

// The pattern search dialog: the caller writes the whole statement, comparing
// a column with the parameter :WordSearch; the dialog gives that parameter a
// contains, starts-with or ends-with pattern of what the user types, sorts by
// a column title (OrdenaGrid) and on OK gives one column of the chosen row.
class TF_PesquisaGlobal : public TF_PesquisaComum {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QObject* owner);

    TPanel* Panel1;
    TLabel* Label1;
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    TRadioButton* RadioButton3;
    TEdit* Word_Search;
    TSpeedButton* B_Pesquisa;
    TToolBar* ToolBar1;

    // Set by the caller before each Open.
    int ColunaRetorno = 0;
    bool ExibePesquisa = false;

    // Runs the statement the caller put in Query; the chosen row's value of
    // column ColunaRetorno after OK, else Null.
    QVariant Open();

    void B_PesquisaClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void DBGrid1TitleClick(const TColumn& Column);
    void FormShow(QObject* Sender);

private:
    void DefinePadrao();
};

// Sorts the rows of a grid over a parameterised query by the clicked column,
// on the server, by rewriting the statement's outer WHERE and ORDER BY;
// clicking the sorting column again removes the sort. A rewritten statement
// the server rejects is reported as "Erro no filtro!" and the statement
// before the click comes back. Any other dataset is left alone.
void OrdenaGrid(TCustomDBGrid* Grid, const TColumn& Column);

extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
