/*
 * Lays out the inconsistency report entirely in code: paper, margins, and three bands (page
 * header, detail, page footer) whose items are placed by coordinates in the same units as
 * PaperSize. The helpers in the anonymous namespace build fonts, labels, data fields and lines,
 * which turns the constructor into a list of positions. Callers fill pplbEmpresa and pplbPeriodo,
 * and PrintReport sends the result to a printer or a preview according to DeviceType.
 */
#include "errors/RelatorioInconsistencias.h"

namespace {

// Takes a fractional point size; bold and italic are off unless asked for.
QFont Arial(double pontos, bool negrito = false, bool italico = false)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(pontos);
    fonte.setBold(negrito);
    fonte.setItalic(italico);
    return fonte;
}

// A text of its own width, or as wide as its text when no width is given.
template <class Texto>
Texto* NovoTexto(ReportBand* banda, const QString& nome, const QFont& fonte, double left, double top, double width = 0,
                 Qt::Alignment alinhamento = Qt::AlignLeft)
{
    // Texto must be a report item built from a band and a name. The band is given as its parent,
    // so the band owns the item.
    auto* texto = new Texto(banda, nome);
    texto->Font = fonte;
    texto->Left = left;
    texto->Top = top;
    texto->Width = width;
    // A width of zero or less means AutoSize. For example, the "Empresa:" label grows to fit its
    // text, while pplbEmpresa keeps its fixed 113.242.
    texto->AutoSize = width <= 0;
    texto->Alignment = alinhamento;
    return texto;
}

ReportLabel* NovoRotulo(ReportBand* banda, const QString& nome, const QString& texto, const QFont& fonte, double left,
                        double top, double width = 0, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto* rotulo = NovoTexto<ReportLabel>(banda, nome, fonte, left, top, width, alinhamento);
    rotulo->Caption = texto;
    return rotulo;
}

ReportDataText* NovoCampo(ReportBand* banda, const QString& campo, double left, double width, Qt::Alignment alinhamento)
{
    // The item name is "ppDB" followed by the field name, for example "ppDBCHAVE". Every field
    // sits at the top of the detail band in Arial 8.
    auto* texto = NovoTexto<ReportDataText>(banda, QStringLiteral("ppDB") + campo, Arial(8), left, 0, width, alinhamento);
    texto->DataField = campo;
    return texto;
}

void NovaLinha(ReportBand* banda, const QString& nome, double left, double top)
{
    auto* linha = new ReportLine(banda, nome);
    linha->Left = left;
    linha->Top = top;
    // Every rule gets the same width and weight; only its position varies.
    linha->Width = 202.142;
    linha->Weight = 0.75;
}

}  // namespace

