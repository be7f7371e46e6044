/*
 * Builds the locate dialog and drives it from Open, which adds an optional ORDER BY to the
 * caller's statement and fills the field list without ROWID. Open also records whether the search
 * panel shows before MostraEEscolhe takes over. Enter in the edit, the Localizar button, the
 * edit's popup item and the grid's Pesquisar1 item all reach B_LocalizaClick. That handler wraps
 * the column in Upper or Lower, applies the condition and presses OK itself when exactly one row
 * comes back. Each open of Query hides grid columns named ROWID through QueryAfterOpen, and
 * FormShow reads the flag that Open stored.
 */
#include "search/C_PesquisaGlobal5.h"

#include "platform/ui/controllayout.h"
#include "platform/ui/graphics.h"

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

// Only the whole name matches after upper-casing, so a column named ROWID_ANT is not treated as
// ROWID.
bool EhRowid(const QString& NomeColuna) { return MaiusculasAZ(NomeColuna) == QLatin1String("ROWID"); }

namespace {
// Shared by the toolbar panel and its 2-pixel top strip, so the two read as one band.
const QColor kAzulDaBarra(157, 157, 255);

// All three case buttons share x 420 and width 90; the callers stack them at tops 2, 18 and 34, 16
// pixels apart inside the 54-pixel Panel1.
TRadioButton* BotaoDeCaixa(QWidget* parent, const char* name, const QString& caption, int top)
{
    auto* button = new TRadioButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    SetBounds(button, 420, top, 90, 17);
    button->SetCaption(caption);
    return button;
}
}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QObject* owner) : TF_PesquisaComum(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    SetOuterSize(522, 399);
    // The dialog keeps the fixed position below instead of being centred as TF_PesquisaGlobal2 is.
    SetPosition(TPosition::poDesigned);
    move(190, 120);
    OnShow = [this](QObject* sender) { FormShow(sender); };

    Panel_ToolBar = new TPanel(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    SetAlign(Panel_ToolBar, TAlign::alTop);
    SetSize(Panel_ToolBar, width(), 37);
    Panel_ToolBar->SetBevelOuter(TPanelBevel::bvNone);
    Panel_ToolBar->SetColor(kAzulDaBarra);
    Panel_TopToolBar = new TPanel(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    SetAlign(Panel_TopToolBar, TAlign::alTop);
    SetSize(Panel_TopToolBar, width(), 2);
    Panel_TopToolBar->SetBevelOuter(TPanelBevel::bvNone);
    Panel_TopToolBar->SetColor(kAzulDaBarra);
    Bevel_Panel = new TBevel(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    SetAlign(Bevel_Panel, TAlign::alBottom);
    SetSize(Bevel_Panel, width(), 2);
    // The top strip and the bottom bevel take 2 pixels each of the 37-pixel panel, which leaves
    // the client-aligned toolbar 33 pixels for its 26-pixel buttons.
    ToolBar2 = new TToolBar(Panel_ToolBar);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    SetAlign(ToolBar2, TAlign::alClient);
    ToolBar2->SetColor(clWhite);
    ToolBar2->SetButtonSize(65, 26);
    CriaBotoesOkCancela(ToolBar2, 65, 26);
    ToolButton1 = new TToolDivider(ToolBar2);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    B_Localiza = new TSpeedButton(ToolBar2);
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    SetSize(B_Localiza, 65, 26);
    B_Localiza->SetCaption(QStringLiteral("&Localizar"));
    B_Localiza->SetHint(QStringLiteral("Localiza um registro"));
    B_Localiza->SetShowHint(true);
    // Starts disabled; Word_SearchChange enables it once the edit holds text.
    B_Localiza->SetEnabled(false);
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    // The OK, Cancel and Localizar buttons get the same design font and navy text.
    for (TSpeedButton* button : {B_OK, B_Cancela, B_Localiza}) {
        button->setFont(DesignFont(QStringLiteral("MS Sans Serif"), -11, true));
        ::SetFontColor(button, clNavy);
    }

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SetAlign(Panel1, TAlign::alTop);
    SetSize(Panel1, width(), 54);
    ComboBox1 = new TComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    SetBounds(ComboBox1, 6, 16, 150, 21);
    ComboBox2 = new TComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    SetBounds(ComboBox2, 160, 16, 90, 21);
    // Iniciado comes first here, so OperadorInicial 1 means a starts-with search, not Contendo as
    // in TF_PesquisaGlobal2.
    ComboBox2->SetItems({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"), QStringLiteral("="),
                         QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    Word_Search = new TEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    SetBounds(Word_Search, 254, 16, 160, 21);
    Word_Search->OnKeyPress = [this](QObject* sender, QChar& key) { Word_SearchKeyPress(sender, key); };
    Word_Search->OnChange = [this](QObject* sender) { Word_SearchChange(sender); };
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->Add(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_Enter));
    Localizar1->OnClick = [this](QObject* sender) { Localizar1Click(sender); };
    // The popup belongs to the edit here, not to the panel as in TF_PesquisaGlobal2.
    SetControlPopupMenu(Word_Search, PopupMenu2);
    RadioMaiuscula = BotaoDeCaixa(Panel1, "RadioMaiuscula", QStringLiteral("&Maiúsculas"), 2);
    RadioMaiuscula->SetChecked(true);
    RadioMinuscula = BotaoDeCaixa(Panel1, "RadioMinuscula", QStringLiteral("Mi&núsculas"), 18);
    RadioIdentico = BotaoDeCaixa(Panel1, "RadioIdentico", QStringLiteral("&Idêntico"), 34);

    SetAlign(DBGrid1, TAlign::alClient);
    DBGrid1->OnTitleClick = [this](const TColumn& column) { DBGrid1TitleClick(column); };
    // The grid's Pesquisar1 item is renamed Localizar and only clicks B_Localiza.
    Pesquisar1->SetCaption(QStringLiteral("&Localizar"));
    Pesquisar1->OnClick = [this](QObject* sender) { Pesquisar1Click(sender); };
    // Runs on every open of Query, so the ROWID columns of each new result are hidden again.
    Query->AfterOpen = [this](TDataSet* dataset) { QueryAfterOpen(dataset); };
    SetActiveControl(Word_Search);
}

QVariant TF_PesquisaGlobal5::Open(const QString& TextoSQL, int ColunaRetorno, int CampoInicial, int OperadorInicial,
                                  bool ExibePesquisa, const QString& CampoOrdem)
{
    // The column name goes between quotes as the caller gave it, trimmed.
    const QString ordem = CampoOrdem.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + NomeEntreAspas(Apara(CampoOrdem));
    // MontaEsqueleto gets the ORDER BY text, or an empty text when CampoOrdem is empty.
    MontaEsqueleto(TextoSQL, ordem);
    Query->Open();
    B_Localiza->setVisible(ExibePesquisa);
    Panel1->setVisible(ExibePesquisa);
    Pesquisar1->SetEnabled(ExibePesquisa);
    if (ExibePesquisa) {
        QStringList campos;
        // Holds the index of the last ROWID column found, or -1 when there is none.
        int rowid = -1;
        for (int i = 0; i < Query->FieldCount(); ++i) {
            campos.append(Query->Fields(i)->FieldName());
            if (EhRowid(campos.last())) rowid = i;
        }
        ComboBox1->SetItems(campos);
        // The initial field is selected on the full list, before the ROWID item is removed, so
        // CampoInicial counts the ROWID column too. With fields ROWID, CODIGO and NOME,
        // CampoInicial 2 selects CODIGO.
        ComboBox1->SetItemIndex(CampoInicial - 1);
        if (rowid >= 0) ComboBox1->DeleteItem(rowid);
        ComboBox2->SetItemIndex(OperadorInicial - 1);
    }
    // FormShow reads this while the dialog is being shown, so it is set before MostraEEscolhe.
    pesquisaExibida_ = ExibePesquisa;
    return MostraEEscolhe(ColunaRetorno);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    const QString campo = NomeEntreAspas(ComboBox1->Text());
    QString valor = Word_Search->Text();
    QString coluna = campo;
    // With Maiúsculas, field NOME and text 'pneu', the condition compares Upper of the quoted NOME
    // with 'PNEU', so the stored letter case no longer matters. Idêntico compares column and value
    // as they are.
    if (RadioMaiuscula->Checked()) {
        valor = MaiusculasAZ(valor);
        coluna = QStringLiteral("Upper(") + campo + QLatin1Char(')');
    } else if (RadioMinuscula->Checked()) {
        valor = MinusculasAZ(valor);
        coluna = QStringLiteral("Lower(") + campo + QLatin1Char(')');
    }
    AplicaCondicao(coluna, ComboBox2->Text(), valor);

    // One row confirms the dialog; from the second on the search stops silently.
    int linhas = 0;
    // Counts rows from the first one. At the second row, the cursor goes back to the first row
    // before Abort(), so the grid is left on its top row. With no rows, nothing is confirmed and
    // the empty grid stays.
    for (Query->First(); !Query->Eof(); Query->Next()) {
        if (++linhas >= 2) {
            Query->First();
            Abort();
        }
    }
    // A single match confirms the dialog through B_OK, as if the user had pressed OK on that row.
    if (linhas == 1) B_OK->Click();
}

void TF_PesquisaGlobal5::Pesquisar1Click(QObject*) { B_Localiza->Click(); }

void TF_PesquisaGlobal5::Localizar1Click(QObject*)
{
    B_Localiza->Click();
    DBGrid1->SetFocus();
}

void TF_PesquisaGlobal5::Word_SearchKeyPress(QObject*, QChar& Key)
{
    // Only Enter (character 13) is handled. Key is cleared so the keystroke is not passed on, and
    // then the search runs.
    if (Key != QChar(13)) return;
    Key = QChar();
    B_Localiza->Click();
}

// The button is enabled exactly when the edit is not empty.
void TF_PesquisaGlobal5::Word_SearchChange(QObject*) { B_Localiza->SetEnabled(!Word_Search->Text().isEmpty()); }

void TF_PesquisaGlobal5::DBGrid1TitleClick(const TColumn& Column) { OrdenaPorColuna(Column.FieldName); }

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet*)
{
    // Grid column positions need not match field positions, so each column is checked by its own
    // field name.
    const QList<TColumn>& colunas = DBGrid1->Columns();
    for (int i = 0; i < colunas.size(); ++i)
        if (EhRowid(colunas[i].FieldName)) DBGrid1->SetColumnVisible(i, false);
}

void TF_PesquisaGlobal5::FormShow(QObject*)
{
    // SelectAll makes the next keystroke replace the previous search text. Without the search
    // panel, focus goes to the grid so a row can be picked.
    if (pesquisaExibida_) {
        Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else {
        DBGrid1->SetFocus();
    }
}
