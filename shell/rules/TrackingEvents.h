#pragma once

// The tracking events of a waybill (L117) as this program writes them: the terminal's
// "Picked Up" and the final delivery recorded at the desk. Events are only ever added.

#include <QString>

class RemoteConnection;

namespace TrackingEvents {

// Status numbers and places the program writes.
inline const QString kPickedUp = QStringLiteral("11");
inline const QString kDelivered = QStringLiteral("19");
inline const QString kDeskPlace = QStringLiteral("DOV CS");
inline const QString kTerminalPlace = QStringLiteral("DOV CENTER");

// Adds one event and answers its DUNSLN: the waybill's highest number + 1, or 1 for its first
// event, computed by the INSERT itself. Adders of one waybill queue on its L111 row, so they
// never draw the same number; a duplicate key left by a writer outside the program is retried
// with the next number. Runs in a transaction of its own, run again after a deadlock, or as a
// savepoint of the caller's, whose transaction a deadlock ends (the caller hears of it). DataError
// when the event could not be written.
int add(RemoteConnection& db, const QString& waybill, const QString& status, const QString& place,
        const QString& text, const QString& date, const QString& time);

// As add, for a caller whose open transaction has already written the waybill's L111 row and so
// holds the lock adders queue on: one INSERT, no savepoint, and the number is not read back. The
// INSERT goes to the server with the caller's next request, as a rule its commit, which raises
// its failure.
void addOnLockedWaybill(RemoteConnection& db, const QString& waybill, const QString& status,
                        const QString& place, const QString& text, const QString& date,
                        const QString& time);

enum class DeliveryOutcome {
    Recorded,         // the final-delivery event was added and BAEDAT set
    AlreadyDelivered, // the waybill had its final-delivery event: only BAEDAT was set
    UnknownWaybill,   // empty number or no such waybill: nothing written
};

// Records the final delivery of a waybill: the event "19" at the desk with the status text
// (unless the waybill has one already) and L111.BAEDAT = date, in one transaction. date is
// "YYYYMMDD", time digits. A deadlock runs it again. DataError when a statement fails; nothing
// is then kept.
DeliveryOutcome registerDelivery(RemoteConnection& db, const QString& waybill,
                                 const QString& statusText, const QString& date,
                                 const QString& time);

} // namespace TrackingEvents
