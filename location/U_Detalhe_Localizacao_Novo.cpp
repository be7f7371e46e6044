#include "location/U_Detalhe_Localizacao_Novo.h"

#include "location/U_Localizacao_Novo.h"
#include "platform/db/query.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/messagebox.h"

QPointer<TF_Detalhe_Localizacao_Novo> F_Detalhe_Localizacao_Novo;

namespace {
// The search box's bookmark: taken on entering the box, used and released at its close-up.
TBookmark g_marcador;

enum : int { kSim = 0, kNao = 1 };   // the yes/no columns are stored inverted
}

TF_Detalhe_Localizacao_Novo::TF_Detalhe_Localizacao_Novo(QObject* owner) : TF_Detail_Grid(owner)
{
    setObjectName(QStringLiteral("F_Detalhe_Localizacao_Novo"));
    SetCaption(QStringLiteral("Detalhe Localização"));
    SetClientSize(486, 141);
    SetSize(B_Cancela, 77, 25);
    OnCreate = [this](QObject* sender) { FormCreate(sender); };

    Label1 = new TLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SetBounds(Label1, 59, 22, 33, 13);
    Label1->SetCaption(QStringLiteral("Código"));
    Label2 = new TLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    SetBounds(Label2, 35, 49, 57, 13);
    Label2->SetCaption(QStringLiteral("Localização"));

    DBEdit1 = new TDBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    SetBounds(DBEdit1, 98, 18, 46, 21);
    DBEdit1->SetDataField(QStringLiteral("CODIGO_LOCALIZACAO"));
    DBEdit2 = new TDBEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    SetBounds(DBEdit2, 98, 45, 383, 21);
    DBEdit2->SetDataField(QStringLiteral("DESCRICAO"));
    Label1->SetFocusControl(DBEdit1);
    Label2->SetFocusControl(DBEdit2);

    wwDBLookupComboDlg1 = new TwwDBLookupComboDlg(this);
    wwDBLookupComboDlg1->setObjectName(QStringLiteral("wwDBLookupComboDlg1"));
    SetBounds(wwDBLookupComboDlg1, 145, 18, 19, 21);
    wwDBLookupComboDlg1->SetCaption(QStringLiteral("Pesquisa Situação"));
    wwDBLookupComboDlg1->SetSelected({{QStringLiteral("CODIGO_LOCALIZACAO"), 10, QStringLiteral("Código")},
                                      {QStringLiteral("DESCRICAO"), 40, QStringLiteral("Descrição")}});
    wwDBLookupComboDlg1->SetLookupField(QStringLiteral("CODIGO_LOCALIZACAO"));
    wwDBLookupComboDlg1->SetMaxDialogHeight(209);
    wwDBLookupComboDlg1->SetShowButton(true);
    TB_Pesquisa = new TTable(this);
    TB_Pesquisa->setObjectName(QStringLiteral("TB_Pesquisa"));
    TB_Pesquisa->SetDatabaseName(QStringLiteral("Data_Base"));
    TB_Pesquisa->SetTableName(QStringLiteral("ZEPRA_FRO.LOCALIZACAO"));
    wwDBLookupComboDlg1->SetLookupTable(TB_Pesquisa);

    auto novaCaixa = [this](const char* name, QRect geometry, const QString& caption) {
        auto* box = new TCheckBox(this);
        box->setObjectName(QLatin1String(name));
        SetBounds(box, geometry.x(), geometry.y(), geometry.width(), geometry.height());
        box->setText(caption);
        return box;
    };
    CheckBox1 = novaCaixa("CheckBox1", {99, 74, 116, 17}, QStringLiteral("Permite Montagem"));
    CheckBox2 = novaCaixa("CheckBox2", {216, 74, 110, 17}, QStringLiteral("Motivo Retirada"));
    CheckBox3 = novaCaixa("CheckBox3", {338, 74, 131, 17}, QStringLiteral("Relatório Gerencial"));
    // The places were drawn for a narrower font: a box moves right as far as
    // the text of the box before it needs, so that no two texts touch.
    constexpr int kEspaco = 12;
    for (TCheckBox* anterior = nullptr; TCheckBox* caixa : {CheckBox1, CheckBox2, CheckBox3}) {
        caixa->resize(qMax(caixa->width(), caixa->sizeHint().width()), caixa->height());
        if (anterior)
            caixa->move(qMax(caixa->x(), anterior->x() + anterior->width() + kEspaco), caixa->y());
        anterior = caixa;
    }

    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, wwDBLookupComboDlg1);
    setTabOrder(wwDBLookupComboDlg1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);

    CheckBox1->OnExit = [this](QObject* sender) { CheckBox1Exit(sender); };
    CheckBox2->OnExit = [this](QObject* sender) { CheckBox2Exit(sender); };
    CheckBox3->OnExit = [this](QObject* sender) { CheckBox3Exit(sender); };
    wwDBLookupComboDlg1->OnEnter = [this](QObject* sender) { wwDBLookupComboDlg1Enter(sender); };
    wwDBLookupComboDlg1->OnCloseUp = [this](QObject* sender, TDataSet* lookup, TDataSet* fill, bool modified) {
        wwDBLookupComboDlg1CloseUp(sender, lookup, fill, modified);
    };
}

