#pragma once
#include "platform/report/pagemodel.h"

class QPainter;
class QPagedPaintDevice;

// Draws a laid-out page. dotsPerMillimetre maps the page's millimetres onto
// the painter's device; fonts keep their point sizes through the device's
// resolution, so the device's logical DPI must agree with it.
void PaintPage(QPainter& painter, const ReportPage& page, double dotsPerMillimetre);

// Draws every page, repeated `repeats` times, starting a new device page for
// each one after the first. The painter must be active on the device.
void PaintPages(QPainter& painter, QPagedPaintDevice& device, const PreparedReport& report, int repeats);
