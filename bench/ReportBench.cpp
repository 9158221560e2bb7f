// The report layer's cost over plain drawing: labels of the A4 label sheet's layout (Korean
// texts, one Code 128 each, frame and rule) written to PDF through the layer (prepare, then
// draw), against the same texts and barcodes drawn by a bare QPainter loop onto QPdfWriter. Prints
// the median of both times and their ratio; the layer aims at a ratio of at most 2.
// Usage: report_bench [--labels 2000] [--repeat 3]

#include "bench/BenchTiming.h"
#include "platform/report/Barcode.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportValues.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Both PDFs use this resolution, so bareLoop works at 1200 / 25.4 ≈ 47.24 dots per millimetre.
constexpr int kDpi = 1200;

// box is given in millimetres, relative to the label's origin, and field is the key into each
// record. When wrap is false, the layer object gets noWrap and the bare loop draws without
// Qt::TextWordWrap.
struct Text {
    QRectF box;
    const char* field;
    ReportFont font;
    bool wrap;
};

// The label sheet's texts: position, field and font as the layout gives them.
const std::vector<Text>& texts() {
    // This one font is shared by most of the texts. Its family name is passed as given, and
    // reportFont turns it into a QFont.
    static const ReportFont gothic8{QStringLiteral("HY견고딕"), 8, false};
    static const std::vector<Text> list = {
        {{8.0, 1.5, 27.0, 5.0}, "memnme_1", {QStringLiteral("Arial Unicode MS"), 8, true}, true},
        {{87.9, 2.7, 13.0, 4.0}, "sernme", gothic8, true},
        {{7.8, 6.7, 16.0, 3.0}, "title6", gothic8, false},
        {{25.9, 7.3, 27.0, 3.0}, "sndnme", gothic8, false},
        {{54.4, 7.5, 9.0, 3.0}, "gukgaa", gothic8, false},
        {{67.1, 7.2, 31.0, 3.0}, "title5", gothic8, false},
        {{9.9, 12.9, 68.0, 4.0}, "ordcde1", gothic8, false},
        {{9.3, 19.4, 81.0, 42.0}, "itmlst1", {QStringLiteral("Arial Unicode MS"), 8, true}, false},
        {{90.2, 19.0, 7.0, 42.0}, "itmqty1", gothic8, false},
    };
    return list;
}

// These positions are in millimetres relative to each label. kRule has zero height, so bareLoop
// draws it as a horizontal line from its top-left corner to its bottom-right corner.
const QRectF kBarcode(35.9, 1.0, 51.4, 6.0);
const QRectF kFrame(7.6, 11.4, 91.0, 51.0);
const QRectF kRule(7.8, 17.9, 91.0, 0.0);

// The sizes here are copied by hand into bareLoop: a 13 mm header, 68 mm bands and two 105 mm
// columns. If they are changed here, bareLoop must change too, or the two figures will draw
// different pages.
ReportLayout labelSheet() {
    ReportLayout layout;
    layout.pageHeader.heightMm = 13;
    layout.pageHeader.objects.append(
        ReportObject::fixedText({119.0, 4.0, 83.0, 5.0}, QStringLiteral("[PAGE#] of [TOTALPAGES#]"),
                                {QStringLiteral("Arial"), 10, false}));
    DataBand band;
    band.heightMm = 68;
    band.columns = 2;
    band.columnWidthMm = 105;
    for (const Text& t : texts()) {
        ReportObject o = ReportObject::fieldText(t.box, QString::fromLatin1(t.field), t.font);
        if (!t.wrap) o.noWrap();
        band.objects.append(o);
    }
    band.objects.append(
        ReportObject::fieldBarcode(kBarcode, QStringLiteral("duncde_1"), BarcodeKind::Code128));
    band.objects.append(ReportObject::rectangle(kFrame));
    band.objects.append(ReportObject::line(kRule));
    layout.data = band;
    return layout;
}

// title5 is "30" followed by i padded to 10 digits, so i = 42 gives "300000000042". duncde_1
// copies it as the barcode's data.
ReportRecordList labels(int n) {
    ReportRecordList records;
    for (int i = 1; i <= n; ++i) {
        QHash<QString, QString> r;
        r[QStringLiteral("memnme_1")] = QStringLiteral("김수취%1").arg(i);
        r[QStringLiteral("sernme")] = QStringLiteral("특송");
        r[QStringLiteral("title6")] = QStringLiteral("총수량: %1").arg(i % 7 + 1);
        r[QStringLiteral("sndnme")] = QStringLiteral("벨모란트 물류센터");
        r[QStringLiteral("gukgaa")] = QStringLiteral("JP");
        r[QStringLiteral("title5")] = QStringLiteral("30%1").arg(i, 10, 10, QLatin1Char('0'));
        r[QStringLiteral("ordcde1")] = QStringLiteral("ORD-%1  (홍길동)").arg(i);
        r[QStringLiteral("itmlst1")] =
            QStringLiteral("면 티셔츠 [ 검정 / L ]\n양말 3켤레 세트\n사은품:손수건");
        r[QStringLiteral("itmqty1")] = QStringLiteral("1\n2\n");
        r[QStringLiteral("duncde_1")] = r[QStringLiteral("title5")];
        records.append(r);
    }
    return records;
}

