#pragma once

// The two export declaration workbooks written from the outbound scans: one sheet "Sheet1_V4",
// a header row in yellow, one row per item line of the export statement
// (OutboundScans::exportStatement), every cell text, numbers through their display patterns and
// a NULL shown as "0". WorkbookWriteError when the file cannot be written; nothing is left
// under the name then.

#include <QString>

struct ResultSet;

// The e-commerce export sheet, 40 columns.
class EcommerceExportWorkbook {
public:
    static void write(const ResultSet& rows, const QString& path);
};

// The export list, 35 columns; column A numbers the rows from 1.
class ExportListWorkbook {
public:
    static void write(const ResultSet& rows, const QString& path);
};
