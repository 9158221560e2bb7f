// The whole-won waybill charges against the real data server: fares in jeon are summed exactly
// and rounded once per span, the balance reads them unchanged, and the grouped expression gives
// every customer what the one-customer routine gives it.

#include "shell/rules/WaybillCharges.h"
#include "platform/Decimal.h"
#include "shell/rules/CustomerRules.h"
#include "shell/rules/RuleQueries.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

#include <map>

namespace {

void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    admin().execute(sql, params);
}

void removeRows() {
    exec(QStringLiteral("delete from L111 where DUNCDE like 'WC38-%'"));
    exec(QStringLiteral("delete from K110 where CUSCDE like 'WC38%'"));
    exec(QStringLiteral("delete from K113 where CUSCDE like 'WC38%'"));
    exec(QStringLiteral("delete from K120 where CUSCDE like 'WC38%'"));
}

class ChargesEnvironment : public RulesEnvironment {
public:
    void SetUp() override {
        RulesEnvironment::SetUp();
        removeRows();
        // WC38A: fares in jeon that round differently each on its own than summed.
        // WC38B: a half won that rounds up, and a credit of half a won that rounds away from 0.
        // WC38C: a half won below and one above, plus the same fare on both weighings.
        exec(QStringLiteral(
            "insert into L111 (DUNCDE, CUSCDE, ADDDAT, GIPDAT, AIRAMT, DOOAMT) values "
            "('WC38-A1', 'WC38A', '20250301', '20250301', 100.25, 0), "
            "('WC38-A2', 'WC38A', '20250301', '20250315', 0, 100.25), "
            "('WC38-A3', 'WC38A', '20250301', '20250331', 10000.50, 0), "
            "('WC38-A4', 'WC38A', '20250301', '20250401', 999.99, 0), "
            "('WC38-A5', 'WC38A', '20250301', '20250228', 0.50, 0), "
            "('WC38-B1', 'WC38B', '20250301', '20250310', 0.50, 0.25), "
            "('WC38-B2', 'WC38B', '20250301', '20250311', -0.50, -1.00), "
            "('WC38-C1', 'WC38C', '20250301', '20250305', 0.49, 0), "
            "('WC38-C2', 'WC38C', '20250301', '20250306', 2000, 2000), "
            "('WC38-C3', 'WC38C', '20250301', '20250307', 0, 0.51)"));
        exec(QStringLiteral("insert into K120 (CUSCDE, SUBYMM, PRVAMT, INNAMT, OUTAMT, ETCAMT, "
                            "STKAMT) values ('WC38A', '202502', 0, 0, 0, 0, 50000)"));
        exec(QStringLiteral("insert into K110 (CUSCDE, INNDAT, INNSER, INNAMT) values "
                            "('WC38A', '20250302', 1, 30000)"));
        exec(QStringLiteral("insert into K113 (CUSCDE, OUTDAT, OUTSER, OUTAMT) values "
                            "('WC38A', '20250320', 1, 1500)"));
    }
    void TearDown() override {
        removeRows();
        RulesEnvironment::TearDown();
    }
};
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ChargesEnvironment);

// The balance's shipment charges as the balance read them before they had a piece of their own:
// the exact sum of the larger fares, made whole won by the rules' rounding.
qint64 chargesAsTheBalanceReadThem(const QString& customer, const QString& from,
                                   const QString& to) {
    const std::optional<Decimal> sum = RuleQueries::firstDecimal(
        db(),
        QStringLiteral("select SUM(GREATEST(IFNULL(AIRAMT, 0), IFNULL(DOOAMT, 0))) as TOTAMT "
                       "from L111 where CUSCDE = ? and GIPDAT between ? and ?"),
        {customer, from, to});
    return sum ? RuleQueries::wholeWon(*sum) : 0;
}

struct Span {
    const char* customer;
    const char* from;
    const char* to;
    qint64 charges;
};

