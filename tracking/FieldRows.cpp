/*
 * Lays out rows of titled cells in columns. Three passes over the rows run in order: the first
 * finds the widest title at each place, the second the widest cell (title, gap and fitted
 * controls), and the third sets the geometry row by row. Controls are widened to show their text,
 * and labels are sized to their text. Each row is as tall as its tallest control, but at least the
 * edit height. RightmostEdge then reads the placed result back, so callers can put other widgets
 * to the right of the fields.
 */
#include "tracking/FieldRows.h"

#include "framework/edits/KcEdits.h"
#include "framework/edits/TextFit.h"
#include "framework/kit/FieldKit.h"

#include <QLabel>

#include <algorithm>

namespace {

// These gaps are in pixels. The title gap keeps titles at the distance the kc edits themselves
// leave between a title and its edit.
constexpr int kTitleGap = 10; // between a title and its first control, as the edits place titles
constexpr int kControlGap = 4;
constexpr int kCellGap = 16;
constexpr int kRowGap = 5;
constexpr int kEditHeight = 21;

// The width that shows the whole text, never less than the control was given.
int fittedWidth(const QWidget* control) {
    // A negative missing width is dropped, so a control only ever grows. For example, a 90-pixel
    // edit whose text needs 12 more pixels gets 102.
    return control->width() + std::max(TextFit::missingWidth(control), 0);
}

// A title as wide as its text.
int titleWidth(const QWidget* title) {
    // A null title takes no width. A widget that is not a QLabel keeps the width it has.
    if (!title) return 0;
    const auto* label = qobject_cast<const QLabel*>(title);
    if (!label) return title->width();
    // Unlike controls, a label may also shrink here, because a negative missing width is added as
    // it is.
    return title->width() + TextFit::missingWidth(title);
}

// The widths of the fitted controls, with one control gap between each pair. An empty cell gives 0
// because of the max below.
int controlsWidth(const FieldCell& cell) {
    int width = 0;
    for (const QWidget* control : cell.controls)
        width += fittedWidth(control) + kControlGap;
    return std::max(width - kControlGap, 0);
}

} // namespace

TkcLabel* FieldTitle(QWidget* area, const QString& text, const QString& name) {
    auto* label = new TkcLabel(area);
    if (!name.isEmpty()) label->setObjectName(name);
    label->SetCaption(text);
    return label;
}

DateRangeEdits DateRange(QWidget* area, const QString& title, const QString& shown,
                         bool modeChange) {
    TkcLabel* label = FieldTitle(area, QString(), QStringLiteral("lblFRMDAT_SA"));
    const auto edit = [&](const char* field) {
        const QString name = QString::fromLatin1(field);
        return calEdit(area, name, title,
                       {.name = name + QStringLiteral("_SA"),
                        .at = QRect(0, 0, 90, kEditHeight),
                        .transaction = ttNone,
                        .modeChange = modeChange,
                        .label = label});
    };
    DateRangeEdits range{label, edit("FRMDAT"), edit("TOODAT")};
    if (!shown.isEmpty()) label->setText(shown);
    return range;
}

int PlaceFieldRows(const QList<FieldRow>& rows, int left, int top) {
    qsizetype places = 0;
    for (const FieldRow& row : rows)
        places = std::max(places, row.size());
    // Each list has one slot per place, sized to the longest row. Shorter rows simply leave their
    // later slots unused.
    QList<int> titles(places, 0);
    QList<int> widths(places, 0);
    for (const FieldRow& row : rows)
        for (qsizetype i = 0; i < row.size(); ++i)
            titles[i] = std::max(titles[i], titleWidth(row[i].title));
    for (const FieldRow& row : rows)
        for (qsizetype i = 0; i < row.size(); ++i) {
            // Only cells that have a title add that column's title width and gap.
            const int lead = row[i].title ? titles[i] + kTitleGap : 0;
            widths[i] = std::max(widths[i], lead + controlsWidth(row[i]));
        }

    int y = top;
    for (const FieldRow& row : rows) {
        int height = kEditHeight;
        for (const FieldCell& cell : row)
            for (const QWidget* control : cell.controls)
                height = std::max(height, control->height());
        int x = left;
        for (qsizetype i = 0; i < row.size(); ++i) {
            const FieldCell& cell = row[i];
            int at = x;
            if (cell.title) {
                // The title gets the whole column width, so every title at this place starts at
                // the same x and its field follows at the same x.
                cell.title->setGeometry(at, y, titles[i], kEditHeight);
                at += titles[i] + kTitleGap;
            }
            for (QWidget* control : cell.controls) {
                control->setGeometry(at, y, fittedWidth(control), control->height());
                // This reads the width just set by setGeometry, so the next control starts after
                // the widened one.
                at += control->width() + kControlGap;
            }
            // The next cell starts at the column's widest width, whatever this cell used.
            x += widths[i] + kCellGap;
        }
        y += height + kRowGap;
    }
    // Returns the last row's bottom with the top margin added once more below it.
    return y - kRowGap + top;
}

int RightmostEdge(const QWidget* area) {
    int right = 0;
    for (const QObject* child : area->children())
        if (const auto* w = qobject_cast<const QWidget*>(child);
            w && !w->isWindow() &&
            !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden()))
            right = std::max(right, w->geometry().right() + 1);
    return right;
}
