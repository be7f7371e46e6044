/*
 * Shows a prepared report in a dialog one page at a time. The constructor builds a toolbar
 * (previous, next, caption, close) above a scroll area that holds a label, then shows the first
 * page. ShowPage clamps the requested index, renders that page through RenderPage into the label,
 * and updates the caption and which buttons are enabled. RenderPage sizes a white image from the
 * paper size in millimetres at screen density and has PaintPage draw onto it. pageIndex_ is the
 * state that the buttons and ShowPage share.
 */
#include "platform/report/reportpreview.h"

#include "platform/report/pagepainter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Screen density in dots per millimetre: 96 dots per inch divided by 25.4 mm per inch, about 3.78,
// so an A4 width of 210 mm gives 794 pixels.
constexpr double kScreenDotsPerMillimetre = 96.0 / 25.4;
}

ReportPreview::ReportPreview(PreparedReport report, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), pageView_(new QLabel), pageCaption_(new QLabel),
      previous_(new QPushButton(QStringLiteral("&Anterior"))), next_(new QPushButton(QStringLiteral("&Próxima")))
{
    setWindowTitle(report_.documentName);
    auto* close = new QPushButton(QStringLiteral("&Fechar"));
    // ShowPage's clamp pulls back an index past either end, so these buttons need no check of
    // their own.
    connect(previous_, &QPushButton::clicked, this, [this] { ShowPage(pageIndex_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { ShowPage(pageIndex_ + 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(previous_);
    toolbar->addWidget(next_);
    toolbar->addWidget(pageCaption_);
    toolbar->addStretch();
    toolbar->addWidget(close);

    auto* scroll = new QScrollArea;
    scroll->setWidget(pageView_);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addWidget(scroll);
    resize(860, 900);
    // This comes last because ShowPage touches the label, the caption and both buttons, which must
    // all exist by then.
    ShowPage(0);
}

void ReportPreview::ShowPage(int index)
{
    const int count = static_cast<int>(report_.pages.size());
    // A report with no pages leaves pageIndex_ at -1 and disables both directions, since there is
    // no page to clamp to.
    if (count == 0) {
        pageCaption_->setText(QStringLiteral("Nenhuma página"));
        previous_->setEnabled(false);
        next_->setEnabled(false);
        return;
    }
    pageIndex_ = std::clamp(index, 0, count - 1);
    pageView_->setPixmap(QPixmap::fromImage(RenderPage(pageIndex_)));
    // The label takes the pixmap's size, so the scroll area can scroll over a page larger than the
    // window.
    pageView_->adjustSize();
    pageCaption_->setText(QStringLiteral("Página %1 de %2").arg(pageIndex_ + 1).arg(count));
    previous_->setEnabled(pageIndex_ > 0);
    next_->setEnabled(pageIndex_ < count - 1);
}

QImage ReportPreview::RenderPage(int index) const
{
    const QSize size(qRound(report_.paperSize.width() * kScreenDotsPerMillimetre),
                     qRound(report_.paperSize.height() * kScreenDotsPerMillimetre));
    QImage image(size, QImage::Format_RGB32);
    // The image records the density it is drawn at: 3.78 times 1000 rounds to 3780 dots per metre.
    image.setDotsPerMeterX(qRound(kScreenDotsPerMillimetre * 1000));
    image.setDotsPerMeterY(qRound(kScreenDotsPerMillimetre * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // index must lie within the pages, which ShowPage guarantees by clamping first.
    PaintPage(painter, report_.pages[index], kScreenDotsPerMillimetre);
    return image;
}
