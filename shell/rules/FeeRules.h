#pragma once

// The fee lookup of a shipment from the rate tables, free of widgets. Money, rates and weights
// are exact decimals.

#include "platform/Decimal.h"

#include <QString>

class RemoteConnection;

namespace FeeRules {

// The lookup's side values. A lookup sets only what it reaches, so the caller's values stay in
// the fields a case leaves alone.
struct FeeDetails {
    Decimal wonamt; // the rate before the discount
    Decimal chuamt; // the EMS surcharge of the country (R106)
    Decimal halrat; // the customer's EMS discount in percent
    QString errmsg; // the message for the user, "" when a rate was found
};

// Fee of a shipment by customer. Rate columns built from the zone and country lists are checked
// against the table; a failing statement or a column the table lacks throws DataError, a weight
// that is no number ConvertError.
Decimal feeByCustomer(RemoteConnection& db, const QString& customer, const QString& country,
                      const QString& weight, const QString& service, FeeDetails& details);

// Fee of an existing waybill from R002 by its customer's price grade; chuamt is left alone. A
// failing statement or a rejected grade column answers 0 with the data error message.
Decimal feeByWaybill(RemoteConnection& db, const QString& duncde, const QString& country,
                     const QString& weight, const QString& service, FeeDetails& details);

// The same lookups for a weight the caller holds as a number: what the screens and runs price
// with, so that no weight of 1,000 kg or more is lost to a grouped text.
Decimal feeByCustomer(RemoteConnection& db, const QString& customer, const QString& country,
                      const Decimal& weight, const QString& service, FeeDetails& details);
Decimal feeByWaybill(RemoteConnection& db, const QString& duncde, const QString& country,
                     const Decimal& weight, const QString& service, FeeDetails& details);

// The messages of the lookup.
const QString& noRateMessage();
const QString& dataErrorMessage();

} // namespace FeeRules
