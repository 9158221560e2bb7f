// The roll-label waybill forms TfLR5166 and TfLR5267: their label records from real shipments
// (sender fall-back, totals of a bundling customer, the texts "ds1" answers), the layout chosen
// by the printer's name and shown by service, the margins read from the registry, and labels
// printed on test printers read back from PDF.

#include "framework/edits/KcEdits.h"
#include "platform/RegistryKey.h"
#include "platform/report/ReportValues.h"
#include "shell/KDM.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/PdfPrinters.h"
#include "tests/support/PdfProbe.h"
#include "tests/waybill/LabelRows.h"
#include "waybill/LR5166.h"
#include "waybill/LR5267.h"

#include <QDate>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registered as a gtest global environment when the program starts, so its setup runs before any
// test. The pointer is kept only to make the call happen at static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using Rec = TLabelPrinterForm::TLR1100Rec;

// Both forms read their margin values under this registry path. MarginsAreReadWhenAllDigits
// rewrites it for each case and deletes it at the end.
const QString kMarginKey = QStringLiteral("\\SOFTWARE\\Plovek\\Ternwick\\info");

// These are static rules checked without the database. A name passes when it contains either
// three-letter token in any case and at any position. "TE C" fails because a space splits the
// token.
TEST(LabelPrinterRules, PrinterNameNumberAndPostalCodeTexts) {
    struct Printer {
        const char* name;
        bool labelPrinter;
    };
    const Printer printers[] = {{"TSC TTP-244 Pro", true}, {"tec b-ev4", true},
                                {"Office tSc", true},      {"Zebra ZT410", false},
                                {"TE C", false},           {"", false}};
    for (const Printer& p : printers)
        EXPECT_EQ(TLabelPrinterForm::IsLabelPrinter(p.name), p.labelPrinter) << p.name;

    // Ten digits group as 3-4-3 and twelve as 4-4-4. Any other length, including eleven digits or
    // empty input, yields an empty text.
    const char* const grouped[][2] = {{"1234567890", "123-4567-890"},
                                      {"123456789012", "1234-5678-9012"},
                                      {"12345678901", ""},
                                      {"", ""}};
    for (const auto& g : grouped)
        EXPECT_EQ(TfLR5166::GroupedNumber(g[0]), g[1]) << g[0];

    // Six to nine digits are padded on the left with zeros to nine, and the first five are kept.
    // For example, "12345678" becomes "012345678" and then "(01234)". Exactly five digits pass
    // unchanged, and empty input gives bare parentheses.
    const char* const zips[][2] = {{"123456789", "(12345)"}, {"12345678", "(01234)"},
                                   {"1234567", "(00123)"},   {"123456", "(00012)"},
                                   {"12345", "(12345)"},     {"", "()"}};
    for (const auto& z : zips)
        EXPECT_EQ(TLabelPrinterForm::OwnZipText(z[0]), z[1]) << z[0];
}

// Each test starts from one customer, QXLBT2, with rows in L003, L004, L005 and J117. The
// shipments in a test fall back on this customer's name and address and its collect price of 3000.
// They also take its service code "03" and layout name from it.
class LabelPrinterForms : public ::testing::Test {
protected:
    void SetUp() override {
        // fKDM is shared by every test, so it connects only on first use.
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        // Rows left by a run that stopped before TearDown are cleared first. Otherwise the inserts
        // below could clash with them or mix into the label list.
        removeLabelRows();
        insertRow("L003", {{"CUSCDE", "QXLBT2"},
                           {"CUSNME", "라벨상사"},
                           {"CUSZIP", "07282"},
                           {"CUSADD", "서울 영등포구 선유로 70"},
                           {"CUSAD1", "1205호"},
                           {"CUSTEL", "0226314500"},
                           {"BANADD", "서울 반품센터"},
                           {"PIKAMT", 3000}});
        insertRow("L004", {{"CUSCDE", "QXLBT2"}, {"ORDPRN", "1"}, {"AMTPRN", "1"}});
        insertRow("L005", {{"CUSCDE", "QXLBT2"}, {"TAKCDE", "03"}, {"SNJUSE", "Y"}});
        insertRow("J117", {{"CUSCDE", "QXLBT2"}, {"CUSSLN", 1}, {"LAYNME", "한진양식"}});
    }
    void TearDown() override { removeLabelRows(); }

