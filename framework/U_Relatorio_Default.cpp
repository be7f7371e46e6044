/*
 * Lays out the default report in code: page setup, a page-header band with the logo image, the
 * right-aligned title and a rule, and a page-footer band with fixed captions, the print date and
 * time, and the page number. Both the report's BeforePrint hook and the header band's BeforePrint
 * hook call CarregaLogotipo. QRImage1's Tag lets the first of those calls fetch the logo and turns
 * every later call into a no-op, so the fetch happens at most once per report object.
 */
#include "framework/U_Relatorio_Default.h"

#include "module/U_RotinasServidor.h"

namespace {

// Stands in the logo box until CarregaLogotipo replaces or clears it; it is
// never printed.
QImage ImagemDeProjeto()
{
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::lightGray);
    return imagem;
}

// Every footer caption shares the 4.5 height and AutoSize, and only its name, text and position
// vary. That height is also the one the two system-data fields use, so captions and values sit on
// one row.
ReportLabel* NovoRotulo(ReportBand* banda, const QString& nome, const QString& texto, double left, double top)
{
    auto* rotulo = new ReportLabel(banda, nome);
    rotulo->Caption = texto;
    rotulo->Left = left;
    rotulo->Top = top;
    rotulo->Height = 4.5;
    rotulo->AutoSize = true;
    return rotulo;
}

}

TF_Relatorio_Default::TF_Relatorio_Default(QObject* owner) : Report(owner)
{
    setObjectName(QStringLiteral("F_Relatorio_Default"));
    PaperSize = QSizeF(210.0, 297.0);
    Margins = QMarginsF(10.0, 10.0, 10.0, 10.0);
    Font = QFont(QStringLiteral("Arial"));
    Font.setPointSizeF(10);
    FirstPageHeader = true;
    LastPageFooter = true;
    PrintIfEmpty = false;
    Copies = 1;
    // The report-level hook runs before printing starts, and the header band's hook runs again for
    // each page header. Both call CarregaLogotipo, and its Tag guard makes every call after the
    // first return at once.
    BeforePrint = [this](bool& PrintReport) { F_Relatorio_DefaultBeforePrint(PrintReport); };

    QRBand2 = new ReportBand(this, BandKind::PageHeader, QStringLiteral("QRBand2"));
    QRBand2->Height = 14.82;
    QRBand2->BeforePrint = [this](bool& PrintBand) { QRBand2BeforePrint(PrintBand); };

    QRImage1 = new ReportImage(QRBand2, QStringLiteral("QRImage1"));
    QRImage1->Left = 0.5;
    QRImage1->Top = 0.5;
    QRImage1->Width = 38.6;
    QRImage1->Height = 12.44;
    QRImage1->Picture = ImagemDeProjeto();

    QRLabel1 = new ReportLabel(QRBand2, QStringLiteral("QRLabel1"));
    QRLabel1->Caption = QStringLiteral("Título do Relatório");
    // The title takes its horizontal place from the band's right edge, so it sets no Left. With
    // AutoSize and right alignment, a longer caption grows leftwards.
    QRLabel1->AlignToBandRight = true;
    QRLabel1->Top = 5.3;
    QRLabel1->Height = 6.4;
    QRLabel1->AutoSize = true;
    QRLabel1->Stretch = true;
    QRLabel1->WordWrap = true;
    QRLabel1->Alignment = Qt::AlignRight;
    QFont titulo(QStringLiteral("Tahoma"));
    titulo.setPointSizeF(14);
    QRLabel1->Font = titulo;

    QRShape1 = new ReportLine(QRBand2, QStringLiteral("QRShape1"));
    QRShape1->Left = -0.8;
    QRShape1->Top = 12.96;
    // QRShape2 in the footer uses the same 197.4 width, so the rules under the header and above
    // the footer have one length.
    QRShape1->Width = 197.4;
    QRShape1->Height = 1.3;

    QRBand4 = new ReportBand(this, BandKind::PageFooter, QStringLiteral("QRBand4"));
    QRBand4->Height = 9.0;

    QRShape2 = new ReportLine(QRBand4, QStringLiteral("QRShape2"));
    QRShape2->Left = -1.3;
    // A negative Top puts the footer rule at the very top edge of the footer band, above the
    // captions at 1.1.
    QRShape2->Top = -0.3;
    QRShape2->Width = 197.4;
    QRShape2->Height = 0.6;

    QRLabel4 = NovoRotulo(QRBand4, QStringLiteral("QRLabel4"), QStringLiteral("ZEPRA - Sistemas Corporativos"), 0.5, 1.1);
    // Each caption sits just left of its value: "Emissão:" at 112.4 comes before the date and time
    // at 128.1, and "Página:" at 167.2 comes before the right-aligned page number.
    QRLabel5 = NovoRotulo(QRBand4, QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 112.4, 1.1);

    QRSysData1 = new ReportSysData(QRBand4, QStringLiteral("QRSysData1"));
    QRSysData1->Kind = SystemDataKind::DateTime;
    QRSysData1->Left = 128.1;
    QRSysData1->Top = 1.1;
    QRSysData1->Width = 31.8;
    QRSysData1->Height = 4.5;

    QRLabel6 = NovoRotulo(QRBand4, QStringLiteral("QRLabel6"), QStringLiteral("Página:"), 167.2, 1.1);

    QRSysData2 = new ReportSysData(QRBand4, QStringLiteral("QRSysData2"));
    QRSysData2->Kind = SystemDataKind::PageNumber;
    // The page number is anchored to the band's right edge and right-aligned, so going from 9 to
    // 10 pages keeps the digits flush on the right.
    QRSysData2->AlignToBandRight = true;
    QRSysData2->Top = 1.1;
    QRSysData2->Width = 7.9;
    QRSysData2->Height = 4.5;
    QRSysData2->Alignment = Qt::AlignRight;
}

void TF_Relatorio_Default::CarregaLogotipo()
{
    // A disabled QRImage1 returns here before any fetch, so a derived report that turns the logo
    // off never asks for it. Any Tag other than 0 means a call has already been made for this
    // object.
    if (!QRImage1->Enabled || QRImage1->Tag != 0)
        return;
    // Marked before the attempt, so that a failed fetch is not repeated on every page.
    QRImage1->Tag = 1;
    // Without a logo the box stays empty: the design-time picture is never printed.
    QRImage1->Picture = QImage();
    // Picture was cleared above, so a null result from LogotipoEmpresa and a thrown exception both
    // end with the same empty box.
    try {
        if (const std::unique_ptr<QImage> logotipo = LogotipoEmpresa())
            QRImage1->Picture = *logotipo;
    } catch (...) {
        // The report prints without a logo; nobody is told.
    }
}

// The PrintReport flag is left as given, so this hook never stops the report from printing.
void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(bool&) { CarregaLogotipo(); }

// Like the report hook, this one leaves PrintBand untouched, so the header always prints with or
// without a logo.
void TF_Relatorio_Default::QRBand2BeforePrint(bool&) { CarregaLogotipo(); }
