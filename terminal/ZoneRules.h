#pragma once

// The zones of R019 and the availability flags of R001_BA as the zone masters read them, free of
// widgets.

#include <QHash>
#include <QSet>
#include <QString>

namespace ZoneRules {

// The fee lookup builds a rate column from a zone: "04" reads "0" + zone + "YOGM" of R102 (zones
// 1 to 4), "05" the zone padded to two digits + "YOGM" of R103 (1, 2, 3, 4, 41, 5, or 01 to 05
// written padded). A zone of another service, and an empty zone, name no column and are free.
bool namesRateColumn(const QString& service, const QString& zone);

// The R019 zones by country and service.
class Zones {
public:
    void add(const QString& country, const QString& service, const QString& zone);
    // Service "04" of a country priced by its own EMS column (code list R-102) shows its code,
    // but only among R019 rows: with none at all every zone is empty.
    QString zoneOf(const QString& country, const QString& service,
                   const QSet<QString>& ownColumnCountries) const;

private:
    QHash<QString, QString> m_zones; // country + "|" + service
    bool m_anyRow = false;
};

// A served country without a zone: the flag, trimmed and upper-cased, is not "X" while the zone
// is empty after trimming, for EMS or for EMS premium.
bool lacksZone(const QString& serg04, const QString& emsZone, const QString& serg05,
               const QString& premiumZone);

} // namespace ZoneRules
