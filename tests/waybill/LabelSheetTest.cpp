// The A4 label sheet: its label list as data from real shipments on the data server (lines per
// label, continuation labels, cuts, gifts, totals, order and alias texts, numbers missing or
// repeated), a failing run told to the caller, and the sheets it prints on a test printer read
// back from PDF.

#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/PdfPrinters.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/TestEnv.h"
#include "tests/waybill/LabelRows.h"
#include "waybill/LR5369.h"
#include "waybill/PrintDispatch.h"
#include "waybill/WaybillScreens.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using Rec = TfLR5369::TLR1100Rec;

const QString kContinued = QStringLiteral("연속");

class LabelSheet : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        removeLabelRows();
        insertRow("L003", {{"CUSCDE", "QXLBT1"}, {"CUSNME", "라벨상사"}});
        insertRow("J117", {{"CUSCDE", "QXLBT1"}, {"CUSSLN", 1}, {"LAYNME", "라벨양식"}});
        insertRow("J108", {{"CUSCDE", "QXLBT1"}, {"SERGBN", "04"}, {"REMARK", "이엠에스"}});
    }
    void TearDown() override { removeLabelRows(); }

    static void separator(const QString& s) {
        exec("UPDATE J117 SET GUUMSK = ? WHERE CUSCDE = 'QXLBT1'", {s});
    }

    // The label list of the numbers, the customer's shipments selected as a caller would.
    const QList<Rec>& build(const QString& numbers) {
        form = std::make_unique<TfLR5369>();
        form->fduncdestr = numbers;
        form->fwhere = PrintSelection().equal("CUSCDE", "QXLBT1").orderBy("ADMSER");
        form->wf_MakeLabelList();
        return form->Labels();
    }
    // What "ds1" answers for a name on a label from 1.
    QString value(int label, const char* name) const {
        form->frxUserDataSet1First();
        for (int i = 1; i < label; ++i)
            form->frxUserDataSet1Next();
        return form->frxUserDataSet1GetValue(QString::fromLatin1(name));
    }

    std::unique_ptr<TfLR5369> form;
};

TEST_F(LabelSheet, TwentyFiveLinesGoOverThreeLabelsWithTheTotalOnTheLast) {
    insertShipment("LBT0001", {{"MEMNME", "Emily Johnson"}});
    for (int i = 1; i <= 25; ++i)
        insertLine("LBT0001", i, QStringLiteral("상품%1").arg(i, 2, 10, QLatin1Char('0')), 1, 10);
    const QList<Rec>& labels = build("LBT0001");
    ASSERT_EQ(labels.size(), 3);
    const int lines[] = {10, 10, 5};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(labels[i].itmMemo.size(), lines[i]);
        EXPECT_EQ(labels[i].itmMemo1.size(), lines[i]);
        EXPECT_EQ(labels[i].duncde_1, "LBT0001");
        // The recipient and the barcode on the first label only.
        EXPECT_EQ(labels[i].memnme_1, i == 0 ? "Emily Johnson" : "");
        EXPECT_EQ(value(i + 1, "yunsok"), i == 0 ? "1" : kContinued);
        EXPECT_EQ(value(i + 1, "title6"), i == 2 ? "총수량: 25" : "총수량");
    }
    EXPECT_EQ(labels[1].itmMemo.first(), "상품11");
    EXPECT_EQ(labels[2].itmMemo.last(), "상품25");
    EXPECT_EQ(value(3, "itmlst1"), "상품21\n상품22\n상품23\n상품24\n상품25");
    EXPECT_EQ(value(1, "title5"), "LBT0001");
    EXPECT_EQ(form->LabelNumbers(), QStringList{"LBT0001"});
}

TEST_F(LabelSheet, ALongItemIsCutInto184CharacterLines) {
    insertShipment("LBT0002");
    // 250 + " [ " + 145 + " ]": the item text with its option is 400 characters.
    insertLine("LBT0002", 1, QString(250, QLatin1Char('x')), 3, 1500,
               QString(145, QLatin1Char('y')));
    const QList<Rec>& labels = build("LBT0002");
    ASSERT_EQ(labels.size(), 1);
    const Rec& rec = labels[0];
    ASSERT_EQ(rec.itmMemo.size(), 3);
    EXPECT_EQ(rec.itmMemo[0].size(), 184);
    EXPECT_EQ(rec.itmMemo[1].size(), 184);
    EXPECT_EQ(rec.itmMemo[2], QString(30, QLatin1Char('y')) + QStringLiteral(" ]"));
    // Quantity and amount on the first line only.
    EXPECT_EQ(rec.itmMemo1, (QStringList{"3", " ", " "}));
    EXPECT_EQ(rec.itmMemo2, (QStringList{"1,500", " ", " "}));
    EXPECT_EQ(rec.psum1, 3);
    EXPECT_EQ(rec.psum2, 1500);
}

