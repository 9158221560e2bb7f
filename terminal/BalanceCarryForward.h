#pragma once

// The monthly carry-forward of the prepaid accounts, free of widgets: every customer's opening
// balance, deposits, waybill charges, other charges and closing balance of a month into K120.
// The month is read with one grouped statement over all customers and written in multi-row
// REPLACEs, all in one transaction that also carries the closing balances on through every later
// month already run, so K120 never holds half a run or a chain that no longer adds up.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RemoteConnection;

namespace BalanceCarryForward {

// One K120 row; amounts in whole won, 64 bits wide so that no sum wraps.
struct MonthRow {
    QString customer;
    qint64 previous = 0; // PRVAMT
    qint64 deposits = 0; // INNAMT (K110)
    qint64 shipped = 0;  // OUTAMT (L111 waybill charges)
    qint64 other = 0;    // ETCAMT (K113 charges)
    qint64 closing() const { return previous + deposits - shipped - other; } // STKAMT
};

struct Outcome {
    QStringList months; // the month run first, then the later months carried on, in order
    int customers = 0;  // customers written per month
};

// What the finished run tells: done, and the later months it carried forward again, if any.
QString doneMessage(const Outcome& outcome);

// Called after each written block with the rows written so far and the rows of the whole run.
using Progress = std::function<void(qint64 done, qint64 total)>;

// True for "YYYYMM" of a real month.
bool isValidMonth(const QString& month);

// The month's rows of every L003 customer, in customer order, computed from the K120 closing
// balances of the month before and the month's movements ("YYYYMM" + "01" to + "31").
QList<MonthRow> readMonth(RemoteConnection& db, const QString& month);

// Runs `month` and then every later month that already has K120 rows. Nothing is changed
// unless the whole run succeeds: statement failures roll back and reach the caller as
// DataError. The month must pass isValidMonth (std::invalid_argument otherwise).
// rowsPerStatement bounds the rows of one REPLACE.
Outcome run(RemoteConnection& db, const QString& month, const Progress& progress = {},
            int rowsPerStatement = 250);

} // namespace BalanceCarryForward
