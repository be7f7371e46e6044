#pragma once
#include "platform/report/report.h"

// The base of the module's printed listings: A4 portrait with 10 mm margins,
// a page header with the company logo, the title and a rule, and a page
// footer with the product line, the moment of printing and the page number.
// A listing derives from it, names its dataset, sets the title and adds its
// column header and detail bands.
class TF_Relatorio_Default : public Report {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject* owner = nullptr);

    ReportBand* QRBand2;        // page header
    ReportImage* QRImage1;      // company logo; disable it to print without one
    ReportLabel* QRLabel1;      // title
    ReportLine* QRShape1;
    ReportBand* QRBand4;        // page footer
    ReportLine* QRShape2;
    ReportLabel* QRLabel4;      // product line
    ReportLabel* QRLabel5;
    ReportSysData* QRSysData1;  // moment of printing
    ReportLabel* QRLabel6;
    ReportSysData* QRSysData2;  // page number

    // Puts the current company's logo into QRImage1, once per report object.
    void CarregaLogotipo();
    void F_Relatorio_DefaultBeforePrint(bool& PrintReport);
    void QRBand2BeforePrint(bool& PrintBand);
};
