/*
 * Implements the search box: a line edit whose trailing ellipsis action, F4 or Alt+Down runs
 * DropDown. DropDown opens the lookup dataset if needed and shows a modal LookupDialog that lists
 * it through a data source and grid. On OK it copies the lookup field of the dataset's current row
 * into the edit. The dialog is destroyed before the text is set and before the close-up reaction
 * runs.
 */
#include "platform/ui/lookupcombo.h"

#include "platform/db/field.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/reaction.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QIcon EllipsisIcon()
{
    // A 12×12 transparent pixmap with three 2-pixel black squares at x 1, 5 and 9 along the same
    // row.
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int x : {1, 5, 9})
        painter.drawRect(x, 8, 2, 2);
    return QIcon(pixmap);
}

// The dialog of the search box: the lookup dataset in a grid, OK and Cancel.
class LookupDialog : public TForm {
public:
    explicit LookupDialog(QObject* owner) : TForm(owner)
    {
        setObjectName(QStringLiteral("LookupDialog"));
        SetBorderIcons(biSystemMenu);
        SetPosition(TPosition::poScreenCenter);
        source = new TDataSource(this);
        grid = new TwwDBGrid(this);
        grid->setObjectName(QStringLiteral("LookupGrid"));
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->SetDataSource(source);
        grid->OnDblClick = [this](QObject*) { SetModalResult(mrOk); };
        // Enter chooses the row, Esc leaves with no choice, as the buttons do.
        grid->OnKeyPress = [this](QObject*, QChar& key) {
            if (key == QChar(13) || key == QChar(27)) {
                SetModalResult(key == QChar(13) ? mrOk : mrCancel);
                // Clearing the key marks Enter or Esc as handled here.
                key = QChar();
            }
        };
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] { SetModalResult(mrOk); });
        connect(buttons, &QDialogButtonBox::rejected, this, [this] { SetModalResult(mrCancel); });
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(grid);
        layout->addWidget(buttons);
    }

    void Prepare(const QString& caption, TDataSet* table, const QList<TColumn>& columns, int maxHeight)
    {
        SetCaption(caption);
        source->SetDataSet(table);
        grid->SetColumns(columns);
        // Width example: a 30-pixel row header with columns of 80 and 100 gives 30 + 12 + 80 + 100
        // = 222; any total below 200 is raised to 200.
        int width = grid->verticalHeader()->width() + 12;
        for (int i = 0; i < grid->Columns().size(); ++i)
            width += grid->columnWidth(i);
        // The height limit counts the whole window, frame and caption included.
        const int wanted = 240;
        // Height is 240 unless a positive MaxDialogHeight is lower: 180 gives 180, while 300 or 0
        // gives 240.
        SetOuterSize(qMax(width, 200), maxHeight > 0 ? qMin(wanted, maxHeight) : wanted);
        grid->setFocus();
    }

    TDataSource* source;
    TwwDBGrid* grid;
};

}  // namespace

TwwDBLookupComboDlg::TwwDBLookupComboDlg(QWidget* parent) : TWinControl<QLineEdit>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    button_ = addAction(EllipsisIcon(), QLineEdit::TrailingPosition);
    connect(button_, &QAction::triggered, this, [this] { React(this, [this] { DropDown(); }); });
}

TwwDBLookupComboDlg::~TwwDBLookupComboDlg() = default;

bool TwwDBLookupComboDlg::ShowButton() const
{
    return button_->isVisible();
}

void TwwDBLookupComboDlg::SetShowButton(bool show)
{
    button_->setVisible(show);
}

void TwwDBLookupComboDlg::keyPressEvent(QKeyEvent* event)
{
    const bool dropKey = event->key() == Qt::Key_F4 ||
                         (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    if (dropKey) {
        React(this, [this] { DropDown(); });
        // The drop key is consumed and never reaches the line edit.
        return;
    }
    TWinControl<QLineEdit>::keyPressEvent(event);
}

void TwwDBLookupComboDlg::DropDown()
{
    TDataSet* table = lookupTable_.data();
    // lookupTable_ is a QPointer, so a destroyed dataset counts as none: only the warning shows
    // and no close-up is raised.
    if (!table) {
        MessageDlg(QStringLiteral("Nenhuma tabela de pesquisa foi informada!"), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    // Opened so the grid has rows; the dataset stays open after the dialog closes.
    if (!table->Active())
        table->Open();
    // The dialog has no owner; the unique_ptr deletes it even if showing it throws.
    std::unique_ptr<LookupDialog> dialog(CreateForm<LookupDialog>(nullptr));
    dialog->Prepare(caption_, table, selected_, maxDialogHeight_);
    const bool modified = dialog->ShowModal() == mrOk;
    // Destroyed before the text changes and the close-up runs; the dataset keeps the row the grid
    // moved to.
    dialog.reset();
    if (modified)
        if (TField* field = table->FindField(lookupField_))
            setText(field->AsString());
    if (OnCloseUp)
        OnCloseUp(this, table, nullptr, modified);
}
