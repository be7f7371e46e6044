#pragma once
#include "platform/report/reportelements.h"

#include <QObject>
#include <functional>

class Report;

enum class BandKind { PageHeader, ColumnHeader, Detail, PageFooter };

// A horizontal strip of the page that spans the printable width. The detail
// band prints once per row; it grows when a stretching element needs more
// room than its height.
class ReportBand : public QObject {
    Q_OBJECT
public:
    ReportBand(Report* report, BandKind kind, const QString& name);

    BandKind Kind() const { return kind_; }
    double Height = 0;   // millimetres
    bool Enabled = true;
    // Runs each time the band is about to print; clearing printBand skips it.
    std::function<void(bool& printBand)> BeforePrint;

    struct Output {
        double height = 0;
        QList<PageItem> items;   // band coordinates
    };
    Output Produce(const PrintContext& context, double width) const;

private:
    BandKind kind_;
};
