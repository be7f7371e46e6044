#include "platform/ui/celltooltip.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {

bool IsCut(const QAbstractItemView& view, const QModelIndex& index, const QString& text, const QRect& shown)
{
    if (text.contains(QLatin1Char('\n')))
        return true;
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view.font());
    // The room the item's text is drawn in: the cell less the style's margins.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return metrics.horizontalAdvance(text) > shown.width() - 2 * margin;
}

// Tooltips read markup; a cell's text is shown as it is, wrapped at its blanks.
QString AsTooltip(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p>%1</p>").arg(escaped);
}

}  // namespace

void ShowCutCellText(const QAbstractItemView& view, const QHelpEvent& event)
{
    const QModelIndex index = view.indexAt(event.pos());
    const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
    const QRect shown = view.visualRect(index) & view.viewport()->rect();
    if (text.isEmpty() || !IsCut(view, index, text, shown)) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(event.globalPos(), AsTooltip(text), view.viewport(), shown);
}
