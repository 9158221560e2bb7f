#include "waybill/CoverSheetFees.h"

#include "framework/edits/KcEdits.h"
#include "platform/DataError.h"
#include "platform/TransactionGuard.h"
#include "shell/KDM.h"
#include "waybill/SingleWaybillRules.h"

namespace CoverSheet {

namespace {

// Amounts and rates are stored at two decimals.
SqlValue money(const Decimal& value) {
    return value.round(2).toSqlValue();
}

struct Priced {
    Decimal fare, base, surcharge, rate;
};

Priced price(TfKDM& kdm, const Shipment& s, const QString& weight) {
    Priced p;
    QString error; // not shown: a missing rate prices 0
    p.fare = kdm.gm_find_yoogum2(s.number, s.country, weight, s.service, p.base, p.surcharge,
                                 p.rate, error);
    return p;
}

} // namespace

QString VolumeWeight(const Shipment& shipment) {
    return SingleWaybill::VolumeWeightText(shipment.width, shipment.height, shipment.length);
}

Registration RegisterFees(TfKDM& kdm, const Shipment& s) {
    Registration result;
    const ExecResult stored =
        kdm.db.execute(QStringLiteral("SELECT CHNCDE FROM L111 WHERE DUNCDE = ?"), {s.number});
    if (!stored.resultSets.empty() && stored.resultSets.front().rowCount > 0 &&
        !stored.resultSets.front().cell(0, 0).trimmed().isEmpty()) {
        result.alreadyNumbered = true;
        return result;
    }

    const QString weightText = FormatNumber(QStringLiteral("#,##0.000"), s.weight);
    const Priced actual = price(kdm, s, weightText);
    result.fare = actual.fare;
    result.volumeWeight = VolumeWeight(s);
    // Compared as the list shows them: the actual weight at three decimals.
    result.volumePriced = ParseNumber(result.volumeWeight) > ParseNumber(weightText);
    Priced byVolume;
    if (result.volumePriced) {
        byVolume = price(kdm, s, result.volumeWeight);
        result.volumeFare = byVolume.fare;
    }
    if (!actual.fare.isZero()) {
        result.number = kdm.gm_LastSongJangNumber(QStringLiteral("04"), QStringLiteral("3"), 1);
        // A priced shipment without its number would count as registered and never come back.
        if (result.number.isEmpty())
            throw DataError(DataError::Kind::Statement,
                            QStringLiteral("no EMS number left for ") + s.number);
    }

    TransactionGuard transaction(kdm.db);
    if (!actual.fare.isZero()) {
        // Another desk may have numbered the shipment since the look-up above: its number and
        // fares stay, and this run's number is left unused.
        const ExecResult written = kdm.db.execute(
            QStringLiteral("UPDATE L111 SET WONAMT = ?, CHUAMT = ?, HALRAT = ?, AIRAMT = ?, "
                           "CHNCDE = ? WHERE DUNCDE = ? AND IFNULL(TRIM(CHNCDE), '') = ''"),
            {money(actual.base), money(actual.surcharge), money(actual.rate), money(actual.fare),
             result.number, s.number});
        if (written.rowsAffected == 0) return Registration{.alreadyNumbered = true};
    }
    if (result.volumePriced)
        kdm.db.execute(
            QStringLiteral("UPDATE L111 SET WONAM2 = ?, CHUAM2 = ?, DOOAMT = ?, "
                           "WEIGH2 = ? WHERE DUNCDE = ?"),
            {money(byVolume.base), money(byVolume.surcharge), money(byVolume.fare),
             SqlValue::decimal(QString::number(ParseNumber(result.volumeWeight), 'f', 2)),
             s.number});
    transaction.commit();
    return result;
}

} // namespace CoverSheet
