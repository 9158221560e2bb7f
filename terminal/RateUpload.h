#pragma once

// The workbook upload of the weight-keyed rate tables (R102, R103, R104, R106), free of widgets:
// the sheet is read and every row checked first, then all rows are written in one transaction,
// so a tariff is replaced whole or not at all. Only the upload's own columns change; a rate
// column it does not name (a country added to the code list later) keeps its values.

#include "platform/Decimal.h"

#include <QString>
#include <QStringList>

#include <vector>

class RemoteConnection;
class Sheet;

namespace RateUpload {

// Where one table's upload finds its columns.
struct Layout {
    QString table;
    QStringList columns;      // the fee columns after WEIGHT, in the table's order
    bool byHeader = false;    // each fee column found by its country code in sheet row 1
    bool commaInFees = false; // "," removed from the fee cells (not from WEIGHT)
};

const Layout& r102Layout();
const Layout& r103Layout();
const Layout& r104Layout();
const Layout& r106Layout();

// One cell of the sheet as text, row and column from 1.
QString readstrcell(const Sheet& sheet, int row, int col);
// Digits and "." only, and not empty after trimming: the test of a row's first cell.
bool wf_chk_IsNumeric(const QString& text);

// The checked rows of one sheet: WEIGHT first, then the layout's columns, rounded to two
// decimals; or the message that refused the sheet.
struct Reading {
    QString refusal; // empty when the rows may be written
    std::vector<std::vector<Decimal>> rows;
    int skipped = 0; // non-empty sheet rows whose first cell is no number
};
Reading read(const Sheet& sheet, const Layout& layout);

// Writes the rows in one transaction, rowsPerStatement to a statement: multi-row INSERT ... ON
// DUPLICATE KEY UPDATE of the layout's columns. Every column is checked against the table first.
// DataError when anything fails; then nothing of the rows stays.
void write(RemoteConnection& db, const Layout& layout,
           const std::vector<std::vector<Decimal>>& rows, int rowsPerStatement = 250);

// The whole upload of one file, as the screens run it: the message to show and whether rows
// were written.
struct Outcome {
    QString message;
    bool written = false;
};
Outcome run(RemoteConnection& db, const QString& path, const Layout& layout);

// Messages.
const QString& notWorkbookMessage();
const QString& saveErrorMessage();
const QString& doneMessage();

} // namespace RateUpload
