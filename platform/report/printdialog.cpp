#include "platform/report/printdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

PrintDialog::PrintDialog(QWidget* parent) : QDialog(parent), printerBox_(new QComboBox(this)), copiesBox_(new QSpinBox(this))
{
    setWindowTitle(QStringLiteral("Imprimir"));
    printerBox_->setObjectName(QStringLiteral("printers"));
    printerBox_->setMinimumContentsLength(30);
    copiesBox_->setObjectName(QStringLiteral("copies"));
    copiesBox_->setRange(1, 999);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Impressora:"), printerBox_);
    form->addRow(QStringLiteral("Número de &cópias:"), copiesBox_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

bool PrintDialog::Execute()
{
    printers_ = Printers::Installed();
    const std::optional<ReportPrinter> defaultPrinter = Printers::Default();
    printerBox_->clear();
    for (const ReportPrinter& printer : printers_) {
        printerBox_->addItem(printer.IsPdf() ? QStringLiteral("%1 (%2)").arg(printer.Name(), printer.PdfPath()) : printer.Name());
        if (defaultPrinter && printer.Name() == defaultPrinter->Name())
            printerBox_->setCurrentIndex(printerBox_->count() - 1);
    }
    return exec() == QDialog::Accepted;
}

std::optional<ReportPrinter> PrintDialog::Printer() const
{
    const int index = printerBox_->currentIndex();
    if (index < 0 || index >= printers_.size())
        return std::nullopt;
    return printers_[index];
}

int PrintDialog::Copies() const { return copiesBox_->value(); }

void PrintDialog::SetCopies(int copies) { copiesBox_->setValue(copies); }
