// The waybill rules that need neither a window nor a server: the selection of the print forms
// and the number stock's blocks, how their numbers are composed and when one is coloured.

#include "waybill/NumberStock.h"
#include "waybill/PrintSelection.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

// Conditions join with AND in call order, and their values become params() in that same order.
// clause() prefixes the alias to condition and order columns alike, while orderSql() leaves the
// columns bare. An empty notIn list adds neither text nor a parameter, so SERGBN never appears.
TEST(PrintSelection, ConditionsOnListedColumnsWithTheirValuesAsParameters) {
    PrintSelection s;
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.clause("A"), "");
    s.equal("CUSCDE", "ZW001")
        .between("ADDDAT", "20261201", "20261231")
        .notEqual("ADMCHH", 0)
        .notIn("ADMCHH", {993, 998})
        .notIn("SERGBN", {})
        .orderBy("ADMSER")
        .orderBy("DUNCDE", true);
    EXPECT_EQ(s.conditionSql("A"), "A.CUSCDE = ? AND A.ADDDAT BETWEEN ? AND ? AND A.ADMCHH <> ? "
                                   "AND A.ADMCHH NOT IN (?, ?)");
    EXPECT_EQ(s.orderSql(), "ADMSER, DUNCDE DESC");
    EXPECT_EQ(s.clause("A"), " WHERE A.CUSCDE = ? AND A.ADDDAT BETWEEN ? AND ? AND A.ADMCHH <> ? "
                             "AND A.ADMCHH NOT IN (?, ?) ORDER BY A.ADMSER, A.DUNCDE DESC");
    const QList<SqlValue> expected = {SqlValue("ZW001"), SqlValue("20261201"), SqlValue("20261231"),
                                      SqlValue(0),       SqlValue(993),        SqlValue(998)};
    EXPECT_EQ(s.params(), expected);

    // With no conditions, clause() starts directly with ORDER BY, and without an alias the columns
    // stay unqualified.
    PrintSelection orderOnly;
    orderOnly.orderBy("DUNCDE");
    EXPECT_EQ(orderOnly.clause(), " ORDER BY DUNCDE");

    // Only the listed columns; nothing else becomes statement text.
    for (const char* column : {"CUSCDE; DROP TABLE L111", "cuscde", "OWNADD", ""}) {
        // Each rejected call must throw before recording anything, so the selection stays empty;
        // the lowercase name shows that the check is case-sensitive.
        PrintSelection bad;
        EXPECT_THROW(bad.equal(column, "x"), std::invalid_argument) << column;
        EXPECT_THROW(bad.notIn(column, {}), std::invalid_argument) << column;
        EXPECT_THROW(bad.orderBy(column), std::invalid_argument) << column;
        EXPECT_TRUE(bad.isEmpty());
    }
}

using NumberStock::AsNumber;
using NumberStock::Compose;

// The kind alone decides the padding. With prefix 12 and serial 1, SB gives 12 followed by
// 00000001, while 04 pads serial 43287 to 043287. SR pads to five digits (9 and 15 give 900015).
// LA and TK also pad the prefix (5 becomes 05, 7 becomes 07), and 03 pads nothing.
TEST(NumberStockRules, ComposesThePrefixAndTheSerialByKind) {
    const struct {
        const char* prefix;
        const char* kind;
        const char* serial;
        const char* composed;
    } cases[] = {
        {"12", "SB", "1", "1200000001"},
        {"3", "T2", "123456789", "3123456789"},
        {"12", "04", "43287", "12043287"},
        {"61", "RM", "7", "61000007"},
        {"9", "ER", "15", "90000015"},
        {"9", "SR", "15", "900015"},
        {"5", "RG", "12", "50000012"},
        {"", "RG", "12", "00000012"},
        {"5", "LA", "9", "05000009"},
        {"123", "E4", "9", "123000009"},
        {"64", "TK", "412800", "640000412800"},
        {"7", "TK", "1", "070000000001"},
        {"5101", "JP", "880", "5101000000880"},
        {"4100", "03", "5230", "41005230"},
        {"0", "03", "0", "00"},
        {"", "03", "", ""},
        {"12", "04", "1234567", "121234567"}, // a longer serial stays as it is
    };
    // The kind and serial in the failure message identify the row, since several rows share a
    // prefix.
    for (const auto& c : cases)
        EXPECT_EQ(Compose(c.prefix, c.kind, c.serial), c.composed) << c.kind << " " << c.serial;
}

