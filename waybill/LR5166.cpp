/*
 * Builds the report layouts of the Hanjin roll-label waybill from one table of placed objects.
 * Each entry becomes a text field of the current waybill or, when its field name is empty, an
 * Interleaved 2 of 5 barcode of duncde_1. The label printer gets the table's millimetre positions
 * unchanged on a 280 by 270 mm page. The other printers get a 223 by 227 mm page, with each object
 * moved by the offset of its Shift group. GroupedNumber supplies the base form with the carrier
 * number's dashed text.
 */
#include "waybill/LR5166.h"

namespace {

// Where an object moves on the other printers' page, which is smaller than the label
// printer's.
enum class Shift { Common, RightTotals, UpperLeftZip, RightZip };

// One placed object: its box in millimetres on the label printer's page, its font size, the offset
// group that moves it on the other page, and two flags. boldRight is passed as the font's third
// value and also right-aligns the text.
struct Item {
    const char* field; // "" for a barcode of duncde_1
    double left, top, width, height;
    double points;
    Shift shift = Shift::Common;
    bool noWrap = false;
    bool boldRight = false;
};

// The label printer's objects in millimetres.
const Item kItems[] = {
    // upper left
    {"duncde1_1", 26.1, 10.2, 44.0, 4.0, 12},
    {"memnme_1", 17.3, 15.7, 27.0, 4.0, 8},
    {"owntel_1", 47.5, 15.4, 24.0, 4.0, 8},
    {"modtel_1", 80.5, 15.4, 29.0, 4.0, 8},
    {"addres_1", 17.0, 21.2, 88.0, 7.0, 9},
    {"ownzip", 85.0, 25.0, 20.0, 3.0, 8, Shift::UpperLeftZip},
    {"cusnme_1", 17.2, 29.9, 87.0, 4.0, 9},
    {"cusadd_1", 8.5, 35.0, 67.0, 8.0, 9},
    {"custel_1", 80.1, 38.1, 26.0, 3.0, 9},
    {"", 54.7, 44.5, 41.3, 14.0, 0},
    {"itmmemo", 6.0, 59.2, 93.0, 5.0, 9, Shift::Common, true},
    {"packing", 17.5, 64.4, 25.0, 3.0, 9},
    {"weight_1", 44.5, 64.6, 25.0, 3.0, 9},
    {"prndat_1", 17.5, 68.5, 26.0, 3.0, 8},
    // lower left
    {"memnme_1", 17.5, 73.3, 33.0, 3.0, 8},
    {"addres_1", 17.3, 77.0, 88.0, 7.0, 9},
    {"cusnme_2", 17.5, 84.7, 87.0, 3.0, 9},
    {"cusadd_1", 17.2, 88.6, 88.0, 8.0, 9},
    // right
    {"", 173.6, 3.9, 41.3, 6.0, 0},
    {"duncde1_1", 128.2, 5.9, 44.0, 4.0, 12},
    {"memnme_1", 129.3, 12.2, 33.0, 3.0, 8},
    {"owntel_1", 164.0, 11.9, 24.0, 3.0, 8},
    {"modtel_1", 192.0, 11.9, 24.0, 3.0, 8},
    {"addres_1", 129.3, 16.3, 88.0, 7.0, 9},
    {"ownzip", 197.0, 20.0, 20.0, 3.0, 8, Shift::RightZip},
    {"cusnme_1", 129.9, 27.4, 87.0, 4.0, 9},
    {"cusadd_1", 117.2, 32.7, 69.0, 8.0, 9},
    {"custel_1", 192.2, 33.7, 26.0, 3.0, 9},
    {"packing", 117.0, 47.0, 25.0, 4.0, 9, Shift::RightTotals},
    {"weight_1", 145.1, 47.1, 25.0, 4.0, 9, Shift::RightTotals},
    {"totamt", 177.0, 47.2, 41.0, 4.0, 9, Shift::RightTotals},
    {"itmmemo", 134.7, 51.4, 83.0, 4.0, 9, Shift::Common, true},
    {"admser_1", 186.0, 76.6, 36.0, 4.0, 10, Shift::Common, false, true},
    {"admemo_1", 128.9, 91.9, 93.0, 7.0, 8},
};

// Millimetres added to an item's left and top on the other printers' page. For example, the upper
// left duncde1_1 at 26.1, 10.2 lands at 23.5, 21.9 with Common. Most items use Common; the totals
// row and the two zip fields use their own groups.
QPointF offset(Shift shift) {
    switch (shift) {
    case Shift::Common:
        return {-2.6, 11.7};
    case Shift::RightTotals:
        return {-3.0, 8.0};
    case Shift::UpperLeftZip:
        return {-3.3, 12.9};
    case Shift::RightZip:
        return {-3.0, 12.0};
    }
    // Reached only for a value outside the four shifts; the item is then left unmoved.
    return {};
}

// One label a page, the band filling it.
ReportLayout labelLayout(QSizeF pageMm, bool labelPrinter) {
    ReportLayout layout;
    layout.page.sizeMm = pageMm;
    DataBand band;
    band.heightMm = pageMm.height();
    band.onePerPage = true;
    for (const Item& item : kItems) {
        // The label printer's page takes the table as it stands, so no offset applies there.
        const QPointF move = labelPrinter ? QPointF() : offset(item.shift);
        const QRectF box(item.left + move.x(), item.top + move.y(), item.width, item.height);
        // An empty field name marks a barcode entry; both barcode entries print duncde_1, each in
        // its own box.
        if (*item.field == 0) {
            band.objects << ReportObject::fieldBarcode(box, QStringLiteral("duncde_1"),
                                                       BarcodeKind::Interleaved2of5)
                                .ratio(2.5);
            continue;
        }
        ReportObject text = ReportObject::fieldText(
            box, QString::fromLatin1(item.field),
            ReportFont{QStringLiteral("HY견고딕"), item.points, item.boldRight});
        if (item.noWrap) text.noWrap();
        if (item.boldRight) text.aligned(Qt::AlignRight | Qt::AlignTop);
        band.objects << text;
    }
    layout.data = band;
    return layout;
}

} // namespace

TfLR5166::TfLR5166(QWidget* owner)
    : TLabelPrinterForm(owner, QStringLiteral("fLR5166"),
                        QStringLiteral("한진 바코드 프린터 전용 송장[B452 BSV4D]-[LR5166]")) {}

// "1234567890" gives "123-4567-890" and "123456789012" gives "1234-5678-9012". Any other length,
// empty included, returns an empty string.
QString TfLR5166::GroupedNumber(const QString& chncde) {
    const QLatin1Char dash('-');
    if (chncde.size() == 10) return chncde.left(3) + dash + chncde.mid(3, 4) + dash + chncde.mid(7);
    if (chncde.size() == 12) return chncde.left(4) + dash + chncde.mid(4, 4) + dash + chncde.mid(8);
    return {};
}

ReportLayout TfLR5166::frxReport1() const {
    // Label printer: the table unshifted on a 280 by 270 mm page.
    return labelLayout({280.0, 270.0}, true);
}

ReportLayout TfLR5166::frxReport3() const {
    // Other printers: a smaller 223 by 227 mm page, each object moved by its Shift offset.
    return labelLayout({223.0, 227.0}, false);
}
