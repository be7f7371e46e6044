/*
 * Wraps a non-editable Qt combo box with an item-list interface in which -1 means nothing is
 * chosen.
 */
#include "platform/ui/combobox.h"

TComboBox::TComboBox(QWidget* parent) : TWinControl<QComboBox>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setEditable(false);
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i) items.append(itemText(i));
    return items;
}

void TComboBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
    // Replacing the items leaves nothing chosen, rather than the first entry.
    setCurrentIndex(-1);
}

void TComboBox::DeleteItem(int index)
{
    // Removing the chosen entry leaves nothing chosen rather than its neighbour.
    const bool chosen = index == currentIndex();
    // Entries after the removed one shift down, so removing entry 1 while entry 3 is chosen keeps
    // the same entry chosen, now at index 2.
    const int kept = chosen ? -1 : (index < currentIndex() ? currentIndex() - 1 : currentIndex());
    removeItem(index);
    setCurrentIndex(kept);
}

void TComboBox::SetItemIndex(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}
