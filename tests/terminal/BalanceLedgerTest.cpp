// The balance ledger and the per-customer totals without their screens, against the real data
// server, over a fixture whose expected rows are written out by hand: the running balance day
// by day, fares in jeon rounded as the balance routine rounds them, days beyond the calendar,
// the opening balances of all customers read at once, the scope conditions and a balance that
// cannot be read. Rows live under customers KI39* in November 2027 to January 2028.

#include "terminal/BalanceLedger.h"
#include "shell/rules/CustomerRules.h"
#include "shell/rules/ScopeStatements.h"
#include "shell/rules/TextRoutines.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/terminal/BalanceLedgerFixture.h"
#include "tests/terminal/ScopeCases.h"

#include <gtest/gtest.h>

namespace {

class LedgerEnvironment : public RulesEnvironment {
public:
    void SetUp() override {
        RulesEnvironment::SetUp();
        BalanceLedgerFixture::insert(*admin);
    }
    void TearDown() override {
        BalanceLedgerFixture::remove(*admin);
        RulesEnvironment::TearDown();
    }
};
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new LedgerEnvironment);

using BalanceLedger::Range;
using ScopeCases::staff;

// SUBDAT_1, PRVAMT, INNAMT, OUTAMT, ETCAMT, STKAMT of a day.
QStringList dayTexts(const BalanceLedger::DayRow& r) {
    return {r.label,
            r.previous.toString(),
            r.deposits.toString(),
            r.shipped.toString(),
            r.other.toString(),
            r.closing().toString()};
}

QList<QStringList> ledgerTexts(const QString& customer, const Range& range,
                               const UserSession& session = staff()) {
    const auto ledger = BalanceLedger::ledger(db(), session, customer, range);
    EXPECT_TRUE(ledger.has_value());
    QList<QStringList> out;
    for (const auto& r : ledger.value_or(BalanceLedger::Ledger{}).days)
        out << dayTexts(r);
    return out;
}

qint64 balanceAt(const char* customer, const char* day) {
    return CustomerRules::balance(db(), QString::fromLatin1(customer), QString::fromLatin1(day));
}

