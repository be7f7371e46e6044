/*
 * Each field adds itself to its dataset when built and removes itself when destroyed. Reads go
 * through Raw, which throws when the field has no dataset and otherwise takes the current record's
 * value at the field's position. Converted turns a value into the field's type, and writes pass
 * through it before they reach the dataset's SetCurrentValue.
 */
#include "platform/db/field.h"

#include "platform/base/exception.h"
#include "platform/db/dataset.h"
#include "platform/db/values.h"

TField::TField(TDataSet* dataset, const QString& fieldName, TFieldType type, QObject* owner)
    : QObject(owner), dataset_(dataset), fieldName_(fieldName), type_(type)
{
    setObjectName(fieldName);
    // A field built with no dataset stays usable for its display settings, but every read and
    // write of a value throws EDatabaseError.
    if (dataset_) dataset_->AddField(this);
}

TField::~TField()
{
    if (dataset_) dataset_->RemoveField(this);
}

int TField::Index() const
{
    // The position is looked up in the dataset's field list on each call, so it follows fields
    // being added or removed; it is -1 when there is no dataset or the field is not in the list.
    return dataset_ ? static_cast<int>(dataset_->fields_.indexOf(const_cast<TField*>(this))) : -1;
}

int TField::DisplayWidth() const
{
    // An explicit width wins. A string field falls back to its size, then to 20 when the size is
    // 0, and every other type except date-time gets 10.
    if (displayWidth_ > 0) return displayWidth_;
    switch (type_) {
    case TFieldType::ftString: return size_ > 0 ? size_ : 20;
    case TFieldType::ftDateTime: return 19;   // dd/mm/yyyy hh:mm:ss
    default: return 10;
    }
}

namespace {
QVariant Raw(const TField* field)
{
    if (!field->DataSet()) throw EDatabaseError(QStringLiteral("O campo '%1' não pertence a um conjunto de dados").arg(field->FieldName()));
    return field->DataSet()->CurrentValue(field->Index());
}
}

QVariant TField::Converted(const QVariant& value) const
{
    // Blank values become an invalid QVariant before the type switch, so null looks the same for
    // every type.
    if (DbValue::IsBlank(value)) return {};
    switch (type_) {
    case TFieldType::ftString: return DbValue::ToText(value);
    case TFieldType::ftInteger: return DbValue::ToInteger(value);
    case TFieldType::ftFloat: return DbValue::ToFloat(value);
    case TFieldType::ftDateTime: return DbValue::ToMoment(value);
    case TFieldType::ftBlob:
        // A blob given anything but bytes keeps the UTF-8 bytes of its text.
        return value.typeId() == QMetaType::QByteArray ? value : QVariant(value.toString().toUtf8());
    case TFieldType::ftUnknown: break;
    }
    return value;
}

QString TField::TextOf(const QVariant& value) const
{
    try {
        return DbValue::ToText(Converted(value));
    } catch (const EDatabaseError&) {
        return value.toString();   // a stored value the field cannot read is shown as it is
    }
}

bool TField::IsNull() const { return DbValue::IsBlank(Raw(this)); }
QVariant TField::AsVariant() const { return Converted(Raw(this)); }
QString TField::AsString() const { return DbValue::ToText(Converted(Raw(this))); }
// Integer and float reads skip Converted and convert the stored value directly.
qint64 TField::AsInteger() const { return DbValue::ToInteger(Raw(this)); }
double TField::AsFloat() const { return DbValue::ToFloat(Raw(this)); }

TDateTime TField::AsDateTime() const
{
    const QVariant value = Raw(this);
    // A blank value returns 0 here without ever reaching ToMoment.
    return DbValue::IsBlank(value) ? 0 : ToDateTime(DbValue::ToMoment(value));
}

QByteArray TField::AsBytes() const
{
    const QVariant value = Raw(this);
    if (DbValue::IsBlank(value)) return {};
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : DbValue::ToText(value).toUtf8();
}

void TField::SetAsVariant(const QVariant& value)
{
    if (!dataset_) throw EDatabaseError(QStringLiteral("O campo '%1' não pertence a um conjunto de dados").arg(fieldName_));
    // Converted runs before SetCurrentValue can be called, so a value the type refuses throws and
    // the record is left unchanged.
    dataset_->SetCurrentValue(Index(), Converted(value));
}

void TField::SetAsString(const QString& text) { SetAsVariant(text); }
void TField::SetAsInteger(qint64 value) { SetAsVariant(value); }
void TField::SetAsFloat(double value) { SetAsVariant(value); }
void TField::SetAsDateTime(TDateTime value) { SetAsVariant(FromDateTime(value)); }
void TField::Clear() { SetAsVariant(QVariant()); }

void TField::FocusControl()
{
    emit focusRequested(this);
    // The signal fires on the field and then on its dataset, so a listener on either one hears the
    // request.
    if (dataset_) emit dataset_->focusRequested(this);
}
