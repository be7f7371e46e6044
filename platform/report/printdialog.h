#pragma once
#include "platform/report/printers.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

// The print dialog: a choice among the installed printers (the system's and
// the PDF printer, which Qt's own dialog does not know) and a number of copies.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintDialog(QWidget* parent = nullptr);

    // Reads the installed printers again, selects the default one and shows
    // the dialog modally. False when the user cancels.
    bool Execute();

    std::optional<ReportPrinter> Printer() const;   // none when no printer is installed
    int Copies() const;
    void SetCopies(int copies);

private:
    QComboBox* printerBox_;
    QSpinBox* copiesBox_;
    QList<ReportPrinter> printers_;
};
