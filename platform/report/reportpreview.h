#pragma once
#include "platform/report/pagemodel.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The screen device: a window that shows the laid-out pages one at a time.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(PreparedReport report, QWidget* parent = nullptr);

    int PageIndex() const { return pageIndex_; }
    void ShowPage(int index);
    // A page as the window shows it (96 dots per inch).
    QImage RenderPage(int index) const;

private:
    PreparedReport report_;
    int pageIndex_ = -1;
    QLabel* pageView_;
    QLabel* pageCaption_;
    QPushButton* previous_;
    QPushButton* next_;
};
