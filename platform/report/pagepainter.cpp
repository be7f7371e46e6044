#include "platform/report/pagepainter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;

void paintText(QPainter& painter, const PageItem& item, const QRectF& box, double dotsPerMillimetre)
{
    QFont font(item.font);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    // The layout already broke the lines; each is placed by hand so that
    // trailing blanks keep their width (they matter to right-aligned titles).
    const QStringList lines = item.text.split(QLatin1Char('\n'));
    double baseline = box.top() + metrics.ascent();
    for (const QString& line : lines) {
        double x = box.left();
        if (item.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double free = box.width() - metrics.horizontalAdvance(line);
            x += (item.alignment & Qt::AlignRight) ? free : free / 2;
        }
        painter.drawText(QPointF(x, baseline), line);
        baseline += item.lineHeight * dotsPerMillimetre;
    }
}

void paintLine(QPainter& painter, const PageItem& item, const QRectF& box, double dotsPerMillimetre)
{
    QPen pen(Qt::black);
    pen.setWidthF(item.lineWeight * kMillimetresPerInch / kPointsPerInch * dotsPerMillimetre);
    pen.setStyle(item.lineStyle);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const double y = box.center().y();
    painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    painter.setPen(Qt::black);
}

}

void PaintPage(QPainter& painter, const ReportPage& page, double dotsPerMillimetre)
{
    painter.setPen(Qt::black);
    for (const PageItem& item : page.items) {
        const QRectF box(item.rect.left() * dotsPerMillimetre, item.rect.top() * dotsPerMillimetre,
                         item.rect.width() * dotsPerMillimetre, item.rect.height() * dotsPerMillimetre);
        switch (item.kind) {
        case PageItemKind::Text:
            paintText(painter, item, box, dotsPerMillimetre);
            break;
        case PageItemKind::Image:
            if (!item.image.isNull())
                painter.drawImage(box, item.image);
            break;
        case PageItemKind::Line:
            paintLine(painter, item, box, dotsPerMillimetre);
            break;
        }
    }
}

void PaintPages(QPainter& painter, QPagedPaintDevice& device, const PreparedReport& report, int repeats)
{
    const double dotsPerMillimetre = device.logicalDpiX() / kMillimetresPerInch;
    bool first = true;
    for (int copy = 0; copy < repeats; ++copy) {
        for (const ReportPage& page : report.pages) {
            if (!first)
                device.newPage();
            first = false;
            PaintPage(painter, page, dotsPerMillimetre);
        }
    }
}
