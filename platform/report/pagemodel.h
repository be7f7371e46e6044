#pragma once
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// What a report looks like once laid out: pages of drawn items, every
// position in millimetres from the paper's top-left corner. Devices only
// render this; tests read it.
enum class PageItemKind { Text, Image, Line };

struct PageItem {
    PageItemKind kind = PageItemKind::Text;
    QString name;                  // the element that produced it ("QRLabel1")
    QRectF rect;                   // millimetres
    // Text: one or more lines already wrapped by the layout, separated by '\n'.
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    double lineHeight = 0;         // millimetres between the baselines of wrapped lines
    // Image: stretched to rect; a null image draws nothing.
    QImage image;
    // Line: horizontal, through the vertical centre of rect.
    Qt::PenStyle lineStyle = Qt::SolidLine;
    double lineWeight = 0;         // points
};

struct ReportPage {
    QList<PageItem> items;
    // The first item of that name, or null.
    const PageItem* Find(const QString& name) const;
    QList<const PageItem*> FindAll(const QString& name) const;
};

struct PreparedReport {
    QSizeF paperSize;              // millimetres
    QList<ReportPage> pages;
    QString documentName;
};
