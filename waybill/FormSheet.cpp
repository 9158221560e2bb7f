/*
 * Assembles a one-page FormLayout by appending report objects to the page header in call order,
 * all placed in millimetres; each helper returns the appended object so the caller can refine it.
 * A tick adds a square and then a centred "V", and stores that text's index under the tick's name,
 * so tickShown can find it later and run its show rule against a set of parameters. take moves the
 * finished layout out.
 */
#include "waybill/FormSheet.h"

#include "platform/report/ReportValues.h"

namespace {

// Every text, field and tick mark goes through here, so they all share one family; only the size
// and weight differ.
ReportFont fontOf(double points, bool bold) {
    // Nanum Gothic behind it: Hangul, Latin and the circled numbers of the invoice.
    return ReportFont{QStringLiteral("Arial Unicode MS"), points, bold};
}

} // namespace

bool FormLayout::tickShown(const QString& name, const ReportParameters& parameters) const {
    const auto at = ticks.constFind(name);
    if (at == ticks.cend()) return false;
    const ReportObject& o = layout.pageHeader.objects.at(*at);
    // The rule sees only the given parameters; an object without a rule counts as shown.
    const ReportFields fields(nullptr, 0, parameters, 1, 1);
    return !o.shownWhen || o.shownWhen(fields);
}

FormSheet::FormSheet(ReportPage page) {
    m_form.layout.page = page;
}

ReportObject& FormSheet::add(ReportObject object) {
    m_form.layout.pageHeader.objects.append(std::move(object));
    // The reference points into the object list, and the next append may invalidate it, so callers
    // finish with it before adding anything else.
    return m_form.layout.pageHeader.objects.last();
}

ReportObject& FormSheet::text(QRectF boxMm, const QString& text, double points, bool bold) {
    return add(ReportObject::fixedText(boxMm, text, fontOf(points, bold)).noWrap());
}

ReportObject& FormSheet::field(QRectF boxMm, const QString& name, double points, bool bold) {
    return add(ReportObject::fieldText(boxMm, name, fontOf(points, bold)));
}

ReportObject& FormSheet::box(QRectF boxMm, double penMm) {
    ReportObject& o = add(ReportObject::rectangle(boxMm));
    o.penMm = penMm;
    return o;
}

ReportObject& FormSheet::hline(double x, double y, double width, double penMm) {
    ReportObject& o = add(ReportObject::line({x, y, width, 0}));
    o.penMm = penMm;
    return o;
}

ReportObject& FormSheet::vline(double x, double y, double height, double penMm) {
    ReportObject& o = add(ReportObject::line({x, y, 0, height}));
    o.penMm = penMm;
    return o;
}

ReportObject& FormSheet::barcode(QRectF boxMm, const QString& name) {
    return add(ReportObject::fieldBarcode(boxMm, name, BarcodeKind::Code128));
}

ReportObject& FormSheet::picture(QRectF boxMm, const QImage& image) {
    return add(ReportObject::image(boxMm, image));
}

void FormSheet::labelled(QRectF boxMm, const QString& caption, const QString& name, double points) {
    text({boxMm.left(), boxMm.top(), boxMm.width(), 3}, caption, 5.5);
    field({boxMm.left(), boxMm.top() + 3, boxMm.width(), boxMm.height() - 3}, name, points);
}

void FormSheet::tick(const QString& name, QPointF atMm, ReportObject::Rule rule) {
    box({atMm.x(), atMm.y(), 3, 3}, 0.15);
    ReportObject mark = ReportObject::fixedText({atMm.x(), atMm.y() - 0.3, 3, 3.4},
                                                QStringLiteral("V"), fontOf(8, true))
                            .aligned(Qt::AlignCenter)
                            .noWrap();
    if (rule) mark.shown(std::move(rule));
    // The count is taken before the append, so it equals the index the V will have; the square was
    // appended just before, so the name never points at the square.
    m_form.ticks.insert(name, static_cast<int>(m_form.layout.pageHeader.objects.size()));
    add(std::move(mark));
}