    // insertShipment lets a later cell replace an earlier one of the same name. So this customer
    // replaces its default QXLBT1, and a cell given by the test replaces the default carrier
    // number 1234567890.
    static void shipment(const QString& number, const Cells& cells) {
        Cells all = {{"CUSCDE", "QXLBT2"}, {"CHNCDE", "1234567890"}};
        all += cells;
        insertShipment(number, all);
    }

    // Numbers are joined by "$". The form is kept in m_form so that value() can read it. The
    // returned reference stays valid only until the next build replaces m_form.
    template <class Form> Form& build(const QString& numbers) {
        auto form = std::make_unique<Form>();
        form->fduncdestr = numbers;
        form->fwhere = PrintSelection().equal("CUSCDE", "QXLBT2");
        form->wf_MakeLabelList();
        // The reference is taken before the move, because `form` is empty afterwards.
        Form& made = *form;
        m_form = std::move(form);
        return made;
    }
    // Walks the data set from its first record, with labels counted from 1. Label 2, for example,
    // takes one Next call.
    QString value(int label, const char* name) const {
        m_form->frxUserDataSet1First();
        for (int i = 1; i < label; ++i)
            m_form->frxUserDataSet1Next();
        return m_form->frxUserDataSet1GetValue(QString::fromLatin1(name));
    }

    // Holds the last built form. value() dereferences it, so a test must call build first.
    std::unique_ptr<TLabelPrinterForm> m_form;
};

