#include "framework/kit/GridRowSave.h"

#include "framework/SuperForm.h"
#include "framework/grid/Grid.h"

#include <algorithm>
#include <exception>

bool StoreGridRow(TSuperForm* form, TktGrid* grid, int dataRow, bool& cancel,
                  const GridRowStore& steps) {
    try {
        if (steps.check && !steps.check(dataRow)) {
            cancel = true;
            return false;
        }
        const bool stored =
            steps.store ? steps.store(dataRow, cancel) : grid->TransactionRow(dataRow, cancel);
        if (stored) return true;
        form->Notice(QStringLiteral("데이타가 저장이 안되었습니다"));
        if (steps.failColumn >= 0) grid->goCell(steps.failColumn, grid->CurrentDataRow);
        cancel = true;
    } catch (const std::exception&) {
        // A data error or anything else that ends the store: the row is not saved either way.
        form->Notice(QStringLiteral("데이타 저장중 에러 발생."));
    }
    return false;
}

void SaveCurrentGridRow(TktGrid* grid) {
    const int row = grid->CurrentDataRow;
    if (row <= 0) return;
    bool cancel = false;
    if (grid->OnEndRowEdit) grid->OnEndRowEdit(grid, row, cancel);
    if (cancel) return;
    // CurrentDataCol counts from 1, goCell from 0: the cursor keeps its column.
    const int col = std::max(grid->CurrentDataCol - 1, 0);
    grid->goCell(col, row < grid->RecordCount() ? row + 1 : row - 1);
}
