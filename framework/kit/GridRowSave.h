#pragma once

// How the master screens store the row being edited on their grid: the store step of the row's
// end of edit, and the save button that ends the current row's edit and moves on.

#include <functional>

class TSuperForm;
class TktGrid;

// What a screen adds to the store: its own checks (false keeps the row in edit, the check has
// told why), the store itself (the grid's TransactionRow unless given) and the column the cursor
// goes to when the grid did not store the row (-1 leaves it).
struct GridRowStore {
    std::function<bool(int dataRow)> check;
    std::function<bool(int dataRow, bool& cancel)> store;
    int failColumn = -1;
};

// The row's checks and store. A row the grid did not store is told "데이타가 저장이 안되었습니다"
// and stays in edit (cancel); an error in the checks or the store (a failed statement or any
// other) is told "데이타 저장중 에러 발생.". True when the row was stored.
bool StoreGridRow(TSuperForm* form, TktGrid* grid, int dataRow, bool& cancel,
                  const GridRowStore& steps = {});

// The save button: the current row's end of edit (the grid's OnEndRowEdit). A row that stays in
// edit keeps the cursor, as moving would only ask to save it again; a stored one moves to the next
// row, or up from the last, so that no new row is started by itself.
void SaveCurrentGridRow(TktGrid* grid);
