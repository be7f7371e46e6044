#pragma once
#include "framework/U_Relatorio_Default.h"

#include <QPointer>


// The printed list of tire locations: code and description of every row of
// the location list's table, under the frame's header and footer. Printing
// leaves the table, and the list's grid, on the row the user had chosen.
class TF_Relatorio_Localizacao : public TF_Relatorio_Default {
    Q_OBJECT
public:
    // tabela: the location list's TB_Localizacao.
    explicit TF_Relatorio_Localizacao(TDataSet* tabela, QObject* owner = nullptr);

    // The name of its print jobs and PDF files.
    static inline const QString Titulo = QStringLiteral("Localização de Pneus");

    ReportBand* QRBand1;        // column header
    ReportLine* QRShape3;
    ReportLabel* QRLabel2;
    ReportLabel* QRLabel3;
    ReportLine* QRShape4;
    ReportBand* QRBand3;        // detail
    ReportDataText* QRDBText1;  // CODIGO_LOCALIZACAO
    ReportDataText* QRDBText2;  // DESCRICAO
};

// The listing being printed, while a print runs.
extern QPointer<TF_Relatorio_Localizacao> F_Relatorio_Localizacao;
