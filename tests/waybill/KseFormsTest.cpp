// The KSE forms: TfLR5278's label records from real shipments and its labels printed on test
// printers and read back from PDF (page, text positions, the barcode), TfLR5279's label picture
// printed from a file, and a missing picture that prints nothing.

#include "framework/Navigator.h"
#include "framework/ScreenRegistry.h"
#include "framework/SuperForm.h"
#include "framework/edits/KcEdits.h"
#include "framework/kit/FileChoice.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/PdfPrinters.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/TestEnv.h"
#include "tests/waybill/LabelRows.h"
#include "waybill/LR5278.h"
#include "waybill/LR5279.h"
#include "waybill/PrintDispatch.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/WaybillScreens.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// gtest runs ClientEnvironment's setup once before the first test; the pointer is kept only to
// make the call at static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

class KseForms : public ::testing::Test {
protected:
    void SetUp() override {
        // Connects only when no connection is open, so one opened by an earlier test is reused.
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        // Leftover label rows go before the customer QXLBT5 is written to L003, L004 and J117. The
        // J117 row with CUSSLN 1 gives the layout name KSE양식 that label records use when no other
        // layout applies.
        removeLabelRows();
        insertRow("L003", {{"CUSCDE", "QXLBT5"},
                           {"CUSNME", "케이상사"},
                           {"CUSZIP", "07282"},
                           {"CUSADD", "서울 영등포구 선유로 70"},
                           {"CUSTEL", "0226314500"},
                           {"PIKAMT", 3000}});
        insertRow("L004", {{"CUSCDE", "QXLBT5"}, {"AMTPRN", "1"}});
        insertRow("J117", {{"CUSCDE", "QXLBT5"}, {"CUSSLN", 1}, {"LAYNME", "KSE양식"}});
    }
    void TearDown() override { removeLabelRows(); }

    static void shipment(const QString& number, const Cells& cells) {
        // Customer QXLBT5, GUKGAA JP and SERGBN 04 come first, and the test's own cells are
        // appended after them.
        Cells all = {{"CUSCDE", "QXLBT5"}, {"GUKGAA", "JP"}, {"SERGBN", "04"}};
        all += cells;
        insertShipment(number, all);
    }
    static QString value(TfLR5278& form, int label, const char* name) {
        // The dataset is rewound and stepped label - 1 times, so label is 1-based: value(form, 2,
        // ...) reads the second record. Every call starts again from the first record.
        form.frxUserDataSet1First();
        for (int i = 1; i < label; ++i)
            form.frxUserDataSet1Next();
        return form.frxUserDataSet1GetValue(QString::fromLatin1(name));
    }
};