TF_Detalhe_Localizacao_Novo* TF_Detalhe_Localizacao_Novo::CriaPara(TF_Localizacao_Novo* lista, QObject* owner)
{
    auto* editor = CreateForm<TF_Detalhe_Localizacao_Novo>(owner);
    editor->LigaA(lista);
    F_Detalhe_Localizacao_Novo = editor;
    return editor;
}

void TF_Detalhe_Localizacao_Novo::LigaA(TF_Localizacao_Novo* lista)
{
    lista_ = lista;
    DBEdit1->SetDataSource(lista->DS_Localizacao);
    DBEdit2->SetDataSource(lista->DS_Localizacao);
}

TDataSet* TF_Detalhe_Localizacao_Novo::Tabela() const { return lista_->TB_Localizacao; }

QList<TF_Detalhe_Localizacao_Novo::Caixa> TF_Detalhe_Localizacao_Novo::Caixas() const
{
    return {{CheckBox1, QStringLiteral("PERMITE_MONTAGEM_PNEU")},
            {CheckBox2, QStringLiteral("SOLICITA_MOTIVO_RETIRADA")},
            {CheckBox3, QStringLiteral("EMITE_RELATORIO_GERENCIAL")}};
}

void TF_Detalhe_Localizacao_Novo::FormCreate(QObject*)
{
    PrimeiroCampo = DBEdit1;
}

void TF_Detalhe_Localizacao_Novo::FormActivate(QObject* Sender)
{
    TF_Detail_Grid::FormActivate(Sender);
    if (lista_->Operacao == 1)
        DesmarcaCaixas();
    else
        MarcaCaixasPelasColunas();
    estadosMostrados_ = EstadosDasCaixas();
    PassoDoCodigo();
}

void TF_Detalhe_Localizacao_Novo::MarcaCaixasPelasColunas()
{
    for (const Caixa& caixa : Caixas()) {
        const qint64 valor = Tabela()->FieldByName(caixa.coluna)->AsInteger();   // empty reads as 0
        if (valor == kSim) caixa.box->setChecked(true);
        else if (valor == kNao) caixa.box->setChecked(false);
        // any other value leaves the box as it was
    }
}

// 0 and 1 are shown as they are, an empty column as 0; a box keeps its state
// for any other value.
bool TF_Detalhe_Localizacao_Novo::CaixaMostraColuna(const Caixa& caixa) const
{
    const qint64 valor = Tabela()->FieldByName(caixa.coluna)->AsInteger();
    return valor == kSim || valor == kNao;
}

QList<bool> TF_Detalhe_Localizacao_Novo::EstadosDasCaixas() const
{
    QList<bool> estados;
    for (const Caixa& caixa : Caixas()) estados << caixa.box->isChecked();
    return estados;
}

void TF_Detalhe_Localizacao_Novo::DesmarcaCaixas()
{
    for (const Caixa& caixa : Caixas()) caixa.box->setChecked(false);
}

