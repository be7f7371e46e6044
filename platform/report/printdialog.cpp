/*
 * Builds a modal dialog that lists the installed printers, then a final PDF-file entry, with a
 * spin box for the number of copies. Execute refills the list from Printers on each call,
 * preselects the default and runs the dialog. accept turns the selected row into chosen_, asking
 * for a file name when the last entry is picked. Combo row i stands for printers_[i] and the row
 * after them for the file, so the combo and printers_ must be filled together.
 */
#include "platform/report/printdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

PrintDialog::PrintDialog(QWidget* parent)
    : QDialog(parent), printerBox_(new QComboBox(this)), copiesBox_(new QSpinBox(this)), notice_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Imprimir"));
    printerBox_->setObjectName(QStringLiteral("printers"));
    printerBox_->setMinimumContentsLength(30);
    copiesBox_->setObjectName(QStringLiteral("copies"));
    // The lower bound keeps Copies at one or more, which Report::Print requires.
    copiesBox_->setRange(1, 999);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    // Stays hidden until Execute finds no installed printer.
    notice_->hide();
    // Starting folder of the save dialog; AskFileName replaces it with the folder of each accepted
    // file.
    fileFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Impressora:"), printerBox_);
    form->addRow(QStringLiteral("Número de &cópias:"), copiesBox_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice_);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

bool PrintDialog::Execute()
{
    // Read again on every call, so printers added or removed since the last call are offered, and
    // printers_ matches the rows added below.
    printers_ = Printers::Installed();
    const std::optional<ReportPrinter> defaultPrinter = Printers::Default();
    printerBox_->clear();
    for (const ReportPrinter& printer : printers_) {
        printerBox_->addItem(printer.IsPdf() ? QStringLiteral("%1 (%2)").arg(printer.Name(), printer.PdfPath()) : printer.Name());
        // Matching is by name. Every PDF printer shares one name, so the configured PDF printer
        // that Default returns first is matched too.
        if (defaultPrinter && printer.Name() == defaultPrinter->Name())
            printerBox_->setCurrentIndex(printerBox_->count() - 1);
    }
    // The file entry is always last, at index printers_.size(), which FileChosen relies on.
    printerBox_->addItem(QStringLiteral("Arquivo PDF..."));
    // Without a default printer the file entry starts selected.
    if (!defaultPrinter)
        printerBox_->setCurrentIndex(printerBox_->count() - 1);
    notice_->setText(printers_.isEmpty() ? QStringLiteral("Nenhuma impressora instalada: o relatório pode ser gravado em arquivo PDF.")
                                         : QString());
    notice_->setVisible(printers_.isEmpty());
    // The notice's visibility changes the dialog's height, so the size is recomputed before
    // showing it.
    adjustSize();
    return exec() == QDialog::Accepted;
}

// With two printers, rows 0 and 1 are printers and row 2 is the file entry.
bool PrintDialog::FileChosen() const { return printerBox_->currentIndex() == printers_.size(); }

void PrintDialog::accept()
{
    if (!FileChosen()) {
        // Any row other than the file entry indexes printers_ directly.
        chosen_ = printers_.at(printerBox_->currentIndex());
        QDialog::accept();
        return;
    }
    // Without a name the user is back in this dialog, to choose again.
    const QString path = AskFileName();
    // Returning without QDialog::accept leaves the print dialog open.
    if (path.isEmpty())
        return;
    chosen_ = ReportPrinter::Pdf(path);
    QDialog::accept();
}

QString PrintDialog::AskFileName()
{
    QFileDialog dialog(this, QStringLiteral("Salvar como PDF"), fileFolder_);
    dialog.setObjectName(QStringLiteral("pdfFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Documentos PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("&Nome:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("&Tipo:"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("&Pasta:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Salvar"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    // The suggested name is placed in fileFolder_, the dialog's starting folder.
    if (!DocumentName.isEmpty())
        dialog.selectFile(DocumentName + QStringLiteral(".pdf"));
    // A cancelled save dialog yields an empty path, which accept treats as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    // The next AskFileName in this dialog opens in the same folder.
    fileFolder_ = QFileInfo(path).absolutePath();
    return path;
}

int PrintDialog::Copies() const { return copiesBox_->value(); }

void PrintDialog::SetCopies(int copies) { copiesBox_->setValue(copies); }
