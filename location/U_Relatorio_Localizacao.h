#pragma once
#include "framework/U_Relatorio_Default.h"

#include <QPointer>


// The printed list of tire locations: code and description of every row of
// the location list's table, under the frame's header and footer. Printing
// walks the table itself and leaves it on its last row.
class TF_Relatorio_Localizacao : public TF_Relatorio_Default {
    Q_OBJECT
public:
    // tabela: the location list's TB_Localizacao.
    explicit TF_Relatorio_Localizacao(TDataSet* tabela, QObject* owner = nullptr);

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