// AsNumber accepts only unsigned decimal digits that fit in qint64; one past the maximum, a sign,
// letters and the empty text all give no value. Shown groups thousands with commas, keeps a minus
// sign and turns 0 into an empty text.
TEST(NumberStockRules, NumbersAreSixtyFourBitAndTextsStayTexts) {
    EXPECT_EQ(AsNumber("640000412800"), 640000412800LL);
    EXPECT_EQ(AsNumber("9223372036854775807"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(AsNumber("9223372036854775808"), std::nullopt);
    EXPECT_EQ(AsNumber("AB00000001"), std::nullopt);
    EXPECT_EQ(AsNumber(""), std::nullopt);
    EXPECT_EQ(AsNumber("-5"), std::nullopt);
    EXPECT_EQ(NumberStock::Shown(1200000001), "1,200,000,001");
    EXPECT_EQ(NumberStock::Shown(999), "999");
    EXPECT_EQ(NumberStock::Shown(0), "");
    EXPECT_EQ(NumberStock::Shown(-49000), "-49,000");
}

// A nextFrom of 0 means nothing is prepared. The limits are inclusive: with limit 0, 50,000 left
// is coloured and 50,001 is not; with limit 60,000, 60,000 left is coloured; a limit of 10,000
// does not colour 60,000. A prepared block or an unknown value turns colouring off.
TEST(NumberStockRules, ABlockRunningOutWithNothingPreparedIsColoured) {
    const struct {
        const char* name;
        std::optional<qint64> left;
        std::optional<qint64> nextFrom;
        qint64 limit;
        bool coloured;
    } cases[] = {
        {"49,000 left, nothing prepared", 49000, 0, 0, true},
        {"50,000 left, nothing prepared", 50000, 0, 0, true},
        {"50,001 left, nothing prepared", 50001, 0, 0, false},
        {"49,000 left, next prepared", 49000, 13046001, 0, false},
        {"60,000 left, limit 70,000", 60000, 0, 70000, true},
        {"60,000 left, limit 60,000", 60000, 0, 60000, true},
        {"60,000 left, limit 10,000", 60000, 0, 10000, false},
        {"60,000 left, limit 70,000, next prepared", 60000, 5, 70000, false},
        {"unknown left", std::nullopt, 0, 70000, false},
        {"unknown next", 10, std::nullopt, 70000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberStock::Highlighted(c.left, c.nextFrom, c.limit), c.coloured) << c.name;

    // A prefix with letters: its numbers show as texts, nothing is left or coloured.
    const NumberStock::Block odd =
        NumberStock::MakeBlock("SB", "", "", "", "AB", "1", "9", "5", "0", "0", "0", "70000");
    // The prefix AB is composed with SB's padding like a digit prefix, but AsNumber rejects the
    // result, so no remaining count is derived and JANNUM stays empty.
    EXPECT_EQ(odd.FRMNUM, "AB00000001");
    EXPECT_EQ(odd.CURNUM, "AB00000005");
    EXPECT_EQ(odd.JANNUM, "");
    EXPECT_FALSE(odd.highlighted);

    // A used-up block has 0 left, which shows, and is coloured while nothing is prepared.
    const NumberStock::Block spent =
        NumberStock::MakeBlock("04", "", "", "", "12", "1", "9", "9", "0", "0", "0", "0");
    // Unlike Shown(0), a remaining count of zero is written as 0.
    EXPECT_EQ(spent.JANNUM, "0");
    EXPECT_TRUE(spent.highlighted);
}

} // namespace
