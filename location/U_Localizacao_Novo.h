#pragma once
#include "framework/C_ENTRY_GRID.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"

#include <QPointer>

class PrintDialog;
class TF_Detalhe_Localizacao_Novo;

// The tire location register: the list of the places where a tire or an
// aggregate can be (ZEPRA_FRO.LOCALIZACAO), with Novo, Altera, Exclui and Imprime.
class TF_Localizacao_Novo : public TF_Entry_Grid {
    Q_OBJECT
public:
    explicit TF_Localizacao_Novo(QObject* owner);

    TTable* TB_Localizacao;
    TField* TB_LocalizacaoCODIGO_LOCALIZACAO;
    TField* TB_LocalizacaoDESCRICAO;
    TField* TB_LocalizacaoPERMITE_MONTAGEM_PNEU;
    TField* TB_LocalizacaoSOLICITA_MOTIVO_RETIRADA;
    TField* TB_LocalizacaoEMITE_RELATORIO_GERENCIAL;
    TDataSource* DS_Localizacao;
    PrintDialog* PrintDialog1;

    // 0 none, 1 Novo, 2 Altera: what the editor was opened for.
    int Operacao = 0;

    // This window's own editor (each list window edits its own table).
    TF_Detalhe_Localizacao_Novo* Editor() const;

    void FormCreate(QObject* Sender) override;
    void FormActivate(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    virtual void B_PrintClick(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);

private:
    TF_Detalhe_Localizacao_Novo* EditorCriado();

    QPointer<TF_Detalhe_Localizacao_Novo> editor_;
};

// The list window of the latest executa_localizacao, while it exists.
extern QPointer<TF_Localizacao_Novo> F_Localizacao_Novo;
