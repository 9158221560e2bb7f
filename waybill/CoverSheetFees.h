#pragma once

// The cover-sheet print's fee registration for one EMS shipment, free of the screen: the fare of
// the actual weight with the EMS number, the fare of the volume weight when it is the larger, all
// written in one transaction. A number once reserved is not given back.

#include "platform/Decimal.h"
#include "shell/rules/UserSession.h"

#include <QString>

class RemoteConnection;

namespace CoverSheet {

// What the list row tells of the shipment.
struct Shipment {
    QString number;  // DUNCDE
    QString country; // GUKGAA
    QString service; // SERGBN
    Decimal weight;
    Decimal width, length, height; // SGAROO, SSEROO, HEIGHT
};

struct Registration {
    // The shipment has its EMS number in the database already: nothing was done.
    bool alreadyNumbered = false;
    Decimal fare;   // AIRAMT; 0 gives no number
    QString number; // CHNCDE
    bool volumePriced = false;
    QString volumeWeight; // WEIGH2, "#,##0.000"
    Decimal volumeFare;   // DOOAMT
};

// The volume weight of the sizes as the cover sheets figure it, "#,##0.000"; a shipment with a
// size 0 is never priced by it.
QString VolumeWeight(const Shipment& shipment);

// Prices and numbers the shipment and writes it through db; the EMS number is reserved on the
// lock connection. Raises when a statement fails or no number could be reserved; nothing of the
// shipment is written then.
Registration RegisterFees(RemoteConnection& db, RemoteConnection& lock, const UserSession& session,
                          const Shipment& shipment);

} // namespace CoverSheet
