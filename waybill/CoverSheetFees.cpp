#include "waybill/CoverSheetFees.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/NumberRules.h"
#include "shell/rules/ShipmentPricing.h"

namespace CoverSheet {

namespace {

// Amounts and rates are stored at two decimals.
SqlValue money(const Decimal& value) {
    return value.round(2).toSqlValue();
}

ShipmentPricing::Quote price(RemoteConnection& db, const Shipment& s, const Decimal& weight) {
    // The message of a missing rate is not shown: such a shipment prices 0.
    return ShipmentPricing::byWaybill(db, s.number, s.country, weight, s.service);
}

Decimal volumeOf(const Shipment& s) {
    return ShipmentPricing::volumeWeight(s.width, s.height, s.length);
}

} // namespace

QString VolumeWeight(const Shipment& shipment) {
    return ShipmentPricing::weightText(volumeOf(shipment));
}

Registration RegisterFees(RemoteConnection& db, RemoteConnection& lock, const UserSession& session,
                          const Shipment& s) {
    Registration result;
    const ExecResult stored =
        db.execute(QStringLiteral("SELECT CHNCDE FROM L111 WHERE DUNCDE = ?"), {s.number});
    if (!stored.resultSets.empty() && stored.resultSets.front().rowCount > 0 &&
        !stored.resultSets.front().cell(0, 0).trimmed().isEmpty()) {
        result.alreadyNumbered = true;
        return result;
    }

    // Compared as the list shows them: the actual weight at three decimals.
    const Decimal weight = s.weight.round(3);
    const ShipmentPricing::Quote actual = price(db, s, weight);
    result.fare = actual.fee;
    // Without its sizes a shipment has no volume weight to compare: nothing is priced by it.
    const std::optional<Decimal> sized =
        ShipmentPricing::shipmentVolumeWeight(s.width, s.height, s.length);
    const Decimal volume = sized.value_or(Decimal());
    result.volumeWeight = ShipmentPricing::weightText(volume);
    result.volumePriced = sized && volume > weight;
    ShipmentPricing::Quote byVolume;
    if (result.volumePriced) {
        byVolume = price(db, s, volume);
        result.volumeFare = byVolume.fee;
    }
    if (!actual.fee.isZero()) {
        result.number = NumberRules::reserveNumber(
            lock, NumberRules::numberSeries(QStringLiteral("04"), session), QStringLiteral("3"), 1);
        // A priced shipment without its number would count as registered and never come back.
        if (result.number.isEmpty())
            throw DataError(DataError::Kind::Statement,
                            QStringLiteral("no EMS number left for ") + s.number);
    }

    TransactionGuard transaction(db);
    if (!actual.fee.isZero()) {
        // Another desk may have numbered the shipment since the look-up above: its number and
        // fares stay, and this run's number is left unused.
        const ExecResult written = db.execute(
            QStringLiteral("UPDATE L111 SET WONAMT = ?, CHUAMT = ?, HALRAT = ?, AIRAMT = ?, "
                           "CHNCDE = ? WHERE DUNCDE = ? AND IFNULL(TRIM(CHNCDE), '') = ''"),
            {money(actual.details.wonamt), money(actual.details.chuamt),
             money(actual.details.halrat), money(actual.fee), result.number, s.number});
        if (written.rowsAffected == 0) return Registration{.alreadyNumbered = true};
    }
    if (result.volumePriced)
        db.execute(QStringLiteral("UPDATE L111 SET WONAM2 = ?, CHUAM2 = ?, DOOAMT = ?, "
                                  "WEIGH2 = ? WHERE DUNCDE = ?"),
                   {money(byVolume.details.wonamt), money(byVolume.details.chuamt),
                    money(byVolume.fee), volume.round(2).toSqlValue(), s.number});
    transaction.commit();
    return result;
}

} // namespace CoverSheet
