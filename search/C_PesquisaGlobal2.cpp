/*
 * Builds the field and operator search dialog on top of TF_PesquisaComum and drives it from Open.
 * Open runs the caller's statement, fills the field list from the opened query's columns and hands
 * over to MostraEEscolhe. The search button, the panel's Localizar popup item and the grid's
 * Pesquisar1 item all end in B_PesquisaClick, which turns the panel's choices into one
 * AplicaCondicao call. A grid title click resorts through OrdenaPorColumn's field name via
 * OrdenaPorColuna.
 */
#include "search/C_PesquisaGlobal2.h"

#include "platform/ui/controllayout.h"
#include "platform/ui/graphics.h"

// Like any QPointer, it becomes null by itself once the dialog object is destroyed.
QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QObject* owner) : TF_PesquisaComum(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    SetOuterSize(447, 364);
    SetPosition(TPosition::poScreenCenter);
    OnShow = [this](QObject* sender) { FormShow(sender); };

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SetAlign(Panel1, TAlign::alTop);
    SetSize(Panel1, width(), 51);

    ComboBox1 = new TComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    SetBounds(ComboBox1, 4, 4, 150, 21);
    ComboBox2 = new TComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    SetBounds(ComboBox2, 158, 4, 90, 21);
    ComboBox2->setFont(DesignFont(QStringLiteral("MS Sans Serif"), -11, true));
    // The order of this list fixes what OperadorInicial means here: 1 is Contendo, 3 is Finalizado
    // and 4 is =.
    ComboBox2->SetItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
                         QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    Word_Search = new TEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    SetBounds(Word_Search, 252, 4, 183, 21);
    Word_Search->SetCharCase(TEditCharCase::ecUpperCase);

    RadioMaiuscula = new TRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    SetBounds(RadioMaiuscula, 4, 28, 85, 17);
    RadioMaiuscula->SetCaption(QStringLiteral("&Maiúsculas"));
    // Maiúsculas starts checked, so a search upper-cases the value unless the user picks another
    // case.
    RadioMaiuscula->SetChecked(true);
    RadioMinuscula = new TRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    SetBounds(RadioMinuscula, 92, 28, 85, 17);
    RadioMinuscula->SetCaption(QStringLiteral("Mi&núsculas"));
    RadioIdentico = new TRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    SetBounds(RadioIdentico, 180, 28, 75, 17);
    RadioIdentico->SetCaption(QStringLiteral("&Idêntico"));

    B_Pesquisa = new TSpeedButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    SetBounds(B_Pesquisa, 352, 26, 83, 22);
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->OnClick = [this](QObject* sender) { B_PesquisaClick(sender); };

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Enter as the shortcut of the panel's popup item runs a search and then moves focus to the
    // grid.
    Localizar1 = PopupMenu2->Add(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_Enter));
    Localizar1->OnClick = [this](QObject* sender) { Localizar1Click(sender); };
    SetControlPopupMenu(Panel1, PopupMenu2);

    ToolBar1 = CriaBarraOkCancela();

    // DBGrid1, Pesquisar1 and Query come from TF_PesquisaComum; the grid takes the space that the
    // top-aligned Panel1 leaves.
    SetAlign(DBGrid1, TAlign::alClient);
    DBGrid1->OnTitleClick = [this](const TColumn& column) { DBGrid1TitleClick(column); };
    Pesquisar1->OnClick = [this](QObject* sender) { Pesquisar1Click(sender); };
}

QVariant TF_PesquisaGlobal2::Open(const QString& TextoSQL, int ColunaRetorno, int CampoInicial, int OperadorInicial, bool ExibePesquisa)
{
    MontaEsqueleto(TextoSQL);
    // The query must be open before the field names are read below, because the field list comes
    // from the result's columns and not from the statement text.
    Query->Open();
    // With ExibePesquisa false, the panel, the button and Pesquisar1 are all off, which leaves a
    // plain pick list.
    B_Pesquisa->setVisible(ExibePesquisa);
    Panel1->setVisible(ExibePesquisa);
    Pesquisar1->SetEnabled(ExibePesquisa);
    if (ExibePesquisa) {
        QStringList campos;
        for (int i = 0; i < Query->FieldCount(); ++i) campos.append(Query->Fields(i)->FieldName());
        ComboBox1->SetItems(campos);
        // Both initial choices are 1-based: CampoInicial 1 selects the query's first column (index
        // 0), and OperadorInicial 2 selects Iniciado.
        ComboBox1->SetItemIndex(CampoInicial - 1);
        ComboBox2->SetItemIndex(OperadorInicial - 1);
    }
    return MostraEEscolhe(ColunaRetorno);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    QString valor = Word_Search->Text();
    // Only the value changes case; the column is compared as stored. With Idêntico the value goes
    // as typed. For example, Minúsculas and 'PNEU' send 'pneu'.
    if (RadioMaiuscula->Checked()) valor = MaiusculasAZ(valor);
    else if (RadioMinuscula->Checked()) valor = MinusculasAZ(valor);
    AplicaCondicao(NomeEntreAspas(ComboBox1->Text()), ComboBox2->Text(), valor);
}

void TF_PesquisaGlobal2::Pesquisar1Click(QObject*) { B_Pesquisa->Click(); }

void TF_PesquisaGlobal2::Localizar1Click(QObject*)
{
    B_Pesquisa->Click();
    // Unlike Pesquisar1Click, this handler leaves focus on the grid after the search.
    DBGrid1->SetFocus();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(const TColumn& Column) { OrdenaPorColuna(Column.FieldName); }

void TF_PesquisaGlobal2::FormShow(QObject*)
{
    // isVisibleTo reads Panel1's own visibility relative to the form, which Open set, so the
    // answer holds while the form itself is still being shown.
    if (Panel1->isVisibleTo(this)) Word_Search->SetFocus();
}