TEST_F(LabelPrinterForms, TheLabelsTextsComeFromTheShipmentAndItsCustomer) {
    shipment("LBT0201", {{"ADDDAT", "20261214"},
                         {"GIPDAT", "20261215"},
                         {"ADMSER", 7},
                         {"MEMNME", "Emily Johnson"},
                         {"OWNADD", "1458 Maple Ave Los Angeles"},
                         {"OWNZIP", "900151234"},
                         {"OWNTEL", "12135550147"},
                         {"SNDNME", "한빛무역"},
                         {"SNDZIP", "150010"},
                         {"SNDADD", "서울 중구 세종대로 1"},
                         {"SNDTEL", "021234567"},
                         {"ORDCDE", "HB-1"},
                         {"ORDQTY", 3},
                         {"ORDAMT", 60.5},
                         {"WIPGBN", "1"},
                         {"ITMAMT", 23},
                         {"WEIGHT", 0},
                         {"WEIGH2", 1.5},
                         {"ITMLST", "Cream\r\nToner"},
                         {"ADMEMO", "문앞"}});
    // The sender left to the customer; a collect shipment.
    shipment("LBT0202", {{"ADMSER", 8},
                         {"WIPGBN", "2"},
                         {"AIRAMT", 1200},
                         {"DOOAMT", 300},
                         {"ITMAMT", 23},
                         {"WEIGHT", 2.25},
                         {"PIKCHK", "2"}});
    // Both shipments are selected. They are expected in the given order as labels 1 and 2.
    TfLR5166& form = build<TfLR5166>("LBT0201$LBT0202");
    ASSERT_EQ(form.LabelCount(), 2);
    const Rec& a = form.Labels()[0];
    EXPECT_EQ(a.duncde_1, "1234567890");
    EXPECT_EQ(a.woncde_1, "LBT0201");
    EXPECT_EQ(a.laynme_1, "한진양식");
    EXPECT_EQ(a.fixtakcde, "03");
    EXPECT_EQ(a.snjuse, "Y");
    EXPECT_EQ(a.ordcde_1, "HB-1");
    EXPECT_EQ(a.itmamt_1, "23");
    // The CR/LF between the two items is dropped, leaving one memo line.
    EXPECT_EQ(a.itmMemo, QStringList{"CreamToner"});
    EXPECT_EQ(a.psum1, 3);
    // 605 at scale 1 is 60.5, the shipment's ORDAMT.
    EXPECT_EQ(a.psum2, Decimal::fromScaled(605, 1));
    EXPECT_EQ(a.psum3, Decimal(0));
    EXPECT_EQ(a.balcode, "190");

    // insertShipment defaults the country to "US", so the totals end with that country's currency
    // text from R001.
    const QString currency = rows("SELECT TONHWA FROM R001 WHERE GUKGAA = 'US'").value(0);
    struct Expected {
        int label;
        const char* name;
        QString text;
    };
    // Worked conversions from the cells above. ADDDAT 20261214 becomes 2026.12.14. SNDZIP 150010
    // splits 3-3. OWNZIP 900151234 gives its first six digits split 3-3, and also the OwnZipText
    // form. WEIGHT 0 falls back to WEIGH2, which is 1.5. The position among the labels gives the
    // text (1/2).
    const Expected expected[] = {
        {1, "duncde1_1", "123-4567-890"},
        {1, "adddat_1", "2026.12.14"},
        {1, "gipdat_1", "2026.12.15"},
        {1, "sndzip_1", "150-010"},
        {1, "ownzip1_1", "900-151"},
        {1, "ownzip", "(90015)"},
        {1, "cusnme_1", "한빛무역"},
        {1, "cusadd_1", "서울 중구 세종대로 1"},
        {1, "cusnme_2", "한빛무역    (TEL)021234567"},
        {1, "weight_1", "중량:1.50KG"},
        {1, "totqty_1", "수량: 3EA"},
        {1, "totamt", "60.50 " + currency},
        {1, "itmmemo", "CreamToner"},
        {1, "admser_1", "(1/2)"},
        {1, "admser1_1", "연번:7"},
        {1, "packing", "1EA"},
        {1, "banadd_1", "반품처: 서울 반품센터"},
        {1, "admemo_1", "문앞"},
        {1, "prndat_1", "발행일자: " + QDate::currentDate().toString("yyyy-MM-dd")},
        {1, "wipgbndsc1_1", "선불"},
        {1, "tercde", ""},
        // The customer stands in for the sender the shipment does not name.
        {2, "cusnme_1", "라벨상사"},
        {2, "sndzip_1", "072-82"},
        {2, "cusadd_1", "서울 영등포구 선유로 70 1205호"},
        {2, "custel_1", "0226314500"},
        {2, "weight_1", "중량:2.25KG"},
        {2, "admser_1", "(2/2)"},
        // Collect: the customer's collect price and the two charges.
        {2, "wipgbndsc1_1", "착불 운임 "},
        {2, "itmamt_1", "4,500"},
        {2, "airamt_1", ""},
        {2, "totamt", ".00 " + currency},
    };
    // Each failure names the label and field, so one mismatch does not hide the rest.
    for (const Expected& e : expected)
        EXPECT_EQ(value(e.label, e.name), e.text) << e.label << " " << e.name;
    // Label 1 is prepaid (WIPGBN "1"). Label 2, which is collect, shows 4,500 = PIKAMT 3000 +
    // AIRAMT 1200 + DOOAMT 300.
    EXPECT_TRUE(value(1, "itmamt_1").isNull()) << "an amount only on collect labels";
    // The same name answers "04" on TfLR5267, as TheSingaporeNumberIsFramedForItsBarcodeService
    // checks.
    EXPECT_TRUE(value(1, "SERGBN").isNull()) << "the Hanjin form knows no service field";
    EXPECT_EQ(form.Labels()[1].pikchkdsc_1, "반품픽업");
}

