#include "intake/OrderSheetCell.h"

#include "platform/SheetCellText.h"

QString orderSheetCellText(const CellValue& cell) {
    // The rate uploads read their cells the same way: one reader serves both.
    return plainCellText(cell);
}
