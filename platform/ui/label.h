#pragma once
#include <QLabel>
#include <QPointer>

// A plain label; with a FocusControl its "&" accelerator focuses that control.
// With AutoSize on (the default) it takes the size of its caption, keeping its
// left and top edges, so a caption wider than the stored bounds is never cut.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    QWidget* FocusControl() const { return buddy(); }
    void SetFocusControl(QWidget* control) { setBuddy(control); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitToCaption();

    bool autoSize_ = true;
};