TEST_F(LabelPrinterForms, ABundlingCustomerPrintsItsFirstItemWithTheTotalsOfAll) {
    // MUKGBN 'Y' on the customer's J117 row turns bundling on for every shipment selected below.
    exec("UPDATE J117 SET MUKGBN = 'Y' WHERE CUSCDE = 'QXLBT2'");
    // The shipment's own ITMLST and totals give way to its L109 lines: the first line's item, with
    // the sums of all lines.
    shipment("LBT0211", {{"ITMLST", "묶음"}, {"ORDQTY", 9}, {"ORDAMT", 99}});
    insertLine("LBT0211", 1, "Toner", 2, 10);
    insertLine("LBT0211", 2, "Cream", 1, 25);
    insertLine("LBT0211", 3, "Serum", 3, 5);
    // A single-waybill entry prints its own item text even for a bundling customer.
    shipment("LBT0212",
             {{"ADMCHH", 998}, {"ITMLST", "Mask\r\nPack"}, {"ORDQTY", 4}, {"ORDAMT", 12}});
    insertLine("LBT0212", 1, "Toner", 2, 10);
    // The same two shipments go through both forms. Only psum3 and the total text differ between
    // them.
    for (bool singapore : {false, true}) {
        SCOPED_TRACE(singapore ? "TfLR5267" : "TfLR5166");
        // Each build replaces m_form. `labels` refers into the form of this iteration only.
        const QList<Rec>& labels = singapore ? build<TfLR5267>("LBT0211$LBT0212").Labels()
                                             : build<TfLR5166>("LBT0211$LBT0212").Labels();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[0].itmMemo, QStringList{"Toner"});
        // psum1 is 2+1+3 = 6, and psum2 is the line amounts 10+25+5 = 40.
        EXPECT_EQ(labels[0].psum1, 6);
        EXPECT_EQ(labels[0].psum2, Decimal(40));
        // Only TfLR5267 multiplies quantity by amount for each line: 20+25+15 = 60. TfLR5166
        // leaves this sum at zero.
        EXPECT_EQ(labels[0].psum3, Decimal(singapore ? 2 * 10 + 25 + 3 * 5 : 0));
        EXPECT_EQ(labels[1].itmMemo, QStringList{"MaskPack"});
        EXPECT_EQ(labels[1].psum1, 4);
        // Without lines, psum3 is ORDQTY × ORDAMT = 4 × 12 = 48.
        EXPECT_EQ(labels[1].psum3, Decimal(singapore ? 48 : 0));
        EXPECT_EQ(value(1, "totqty_1"), "수량: 6EA");
        // Only the number is compared, not the currency word. TfLR5267 totals psum3 (60) and
        // TfLR5166 totals psum2 (40).
        EXPECT_EQ(value(1, "totamt").section(' ', 0, 0), singapore ? "60.00" : "40.00");
    }
}

