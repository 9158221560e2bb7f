// The zone rules as tables: which zone names a rate column, and which served country is marked
// for lacking a zone.

#include "terminal/ZoneRules.h"

#include <gtest/gtest.h>

// For service 04, zones 1 and 4 name a column while 5, 7, 41 and the padded 01 do not; for 05,
// zones such as 5, 41, 01, 05 and 04 do while 6, 06 and 041 do not; an empty zone passes for both,
// and service 13 accepts any zone.
TEST(ZoneRules, AChangedZoneMustNameARateColumn) {
    const struct {
        const char* service;
        const char* zone;
        bool names;
    } cases[] = {
        {"04", "1", true},        {"04", "4", true},   {"04", "5", false},  {"04", "41", false},
        {"04", "7", false},       {"04", "01", false}, {"04", "", true},    {"05", "41", true},
        {"05", "5", true},        {"05", "6", false},  {"05", "04", true},  {"05", "", true},
        {"05", "01", true},       {"05", "05", true},  {"05", "06", false}, {"05", "041", false},
        {"13", "anything", true},
    };
    // The streamed message names the service and zone of a failing case.
    for (const auto& c : cases)
        EXPECT_EQ(
            ZoneRules::namesRateColumn(QString::fromLatin1(c.service), QString::fromLatin1(c.zone)),
            c.names)
            << c.service << " " << c.zone;
}

// ("Y", "", "X", "") is marked while the same row with "x" as the first flag is not, a blank " "
// zone counts as empty, and "N" with both zones given is not marked.
TEST(ZoneRules, AServedCountryWithoutAZoneIsMarked) {
    const struct {
        const char* serg04;
        const char* ems;
        const char* serg05;
        const char* premium;
        bool marked;
    } cases[] = {
        {"Y", "2", "Y", "41", false}, {"Y", "", "X", "", true}, {"x", "", "X", "", false},
        {" x ", "", "x", "", false},  {"", " ", "X", "", true}, {"X", "", "Y", " ", true},
        {"N", "1", "", "5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoneRules::lacksZone(QString::fromLatin1(c.serg04), QString::fromLatin1(c.ems),
                                       QString::fromLatin1(c.serg05),
                                       QString::fromLatin1(c.premium)),
                  c.marked)
            << c.serg04 << "/" << c.ems << "/" << c.serg05 << "/" << c.premium;
}

// JP is priced by its own column: with any zone row loaded, its 04 service shows "JP" and its 05
// service shows nothing, a country with a zone row gets that zone, and one without gets an empty
// string.
TEST(ZoneRules, ACountryPricedByItsOwnColumnShowsItsCodeOnlyAmongZoneRows) {
    const QSet<QString> own = {QStringLiteral("JP")};
    const struct {
        const char* what;
        bool anyRow;
        const char* country;
        const char* service;
        const char* zone;
    } cases[] = {
        {"own column", true, "JP", "04", "JP"},  {"own column, premium", true, "JP", "05", ""},
        {"a zone row", true, "US", "04", "3"},   {"no zone row", true, "DE", "04", ""},
        {"no R019 rows", false, "JP", "04", ""}, {"no R019 rows", false, "US", "04", ""},
    };
    for (const auto& c : cases) {
        // A fresh Zones for each case, so the cases without rows see none at all; then even JP
        // gets an empty zone.
        ZoneRules::Zones zones;
        if (c.anyRow) zones.add(QStringLiteral("US"), QStringLiteral("04"), QStringLiteral("3"));
        EXPECT_EQ(zones.zoneOf(QString::fromLatin1(c.country), QString::fromLatin1(c.service), own),
                  QString::fromLatin1(c.zone))
            << c.what << " " << c.country << " " << c.service;
    }
}
