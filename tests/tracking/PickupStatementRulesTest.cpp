// The daily pickup statement without its screen, against the real data server: the counts of an
// agency's credit parcels per day and customer or per customer, under one totals row first.

#include "tests/support/QtPrint.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/tracking/PickupRows.h"
#include "tracking/PickupStatement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Registers the rules environment with gtest once for the whole binary; the pointer is kept only
// so the registration runs during static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using namespace PickupRows;

class PickupStatementTest : public ::testing::Test {
protected:
    // Each test starts from cleared tracking rows plus the shared pickup fixture, so every
    // expected count below comes from PickupRows::add() alone.
    void SetUp() override {
        TrackingRows::clear();
        add();
    }
    // Clearing again keeps these rows from reaching other suites that use the same server.
    void TearDown() override { TrackingRows::clear(); }
};

// "COLCNT|GIPDAT|CUSCDE|CUSNME|ITMCNT" of each row; per customer without the group's date.
QStringList shown(const QList<PickupStatement::Row>& rows, bool perDay) {
    // With perDay false the GIPDAT slot stays empty, because per customer the row's date is not
    // one fixed value.
    QStringList out;
    for (const PickupStatement::Row& r : rows)
        out << QStringList{r.COLCNT, perDay ? r.GIPDAT : QString(), r.CUSCDE, r.CUSNME, r.ITMCNT}
                   .join(u'|');
    return out;
}

} // namespace

TEST_F(PickupStatementTest, CountsPerDayOrPerCustomerUnderOneTotal) {
    struct Case {
        const char* what;
        QString customer;
        bool perDay;
        QStringList rows;
    };
    // The totals row has no COLCNT and its ITMCNT is the sum of the rows below, e.g. 1+2+3+1 = 7
    // per day and 4+3 = 7 per customer. Its label sits in the date slot per day and in the code
    // slot per customer. Another agency's customer gets no rows at all, not even a totals row.
    const std::vector<Case> cases = {
        {"per day and customer",
         {},
         true,
         {"|합   계|||7", "1|20261201|ZTC0302|가나무역|1", "2|20261201|ZTC0301|하나상사|2",
          "3|20261202|ZTC0302|가나무역|3", "4|20261202|ZTC0301|하나상사|1"}},
        {"per customer",
         {},
         false,
         {"|||합   계|7", "1||ZTC0302|가나무역|4", "2||ZTC0301|하나상사|3"}},
        {"one customer",
         kCusA,
         true,
         {"|합   계|||3", "1|20261201|ZTC0301|하나상사|2", "2|20261202|ZTC0301|하나상사|1"}},
        {"another agency's customer", kOtherCus, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickupStatement::Filter f;
        f.fromDate = kDay1;
        f.toDate = kDay2;
        f.agency = kAgency;
        f.customer = c.customer;
        f.perDay = c.perDay;
        EXPECT_EQ(shown(PickupStatement::Read(db(), f), c.perDay), c.rows);
    }
}

TEST_F(PickupStatementTest, EachDayShowsItsWeekday) {
    PickupStatement::Filter f;
    f.fromDate = kDay1;
    f.toDate = kDay1;
    f.agency = kAgency;
    const QList<PickupStatement::Row> rows = PickupStatement::Read(db(), f);
    // One day gives the totals row plus one row per customer, so index 1 is the first counted row.
    ASSERT_EQ(rows.size(), 3);
    // The weekday is read from calendar table J107 rather than computed, so the check follows what
    // the server holds.
    const QString weekday =
        ::rows(QStringLiteral("SELECT KSYOIL FROM J107 WHERE CALDAT = ?"), {kDay1}).value(0);
    EXPECT_EQ(rows[1].GIPDAT1, kDay1 + u'(' + weekday + u')');
}