// Needs no rows, since wf_Layout only reads fprintnme. Label-printer names give TfLR5166 its
// larger page and a recipient further right. TfLR5267 keeps 150×150 and shifts by 1 mm.
TEST_F(LabelPrinterForms, ThePrinterNameChoosesTheLayout) {
    struct Case {
        bool singapore;
        const char* printer;
        QSizeF page;
        double memnmeLeft; // of the first recipient text
    };
    const Case cases[] = {
        {false, "TSC TTP-244", {280, 270}, 17.3}, {false, "tec b-ev4", {280, 270}, 17.3},
        {false, "Office", {223, 227}, 14.7},      {true, "Tsc Alpha", {150, 150}, 4.9},
        {true, "Office", {150, 150}, 3.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        std::unique_ptr<TLabelPrinterForm> form;
        if (c.singapore)
            form = std::make_unique<TfLR5267>();
        else
            form = std::make_unique<TfLR5166>();
        form->fprintnme = c.printer;
        const ReportLayout layout = form->wf_Layout();
        EXPECT_EQ(layout.page.sizeMm, c.page);
        // Asserted rather than expected, so that a missing data band stops the case before it is
        // dereferenced.
        ASSERT_TRUE(layout.data);
        EXPECT_TRUE(layout.data->onePerPage);
        // Only the first memnme_1 object is checked. If a layout has none, the position goes
        // unchecked.
        for (const ReportObject& o : layout.data->objects)
            if (o.field == QLatin1String("memnme_1")) {
                EXPECT_NEAR(o.boxMm.left(), c.memnmeLeft, 0.01);
                break;
            }
    }
}

// What the Singapore label shows of its objects for a service: fixed texts as they read,
// fields as "=" and their name, barcodes as "|" and their field.
QStringList shownObjects(const ReportLayout& layout, const QString& service) {
    // The one record carries only SERGBN, which is the field the shownWhen conditions are expected
    // to test here.
    ReportRecordList records;
    records.append({{"SERGBN", service}});
    const ReportFields fields(&records, 1, {}, 1, 1);
    QStringList shown;
    for (const ReportObject& o : layout.data->objects) {
        // An object with no condition always counts as shown.
        if (o.shownWhen && !o.shownWhen(fields)) continue;
        switch (o.kind) {
        case ReportObject::Kind::Text:
            shown << (o.field.isEmpty() ? o.text : "=" + o.field);
            break;
        case ReportObject::Kind::Barcode:
            shown << "|" + o.field;
            break;
        case ReportObject::Kind::Rectangle:
            shown << "frame";
            break;
        // Other kinds add nothing, so the expected lists below name no such objects.
        default:
            break;
        }
    }
    return shown;
}

TEST_F(LabelPrinterForms, TheSingaporeLabelShowsWhatTheServiceWants) {
    TfLR5267 form;
    const ReportLayout first = form.wf_Layout();
    // The two fixed texts are taken from the layout itself, so the test depends on their positions
    // 1 and 2 and not on their wording.
    const QString street = first.data->objects[1].text;
    const QString city = first.data->objects[2].text;
    const QStringList always = {street, city, "=memnme_1", "=addres_1", "SINGAPORE", "=ownzip_1"};
    struct Case {
        const char* service;
        QStringList more;
    };
    // The extras each service adds to the texts that are always shown. Only "02" adds a frame, and
    // only "04" adds a barcode.
    const Case cases[] = {
        {"02",
         {"if undeleivered, please return to", "frame", "Registered Mail", "Deliver to", "RX",
          "=duncde1_1"}},
        {"03", {"=duncde1_1"}},
        {"04", {"|duncde_1", "SMS", "=duncde1_1"}},
        {"01", {"Commercial", "=duncde1_1"}},
    };
    // Both printer names must show the same objects for each service.
    for (const char* printer : {"TSC", "Office"}) {
        form.fprintnme = printer;
        for (const Case& c : cases) {
            const QStringList shown = shownObjects(form.wf_Layout(), c.service);
            QStringList expected = always + c.more;
            for (const QString& s : expected)
                EXPECT_TRUE(shown.contains(s))
                    << printer << " " << c.service << " " << s.toStdString();
            // Together with the containment check, an equal count rules out any object the case
            // does not expect.
            EXPECT_EQ(shown.size(), expected.size())
                << printer << " " << c.service << " " << shown.join(',').toStdString();
        }
    }
    // The number near the top (03) stands above the recipient, the lower one below.
    const ReportLayout last = form.wf_Layout();
    const QList<ReportObject>& objects = last.data->objects;
    EXPECT_LT(objects[3].boxMm.top(), 40);
    EXPECT_GT(objects.last().boxMm.top(), 90);
}

TEST_F(LabelPrinterForms, TheSingaporeNumberIsFramedForItsBarcodeService) {
    shipment("LBT0221",
             {{"SERGBN", "04"}, {"CHNCDE", "SG12345678"}, {"ORDQTY", 2}, {"ORDAMT", 7.5}});
    shipment("LBT0222", {{"SERGBN", "02"}, {"CHNCDE", "RX123456789SG"}});
    build<TfLR5267>("LBT0221$LBT0222");
    EXPECT_EQ(value(1, "duncde1_1"), "*SG12345678*");
    EXPECT_EQ(value(1, "SERGBN"), "04");
    EXPECT_EQ(value(1, "woncde"), "LBT0221");
    // 15.00 = ORDQTY 2 × ORDAMT 7.5, which is the product TfLR5267 totals.
    EXPECT_EQ(value(1, "totamt").section(' ', 0, 0), "15.00");
    // Only service "04" wraps the number in asterisks, the Code 39 start and stop characters.
    EXPECT_EQ(value(2, "duncde1_1"), "RX123456789SG");
    EXPECT_EQ(value(2, "SERGBN"), "02");
}

TEST_F(LabelPrinterForms, MarginsAreReadWhenAllDigits) {
    struct Case {
        const char* top; // null: no value
        const char* left;
        const char* topShown;
        const char* leftShown;
    };
    const Case cases[] = {{"12", "1.5", "12", "0"},
                          {nullptr, "7", "0", "7"},
                          {"-3", "", "0", "0"},
                          {nullptr, nullptr, "0", "0"}};
    for (const Case& c : cases) {
        RegistryKey key(kMarginKey);
        // Each case starts from an empty key, so values from the previous case cannot carry over.
        key.deleteKey();
        // Written before the forms are created, as the forms are expected to read the margins at
        // construction. Both forms read the same two value names.
        if (c.top) key.writeString("LR5157top_margin", c.top);
        if (c.left) key.writeString("LR5157left_margin", c.left);
        // Digits only: "12" is kept, while "1.5", "-3", "" and a missing value all show as 0.
        TfLR5166 hanjin;
        TfLR5267 singapore;
        for (TLabelPrinterForm* form : {static_cast<TLabelPrinterForm*>(&hanjin),
                                        static_cast<TLabelPrinterForm*>(&singapore)}) {
            EXPECT_EQ(form->Topmar->text(), c.topShown) << (c.top ? c.top : "none");
            EXPECT_EQ(form->leftmar->text(), c.leftShown) << (c.left ? c.left : "none");
            EXPECT_EQ(form->Tag, 1);
        }
    }
    // The key is left empty for tests that follow.
    RegistryKey(kMarginKey).deleteKey();
}

// The first page of a PDF file as an image.
QImage pageImage(const QString& pdf, int dpi) {
    // The directory and its PNG are removed when `dir` goes out of scope. The QImage below loads
    // the file before that happens.
    QTemporaryDir dir;
    const QString stem = dir.filePath("page");
    // The options render page 1 only at the given resolution, and -singlefile makes the output
    // file stem.png with no page suffix. If the tool fails, the returned image is null.
    QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-png",
                                   "-singlefile", pdf, stem});
    return QImage(stem + ".png");
}

