// The print forms' last step through the label printers: a prepared report printed as one titled
// job on a named printer, or shown in the preview for "-v".

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportLayout.h"
#include "shell/ParcelRoutines.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfPrinters.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/QtPrint.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Registering at static initialisation puts the environment in place before any test runs; gtest
// takes ownership of it, and the pointer is kept only so that the call is made.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

// n records on bands of one per page, each page naming its record.
PreparedReport pages(int n, const QString& word = QStringLiteral("쪽")) {
    ReportLayout layout;
    DataBand band;
    band.heightMm = 20;
    // One record per page makes pages(n) yield n pages, which every test below compares with a
    // page count.
    band.onePerPage = true;
    band.objects.append(ReportObject::fieldText({10, 10, 80, 8}, QStringLiteral("text"),
                                                {QStringLiteral("HY견고딕"), 12, false}));
    layout.data = band;
    ReportRecordList records;
    for (int i = 1; i <= n; ++i)
        records.append({{QStringLiteral("text"), QStringLiteral("%1 %2").arg(word).arg(i)}});
    return PreparedReport::prepare(layout, &records);
}

TEST(ReportPrintTest, TheOptionChoosesPrintOrPreviewOnTheNamedPrinter) {
    struct Case {
        const char* option;
        const char* printer;
        bool preview;
        const char* lands; // the printer that gets it
    };
    // Names with "." "+" ";" ":" are whole printer names like any other.
    const Case cases[] = {
        {"-p", "Zebra ZT410", false, "Zebra ZT410"},
        {"-v", "Zebra ZT410", true, "Zebra ZT410"},
        {"", "zebra zt410", false, "Zebra ZT410"},
        {"-P", "HP.Laser+2;3:1", false, "HP.Laser+2;3:1"},
        {"-V", "Missing", false, "Office"},
        {"-v", "", true, "Office"},
    };
    // Each case gets fresh printers, so its check for exactly one job or one preview counts only
    // what that case produced.
    for (const Case& c : cases) {
        // Office is named as the default. In the table, "Missing" and an empty name both land
        // there, "zebra zt410" reaches "Zebra ZT410" whatever its letter case, and only lower-case
        // "-v" previews.
        ScopedPdfPrinters printers({QStringLiteral("Zebra ZT410"), QStringLiteral("HP.Laser+2;3:1"),
                                    QStringLiteral("Office")},
                                   QStringLiteral("Office"));
        const QString option = QString::fromLatin1(c.option);
        EXPECT_TRUE(PrintPreparedReport(pages(3), option, QString::fromLatin1(c.printer),
                                        QStringLiteral("라벨"), nullptr))
            << c.option << " " << c.printer;
        // Print and preview exclude each other: one list holds exactly one entry and the other
        // stays empty.
        if (c.preview) {
            ASSERT_EQ(printers->previews().size(), 1) << c.option;
            EXPECT_TRUE(printers->jobs().isEmpty());
            EXPECT_EQ(printers->previews()[0].printer, QString::fromLatin1(c.lands));
            EXPECT_EQ(printers->previews()[0].pages, 3);
        } else {
            ASSERT_EQ(printers->jobs().size(), 1) << c.option;
            EXPECT_TRUE(printers->previews().isEmpty());
            EXPECT_EQ(printers->jobs()[0].printer, QString::fromLatin1(c.lands));
            // A printed job is counted from the PDF it wrote, while a preview is counted from the
            // page count it recorded.
            EXPECT_EQ(PdfProbe::info(printers->jobs()[0].pdf).pages, 3);
        }
    }
}

TEST(ReportPrintTest, EachJobIsItsOwnTitledFileInOrder) {
    ScopedPdfPrinters printers({QStringLiteral("Zebra ZT410"), QStringLiteral("Office")});
    ASSERT_TRUE(PrintPreparedReport(pages(2, QStringLiteral("첫째")), QStringLiteral("-p"),
                                    QStringLiteral("Office"), QStringLiteral("EMS 1"), nullptr));
    ASSERT_TRUE(PrintPreparedReport(pages(1, QStringLiteral("둘째")), QStringLiteral("-p"),
                                    QStringLiteral("Zebra ZT410"), QStringLiteral("EMS 2"),
                                    nullptr));
    const auto& jobs = printers->jobs();
    ASSERT_EQ(jobs.size(), 2);
    // Two jobs in a row must each write a file of their own rather than reuse the first job's
    // file.
    EXPECT_NE(jobs[0].pdf, jobs[1].pdf);
    struct Expected {
        const char* printer;
        const char* title;
        int pages;
        const char* lastPage; // UTF-8
    };
    const Expected expected[] = {{"Office", "EMS 1", 2, "첫째 2"},
                                 {"Zebra ZT410", "EMS 2", 1, "둘째 1"}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(jobs[i].printer, QString::fromLatin1(expected[i].printer));
        const PdfProbe::Info info = PdfProbe::info(jobs[i].pdf);
        EXPECT_EQ(info.title, QString::fromLatin1(expected[i].title));
        EXPECT_EQ(info.pages, expected[i].pages);
        // The job's page count is passed as the page to search, so the text is looked for on the
        // last page; for the first job that is page 2, which should hold "첫째 2".
        EXPECT_TRUE(PdfProbe::find(PdfProbe::words(jobs[i].pdf), expected[i].pages,
                                   QString::fromUtf8(expected[i].lastPage)))
            << expected[i].lastPage;
    }
}

TEST(ReportPrintTest, APrinterThatCannotStartTheJobFailsIt) {
    // No printer at all: nothing to fall back on.
    ScopedPdfPrinters printers({}, QString());
    EXPECT_FALSE(PrintPreparedReport(pages(1), QStringLiteral("-p"), QStringLiteral("Zebra"),
                                     QStringLiteral("라벨"), nullptr));
    // Failing to start must also leave no partial job behind.
    EXPECT_TRUE(printers->jobs().isEmpty());
}

// The machine's printers, whatever they are, with the real preview window.
class MachinePrinters : public LabelPrinterSeam {
public:
    // Every override returns empty or false, or does nothing, so this seam names no printers and
    // sets no layout or paper of its own.
    QStringList printerNames() const override { return {}; }
    QString defaultPrinterName() const override { return QString(); }
    void selectPrinter(const QString&) override {}
    bool pageLayout(QPageLayout&) const override { return false; }
    void setPaper(const QPageSize&, QPageLayout::Orientation) override {}
};

TEST(ReportPrintTest, ThePreviewWindowShowsEveryPage) {
    // The previous seam is kept and reinstalled at the end. Only EXPECTs follow, so that reinstall
    // is always reached, even when a check fails.
    auto previous = LabelPrinterSeam::install(std::make_unique<MachinePrinters>());
    int shownPages = -1;
    QString caption;
    // The watch handles the modal preview when it opens: it records the dialog's caption and page
    // count, then rejects the dialog so the print call returns without waiting for a user.
    auto watch = ModalWatch::on<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        caption = dialog->windowTitle();
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>())
            shownPages = preview->pageCount();
        dialog->reject();
    });
    EXPECT_TRUE(PrintPreparedReport(pages(4), QStringLiteral("-v"), QStringLiteral("Any"),
                                    QStringLiteral("A4 라벨"), nullptr));
    // This check distinguishes "no dialog appeared" from "a dialog appeared with the wrong
    // content".
    EXPECT_TRUE(watch.seen());
    EXPECT_EQ(shownPages, 4);
    EXPECT_EQ(caption, QStringLiteral("A4 라벨"));
    LabelPrinterSeam::install(std::move(previous));
}

} // namespace
