#pragma once
#include "platform/base/datetime.h"
#include "platform/db/driver.h"

#include <QObject>
#include <QVariant>

class TDataSet;

// A field object of a dataset: persistent (created in code before the
// dataset opens, which then exposes only those) or made from the result's columns.
class TField : public QObject {
    Q_OBJECT
public:
    TField(TDataSet* dataset, const QString& fieldName, TFieldType type, QObject* owner = nullptr);
    ~TField() override;

    TDataSet* DataSet() const { return dataset_; }
    QString FieldName() const { return fieldName_; }
    TFieldType DataType() const { return type_; }
    int Index() const;

    QString DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    int DisplayWidth() const;            // characters; a default from the type and size
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }

    // The current record's value.
    bool IsNull() const;
    QVariant AsVariant() const;
    QString AsString() const;      // display text: whole numbers without decimals, dates dd/mm/yyyy hh:mm:ss
    qint64 AsInteger() const;      // null reads as 0
    double AsFloat() const;        // null reads as 0
    TDateTime AsDateTime() const;  // null reads as 0
    QByteArray AsBytes() const;
    // How this field shows a value of its column (AsString of that value).
    QString TextOf(const QVariant& value) const;
    // A value of its column in the field's own type: qint64, double, QString,
    // QDateTime or QByteArray; an invalid QVariant for null.
    QVariant Converted(const QVariant& value) const;

    // Writing requires the dataset in edit or insert state. Empty text
    // stores null; text that is no value of the field's type is refused.
    void SetAsVariant(const QVariant& value);
    void SetAsString(const QString& text);
    void SetAsInteger(qint64 value);
    void SetAsFloat(double value);
    void SetAsDateTime(TDateTime value);
    void Clear();

    // Asks the control bound to this field to take the focus.
    void FocusControl();

signals:
    void focusRequested(TField* field);

private:
    friend class TDataSet;
    TDataSet* dataset_;
    bool dynamic_ = false;   // made by the dataset from a result column
    QString fieldName_;
    TFieldType type_;
    QString displayLabel_;
    int displayWidth_ = 0;
    bool visible_ = true;
    bool required_ = false;
    int size_ = 0;
};
