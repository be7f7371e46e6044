/*
 * Shows the accounting inconsistencies the server has recorded, and can print them.
 * Q_Inconsistencia reads zepra_fis.inconsistencia_contabilizacao ordered by date and species. It
 * feeds the grid through DS_Inconsistencia and the report directly through its DataSet. Loaded
 * opens the query, FormCreate fixes the company and period texts, and BeforePrint copies those
 * texts into the report's labels each time it prints.
 */
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "module/U_RotinasServidor.h"
#include "platform/db/values.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/graphics.h"

#include <QHeaderView>

QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

namespace {

// Text to a number as the platform reads it: empty text is no number.
double StrToFloat(const QString& texto)
{
    // Blank or whitespace-only text throws EDatabaseError instead of converting. For example, " "
    // raises "' ' não é um número válido"; any other text goes to DbValue::ToFloat.
    if (texto.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("'%1' não é um número válido").arg(texto));
    return DbValue::ToFloat(texto);
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QObject* owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    SetOuterSize(663, 420);

    // The divider and the button are parented to ToolBar1, which comes from TF_Single_Form5.
    ToolButton1 = new TToolDivider(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));

    B_Imprime = new TSpeedButton(ToolBar1);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    SetSize(B_Imprime, 65, 26);
    B_Imprime->SetCaption(QStringLiteral("&Imprime"));
    B_Imprime->SetHint(QStringLiteral("Imprimir o relatório"));
    B_Imprime->SetShowHint(true);
    B_Imprime->setFont(DesignFont(QStringLiteral("MS Sans Serif"), -11, true));
    ::SetFontColor(B_Imprime, clNavy);
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };

    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->SetDatabaseName(QStringLiteral("Data_Base"));
    // The grid shows DESCRICAO, the first 250 characters of the description. The full
    // descricao_erro still arrives through i.* for the report's memo.
    for (const char* linha : {"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
                              "  from zepra_fis.inconsistencia_contabilizacao i", "order by i.data,", "         i.especie", " "})
        Q_Inconsistencia->SQL().Add(QString::fromUtf8(linha));

    DS_Inconsistencia = new TDataSource(this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

    cxGrid1 = new TcxGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    SetAlign(cxGrid1, TAlign::alClient);
    TcxGridDBTableView* view = cxGrid1->View();
    view->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    view->SetIndicator(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->SetDataSource(DS_Inconsistencia);
    view->SetColumns({{QStringLiteral("CODIGO_EMPRESA"), 10, QStringLiteral("Empresa")},
                      {QStringLiteral("DATA"), 10, QStringLiteral("Data")},
                      {QStringLiteral("CHAVE"), 10, QStringLiteral("Chave")},
                      {QStringLiteral("ESPECIE"), 10, QStringLiteral("Espécie")},
                      {QStringLiteral("DOCUMENTO"), 10, QStringLiteral("Documento")},
                      {QStringLiteral("DESCRICAO"), 10, QStringLiteral("Descrição")}});
    cxGrid1->SetColumnWidths({76, 74, 69, 126, 146});
    // The footer shows the row count under the CODIGO_EMPRESA column, prefixed with "Total: ".
    cxGrid1->SetFooterCount(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Total: "));

    Relatorio = new TRelatorioInconsistencias(this);
    Relatorio->DataSet = Q_Inconsistencia;
    // The report's bool argument is ignored, and Relatorio is passed on as the sender.
    Relatorio->BeforePrint = [this](bool&) { RelatorioBeforePrint(Relatorio); };
}

void TF_ProcessarContabilizacaoInconsistencia::Loaded()
{
    // The base form's Loaded runs first. An exception from opening the query then propagates out
    // of the window's creation.
    TF_Single_Form5::Loaded();
    Q_Inconsistencia->Open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    // EmpresaPadrao is read as text and then turned into a number. Blank text throws here and
    // fails FormCreate.
    TextoEmpresa = NomeEmpresa(StrToFloat(EmpresaPadrao().toString()));
    // Both ends of the period come from the server's current date-time, so the period covers the
    // single day on which the window was created.
    const QString inicio = FormatShortDate(DataHoraServidor());
    const QString fim = FormatShortDate(DataHoraServidor());
    TextoPeriodo = inicio + QStringLiteral(" a ") + fim;
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*)
{
    Relatorio->pplbEmpresa->Caption = TextoEmpresa;
    Relatorio->pplbPeriodo->Caption = TextoPeriodo;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    Relatorio->DeviceType = QStringLiteral("Printer");
    // DeviceType is now "Printer", so PrintReport calls Print, and BeforePrint fills the company
    // and period labels before the pages are produced.
    Relatorio->PrintReport();
}
