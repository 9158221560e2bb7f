/*
 * Turns stored paper sizes into drawn pages and back, and builds layout objects. fromPaper orders
 * the two sides by the orientation, and pageLayout hands the page back as portrait paper plus an
 * orientation. The object factories fill a default ReportObject with one kind's fields. The
 * chained setters each change one setting and return the same object, so they can be strung after
 * a factory.
 */
#include "platform/report/ReportLayout.h"

#include <QPageSize>

#include <algorithm>

ReportPage ReportPage::fromPaper(QSizeF paperMm, QPageLayout::Orientation orientation) {
    // The sides are sorted first, so the result depends only on the orientation and not on which
    // side was stored as the width: 279.4 x 127 and 127 x 279.4 in landscape both become 279.4
    // across and 127 down.
    const double shorter = std::min(paperMm.width(), paperMm.height());
    const double longer = std::max(paperMm.width(), paperMm.height());
    ReportPage page;
    page.sizeMm =
        orientation == QPageLayout::Landscape ? QSizeF(longer, shorter) : QSizeF(shorter, longer);
    return page;
}

ReportPage ReportPage::fromPaperInches(QSizeF paperIn, QPageLayout::Orientation orientation) {
    // At 25.4 mm per inch, 5 x 11 in becomes 127 x 279.4 mm before the sides are ordered.
    return fromPaper(paperIn * 25.4, orientation);
}

QPageLayout::Orientation ReportPage::orientation() const {
    // A square page counts as portrait.
    return sizeMm.width() > sizeMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout ReportPage::pageLayout() const {
    // A landscape page of 279.4 x 127 goes out as 127 x 279.4 paper turned landscape. ExactMatch
    // keeps QPageSize from snapping the paper to a nearby standard size.
    const QSizeF portrait(std::min(sizeMm.width(), sizeMm.height()),
                          std::max(sizeMm.width(), sizeMm.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       orientation(), QMarginsF());
}

ReportObject ReportObject::fieldText(QRectF boxMm, const QString& field, ReportFont font) {
    // A field text is a fixed text whose text is empty and whose field name is set.
    ReportObject o = fixedText(boxMm, QString(), std::move(font));
    o.field = field;
    return o;
}

ReportObject ReportObject::fixedText(QRectF boxMm, const QString& text, ReportFont font) {
    ReportObject o;
    o.boxMm = boxMm;
    o.text = text;
    o.font = std::move(font);
    return o;
}

ReportObject ReportObject::rectangle(QRectF boxMm) {
    ReportObject o;
    // Kind defaults to Text, so each factory for another kind sets it.
    o.kind = Kind::Rectangle;
    o.boxMm = boxMm;
    return o;
}

ReportObject ReportObject::line(QRectF boxMm) {
    ReportObject o;
    o.kind = Kind::Line;
    o.boxMm = boxMm;
    return o;
}

ReportObject ReportObject::image(QRectF boxMm, const QImage& picture) {
    ReportObject o;
    o.kind = Kind::Picture;
    o.boxMm = boxMm;
    o.picture = picture;
    return o;
}

ReportObject ReportObject::fieldBarcode(QRectF boxMm, const QString& field, BarcodeKind kind) {
    ReportObject o;
    o.kind = Kind::Barcode;
    o.boxMm = boxMm;
    o.field = field;
    o.barcode = kind;
    return o;
}

ReportObject& ReportObject::noWrap() {
    wrap = false;
    return *this;
}

ReportObject& ReportObject::aligned(Qt::Alignment a) {
    alignment = a;
    return *this;
}

ReportObject& ReportObject::turned(int degrees) {
    // Brings any angle into 0..359: -90 gives ((-90 % 360) + 360) % 360 = 270, and 450 gives 90.
    rotation = ((degrees % 360) + 360) % 360;
    return *this;
}

ReportObject& ReportObject::ratio(double wideToNarrow) {
    wideRatio = wideToNarrow;
    return *this;
}

ReportObject& ReportObject::shown(Rule rule) {
    shownWhen = std::move(rule);
    return *this;
}
