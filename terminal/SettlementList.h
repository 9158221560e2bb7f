#pragma once

// The settlement data of the terminal, free of widgets: the waybills taken in over a range of at
// most 31 days with their sizes, chargeable weight, service, country and zone and the charge of
// the weighing that counts. Unlike the prepaid balance (the larger of the two fares), the charge
// here follows the weights: the actual-weight set when WEIGHT is above WEIGH2, the volume set
// otherwise, equal weights included.

#include "platform/Decimal.h"

#include <QList>
#include <QString>

class RemoteConnection;

namespace SettlementList {

// The longest range searched, in days between the two dates.
inline constexpr int kMaxDays = 31;

struct Filter {
    QString from, to; // "YYYYMMDD", GIPDAT between them
    QString agency;   // L003.BIZSAB of the waybill's customer, or empty for all
    QString customer; // or empty for all
};

struct Row {
    QString date; // GIPDAT "YYYYMMDD"
    QString itemKind, carrierNumber, orderNumber, customerName;
    Decimal pieces, width, length, height;
    Decimal weight; // the larger of the two weights
    QString serviceName, country, zone;
    Decimal baseFare, discountedFare, surcharge;
    QString currency, customs;
    Decimal discountRate;
    Decimal total() const { return discountedFare + surcharge; }
};

// True when the from-date is not before the to-date less kMaxDays days; a from-date after the
// to-date passes (and finds nothing). Throws ConvertError when the to-date is no date.
bool withinRange(const QString& from, const QString& to);

// The rows in intake date and customer order, every value a statement parameter, no row limit.
// Statement errors reach the caller.
QList<Row> read(RemoteConnection& db, const Filter& filter);

} // namespace SettlementList
