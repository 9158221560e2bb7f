#pragma once

// What the master screens share at their top: the caption, no question on closing, and the
// navigator bar with Find, New, Save, Cancel and Delete, handed to the key handling.

#include "framework/LibAttr.h"
#include "framework/LibType.h"
#include "framework/kit/FieldKit.h"
#include "platform/SqlValue.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QLineEdit;
class QToolButton;
class TkcCalEdit;
class TkcEdit;
class QWidget;
struct TkcGridAttr;
class TkcGridColAttrs;
class TkcNavigator;
class TkcPanel;
class TktGrid;
class TSuperForm;

TkcNavigator* SetUpMasterForm(TSuperForm* form, const QString& code, const QString& caption,
                              int width, int height);

// Save and Cancel of a screen whose records are its entry grid's rows: the row being edited or
// inserted is saved through its row-end step, or dropped, and the navigator goes back to browsing.
void SaveEntryGridRow(TkcNavigator* navigator, TktGrid* grid);
void CancelEntryGridRow(TkcNavigator* navigator, TktGrid* grid);

// The grid's first column "행번", the rows' places; with primarySort the rows sort by it.
TkcGridColAttr RowNumberColumn(bool primarySort = false);

// The entry grid of a screen whose records are its rows, in its area: rows entered in the grid
// itself, the focused cell yellow, no sorting by heading.
void InitEntryGrid(TktGrid* grid, TkcPanel* area, TkcGridAttr& attr, TkcGridColAttrs& columns);

// A record area above a read-only list of its rows (the agency masters).
// The list's grid: selecting a row copies it into the record area.
void InitRecordList(TktGrid* grid, TkcPanel* area, TkcPanel* record, TkcGridAttr& attr,
                    TkcGridColAttrs& columns);
// Entering the search area or the list during an edit saves first; then, in browse state, the
// area becomes the navigator's current one.
void EnterAfterSaving(TkcNavigator* navigator, TAreaMode area, const std::function<void()>& save);
// Cancel: the record being edited takes back its values and the list's current row is shown
// again; in browse state the focus goes to browseFocus; from the list to gridFocus.
void CancelRecordOverList(TkcNavigator* navigator, TkcPanel* record, TktGrid* grid,
                          QWidget* browseFocus, QWidget* gridFocus,
                          const std::function<void(int row)>& showRow);
// The 0-based index of the first list row whose field holds the code; 0 when none.
int FindListRow(const TktGrid* grid, const QString& field, const QString& code);
// The postal-code button: the address search just below the code edit, kept on the screen; on OK
// the code without "-" and the address, and the focus on the address.
void ChooseAddress(QWidget* form, QLineEdit* zip, QLineEdit* address);
// The staff address and dates of a record area: at y the postal code (typed through "###-###",
// kept without "-") with its search button and the address, below them the start and end dates,
// the end date at endX.
struct StaffAddressFields {
    TkcEdit* zip = nullptr;
    QToolButton* zipButton = nullptr;
    TkcEdit* address = nullptr;
    TkcCalEdit* start = nullptr;
    TkcCalEdit* end = nullptr;
};
StaffAddressFields PlaceStaffAddress(QWidget* record, int y, int addressWidth, int endX);

// The list of such a screen: the statement's rows fill the grid, which takes the focus when there
// are none, and the cursor goes to the named column of the first row. A failed statement is shown
// as an error.
void ListEntryGrid(TSuperForm* form, TktGrid* grid, const QString& sql,
                   const QList<SqlValue>& params, const QString& cursorField);
// New: the list is read first when the grid is empty, then a row is appended in insert mode.
void NewEntryGridRow(TSuperForm* form, TkcNavigator* navigator, TktGrid* grid);

// A field of a search area or a dialog: neither saved nor switching the area's mode.
FieldOptions UnboundField(const char* name, QRect at, double length);
// The search area over its table, acting through the navigator; attr lives as long as the area.
void InitSearchArea(TkcPanel* area, TkcAreaAttr& attr, TkcNavigator* navigator,
                    const QString& table);