const Span kSpans[] = {
    // 100.25 + 100.25 + 10000.50 = 10201.00; rounding each fare first would give 10201 too, but
    // 100.25 + 100.25 alone is 200.50 → 201 where each rounded gives 200.
    {"WC38A", "20250301", "20250331", 10201}, // the month
    {"WC38A", "20250301", "20250315", 201},   // the first half
    {"WC38A", "20250331", "20250331", 10001}, // 10,000.50 against 0
    {"WC38A", "20250401", "20250430", 1000},  // 999.99
    {"WC38A", "20250228", "20250228", 1},     // 0.50 → 1
    {"WC38B", "20250310", "20250310", 1},     // larger of 0.50 and 0.25
    {"WC38B", "20250311", "20250311", -1},    // larger of −0.50 and −1.00, away from zero
    {"WC38B", "20250301", "20250331", 0},     // 0.50 − 0.50
    {"WC38C", "20250305", "20250305", 0},     // 0.49
    {"WC38C", "20250301", "20250331", 2001},  // 0.49 + 2000 once + 0.51
    {"WC38C", "20250401", "20250430", 0},     // no waybills
    {"NOBODY", "20250301", "20250331", 0},
};

TEST(WaybillCharges, ExactSumRoundedOnceAsTheBalanceAlwaysDid) {
    for (const Span& s : kSpans) {
        const QString c = QString::fromLatin1(s.customer);
        const QString from = QString::fromLatin1(s.from);
        const QString to = QString::fromLatin1(s.to);
        SCOPED_TRACE(std::string(s.customer) + " " + s.from + ".." + s.to);
        EXPECT_EQ(WaybillCharges::ofPeriod(db(), c, from, to), s.charges);
        EXPECT_EQ(chargesAsTheBalanceReadThem(c, from, to), s.charges);
    }
}

TEST(WaybillCharges, GroupedExpressionAgreesWithTheRoutineForEveryCustomer) {
    const ExecResult r =
        db().execute(QStringLiteral("select A.CUSCDE, %1 from L111 A where A.CUSCDE like 'WC38%' "
                                    "and A.GIPDAT between ? and ? group by A.CUSCDE")
                         .arg(WaybillCharges::wholeWonSumSql(QStringLiteral("A"))),
                     {QStringLiteral("20250301"), QStringLiteral("20250331")});
    ASSERT_FALSE(r.resultSets.empty());
    const ResultSet& rs = r.resultSets.front();
    std::map<QString, QString> grouped;
    for (int i = 0; i < rs.rowCount; ++i)
        grouped[rs.cell(i, 0)] = rs.cell(i, 1);
    const std::map<QString, QString> expected = {{QStringLiteral("WC38A"), QStringLiteral("10201")},
                                                 {QStringLiteral("WC38B"), QStringLiteral("0")},
                                                 {QStringLiteral("WC38C"), QStringLiteral("2001")}};
    EXPECT_EQ(grouped, expected);
    for (const auto& [customer, sum] : grouped)
        EXPECT_EQ(WaybillCharges::ofPeriod(db(), customer, QStringLiteral("20250301"),
                                           QStringLiteral("20250331")),
                  sum.toLongLong());
}

TEST(WaybillCharges, BalanceWithFeesInJeonKeepsItsWon) {
    struct Case {
        const char* day;
        qint64 balance;
    };
    // 50000 (K120 202502) + 30000 − charges − 1500 from the 20th.
    const Case cases[] = {
        {"20250301", 49900}, // − 100.25 → 100
        {"20250302", 79900}, // + 30000
        {"20250315", 79799}, // − 200.50 → 201
        {"20250320", 78299}, // − 1500
        {"20250331", 68299}, // − 10201
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const QString day = QString::fromLatin1(c.day);
        EXPECT_EQ(CustomerRules::balance(db(), QStringLiteral("WC38A"), day), c.balance);
        // The same balance with the shipment charges read the old way.
        const qint64 before =
            50000 + (day >= QLatin1String("20250302") ? 30000 : 0) -
            chargesAsTheBalanceReadThem(QStringLiteral("WC38A"), QStringLiteral("20250301"), day) -
            (day >= QLatin1String("20250320") ? 1500 : 0);
        EXPECT_EQ(before, c.balance);
    }
}

} // namespace
