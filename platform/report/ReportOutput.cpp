/*
 * Sends a prepared report to a paged device. paintReport sets the report's page layout before the
 * painter begins, then draws each page in turn, asking the device for a new page between them. The
 * PDF and printer helpers set up their device and hand it to paintReport.
 */
#include "platform/report/ReportOutput.h"

#include "platform/report/PreparedReport.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

bool paintReport(const PreparedReport& report, QPagedPaintDevice& device) {
    // Set before begin() so that the first page already has the report's paper and orientation.
    device.setPageLayout(report.page().pageLayout());
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int i = 0; i < report.pageCount(); ++i) {
        // A new page is requested only between pages, so n pages make n-1 calls. A refused page
        // returns false at once.
        if (i > 0 && !device.newPage()) return false;
        report.paintPage(painter, i);
    }
    return painter.end();
}

bool writeReportPdf(const PreparedReport& report, const QString& path, const QString& title,
                    int dpi) {
    QPdfWriter writer(path);
    writer.setResolution(dpi);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Velmorant"));
    return paintReport(report, writer);
}

bool printReportOn(const PreparedReport& report, const QString& printerName, const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    if (!printer.isValid()) return false;
    printer.setDocName(title);
    // Full page puts the painter's origin at the paper's corner rather than the printable area,
    // which is where paintPage draws from.
    printer.setFullPage(true);
    return paintReport(report, printer);
}
