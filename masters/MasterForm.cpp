/*
 * Shared helpers for master screens. SetUpMasterForm builds the top bar with a navigator bound to
 * the main connection and stores it in the form's kcNavi. The grid and area initialisers fill the
 * framework attribute structs and init the widgets. The Save, Cancel and Enter helpers read the
 * navigator's state (edit or insert count as editing) before acting, and Cancel returns it to
 * browse. ListEntryGrid and NewEntryGridRow fill and extend an entry grid. PlaceStaffAddress and
 * ChooseAddress lay out the postal-code, address and date edits and fill the code and address from
 * the LI5700 dialog.
 */
#include "masters/MasterForm.h"

#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/GridRowSave.h"
#include "framework/lookups/LI5700.h"
#include "platform/DataError.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"

#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

TkcNavigator* SetUpMasterForm(TSuperForm* form, const QString& code, const QString& caption,
                              int width, int height) {
    // The object name is 'f' followed by the code, e.g. "LE5010" gives "fLE5010".
    form->setObjectName(u'f' + code);
    form->setWindowTitle(caption);
    form->setGeometry(0, 0, width, height);
    // Closing asks nothing.
    form->Tag = 1;
    auto* bar = new QWidget(form);
    bar->setObjectName(QStringLiteral("Panel2"));
    // The bar spans the form's width and is 44 high; the navigator sits at its top-left.
    bar->setGeometry(0, 0, width, 44);
    auto* navigator = new TkcNavigator(bar);
    navigator->setObjectName(QStringLiteral("CA"));
    navigator->SetDataSource(&fKDM->db);
    navigator->move(0, 0);
    navigator->SetVisibleButtons(TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB});
    // Stored on the form so its own handling can reach the navigator, and also returned for the
    // caller's setup.
    form->kcNavi = navigator;
    return navigator;
}

namespace {

// Only smEdit and smInsert count; every other state is treated as browsing.
bool editing(const TkcNavigator* navigator) {
    const TStateMode state = navigator->GetCurStateMode();
    return state == smEdit || state == smInsert;
}

} // namespace

void SaveEntryGridRow(TkcNavigator* navigator, TktGrid* grid) {
    // In any other state there is no pending row, so nothing is saved.
    if (editing(navigator)) SaveCurrentGridRow(grid);
}

void CancelEntryGridRow(TkcNavigator* navigator, TktGrid* grid) {
    if (editing(navigator)) grid->CancelRecord();
    // Set to browse even when nothing was being edited.
    navigator->SetCurStateMode(smBrowse);
}

TkcGridColAttr RowNumberColumn(bool primarySort) {
    // The field COLCNT matches the "0 AS COLCNT" column of list statements; itAutoRowCount numbers
    // the rows, so the stored value is never shown.
    return gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                      {.align = alCenter,
                       .readOnly = true,
                       .input = itAutoRowCount,
                       .transaction = ttNone,
                       .dataType = dttNumeric,
                       .primarySort = primarySort});
}

void InitEntryGrid(TktGrid* grid, TkcPanel* area, TkcGridAttr& attr, TkcGridColAttrs& columns) {
    attr.ParentArea = area;
    attr.GridType = gtEntry;
    attr.EntryType = etInARec;
    attr.FocusBackColor = clYellow;
    attr.FocusForeColor = clBlack;
    grid->init(&attr, &columns);
    // Set after init, so it overrides whatever init left in ColSorted.
    grid->ColSorted = false;
}

void InitRecordList(TktGrid* grid, TkcPanel* area, TkcPanel* record, TkcGridAttr& attr,
                    TkcGridColAttrs& columns) {
    attr.ParentArea = area;
    attr.GridType = gtListBox;
    attr.EntryType = etOutARec;
    attr.LinkWorkR = record;
    attr.FocusBackColor = clYellow;
    attr.FocusForeColor = clBlack;
    grid->init(&attr, &columns);
    grid->ColSorted = false;
}

void EnterAfterSaving(TkcNavigator* navigator, TAreaMode area, const std::function<void()>& save) {
    if (editing(navigator)) save();
    // The state is read again after save(); a save that leaves the row in edit or insert keeps the
    // current area.
    if (navigator->GetCurStateMode() == smBrowse) navigator->SetCurAreaMode(area);
}

void CancelRecordOverList(TkcNavigator* navigator, TkcPanel* record, TktGrid* grid,
                          QWidget* browseFocus, QWidget* gridFocus,
                          const std::function<void(int row)>& showRow) {
    // In the record area, Cancel either reverts the edit or, when browsing, only moves the focus.
    if (navigator->GetCurAreaMode() == amMR) {
        if (editing(navigator)) {
            record->CancelRecord();
            navigator->SetCurStateMode(smBrowse);
            // A CurrentDataRow of 0 is raised to 1, so the first row is shown; with no rows
            // nothing is shown.
            if (grid->RecordCount() > 0) showRow(std::max(grid->CurrentDataRow, 1));
        } else {
            browseFocus->setFocus();
        }
        return;
    }
    // In any area mode other than amMR and amDG, nothing happens.
    if (navigator->GetCurAreaMode() == amDG) {
        gridFocus->setFocus();
        navigator->SetCurStateMode(smBrowse);
    }
}

