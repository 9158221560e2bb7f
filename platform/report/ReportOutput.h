#pragma once

// Where a prepared report goes: any paged device, a PDF file, or a printer by name. The preview
// is a window and belongs to the shell.

#include <QString>

class PreparedReport;
class QPagedPaintDevice;

// Sets the device to the report's page and draws every page on it. False when drawing could not
// begin (no such printer, a file that cannot be written).
bool paintReport(const PreparedReport& report, QPagedPaintDevice& device);

// One PDF file of the report's pages, titled; dpi is the resolution the pages are drawn at.
bool writeReportPdf(const PreparedReport& report, const QString& path, const QString& title,
                    int dpi = 1200);

// One job on the printer of that name with the report's page and no dialog, titled in the
// spooler; the printer's own resolution. False when the job could not start.
bool printReportOn(const PreparedReport& report, const QString& printerName, const QString& title);
