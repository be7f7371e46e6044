#pragma once
#include "platform/db/dataset.h"
#include "platform/ui/datasetmodel.h"
#include "platform/ui/events.h"
#include "platform/ui/wincontrol.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>

class QAction;

// (sender, lookup dataset, fill dataset, modified: the user made a choice)
using TCloseUpEvent = std::function<void(QObject* Sender, TDataSet* LookupTable, TDataSet* FillTable, bool Modified)>;

// A search box: an edit with a button that opens a modal dialog listing the
// lookup dataset in the Selected columns. Moving in the dialog's grid moves
// the lookup dataset; OK (or Enter, or a double-click) is a choice: the box
// then shows the chosen row's LookupField. The close-up reaction follows
// either way, with Modified telling whether a choice was made.
// Without a lookup dataset the button only warns "No lookup table
// specified!" and raises no close-up.
class TwwDBLookupComboDlg : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TwwDBLookupComboDlg(QWidget* parent);
    ~TwwDBLookupComboDlg() override;

    QString Caption() const { return caption_; }   // the dialog's caption
    void SetCaption(const QString& caption) { caption_ = caption; }
    const QList<TColumn>& Selected() const { return selected_; }   // the dialog's columns
    void SetSelected(const QList<TColumn>& columns) { selected_ = columns; }
    QString LookupField() const { return lookupField_; }
    void SetLookupField(const QString& field) { lookupField_ = field; }
    TDataSet* LookupTable() const { return lookupTable_.data(); }
    void SetLookupTable(TDataSet* table) { lookupTable_ = table; }
    bool ShowButton() const;
    void SetShowButton(bool show);
    int MaxDialogHeight() const { return maxDialogHeight_; }
    void SetMaxDialogHeight(int height) { maxDialogHeight_ = height; }

    TCloseUpEvent OnCloseUp;

    // What the button, F4 and Alt+Down do.
    void DropDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* button_;
    QString caption_;
    QList<TColumn> selected_;
    QString lookupField_;
    int maxDialogHeight_ = 0;   // 0: no limit
    QPointer<TDataSet> lookupTable_;
};