TEST_F(KseForms, TheLabelRecordsFollowTheNumberListAndTheShipments) {
    shipment("LBT0501", {{"CHNCDE", "EG100000015KR"},
                         {"REVTEL", "KSE-7788"},
                         {"MEMNME", "Tanaka Yuki"},
                         {"ORDCDE", "OD-1"},
                         {"ORDNME", "田中"},
                         {"WEIGHT", 1.239},
                         {"ITMLST", "Cream\r\nToner"},
                         {"ORDQTY", 2},
                         {"ORDAMT", 15},
                         {"ITMAMT", 30},
                         {"WIPGBN", "1"},
                         {"SNDNME", "한빛무역"}});
    // No sender of its own, a collect shipment, a combining layout.
    shipment("LBT0502", {{"CHNCDE", "EG100000024KR"},
                         {"ORDCDE", "OD-2"},
                         {"WEIGHT", 2},
                         {"WIPGBN", "2"},
                         {"AIRAMT", 1200},
                         {"DOOAMT", 300},
                         {"ADMCHH", 5},
                         {"CUSSLN", 2}});
    // The same combining layout in single-waybill entry reads its own row.
    shipment("LBT0503",
             {{"ADMCHH", 998}, {"CUSSLN", 2}, {"ITMLST", "Mask"}, {"ORDQTY", 4}, {"ORDAMT", 3}});
    insertRow("J117",
              {{"CUSCDE", "QXLBT5"}, {"CUSSLN", 2}, {"LAYNME", "KSE묶음"}, {"MUKGBN", "Y"}});
    insertLine("LBT0502", 2, "Serum", 3, 5);
    insertLine("LBT0502", 1, "Toner", 1, 10);
    insertLine("LBT0503", 1, "Toner", 1, 10);

    TfLR5278 form;
    // Blank and empty parts dropped, the rest trimmed and in order; an unknown number skipped.
    form.fduncdestr = "LBT0502$ $LBT0599$LBT0501 $LBT0503";
    // Split on "$" the string gives five parts. " " is dropped, "LBT0501 " is trimmed and LBT0599
    // has no row, which leaves three labels in list order rather than insert order.
    form.wf_MakeLabelList();
    ASSERT_EQ(form.LabelCount(), 3);
    EXPECT_EQ(form.LabelNumbers(), QStringList({"LBT0502", "LBT0501", "LBT0503"}));

    // The country and service names are read from R001 and J104, so these expectations follow
    // whatever those tables hold.
    const QString japan = rows("SELECT ENGNME FROM R001 WHERE GUKGAA = 'JP'").value(0);
    const QString ems =
        rows("SELECT CDENME FROM J104 WHERE JOBCDE = 'W-001' AND CDEKEY = '04'").value(0);
    struct Expected {
        int label;
        const char* name;
        QString text;
    };
    // Label 2 is LBT0501, whose ORDNME follows ORDCDE after two spaces in parentheses and whose
    // WEIGHT 1.239 shows as 1.23. Label 1 is LBT0502 with WEIGHT 2 shown as 2.00.
    const Expected expected[] = {
        {2, "duncde_1", "LBT0501"},      {2, "chncde_1", "EG100000015KR"},
        {2, "revtel_1", "KSE-7788"},     {2, "memnme_1", "Tanaka Yuki"},
        {2, "ordcde_1", "OD-1  (田中)"}, {2, "weight_1", "중량:1.23"},
        {2, "guknme_1", japan},          {2, "sernme_1", ems},
        {1, "ordcde_1", "OD-2"},         {1, "weight_1", "중량:2.00"},
        {1, "duncde_1", "LBT0502"},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(value(form, e.label, e.name), e.text) << e.label << " " << e.name;
    // The dataset's other names give no value.
    for (const char* name : {"t_send", "cusnme_1", "totamt_1", "itmnme_1", "count"})
        EXPECT_TRUE(value(form, 2, name).isNull()) << name;

    // Labels() counts from 0 in the same list order: [0] is LBT0502, [1] LBT0501 and [2] LBT0503.
    const TfLR5278::TLR1100Rec& own = form.Labels()[1];
    EXPECT_EQ(own.cusnme_1, "한빛무역");
    // ITMLST "Cream\r\nToner" loses its line break.
    EXPECT_EQ(own.itmnme_1, "CreamToner");
    EXPECT_EQ(own.psum1, Decimal(2));
    EXPECT_EQ(own.totamt_1, "30");
    // LBT0502 has ADMCHH 5 and CUSSLN 2, whose J117 row has MUKGBN Y, so its sums come from its
    // L109 lines: psum1 4 = 3 + 1, psum2 15 = 5 + 10 and psum3 25 = 3 × 5 + 1 × 10.
    const TfLR5278::TLR1100Rec& combined = form.Labels()[0];
    EXPECT_EQ(combined.cusnme_1, "케이상사");
    EXPECT_EQ(combined.cuszip_1, "07282");
    EXPECT_EQ(combined.itmnme_1, "Toner");
    EXPECT_EQ(combined.psum1, Decimal(4));
    EXPECT_EQ(combined.psum2, Decimal(15));
    EXPECT_EQ(combined.psum3, Decimal(25));
    // 4,500 equals AIRAMT 1200 + DOOAMT 300 + the customer's PIKAMT 3000, shown grouped.
    EXPECT_EQ(combined.totamt_1, "4,500");
    EXPECT_EQ(combined.laynme_1, "KSE묶음");
    EXPECT_EQ(own.laynme_1, "KSE양식");
    // LBT0503 has the same combining layout, but with ADMCHH 998 it reads its own ITMLST and
    // ORDQTY × ORDAMT (4 × 3 = 12) and ignores its Toner line.
    const TfLR5278::TLR1100Rec& single = form.Labels()[2];
    EXPECT_EQ(single.itmnme_1, "Mask");
    EXPECT_EQ(single.psum3, Decimal(12));
}

TEST_F(KseForms, WeightsAreCutNotRounded) {
    const std::pair<const char*, const char*> cases[] = {{"1.239", "중량:1.23"},
                                                         {"0", "중량:0.00"},
                                                         {"1234.567", "중량:1,234.56"},
                                                         {"2.5", "중량:2.50"}};
    // Two decimals are kept by cutting and thousands are grouped: 1234.567 gives "중량:1,234.56" and
    // 2.5 is padded to "2.50".
    for (const auto& [weight, text] : cases)
        EXPECT_EQ(TfLR5278::WeightText(Decimal::fromText(QString::fromLatin1(weight))),
                  QString::fromUtf8(text))
            << weight;
}

TEST_F(KseForms, MarginsComeFromTheFormsOwnValues) {
    const QString key = QStringLiteral("\\SOFTWARE\\Plovek\\Ternwick\\info");
    // The key is deleted first so values from other tests cannot leak in. "x3" is no number and
    // falls back to "0", and the LR5157 value of 7 is not picked up by this form.
    RegistryKey(key).deleteKey();
    RegistryKey(key).writeString("LR5278top_margin", "12");
    RegistryKey(key).writeString("LR5278left_margin", "x3");
    RegistryKey(key).writeString("LR5157left_margin", "7");
    TfLR5278 form;
    EXPECT_EQ(form.Topmar->text(), "12");
    EXPECT_EQ(form.leftmar->text(), "0");
    // The key is deleted again so later tests start without these margins.
    RegistryKey(key).deleteKey();
}

TEST_F(KseForms, TheLabelPrintsWhereTheLayoutPutsItsObjects) {
    shipment("LBT0511", {{"CHNCDE", "EG100000015KR"},
                         {"REVTEL", "KSE77880001"},
                         {"MEMNME", "Tanaka Yuki"},
                         {"WEIGHT", 1.5}});
    shipment("LBT0512",
             {{"CHNCDE", "EG100000024KR"}, {"REVTEL", "KSE77880002"}, {"MEMNME", "Sato Ren"}});
    // Two test printers exist, so the job's printer name shows that fprintnme chose "KSE Label".
    ScopedPdfPrinters printers({"KSE Label", "Office"});
    TfLR5278 form;
    form.fduncdestr = "LBT0512$LBT0511";
    form.fwhere = PrintSelection().equal("CUSCDE", "QXLBT5");
    form.fprintnme = "KSE Label";
    // "-p" prints directly, and PrintedNumbers keeps the order given in fduncdestr.
    ASSERT_TRUE(form.wf_PrintOfReport("-p"));
    EXPECT_EQ(form.PrintedNumbers, QStringList({"LBT0512", "LBT0511"}));
    ASSERT_EQ(printers->jobs().size(), 1);
    EXPECT_EQ(printers->jobs()[0].printer, "KSE Label");
    const QString pdf = printers->jobs()[0].pdf;
    const PdfProbe::Info info = PdfProbe::info(pdf);
    // One 150 × 103 mm page per label.
    EXPECT_EQ(info.pages, 2);
    EXPECT_NEAR(PdfProbe::mm(info.pageSizePt.width()), 150.0, 0.5);
    EXPECT_NEAR(PdfProbe::mm(info.pageSizePt.height()), 103.0, 0.5);

    // Each text's left edge and top where the layout says, the band 5 mm down the page.
    const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
    struct Placed {
        int page;
        const char* text;
        double leftMm;
        double topMm;
    };
    const Placed placed[] = {
        {1, "연결운송장번호:", 5.9, 38.8}, {1, "LBT0512", 38.1, 39.0},
        {1, "EG100000024KR", 38.0, 46.9},  {1, "SatoRen", 38.2, 54.4},
        {2, "LBT0511", 38.1, 39.0},        {2, "TanakaYuki", 38.2, 54.4},
        {2, "현지송장번호:", 5.9, 46.8},   {1, "KSE77880002", 33.1, 30.4},
    };
    for (const Placed& p : placed) {
        const std::optional<QRectF> box = PdfProbe::find(words, p.page, QString::fromUtf8(p.text));
        ASSERT_TRUE(box) << p.text;
        EXPECT_NEAR(PdfProbe::mm(box->left()), p.leftMm, 0.5) << p.text;
        // The 5.0 mm band offset is added to each top the layout gives.
        EXPECT_NEAR(PdfProbe::mm(box->top()), 5.0 + p.topMm, 0.5) << p.text;
    }
    EXPECT_TRUE(PdfProbe::find(words, 1, "KSE"));
    EXPECT_TRUE(PdfProbe::find(words, 2, "(주)사벨"));
    // Each page is rendered at 300 dpi and decoded; its Code 128 carries that label's REVTEL.
    EXPECT_EQ(PdfProbe::barcodes(pdf, 1, 300), QStringList{"CODE-128:KSE77880002"});
    EXPECT_EQ(PdfProbe::barcodes(pdf, 2, 300), QStringList{"CODE-128:KSE77880001"});

    // "-v" previews and prints nothing.
    ASSERT_TRUE(form.wf_PrintOfReport("-v"));
    ASSERT_EQ(printers->previews().size(), 1);
    EXPECT_EQ(printers->previews()[0].pages, 2);
    // The job count is still 1 because the preview added none, and PrintedNumbers is empty after a
    // run that printed nothing.
    EXPECT_EQ(printers->jobs().size(), 1);
    EXPECT_TRUE(form.PrintedNumbers.isEmpty());
}

// The print list and the reprint never reach the label as an order-sheet form; handed to the
// dispatch by name, a failing query prints nothing and the caller is told.
TEST_F(KseForms, TheOrderSheetDispatchPrintsItAndHearsOfFailures) {
    registerWaybillScreens();
    shipment("LBT0521", {{"CHNCDE", "EG100000015KR"}, {"REVTEL", "KSE0521"}});
    // The info key is wiped so only the order sheet and print mode written here apply.
    RegistryKey::info().deleteKey();
    PrintFormSettings::writeOrderSheet("TfLR5278", "KSE Label");
    PrintFormSettings::writePrintMode("1");
    ScopedPdfPrinters printers({"Office", "KSE Label"});
    QWidget caller;
    PrintRequest request;
    request.caller = &caller;
    request.orderSheetForms = StandardOrderSheetForms();
    request.numbers = {"LBT0521"};
    request.where = PrintSelection().equal("CUSCDE", "QXLBT5");
    // StandardOrderSheetForms() does not admit TfLR5278, so no form class is chosen, nothing fails
    // and nothing prints.
    const PrintOutcome refused = PrintThroughForm(request);
    EXPECT_TRUE(refused.className.isEmpty());
    EXPECT_FALSE(refused.failed);
    EXPECT_TRUE(refused.printed.isEmpty());
    EXPECT_TRUE(printers->jobs().isEmpty());
    // From here the request admits TfLR5278 by name.
    request.orderSheetForms = {"TfLR5278"};

    // Nothing listens there: every statement of the run fails.
    fKDM->db.setServerUri("http://127.0.0.1:1/Velmorant/Server1");
    const PrintOutcome failed = PrintThroughForm(request);
    // The real server is restored right after the call and before any expectation, so a failed
    // check cannot leave the connection pointed at nothing.
    fKDM->db.setServerUri(TestEnv::serviceUrl());
    EXPECT_EQ(failed.className, "TfLR5278");
    EXPECT_TRUE(failed.failed);
    EXPECT_TRUE(failed.printed.isEmpty());
    EXPECT_TRUE(printers->jobs().isEmpty());

    // With the server back, the same request prints on "KSE Label" even though "Office" is listed
    // first.
    const PrintOutcome printed = PrintThroughForm(request);
    EXPECT_FALSE(printed.failed);
    EXPECT_EQ(printed.printed, QStringList{"LBT0521"});
    ASSERT_EQ(printers->jobs().size(), 1);
    EXPECT_EQ(printers->jobs()[0].printer, "KSE Label");
    EXPECT_EQ(PdfProbe::barcodes(printers->jobs()[0].pdf, 1, 300), QStringList{"CODE-128:KSE0521"});
    // The settings written above are removed for later tests.
    RegistryKey::info().deleteKey();
}

TEST_F(KseForms, ThePicturePrintsOnItsLabelPaper) {
    QTemporaryDir dir;
    // A 400 × 800 white picture with a black band across its top 100 pixels.
    QImage picture(400, 800, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.fillRect(0, 0, 400, 100, Qt::black);
    }
    const QString file = dir.filePath("label.png");
    ASSERT_TRUE(picture.save(file));

    ScopedPdfPrinters printers({"Office", "KSE Label"});
    TfLR5279 form;
    form.show();
    // Both test printers are offered in PRNNME_SA.
    EXPECT_EQ(form.PRNNME_SA->count(), 2);
    form.PRNNME_SA->setCurrentText("KSE Label");
    // The form's file choice is answered with the saved picture's path.
    ScopedFileAnswers files({file});
    ScopedMsgDlgAnswers messages;
    const auto texts = [&messages] {
        QStringList shown;
        for (const MsgDlgCall& call : messages.calls())
            shown << call.text;
        return shown;
    };
    ASSERT_TRUE(form.CA->Button(PrintB)->isVisible());
    form.CA->Button(PrintB)->click();
    EXPECT_TRUE(texts().isEmpty());
    ASSERT_EQ(printers->jobs().size(), 1);
    EXPECT_EQ(printers->jobs()[0].printer, "KSE Label");
    // The printer's paper is set to 103 × 203 mm, and the single PDF page matches it.
    const QSizeF paper = printers->paper().pageSize().size(QPageSize::Millimeter);
    EXPECT_NEAR(paper.width(), 103.0, 0.1);
    EXPECT_NEAR(paper.height(), 203.0, 0.1);
    const PdfProbe::Info info = PdfProbe::info(printers->jobs()[0].pdf);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(PdfProbe::mm(info.pageSizePt.width()), 103.0, 0.5);
    EXPECT_NEAR(PdfProbe::mm(info.pageSizePt.height()), 203.0, 0.5);

    // A missing file and a file that is no picture: the message, nothing printed.
    const QString notPicture = dir.filePath("label.txt");
    QFile text(notPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    // Both bad paths go straight to wf_Print_CA. Each shows ErrorText() once and adds no job, so
    // the count stays 1.
    for (const QString& bad : {dir.filePath("missing.png"), notPicture}) {
        files.answer(bad);
        form.wf_Print_CA();
    }
    EXPECT_EQ(texts(), QStringList(2, TfLR5279::ErrorText()));
    EXPECT_EQ(printers->jobs().size(), 1);
}

// Each screen's own caption; the main window adds the code when the menu opens it.
TEST(WaybillCaptions, EachScreenShowsItsOwnCaption) {
    registerWaybillScreens();
    ScopedMsgDlgAnswers answers;
    struct Case {
        const char* screen;
        const char* caption;
    };
    // Some captions end in "-" with no code after it and others carry their code; the expected
    // text is compared whole, leading spaces included.
    const Case cases[] = {
        {"TfLE5103", "건별송장출력-"},
        {"TfLE5190", "기표지송장출력  -[LE5190]"},
        {"TfPR0001", "프린터설정-"},
        {"TfPR000W", "프린터설정-"},
        {"TfTE1010", "송장체번정보"},
        {"TfLR5369", "  A4*8P [B452 BSV4D]-[LR5369]"},
        {"TfLR5370", "DOV_Print"},
        {"TfLR5371", "VEL_EMSPrint"},
        {"TfLR5372", "VEL_EMSPrint"},
        {"TfLR5375", "KPACKET_Print"},
        {"TfLR5166", "한진 바코드 프린터 전용 송장[B452 BSV4D]-[LR5166]"},
        {"TfLR5267", "싱가포르 프린터 전용 송장[B452 BSV4D]-[LR5267]"},
        {"TfLR5278", "국제 -[LR5278]"},
        {"TfLR5279", "국제pdf -[LR5279]"},
    };
    for (const Case& c : cases) {
        // Each screen is created by name with no parent and deleted at the end of its pass; a name
        // that is not registered gives null and stops the test.
        std::unique_ptr<TSuperForm> form(ScreenRegistry::create(c.screen, nullptr));
        ASSERT_NE(form, nullptr) << c.screen;
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption)) << c.screen;
    }
}

} // namespace
