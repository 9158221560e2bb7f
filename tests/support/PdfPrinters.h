#pragma once

// Printers for tests, installed as the label printers: every job a named printer gets is written
// to a PDF file of its own, numbered in the order of the jobs and titled as the job, so that a
// test reads back what was printed where; a preview is recorded with its page count instead of
// opening the window.

#include "shell/ParcelRoutines.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PdfPrinters : public LabelPrinterSeam {
public:
    struct Job {
        QString printer;
        QString title;
        QString pdf;
        int pages = 0;
    };
    struct Preview {
        QString printer;
        QString title;
        int pages = 0;
    };

    // Printers of these names writing into folder; the default is the first name unless given.
    PdfPrinters(const QString& folder, QStringList names, QString defaultName = QString());

    QStringList printerNames() const override { return m_names; }
    QString defaultPrinterName() const override { return m_default; }
    void selectPrinter(const QString& name) override { m_selected.append(name); }
    bool pageLayout(QPageLayout& layout) const override;
    void setPaper(const QPageSize& size, QPageLayout::Orientation orientation) override;
    // A name that is none of the printers starts no job.
    bool printReport(const QString& printerName, const PreparedReport& report,
                     const QString& title) override;
    void previewReport(const QString& printerName, const PreparedReport& report,
                       const QString& title, QWidget* parent) override;

    const QList<Job>& jobs() const { return m_jobs; }
    const QList<Preview>& previews() const { return m_previews; }
    const QStringList& selected() const { return m_selected; }
    const QPageLayout& paper() const { return m_paper; }
    // The resolution jobs are drawn at (a label printer's 203 dpi, say); 1200 unless set.
    void setResolution(int dpi) { m_dpi = dpi; }

private:
    QString m_folder;
    QStringList m_names;
    QString m_default;
    QStringList m_selected;
    QPageLayout m_paper;
    QList<Job> m_jobs;
    QList<Preview> m_previews;
    int m_dpi = 1200;
};

// Installs PdfPrinters writing into a temporary folder for the scope's life, then gives the
// printers that were installed before back.
class ScopedPdfPrinters {
public:
    explicit ScopedPdfPrinters(QStringList names, QString defaultName = QString());
    ~ScopedPdfPrinters();
    ScopedPdfPrinters(const ScopedPdfPrinters&) = delete;
    ScopedPdfPrinters& operator=(const ScopedPdfPrinters&) = delete;

    PdfPrinters& printers() { return *m_printers; }
    PdfPrinters* operator->() { return m_printers; }

private:
    QTemporaryDir m_folder;
    PdfPrinters* m_printers;
    std::unique_ptr<LabelPrinterSeam> m_previous;
};
