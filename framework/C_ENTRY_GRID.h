#pragma once
#include "framework/Label3D.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

// The base window of a register listing: an engraved title, a read-only
// grid over the register's dataset and a toolbar of actions. It opens the
// dataset when activated, deletes the current record after a confirmation
// and closes. A descendant gives the grid its data source (required: the
// frame reaches the dataset only through it), the captions and columns, and
// the actions Novo, Altera and Imprime, extending the frame's reactions.
class TF_Entry_Grid : public TForm {
    Q_OBJECT
public:
    explicit TF_Entry_Grid(QObject* owner);

    TLabel3D* L_Titulo;
    TToolBar* ToolBar1;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Altera;
    TSpeedButton* B_Exclui;
    TToolDivider* ToolButton5;
    TSpeedButton* B_Print;
    TSpeedButton* B_Filtro;
    TToolDivider* ToolButton6;
    TSpeedButton* B_Sair;
    TwwDBGrid* DBGrid_Table;

    virtual void FormCreate(QObject* Sender);
    // Opens the grid's dataset when it is closed; an open one is not reread.
    virtual void FormActivate(QObject* Sender);
    virtual void B_NovoClick(QObject* Sender);
    // Also the grid's double-click. Brings the current record into view.
    virtual void B_AlteraClick(QObject* Sender);
    // Deletes the current record once the user confirms, unless another
    // user changed or deleted it since it was shown.
    virtual void B_ExcluiClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);

protected:
    // The grid's dataset; a descendant that gave the grid none gets an error, not a crash.
    TDataSet* GridDataSet() const;

private:
    // The current record as the grid's columns show it, a "Title: text" line each.
    QString CurrentRowDescription() const;
};
