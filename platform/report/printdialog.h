#pragma once
#include "platform/report/printers.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;

// The print dialog: a choice among the installed printers (the system's and
// the PDF printer, which Qt's own dialog does not know) and a PDF file whose
// name a save dialog asks for, so that a machine without printers can still
// print; and a number of copies.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintDialog(QWidget* parent = nullptr);

    // Offered as the PDF file's name, in the user's documents folder.
    QString DocumentName;

    // Reads the installed printers again, selects the default one (the PDF
    // file when there is none, saying so) and shows the dialog modally.
    // False when the user cancels.
    bool Execute();

    // Where the last accepted Execute sends the pages; none before one.
    std::optional<ReportPrinter> Printer() const { return chosen_; }
    int Copies() const;
    void SetCopies(int copies);

    void accept() override;

private:
    bool FileChosen() const;
    // Asks for the PDF file's name; empty when the user gives none.
    QString AskFileName();

    QComboBox* printerBox_;
    QSpinBox* copiesBox_;
    QLabel* notice_;
    QList<ReportPrinter> printers_;
    std::optional<ReportPrinter> chosen_;
    QString fileFolder_;   // where the last PDF file went
};
