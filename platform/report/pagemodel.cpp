/*
 * Finds the items a page holds by the name of the element that produced them, returning pointers
 * into the page's own item list.
 */
#include "platform/report/pagemodel.h"

const PageItem* ReportPage::Find(const QString& name) const
{
    for (const PageItem& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

QList<const PageItem*> ReportPage::FindAll(const QString& name) const
{
    QList<const PageItem*> found;
    for (const PageItem& item : items) {
        if (item.name == name)
            found << &item;
    }
    return found;
}
