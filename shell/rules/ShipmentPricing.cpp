/*
 * Prices a shipment on exact decimals. roundByMode cuts a value to a set number of decimals and
 * raises it by mode, and volumeWeight uses it to turn sizes into a volume weight. The two text
 * forms format weights, and byCustomer and byWaybill wrap the fee lookups into a Quote.
 */
#include "shell/rules/ShipmentPricing.h"

#include "platform/DecimalFormat.h"

namespace ShipmentPricing {

Decimal roundByMode(const QString& mode, int decimals, const Decimal& x) {
    // The rounding works on the magnitude and restores the sign at the end, so −1.234 rounds like
    // 1.234 and a raise moves away from zero.
    const Decimal magnitude = x.abs();
    const Decimal kept = magnitude.truncate(decimals);
    bool up = true;
    if (mode == QLatin1String("0")) {
        up = false;
    } else if (mode == QLatin1String("1")) {
        // The first cut digit decides: 5 or more raises.
        const Decimal rest = magnitude - kept;
        // With decimals 2 and x 1.235, kept is 1.23 and rest is 0.005, which is at least 5 × 10⁻³,
        // so the result is 1.24.
        up = rest >= Decimal::fromScaled(5, decimals + 1);
    }
    // In mode "2" even a value with nothing cut is raised: 1.000 at two decimals becomes 1.01.
    const Decimal result = up ? kept + Decimal::fromScaled(1, decimals) : kept;
    return x.signum() < 0 ? -result : result;
}

Decimal volumeWeight(const Decimal& width, const Decimal& height, const Decimal& length) {
    const Decimal volume = (width * height * length).divide(Decimal(6000), 3);
    // The final rounded(3) only sets three decimals of scale on a value already cut at two, for
    // example 1.01 to 1.010.
    return roundByMode(QStringLiteral("2"), 2, volume).rounded(3, Decimal::Rounding::HalfUp);
}

std::optional<Decimal> shipmentVolumeWeight(const Decimal& width, const Decimal& height,
                                            const Decimal& length) {
    if (width.isZero() || height.isZero() || length.isZero()) return std::nullopt;
    return volumeWeight(width, height, length);
}

QString weightText(const Decimal& kg) {
    return FormatDecimal(QStringLiteral("#,##0.000"), kg);
}

QString plainWeight(const Decimal& kg) {
    return FormatDecimal(QStringLiteral("0.000"), kg);
}

Quote byCustomer(RemoteConnection& db, const QString& customer, const QString& country,
                 const Decimal& weight, const QString& service, FeeRules::FeeDetails details) {
    Quote q;
    // The caller's details go into the quote before the lookup, which is handed q.details.
    q.details = std::move(details);
    q.fee = FeeRules::feeByCustomer(db, customer, country, weight, service, q.details);
    return q;
}

Quote byWaybill(RemoteConnection& db, const QString& duncde, const QString& country,
                const Decimal& weight, const QString& service, FeeRules::FeeDetails details) {
    Quote q;
    q.details = std::move(details);
    q.fee = FeeRules::feeByWaybill(db, duncde, country, weight, service, q.details);
    return q;
}

} // namespace ShipmentPricing
