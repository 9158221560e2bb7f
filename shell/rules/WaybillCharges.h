#pragma once

// What a prepaid customer's waybills cost: each is charged the larger of its two fares (AIRAMT by
// the actual weight, DOOAMT by the volume weight), and the charges of a span of days are summed
// exactly and made whole won once, half away from zero, for the whole span. The balance, the
// monthly carry-forward and the ledgers all count through this one piece, so a fee in jeon can
// never make them disagree by a won.

#include <QString>

class RemoteConnection;

namespace WaybillCharges {

// The aggregate over L111 rows that gives their charges in whole won (NULL over no rows), for a
// SELECT with GROUP BY or over one customer's span; alias names the L111 table ("" for none).
QString wholeWonSumSql(const QString& alias = {});
// The same sum before the rounding (exact, in jeon where fares have them), for readers that
// round a running sum themselves, as the day-by-day ledger does within each month.
QString exactSumSql(const QString& alias = {});

// The customer's charges for the waybills taken in (GIPDAT) from `from` to `to`, both
// "YYYYMMDD" and included; 0 when there are none. Statement errors reach the caller.
qint64 ofPeriod(RemoteConnection& db, const QString& customer, const QString& from,
                const QString& to);

} // namespace WaybillCharges
