/*
 * Lays a report out once into per-page lists of positioned items, then paints any page on demand.
 * prepare copies the layout into a shared pointer that the Object entries point into, pairs each
 * object with its font, and places the page header on every page and each record in a column slot.
 * place resolves text and barcode data through ReportFields before storing an item. paintPage
 * converts millimetres with the painter's logical dpi and draws each item, turned about its centre
 * where needed.
 */
#include "platform/report/PreparedReport.h"

#include "platform/report/ReportFonts.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Only the page fields are filled in, and only when the text holds a bracket. For example, "Page
// [PAGE#] of [TOTALPAGES#]" on page 2 of 5 becomes "Page 2 of 5".
QString fixedText(QString text, const ReportFields& fields) {
    if (!text.contains(QLatin1Char('['))) return text;
    text.replace(QStringLiteral("[PAGE#]"), QString::number(fields.page()));
    text.replace(QStringLiteral("[TOTALPAGES#]"), QString::number(fields.pageCount()));
    return text;
}

} // namespace

PreparedReport PreparedReport::prepare(const ReportLayout& layout, const ReportRecords* records,
                                       const ReportParameters& parameters) {
    PreparedReport report;
    report.m_layout = std::make_shared<const ReportLayout>(layout);
    const ReportLayout& l = *report.m_layout;
    for (const ReportObject& o : l.pageHeader.objects)
        report.m_objects.push_back({&o, reportFont(o.font)});
    // Header objects take the first headerObjects indices and data objects the rest, which is how
    // the loops below choose each placement's objects.
    const int headerObjects = static_cast<int>(report.m_objects.size());
    if (l.data)
        for (const ReportObject& o : l.data->objects)
            report.m_objects.push_back({&o, reportFont(o.font)});

    // With no data band or no records, count is 0, yet the page count below is still at least 1,
    // so the header prints.
    const int count = l.data && records ? std::max(0, records->count()) : 0;
    int perColumn = 1;
    int perPage = 1;
    if (l.data && !l.data->onePerPage) {
        const double room = l.page.sizeMm.height() - l.page.marginsMm.top() -
                            l.page.marginsMm.bottom() - l.pageHeader.heightMm;
        if (l.data->heightMm > 0)
            perColumn = std::max(1, static_cast<int>(std::floor(room / l.data->heightMm + 1e-9)));
        perPage = perColumn * std::max(1, l.data->columns);
    }
    // This is ceiling division: 25 records at 9 per page give 3 pages.
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    report.m_pages.resize(pages);
    const QPointF corner(l.page.marginsMm.left(), l.page.marginsMm.top());
    for (int p = 0; p < pages; ++p) {
        // Header fields carry no records and record 0, so header objects resolve only parameters
        // and page numbers.
        const ReportFields fields(nullptr, 0, parameters, p + 1, pages);
        for (int i = 0; i < headerObjects; ++i)
            report.place(i, corner, fields, report.m_pages[p]);
    }
    for (int r = 0; r < count; ++r) {
        const int p = r / perPage;
        const int slot = r % perPage;
        // Slots fill down a column before moving across. With 9 per column, slot 10 is column 1,
        // row 1: one columnWidthMm across and one band height below the header.
        const QPointF origin =
            corner + QPointF((slot / perColumn) * l.data->columnWidthMm,
                             l.pageHeader.heightMm + (slot % perColumn) * l.data->heightMm);
        // m_placements is kept in record order, which placementOf reads with 1-based record
        // numbers.
        report.m_placements.append({p, origin});
        const ReportFields fields(records, r + 1, parameters, p + 1, pages);
        for (int i = headerObjects; i < static_cast<int>(report.m_objects.size()); ++i)
            report.place(i, origin, fields, report.m_pages[p]);
    }
    return report;
}

void PreparedReport::place(int objectIndex, QPointF originMm, const ReportFields& fields,
                           QList<Item>& page) const {
    const ReportObject& o = *m_objects[objectIndex].layout;
    // A shownWhen condition that fails drops the object from this placement entirely.
    if (o.shownWhen && !o.shownWhen(fields)) return;
    Item item{objectIndex, originMm, QString(), BarcodeSymbol()};
    if (o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::Barcode)
        item.text = o.field.isEmpty() ? fixedText(o.text, fields) : fields.value(o.field);
    if (o.kind == ReportObject::Kind::Barcode) {
        item.symbol = BarcodeSymbol::encode(o.barcode, item.text, o.wideRatio);
        if (item.symbol.isEmpty()) return; // data the symbology cannot take: an empty box
    }
    // Text items with empty text are dropped, while rectangles, lines and pictures are always
    // kept.
    if (o.kind == ReportObject::Kind::Text && item.text.isEmpty()) return;
    page.append(std::move(item));
}

PreparedReport::Placement PreparedReport::placementOf(int record) const {
    if (record < 1 || record > m_placements.size()) return {};
    return m_placements[record - 1];
}

void PreparedReport::paintPage(QPainter& painter, int index) const {
    if (index < 0 || index >= m_pages.size()) return;
    const double dpiX = painter.device()->logicalDpiX();
    const double dpiY = painter.device()->logicalDpiY();
    // These are dots per millimetre at 25.4 mm to the inch, so at 300 dpi one millimetre is about
    // 11.8 dots.
    const double sx = dpiX / 25.4;
    const double sy = dpiY / 25.4;
    for (const Item& item : m_pages[index]) {
        const Object& object = m_objects[item.object];
        const ReportObject& o = *object.layout;
        const QRectF box((item.originMm.x() + o.boxMm.left()) * sx,
                         (item.originMm.y() + o.boxMm.top()) * sy, o.boxMm.width() * sx,
                         o.boxMm.height() * sy);
        // A turned object draws in a box of its own axes around the same centre.
        QRectF local = box;
        const bool turned = o.rotation != 0;
        if (turned) {
            painter.save();
            // On whole dots, so that a turned barcode's bars stay on them.
            painter.translate(std::round(box.center().x()), std::round(box.center().y()));
            painter.rotate(-o.rotation);
            const bool across = o.rotation == 90 || o.rotation == 270;
            // At 90 or 270 degrees the width and height swap, so the object keeps its own
            // proportions in the turned frame.
            const QSizeF size = across ? box.size().transposed() : box.size();
            local = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
        }
        switch (o.kind) {
        case ReportObject::Kind::Text: {
            painter.setFont(object.font);
            painter.setPen(Qt::black);
            const int flags = static_cast<int>(o.alignment) | (o.wrap ? Qt::TextWordWrap : 0);
            painter.drawText(local, flags, item.text);
            break;
        }
        case ReportObject::Kind::Rectangle:
            painter.setPen(QPen(Qt::black, o.penMm * sx));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(local);
            break;
        case ReportObject::Kind::Line:
            painter.setPen(QPen(Qt::black, o.penMm * sx));
            painter.drawLine(local.topLeft(), local.bottomRight());
            break;
        case ReportObject::Kind::Picture:
            if (!o.picture.isNull()) painter.drawImage(local, o.picture);
            break;
        case ReportObject::Kind::Barcode:
            // A rotation that is not a multiple of 180 passes the vertical dpi, because at 90 or
            // 270 degrees the symbol's width lies along the device's y axis.
            item.symbol.paint(painter, local, turned && o.rotation % 180 != 0 ? dpiY : dpiX);
            break;
        }
        if (turned) painter.restore();
    }
}