TEST(LabelSheetRules, ItemTextsSplitAtTheSeparatorAndCutIntoLines) {
    struct Case {
        const char* text;
        const char* separator;
        QStringList pieces;
    };
    const Case cases[] = {
        {"Toner // Cream // Serum", " // ", {"Toner", "Cream", "Serum"}},
        // A short separator takes only itself, never the next item's letters.
        {"ab/cdef/g", "/", {"ab", "cdef", "g"}},
        {"ab/cdef/g", "", {"ab/cdef/g"}},
        {"Toner", "/", {"Toner"}},
        // A blank remainder is no piece; an empty piece between separators stays one.
        {"a//b/ ", "/", {"a", "", "b"}},
        {"", "/", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            TfLR5369::wf_SplitItems(QString::fromUtf8(c.text), QString::fromUtf8(c.separator)),
            c.pieces)
            << c.text << " by '" << c.separator << "'";

    EXPECT_TRUE(TfLR5369::wf_hanCheck("").isEmpty());
    EXPECT_EQ(TfLR5369::wf_hanCheck(QString(184, u'가')), QStringList{QString(184, u'가')});
    EXPECT_EQ(TfLR5369::wf_hanCheck(QString(185, u'가')),
              (QStringList{QString(184, u'가'), QStringLiteral("가")}));
}

TEST_F(LabelSheet, TheLayoutsSeparatorGivesOneLinePerItem) {
    struct Case {
        const char* separator;
        const char* item;
        QStringList lines;
    };
    const Case cases[] = {
        {" // ", "Toner // Cream // Serum", {"Toner", "Cream", "Serum"}},
        {"/", "ab/cdef/g", {"ab", "cdef", "g"}},
        {"", "ab/cdef/g", {"ab/cdef/g"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        removeLabelRows();
        SetUp();
        separator(QString::fromUtf8(c.separator));
        insertShipment("LBT0003");
        insertLine("LBT0003", 1, QString::fromUtf8(c.item), 2, 30);
        const QList<Rec>& labels = build("LBT0003");
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].itmMemo, c.lines);
        // The line's quantity stands beside its first piece.
        EXPECT_EQ(labels[0].itmMemo1.first(), "2");
        EXPECT_EQ(labels[0].psum1, 2);
    }
}

TEST_F(LabelSheet, GiftsComeFirstUncountedAndEveryItemLinePrints) {
    insertShipment("LBT0004");
    insertRow("A112", {{"DUNCDE", "LBT0004"},
                       {"TITLES", "파우치"},
                       {"LOCITM", "샘플 파우치"},
                       {"ENGITM", "Sample pouch"},
                       {"ITMAMT", 2}});
    // Two lines alike in all they print: both print and both count.
    insertLine("LBT0004", 1, "Lip Tint", 2, 8, "Red");
    insertLine("LBT0004", 2, "Lip Tint", 2, 8, "Red");
    insertLine("LBT0004", 3, "Cushion", 1, 20);
    const QList<Rec>& labels = build("LBT0004");
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].itmMemo, (QStringList{"사은품:샘플 파우치 [ Sample pouch ]", "Cushion",
                                              "Lip Tint [ Red ]", "Lip Tint [ Red ]"}));
    // The gift's quantity is zero and prints empty.
    EXPECT_EQ(labels[0].itmMemo1, (QStringList{"", "1", "2", "2"}));
    EXPECT_EQ(labels[0].itmMemo2, (QStringList{"2", "20", "8", "8"}));
    EXPECT_EQ(labels[0].psum1, 5);
    EXPECT_EQ(labels[0].psum2, 36);
    EXPECT_EQ(value(1, "title6"), "총수량: 5");
}

