// The drawing layer as a printed page shows it: layouts rendered to PDF (and, for device dots,
// to images) and read back with pdfinfo, pdftotext, pdftoppm and zbarimg.

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportValues.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/QtPrint.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace {

// Makes one QGuiApplication for the whole test program before the first test and deletes it after
// the last, because fonts, painting on images and PDF writing need an application object.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Without a display the tests run on Qt's offscreen platform; a platform already chosen in
        // the environment is left alone.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt keeps references to argc and argv for the application's whole life, so they are
        // static rather than locals that would vanish when SetUp returns.
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};

// Registered during static initialisation so Google Test knows of it before it runs anything;
// Google Test owns and deletes the environment.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Points per millimetre: 72 points per inch over 25.4 mm per inch, about 2.835; e.g. 210 mm times
// kPt is 595.28 pt, the A4 width checked below.
constexpr double kPt = 72.0 / 25.4;

const ReportFont kGothic8{QStringLiteral("HY견고딕"), 8, false};
const ReportFont kGothic12{QStringLiteral("HY견고딕"), 12, false};
const ReportFont kUnicodeBold8{QStringLiteral("Arial Unicode MS"), 8, true};
const ReportFont kArial10{QStringLiteral("Arial"), 10, false};

class ReportLayerTest : public ::testing::Test {
protected:
    // Each report gets its own PDF inside the temporary directory, named after the case, so a
    // failing case leaves a file per layout and cases never overwrite each other; QTemporaryDir
    // removes the directory and its files when the fixture is destroyed.
    QString pdf(const QString& name) const { return m_dir.filePath(name + QStringLiteral(".pdf")); }

    // The report written to its own PDF file; the file's path.
    QString write(const QString& name, const ReportLayout& layout,
                  const ReportRecords* records = nullptr, const ReportParameters& params = {}) {
        // The name serves both as the file name and as the PDF title that
        // PagesHaveTheLayoutsSizeAndTitle reads back.
        const QString path = pdf(name);
        const PreparedReport report = PreparedReport::prepare(layout, records, params);
        // EXPECT rather than ASSERT: a failed write is reported but the path is still returned, so
        // the caller's own checks then fail with their own messages.
        EXPECT_TRUE(writeReportPdf(report, path, name)) << name.toStdString();
        return path;
    }

    QTemporaryDir m_dir;
};

// Objects go into the page header, which prints once per page even without records, so a plain
// list of objects gives exactly one page.
ReportLayout pageWith(QList<ReportObject> objects, ReportPage page = ReportPage::a4Portrait()) {
    ReportLayout layout;
    layout.page = page;
    layout.pageHeader.objects = std::move(objects);
    return layout;
}

// The A4 label sheet's arrangement: a page header with the page number, two columns of 105 mm,
// bands of 68 mm.
ReportLayout labelSheet() {
    // With a 13 mm header on a 297 mm page, (297 - 13) / 68 = 4.18, so four bands fit in each
    // column and two columns give eight labels per page, the count the band and page tests rely
    // on.
    ReportLayout layout;
    layout.pageHeader.heightMm = 13;
    layout.pageHeader.objects.append(ReportObject::fixedText(
        {119.0, 4.0, 83.0, 5.0}, QStringLiteral("[PAGE#] of [TOTALPAGES#]"), kArial10));
    // The barcode and the yunsok text share the top right of each label; their rules are opposite,
    // so each record shows exactly one of the two.
    DataBand band;
    band.heightMm = 68;
    band.columns = 2;
    band.columnWidthMm = 105;
    band.objects.append(
        ReportObject::fieldText({8.0, 1.5, 27.0, 5.0}, QStringLiteral("memnme_1"), kUnicodeBold8));
    band.objects.append(ReportObject::fieldBarcode({35.9, 1.0, 51.4, 6.0},
                                                   QStringLiteral("duncde_1"), BarcodeKind::Code128)
                            .shown([](const ReportFields& f) {
                                return f.value(QStringLiteral("yunsok")) == QLatin1String("1");
                            }));
    band.objects.append(
        ReportObject::fieldText({49.0, 1.7, 38.0, 5.0}, QStringLiteral("yunsok"), kGothic12)
            .shown([](const ReportFields& f) {
                return f.value(QStringLiteral("yunsok")) != QLatin1String("1");
            }));
    band.objects.append(ReportObject::rectangle({7.6, 11.4, 91.0, 51.0}));
    band.objects.append(ReportObject::line({7.8, 17.9, 91.0, 0.0}));
    layout.data = band;
    return layout;
}

