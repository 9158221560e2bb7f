// The weight list's statements against the real data server, without the list: pages that
// neither repeat nor skip a parcel under any order, and a branch user's scope.

#include "terminal/WeighedList.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/terminal/ScopeCases.h"
#include "tests/terminal/WeighingRows.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Runs the weight list's row, page and count statements straight against the data server through
// db(), with no list screen in between. The first test takes every order value from -1 to 5 and
// reads the bulk parcels page by page, checking that the pages together hold each parcel exactly
// once. The second runs each ScopeCases case through a filter with a user, then compares the
// listed numbers and the count. SetUp and TearDown both call clear(), so each test starts and ends
// without leftover rows.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using namespace WeighingRows;

const QString kDay = QStringLiteral("20261130");

class WeighedListRulesTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
};

} // namespace

TEST_F(WeighedListRulesTest, NoOrderRepeatsOrSkipsAParcelAcrossPages) {
    addBulk(kDay);
    WeighedListFilter filter;
    filter.fromDate = kDay;
    filter.toDate = kDay;
    filter.customer = kBulkCustomer;
    // Seven orders, -1 through 5, and each one must page without a repeat or a gap.
    for (int order = -1; order <= 5; ++order) {
        SCOPED_TRACE(order);
        filter.order = order;
        const SqlFragment rowsSql = WeighedList::rowStatement(filter);
        std::set<QString> seen;
        int total = 0;
        // The offset steps by kPageSize until it reaches kBulk, so the last page may be shorter
        // than the rest.
        for (int offset = 0; offset < kBulk; offset += WeighedList::kPageSize) {
            const SqlFragment page = WeighedList::page(rowsSql, offset);
            const ExecResult r = db().execute(page.text, page.params);
            const ResultSet& rs = r.resultSets.front();
            const int col = 2; // DUNCDE
            for (int i = 0; i < rs.rowCount; ++i)
                seen.insert(rs.cell(i, col));
            total += rs.rowCount;
        }
        // The total catches a skipped row and the set size catches a repeat; a repeat and a skip
        // together would leave the total right but the set short.
        EXPECT_EQ(total, kBulk);
        EXPECT_EQ(seen.size(), size_t(kBulk));
    }
}

TEST_F(WeighedListRulesTest, ABranchUserListsOnlyTheCustomersHisPopupOffers) {
    const QString otherAgency = QStringLiteral("ZWA0002");
    addCustomer(kCustomer, {{QStringLiteral("BIZSAB"), kAgency}});
    addCustomer(kOtherCustomer, {{QStringLiteral("BIZSAB"), otherAgency}});
    addWaybill(QStringLiteral("ZWG0901"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{QStringLiteral("GIPDAT"), kDay}});
    addWaybill(QStringLiteral("ZWG0902"), kOtherCustomer, QStringLiteral("01"),
               QStringLiteral("JP"), {{QStringLiteral("GIPDAT"), kDay}});
    for (const ScopeCases::Case& c :
         ScopeCases::cases(kAgency, kCustomer, QStringLiteral("ZWG0901"), kOtherCustomer,
                           QStringLiteral("ZWG0902"))) {
        SCOPED_TRACE(c.what);
        WeighedListFilter filter;
        filter.fromDate = kDay;
        filter.toDate = kDay;
        filter.customer = c.customer;
        filter.number = c.number;
        filter.user = c.user;
        const SqlFragment rowsSql = WeighedList::rowStatement(filter);
        const ExecResult r = db().execute(rowsSql.text, rowsSql.params);
        QStringList listed;
        // Only ZWG numbers are compared, so other rows on the server do not disturb the case.
        for (int i = 0; i < r.resultSets.front().rowCount; ++i)
            if (r.resultSets.front().cell(i, 2).startsWith(QLatin1String("ZWG")))
                listed << r.resultSets.front().cell(i, 2);
        EXPECT_EQ(listed, c.listed);
        const SqlFragment count = WeighedList::countStatement(filter);
        // The count is checked only when the case narrows the search by customer or number.
        if (!c.customer.isEmpty() || !c.number.isEmpty()) {
            EXPECT_EQ(db().execute(count.text, count.params).resultSets.front().cell(0, 0),
                      QString::number(c.listed.size()));
        }
    }
}
