#pragma once

// The pricing step of a shipment on exact decimals: the volume weight from the sizes, its texts,
// and the fee of a weight through the rate lookup. The single waybill, the print run's repricing,
// the cover sheets and the terminal price through here, so a weight never passes through a
// double or a grouped text on its way to the rate tables.

#include "platform/Decimal.h"
#include "shell/rules/FeeRules.h"

#include <QString>

#include <optional>

class RemoteConnection;

namespace ShipmentPricing {

// RoundByMode on an exact decimal: x cut to `decimals` digits behind the point ("0"), then one
// unit of the last kept digit added when the first cut digit is 5 or more ("1"), or always
// ("2" and any other mode); away from zero for a negative x.
Decimal roundByMode(const QString& mode, int decimals, const Decimal& x);

// The volume weight of width × height × length cm in kg as the single waybill, the print run and
// the cover sheets price it: the volume / 6000 at three decimals (halves up), then raised at the
// second decimal ("2" of roundByMode), so 30 × 20 × 10 gives 1.010 and 11 × 39 × 113 gives 8.090.
Decimal volumeWeight(const Decimal& width, const Decimal& height, const Decimal& length);
// The volume weight a shipment is priced by, or nothing when any of its sizes is 0: a shipment
// without its sizes has no volume weight (WEIGH2 stays 0) and no volume fee, where the raising
// of volumeWeight would make 0.010 of nothing.
std::optional<Decimal> shipmentVolumeWeight(const Decimal& width, const Decimal& height,
                                            const Decimal& length);

// A weight as the lists and the columns show it, "#,##0.000" ("1,234.500").
QString weightText(const Decimal& kg);
// A weight as a plain number of three decimals, for a statement or a lookup ("1234.500").
QString plainWeight(const Decimal& kg);

// A fee and its parts as the rate lookup answers them.
struct Quote {
    Decimal fee;
    FeeRules::FeeDetails details;
};

// The fee of a customer's shipment (gm_find_yoogum3); `details` goes in as the caller holds it
// (a lookup sets only what it reaches). A weight of 0 answers no fee with the lookup's message.
Quote byCustomer(RemoteConnection& db, const QString& customer, const QString& country,
                 const Decimal& weight, const QString& service, FeeRules::FeeDetails details = {});
// The fee of an existing waybill by its customer's grade (gm_find_yoogum2).
Quote byWaybill(RemoteConnection& db, const QString& duncde, const QString& country,
                const Decimal& weight, const QString& service, FeeRules::FeeDetails details = {});

} // namespace ShipmentPricing