TEST(BalanceLedger, TheFirstTenDaysOfAMonthRunFromTheBalanceBefore) {
    const QList<QStringList> expected = {
        {"20271201(수)", "116500", "15000", "0", "0", "131500"},
        {"20271202(목)", "131500", "0", "5701", "0", "125799"}, // 4500 + 1200.50, whole won
        {"20271203(금)", "125799", "0", "0", "0", "125799"},
        {"20271204(토)", "125799", "0", "800", "0", "124999"}, // 800.50 ends the jeon at .00
        {"20271205(일)", "124999", "0", "0", "1000", "123999"},
        {"20271206(월)", "123999", "0", "0", "0", "123999"},
        {"20271207(화)", "123999", "0", "0", "0", "123999"},
        {"20271208(수)", "123999", "0", "0", "0", "123999"},
        {"20271209(목)", "123999", "0", "0", "0", "123999"},
        {"20271210(금)", "123999", "3000", "1000", "0", "125999"},
    };
    const QList<QStringList> got = ledgerTexts(
        QStringLiteral("KI39A"), Range{QStringLiteral("20271201"), QStringLiteral("20271210")});
    EXPECT_EQ(got, expected);
    // The first opening is the balance at the end of November; each closing is the balance
    // routine's at its day, the last one included.
    EXPECT_EQ(balanceAt("KI39A", "20271130"), 116500);
    for (int d = 0; d < got.size(); ++d) {
        const QString day = QStringLiteral("202712%1").arg(d + 1, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(QString::number(CustomerRules::balance(db(), QStringLiteral("KI39A"), day)),
                  got[d][5])
            << day.toStdString();
    }
}

TEST(BalanceLedger, DaysBeyondTheCalendarStillCount) {
    // J107 ends with 2027: the new year's days show without their weekday and keep their
    // movements.
    const QList<QStringList> expected = {
        {"20271230(목)", "225998", "0", "0", "0", "225998"},
        {"20271231(금)", "225998", "700", "0", "0", "226698"},
        {"20280101", "226698", "0", "2500", "0", "224198"},
        {"20280102", "224198", "0", "0", "200", "223998"},
    };
    EXPECT_EQ(ledgerTexts(QStringLiteral("KI39A"),
                          Range{QStringLiteral("20271230"), QStringLiteral("20280102")}),
              expected);
    EXPECT_EQ(balanceAt("KI39A", "20280102"), 223998);
}

TEST(BalanceLedger, RangesAsTheScreensCorrectThem) {
    struct Case {
        const char* from;
        const char* to;
        const char* correctedTo;
        int days;
    };
    const Case cases[] = {
        {"20271205", "20271203", "20271205", 1}, // a from-date after the to-date: one day
        {"20271201", "20271210", "20271210", 10},
        {"20271201", "202712", nullptr, 0}, // padded past any day: no valid end, no rows
        {"", "20271210", "20271210", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        const Range r = Range::corrected(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        if (c.correctedTo) {
            EXPECT_EQ(r.to, QString::fromLatin1(c.correctedTo));
        }
        const auto rows = BalanceLedger::ledger(db(), staff(), QStringLiteral("KI39A"), r);
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(rows->days.size(), c.days);
    }
    const auto one = BalanceLedger::ledger(
        db(), staff(), QStringLiteral("KI39A"),
        Range::corrected(QStringLiteral("20271205"), QStringLiteral("20271203")));
    ASSERT_TRUE(one && one->days.size() == 1);
    EXPECT_EQ(dayTexts(one->days.front()),
              (QStringList{"20271205(일)", "124999", "0", "0", "1000", "123999"}));
}

TEST(BalanceLedger, ABalanceThatCannotBeReadGivesNoRows) {
    RemoteConnection dead;
    dead.setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/Server1"));
    EXPECT_EQ(BalanceLedger::ledger(dead, staff(), QStringLiteral("KI39A"),
                                    Range{QStringLiteral("20271201"), QStringLiteral("20271210")}),
              std::nullopt);
    EXPECT_EQ(BalanceLedger::totals(
                  dead, {.range = {QStringLiteral("20271201"), QStringLiteral("20271210")}}),
              std::nullopt);
}

// CUSCDE, PRV, INNCNT, INN, OUTCNT, OUT, ETCCNT, ETC, STK of the KI39 rows.
QList<QStringList> totalsTexts(const BalanceLedger::TotalsFilter& filter) {
    const auto rows = BalanceLedger::totals(db(), filter);
    EXPECT_TRUE(rows.has_value());
    QList<QStringList> out;
    for (const auto& r : rows.value_or(QList<BalanceLedger::CustomerRow>{})) {
        if (!r.customer.startsWith(QLatin1String("KI39"))) continue;
        // The totals add up row by row, and the opening is the balance routine's.
        EXPECT_EQ(r.closing(), r.previous + r.deposits - r.shipped - r.other);
        EXPECT_EQ(r.previous.toString(), QString::number(CustomerRules::balance(
                                             db(), r.customer, AddDaysYmd(filter.range.from, -1))));
        EXPECT_EQ(r.closing().toString(),
                  QString::number(CustomerRules::balance(db(), r.customer, filter.range.to)));
        out << QStringList{r.customer,
                           r.previous.toString(),
                           QString::number(r.depositCount),
                           r.deposits.toString(),
                           QString::number(r.shippedCount),
                           r.shipped.toString(),
                           QString::number(r.otherCount),
                           r.other.toString(),
                           r.closing().toString()};
    }
    return out;
}

TEST(BalanceLedger, TotalsOfThePrepaidCustomers) {
    const Range month{QStringLiteral("20271201"), QStringLiteral("20271210")};
    const QList<QStringList> all = {
        {"KI39A", "116500", "3", "18000", "4", "7501", "1", "1000", "125999"},
        {"KI39B", "5000", "1", "2000", "0", "0", "0", "0", "7000"},
        {"KI39D", "0", "0", "0", "1", "300", "0", "0", "-300"},
        {"KI39E", "0", "0", "0", "0", "0", "0", "0", "0"},
    };
    EXPECT_EQ(totalsTexts({.range = month}), all);
    // From the middle of the month: the charges count from the rounded sum before the range.
    EXPECT_EQ(
        totalsTexts({.range = {QStringLiteral("20271203"), QStringLiteral("20271210")},
                     .customer = QStringLiteral("KI39A")}),
        (QList<QStringList>{{"KI39A", "125799", "1", "3000", "2", "1800", "1", "1000", "125999"}}));
    // Across the turn of the year, one month's K120 row each side.
    EXPECT_EQ(
        totalsTexts({.range = {QStringLiteral("20271230"), QStringLiteral("20280102")},
                     .customer = QStringLiteral("KI39A")}),
        (QList<QStringList>{{"KI39A", "225998", "1", "700", "1", "2500", "1", "200", "223998"}}));
    // A customer not on prepaid accounting is left out even when asked for.
    EXPECT_TRUE(totalsTexts({.range = month, .customer = QStringLiteral("KI39C")}).isEmpty());
}

TEST(BalanceLedger, ABranchUsersTotalsHoldTheCustomersHisPopupOffers) {
    UserSession branch;
    branch.kind = UserKind::Branch;
    branch.department = kBranchDepartment;
    branch.agency = QStringLiteral("KI39AG1");
    const BalanceLedger::TotalsFilter filter{
        .range = {QStringLiteral("20271201"), QStringLiteral("20271210")},
        .scope = ScopeStatements::customerCondition(branch, QStringLiteral("C"))};
    QStringList customers;
    for (const QStringList& r : totalsTexts(filter))
        customers << r[0];
    // KI39D belongs to another agency, KI39E has ended.
    EXPECT_EQ(customers, (QStringList{"KI39A", "KI39B"}));
    EXPECT_TRUE(ScopeStatements::customerCondition(staff(), QStringLiteral("C")).isEmpty());
}

TEST(BalanceLedger, ALedgerHoldsOnlyACustomerTheUserMaySee) {
    const UserSession branch = ScopeCases::branchOf(QStringLiteral("KI39AG1"));
    UserSession customer;
    customer.kind = UserKind::Customer;
    customer.department = QStringLiteral("900");
    customer.customer = QStringLiteral("KI39B");
    struct Case {
        const char* who;
        UserSession session;
        const char* customer;
        bool visible;
        const char* closing; // STKAMT of the last day, when visible
    };
    const Case cases[] = {
        {"branch, own agency", branch, "KI39A", true, "125999"},
        {"branch, another agency", branch, "KI39D", false, nullptr},
        {"branch, ended customer", branch, "KI39E", false, nullptr},
        {"branch, no such customer", branch, "KI39Z", false, nullptr},
        {"customer, own", customer, "KI39B", true, "7000"},
        {"customer, another", customer, "KI39A", false, nullptr},
        {"staff, any", staff(), "KI39D", true, "-300"},
    };
    const Range month{QStringLiteral("20271201"), QStringLiteral("20271210")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        const auto ledger =
            BalanceLedger::ledger(db(), c.session, QString::fromLatin1(c.customer), month);
        ASSERT_TRUE(ledger.has_value());
        EXPECT_EQ(ledger->visible, c.visible);
        if (c.visible) {
            ASSERT_EQ(ledger->days.size(), 10);
            EXPECT_EQ(ledger->days.back().closing().toString(), QString::fromLatin1(c.closing));
        } else {
            EXPECT_TRUE(ledger->days.isEmpty());
        }
    }
}

TEST(BalanceLedger, ShipmentsOfACustomerInReceiptOrder) {
    const Range month{QStringLiteral("20271201"), QStringLiteral("20271210")};
    QList<QStringList> got;
    Decimal sum;
    for (const auto& s : BalanceLedger::shipments(db(), QStringLiteral("KI39A"), month)) {
        got << QStringList{s.date, s.recipient, s.country, s.number,
                           s.charge.normalized().toString()};
        sum += s.charge;
    }
    const QList<QStringList> expected = {
        {"20271204", "받는이3", "", "KI39-A3", "800.5"},
        {"20271202", "받는이1", "큐나라", "KI39-A1", "4500"}, // DOOAMT is the larger
        {"20271202", "받는이2", "큐나라", "KI39-A2", "1200.5"},
        {"20271210", "받는이4", "큐나라", "KI39-A4", "1000"},
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(sum, Decimal(7501));
    EXPECT_TRUE(BalanceLedger::shipments(db(), QStringLiteral("KI39B"), month).isEmpty());
}

} // namespace
