// The masters' row store and save button on a grid filled in memory: what is told, whether the
// row stays in edit and where the cursor goes. Part of the grid test program; nothing here runs
// a statement.

#include "framework/kit/GridRowSave.h"
#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/grid/Grid.h"
#include "framework/kit/AreaKit.h"
#include "framework/kit/ColumnKit.h"
#include "platform/DataError.h"
#include "shell/MsgDlg.h"

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks StoreGridRow and SaveCurrentGridRow on TfZG0004, a list grid whose three rows, codes 1 to
// 3 and names n1 to n3, are written straight into TextArray so no statement runs. The store step
// is handed check and store callbacks, and the save button's outcome is steered through
// OnEndRowEdit. Each case builds a fresh form, shows it with the cursor on a given cell and calls
// the helper once. It then compares the result, the cancel flag, the messages ScopedMsgDlgAnswers
// caught, and CurrentDataRow and CurrentDataCol, which count from 1.
class TfZG0004 : public TSuperForm {
public:
    TfZG0004() {
        setObjectName(QStringLiteral("fZG0004"));
        setWindowTitle(QStringLiteral("행저장"));
        resize(400, 300);
        CA = new TkcNavigator(this);
        CA->move(0, 260);
        kcNavi = CA;
        DG = gridOnlyArea(this, QStringLiteral("DG"), amDG, CA, QStringLiteral("ZGS_ROW"), dgAttr,
                          grid, QStringLiteral("grid"));
        DG->setGeometry(0, 0, 400, 250);
        gridAttr.ParentArea = DG;
        gridAttr.GridType = gtListBox;
        gridAttr.EntryType = etNone;
        cols.add(gridColumn(QStringLiteral("코드"), QStringLiteral("CODE"), 80));
        cols.add(gridColumn(QStringLiteral("이름"), QStringLiteral("NAME"), 120));
        initOk = grid->init(&gridAttr, &cols);
        const int rows = 3;
        // One title row plus the three data rows.
        grid->SetRowCount(rows + 1);
        // Each column gets three empty slots, one per data row, before the cells are set.
        for (auto& column : grid->TextArray)
            column.assign(rows, QVariant());
        for (int r = 0; r < rows; ++r) {
            grid->SetCellOfTextArray(QString::number(r + 1), 0, r);
            grid->SetCellOfTextArray(QStringLiteral("n%1").arg(r + 1), 1, r);
        }
        // The grid counts the three rows as records, though none came from a dataset.
        grid->SetRecordCount(rows);
    }

    // Shown, the cursor on the column (from 0) of the data row (from 1).
    void showAt(int col, int row) {
        show();
        // Only exposure is awaited, because these tests send no keys.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(this));
        grid->goCell(col, row);
    }

    TkcNavigator* CA;
    TkcPanel* DG;
    TkcAreaAttr dgAttr;
    TktGrid* grid;
    TkcGridAttr gridAttr;
    TkcGridColAttrs cols;
    bool initOk = false;
};

// One case per outcome of the store step: stored, refused by the check, not stored by the grid, a
// statement error and any other exception.
TEST(GridRowSave, TheStoreStepTellsWhatBecameOfTheRow) {
    enum class Store { Stored, Refused, Fails, Breaks };
    struct Case {
        const char* name;
        bool checked;
        Store store;
        bool stored;
        bool cancel;
        QStringList said;
        int column; // the cursor's column afterwards, from 1 as CurrentDataCol counts
    };
    const Case cases[] = {
        {"stored", true, Store::Stored, true, false, {}, 1},
        {"a check refuses", false, Store::Stored, false, true, {}, 1},
        {"the grid does not store it",
         true,
         Store::Refused,
         false,
         true,
         {"데이타가 저장이 안되었습니다"},
         2},
        {"a statement fails", true, Store::Fails, false, false, {"데이타 저장중 에러 발생."}, 1},
        // Any other error of the store is told the same way, not left to the program's guard.
        {"anything else fails", true, Store::Breaks, false, false, {"데이타 저장중 에러 발생."}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfZG0004 form;
        ASSERT_TRUE(form.initOk);
        form.showAt(0, 2);
        ScopedMsgDlgAnswers answers;
        int storedRow = 0;
        bool cancel = false;
        // The store callback runs only after the check passes, so storedRow stays 0 when the check
        // refuses. A refused store moves the cursor to failColumn, which counts from 0, so
        // failColumn 1 leaves CurrentDataCol at 2. Every other case stays on column 1, where
        // showAt put it.
        const bool stored = StoreGridRow(&form, form.grid, 2, cancel,
                                         {.check = [&](int) { return c.checked; },
                                          .store =
                                              [&](int row, bool&) {
                                                  storedRow = row;
                                                  if (c.store == Store::Fails)
                                                      throw DataError(DataError::Kind::Statement,
                                                                      QStringLiteral("x"));
                                                  if (c.store == Store::Breaks)
                                                      throw std::runtime_error("x");
                                                  return c.store == Store::Stored;
                                              },
                                          .failColumn = 1});
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(storedRow, c.checked ? 2 : 0);
        EXPECT_EQ(answers.texts(), c.said);
        for (const MsgDlgCall& call : answers.calls()) {
            EXPECT_EQ(call.kind, mkInformation);
            // Messages are captioned with the form's window title.
            EXPECT_EQ(call.caption, QStringLiteral("행저장"));
        }
        EXPECT_EQ(form.grid->CurrentDataRow, 2);
        EXPECT_EQ(form.grid->CurrentDataCol, c.column);
    }
}

// The row is ended through OnEndRowEdit; only an accepted end moves the cursor.
TEST(GridRowSave, TheSaveButtonMovesOnFromAStoredRowOnly) {
    struct Case {
        int row;
        bool refused;
        int rowAfter;
    };
    // showAt(1, row) puts the cursor on column 1 counted from 0, which CurrentDataCol reports as
    // 2.
    const Case cases[] = {
        {1, false, 2}, // on to the next row
        {3, false, 2}, // up from the last: no new row starts by itself
        {2, true, 2},  // a row still in edit keeps the cursor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TfZG0004 form;
        ASSERT_TRUE(form.initOk);
        form.showAt(1, c.row);
        int ended = 0;
        form.grid->OnEndRowEdit = [&](QObject*, int row, bool& cancel) {
            ended = row;
            // Setting cancel keeps the row in edit, so the cursor does not move.
            cancel = c.refused;
        };
        SaveCurrentGridRow(form.grid);
        EXPECT_EQ(ended, c.row);
        EXPECT_EQ(form.grid->CurrentDataRow, c.rowAfter);
        EXPECT_EQ(form.grid->CurrentDataCol, 2) << "the column stays";
    }
}

} // namespace
