/*
 * The list window of tire locations. It builds TB_Localizacao over ZEPRA_FRO.LOCALIZACAO with
 * persistent fields, a data source for the inherited grid, and a print dialog. FormCreate opens
 * the table and creates the record editor, which EditorCriado also creates again whenever it is
 * missing. The New and Alter buttons set Operacao (1 or 2; each activation resets it to 0) before
 * handing the table to the editor, whose activation reads Operacao to decide whether to clear its
 * boxes. Printing builds a report over the same table, and destruction closes the table and
 * releases the editor.
 */
#include "location/U_Localizacao_Novo.h"

#include "location/U_Detalhe_Localizacao_Novo.h"
#include "location/U_Relatorio_Localizacao.h"
#include "platform/report/printdialog.h"
#include "platform/ui/controllayout.h"

#include <memory>

QPointer<TF_Localizacao_Novo> F_Localizacao_Novo;

namespace {
// Creates a field owned by the table and named after the table plus the column, e.g.
// "TB_LocalizacaoDESCRICAO", so the table must be named before this is called. An empty label or a
// width of 0 leaves the field's default.
TField* CampoPersistente(TTable* table, const QString& name, TFieldType type, bool required,
                         const QString& label, int width, bool visible)
{
    auto* field = new TField(table, name, type, table);
    field->setObjectName(table->objectName() + name);
    field->SetRequired(required);
    if (!label.isEmpty()) field->SetDisplayLabel(label);
    if (width > 0) field->SetDisplayWidth(width);
    field->SetVisible(visible);
    return field;
}
}

TF_Localizacao_Novo::TF_Localizacao_Novo(QObject* owner) : TF_Entry_Grid(owner)
{
    setObjectName(QStringLiteral("F_Localizacao_Novo"));
    SetCaption(QStringLiteral("Localização do Pneu"));
    SetOuterSize(594, 378);
    L_Titulo->SetCaption(QStringLiteral("Localização "));
    L_Titulo->SetColorHigh(Qt::black);
    L_Titulo->SetColorShadow(Qt::white);
    SetSize(B_Exclui, 68, 25);
    SetSize(B_Sair, 68, 25);

    TB_Localizacao = new TTable(this);
    TB_Localizacao->setObjectName(QStringLiteral("TB_Localizacao"));
    TB_Localizacao->SetDatabaseName(QStringLiteral("Data_Base"));
    TB_Localizacao->SetTableName(QStringLiteral("ZEPRA_FRO.LOCALIZACAO"));
    TB_LocalizacaoCODIGO_LOCALIZACAO = CampoPersistente(TB_Localizacao, QStringLiteral("CODIGO_LOCALIZACAO"),
                                                        TFieldType::ftFloat, true, QStringLiteral("Código"), 7, true);
    TB_LocalizacaoDESCRICAO = CampoPersistente(TB_Localizacao, QStringLiteral("DESCRICAO"), TFieldType::ftString, true,
                                               QStringLiteral("Localização"), 67, true);
    TB_LocalizacaoDESCRICAO->SetSize(30);
    // The three yes/no columns get no label or width; the editor writes them through its check
    // boxes.
    TB_LocalizacaoPERMITE_MONTAGEM_PNEU = CampoPersistente(TB_Localizacao, QStringLiteral("PERMITE_MONTAGEM_PNEU"),
                                                           TFieldType::ftFloat, false, {}, 0, false);
    TB_LocalizacaoSOLICITA_MOTIVO_RETIRADA = CampoPersistente(TB_Localizacao, QStringLiteral("SOLICITA_MOTIVO_RETIRADA"),
                                                              TFieldType::ftFloat, false, {}, 0, false);
    TB_LocalizacaoEMITE_RELATORIO_GERENCIAL = CampoPersistente(TB_Localizacao, QStringLiteral("EMITE_RELATORIO_GERENCIAL"),
                                                               TFieldType::ftFloat, false, {}, 0, true);

    DS_Localizacao = new TDataSource(this);
    DS_Localizacao->setObjectName(QStringLiteral("DS_Localizacao"));
    DS_Localizacao->SetDataSet(TB_Localizacao);
    // With AutoEdit off, the bound edits do not start editing the row by themselves.
    DS_Localizacao->SetAutoEdit(false);

    DBGrid_Table->SetDataSource(DS_Localizacao);
    // The grid shows only the code and the description, not the three yes/no columns.
    DBGrid_Table->SetColumns({{QStringLiteral("CODIGO_LOCALIZACAO"), 7, QStringLiteral("Código")},
                              {QStringLiteral("DESCRICAO"), 67, QStringLiteral("Localização")}});

    PrintDialog1 = new PrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->DocumentName = TF_Relatorio_Localizacao::Titulo;

    B_Print->OnClick = [this](QObject* sender) { B_PrintClick(sender); };
    OnDestroy = [this](QObject* sender) { FormDestroy(sender); };
}

void TF_Localizacao_Novo::FormCreate(QObject* Sender)
{
    TF_Entry_Grid::FormCreate(Sender);
    // The table is opened before the editor is created and bound to DS_Localizacao.
    TB_Localizacao->Open();
    EditorCriado();
}

TF_Detalhe_Localizacao_Novo* TF_Localizacao_Novo::Editor() const { return editor_.data(); }

TF_Detalhe_Localizacao_Novo* TF_Localizacao_Novo::EditorCriado()
{
    // After a failed creation step there is no editor yet: make it on first use.
    if (!editor_) editor_ = TF_Detalhe_Localizacao_Novo::CriaPara(this, Owner());
    return editor_;
}

void TF_Localizacao_Novo::FormActivate(QObject* Sender)
{
    TF_Entry_Grid::FormActivate(Sender);
    Operacao = 0;
}

void TF_Localizacao_Novo::B_NovoClick(QObject* Sender)
{
    TF_Entry_Grid::B_NovoClick(Sender);
    // Operacao is set after the base click and before the editor receives the dataset: with 1 the
    // editor clears its boxes on activation, and with any other value it sets them from the
    // columns.
    Operacao = 1;
    EditorCriado()->NovoRegistro(DS_Localizacao->DataSet());
}

void TF_Localizacao_Novo::B_AlteraClick(QObject* Sender)
{
    TF_Entry_Grid::B_AlteraClick(Sender);
    Operacao = 2;
    EditorCriado()->AlteraRegistro(DS_Localizacao->DataSet());
}

void TF_Localizacao_Novo::B_PrintClick(QObject*)
{
    if (!PrintDialog1->Execute()) return;
    // The printer is copied out of the dialog before the report is built. The report is owned by
    // this method and is destroyed when the method returns.
    const ReportPrinter impressora = *PrintDialog1->Printer();
    const auto relatorio = std::make_unique<TF_Relatorio_Localizacao>(TB_Localizacao, Owner());
    F_Relatorio_Localizacao = relatorio.get();
    relatorio->Copies = PrintDialog1->Copies();
    // On the printer or the PDF file the user chose, not only the system's default printer.
    impressora.Print(relatorio->Prepare(), relatorio->Copies);
}

void TF_Localizacao_Novo::FormDestroy(QObject*)
{
    TB_Localizacao->Close();
    // The editor is released only when there still is one.
    if (editor_) editor_->Release();
}
