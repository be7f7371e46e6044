#pragma once
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/radiobutton.h"
#include "platform/ui/toolbar.h"
#include "search/C_PesquisaComum.h"

#include <QPointer>

// The field and operator search dialog: the caller's statement narrowed by
// one condition (column, operator, value, letter case) and sorted by a
// column title, both done by the server; OK gives one column of the chosen row.
class TF_PesquisaGlobal2 : public TF_PesquisaComum {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QObject* owner);

    TPanel* Panel1;
    TComboBox* ComboBox1;
    TComboBox* ComboBox2;
    TEdit* Word_Search;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioIdentico;
    TSpeedButton* B_Pesquisa;
    TPopupMenu* PopupMenu2;
    TMenuItem* Localizar1;
    TToolBar* ToolBar1;

    // The chosen row's value of column ColunaRetorno (1-based) after OK, else Null.
    QVariant Open(const QString& TextoSQL, int ColunaRetorno, int CampoInicial, int OperadorInicial, bool ExibePesquisa);

    void B_PesquisaClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void DBGrid1TitleClick(const TColumn& Column);
    void FormShow(QObject* Sender);
};

extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
