#pragma once

// The prepaid accounts read back, free of widgets: one customer's balance day by day, every
// prepaid customer's totals over a range, and the waybills charged to one customer. Movements
// come from one grouped statement per book (K110 deposits, L111 waybill charges, K113 other
// charges) over the whole range, never one statement per day or customer.
//
// The amounts agree with the balance routine to the won. The routine rounds a month's waybill
// charges once, from the 1st to the day asked; so a day's (or a range's) charge here is what
// that rounded month-to-date sum grows by over the day (or the range). With whole-won fares
// this is simply the sum; with fares in jeon, every row's closing balance still equals the
// balance routine at its last day.

#include "platform/Decimal.h"
#include "shell/rules/PopupQuery.h"
#include "shell/rules/UserSession.h"

#include <QList>
#include <QString>

#include <optional>

class RemoteConnection;

namespace BalanceLedger {

// One day of the ledger.
struct DayRow {
    QString day;   // SUBDAT "YYYYMMDD"
    QString label; // SUBDAT_1: the day and its weekday from J107, the day alone without one
    Decimal previous, deposits, shipped, other;
    Decimal closing() const { return previous + deposits - shipped - other; }
};

// One customer of the totals.
struct CustomerRow {
    QString customer, name;
    Decimal previous, deposits, shipped, other;
    int depositCount = 0, shippedCount = 0, otherCount = 0;
    Decimal closing() const { return previous + deposits - shipped - other; }
};

// One waybill charged to a customer: its intake date, recipient, country name, number, charge.
struct ShipmentRow {
    QString date, recipient, country, number;
    Decimal charge;
};

// The range as the screens take it: the to-date padded to 8 characters, and a from-date later
// than it (as texts) taken for both.
struct Range {
    QString from, to;
    static Range corrected(const QString& from, const QString& to);
};

// One customer's ledger: its days, or none for a customer the user may not see.
struct Ledger {
    bool visible = true;
    QList<DayRow> days;
};

// The customer's days from range.from to range.to, each day of the range whether or not the
// calendar holds it. A customer user sees his own customer only, a branch user the customers
// his popup offers; any other customer is not visible, and no statement reads its books.
// Nothing when the opening balance (the balance routine at the day before) cannot be read; no
// rows for a range that holds no valid day. Other statement errors reach the caller as
// DataError.
std::optional<Ledger> ledger(RemoteConnection& db, const UserSession& session,
                             const QString& customer, const Range& range);

struct TotalsFilter {
    Range range;
    QString customer;  // one customer, or empty for all
    SqlFragment scope; // a condition beginning with AND on L003 aliased C
};

// The prepaid (JPSANG 'Y') customers of the filter in code order. The opening balances are the
// balance routine's at the day before the range, read for all customers at once; nothing when
// any of the statements fails, since every one of them feeds an opening balance.
std::optional<QList<CustomerRow>> totals(RemoteConnection& db, const TotalsFilter& filter);
// The four statements totals() runs (the customers with their K120 row, then deposits, waybill
// charges and other charges grouped by customer), for measuring them alone. Throws
// ConvertError when the from-date is no date.
QList<SqlFragment> totalsStatements(const TotalsFilter& filter);

// The customer's waybills taken in within the range, in receipt date, batch and line order;
// each charged the larger of its fares. Statement errors reach the caller.
QList<ShipmentRow> shipments(RemoteConnection& db, const QString& customer, const Range& range);

} // namespace BalanceLedger
