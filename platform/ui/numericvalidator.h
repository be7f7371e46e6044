#pragma once
#include <QValidator>

// What an edit box bound to a numeric field lets the user type: a sign and
// digits, and for a floating-point field one decimal separator (comma or
// point) and an exponent. Whole numbers must fit the field's 64 bits; a
// floating-point number takes at most 15 digits, all that it keeps exactly.
class NumericValidator : public QValidator {
    Q_OBJECT
public:
    NumericValidator(bool wholeNumbers, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    bool wholeNumbers_;
};
