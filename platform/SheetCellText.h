#pragma once

#include <QString>

struct CellValue;

// The text of one workbook cell as the uploads read it: error, blank, empty and Boolean cells
// give ""; a date gives "YYYY-MM-DD" (any time of day dropped); any other number is written
// "###0.###": no grouping, at most three decimals, rounded, no trailing zeros, and always "." as
// the separator, so a sheet reads the same under every locale. Text is kept as it stands.
QString plainCellText(const CellValue& cell);