void throughLayer(const ReportLayout& layout, const ReportRecordList& records,
                  const QString& path) {
    // If writing the PDF fails, the program aborts, so no figures are printed from a broken layer.
    const PreparedReport report = PreparedReport::prepare(layout, &records);
    if (!writeReportPdf(report, path, QStringLiteral("bench"), kDpi)) std::abort();
}

// The same page, texts and bars with nothing between the records and the painter.
void bareLoop(const ReportRecordList& records, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(kDpi);
    writer.setPageLayout(ReportPage::a4Portrait().pageLayout());
    QPainter painter(&writer);
    const double s = kDpi / 25.4;
    auto dots = [s](const QRectF& mm, QPointF origin) {
        return QRectF((origin.x() + mm.left()) * s, (origin.y() + mm.top()) * s, mm.width() * s,
                      mm.height() * s);
    };
    std::vector<QFont> fonts;
    for (const Text& t : texts())
        fonts.push_back(reportFont(t.font));
    const QFont header = reportFont({QStringLiteral("Arial"), 10, false});
    // This is the page count rounded up at eight labels per page: 2,000 labels make 250 pages, and
    // 9 labels make 2.
    const int pages = (records.count() + 7) / 8;
    for (int r = 0; r < records.count(); ++r) {
        // Slots fill down a column first. Slot 5 lands in column 1, row 1, which puts its origin
        // at (105, 81) mm.
        const int slot = r % 8;
        if (slot == 0) {
            if (r > 0) writer.newPage();
            painter.setFont(header);
            painter.drawText(dots({119.0, 4.0, 83.0, 5.0}, {}), Qt::AlignLeft | Qt::AlignTop,
                             QStringLiteral("%1 of %2").arg(r / 8 + 1).arg(pages));
        }
        const QPointF origin((slot / 4) * 105.0, 13.0 + (slot % 4) * 68.0);
        painter.setPen(Qt::black);
        for (size_t i = 0; i < texts().size(); ++i) {
            const Text& t = texts()[i];
            painter.setFont(fonts[i]);
            painter.drawText(dots(t.box, origin),
                             Qt::AlignLeft | Qt::AlignTop | (t.wrap ? Qt::TextWordWrap : 0),
                             records.value(r + 1, QString::fromLatin1(t.field)));
        }
        const BarcodeSymbol symbol = BarcodeSymbol::encode(
            BarcodeKind::Code128, records.value(r + 1, QStringLiteral("duncde_1")));
        const QRectF bars = dots(kBarcode, origin);
        // unit is the number of dots per module. Even-indexed runs are bars and odd ones are
        // spaces, and x sums the modules drawn so far.
        const double unit = bars.width() / symbol.width();
        double x = 0;
        for (qsizetype i = 0; i < symbol.runs().size(); ++i) {
            if (i % 2 == 0)
                painter.fillRect(QRectF(bars.left() + x * unit, bars.top(), symbol.runs()[i] * unit,
                                        bars.height()),
                                 Qt::black);
            x += symbol.runs()[i];
        }
        // The pen is 0.2 mm wide, converted to dots.
        painter.setPen(QPen(Qt::black, 0.2 * s));
        painter.drawRect(dots(kFrame, origin));
        const QRectF rule = dots(kRule, origin);
        painter.drawLine(rule.topLeft(), rule.bottomRight());
    }
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, long> options = {{"--labels", 2000}, {"--repeat", 3}};
    if (!parseNumberOptions(argc, argv, options)) return 1;
    // If no platform is set, the offscreen one is used, so the bench runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = static_cast<int>(options["--labels"]);
    // The repeat count is raised to at least 1, so both medians always have at least one time.
    const int repeat = std::max(1, static_cast<int>(options["--repeat"]));
    QTemporaryDir dir;
    const ReportLayout layout = labelSheet();
    const ReportRecordList records = labels(n);
    // Fonts and zint warm up once, outside both figures.
    bareLoop(labels(8), dir.filePath(QStringLiteral("warm.pdf")));
    const double layer =
        medianMs(repeat, [&] { throughLayer(layout, records, dir.filePath("layer.pdf")); });
    const double bare = medianMs(repeat, [&] { bareLoop(records, dir.filePath("bare.pdf")); });
    std::printf("report labels to PDF, %d labels, through the layer: %.0f ms\n", n, layer);
    std::printf("report labels to PDF, %d labels, bare QPainter loop: %.0f ms\n", n, bare);
    std::printf("report labels to PDF, ratio layer / bare: %.2f (aim: at most 2)\n", layer / bare);
    return 0;
}
