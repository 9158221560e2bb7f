/*
 * Tests Decimal: parsing database text while keeping its scale, exact add, subtract and multiply,
 * division to a chosen scale and rounding, round, ceil, floor and truncate, comparison by value,
 * conversions to text, integer, double and SQL parameter, and overflow past 38 digits. D and S
 * turn UTF-8 literals into a Decimal and a QString, and each test walks a case table under
 * SCOPED_TRACE so a failing row names its input.
 */
#include "platform/Decimal.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Goes through fromText, which throws std::invalid_argument on text parse rejects, so it only
// suits literals known to be valid.
Decimal D(const char* text) {
    return Decimal::fromText(QString::fromUtf8(text));
}

// Expected text is compared as QString against Decimal::toString.
QString S(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TEST(Decimal, ParsesTheDatabaseTextAndKeepsItsScale) {
    struct Case {
        const char* text;
        const char* shown; // nullptr: not a number
    };
    // The limits sit at 38 digits and 18 decimals: 38 digits parse but 39 do not, and trailing
    // zeros past the 18th decimal are trimmed ("1.0000000000000000000000" gives 18 zeros), while a
    // nonzero 19th decimal is refused rather than rounded.
    const Case cases[] = {
        {"12.50", "12.50"},
        {"-0.5", "-0.5"},
        {"+7", "7"},
        {".25", "0.25"},
        {"7.", "7"},
        {" 3 ", "3"},
        {"0.0500", "0.0500"},
        {"-000123.4500", "-123.4500"},
        {"1.5e3", "1500"},
        {"2.5E-2", "0.025"},
        {"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
        {"0.123456789012345678", "0.123456789012345678"},
        {"1.0000000000000000000000", "1.000000000000000000"}, // zeros beyond 18 decimals dropped
        {"123456789012345678901234567890123456789", nullptr}, // 39 digits
        {"0.1234567890123456789", nullptr},                   // 19 significant decimals
        {"", nullptr},
        {".", nullptr},
        {"-", nullptr},
        {"1.2.3", nullptr},
        {"12,5", nullptr},
        {"1e", nullptr},
        {"abc", nullptr},
        {"10 0", nullptr},
        {"1; drop", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // parse reports a refusal as an empty optional, and fromText as an exception; rejected
        // rows check both.
        const std::optional<Decimal> d = Decimal::parse(S(c.text));
        if (!c.shown) {
            EXPECT_FALSE(d.has_value());
            EXPECT_THROW(Decimal::fromText(S(c.text)), std::invalid_argument);
            continue;
        }
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->toString(), S(c.shown));
    }
}

TEST(Decimal, AddsSubtractsAndMultipliesExactly) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* difference;
        const char* product;
    };
    // The sum and difference take the larger scale ("-2.50" + "1.5" gives "-1.00"), and the
    // product takes the sum of the scales ("-2.50" * "1.5" gives "-3.750"; "0" * "-7.25" gives
    // "0.00").
    const Case cases[] = {
        {"0.1", "0.2", "0.3", "-0.1", "0.02"},
        {"10001", "0.15", "10001.15", "10000.85", "1500.15"},
        {"-2.50", "1.5", "-1.00", "-4.00", "-3.750"},
        {"99999999999999999999", "1", "100000000000000000000", "99999999999999999998",
         "99999999999999999999"},
        {"0", "-7.25", "-7.25", "7.25", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_EQ((D(c.a) + D(c.b)).toString(), S(c.sum));
        EXPECT_EQ((D(c.a) - D(c.b)).toString(), S(c.difference));
        EXPECT_EQ((D(c.a) * D(c.b)).toString(), S(c.product));
    }
    // A product beyond 18 decimals is rounded half away from zero to 18.
    EXPECT_EQ((D("0.000000001") * D("0.0000000015")).toString(), S("0.000000000000000002"));
    // 1e-9 * 1.5e-9 is 1.5e-18, whose 18-decimal form is a half; it goes to 2e-18 for either sign,
    // away from zero rather than up.
    EXPECT_EQ((D("-0.000000001") * D("0.0000000015")).toString(), S("-0.000000000000000002"));
}

TEST(Decimal, DividesToTheStatedScaleWithTheStatedRounding) {
    using R = Decimal::Rounding;
    // a / b: max(12, both scales) decimals, halves away from zero.
    EXPECT_EQ((D("1") / D("3")).toString(), S("0.333333333333"));
    EXPECT_EQ((D("2") / D("3")).toString(), S("0.666666666667"));
    EXPECT_EQ((D("-2") / D("3")).toString(), S("-0.666666666667"));
    // Neither operand has decimals, so the quotient takes the minimum of 12: 150015 / 100 gives
    // 1500.15 padded to twelve places.
    EXPECT_EQ((D("150015") / D("100")).toString(), S("1500.150000000000"));
    struct Case {
        const char* a;
        const char* b;
        int decimals;
        R rounding;
        const char* expected;
    };
    // HalfUp sends halves away from zero (-5/2 gives -3), HalfEven sends them to the even
    // neighbour (5/2 gives 2, 7/2 gives 4), Down and Up go toward and away from zero, Floor and
    // Ceiling toward minus and plus infinity. 1/8 is 0.125, so HalfUp at 2 decimals gives 0.13;
    // 0.001/1000 is 0.000001, so Up gives 0.01.
    const Case cases[] = {
        {"5", "2", 0, R::HalfUp, "3"},
        {"-5", "2", 0, R::HalfUp, "-3"},
        {"5", "2", 0, R::HalfEven, "2"},
        {"7", "2", 0, R::HalfEven, "4"},
        {"5", "2", 0, R::Down, "2"},
        {"-5", "2", 0, R::Down, "-2"},
        {"5", "2", 0, R::Up, "3"},
        {"-5", "2", 0, R::Up, "-3"},
        {"-5", "2", 0, R::Floor, "-3"},
        {"5", "2", 0, R::Floor, "2"},
        {"-5", "2", 0, R::Ceiling, "-2"},
        {"5", "2", 0, R::Ceiling, "3"},
        {"1", "8", 2, R::HalfUp, "0.13"},
        {"1", "-8", 2, R::HalfUp, "-0.13"},
        {"10", "0.4", 0, R::HalfUp, "25"},
        {"0.001", "1000", 2, R::Up, "0.01"},
        {"123.456", "1", 1, R::Down, "123.4"}, // the dividend has more decimals than asked
        // The quotient fits though the dividend scaled by 10^18 would not.
        {"1234567890123456789012345", "1234567890123456789012345", 18, R::HalfUp,
         "1.000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(D(c.a).divide(D(c.b), c.decimals, c.rounding).toString(), S(c.expected));
    }
    // A zero divisor throws whatever its written scale.
    EXPECT_THROW(D("1") / D("0.00"), std::domain_error);
}

TEST(Decimal, RoundsCeilsAndFloorsToAGivenNumberOfDecimals) {
    struct Case {
        const char* value;
        int decimals;
        const char* round; // halves away from zero
        const char* ceil;
        const char* floor;
        const char* truncate;
    };
    // The four modes split on negatives: -8500.5 ceils to -8500, floors to -8501 and truncates to
    // -8500. Asking more decimals than the value has pads it ("12" to "12.00"), and -0.0001
    // rounded to 0 shows "0", not "-0".
    const Case cases[] = {
        {"8500.85", 0, "8501", "8501", "8500", "8500"},
        {"8500.00", 0, "8500", "8500", "8500", "8500"},
        {"8500.5", 0, "8501", "8501", "8500", "8500"},
        {"-8500.5", 0, "-8501", "-8500", "-8501", "-8500"},
        {"1.235", 2, "1.24", "1.24", "1.23", "1.23"},
        {"-1.235", 2, "-1.24", "-1.23", "-1.24", "-1.23"},
        {"1.234", 2, "1.23", "1.24", "1.23", "1.23"},
        {"12", 2, "12.00", "12.00", "12.00", "12.00"},
        {"0.0001", 0, "0", "1", "0", "0"},
        {"-0.0001", 0, "0", "0", "-1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Decimal v = D(c.value);
        EXPECT_EQ(v.round(c.decimals).toString(), S(c.round));
        EXPECT_EQ(v.ceil(c.decimals).toString(), S(c.ceil));
        EXPECT_EQ(v.floor(c.decimals).toString(), S(c.floor));
        EXPECT_EQ(v.truncate(c.decimals).toString(), S(c.truncate));
    }
    // rounded takes the mode explicitly; round is the halves-away-from-zero form.
    EXPECT_EQ(D("2.5").rounded(0, Decimal::Rounding::HalfEven).toString(), S("2"));
    EXPECT_EQ(D("3.5").rounded(0, Decimal::Rounding::HalfEven).toString(), S("4"));
    // The decimals argument must lie in 0..MaxScale.
    EXPECT_THROW(D("1").round(-1), std::invalid_argument);
    EXPECT_THROW(D("1").round(Decimal::MaxScale + 1), std::invalid_argument);
}

// The discount rule of the EMS fee: a binary double gives one won too many for these.
TEST(Decimal, DiscountCeilingAddsNoWonThatADoubleWould) {
    // charged is ceil(rate - rate * pct / 100); for 10000 at 15 that is 10000 - 1500.000000000000
    // = 8500, already whole.
    struct Case {
        const char* rate;
        const char* percent;
        const char* charged;
    };
    const Case cases[] = {
        {"10000", "15", "8500"},  {"10001", "15", "8501"}, {"20000", "7", "18600"},
        {"3300", "10", "2970"},   {"100", "1.1", "99"},    {"1500", "34.8", "978"},
        {"3000", "35.3", "1941"},
    };
    // Guards the table itself: at least one row must come out differently when worked in double,
    // or the test would no longer show the point.
    bool doubleDiffersOnce = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const Decimal rate = D(c.rate);
        const Decimal pct = D(c.percent);
        // ceil with no argument gives a whole number, as every expected value shows.
        const Decimal charged = (rate - rate * pct / 100).ceil();
        EXPECT_EQ(charged.toString(), S(c.charged));
        const double r = rate.toDouble();
        const double p = pct.toDouble();
        if (std::ceil(r - r * p / 100) != charged.toDouble()) doubleDiffersOnce = true;
    }
    EXPECT_TRUE(doubleDiffersOnce) << "the table should hold a case that a double gets wrong";
}

TEST(Decimal, ComparesValuesNotSpellings) {
    // Equality ignores the written scale and the sign of zero.
    EXPECT_EQ(D("12.5"), D("12.50"));
    EXPECT_EQ(D("0"), D("-0.000"));
    EXPECT_LT(D("-1.5"), D("-1.25"));
    EXPECT_LT(D("-0.01"), D("0"));
    // These pairs differ only at the 18th decimal or past 20 integer digits, so ordering must work
    // at the full precision.
    EXPECT_GT(D("10"), D("9.999999999999999999"));
    EXPECT_GT(D("12345678901234567890"), D("12345678901234567889.999999999999999999"));
    EXPECT_LT(D("0.1"), D("0.100000000000000001"));
    EXPECT_EQ(D("3.00").normalized().toString(), S("3"));
    EXPECT_EQ(D("3.10").normalized().toString(), S("3.1"));
    EXPECT_TRUE(D("3.00").isInteger());
    EXPECT_FALSE(D("3.01").isInteger());
    EXPECT_EQ(Decimal(), Decimal(0));
    // fromScaled(1250, 2) means 1250 / 10^2, which is 12.5.
    EXPECT_EQ(Decimal::fromScaled(1250, 2), D("12.5"));
    EXPECT_EQ(D("-2.5").abs(), D("2.5"));
}

TEST(Decimal, ConvertsToTextIntegerDoubleAndParameter) {
    // toString(n) rounds halves away from zero to n places: 1234.565 gives 1234.57, -1234.565 at 0
    // gives -1235.
    EXPECT_EQ(D("1234.5").toString(2), S("1234.50"));
    EXPECT_EQ(D("1234.565").toString(2), S("1234.57"));
    EXPECT_EQ(D("-1234.565").toString(0), S("-1235"));
    // toInt64 rounds halves away from zero by default and truncates with Down; the largest qint64
    // converts, one more throws.
    EXPECT_EQ(D("8500.85").toInt64(), 8501);
    EXPECT_EQ(D("8500.85").toInt64(Decimal::Rounding::Down), 8500);
    EXPECT_EQ(D("-8500.5").toInt64(), -8501);
    EXPECT_EQ(D("9223372036854775807").toInt64(), Q_INT64_C(9223372036854775807));
    EXPECT_THROW(D("9223372036854775808").toInt64(), std::overflow_error);
    EXPECT_DOUBLE_EQ(D("0.1").toDouble(), 0.1);
    // The SQL parameter keeps the decimal type and the written scale, "-12.50" rather than
    // "-12.5".
    const SqlValue p = D("-12.50").toSqlValue();
    EXPECT_EQ(p.type(), SqlValue::Type::Decimal);
    EXPECT_EQ(p.text(), S("-12.50"));
    EXPECT_EQ(Decimal(-7).toSqlValue(), SqlValue::decimal(S("-7")));
}

TEST(Decimal, ResultsBeyondThirtyEightDigitsThrow) {
    // Thirty-eight nines is the largest value that fits, so any result needing a 39th digit
    // throws: one more, double, one decimal more for round(1), or ten times through dividing by
    // 0.1.
    const Decimal big = D("99999999999999999999999999999999999999");
    EXPECT_THROW(big + Decimal(1), std::overflow_error);
    EXPECT_THROW(-big - Decimal(1), std::overflow_error);
    EXPECT_THROW(big * Decimal(2), std::overflow_error);
    EXPECT_THROW(big.round(1), std::overflow_error);
    EXPECT_THROW(big / D("0.1"), std::overflow_error);
    EXPECT_EQ((big - big).toString(), S("0"));
}
