#pragma once

// A report layout as the print forms declare it: a page, the objects printed on every page (the
// page header, or the whole page of a one-page form) and an optional data band repeated once per
// record. Every position and size is in millimetres from the top left of the page's printable
// area (the page header) or of the band.

#include "platform/report/Barcode.h"

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class ReportFields;

// The page as drawn: its width across and height down, in millimetres. The paper handed to the
// printer is the same size in portrait with the orientation that turns it into this page.
struct ReportPage {
    QSizeF sizeMm{210.0, 297.0};
    QMarginsF marginsMm;

    static ReportPage a4Portrait() { return {}; }
    // A paper as a layout stores it (a width, a height and an orientation): landscape puts the
    // longer side across, portrait down. 5 x 11 in landscape is drawn 11 in across and 5 in down.
    static ReportPage fromPaper(QSizeF paperMm, QPageLayout::Orientation orientation);
    static ReportPage fromPaperInches(QSizeF paperIn, QPageLayout::Orientation orientation);

    QPageLayout::Orientation orientation() const;
    // The paper in portrait with the orientation, margins 0: drawing starts at the paper corner.
    QPageLayout pageLayout() const;
};

// A font as a layout names it; ReportFonts maps the family to one that is installed.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    double points = 10.0;
    bool bold = false;
};

// One object of a band. Texts and barcodes show either the value of a named field or a fixed
// text; a fixed text may hold [PAGE#] and [TOTALPAGES#].
struct ReportObject {
    enum class Kind { Text, Rectangle, Line, Picture, Barcode };
    // Decides, for each record or page, whether the object prints (the layouts' scripts).
    using Rule = std::function<bool(const ReportFields& fields)>;

    Kind kind = Kind::Text;
    QRectF boxMm;
    QString field;
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true; // otherwise each line is clipped at the box
    int rotation = 0; // degrees counter-clockwise: 0, 90, 180 or 270
    double penMm = 0.2;
    QImage picture;
    BarcodeKind barcode = BarcodeKind::Code128;
    double wideRatio = 0; // Interleaved 2 of 5 only; 0 keeps the symbology's own ratio
    Rule shownWhen;

    static ReportObject fieldText(QRectF boxMm, const QString& field, ReportFont font);
    static ReportObject fixedText(QRectF boxMm, const QString& text, ReportFont font);
    static ReportObject rectangle(QRectF boxMm);
    // From the box's top left to its bottom right: a height of 0 is a horizontal rule.
    static ReportObject line(QRectF boxMm);
    static ReportObject image(QRectF boxMm, const QImage& picture);
    static ReportObject fieldBarcode(QRectF boxMm, const QString& field, BarcodeKind kind);

    ReportObject& noWrap();
    ReportObject& aligned(Qt::Alignment a);
    ReportObject& turned(int degrees);
    ReportObject& ratio(double wideToNarrow);
    ReportObject& shown(Rule rule);
};

struct ReportBand {
    double heightMm = 0;
    QList<ReportObject> objects;
};

// The band printed once per record: down the first column, then the next, then on a new page; or
// one record a page.
struct DataBand : ReportBand {
    int columns = 1;
    double columnWidthMm = 0;
    bool onePerPage = false;
};

struct ReportLayout {
    ReportPage page;
    // On every page from the top of the printable area; the data band starts below its height.
    ReportBand pageHeader;
    std::optional<DataBand> data;
};
