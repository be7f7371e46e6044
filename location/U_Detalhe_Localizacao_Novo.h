#pragma once
#include "framework/C_Detail_Grid.h"
#include "platform/db/dataset.h"
#include "platform/db/table.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/label.h"
#include "platform/ui/lookupcombo.h"

#include <QPointer>

class TF_Localizacao_Novo;

// The record editor of one tire location: code (from the server for a new
// one), description and three yes/no settings stored inverted (0 = yes).
class TF_Detalhe_Localizacao_Novo : public TF_Detail_Grid {
    Q_OBJECT
public:
    explicit TF_Detalhe_Localizacao_Novo(QObject* owner);
    // The editor of `lista`, bound to that window's data source and table.
    static TF_Detalhe_Localizacao_Novo* CriaPara(TF_Localizacao_Novo* lista, QObject* owner);

    TLabel* Label1;
    TLabel* Label2;
    TDBEdit* DBEdit1;
    TDBEdit* DBEdit2;
    TwwDBLookupComboDlg* wwDBLookupComboDlg1;
    TCheckBox* CheckBox1;
    TCheckBox* CheckBox2;
    TCheckBox* CheckBox3;
    // What the search box lists: a table of its own, so that looking around
    // in it never moves (and so never saves) the row being edited.
    TTable* TB_Pesquisa;

    virtual void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender) override;
    void B_OKClick(QObject* Sender) override;
    virtual void CheckBox1Exit(QObject* Sender);
    virtual void CheckBox2Exit(QObject* Sender);
    virtual void CheckBox3Exit(QObject* Sender);
    virtual void wwDBLookupComboDlg1Enter(QObject* Sender);
    virtual void wwDBLookupComboDlg1CloseUp(QObject* Sender, TDataSet* LookupTable, TDataSet* FillTable, bool Modified);

private:
    struct Caixa {
        TCheckBox* box;
        QString coluna;
    };
    QList<Caixa> Caixas() const;
    TDataSet* Tabela() const;
    void LigaA(TF_Localizacao_Novo* lista);
    void MarcaCaixasPelasColunas();
    void DesmarcaCaixas();
    void GravaColuna(const Caixa& caixa);
    void GravaCaixas();
    // Before the table leaves the row being edited: changes not saved yet are
    // saved or dropped as the user answers; false when the user stays.
    bool DeixaORegistro();
    bool CaixaMostraColuna(const Caixa& caixa) const;
    QList<bool> EstadosDasCaixas() const;
    void PassoDoCodigo();

    QPointer<TF_Localizacao_Novo> lista_;
    QList<bool> estadosMostrados_;   // the boxes as the activation set them
};

// The latest location editor created.
extern QPointer<TF_Detalhe_Localizacao_Novo> F_Detalhe_Localizacao_Novo;
