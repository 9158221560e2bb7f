/*
 * Pins the decimal rules for shipments. volumeWeight gives a volume weight raised by one unit of
 * the second decimal, and shipmentVolumeWeight gives none when any size is zero. roundByMode cuts,
 * rounds or raises according to a mode text. weightText and plainWeight print a weight with three
 * decimals, with and without thousands separators. Every expected value is parsed from text
 * through dec, so no double enters a comparison.
 */
#include "shell/rules/ShipmentPricing.h"

#include <gtest/gtest.h>

namespace {

// Parsing Latin-1 text keeps each expected value exact, for example 8.090 exactly and not a nearby
// binary fraction.
Decimal dec(const char* text) {
    return Decimal::fromText(QString::fromLatin1(text));
}

} // namespace

// Among all sizes of 1 to 120 cm, these are the ones where the same steps on doubles land one
// unit of the second decimal lower (8.0795 is held as 8.07949999…, so it formats as 8.079).
TEST(ShipmentPricing, TheVolumeWeightIsExactWhereADoubleLosesAHundredGrams) {
    struct Case {
        int width, height, length;
        const char* weight;
        const char* text;
    };
    // Worked through the first row: 11 × 39 × 113 = 48,477, which the comment above puts at
    // 8.0795. Held exactly, this prints as 8.080 and is raised to 8.090, while the double's 8.079
    // would reach only 8.08. The 0 × 20 × 10 row shows that volumeWeight itself still raises a
    // zero volume to 0.010. The 200-cm row shows weightText adding a separator once the weight
    // reaches 1,000.
    const Case cases[] = {
        {11, 39, 113, "8.090", "8.090"},
        {13, 33, 113, "8.090", "8.090"},
        {33, 77, 77, "32.620", "32.620"},
        {47, 51, 81, "32.370", "32.370"},
        {71, 93, 119, "130.970", "130.970"},
        {81, 87, 111, "130.380", "130.380"},
        // the ordinary cases: one unit of the second decimal is always added
        {30, 20, 10, "1.010", "1.010"},
        {10, 10, 10, "0.170", "0.170"},
        {0, 20, 10, "0.010", "0.010"},
        {120, 120, 120, "288.010", "288.010"},
        {200, 200, 200, "1333.340", "1,333.340"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " x " << c.length);
        const Decimal v =
            ShipmentPricing::volumeWeight(Decimal(c.width), Decimal(c.height), Decimal(c.length));
        EXPECT_EQ(v, dec(c.weight));
        EXPECT_EQ(ShipmentPricing::weightText(v), QString::fromLatin1(c.text));
        // Any order of the sizes gives the same weight.
        EXPECT_EQ(
            ShipmentPricing::volumeWeight(Decimal(c.length), Decimal(c.width), Decimal(c.height)),
            v);
    }
}

// A shipment with any size 0 has no volume weight at all, not the 0.010 the raising gives.
TEST(ShipmentPricing, AShipmentWithoutItsSizesHasNoVolumeWeight) {
    struct Case {
        const char* width;
        const char* height;
        const char* length;
        const char* weight; // nullptr: none
    };
    // "0.00" counts as zero just like "0", so the test is on the value and not on the text. 0.1 ×
    // 0.1 × 0.1 is tiny but not zero, so it still gets the raised 0.010.
    const Case cases[] = {
        {"0", "0", "0", nullptr},       {"0", "20", "10", nullptr},    {"30", "0", "10", nullptr},
        {"30", "20", "0", nullptr},     {"0.00", "20", "10", nullptr}, {"30", "20", "10", "1.010"},
        {"0.1", "0.1", "0.1", "0.010"}, {"11", "39", "113", "8.090"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " x " << c.length);
        const std::optional<Decimal> v =
            ShipmentPricing::shipmentVolumeWeight(dec(c.width), dec(c.height), dec(c.length));
        if (c.weight == nullptr) {
            EXPECT_FALSE(v.has_value());
        } else {
            // ASSERT ends the case before *v would be read from an empty optional.
            ASSERT_TRUE(v.has_value());
            EXPECT_EQ(*v, dec(c.weight));
        }
    }
}

TEST(ShipmentPricing, RoundByModeCutsRoundsOrRaises) {
    struct Case {
        const char* mode;
        int decimals;
        const char* x;
        const char* expected;
    };
    // Mode "0" cuts toward zero (-7.9 becomes -7). Mode "1" rounds half away from zero in a single
    // step (-2.5 becomes -3, and 1.2349 becomes 1.23, not 1.24 by way of 1.235). Modes "2" and "9"
    // raise: they cut, then add one unit of the last kept decimal away from zero even when nothing
    // was cut. So 1.000 becomes 1.01, 12 at 0 decimals becomes 13, and -1.001 becomes -1.01.
    const Case cases[] = {
        {"0", 2, "1.239", "1.23"},
        {"0", 0, "-7.9", "-7"},
        {"1", 2, "1.235", "1.24"},
        {"1", 2, "1.2349", "1.23"},
        {"1", 0, "-2.5", "-3"},
        {"2", 2, "1.000", "1.01"},
        {"2", 2, "8.08", "8.09"},
        {"2", 0, "12", "13"},
        {"9", 1, "0.04", "0.1"},
        {"2", 2, "-1.001", "-1.01"},
        {"1", 3, "1333.3335", "1333.334"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.decimals << " " << c.x);
        EXPECT_EQ(ShipmentPricing::roundByMode(QString::fromLatin1(c.mode), c.decimals, dec(c.x)),
                  dec(c.expected));
    }
}

// Both formats keep three decimals (0.5 prints as 0.500), but only weightText groups thousands;
// plainWeight never inserts a separator, even at 1,000 and above.
TEST(ShipmentPricing, WeightsOfATonAndMoreKeepTheirPlainNumber) {
    EXPECT_EQ(ShipmentPricing::weightText(dec("1000")), QStringLiteral("1,000.000"));
    EXPECT_EQ(ShipmentPricing::plainWeight(dec("1000")), QStringLiteral("1000.000"));
    EXPECT_EQ(ShipmentPricing::weightText(dec("9999.999")), QStringLiteral("9,999.999"));
    EXPECT_EQ(ShipmentPricing::plainWeight(dec("9999.999")), QStringLiteral("9999.999"));
    EXPECT_EQ(ShipmentPricing::plainWeight(dec("0.5")), QStringLiteral("0.500"));
}
