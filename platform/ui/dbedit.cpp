/*
 * Binds a line edit to a field through a TFieldDataLink. The link's callbacks load the field's
 * text and limits into the box, save the box's text back, and switch read-only with the edit
 * state. A key that would change the text first tries to start an edit. Leaving the box writes the
 * record, and a refused value pulls the focus back.
 */
#include "platform/ui/dbedit.h"

#include "platform/db/field.h"
#include "platform/ui/numericvalidator.h"

namespace {

// Whether a key press would change the text of an edit box.
bool ChangesText(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut))
        return true;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    const QString text = event->text();
    // Only printable characters count; a chord with Ctrl or Alt, such as Ctrl+S, does not.
    return !text.isEmpty() && text.front().isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

TDBEdit::TDBEdit(QWidget* parent)
    : TWinControl<QLineEdit>(parent),
      link_(new TFieldDataLink(this)),
      wholeNumbers_(new NumericValidator(true, this)),
      numbers_(new NumericValidator(false, this))
{
    setFocusPolicy(Qt::StrongFocus);
    link_->LoadFromField = [this] { Load(); };
    link_->SaveToField = [this] { Save(); };
    link_->EditingChanged = [this] { UpdateReadOnly(); };
    connect(this, &QLineEdit::textEdited, this, [this] { link_->Modified(); });
    UpdateReadOnly();
}

void TDBEdit::Load()
{
    TField* field = link_->Field();
    const bool text = field && field->DataType() == TFieldType::ftString && field->Size() > 0;
    // A non-text field, or a text field of size 0, gets 32767, QLineEdit's default limit.
    setMaxLength(text ? field->Size() : 32767);
    const TFieldType type = field ? field->DataType() : TFieldType::ftUnknown;
    // Integer fields take only whole numbers, float fields take decimals, and every other type
    // takes any text.
    setValidator(type == TFieldType::ftInteger ? wholeNumbers_ : type == TFieldType::ftFloat ? numbers_ : nullptr);
    setText(field ? field->AsString() : QString());
    UpdateReadOnly();
}

void TDBEdit::Save()
{
    link_->Field()->SetAsString(text());
}

void TDBEdit::UpdateReadOnly()
{
    setReadOnly(!link_->Editing() || !link_->Field());
}

void TDBEdit::keyPressEvent(QKeyEvent* event)
{
    if (ChangesText(event) && !link_->Editing()) {
        bool editing = false;
        // An edit starts only when the link can modify. If it does not start, the key is accepted
        // and dropped, so the read-only box is left as it was.
        React(this, [&] { editing = link_->CanModify() && link_->Edit(); });
        if (!editing) {
            event->accept();
            return;
        }
    }
    TWinControl<QLineEdit>::keyPressEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Switching windows or opening a popup leaves the record alone, since the focus comes back
    // afterwards.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        // A text the field refuses keeps the focus here.
        React(this, [this] {
            try {
                link_->UpdateRecord();
            } catch (...) {
                selectAll();
                setFocus(Qt::OtherFocusReason);
                // After the text is selected and the focus is back, the exception goes on out of
                // the reaction.
                throw;
            }
        });
    }
    TWinControl<QLineEdit>::focusOutEvent(event);
}
