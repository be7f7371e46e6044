#pragma once
#include "platform/report/report.h"

// The printed list of accounting inconsistencies: A4, a header with the
// company and the period, one detail per row with the whole description
// wrapped, and a footer with the date of issue and the page number.
class TRelatorioInconsistencias : public Report {
    Q_OBJECT
public:
    explicit TRelatorioInconsistencias(QObject* owner);

    ReportBand* Cabecalho;
    ReportLabel* pplbEmpresa;
    ReportLabel* pplbPeriodo;
    ReportBand* Detalhe;
    ReportMemo* Descricao;
    ReportBand* Rodape;

    // Where printing goes: "Screen" (a preview, as stored) or "Printer".
    QString DeviceType = QStringLiteral("Screen");
    // Prints on the output device.
    void PrintReport();
};
