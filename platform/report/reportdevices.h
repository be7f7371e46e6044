#pragma once
#include "platform/report/pagemodel.h"

// Paper devices for laid-out reports. A report without pages is no job:
// nothing is written or sent.

// Writes the pages to a PDF file, repeated for each copy. The file is
// replaced only once the whole document is written; a path that cannot be
// written throws an Exception naming it.
void WritePdf(const PreparedReport& report, const QString& path, int copies);

// Sends the pages to one of the system's printers, which makes the copies.
void PrintOnPrinter(const PreparedReport& report, const QString& printerName, int copies);
