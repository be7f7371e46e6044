#pragma once
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/radiobutton.h"
#include "platform/ui/toolbar.h"
#include "search/C_PesquisaComum.h"

#include <QPointer>

// The locate search dialog: the field and operator search of
// TF_PesquisaGlobal2 with the letter case applied to the column on the server
// too, a search finding exactly one row confirming the dialog at once, ROWID
// columns kept out of sight (yet returnable) and an initial sort column.
class TF_PesquisaGlobal5 : public TF_PesquisaComum {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QObject* owner);

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar2;
    TToolDivider* ToolButton1;
    TSpeedButton* B_Localiza;
    TBevel* Bevel_Panel;
    TPanel* Panel1;
    TComboBox* ComboBox1;
    TComboBox* ComboBox2;
    TEdit* Word_Search;
    TPopupMenu* PopupMenu2;
    TMenuItem* Localizar1;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioIdentico;

    // The chosen row's value of column ColunaRetorno (1-based, a ROWID column
    // counted) after OK, else Null.
    QVariant Open(const QString& TextoSQL, int ColunaRetorno, int CampoInicial, int OperadorInicial, bool ExibePesquisa,
                  const QString& CampoOrdem);

    void B_LocalizaClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void Word_SearchKeyPress(QObject* Sender, QChar& Key);
    void Word_SearchChange(QObject* Sender);
    void DBGrid1TitleClick(const TColumn& Column);
    void QueryAfterOpen(TDataSet* DataSet);
    void FormShow(QObject* Sender);

private:
    bool pesquisaExibida_ = false;
};

// A column the grid never shows nor offers: ROWID in any letter case.
bool EhRowid(const QString& NomeColuna);

extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
