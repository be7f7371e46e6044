#pragma once
#include <QImage>
#include <QString>

class QWidget;

// The widget as drawn, and a copy saved as <build>/screenshots/<name>.png
// for a human to look at.
QImage Render(QWidget* widget);
QImage Screenshot(QWidget* widget, const QString& name);
