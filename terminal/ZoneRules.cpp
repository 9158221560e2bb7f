/*
 * Zone checks for the zone masters. namesRateColumn tells whether a zone can build a rate column
 * for its service. Zones collects R019 rows and answers a country's zone. lacksZone flags a served
 * country that has no zone.
 */
#include "terminal/ZoneRules.h"

#include <QStringList>

namespace ZoneRules {

bool namesRateColumn(const QString& service, const QString& zone) {
    if (zone.isEmpty()) return true;
    static const QStringList ems = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4")};
    // premium is ems plus "41", "5" and "01" to "05". So "3" passes for both "04" and "05", while
    // "41" and "02" pass only for "05".
    static const QStringList premium =
        ems + QStringList{QStringLiteral("41"), QStringLiteral("5"),  QStringLiteral("01"),
                          QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                          QStringLiteral("05")};
    if (service == QLatin1String("04")) return ems.contains(zone);
    if (service == QLatin1String("05")) return premium.contains(zone);
    return true;
}

void Zones::add(const QString& country, const QString& service, const QString& zone) {
    // m_anyRow is set by any row at all, so zoneOf can tell an empty R019 from a pair that was
    // never added.
    m_anyRow = true;
    const QString key = country + u'|' + service;
    // The first row of a country and service counts, as the walk from the first row finds it.
    if (!m_zones.contains(key)) m_zones.insert(key, zone);
}

QString Zones::zoneOf(const QString& country, const QString& service,
                      const QSet<QString>& ownColumnCountries) const {
    if (!m_anyRow) return {};
    // Any other pair answers the zone of its first added row. A pair that was never added answers
    // an empty string.
    if (service == QLatin1String("04") && ownColumnCountries.contains(country)) return country;
    return m_zones.value(country + u'|' + service);
}

bool lacksZone(const QString& serg04, const QString& emsZone, const QString& serg05,
               const QString& premiumZone) {
    const auto served = [](const QString& flag) {
        // Only an "X" flag, after trimming and upper-casing, marks a service as not served, so an
        // empty flag or "x " still counts as served.
        return flag.trimmed().toUpper() != QLatin1String("X");
    };
    return (served(serg04) && emsZone.trimmed().isEmpty()) ||
           (served(serg05) && premiumZone.trimmed().isEmpty());
}

} // namespace ZoneRules