void TF_Detalhe_Localizacao_Novo::GravaColuna(const Caixa& caixa)
{
    // The focus also leaves a box while the editor closes, after the row was saved or dropped.
    const TDataSetState estado = Tabela()->State();
    if (estado != TDataSetState::dsEdit && estado != TDataSetState::dsInsert) return;
    Tabela()->FieldByName(caixa.coluna)->SetAsInteger(caixa.box->isChecked() ? kSim : kNao);
}

// A row without a code gets a fresh one from the server; the search box is
// only for rows that already have one.
void TF_Detalhe_Localizacao_Novo::PassoDoCodigo()
{
    TField* codigo = lista_->TB_LocalizacaoCODIGO_LOCALIZACAO;
    if (codigo->AsInteger() != 0) {
        wwDBLookupComboDlg1->setEnabled(true);
        return;
    }
    TQuery consulta;
    consulta.SetDatabaseName(QStringLiteral("Data_Base"));
    consulta.SQL().Add(QStringLiteral("SELECT ZEPRA_FRO.ultima_localizacao CODIGO FROM DUAL"));
    consulta.Open();
    codigo->SetAsInteger(consulta.FieldByName(QStringLiteral("CODIGO"))->AsInteger());
    consulta.Close();
    wwDBLookupComboDlg1->setEnabled(false);
}

// The boxes' columns are saved as shown, even when the focus never left a
// box; but a value a box cannot show stays unless the user changed that box.
void TF_Detalhe_Localizacao_Novo::GravaCaixas()
{
    const QList<Caixa> caixas = Caixas();
    for (int i = 0; i < caixas.size(); ++i) {
        const bool mudada = caixas[i].box->isChecked() != estadosMostrados_.value(i);
        if (mudada || CaixaMostraColuna(caixas[i])) GravaColuna(caixas[i]);
    }
}

bool TF_Detalhe_Localizacao_Novo::DeixaORegistro()
{
    if (!Tabela()->Modified() && EstadosDasCaixas() == estadosMostrados_) return true;
    switch (MessageDlg(QStringLiteral("O registro em edição tem alterações não gravadas. "
                                      "Deseja gravá-las antes de passar para o registro escolhido?"),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel, 0)) {
    case mrYes:
        GravaCaixas();
        Tabela()->Post();
        return true;
    case mrNo:
        Tabela()->Cancel();
        return true;
    default:
        return false;
    }
}

void TF_Detalhe_Localizacao_Novo::B_OKClick(QObject* Sender)
{
    GravaCaixas();
    TF_Detail_Grid::B_OKClick(Sender);
    PassoDoCodigo();
    if (lista_->Operacao == 1) DesmarcaCaixas();
}

void TF_Detalhe_Localizacao_Novo::CheckBox1Exit(QObject*) { GravaColuna(Caixas()[0]); }
void TF_Detalhe_Localizacao_Novo::CheckBox2Exit(QObject*) { GravaColuna(Caixas()[1]); }
void TF_Detalhe_Localizacao_Novo::CheckBox3Exit(QObject*) { GravaColuna(Caixas()[2]); }

void TF_Detalhe_Localizacao_Novo::wwDBLookupComboDlg1Enter(QObject*)
{
    g_marcador = Tabela()->GetBookmark();
    // The search starts afresh, on the location being edited.
    TB_Pesquisa->Close();
    TB_Pesquisa->Open();
    if (TB_Pesquisa->BookmarkValid(g_marcador)) TB_Pesquisa->GotoBookmark(g_marcador);
}

// A choice moves the list's table to the chosen location, once the user has
// said what becomes of the changes not saved yet; no choice leaves it on (or
// takes it back to) the bookmarked one.
void TF_Detalhe_Localizacao_Novo::wwDBLookupComboDlg1CloseUp(QObject* Sender, TDataSet* LookupTable, TDataSet*, bool Modified)
{
    DBEdit1->setFocus();
    const TBookmark destino = Modified ? LookupTable->GetBookmark() : g_marcador;
    TB_Pesquisa->Close();
    g_marcador.reset();
    const TBookmark atual = Tabela()->GetBookmark();
    if (destino && !(atual && atual->key == destino->key) && DeixaORegistro()) Tabela()->GotoBookmark(destino);
    FormActivate(Sender);
}