TEST_F(LabelSheet, OrderTextAndServiceAliasFollowTheShipment) {
    struct Case {
        const char* number;
        const char* ordnme;
        const char* country;
        const char* ordcde1;
        const char* bulnme; // null: no value
    };
    const Case cases[] = {
        {"LBT0011", "홍길동", "JP", "ORD-1  (홍길동)", "이엠에스"},
        {"LBT0012", "", "JP", "ORD-1", "이엠에스"},
        {"LBT0013", "홍길동", "US", "ORD-1  (홍길동)", nullptr},
    };
    for (const Case& c : cases)
        insertShipment(c.number, {{"ORDCDE", "ORD-1"},
                                  {"ORDNME", QString::fromUtf8(c.ordnme)},
                                  {"GUKGAA", c.country},
                                  {"SNDNME", "라벨상사"}});
    build("LBT0011$LBT0012$LBT0013");
    ASSERT_EQ(form->LabelCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.number);
        EXPECT_EQ(value(i + 1, "ordcde1"), QString::fromUtf8(c.ordcde1));
        const QString alias = value(i + 1, "bulnme");
        if (c.bulnme)
            EXPECT_EQ(alias, QString::fromUtf8(c.bulnme));
        else
            EXPECT_TRUE(alias.isNull());
        EXPECT_EQ(value(i + 1, "gukgaa"), c.country);
        EXPECT_EQ(value(i + 1, "sndnme"), "라벨상사");
        // A label without lines keeps its area empty.
        EXPECT_EQ(value(i + 1, "itmlst1"), "");
        EXPECT_EQ(value(i + 1, "title6"), "총수량");
    }
    EXPECT_EQ(value(1, "sernme"), "EMS");
    EXPECT_TRUE(value(1, "no such field").isNull());
}

TEST_F(LabelSheet, NumbersPrintInTheirOrderRepeatedOrNotAtAll) {
    insertShipment("LBT0021", {{"ADMSER", 1}});
    insertShipment("LBT0022", {{"ADMSER", 2}});
    const QList<Rec>& labels = build("LBT0022$LBT0099$LBT0021$$LBT0022");
    QStringList printed;
    for (const Rec& rec : labels)
        printed << rec.duncde_1;
    EXPECT_EQ(printed, (QStringList{"LBT0022", "LBT0021", "LBT0022"}));
    EXPECT_EQ(form->LabelNumbers(), printed);
}

// Through the dispatch of a printing screen, on a test printer.
class LabelSheetPrint : public LabelSheet {
protected:
    void SetUp() override {
        LabelSheet::SetUp();
        registerWaybillScreens();
        RegistryKey::info().deleteKey();
        PrintFormSettings::writeOrderSheet("TfLR5369", "Office");
        PrintFormSettings::writePrintMode("1");
    }
    void TearDown() override {
        RegistryKey::info().deleteKey();
        LabelSheet::TearDown();
    }
    PrintOutcome print(const QStringList& numbers, const QString& option = "-p") {
        PrintRequest r;
        r.caller = &caller;
        r.orderSheetForms = StandardOrderSheetForms();
        r.numbers = numbers;
        r.where = PrintSelection().equal("CUSCDE", "QXLBT1").orderBy("ADMSER");
        r.option = option;
        return PrintThroughForm(r);
    }
    QWidget caller;
};

TEST_F(LabelSheetPrint, AFailingLabelQueryPrintsNothingAndTheCallerIsTold) {
    ScopedPdfPrinters printers({"Office"});
    insertShipment("LBT0031");
    // Nothing listens there: every statement of the run fails.
    fKDM->db.setServerUri("http://127.0.0.1:1/Velmorant/Server1");
    const PrintOutcome out = print({"LBT0031"});
    fKDM->db.setServerUri(TestEnv::serviceUrl());
    EXPECT_EQ(out.className, "TfLR5369");
    EXPECT_TRUE(out.failed);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_TRUE(out.printed.isEmpty());
    EXPECT_TRUE(printers->jobs().isEmpty());
    EXPECT_TRUE(printers->previews().isEmpty());

    // The same run with the server back prints.
    const PrintOutcome again = print({"LBT0031"});
    EXPECT_FALSE(again.failed);
    EXPECT_EQ(again.printed, QStringList{"LBT0031"});
    EXPECT_EQ(printers->jobs().size(), 1);
}

