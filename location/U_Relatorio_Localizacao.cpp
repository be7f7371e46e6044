/*
 * Builds the tire location listing on top of the default report frame. It resizes the inherited
 * title and footer pieces and adds a column header band with two dotted rules and the "Código" and
 * "Descrição" titles. It also adds a detail band whose two data texts print CODIGO_LOCALIZACAO and
 * DESCRICAO for each row of the dataset passed in. The two helpers below give every rule and every
 * title the same style, so each call only chooses the name, the text and the position.
 */
#include "location/U_Relatorio_Localizacao.h"

namespace {

// Each rule starts at the band's left edge with a fixed hairline height; the callers pass
// BandWidth() so the rule spans the whole band.
ReportLine* NovaLinhaPontilhada(ReportBand* banda, const QString& nome, double top, double largura)
{
    auto* linha = new ReportLine(banda, nome);
    linha->Style = Qt::DotLine;
    linha->Left = 0;
    linha->Top = top;
    linha->Width = largura;
    linha->Height = 0.79;
    return linha;
}

ReportLabel* NovoTitulo(ReportBand* banda, const QString& nome, const QString& texto, double left)
{
    auto* rotulo = new ReportLabel(banda, nome);
    rotulo->Caption = texto;
    rotulo->Left = left;
    // All titles share one top offset, so the two column headings stand on the same line.
    rotulo->Top = 4.76;
    rotulo->AutoSize = true;
    return rotulo;
}

}

QPointer<TF_Relatorio_Localizacao> F_Relatorio_Localizacao;

TF_Relatorio_Localizacao::TF_Relatorio_Localizacao(TDataSet* tabela, QObject* owner) : TF_Relatorio_Default(owner)
{
    setObjectName(QStringLiteral("F_Relatorio_Localizacao"));
    Title = Titulo;
    // The data texts bind by field name, so this dataset must have fields named CODIGO_LOCALIZACAO
    // and DESCRICAO.
    DataSet = tabela;

    QRBand2->Height = 12.96;
    QRImage1->Height = 12.17;
    QRLabel1->Caption = QStringLiteral("Relatório Localização Agregados  ");
    QRShape1->Top = 11.38;

    QRBand1 = new ReportBand(this, BandKind::ColumnHeader, QStringLiteral("QRBand1"));
    QRBand1->Height = 10.58;
    QRShape3 = NovaLinhaPontilhada(QRBand1, QStringLiteral("QRShape3"), 3.44, BandWidth());
    QRLabel2 = NovoTitulo(QRBand1, QStringLiteral("QRLabel2"), QStringLiteral("Código"), 0.79);
    QRLabel3 = NovoTitulo(QRBand1, QStringLiteral("QRLabel3"), QStringLiteral("Descrição"), 12.70);
    QRShape4 = NovaLinhaPontilhada(QRBand1, QStringLiteral("QRShape4"), 9.26, BandWidth());

    QRBand3 = new ReportBand(this, BandKind::Detail, QStringLiteral("QRBand3"));
    QRBand3->Height = 5.03;

    QRDBText1 = new ReportDataText(QRBand3, QStringLiteral("QRDBText1"));
    QRDBText1->DataField = QStringLiteral("CODIGO_LOCALIZACAO");
    QRDBText1->Left = 0.26;
    QRDBText1->Top = 0;
    QRDBText1->Width = 10.85;
    // The code is right-aligned in a box that ends at 0.26 + 10.85 = 11.11, left of the
    // description at 13.76, so codes of different lengths end at the same edge.
    QRDBText1->Alignment = Qt::AlignRight;
    QRDBText1->WordWrap = true;

    QRDBText2 = new ReportDataText(QRBand3, QStringLiteral("QRDBText2"));
    QRDBText2->DataField = QStringLiteral("DESCRICAO");
    QRDBText2->Left = 13.76;
    QRDBText2->Top = 0;
    QRDBText2->AutoSize = true;
    QRDBText2->WordWrap = true;

    QRBand4->Height = 14.02;
    QRLabel4->Left = -0.53;
    // From the right edge leftwards, each text a blank (1 mm at 10 points)
    // clear of the next: the page number's box holds "9999" (7.85 mm), the
    // moment of printing takes 32.36 mm, "Página:" 11.96 mm, "Emissão:" 14.5 mm.
    QRSysData2->Width = 7.9;
    // Worked example: QRSysData1 ends at 135.7 + 32.4 = 168.1, one blank before QRLabel6 at 169.1,
    // and QRLabel5 ends at 120.2 + 14.5 = 134.7, one blank before QRSysData1.
    QRLabel6->Left = 169.1;
    QRSysData1->Left = 135.7;
    QRSysData1->Width = 32.4;
    QRLabel5->Left = 120.2;
}
