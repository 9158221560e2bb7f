// The shipment history report: its status texts and English dates, and reports made from real
// shipments through the tracking screen's history button and the form itself, kept as PDF files
// in the home folder and read back (captions, events in order, the barcode, the month's name).

#include "framework/Navigator.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/PdfPrinters.h"
#include "tests/support/PdfProbe.h"
#include "tests/tracking/TrackingTestSupport.h"
#include "tracking/LR5127.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Registers ClientEnvironment for the whole test program; the variable only triggers the
// registration at static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// The listed delivery phrases map to FINAL DELIVERY whatever their case. A doubled inner space or
// a trailing space keeps the text as stored, so apart from case the phrase must match exactly.
TEST(HistoryReportRules, DeliveredStatusesReadFinalDeliveryInAnyCase) {
    const char* const cases[][2] = {
        {"Delivered", "FINAL DELIVERY"},
        {"[sp] final delivery", "FINAL DELIVERY"},
        {"Item Delivered", "FINAL DELIVERY"},
        {"[SP] Delivered by Post Office", "FINAL DELIVERY"},
        {"collected by customer at post office", "FINAL DELIVERY"},
        {"DELIVERY COMPLETED", "FINAL DELIVERY"},
        {"item collected", "FINAL DELIVERY"},
        {"Collected by Customer & Final Delivery", "FINAL DELIVERY"},
        {"collected by customer&final delivery", "FINAL DELIVERY"},
        {"Final Delivered", "FINAL DELIVERY"},
        // Not listed: as stored.
        {"FINAL  DELIVERY", "FINAL  DELIVERY"},
        {"In transit", "In transit"},
        {"Delivered ", "Delivered "},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfLR5127::StatusText(c[0]), c[1]) << c[0];

    // yyyymmdd becomes "dd Month yyyy" in English. Empty input and a seven-character value come
    // back unchanged.
    const char* const dates[][2] = {{"20240305", "05 March 2024"},
                                    {"20261231", "31 December 2026"},
                                    {"", ""},
                                    {"2024031", "2024031"}};
    for (const auto& d : dates)
        EXPECT_EQ(TfLR5127::EnglishDate(d[0]), d[1]) << d[0];
}