TEST_F(LabelSheetPrint, TheOptionPreviewsOrPrintsWithoutADialog) {
    ScopedPdfPrinters printers({"Office", "Zebra"});
    insertShipment("LBT0041");
    const PrintOutcome previewed = print({"LBT0041"}, "-v");
    ASSERT_EQ(printers->previews().size(), 1);
    EXPECT_EQ(printers->previews()[0].printer, "Office");
    EXPECT_EQ(printers->previews()[0].pages, 1);
    EXPECT_TRUE(printers->jobs().isEmpty());
    EXPECT_TRUE(previewed.printed.isEmpty()) << "a preview prints nothing";

    for (const char* option : {"-p", "x"}) {
        const PrintOutcome out = print({"LBT0041"}, option);
        EXPECT_EQ(out.printed, QStringList{"LBT0041"}) << option;
    }
    ASSERT_EQ(printers->jobs().size(), 2);
    EXPECT_EQ(printers->jobs()[0].printer, "Office");
    EXPECT_EQ(printers->jobs()[0].title, "A4*8P [B452 BSV4D]-[LR5369]");
    // The printer's paper as the form sets it: 104 x 203 mm; the job takes the layout's A4.
    EXPECT_NEAR(printers->paper().pageSize().size(QPageSize::Millimeter).width(), 104.0, 0.1);
    const PdfProbe::Info info = PdfProbe::info(printers->jobs()[0].pdf);
    EXPECT_NEAR(PdfProbe::mm(info.pageSizePt.width()), 210.0, 0.5);
    EXPECT_NEAR(PdfProbe::mm(info.pageSizePt.height()), 297.0, 0.5);

    // No label at all: no blank sheet goes to the printer.
    const PrintOutcome none = print({"LBT0099"});
    EXPECT_EQ(printers->jobs().size(), 2);
    EXPECT_TRUE(none.printed.isEmpty());
    EXPECT_FALSE(none.failed);
}

TEST_F(LabelSheetPrint, NineWaybillsFillTwoSheetsDownThenAcross) {
    ScopedPdfPrinters printers({"Office"});
    QStringList numbers;
    for (int i = 1; i <= 9; ++i) {
        const QString number = QStringLiteral("LBT%1").arg(100 + i);
        numbers << number;
        insertShipment(number, {{"ADMSER", i}, {"MEMNME", QStringLiteral("수취인%1").arg(i)}});
        insertLine(number, 1, QStringLiteral("품목%1").arg(i), 1, 5);
    }
    // The last waybill holds twelve lines: a second, continued label.
    for (int line = 2; line <= 12; ++line)
        insertLine("LBT109", line, QStringLiteral("추가%1").arg(line), 1, 5);
    const PrintOutcome out = print(numbers);
    ASSERT_FALSE(out.failed) << out.error.toStdString();
    ASSERT_EQ(printers->jobs().size(), 1);
    const QString pdf = printers->jobs()[0].pdf;
    ASSERT_EQ(PdfProbe::info(pdf).pages, 2);
    const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
    EXPECT_TRUE(PdfProbe::find(words, 1, "1 of 2"));
    EXPECT_TRUE(PdfProbe::find(words, 2, "2 of 2"));

    // Label n's recipient at its column and row: four down the first column, then the second.
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        const int page = i <= 8 ? 1 : 2;
        const int slot = (i - 1) % 8;
        const double left = (slot / 4) * 105.0 + 8.0;
        const double top = 13.0 + (slot % 4) * 68.0 + 1.5;
        const auto box = PdfProbe::find(words, page, QStringLiteral("수취인%1").arg(i));
        ASSERT_TRUE(box);
        EXPECT_NEAR(PdfProbe::mm(box->left()), left, 1.5);
        EXPECT_NEAR(PdfProbe::mm(box->top()), top, 2.0);
        const auto number = PdfProbe::find(words, page, numbers[i - 1]);
        ASSERT_TRUE(number);
        EXPECT_NEAR(PdfProbe::mm(number->left()), left - 8.0 + 67.1, 1.5);
    }
    // The continued label: the word instead of the barcode, beside the first label's column.
    const auto continued = PdfProbe::find(words, 2, kContinued);
    ASSERT_TRUE(continued);
    EXPECT_NEAR(PdfProbe::mm(continued->left()), 49.0, 1.5);
    EXPECT_NEAR(PdfProbe::mm(continued->top()), 13.0 + 68.0 + 1.7, 2.0);
    EXPECT_TRUE(PdfProbe::find(words, 2, "총수량: 12"));

    // Every first label's Code 128, and no more.
    QStringList firstPage;
    for (int i = 1; i <= 8; ++i)
        firstPage << QStringLiteral("CODE-128:") + numbers[i - 1];
    EXPECT_EQ(PdfProbe::barcodes(pdf, 1, 300), firstPage);
    EXPECT_EQ(PdfProbe::barcodes(pdf, 2, 300), QStringList{"CODE-128:LBT109"});
}

} // namespace