// The barcodes read in a box of the page (millimetres) with a margin around it.
QStringList barcodesIn(const QImage& page, const QRectF& boxMm, int dpi) {
    // Pixels per millimetre: at 300 dpi, about 11.81.
    const double px = dpi / 25.4;
    // Widened by 4 mm on each side and 3 mm above and below, so the reader gets the quiet zone
    // too. For example, a 40×15 mm box becomes a 48×21 mm crop, about 567×248 px at 300 dpi.
    const QRectF area = boxMm.adjusted(-4, -3, 4, 3);
    return PdfProbe::barcodes(page.copy(
        QRectF(area.left() * px, area.top() * px, area.width() * px, area.height() * px).toRect()));
}

TEST_F(LabelPrinterForms, HanjinLabelsPrintWithBothBarcodesOnEitherPrinter) {
    struct Case {
        const char* printer;
        const char* number;
        QSizeF pageMm;
    };
    const Case cases[] = {{"TSC TTP-244", "123456789012", {280, 270}},
                          {"Office", "1234567890", {223, 227}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        // SetUp runs once per test, so each case reseeds the customer rows before reusing the
        // waybill number.
        removeLabelRows();
        SetUp();
        shipment("LBT0231", {{"CHNCDE", c.number}, {"MEMNME", "Emily Johnson"}});
        // Both test printers exist in each case, so the job must go to the printer named in the
        // form.
        ScopedPdfPrinters printers({"TSC TTP-244", "Office"});
        TfLR5166 form;
        form.fduncdestr = "LBT0231";
        form.fwhere = PrintSelection().equal("CUSCDE", "QXLBT2");
        form.fprintnme = c.printer;
        ASSERT_TRUE(form.wf_PrintOfReport("-p"));
        EXPECT_EQ(form.PrintedNumbers, QStringList{"LBT0231"});
        ASSERT_EQ(printers->jobs().size(), 1);
        EXPECT_EQ(printers->jobs()[0].printer, c.printer);
        // The paper set on the printer: 103 x 203 mm.
        EXPECT_NEAR(printers->paper().pageSize().size(QPageSize::Millimeter).width(), 103.0, 0.1);
        const QString pdf = printers->jobs()[0].pdf;
        const PdfProbe::Info info = PdfProbe::info(pdf);
        EXPECT_EQ(info.pages, 1);
        // The PDF page takes the layout's page size, as ThePrinterNameChoosesTheLayout expects for
        // each printer name.
        EXPECT_NEAR(PdfProbe::mm(info.pageSizePt.width()), c.pageMm.width(), 0.5);
        EXPECT_NEAR(PdfProbe::mm(info.pageSizePt.height()), c.pageMm.height(), 0.5);
        // Each barcode on its own: a reader reports two equal symbols of one page once.
        const QImage page = pageImage(pdf, 300);
        int barcodes = 0;
        const ReportLayout layout = form.wf_Layout();
        for (const ReportObject& o : layout.data->objects) {
            if (o.kind != ReportObject::Kind::Barcode) continue;
            ++barcodes;
            // Interleaved 2 of 5 needs an even digit count, which holds for both the 10- and
            // 12-digit numbers.
            EXPECT_EQ(barcodesIn(page, o.boxMm, 300),
                      QStringList{QStringLiteral("I2/5:") + c.number})
                << o.boxMm.left();
        }
        EXPECT_EQ(barcodes, 2);
        const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
        // The recipient prints three times and the grouped carrier number twice on the page.
        EXPECT_EQ(PdfProbe::count(words, 1, "EmilyJohnson"), 3);
        EXPECT_EQ(PdfProbe::count(words, 1, TfLR5166::GroupedNumber(c.number)), 2);
    }
}

TEST_F(LabelPrinterForms, TheSingaporeBarcodeServicePrintsItsCode39) {
    shipment("LBT0241", {{"SERGBN", "04"}, {"CHNCDE", "SG12345678"}, {"OWNZIP", "018956"}});
    ScopedPdfPrinters printers({"TSC Alpha"});
    TfLR5267 form;
    form.fduncdestr = "LBT0241";
    form.fwhere = PrintSelection().equal("CUSCDE", "QXLBT2");
    form.fprintnme = "TSC Alpha";
    ASSERT_TRUE(form.wf_PrintOfReport("-p"));
    ASSERT_EQ(printers->jobs().size(), 1);
    const QString pdf = printers->jobs()[0].pdf;
    // Service "04" prints the carrier number as Code 39, and as text with asterisks.
    EXPECT_EQ(PdfProbe::barcodes(pdf, 1, 300), QStringList{"CODE-39:SG12345678"});
    const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
    EXPECT_TRUE(PdfProbe::find(words, 1, "*SG12345678*"));
    EXPECT_TRUE(PdfProbe::find(words, 1, "SMS"));
    EXPECT_TRUE(PdfProbe::find(words, 1, "018956"));

    // "-v" opens the preview and prints nothing.
    ASSERT_TRUE(form.wf_PrintOfReport("-v"));
    ASSERT_EQ(printers->previews().size(), 1);
    EXPECT_EQ(printers->previews()[0].pages, 1);
    // Still only the earlier job.
    EXPECT_EQ(printers->jobs().size(), 1);
    // The preview clears the numbers the earlier print left.
    EXPECT_TRUE(form.PrintedNumbers.isEmpty());
}

} // namespace
