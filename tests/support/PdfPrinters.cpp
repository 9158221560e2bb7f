/*
 * Implements the test printers: each printReport call that names a known printer writes the report
 * into a numbered PDF and records it as a job, while a preview is only recorded. ScopedPdfPrinters
 * hands a fresh instance to LabelPrinterSeam, keeps whatever was installed before and puts it back
 * when the scope ends.
 */
#include "tests/support/PdfPrinters.h"

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportOutput.h"

#include <QDir>

// With names {"A", "B"} and no default given, the default is "A"; with no names it stays empty.
// Paper starts as A4 portrait with no margins.
PdfPrinters::PdfPrinters(const QString& folder, QStringList names, QString defaultName)
    : m_folder(folder), m_names(std::move(names)),
      m_default(defaultName.isEmpty() && !m_names.isEmpty() ? m_names.front()
                                                            : std::move(defaultName)),
      m_paper(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()) {}

bool PdfPrinters::pageLayout(QPageLayout& layout) const {
    layout = m_paper;
    return true;
}

void PdfPrinters::setPaper(const QPageSize& size, QPageLayout::Orientation orientation) {
    m_paper = QPageLayout(size, orientation, QMarginsF());
}

bool PdfPrinters::printReport(const QString& printerName, const PreparedReport& report,
                              const QString& title) {
    if (!m_names.contains(printerName)) return false;
    // The number comes from the jobs recorded so far, padded to three digits: the first job is
    // "job-001.pdf", the twelfth "job-012.pdf".
    const QString pdf = QDir(m_folder).filePath(
        QStringLiteral("job-%1.pdf").arg(m_jobs.size() + 1, 3, 10, QLatin1Char('0')));
    // A failed write records no job, so the next job reuses the same file name.
    if (!writeReportPdf(report, pdf, title, m_dpi)) return false;
    m_jobs.append({printerName, title, pdf, report.pageCount()});
    return true;
}

void PdfPrinters::previewReport(const QString& printerName, const PreparedReport& report,
                                const QString& title, QWidget* parent) {
    (void)parent;
    m_previews.append({printerName, title, report.pageCount()});
}

ScopedPdfPrinters::ScopedPdfPrinters(QStringList names, QString defaultName) {
    // m_folder is declared before the other members, so its path already exists here.
    auto printers =
        std::make_unique<PdfPrinters>(m_folder.path(), std::move(names), std::move(defaultName));
    m_printers = printers.get();
    m_previous = LabelPrinterSeam::install(std::move(printers));
}

ScopedPdfPrinters::~ScopedPdfPrinters() {
    // The returned pointer, which owns our PdfPrinters, is dropped here, so printers() must not be
    // used after the scope.
    LabelPrinterSeam::install(std::move(m_previous));
}
