// The Korea Post forms printed through test printers to PDF and read back as a person checks a
// print: one job per waybill (five per waybill on the multi-copy form), the page size, the texts
// the post office asks for, the EMS number's symbols read by zbarimg at 300 dpi, and a failed job
// told to the caller once the others are out.

#include "platform/RegistryKey.h"
#include "platform/RemoteDataset.h"
#include "platform/report/PreparedReport.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/PdfPrinters.h"
#include "tests/support/PdfProbe.h"
#include "tests/waybill/KoreaPostShipments.h"
#include "waybill/PrintDispatch.h"
#include "waybill/WaybillScreens.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <utility>

namespace {

// Each test stores shipments through the fixture, swaps in test printers that write every job as a
// PDF, and runs a form's wf_print_ca through print. It then reads the jobs back: PdfProbe gives
// the page count, page size, words and counts, and symbolsRead renders the page with pdftoppm and
// passes each barcode's cut-out to PdfProbe::barcodes. ScopedRefusingPrinters replaces the
// installed LabelPrinterSeam for one test and restores the previous one on destruction, so a
// chosen job title fails. The last tests go through PrintThroughForm, as a calling screen would,
// and through registry values for the names the forms print.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using namespace KoreaPostShipments;

// Printer names are matched by part of their text without regard to case, so print's "ems-1" and
// an upper-case part of this name both reach it. Names matching no printer go to kDefault.
const QString kPrinter = QStringLiteral("Zebra EMS-1");
const QString kDefault = QStringLiteral("Office Laser");

// Test printers that refuse the job of one title, as a printer gone offline would.
class RefusingPrinters : public PdfPrinters {
public:
    using PdfPrinters::PdfPrinters;
    QString refusedTitle;
    // A refused title returns false before any PDF is written, so the job never appears in jobs();
    // every other title goes to the base class.
    bool printReport(const QString& printerName, const PreparedReport& report,
                     const QString& title) override {
        if (title == refusedTitle) return false;
        return PdfPrinters::printReport(printerName, report, title);
    }
};

class ScopedRefusingPrinters {
public:
    // The refusing printers write to a temporary directory and offer kDefault and kPrinter.
    ScopedRefusingPrinters() {
        auto printers =
            std::make_unique<RefusingPrinters>(m_dir.path(), QStringList{kDefault, kPrinter});
        // The raw pointer is taken before the unique_ptr is moved into install, which then owns
        // the printers; it stays valid until the destructor installs m_previous again.
        m_printers = printers.get();
        m_previous = LabelPrinterSeam::install(std::move(printers));
    }
    // Installing the previous seam hands back ownership of the refusing printers, which are then
    // freed. m_dir is destroyed after this body, so the PDFs outlast the printers.
    ~ScopedRefusingPrinters() { LabelPrinterSeam::install(std::move(m_previous)); }
    RefusingPrinters* operator->() { return m_printers; }

private:
    QTemporaryDir m_dir;
    RefusingPrinters* m_printers;
    std::unique_ptr<LabelPrinterSeam> m_previous;
};

// The symbols zbarimg reads on the page rendered at 300 dpi, one cut-out a barcode of the
// layout (zbarimg tells equal symbols of one image as one), in the layout's order.
QStringList symbolsRead(const QString& pdf, const FormLayout& layout) {
    // 300 dpi is both the render resolution and the mm-to-pixel scale: 300 / 25.4 ≈ 11.81 pixels
    // per millimetre.
    constexpr int dpi = 300;
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // -singlefile makes pdftoppm write stem.png with no page suffix, which is the name read next.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, stem});
    const QImage page(stem + QStringLiteral(".png"));
    // A page that did not render yields the single entry "no page", so the comparison fails with a
    // readable value instead of an empty list.
    if (page.isNull()) return {QStringLiteral("no page")};
    QStringList read;
    // Only barcodes in the page header are visited, in layout order, so the result lines up with
    // the expected list.
    for (const ReportObject& o : layout.layout.pageHeader.objects) {
        if (o.kind != ReportObject::Kind::Barcode) continue;
        // Each box grows by 3 mm on every side so bars at its edge are not cut off; a 40 × 10 mm
        // box becomes 46 × 16 mm, about 543 × 189 pixels.
        const QRectF mm = o.boxMm.adjusted(-3, -3, 3, 3);
        const double px = dpi / 25.4;
        const QRect cut = QRectF(mm.left() * px, mm.top() * px, mm.width() * px, mm.height() * px)
                              .toAlignedRect()
                              .intersected(page.rect());
        read += PdfProbe::barcodes(page.copy(cut));
    }
    return read;
}

class KoreaPostPrintTest : public Fixture {
protected:
    // Runs the form on the numbers, on the printer named by part of its name.
    void print(TRaveWaybillForm& form, const QStringList& numbers) {
        form.qry = &ds;
        // Only part of kPrinter's name is given, so every job should land on kPrinter.
        form.fprintnme = QStringLiteral("ems-1");
        form.fDUNCDEstr = numbers.join(QLatin1Char('$'));
        form.wf_print_ca();
    }

