#pragma once

// A one-page layout of a print form put together object by object, in millimetres from the
// page's top left, with the tick marks named so that the rules that show them can be checked.

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportValues.h"

#include <QHash>
#include <QString>

struct FormLayout {
    ReportLayout layout;
    // The tick marks by name ("Sample", "YES", ...): their index among the page's objects.
    QHash<QString, int> ticks;

    // Whether the named tick shows for these parameters; false for a name the layout lacks.
    bool tickShown(const QString& name, const ReportParameters& parameters) const;
};

class FormSheet {
public:
    explicit FormSheet(ReportPage page);

    // A fixed text; points, bold.
    ReportObject& text(QRectF boxMm, const QString& text, double points = 7, bool bold = false);
    // The value of a parameter.
    ReportObject& field(QRectF boxMm, const QString& name, double points = 8, bool bold = false);
    ReportObject& box(QRectF boxMm, double penMm = 0.2);
    ReportObject& hline(double x, double y, double width, double penMm = 0.2);
    ReportObject& vline(double x, double y, double height, double penMm = 0.2);
    // The parameter as a Code 128 symbol.
    ReportObject& barcode(QRectF boxMm, const QString& name);
    ReportObject& picture(QRectF boxMm, const QImage& image);
    // A caption text above a field, both in the box's width: the caption small, the field below.
    void labelled(QRectF boxMm, const QString& caption, const QString& name, double points = 8);
    // A tick mark ("V" in a small square at the top left of the box) shown by the rule; an
    // empty rule shows it always.
    void tick(const QString& name, QPointF atMm, ReportObject::Rule rule = {});

    FormLayout take() { return std::move(m_form); }

private:
    ReportObject& add(ReportObject object);

    FormLayout m_form;
};
