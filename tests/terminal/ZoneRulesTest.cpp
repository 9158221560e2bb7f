// The zone rules as tables: which zone names a rate column, and which served country is marked
// for lacking a zone.

#include "terminal/ZoneRules.h"

#include <gtest/gtest.h>

TEST(ZoneRules, AChangedZoneMustNameARateColumn) {
    const struct {
        const char* service;
        const char* zone;
        bool names;
    } cases[] = {
        {"04", "1", true},        {"04", "4", true},   {"04", "5", false},  {"04", "41", false},
        {"04", "7", false},       {"04", "01", false}, {"04", "", true},    {"05", "41", true},
        {"05", "5", true},        {"05", "6", false},  {"05", "04", false}, {"05", "", true},
        {"13", "anything", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            ZoneRules::namesRateColumn(QString::fromLatin1(c.service), QString::fromLatin1(c.zone)),
            c.names)
            << c.service << " " << c.zone;
}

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