class HistoryReport : public TrackingScreenTest {
protected:
    void SetUp() override {
        TrackingScreenTest::SetUp();
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        TrackingRows::addCustomer("ZTC5127", "ZTA5127");
    }
    void TearDown() override {
        // The first report test switches the session to Korean month names. Resetting to en_US
        // keeps later tests from seeing them.
        exec("SET lc_time_names = 'en_US'");
        TrackingScreenTest::TearDown();
    }
    static void event(const QString& number, int serial, const QString& date, const QString& time,
                      const QString& place, const QString& status) {
        exec("INSERT INTO L117 (DUNCDE, DUNSLN, JNGDAT, JNGTIM, POSTNM, JNGCDE) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {number, serial, date, time, place, status});
    }
    // Report PDFs kept in the home folder's temp directory, sorted by name.
    QStringList reportFiles() const {
        return QDir(home.filePath("temp")).entryList({"LR5127*.pdf"}, QDir::Files, QDir::Name);
    }
    // Two printers are set up; the print case below expects its job on "Office". The answers
    // object records each message dialog instead of showing it.
    ScopedPdfPrinters printers{{"Office", "Label"}};
    ScopedMsgDlgAnswers answers;
};

TEST_F(HistoryReport, TheTrackingScreensButtonPreviewsTheHistoryKeptAsPdf) {
    // Service 04 with a CHNCDE. This report is expected to show the number as a barcode with
    // asterisks; the service-02 test expects it bare.
    TrackingRows::addWaybill("ZTR51270001", "ZTC5127", "20240301",
                             {{"CHNCDE", "EG123456785KR"},
                              {"SERGBN", "04"},
                              {"GIPDAT", "20240305"},
                              {"MEMNME", "Emily Johnson"},
                              {"OWNADD", "1458 Maple Ave"},
                              {"OWNTEL", "12135550147"},
                              {"MODTEL", "12135550148"},
                              {"SNDNME", "Hanbit Trading"},
                              {"SNDADD", "1 Sejong-daero"},
                              {"SNDTEL", "021234567"},
                              {"ITMLST", "Cream"},
                              {"ADMEMO", "Leave at door"}});
    // Serial numbers out of the order of date and time.
    event("ZTR51270001", 1, "20240307", "0910", "LOSANGELES",
          "collected by customer&final delivery");
    // Events 1–4 fall on 7 Mar 09:10, 5 Mar 17:30, 6 Mar 02:00 and 5 Mar 09:00. Sorted by date and
    // time they read GIMPO, SEOUL, INCHEON, LOSANGELES.
    event("ZTR51270001", 2, "20240305", "1730", "SEOUL", "Picked Up");
    event("ZTR51270001", 3, "20240306", "0200", "INCHEON", "Departed");
    event("ZTR51270001", 4, "20240305", "0900", "GIMPO", "Accepted");
    // The server names months in Korean for this session; the report still reads English.
    exec("SET lc_time_names = 'ko_KR'");

    TfLI5126& f = open();
    lookUp("ZTR51270001");
    ASSERT_TRUE(f.CA->Button(Nick3B)->isVisible());
    ASSERT_TRUE(f.CA->Button(Nick3B)->isEnabled());
    f.CA->Button(Nick3B)->click();

    // The history button is expected to give one one-page preview, with no print job and no
    // message.
    ASSERT_EQ(printers->previews().size(), 1);
    EXPECT_EQ(printers->previews()[0].pages, 1);
    EXPECT_TRUE(printers->jobs().isEmpty());
    EXPECT_TRUE(answers.calls().empty());
    const QStringList files = reportFiles();
    ASSERT_EQ(files.size(), 1);
    // The name is LR5127, twelve digits and then at least one more digit.
    EXPECT_TRUE(QRegularExpression("^LR5127\\d{12}\\d+\\.pdf$").match(files[0]).hasMatch())
        << files[0].toStdString();
    const QString pdf = home.filePath("temp/" + files[0]);
    const PdfProbe::Info info = PdfProbe::info(pdf);
    // The page is expected to be A4, 210 × 297 mm, within half a millimetre.
    EXPECT_NEAR(PdfProbe::mm(info.pageSizePt.width()), 210.0, 0.5);
    EXPECT_NEAR(PdfProbe::mm(info.pageSizePt.height()), 297.0, 0.5);

    const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
    // Expected captions and values are written without their spaces, for example "WAYBillNO.".
    for (const char* caption :
         {"SHIPMENTTRACKINGSTATUS", "BARCODE", "PICKUPDATE:", "WAYBillNO.", "ORDERNO.", "ITEM",
          "DELIVERYMEMO", "CONSIGNEE", "SHIPPER", "ADDRESS:", "H.P:", "SCANHISTORY", "SCANDATE",
          "SCANL.C", "ACTION", "SCANTIME"})
        EXPECT_TRUE(PdfProbe::find(words, 1, caption)) << caption;
    for (const char* value :
         {"*EG123456785KR*", "05March2024", "ZTR51270001", "EmilyJohnson", "1458MapleAve",
          "12135550148", "HanbitTrading", "021234567", "Cream", "Leaveatdoor"})
        EXPECT_TRUE(PdfProbe::find(words, 1, value)) << value;
    // "NAME:" appears twice, once for the consignee block and once for the shipper block.
    EXPECT_EQ(PdfProbe::count(words, 1, "NAME:"), 2);

    // One line per event, by date and then time.
    const char* const order[] = {"GIMPO", "SEOUL", "INCHEON", "LOSANGELES"};
    // Each place must appear lower on the page than the one before, which checks the
    // date-then-time order rather than serial order.
    double lastTop = 0;
    for (const char* place : order) {
        const std::optional<QRectF> box = PdfProbe::find(words, 1, place);
        ASSERT_TRUE(box) << place;
        EXPECT_GT(box->top(), lastTop) << place;
        lastTop = box->top();
    }
    // Only the LOSANGELES event's status maps, so FINAL DELIVERY appears once.
    EXPECT_EQ(PdfProbe::count(words, 1, "FINALDELIVERY"), 1);
    EXPECT_EQ(PdfProbe::barcodes(pdf, 1, 300), QStringList{"CODE-39:EG123456785KR"});

    // A second run at once writes a file of its own.
    f.CA->Button(Nick3B)->click();
    // A second click right away must add a new file rather than overwrite the first.
    EXPECT_EQ(reportFiles().size(), 2);
    EXPECT_EQ(printers->previews().size(), 2);
}

TEST_F(HistoryReport, OtherServicesShowTheNumberBareAndLongHistoriesGoOn) {
    TrackingRows::addWaybill(
        "ZTR51270002", "ZTC5127", "20240301",
        {{"CHNCDE", "RX123456785KR"}, {"SERGBN", "02"}, {"GIPDAT", "20240305"}});
    // Times 0001–0060 on a single day keep date-time order equal to serial order. Sixty events are
    // expected to need at least two pages.
    for (int i = 1; i <= 60; ++i)
        event("ZTR51270002", i, "20240306", QString("%1").arg(i, 4, 10, QChar('0')),
              QString("PLACE%1").arg(i), "In transit");
    TfLR5127 form;
    form.DUNCDE_SA->setText("ZTR51270002");
    // With "-p", the test expects one job on the Office printer, no preview, and the PDF still
    // kept at ReportFile().
    EXPECT_TRUE(form.wf_PrintOfReport("-p"));
    // Printed on the default printer, the file kept.
    ASSERT_EQ(printers->jobs().size(), 1);
    EXPECT_EQ(printers->jobs()[0].printer, "Office");
    EXPECT_TRUE(printers->previews().isEmpty());
    const QString pdf = form.ReportFile();
    ASSERT_TRUE(QFile::exists(pdf));
    const PdfProbe::Info info = PdfProbe::info(pdf);
    EXPECT_GE(info.pages, 2);
    const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
    EXPECT_TRUE(PdfProbe::find(words, 1, "RX123456785KR"));
    // Under service 02 the number appears bare, not in the asterisk barcode form.
    EXPECT_FALSE(PdfProbe::find(words, 1, "*RX123456785KR*"));
    // Every event once, the header on every page.
    QSet<QString> seen;
    // The header must repeat on every page. Each of the 60 places must appear somewhere, and
    // PLACE60 on the last page.
    for (int page = 1; page <= info.pages; ++page) {
        EXPECT_TRUE(PdfProbe::find(words, page, "SCANHISTORY")) << page;
        for (int i = 1; i <= 60; ++i)
            if (PdfProbe::count(words, page, QString("PLACE%1").arg(i)) > 0)
                seen.insert(QString::number(i));
    }
    EXPECT_EQ(seen.size(), 60);
    EXPECT_TRUE(PdfProbe::find(words, info.pages, "PLACE60"));
}

TEST_F(HistoryReport, NoHistoryShowsTheMessageAndKeepsNothing) {
    TrackingRows::addWaybill("ZTR51270003", "ZTC5127", "20240301", {{"CHNCDE", "EG1"}});
    // An unknown waybill, a waybill without events, and an empty number all take the same no-data
    // path.
    for (const char* number : {"ZTR51279999", "ZTR51270003", ""}) {
        answers.clearCalls();
        TfLR5127 form;
        form.DUNCDE_SA->setText(number);
        EXPECT_TRUE(form.wf_PrintOfReport("-v"));
        // Exactly one confirmation, with the expected text and caption, and the form stays enabled
        // afterwards.
        ASSERT_EQ(answers.calls().size(), 1u) << number;
        EXPECT_EQ(answers.calls()[0].text, "조건에 맞는 자료가 없습니다.");
        EXPECT_EQ(answers.calls()[0].kind, mkConfirmation);
        EXPECT_EQ(answers.calls()[0].caption, "히스토리 출력 - [LR5127]");
        EXPECT_TRUE(form.CA->isEnabled());
    }
    // No file, preview or print job remains after any of the three runs.
    EXPECT_TRUE(reportFiles().isEmpty());
    EXPECT_TRUE(printers->previews().isEmpty());
    EXPECT_TRUE(printers->jobs().isEmpty());
}

} // namespace
