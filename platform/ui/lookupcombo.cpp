#include "platform/ui/lookupcombo.h"

#include "platform/ui/messagebox.h"
#include "platform/ui/reaction.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>

namespace {

QIcon EllipsisIcon()
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int x : {1, 5, 9})
        painter.drawRect(x, 8, 2, 2);
    return QIcon(pixmap);
}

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
        return;
    }
    TWinControl<QLineEdit>::keyPressEvent(event);
}

void TwwDBLookupComboDlg::DropDown()
{
    if (!lookupTable_) {
        MessageDlg(QStringLiteral("No lookup table specified!"), TMsgDlgType::mtWarning, mbOK);
        return;
    }
}
