#pragma once

// Counters, batch numbers and the reservations from the waybill number blocks (J110), free of
// widgets. Reservations run inside a locked section of the lock connection, so two workstations
// never draw the same number; reading that needs no lock goes through the screens' connection.

#include "shell/rules/UserSession.h"

#include <QString>

#include <optional>

class RemoteConnection;

namespace NumberRules {

// ---- counters and batch numbers ----

// Next batch number of the customer's receipt day, drawn under the J112 lock; on a failure of
// the locked section an ERRLOG row (written after the unlock) and the shipments' highest ordinary
// batch + 1, "" when that fails too. When even the unlock fails, that error reaches the caller.
QString nextBatchNumber(RemoteConnection& lock, const QString& customer, const QString& day);
// Next order serial of the customer's day from L111; 1 without a row or on failure.
int nextOrderSerial(RemoteConnection& db, const QString& customer, const QString& day);
// Next serial of the day from J800 (no lock); "" on failure.
QString nextDailyKey(RemoteConnection& db, const QString& day);
// As nextOrderSerial and the batch number, read from the V111 read model; errors propagate.
int nextReadModelSerial(RemoteConnection& db, const QString& customer, const QString& day);
double nextReadModelBatch(RemoteConnection& db, const QString& customer, const QString& day,
                          const QString& pancde);

// ---- waybill number blocks ----

// The series a carrier code draws from; an empty code is the company's default carrier.
QString numberSeries(const QString& carrier, const UserSession& session);

// One number of the series' active block formatted in the form of `build` (its carrier code,
// never empty), aRow numbers being taken; "" when nothing was reserved. A lock connection that
// fails reaches the caller, and so does OutdatedDatabase when J110 lacks columns of this version
// (the database is not upgraded yet): both reservations throw it after the unlock.
QString reserveNumber(RemoteConnection& lock, const QString& build, const QString& sub, int aRow);

struct NumberRun {
    int fix = 0;
    int firstSerial = 0;
    QString firstNumber;
};
// aRow consecutive numbers, all from the active block or all from its successor; nothing when
// they do not fit or have no valid form. Sub-series "2", any other "3".
std::optional<NumberRun> reserveRun(RemoteConnection& lock, const QString& build,
                                    const QString& wipgbn, int aRow);

// FIXNUM of the series' active block; -1 without one or on failure.
int activeBlockPrefix(RemoteConnection& db, const QString& series);
// The fixed number of J104 'C-016'; -1 when it is missing or no number.
int daehanFixNumber(RemoteConnection& db);
QString carrierCodeOfGroup(RemoteConnection& db, const QString& giigbn);
QString carrierName(RemoteConnection& db, const QString& carrier);
// The sort code of a postal code (J707, J708) under the company options.
QString sortCodeOfPostalCode(RemoteConnection& db, const QString& zip, const QString& pikchk,
                             const UserSession& session);
// The next number of the customer's own range (J113) for the carriers 01, 02, 04 and 05; 0 for
// others or on failure. The range's last number is not written.
int customerRangeNumber(RemoteConnection& lock, const QString& carrier, const QString& customer);

struct PrefixSerials {
    enum class Outcome { Reserved, Exhausted, Failed };
    Outcome outcome = Outcome::Failed;
    int first = -1; // the first of the reserved serials
};
// aRow serials of the prefix's J111 counter; above one serial under the TJ11 lock, which keeps
// two clients out of the same counter. Serials end at 999999999.
PrefixSerials reservePrefixSerials(RemoteConnection& lock, RemoteConnection& db,
                                   RemoteConnection& trans, int fix, int aRow);

// ---- keeping the blocks (the number-block master) ----

// One J110 row as the master lists and types it. CURNUM is the numbering's: a save never takes
// it from here, but the stored row must still show the listed one.
struct BlockValues {
    QString carrier, sub;
    qint64 fix = 0, frm = 0, too = 0, cur = 0;
    bool active = false;
    qint64 nxtNum = 0, nxtFrm = 0, nxtToo = 0;
};

struct BlockOutcome {
    bool done = false;
    QString message; // empty when done
    QString focus;   // the column to put the cursor on
    qint64 cur = 0;  // CURNUM as saved
};

// Saves a typed block: `listed` is the row as of the last list (none for a new row). Runs inside
// the numbering's own J110 lock, so no reservation falls between the checks and the writes.
// Refused: a series or sub-series the numbering never draws from, a start below 0, numbers
// without a form, and any range whose numbers print as another block's, its successor's or
// those a replaced block handed out under a key, whatever the carrier.
BlockOutcome saveBlock(RemoteConnection& lock, const std::optional<BlockValues>& listed,
                       const BlockValues& typed);
// Deletes a listed block that has handed out nothing. Both refuse with OutdatedDatabase's message
// when J110 lacks columns of this version.
BlockOutcome deleteBlock(RemoteConnection& lock, const BlockValues& listed);

} // namespace NumberRules