// Record i gets the name 수취인i and a 12-digit number of eight fixed digits and i padded to four,
// e.g. 300000000009 for i = 9; yunsok is "1", so every label shows its barcode and hides the text.
ReportRecordList labels(int n) {
    ReportRecordList records;
    for (int i = 1; i <= n; ++i)
        records.append(
            {{QStringLiteral("memnme_1"), QStringLiteral("수취인%1").arg(i)},
             {QStringLiteral("duncde_1"), QStringLiteral("30000000%1").arg(i, 4, 10, QChar('0'))},
             {QStringLiteral("yunsok"), QStringLiteral("1")}});
    return records;
}

TEST_F(ReportLayerTest, PagesHaveTheLayoutsSizeAndTitle) {
    struct Case {
        const char* name;
        ReportPage page;
        QSizeF pt;
    };
    // Landscape puts the longer side across: A4's 210 × 297 mm become 841.89 × 595.28 pt, and 5 ×
    // 11 inches become 11 × 72 = 792 by 5 × 72 = 360 pt; the square 150 mm label stays the same
    // either way.
    const Case cases[] = {
        {"a4", ReportPage::a4Portrait(), {595.28, 841.89}},
        {"a4-landscape",
         ReportPage::fromPaper({210, 297}, QPageLayout::Landscape),
         {841.89, 595.28}},
        {"waybill-11x5in",
         ReportPage::fromPaperInches({5, 11}, QPageLayout::Landscape),
         {792, 360}},
        {"label-280x270",
         ReportPage::fromPaper({280, 270}, QPageLayout::Landscape),
         {280 * kPt, 270 * kPt}},
        {"label-150",
         ReportPage::fromPaper({150, 150}, QPageLayout::Landscape),
         {150 * kPt, 150 * kPt}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString path = write(
            name, pageWith({ReportObject::fixedText({10, 10, 50, 10}, name, kArial10)}, c.page));
        const PdfProbe::Info info = PdfProbe::info(path);
        // A layout with only a page header and no records must give exactly one page.
        EXPECT_EQ(info.pages, 1) << c.name;
        EXPECT_NEAR(info.pageSizePt.width(), c.pt.width(), 0.5) << c.name;
        EXPECT_NEAR(info.pageSizePt.height(), c.pt.height(), 0.5) << c.name;
        EXPECT_EQ(info.title, name);
    }
}

TEST_F(ReportLayerTest, KoreanTextsLandWhereTheLayoutPutsThem) {
    struct Case {
        QRectF box;
        const char* text; // UTF-8
        ReportFont font;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {{8.0, 1.5, 27.0, 5.0}, "홍길동", kUnicodeBold8, Qt::AlignLeft},
        {{17.0, 21.2, 88.0, 7.0},
         "서울특별시 강남구 테헤란로 152",
         {"HY견고딕", 9, false},
         Qt::AlignLeft},
        {{25.9, 47.3, 27.0, 3.0}, "발송인: 벨모란트(주)", kGothic8, Qt::AlignLeft},
        {{67.1, 80.2, 31.0, 4.0}, "EG123456789KR", kGothic12, Qt::AlignLeft},
        {{120.0, 120.0, 40.0, 5.0}, "총수량: 25", kGothic8, Qt::AlignRight},
        {{60.0, 160.0, 80.0, 6.0}, "가운데 정렬", kArial10, Qt::AlignHCenter},
    };
    QList<ReportObject> objects;
    for (const Case& c : cases)
        objects.append(
            ReportObject::fixedText(c.box, QString::fromUtf8(c.text), c.font).aligned(c.alignment));
    // All six texts sit on one page; each is then found by its full string and its box compared,
    // in millimetres, with the layout's box to within half a millimetre.
    const auto words = PdfProbe::words(write(QStringLiteral("korean"), pageWith(objects)));
    for (const Case& c : cases) {
        const auto box = PdfProbe::find(words, 1, QString::fromUtf8(c.text));
        ASSERT_TRUE(box.has_value()) << c.text;
        EXPECT_NEAR(PdfProbe::mm(box->top()), c.box.top(), 0.5) << c.text;
        // Which edge is compared depends on alignment: left text on its left edge, right text on
        // its right, and anything else, here AlignHCenter, on its centre.
        if (c.alignment & Qt::AlignLeft)
            EXPECT_NEAR(PdfProbe::mm(box->left()), c.box.left(), 0.5) << c.text;
        else if (c.alignment & Qt::AlignRight)
            EXPECT_NEAR(PdfProbe::mm(box->right()), c.box.right(), 0.5) << c.text;
        else
            EXPECT_NEAR(PdfProbe::mm(box->center().x()), c.box.center().x(), 0.5) << c.text;
    }
}

TEST_F(ReportLayerTest, TextsBreakIntoLinesWithinTheirBoxes) {
    const QRectF lines(20, 20, 60, 20);
    const QRectF wrapped(20, 50, 30, 30);
    const QRectF turned(150, 100, 8, 60);
    const QList<ReportObject> objects = {
        ReportObject::fixedText(lines, QStringLiteral("첫째 줄\n둘째 줄"), kGothic12),
        ReportObject::fixedText(turned, QStringLiteral("세로로 쓴 글"), kGothic12).turned(90),
    };
    const auto words = PdfProbe::words(write(QStringLiteral("lines"), pageWith(objects)));
    const auto first = PdfProbe::find(words, 1, QStringLiteral("첫째 줄"));
    const auto second = PdfProbe::find(words, 1, QStringLiteral("둘째 줄"));
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(PdfProbe::mm(second->left()), lines.left(), 0.5);
    // The second line starts below the first; one point of overlap is allowed for the text boxes
    // pdftotext reports.
    EXPECT_GT(second->top(), first->bottom() - 1); // the next line down
    EXPECT_LT(PdfProbe::mm(second->bottom()), lines.bottom());

    // Wrapped at blanks: more than one line, every word inside the box.
    const QString address = QStringLiteral("경기도 성남시 분당구 판교역로 235");
    const auto alone =
        PdfProbe::words(write(QStringLiteral("wrapped"),
                              pageWith({ReportObject::fixedText(wrapped, address, kGothic12)})));
    // pdftotext's words are joined without blanks, so the whole address must come back with its
    // blanks removed and no word lost or cut.
    EXPECT_EQ(PdfProbe::text(alone, 1), QString(address).remove(QLatin1Char(' ')));
    QSet<int> tops;
    for (const auto& w : alone) {
        // Word tops rounded to whole points; two or more distinct tops show the address was
        // wrapped onto several lines.
        tops.insert(qRound(w.boxPt.top()));
        // Each word's box, converted to millimetres, must lie inside the 30 × 30 mm box widened by
        // half a millimetre on every side.
        EXPECT_TRUE(
            wrapped.adjusted(-0.5, -0.5, 0.5, 0.5)
                .contains(
                    QRectF(QPointF(PdfProbe::mm(w.boxPt.left()), PdfProbe::mm(w.boxPt.top())),
                           QPointF(PdfProbe::mm(w.boxPt.right()), PdfProbe::mm(w.boxPt.bottom())))))
            << w.text.toStdString();
    }
    EXPECT_GE(tops.size(), 2);

    // Turned a quarter, the text runs up its tall box.
    const auto up = PdfProbe::find(words, 1, QStringLiteral("세로로 쓴 글"));
    ASSERT_TRUE(up.has_value());
    // Text running up the page gives a word box taller than it is wide.
    EXPECT_GT(up->height(), up->width());
    EXPECT_TRUE(
        turned.adjusted(-0.5, -0.5, 0.5, 0.5)
            .contains(QRectF(QPointF(PdfProbe::mm(up->left()), PdfProbe::mm(up->top())),
                             QPointF(PdfProbe::mm(up->right()), PdfProbe::mm(up->bottom())))));
}

TEST_F(ReportLayerTest, BarcodesReadBackAtPrinterResolutions) {
    // The forms' boxes: Code 128 of an EMS number (also turned, as on the long waybill),
    // Interleaved 2 of 5 of a carrier number at 2.5:1, Code 39 extended of an own number.
    const QList<ReportObject> objects = {
        ReportObject::fieldBarcode({35.9, 20.0, 51.4, 6.0}, QStringLiteral("chncde"),
                                   BarcodeKind::Code128),
        ReportObject::fieldBarcode({20.0, 60.0, 12.0, 60.0}, QStringLiteral("turned"),
                                   BarcodeKind::Code128)
            .turned(90),
        ReportObject::fieldBarcode({54.7, 140.0, 41.3, 14.0}, QStringLiteral("i25_10"),
                                   BarcodeKind::Interleaved2of5)
            .ratio(2.5),
        ReportObject::fieldBarcode({120.0, 140.0, 55.0, 14.0}, QStringLiteral("i25_12"),
                                   BarcodeKind::Interleaved2of5)
            .ratio(2.5),
        ReportObject::fieldBarcode({30.3, 200.0, 49.2, 9.0}, QStringLiteral("c39"),
                                   BarcodeKind::Code39Extended),
    };
    // The barcodes are field barcodes, so their data comes from these named parameters.
    const ReportParameters values = {{QStringLiteral("chncde"), QStringLiteral("EG123456789KR")},
                                     {QStringLiteral("turned"), QStringLiteral("EG987654321KR")},
                                     {QStringLiteral("i25_10"), QStringLiteral("5312345678")},
                                     {QStringLiteral("i25_12"), QStringLiteral("531234567890")},
                                     {QStringLiteral("c39"), QStringLiteral("Sg12-x")}};
    const QString path = write(QStringLiteral("barcodes"), pageWith(objects), nullptr, values);
    // zbar gives Code 39 as its plain characters: "+G" is the extended "g".
    const QStringList expected = {
        QStringLiteral("CODE-128:EG123456789KR"), QStringLiteral("CODE-128:EG987654321KR"),
        QStringLiteral("CODE-39:S+G12-+X"), QStringLiteral("I2/5:5312345678"),
        QStringLiteral("I2/5:531234567890")};
    // 203 and 300 dpi are rendered in turn; every code, including the turned one, must read back
    // at both resolutions.
    for (const int dpi : {300, 203})
        EXPECT_EQ(PdfProbe::barcodes(path, 1, dpi), expected) << dpi << " dpi";
}

// Interleaved 2 of 5 takes digits only and Code 39 extended takes ASCII only, so "53AB5678" and 한글
// cannot be encoded; the page must still print its text and show no barcode.
TEST_F(ReportLayerTest, DataABarcodeCannotTakeLeavesItsBoxEmpty) {
    const QList<ReportObject> objects = {
        ReportObject::fieldBarcode({54.7, 44.5, 41.3, 14.0}, QStringLiteral("number"),
                                   BarcodeKind::Interleaved2of5)
            .ratio(2.5),
        ReportObject::fieldBarcode({54.7, 80.0, 41.3, 14.0}, QStringLiteral("korean"),
                                   BarcodeKind::Code39Extended),
        ReportObject::fieldText({17.3, 15.7, 27.0, 4.0}, QStringLiteral("memnme_1"), kGothic8),
    };
    const ReportParameters values = {{QStringLiteral("number"), QStringLiteral("53AB5678")},
                                     {QStringLiteral("korean"), QStringLiteral("한글")},
                                     {QStringLiteral("memnme_1"), QStringLiteral("김수취")}};
    const PreparedReport report = PreparedReport::prepare(pageWith(objects), nullptr, values);
    const QString path = pdf(QStringLiteral("empty-box"));
    ASSERT_TRUE(writeReportPdf(report, path, QStringLiteral("empty box")));
    EXPECT_EQ(PdfProbe::info(path).pages, 1);
    EXPECT_TRUE(PdfProbe::find(PdfProbe::words(path), 1, QStringLiteral("김수취")));
    EXPECT_TRUE(PdfProbe::barcodes(path, 1, 300).isEmpty());

    // Nothing at all is drawn in the boxes.
    QImage image(QSize(800, 1200), QImage::Format_RGB32);
    // 100 dpi given as dots per metre: 100 / 0.0254 is about 3937.
    image.setDotsPerMeterX(qRound(100 / 0.0254));
    image.setDotsPerMeterY(qRound(100 / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        report.paintPage(painter, 0);
    }
    // Each box is converted to pixels at 100 dots per inch, e.g. 54.7 mm gives 215; the loops
    // include both edges, and every pixel in the box must still be white.
    for (const QRectF& mm : {objects[0].boxMm, objects[1].boxMm}) {
        const QRect box(QPoint(qRound(mm.left() * 100 / 25.4), qRound(mm.top() * 100 / 25.4)),
                        QPoint(qRound(mm.right() * 100 / 25.4), qRound(mm.bottom() * 100 / 25.4)));
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    }
}

// Nine labels at eight per page make two pages.
TEST_F(ReportLayerTest, TwoColumnBandsRunDownTheFirstColumnThenTheSecond) {
    const ReportRecordList records = labels(9);
    const ReportLayout layout = labelSheet();
    const PreparedReport report = PreparedReport::prepare(layout, &records);
    ASSERT_EQ(report.pageCount(), 2);
    struct Place {
        int record;
        int page;
        QPointF mm;
    };
    // Bands fill the first column top to bottom before the second: record 4 is the fourth row at
    // 13 + 3 × 68 = 217 mm, record 5 goes back to the top of the 105 mm column, and record 9
    // starts page 2 (page index 1).
    const Place places[] = {
        {1, 0, {0, 13}}, {4, 0, {0, 217}}, {5, 0, {105, 13}}, {8, 0, {105, 217}}, {9, 1, {0, 13}}};
    for (const Place& p : places) {
        EXPECT_EQ(report.placementOf(p.record).page, p.page) << p.record;
        EXPECT_EQ(report.placementOf(p.record).originMm, p.mm) << p.record;
    }

    const QString path = pdf(QStringLiteral("bands"));
    ASSERT_TRUE(writeReportPdf(report, path, QStringLiteral("bands")));
    const auto words = PdfProbe::words(path);
    EXPECT_EQ(PdfProbe::info(path).pages, 2);
    EXPECT_TRUE(PdfProbe::find(words, 1, QStringLiteral("1 of 2")));
    EXPECT_TRUE(PdfProbe::find(words, 2, QStringLiteral("2 of 2")));
    for (const Place& p : places) {
        // PdfProbe counts pages from 1 while placements count from 0, hence p.page + 1; the name
        // is expected at the band origin plus its box's 8.0 / 1.5 mm offset.
        const auto box =
            PdfProbe::find(words, p.page + 1, QStringLiteral("수취인%1").arg(p.record));
        ASSERT_TRUE(box.has_value()) << p.record;
        EXPECT_NEAR(PdfProbe::mm(box->left()), p.mm.x() + 8.0, 0.5) << p.record;
        EXPECT_NEAR(PdfProbe::mm(box->top()), p.mm.y() + 1.5, 0.5) << p.record;
    }
    // Every label's barcode on its page.
    EXPECT_EQ(PdfProbe::barcodes(path, 1, 300).size(), 8);
    // The ninth label's number is 300000000009, the only barcode on page 2.
    EXPECT_EQ(PdfProbe::barcodes(path, 2, 300),
              QStringList{QStringLiteral("CODE-128:300000000009")});
}

TEST_F(ReportLayerTest, PageCountsFollowTheRecords) {
    struct Case {
        int records;
        bool onePerPage;
        int pages;
    };
    // No record still prints the page header alone.
    const Case cases[] = {{0, false, 1},  {8, false, 1}, {16, false, 2},
                          {17, false, 3}, {3, true, 3},  {0, true, 1}};
    for (const Case& c : cases) {
        ReportLayout layout = labelSheet();
        layout.data->onePerPage = c.onePerPage;
        const ReportRecordList records = labels(c.records);
        const PreparedReport report = PreparedReport::prepare(layout, &records);
        EXPECT_EQ(report.pageCount(), c.pages) << c.records << " " << c.onePerPage;
        if (c.records == 0) {
            const QString path = pdf(QStringLiteral("none-%1").arg(c.onePerPage));
            ASSERT_TRUE(writeReportPdf(report, path, QStringLiteral("none")));
            const auto words = PdfProbe::words(path);
            EXPECT_TRUE(PdfProbe::find(words, 1, QStringLiteral("1 of 1")));
            // With no records the only text is the header's page number, read back with its blanks
            // removed.
            EXPECT_EQ(PdfProbe::text(words, 0), QStringLiteral("1of1"));
        }
    }
}

TEST_F(ReportLayerTest, RulesShowOrHideObjectsPerRecord) {
    // A first label carries the barcode, a continuation label the word in its place.
    ReportRecordList records = labels(3);
    // A fourth record whose yunsok is not "1" hides its barcode and shows the word 연속 instead.
    records.append({{QStringLiteral("memnme_1"), QString()},
                    {QStringLiteral("duncde_1"), QStringLiteral("300000000003")},
                    {QStringLiteral("yunsok"), QStringLiteral("연속")}});
    const QString path = write(QStringLiteral("rules"), labelSheet(), &records);
    const auto words = PdfProbe::words(path);
    EXPECT_EQ(PdfProbe::count(words, 1, QStringLiteral("연속")), 1);
    EXPECT_EQ(PdfProbe::barcodes(path, 1, 300).size(), 3);
    const auto word = PdfProbe::find(words, 1, QStringLiteral("연속"));
    ASSERT_TRUE(word.has_value());
    // The fourth label is the last row of the first column, so its word is at the text's own 49.0
    // mm from the left and 13 + 3 × 68 + 1.7 = 218.7 mm from the top.
    EXPECT_NEAR(PdfProbe::mm(word->left()), 49.0, 0.5); // the fourth label: column one, row four
    EXPECT_NEAR(PdfProbe::mm(word->top()), 13 + 3 * 68 + 1.7, 0.5);
}

TEST_F(ReportLayerTest, BandsAskTheirRecordSourceByNumberAndName) {
    // A form answers "ds1" from its own label list; a name it does not answer prints empty.
    const QStringList names = {QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다")};
    QList<QPair<int, QString>> asked;
    // Records are numbered from 1, hence names[record - 1]; every question is logged so the order
    // of calls can be checked.
    const ReportRecordFunction records(
        static_cast<int>(names.size()), [&](int record, const QString& name) {
            asked.append({record, name});
            return name == QLatin1String("memnme_1") ? names[record - 1] : QString();
        });
    ReportLayout layout;
    DataBand band;
    band.heightMm = 10;
    band.objects.append(
        ReportObject::fieldText({5, 1, 30, 5}, QStringLiteral("memnme_1"), kGothic12));
    band.objects.append(
        ReportObject::fieldText({40, 1, 30, 5}, QStringLiteral("nosuch"), kGothic12));
    layout.data = band;
    const QString path = write(QStringLiteral("records"), layout, &records);
    // The unanswered field prints empty, so the page's text is only the three names.
    EXPECT_EQ(PdfProbe::text(PdfProbe::words(path), 1), QStringLiteral("가나다"));
    // Each record is asked once per field, in the band's object order, record after record.
    const QList<QPair<int, QString>> expected = {
        {1, QStringLiteral("memnme_1")}, {1, QStringLiteral("nosuch")},
        {2, QStringLiteral("memnme_1")}, {2, QStringLiteral("nosuch")},
        {3, QStringLiteral("memnme_1")}, {3, QStringLiteral("nosuch")}};
    EXPECT_EQ(asked, expected);
    // Record 4 is past the count of three given to the function and must come back empty.
    EXPECT_EQ(records.value(4, QStringLiteral("memnme_1")), QString());
}

TEST_F(ReportLayerTest, OnePageFormsReadNamedParameters) {
    const QList<ReportObject> objects = {
        ReportObject::fieldText({10, 10, 80, 6}, QStringLiteral("OWNNME"), kGothic12),
        ReportObject::fieldText({10, 20, 80, 6}, QStringLiteral("NOSUCH"), kGothic12),
        ReportObject::fixedText({10, 30, 80, 6}, QStringLiteral("SEOUL"), kArial10),
        ReportObject::fieldText({10, 40, 80, 6}, QStringLiteral("WEIGHT"), kArial10)
            .shown(
                [](const ReportFields& f) { return !f.value(QStringLiteral("WEIGHT")).isEmpty(); }),
    };
    // NOSUCH has no parameter and prints empty, while WEIGHT's rule passes because its value is
    // not empty.
    const ReportParameters values = {{QStringLiteral("OWNNME"), QStringLiteral("받는 사람")},
                                     {QStringLiteral("WEIGHT"), QStringLiteral("2,000 g")}};
    const QString path =
        write(QStringLiteral("params"),
              pageWith(objects, ReportPage::fromPaperInches({5, 11}, QPageLayout::Landscape)),
              nullptr, values);
    EXPECT_EQ(PdfProbe::text(PdfProbe::words(path), 1), QStringLiteral("받는사람SEOUL2,000g"));
}

// A page drawn on an image at a printer's resolution.
QImage drawn(const PreparedReport& report, double dpi) {
    // The image is rounded up to whole dots, e.g. 62 mm at 203 dpi is 495.5, so 496 dots.
    const QSizeF mm = report.page().sizeMm;
    QImage image(QSize(qCeil(mm.width() * dpi / 25.4), qCeil(mm.height() * dpi / 25.4)),
                 QImage::Format_RGB32);
    // The resolution is stored as dots per metre, from which the image reports its dots per inch
    // to the painter.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    report.paintPage(painter, 0);
    return image;
}

// The widths of the dark and light runs of a row from its first dark pixel to its last.
QList<int> runsOfRow(const QImage& image, int y) {
    // The first pass finds the row's first and last dark pixels (gray below 128); the second
    // counts runs between them, starting with a dark one.
    QList<int> runs;
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) {
            if (first < 0) first = x;
            last = x;
        }
    bool dark = true;
    int width = 0;
    // A row with no dark pixel leaves first at -1, skips this loop and returns an empty list; e.g.
    // a row "..##.###.." gives first 2, last 7 and runs 2, 1, 3.
    for (int x = first; first >= 0 && x <= last; ++x) {
        const bool d = qGray(image.pixel(x, y)) < 128;
        if (d != dark) {
            runs.append(width);
            width = 0;
            dark = d;
        }
        ++width;
    }
    // The last run ends at the last dark pixel and is never followed by a change, so it is
    // appended here.
    if (width) runs.append(width);
    return runs;
}

TEST_F(ReportLayerTest, BelowSixHundredDpiModulesAreWholeDots) {
    struct Case {
        BarcodeKind kind;
        const char* data;
        double ratio;
        int turned;
        const char* read;
    };
    const Case cases[] = {
        {BarcodeKind::Code128, "EG123456789KR", 0, 0, "CODE-128:EG123456789KR"},
        {BarcodeKind::Code128, "EG123456789KR", 0, 90, "CODE-128:EG123456789KR"},
        {BarcodeKind::Interleaved2of5, "5312345678", 2.5, 0, "I2/5:5312345678"},
        {BarcodeKind::Code39Extended, "AB12", 0, 0, "CODE-39:AB12"},
    };
    for (const Case& c : cases) {
        // Turned a quarter back, the image puts the box where the unturned one is.
        const QRectF box = c.turned ? QRectF(20, 5.6, 8, 51.4) : QRectF(5, 20, 51.4, 8);
        ReportLayout layout = pageWith({ReportObject::fieldBarcode(box, QStringLiteral("n"), c.kind)
                                            .ratio(c.ratio)
                                            .turned(c.turned)},
                                       ReportPage::fromPaper({62, 62}, QPageLayout::Portrait));
        const PreparedReport report = PreparedReport::prepare(
            layout, nullptr, {{QStringLiteral("n"), QString::fromLatin1(c.data)}});
        for (const double dpi : {203.0, 300.0}) {
            QImage image = drawn(report, dpi);
            if (c.turned) image = image.transformed(QTransform().rotate(90));
            // The scanned row is at 24 mm, halfway down the 20–28 mm band the barcode occupies.
            const QList<int> runs = runsOfRow(image, qRound(24 * dpi / 25.4));
            ASSERT_FALSE(runs.isEmpty()) << c.data;
            // The narrowest run is taken as the narrow module in dots.
            const int narrow = *std::min_element(runs.begin(), runs.end());
            for (const int run : runs) {
                const double units = double(run) / narrow;
                // Whole multiples of the narrow module, or its wide element rounded to dots.
                const bool whole = std::abs(units - std::round(units)) < 1e-9;
                // A wide element may be its ratio times the narrow module rounded to dots, e.g. a
                // 2-dot module at 2.5:1 allows 5 dots.
                const bool wide = c.ratio > 0 && run == qRound(c.ratio * narrow);
                EXPECT_TRUE(whole || wide) << c.data << " run " << run << " of " << narrow;
            }
            const int width = std::accumulate(runs.begin(), runs.end(), 0);
            // The whole barcode must fit its 51.4 mm box, about 410.8 dots at 203 dpi, with one
            // dot of slack, and still use more than three quarters of it.
            const double boxDots = 51.4 * dpi / 25.4;
            EXPECT_LE(width, boxDots + 1) << c.data;
            EXPECT_GT(width, boxDots * 0.75) << c.data;
            EXPECT_EQ(PdfProbe::barcodes(image), QStringList{QString::fromLatin1(c.read)})
                << c.data << " at " << dpi;
        }
    }
}

TEST_F(ReportLayerTest, FromSixHundredDpiABarcodeFillsItsBox) {
    const QRectF box(5, 5, 40, 6);
    const PreparedReport report = PreparedReport::prepare(
        pageWith({ReportObject::fieldBarcode(box, QStringLiteral("n"), BarcodeKind::Code128)},
                 ReportPage::fromPaper({50, 20}, QPageLayout::Landscape)),
        nullptr, {{QStringLiteral("n"), QStringLiteral("EG123456789KR")}});
    const double dpi = 1200;
    const QImage image = drawn(report, dpi);
    // The row at 8 mm crosses the middle of the 5–11 mm box; at 1200 dpi the bars span the box's
    // width, 40 mm or about 1889.8 dots, within 2 dots.
    const QList<int> runs = runsOfRow(image, qRound(8 * dpi / 25.4));
    const int width = std::accumulate(runs.begin(), runs.end(), 0);
    EXPECT_NEAR(width, box.width() * dpi / 25.4, 2);
}

TEST_F(ReportLayerTest, ShapesAndPicturesFillTheirBoxes) {
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    const PreparedReport report = PreparedReport::prepare(
        pageWith({ReportObject::rectangle({5, 5, 20, 10}), ReportObject::line({5, 30, 40, 0}),
                  ReportObject::image({30, 5, 20, 10}, red),
                  // A long text that may not wrap stops at its box.
                  ReportObject::fixedText({5, 40, 15, 5},
                                          QStringLiteral("가나다라마바사아자차카타"), kGothic12)
                      .noWrap()},
                 ReportPage::fromPaper({60, 60}, QPageLayout::Portrait)),
        nullptr);
    const double dpi = 300;
    const QImage image = drawn(report, dpi);
    // Samples the pixel at a point given in millimetres, rounded to the nearest dot at 300 dpi.
    auto at = [&](double xMm, double yMm) {
        return QColor(image.pixel(qRound(xMm * dpi / 25.4), qRound(yMm * dpi / 25.4)));
    };
    EXPECT_LT(at(5, 10).lightness(), 128);    // the rectangle's left side
    EXPECT_LT(at(15, 15).lightness(), 128);   // its bottom
    EXPECT_EQ(at(15, 10), QColor(Qt::white)); // and nothing inside
    EXPECT_LT(at(25, 30).lightness(), 128);   // the rule
    // The red picture is sampled 0.3 mm inside its opposite corners and just past its right edge
    // at 50 mm, so it must be stretched to exactly its 20 × 10 mm box.
    EXPECT_EQ(at(30.3, 5.3), QColor(Qt::red));
    EXPECT_EQ(at(49.7, 14.7), QColor(Qt::red));
    EXPECT_EQ(at(50.5, 10), QColor(Qt::white));
    // Some ink must fall inside the text box at 5–20 mm by 40–45 mm, so the text is drawn at all.
    bool inked = false;
    for (double x = 5; x < 20; x += 0.1)
        for (double y = 40; y < 45; y += 0.1)
            inked = inked || at(x, y).lightness() < 128;
    EXPECT_TRUE(inked);
    // Nothing of the unwrapped text may appear right of its box, from 20.3 mm on, for a millimetre
    // above and below the box.
    for (double x = 20.3; x < 60; x += 0.1)
        for (double y = 39; y < 46; y += 0.1)
            ASSERT_EQ(at(x, y), QColor(Qt::white)) << x << "," << y;
}

// reportFamily gives the installed family that stands for a layout's family, and QFontInfo reports
// the font that is actually resolved, so this depends on NanumGothic being installed.
TEST(ReportFontsTest, LayoutFontsMapToInstalledOnes) {
    struct Case {
        const char* layout; // UTF-8
        bool bold;
        const char* installed;
        bool drawnBold;
    };
    const Case cases[] = {
        {"HY견고딕", false, "NanumGothic", true},
        {"Arial Unicode MS", true, "NanumGothic", true},
        {"Arial Unicode MS", false, "NanumGothic", false},
        {"arial", false, "NanumGothic", false},
    };
    for (const Case& c : cases) {
        const QFont font = reportFont({QString::fromUtf8(c.layout), 8, c.bold});
        EXPECT_EQ(reportFamily(QString::fromUtf8(c.layout)), QString::fromLatin1(c.installed));
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QString::fromLatin1(c.installed)) << c.layout;
        EXPECT_EQ(info.bold(), c.drawnBold) << c.layout;
        // The layout's size in points is kept unchanged through the mapping.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.0);
    }
}

} // namespace
