#pragma once

// What both fuzz targets do with a workbook that opens: ask for everything a caller could.

#include "platform/WorkbookReader.h"

#include <algorithm>

inline void readWholeWorkbook(const WorkbookReader& book) {
    (void)book.activeSheet();
    for (int i = 0; i < book.sheetCount(); ++i) {
        (void)book.sheetName(i);
        const Sheet sheet = book.readSheet(i);
        // The whole grid could be 16 billion addresses: a corner of it and its last cell.
        for (int r = 1; r <= std::min(sheet.rows(), 64); ++r)
            for (int c = 1; c <= std::min(sheet.cols(), 64); ++c)
                (void)sheet.cell(r, c);
        (void)sheet.cell(sheet.rows(), sheet.cols());
    }
}