int FindListRow(const TktGrid* grid, const QString& field, const QString& code) {
    const int col = grid->FindCi(field);
    // Grid rows are 1-based and cells are compared trimmed and exact; a match in grid row 3
    // returns 2, and no match returns 0, the same as a match in the first row.
    for (int row = 1; row <= grid->RecordCount(); ++row)
        if (grid->CellText(col, row).trimmed() == code) return row - 1;
    return 0;
}

void ChooseAddress(QWidget* form, QLineEdit* zip, QLineEdit* address) {
    TfLI5700 dialog(form);
    // The dialog's top-left corner goes just under the zip edit, in global coordinates.
    QPoint at = zip->mapToGlobal(QPoint(0, zip->height()));
    if (const QScreen* screen = zip->screen()) {
        const QRect room = screen->availableGeometry();
        const QSize size = dialog.frameGeometry().size();
        // Clamped so the whole frame fits, e.g. room.right 1919, width 400 and at.x 1700 give
        // min(1700, 1519) = 1519.
        at.setX(std::max(room.left(), std::min(at.x(), room.right() - size.width())));
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - size.height())));
    }
    dialog.move(at);
    // Any result other than OK leaves both edits untouched.
    if (dialog.ShowModal() != mrOk) return;
    // "123-456" becomes "123456".
    zip->setText(dialog.qry.fieldByName(QStringLiteral("ZIPCDE")).asString().remove(u'-'));
    address->setText(dialog.qry.fieldByName(QStringLiteral("ZIPADD")).asString());
    address->setFocus();
}

StaffAddressFields PlaceStaffAddress(QWidget* record, int y, int addressWidth, int endX) {
    StaffAddressFields f;
    f.zip =
        textEdit(record, QStringLiteral("SABZIP"), QStringLiteral("주소"),
                 {.name = QStringLiteral("SABZIP_MR"), .at = QRect(100, y, 70, 21), .length = 7});
    // Six digits with '_' for blanks; the length 7 allows for the hyphen.
    f.zip->setInputMask(QStringLiteral("000-000;_"));
    f.zipButton = new QToolButton(record);
    f.zipButton->setObjectName(QStringLiteral("SABZIP_MRBtn"));
    f.zipButton->setText(QStringLiteral("..."));
    f.zipButton->setGeometry(172, y, 22, 21);
    // Starts at x 198, just right of the button, which ends at 172 + 22 = 194, and has no label of
    // its own.
    f.address = textEdit(record, QStringLiteral("SABADD"), QString(),
                         {.name = QStringLiteral("SABADD_MR"),
                          .at = QRect(198, y, addressWidth, 21),
                          .length = 70,
                          .titleLabel = false});
    // The dates take the next line, 26 below the address.
    f.start = calEdit(record, QStringLiteral("STRDAT"), QStringLiteral("입사일자"),
                      {.name = QStringLiteral("STRDAT_MR"), .at = QRect(100, y + 26, 100, 21)});
    f.end = calEdit(record, QStringLiteral("ENDDAT"), QStringLiteral("퇴사일자"),
                    {.name = QStringLiteral("ENDDAT_MR"), .at = QRect(endX, y + 26, 100, 21)});
    return f;
}

void ListEntryGrid(TSuperForm* form, TktGrid* grid, const QString& sql,
                   const QList<SqlValue>& params, const QString& cursorField) {
    try {
        // Connection failures throw DataError, which the catch below shows like a failed query.
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        RemoteDataset ds(&fKDM->db);
        ds.setSql(sql);
        ds.setParams(params);
        ds.open();
        // The grid takes the focus only when SelectFromDB2 returns 0.
        if (grid->SelectFromDB2(&ds) == 0) grid->setFocus();
        // The cursor goes to the cursorField column in row 1.
        grid->goCell(grid->FindCi(cursorField), 1);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, form->windowTitle(), form);
    }
}

void NewEntryGridRow(TSuperForm* form, TkcNavigator* navigator, TktGrid* grid) {
    // An empty grid is filled first, so the new row is appended after the existing rows instead of
    // standing alone.
    if (grid->RecordCount() == 0) form->wf_Find_CA();
    navigator->SetCurAreaMode(amDG);
    grid->NewRecord();
}

FieldOptions UnboundField(const char* name, QRect at, double length) {
    // ftNone with ttNone keeps the field out of saving, and modeChange false keeps typing in it
    // from switching the area's mode.
    return FieldOptions{.name = QString::fromLatin1(name),
                        .at = at,
                        .type = ftNone,
                        .transaction = ttNone,
                        .length = length,
                        .modeChange = false};
}

void InitSearchArea(TkcPanel* area, TkcAreaAttr& attr, TkcNavigator* navigator,
                    const QString& table) {
    attr.AreaMode = amSA;
    attr.AreaType = atWorkROnly;
    // The search area registers as amSA, index 1, read-only, and reaches the navigator through
    // attr.
    attr.AreaModeIndex = 1;
    attr.Navigator = navigator;
    attr.TableName = table;
    area->init(attr);
}
