/*
 * Checks how SqlValue builds query parameters: which texts decimal() accepts, throwing DataError
 * for the rest, and which parameter type fromVariant() and the date-time constructor pick for each
 * kind of value.
 */
#include "platform/SqlValue.h"
#include "platform/DataError.h"

#include <gtest/gtest.h>

TEST(SqlValue, DecimalAcceptsOnlyDecimalText) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Signs, a leading point and surrounding spaces pass, while an exponent, a comma, a second
    // point, an empty text or trailing words throw.
    const Case cases[] = {{"12.50", true},  {"-0.5", true}, {"+7", true},      {".25", true},
                          {" 3 ", true},    {"1e5", false}, {"12,5", false},   {"", false},
                          {"1.2.3", false}, {"abc", false}, {"1; drop", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.ok)
            EXPECT_EQ(SqlValue::decimal(QString::fromUtf8(c.text)).type(), SqlValue::Type::Decimal);
        else
            EXPECT_THROW(SqlValue::decimal(QString::fromUtf8(c.text)), DataError);
    }
}

TEST(SqlValue, FromVariantPicksTheParameterType) {
    EXPECT_EQ(SqlValue::fromVariant(QVariant()).type(), SqlValue::Type::Null);
    EXPECT_EQ(SqlValue::fromVariant(QVariant(42)).integer(), 42);
    EXPECT_EQ(SqlValue::fromVariant(QVariant(2.5)).type(), SqlValue::Type::Float);
    EXPECT_EQ(SqlValue::fromVariant(QVariant(QStringLiteral("한글"))).text(),
              QStringLiteral("한글"));
    EXPECT_EQ(SqlValue::fromVariant(QVariant(QDate(2024, 1, 31))).text(),
              QStringLiteral("2024-01-31"));
    // A QDateTime becomes its text to the second, and an invalid one becomes a null parameter.
    EXPECT_EQ(SqlValue(QDateTime(QDate(2024, 1, 31), QTime(9, 5, 7))).text(),
              QStringLiteral("2024-01-31 09:05:07"));
    EXPECT_TRUE(SqlValue(QDateTime()).isNull());
}
