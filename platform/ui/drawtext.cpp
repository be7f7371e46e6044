/*
 * Draws or measures text on a QPainter in the manner of the DT_ flags. It maps the flags to Qt
 * alignment and wrapping, and expands tabs when asked. With DT_CALCRECT it only sets the rect's
 * right and bottom to the text's extent. Otherwise it draws the text clipped to the rect.
 */
#include "platform/ui/drawtext.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kTabColumns = 8;

QString ExpandTabs(const QString& text)
{
    QString result;
    int column = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('\t')) {
            // Tab stops fall every 8 columns. At column 3, a tab adds 5 spaces and reaches column
            // 8. A newline resets the count.
            const int spaces = kTabColumns - column % kTabColumns;
            result += QString(spaces, QLatin1Char(' '));
            column += spaces;
        } else {
            result += c;
            column = (c == QLatin1Char('\n')) ? 0 : column + 1;
        }
    }
    return result;
}

int QtFlags(unsigned flags)
{
    // The text is always top-aligned; no vertical DT flag is mapped.
    int qt = Qt::AlignTop;
    if (flags & DT_RIGHT)
        qt |= Qt::AlignRight;
    else if (flags & DT_CENTER)
        qt |= Qt::AlignHCenter;
    else
        qt |= Qt::AlignLeft;
    if (flags & DT_WORDBREAK)
        qt |= Qt::TextWordWrap;
    // Without DT_NOPREFIX, an ampersand marks a mnemonic rather than being shown.
    if (!(flags & DT_NOPREFIX))
        qt |= Qt::TextShowMnemonic;
    return qt;
}

}  // namespace

void DrawText(QPainter* painter, const QFont& font, const QString& text, TRect& rect, unsigned flags)
{
    const QString shown = (flags & DT_EXPANDTABS) ? ExpandTabs(text) : text;
    const int qtFlags = QtFlags(flags);
    if (flags & DT_CALCRECT) {
        const QFontMetrics metrics(font);
        // Without word breaks the box is 2^20 wide, so no line wraps. With word breaks the rect's
        // own width is used, at least 1.
        const int width = (flags & DT_WORDBREAK) ? qMax(rect.Width(), 1) : 1 << 20;
        const QRect box(0, 0, width, 1 << 20);
        // Measuring left-aligned keeps alignment from shifting the extent. Only its width and
        // height are added to Left and Top.
        const int measureFlags = (qtFlags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        const QRect extent = metrics.boundingRect(box, measureFlags, shown);
        rect.Right = rect.Left + extent.width();
        rect.Bottom = rect.Top + extent.height();
        return;
    }
    // With no painter or an empty rect, nothing is drawn.
    if (!painter || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    painter->save();
    painter->setFont(font);
    painter->setClipRect(rect.ToQRect(), Qt::IntersectClip);
    painter->drawText(rect.ToQRect(), qtFlags, shown);
    painter->restore();
}
