#pragma once
#include "platform/ui/wincontrol.h"

#include <QComboBox>

// A drop-down list: the user picks one of its entries and types nothing.
class TComboBox : public TWinControl<QComboBox> {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent);

    QStringList Items() const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& item) { addItem(item); }
    void DeleteItem(int index);
    void Clear() { clear(); }
    // -1: nothing chosen. An index outside the list chooses nothing.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    // The chosen entry; empty when nothing is chosen.
    QString Text() const { return currentText(); }
};