TRelatorioInconsistencias::TRelatorioInconsistencias(QObject* owner) : Report(owner)
{
    setObjectName(QStringLiteral("Relatorio"));
    Title = QStringLiteral("Inconsistências Contábeis");
    PaperSize = QSizeF(210.079, 296.863);
    Margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    Font = Arial(8);

    // The header's 38.1 height holds the title, the company and period rows, the column titles at
    // 33.338 and the closing rule at 37.306.
    Cabecalho = new ReportBand(this, BandKind::PageHeader, QStringLiteral("ppHeaderBand1"));
    Cabecalho->Height = 38.1;
    NovoRotulo(Cabecalho, QStringLiteral("ppLabel1"), QStringLiteral("Relação Inconsistências Contabilização"),
               Arial(14, true), 99.748, 11.377, 97.102, Qt::AlignRight);
    NovaLinha(Cabecalho, QStringLiteral("ppLine1"), 0.265, 18.256);
    NovoRotulo(Cabecalho, QStringLiteral("ppLabel2"), QStringLiteral("Empresa:"), Arial(9, false, true), 0.794, 20.638);
    pplbEmpresa = NovoRotulo(Cabecalho, QStringLiteral("pplbEmpresa"), QStringLiteral("-"), Arial(9, false, true), 15.61,
                             20.638, 113.242);
    NovoRotulo(Cabecalho, QStringLiteral("ppLabel3"), QStringLiteral("Período:"), Arial(9, false, true), 2.117, 25.4);
    pplbPeriodo = NovoRotulo(Cabecalho, QStringLiteral("pplbPeriodo"), QStringLiteral("-"), Arial(9, false, true), 15.61,
                             25.4, 67.733);
    NovaLinha(Cabecalho, QStringLiteral("ppLine2"), 0, 32.808);
    // The column titles mostly share their left edge with the detail field below them. Chave is
    // the exception: its field is right-aligned from 30.956 with width 17.463, so it ends near
    // 48.4, under the title at 40.217.
    const struct {
        const char* nome;
        const char* titulo;
        double left;
    } colunas[] = {
        {"ppLabel4", "Empresa", 0.794},  {"ppLabel5", "Data", 13.229},       {"ppLabel6", "Chave", 40.217},
        {"ppLabel7", "Espécie", 49.477}, {"ppLabel8", "Documento", 86.519}, {"ppLabel9", "Descrição", 107.95},
    };
    for (const auto& coluna : colunas)
        NovoRotulo(Cabecalho, QString::fromUtf8(coluna.nome), QString::fromUtf8(coluna.titulo), Arial(8), coluna.left, 33.338);
    NovaLinha(Cabecalho, QStringLiteral("ppLine3"), 0, 37.306);

    // The detail height of 3.704 is one Arial 8 line; the memo below carries any extra lines of a
    // long description.
    Detalhe = new ReportBand(this, BandKind::Detail, QStringLiteral("ppDetailBand1"));
    Detalhe->Height = 3.704;
    NovoCampo(Detalhe, QStringLiteral("CODIGO_EMPRESA"), 0.529, 11.113, Qt::AlignRight);
    NovoCampo(Detalhe, QStringLiteral("DATA"), 13.229, 16.933, Qt::AlignLeft);
    NovoCampo(Detalhe, QStringLiteral("CHAVE"), 30.956, 17.463, Qt::AlignRight);
    NovoCampo(Detalhe, QStringLiteral("ESPECIE"), 49.213, 35.983, Qt::AlignLeft);
    NovoCampo(Detalhe, QStringLiteral("DOCUMENTO"), 86.519, 20.638, Qt::AlignLeft);
    // The memo is bound to DESCRICAO_ERRO, the full column brought in by i.*, not to the
    // 250-character DESCRICAO shown in the review grid.
    Descricao = new ReportMemo(Detalhe, QStringLiteral("ppDBMemo1"));
    Descricao->DataField = QStringLiteral("DESCRICAO_ERRO");
    Descricao->Font = Arial(8);
    Descricao->Left = 107.95;
    Descricao->Width = 85.461;

    Rodape = new ReportBand(this, BandKind::PageFooter, QStringLiteral("ppFooterBand1"));
    Rodape->Height = 5.027;
    NovaLinha(Rodape, QStringLiteral("ppLine4"), 0, 0);
    NovoRotulo(Rodape, QStringLiteral("ppLabel10"), QStringLiteral("Zepra - Sistemas Corporativos - RB"), Arial(9), 0, 0.529,
               52.652);
    NovoRotulo(Rodape, QStringLiteral("ppLabel11"), QStringLiteral("Emissão:"), Arial(9), 138.377, 0.529);
    // Prints the system date when the report runs. Its Kind is set after creation because
    // NovoTexto only sets layout.
    auto* emissao = NovoTexto<ReportSysData>(Rodape, QStringLiteral("ppSystemVariable1"), Arial(9), 153.723, 0.529, 16.404);
    emissao->Kind = SystemDataKind::Date;
    NovoRotulo(Rodape, QStringLiteral("ppLabel12"), QStringLiteral("Pag.:"), Arial(9), 178.859, 0.529);
    // The page number is right-aligned in a narrow fixed width just before the page's right edge.
    auto* pagina = NovoTexto<ReportSysData>(Rodape, QStringLiteral("ppSystemVariable2"), Arial(9), 194.998, 0.529, 1.852,
                                            Qt::AlignRight);
    pagina->Kind = SystemDataKind::PageNumber;
}

void TRelatorioInconsistencias::PrintReport()
{
    // Any value other than exactly "Printer", including the default "Screen", opens a preview.
    if (DeviceType == QStringLiteral("Printer"))
        Print();
    else
        Preview();
}
