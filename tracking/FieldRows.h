#pragma once

// The search and record areas of the tracking screens place their fields in rows of titled
// cells: a title label and the controls it names, left to right. The cells at one place of every
// row share the widest title and the widest run of controls, so titles line up in a column left
// of their fields whatever the font makes of the texts.

#include <QList>

class QString;
class QWidget;
class TkcCalEdit;
class TkcLabel;

struct FieldCell {
    QWidget* title = nullptr; // none: the first control names the cell itself (a drop-down, a box)
    QList<QWidget*> controls;
};
using FieldRow = QList<FieldCell>;

// A title label on the area, as the kit makes them, for a control that is no kc edit or for a
// title the form words otherwise than the edit's own.
TkcLabel* FieldTitle(QWidget* area, const QString& text, const QString& name = {});

// The search areas' date range FRMDAT_SA to TOODAT_SA (not saved), both edits titled by one label
// that reads shown, or the title when shown is empty.
struct DateRangeEdits {
    TkcLabel* title;
    TkcCalEdit* from;
    TkcCalEdit* to;
};
DateRangeEdits DateRange(QWidget* area, const QString& title, const QString& shown = {},
                         bool modeChange = true);

// Places the rows from (left, top) and returns the bottom of the last row plus the margin.
// Controls keep their heights and are widened to show their whole texts; titles take the edits'
// height.
int PlaceFieldRows(const QList<FieldRow>& rows, int left = 6, int top = 6);

// The right edge of the rightmost control placed on the area (0 when none).
int RightmostEdge(const QWidget* area);