    // Two waybills to two receivers with EMS numbers of their own.
    static std::pair<Shipment, Shipment> addTwo() {
        // The first shipment keeps the default EMS number and receiver; the second gets its own
        // chncde and memnme, so each job can be matched to its waybill.
        Shipment first;
        first.duncde = number(1);
        add(first);
        Shipment second;
        second.duncde = number(2);
        second.chncde = "EG987654321KR";
        second.memnme = "Yuki Tanaka";
        add(second);
        return {first, second};
    }

    // Expected texts are compared with their whitespace removed by blankless, as with "Rep.  of
    // KOREA".
    static QString shown(const QString& pdf) { return PdfProbe::text(PdfProbe::words(pdf), 1); }
    static QString blankless(const QString& text) {
        return QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
    }

    // Captures every message box of a test; most tests expect it to stay empty.
    ScopedMsgDlgAnswers answers;
};

TEST_F(KoreaPostPrintTest, EachWaybillPrintsOneJobWithTheFormsContent) {
    struct Case {
        const char* form;
        QSizeF pagePt;
        int symbols;
        FormLayout layout;
        QStringList texts;
        QList<QPair<QString, int>> counted; // texts printed that many times
    };
    // symbols is how many barcodes the layout's page header holds, each expected to read as the
    // same EMS number. counted texts must appear exactly that often, such as TfLR5371's captions
    // twice on its one page. The page sizes in points are 11 × 5 in, A4 and US Letter landscape.
    const Case cases[] = {
        {"TfLR5370",
         {792, 360},
         4,
         TfLR5370::Layout(),
         {"SEOUL", "Rep.  of KOREA", "Emily Johnson", "UNITED STATES", "2,000 g", "23,000 원",
          "40031", "CUSTOMS DECLARATION CN23", "Snail cream", "3304.99", "0226314500", "한빛무역",
          "ship@kpt23.example", "90015", "60.50", "Velmorant Logistics"},
         {}},
        {"TfLR5371",
         {595.28, 841.89},
         2,
         TfLR5371::Layout(),
         {"Custom Declaration(CN23)/ Invocice", "SEOUL", "Rep.  of KOREA", "02-2631-4500",
          "Emily Johnson", "UNITED STATES", "23,000 원", "Port of loading", "KOREA", "60.50",
          "Velmorant Logistics"},
         {{"① Shipper/Exporter", 2},
          {"⑤ Port of loading", 2},
          {"⑪ Description of goods", 2},
          {"⑮ H.S. Code", 2},
          {"(16) Signed by", 2},
          {"COMMERCIAL INVOICE", 2}}},
        {"TfLR5375",
         {792, 612},
         1,
         TfLR5375::Layout(),
         {"Tracking #", "FROM :", "TO :", "ZIP:", "Country:", "Rep. of KOREA", "Sabel(한빛무역)",
          "Air mail", "Postage Paid", "Korea Post", "Gift", "Documents", "Commercial sample",
          "Merchandise", "Total Weight / Value", "K-PACKET(2,000g)/", "+1 213 555 0147",
          "1-213-555-0147", "International Mail Center"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // clear and addCustomer reset the stored data, so each case starts from the same two
        // shipments.
        clear();
        addCustomer();
        const auto [first, second] = addTwo();
        ScopedPdfPrinters printers({kDefault, kPrinter});
        const std::unique_ptr<TRaveWaybillForm> form = makeForm(QString::fromLatin1(c.form));
        print(*form, {first.duncde, second.duncde});
        EXPECT_TRUE(answers.calls().empty());
        // PrintedNumbers lists the numbers whose jobs succeeded, in print order.
        EXPECT_EQ(form->PrintedNumbers, QStringList({first.duncde, second.duncde}));
        ASSERT_EQ(printers->jobs().size(), 2);
        for (int j = 0; j < 2; ++j) {
            const PdfPrinters::Job& job = printers->jobs()[j];
            const Shipment& s = j == 0 ? first : second;
            SCOPED_TRACE(s.duncde.toStdString());
            EXPECT_EQ(job.printer, kPrinter);
            EXPECT_TRUE(job.title.endsWith(s.duncde));
            const PdfProbe::Info info = PdfProbe::info(job.pdf);
            EXPECT_EQ(info.pages, 1);
            EXPECT_NEAR(info.pageSizePt.width(), c.pagePt.width(), 1);
            EXPECT_NEAR(info.pageSizePt.height(), c.pagePt.height(), 1);
            const QList<PdfProbe::Word> words = PdfProbe::words(job.pdf);
            const QString text = PdfProbe::text(words, 1);
            EXPECT_TRUE(text.contains(QLatin1String(s.chncde)));
            EXPECT_TRUE(text.contains(blankless(QString::fromUtf8(s.memnme))));
            // The full text list is checked only on the first waybill, whose shipment uses the
            // defaults the texts are written for.
            if (j == 0) {
                for (const QString& t : c.texts)
                    EXPECT_TRUE(text.contains(blankless(t))) << t.toStdString();
            }
            for (const auto& [t, times] : c.counted)
                EXPECT_EQ(PdfProbe::count(words, 1, t), times) << t.toStdString();
            QStringList expected;
            // zbarimg reports each symbol as "CODE-128:" followed by its data, and every barcode
            // must carry the EMS number.
            for (int k = 0; k < c.symbols; ++k)
                expected << QStringLiteral("CODE-128:") + QLatin1String(s.chncde);
            EXPECT_EQ(symbolsRead(job.pdf, c.layout), expected);
        }
    }
}

TEST_F(KoreaPostPrintTest, APrinterNameNoPrinterHoldsPrintsOnTheDefaultOne) {
    Shipment s;
    s.duncde = number(1);
    add(s);
    // A name no printer contains, including the empty name, falls back to kDefault.
    const struct {
        const char* wanted;
        QString printer;
    } cases[] = {{"ZEBRA", kPrinter}, {"laser", kDefault}, {"Toshiba", kDefault}, {"", kDefault}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        ScopedPdfPrinters printers({kDefault, kPrinter});
        TfLR5370 form;
        form.qry = &ds;
        form.fprintnme = QString::fromLatin1(c.wanted);
        form.fDUNCDEstr = s.duncde;
        form.wf_print_ca();
        ASSERT_EQ(printers->jobs().size(), 1);
        EXPECT_EQ(printers->jobs()[0].printer, c.printer);
    }
}

TEST_F(KoreaPostPrintTest, TheMultiCopyFormPrintsFiveTitledCopiesPerWaybill) {
    const auto [first, second] = addTwo();
    ScopedPdfPrinters printers({kDefault, kPrinter});
    TfLR5372 form;
    print(form, {first.duncde, second.duncde});
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(form.PrintedNumbers, QStringList({first.duncde, second.duncde}));
    // Five copies for each of two waybills, in waybill order: jobs 0 to 4 belong to the first
    // waybill and 5 to 9 to the second.
    ASSERT_EQ(printers->jobs().size(), 10);

    const QStringList titles = {"1.CUSTORMSDECLARATION-세관신고서(뜯지 말것)",
                                "2.CUSTORMSDECLARATION-세관신고서(뜯지 말것)", "3.우체국보관용",
                                "4.발송인보관용"};
    const QString notes = QStringLiteral("EMS주소기표지작성요령");
    const QString warning = blankless(QStringLiteral(
        "주의 :보험에 가입하셔야 실제손해액을 배상받습니다.(보험한도액:7,000,000원)"));
    for (int j = 0; j < 10; ++j) {
        const Shipment& s = j < 5 ? first : second;
        // j % 5 + 1 gives copies 1 to 5, so j = 7 is copy 3 of the second waybill.
        const int copy = j % 5 + 1;
        SCOPED_TRACE(QStringLiteral("%1 copy %2").arg(s.duncde).arg(copy).toStdString());
        const PdfPrinters::Job& job = printers->jobs()[j];
        EXPECT_EQ(job.title, QStringLiteral("VEL_EMSPrint %1 %2").arg(s.duncde).arg(copy));
        const PdfProbe::Info info = PdfProbe::info(job.pdf);
        EXPECT_NEAR(info.pageSizePt.width(), 595.28, 1);
        EXPECT_NEAR(info.pageSizePt.height(), 841.89, 1);
        const QString text = shown(job.pdf);
        // The copy's own title, and no other.
        for (int t = 0; t < titles.size(); ++t)
            EXPECT_EQ(text.contains(blankless(titles[t])), t == copy - 2) << t;
        // Copies 1 and 5 use layout A, with the formatted telephone, the notes and the insurance
        // warning. Copies 2 to 4 use layout B, with the telephone as stored.
        const bool layoutA = copy == 1 || copy == 5;
        EXPECT_EQ(text.contains(QLatin1String("02-2631-4500")), layoutA);
        EXPECT_EQ(text.contains(QLatin1String("0226314500")), !layoutA);
        EXPECT_EQ(text.contains(notes), layoutA);
        EXPECT_EQ(text.contains(warning), layoutA);
        EXPECT_TRUE(text.contains(QLatin1String("emily@example.com")));
        EXPECT_TRUE(text.contains(QLatin1String("velmorantlogistics")));
        EXPECT_EQ(symbolsRead(job.pdf, layoutA ? TfLR5372::LayoutA() : TfLR5372::LayoutB()),
                  QStringList{QStringLiteral("CODE-128:") + QLatin1String(s.chncde)});
    }
}

TEST_F(KoreaPostPrintTest, EveryKPacketLabelOfARunCarriesOneDate) {
    const QStringList numbers = addMany(60);
    ScopedPdfPrinters printers({kDefault, kPrinter});
    printers->setResolution(300);
    TfLR5375 form;
    print(form, numbers);
    ASSERT_EQ(printers->jobs().size(), 60);
    // Each label's date is captured from its remark; a single distinct date across 60 labels shows
    // that one date serves the whole run.
    const QRegularExpression remark(
        QStringLiteral("K-PACKET\\(350g\\)/(\\d{4}\\.\\d{2}\\.\\d{2})/KPIC9000\\.5"));
    QSet<QString> dates;
    for (const PdfPrinters::Job& job : printers->jobs()) {
        const auto m = remark.match(shown(job.pdf));
        ASSERT_TRUE(m.hasMatch()) << job.title.toStdString();
        dates << m.captured(1);
    }
    EXPECT_EQ(dates.size(), 1);
}

TEST_F(KoreaPostPrintTest, ATelephoneThatIsNoNumberPrintsAsStored) {
    Shipment s;
    s.duncde = number(1);
    s.sndtel = "+82 10 1234";
    add(s);
    const struct {
        const char* form;
        int jobs;
    } cases[] = {{"TfLR5370", 1}, {"TfLR5371", 1}, {"TfLR5372", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ScopedPdfPrinters printers({kDefault, kPrinter});
        const std::unique_ptr<TRaveWaybillForm> form = makeForm(QString::fromLatin1(c.form));
        print(*form, {s.duncde});
        EXPECT_EQ(form->PrintedNumbers, QStringList{s.duncde});
        ASSERT_EQ(printers->jobs().size(), c.jobs);
        for (const PdfPrinters::Job& job : printers->jobs())
            EXPECT_TRUE(shown(job.pdf).contains(QLatin1String("+82101234")))
                << job.title.toStdString();
    }
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(KoreaPostPrintTest, AFailedCopyIsToldAfterTheOthersPrinted) {
    const auto [first, second] = addTwo();
    ScopedRefusingPrinters printers;
    // Only copy 3 of the first waybill is refused.
    printers->refusedTitle = QStringLiteral("VEL_EMSPrint %1 3").arg(first.duncde);
    TfLR5372 form;
    QString error;
    // The failure reaches the caller as an exception, not as a message box.
    try {
        print(form, {first.duncde, second.duncde});
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(error.contains(first.duncde)) << error.toStdString();
    EXPECT_FALSE(error.contains(second.duncde)) << error.toStdString();
    // All nine other copies still print, including those after the refused one, so the error is
    // raised once the run is over. The first waybill, missing a copy, is left out of
    // PrintedNumbers.
    EXPECT_EQ(printers->jobs().size(), 9);
    EXPECT_EQ(form.PrintedNumbers, QStringList{second.duncde});
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(KoreaPostPrintTest, TheCallerSeesWhichWaybillsPrinted) {
    registerWaybillScreens();
    QStringList numbers;
    for (int i = 1; i <= 3; ++i) {
        Shipment s;
        s.duncde = number(i);
        add(s);
        numbers << s.duncde;
    }
    ScopedRefusingPrinters printers;
    // On this route TfLR5370 titles each job "DOV_Print " plus the number, so only the second
    // waybill is refused.
    printers->refusedTitle = QStringLiteral("DOV_Print ") + numbers[1];
    QWidget caller;
    PrintRequest request;
    request.caller = &caller;
    request.service = QStringLiteral("04");
    request.labelForms = StandardLabelForms(request.service);
    request.numbers = numbers;
    request.qry = &ds;
    // The label entry built from service "04", form "LR5370" and kPrinter selects TfLR5370, as
    // outcome.className confirms.
    const PrintFormSettings settings{QString(), QString(),
                                     LabelEntry::compose("04", "LR5370", kPrinter), "2"};
    const PrintOutcome outcome = PrintThroughForm(settings, request);
    EXPECT_EQ(outcome.className, QStringLiteral("TfLR5370"));
    // The failure comes back in the outcome: failed is set, nothing was shown to the user, the
    // error names the refused number, and printed holds the other two in order.
    EXPECT_TRUE(outcome.failed);
    EXPECT_FALSE(outcome.failureShown);
    EXPECT_TRUE(outcome.error.contains(numbers[1])) << outcome.error.toStdString();
    EXPECT_EQ(outcome.printed, QStringList({numbers[0], numbers[2]}));
    EXPECT_EQ(printers->jobs().size(), 2);
}

TEST_F(KoreaPostPrintTest, TheFirmAndThePostOfficeAreSettings) {
    // These values replace the names the forms print otherwise; the key is deleted at the end so
    // later tests see the usual names again.
    RegistryKey key(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\PrintForms"));
    key.writeString(QStringLiteral("FirmName"), QStringLiteral("Haneul Express"));
    key.writeString(QStringLiteral("PostOfficeName"), QStringLiteral("Incheon Mail Center"));
    Shipment s;
    s.duncde = number(1);
    add(s);
    const struct {
        const char* form;
        const char* shown;
    } cases[] = {{"TfLR5370", "HaneulExpress"},
                 {"TfLR5371", "HaneulExpress"},
                 {"TfLR5372", "haneulexpress"},
                 {"TfLR5375", "IncheonMailCenter"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ScopedPdfPrinters printers({kDefault, kPrinter});
        const std::unique_ptr<TRaveWaybillForm> form = makeForm(QString::fromLatin1(c.form));
        print(*form, {s.duncde});
        ASSERT_FALSE(printers->jobs().isEmpty());
        const QString text = shown(printers->jobs().front().pdf);
        EXPECT_TRUE(text.contains(QLatin1String(c.shown)));
        // Neither the usual firm name, in any case, nor the usual mail center name may remain on
        // the page.
        EXPECT_FALSE(text.contains(QLatin1String("Velmorant"), Qt::CaseInsensitive));
        EXPECT_FALSE(text.contains(QLatin1String("InternationalMailCenter")));
    }
    key.deleteKey();
}

} // namespace
