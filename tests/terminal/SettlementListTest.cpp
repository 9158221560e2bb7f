// The settlement data without its screen, against the real data server: the range of at most 31
// days, and each waybill charged by the weighing that counts (the actual weight above the volume
// weight, the volume set otherwise, equal weights included), to the jeon.

#include "terminal/SettlementList.h"
#include "shell/rules/TextRoutines.h"
#include "tests/support/QtPrint.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/terminal/SettlementRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The rules environment is registered while statics initialize, before main runs any test; kEnv
// exists only to force that call.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

class SettlementListTest : public ::testing::Test {
protected:
    // Rows are removed before they are added, so rows left by an interrupted run cannot collide
    // with the inserts, and every test starts from the same three waybills.
    void SetUp() override {
        SettlementRows::remove();
        SettlementRows::add();
    }
    void TearDown() override { SettlementRows::remove(); }
};

// Parses Latin-1 text into an exact Decimal, so expected amounts such as "67601.05" are compared
// without binary rounding.
Decimal dec(const char* text) {
    return Decimal::fromText(QString::fromLatin1(text));
}

// "number|weight|zone|base|fare|surcharge|total" of each of the test's own rows: other data may
// be taken in on the same days.
QStringList charged(const QList<SettlementList::Row>& rows) {
    // Only CN1, CN2 and CN3 are kept; SettlementRows adds these, and any other row read on the
    // same days is skipped.
    static const QStringList own = {QStringLiteral("CN1"), QStringLiteral("CN2"),
                                    QStringLiteral("CN3")};
    QStringList out;
    for (const SettlementList::Row& r : rows) {
        if (!own.contains(r.carrierNumber)) continue;
        // Normalized decimals drop trailing zeros, so the stored 27000.50 reads "27000.5"; an
        // empty zone leaves two bars side by side, as in "3||41000".
        out << QStringList{r.carrierNumber,
                           r.weight.normalized().toString(),
                           r.zone,
                           r.baseFare.normalized().toString(),
                           r.discountedFare.normalized().toString(),
                           r.surcharge.normalized().toString(),
                           r.total().normalized().toString()}
                   .join(u'|');
    }
    return out;
}

} // namespace

// 20270101 to 20270201 is a difference of 31 days and passes, while 20270202 makes 32 and fails; a
// reversed range and a single day both pass.
TEST(SettlementListRules, TheRangeIsAtMostThirtyOneDays) {
    const struct {
        const char* from;
        const char* to;
        bool within;
    } cases[] = {
        {"20270101", "20270201", true},  // 31 days
        {"20270101", "20270202", false}, // 32 days
        {"20270105", "20270101", true},  // the wrong way round: passes, finds nothing
        {"20270101", "20270101", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            SettlementList::withinRange(QString::fromLatin1(c.from), QString::fromLatin1(c.to)),
            c.within)
            << c.from << "-" << c.to;
    // A date that is not eight digits throws ConvertError rather than returning false.
    EXPECT_THROW(SettlementList::withinRange(QStringLiteral("20270101"), QStringLiteral("2027")),
                 ConvertError);
}

TEST_F(SettlementListTest, EachWaybillIsChargedByTheWeighingThatCounts) {
    struct Case {
        const char* what;
        SettlementList::Filter filter;
        QStringList rows;
    };
    // CN1 weighs 2.5 against a volume weight of 1.2, so its first charge set counts; the total is
    // the fare plus the surcharge: 27000.5 + 1500.25 = 28500.75.
    const QString s1 = QStringLiteral("CN1|2.5|Z7|30000|27000.5|1500.25|28500.75");
    // CN2's weights are both 3, so the second set counts (37000.3 + 2100 = 39100.3); Q8 has no row
    // in R019, so the zone is empty.
    const QString s2 = QStringLiteral("CN2|3||41000|37000.3|2100|39100.3");
    // CN3's volume weight of 4 exceeds its actual weight of 1, so the second set counts and the
    // weight column shows 4.
    const QString t1 = QStringLiteral("CN3|4|Z7|5000|4500|0|4500");
    // The filter reads from, to, agency, customer. The dates match the intake day GIPDAT (10 and
    // 11 November), so 20261112 alone finds nothing.
    const std::vector<Case> cases = {
        {"one customer", {"20261110", "20261112", {}, "KJ39S"}, {s1, s2}},
        {"one agency", {"20261110", "20261112", "KJ39AG4", {}}, {t1}},
        {"both, by date and customer", {"20261110", "20261112", {}, {}}, {s1, s2, t1}},
        {"a day without intake", {"20261112", "20261112", {}, "KJ39S"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(charged(SettlementList::read(db(), c.filter)), c.rows);
    }
    const QList<SettlementList::Row> rows = SettlementList::read(
        db(),
        {QStringLiteral("20261110"), QStringLiteral("20261112"), {}, QStringLiteral("KJ39S")});
    // Summed exactly: 28500.75 + 39100.3 = 67601.05.
    ASSERT_EQ(rows.size(), 2);
    Decimal sum;
    for (const SettlementList::Row& r : rows)
        sum = sum + r.total();
    EXPECT_EQ(sum, dec("67601.05"));
    // rows[0] is S1 here, carrying its raw ORDQTY 2, SGAROO 30.4, HEIGHT 10.6 and HALRAT 12.5
    // unrounded.
    EXPECT_EQ(rows[0].pieces, Decimal(2));
    EXPECT_EQ(rows[0].width, dec("30.4"));
    EXPECT_EQ(rows[0].height, dec("10.6"));
    EXPECT_EQ(rows[0].discountRate, dec("12.5"));
}
