#include "shell/rules/TrackingEvents.h"

#include "platform/ClashRetry.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"

namespace {

bool hasRow(RemoteConnection& db, const QString& sql, const QList<SqlValue>& params) {
    const ExecResult r = db.execute(sql, params);
    return !r.resultSets.empty() && r.resultSets.front().rowCount > 0;
}

// The event with the next number of its waybill, drawn inside the INSERT.
const QString kInsertNumbered =
    QStringLiteral("INSERT INTO L117 (DUNCDE, DUNSLN, JNGNUM, POSTNM, JNGCDE, JNGDAT, JNGTIM) "
                   "SELECT ?, COALESCE(MAX(DUNSLN), 0) + 1, ?, ?, ?, ?, ? FROM L117 "
                   "WHERE DUNCDE = ?");

void insertNumbered(RemoteConnection& db, const QList<SqlValue>& values) {
    db.execute(kInsertNumbered, values);
}

// One attempt: the number drawn inside the INSERT, read back while the waybill stays locked.
int insertEvent(RemoteConnection& db, const QList<SqlValue>& values, const QString& waybill) {
    TransactionGuard tx(db);
    // The waybill's row is the queue every adder of its events waits in.
    db.execute(QStringLiteral("SELECT DUNCDE FROM L111 WHERE DUNCDE = ? FOR UPDATE"), {waybill});
    insertNumbered(db, values);
    const ExecResult r =
        db.execute(QStringLiteral("SELECT MAX(DUNSLN) FROM L117 WHERE DUNCDE = ?"), {waybill});
    const int number = r.resultSets.empty() || r.resultSets.front().rowCount == 0
                           ? 0
                           : r.resultSets.front().cell(0, 0).toInt();
    tx.commit();
    return number;
}

} // namespace

namespace TrackingEvents {

int add(RemoteConnection& db, const QString& waybill, const QString& status, const QString& place,
        const QString& text, const QString& date, const QString& time) {
    const QList<SqlValue> values = {waybill, status, place, text, date, time, waybill};
    return RunAgainOnClash(db, [&] { return insertEvent(db, values, waybill); });
}

void addOnLockedWaybill(RemoteConnection& db, const QString& waybill, const QString& status,
                        const QString& place, const QString& text, const QString& date,
                        const QString& time) {
    // A duplicate key is retried: the failed statement alone was undone, and the caller's
    // transaction goes on. A deadlock ends that transaction, and the caller runs it again.
    db.executeLater(kInsertNumbered, {waybill, status, place, text, date, time, waybill},
                    RemoteConnection::Retry::OnDuplicateKey);
}

DeliveryOutcome registerDelivery(RemoteConnection& db, const QString& waybill,
                                 const QString& statusText, const QString& date,
                                 const QString& time) {
    if (waybill.trimmed().isEmpty()) return DeliveryOutcome::UnknownWaybill;
    // A deadlock took the whole registration back: it runs again from its first read.
    return RunAgainOnClash(
        db,
        [&] {
            TransactionGuard tx(db);
            if (!hasRow(db, QStringLiteral("SELECT DUNCDE FROM L111 WHERE DUNCDE = ? FOR UPDATE"),
                        {waybill}))
                return DeliveryOutcome::UnknownWaybill;
            const bool delivered = hasRow(
                db,
                QStringLiteral("SELECT DUNSLN FROM L117 WHERE DUNCDE = ? AND JNGNUM = ? LIMIT 1"),
                {waybill, kDelivered});
            if (!delivered) add(db, waybill, kDelivered, kDeskPlace, statusText, date, time);
            db.execute(QStringLiteral("UPDATE L111 SET BAEDAT = ? WHERE DUNCDE = ?"),
                       {date, waybill});
            tx.commit();
            return delivered ? DeliveryOutcome::AlreadyDelivered : DeliveryOutcome::Recorded;
        },
        NoKeyTaken);
}

} // namespace TrackingEvents
