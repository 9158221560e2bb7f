// The service alias list within the user's customers, against the real data server: a customer
// user sees its own code only, staff every code containing the text, a branch user its own
// agency's customers even with an empty search.

#include "masters/CustomerScope.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Registers RulesEnvironment with gtest once. The variable only forces the call at static
// initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

class ServiceAliasesDb : public ::testing::Test {
protected:
    // Seeds three QZ customers, QZ0001 and QZ00012 under agency MR56A and QZ00019 under MR56B,
    // each with one R003 row.
    void SetUp() override {
        clear();
        admin().execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES "
                                       "('QZ0001', '일', 'MR56A'), ('QZ00012', '십이', 'MR56A'), "
                                       "('QZ00019', '십구', 'MR56B')"));
        admin().execute(QStringLiteral("INSERT INTO R003 (CUSCDE, GUKGAA, SERGBN, SERBUL) VALUES "
                                       "('QZ0001', 'JP', '01', 'A'), ('QZ00012', 'JP', '01', 'B'), "
                                       "('QZ00019', 'US', '01', 'C')"));
    }
    void TearDown() override { clear(); }
    // The LIKE 'QZ%' deletes remove everything the seed made, both before and after each test.
    static void clear() {
        admin().execute(QStringLiteral("DELETE FROM R003 WHERE CUSCDE LIKE 'QZ%'"));
        admin().execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'QZ%'"));
    }
    // Runs the SQL and parameters from ServiceAliases::listQuery on the test connection. Only QZ
    // codes are kept, so other data on the server cannot change the comparison. The order is the
    // order the query returns.
    static QStringList customers(const UserSession& user, const QString& country,
                                 const QString& typed) {
        const auto q = ServiceAliases::listQuery(user, country, typed);
        const ExecResult r = db().execute(q.sql, q.params);
        QStringList found;
        for (int i = 0; i < r.firstSet()->rowCount; ++i) {
            const QString code = r.firstSet()->cellByName(i, "CUSCDE");
            if (code.startsWith(QLatin1String("QZ"))) found << code;
        }
        return found;
    }
};

TEST_F(ServiceAliasesDb, EachUserKindSeesItsOwnCustomers) {
    UserSession customer;
    customer.kind = UserKind::Customer;
    customer.customer = QStringLiteral("QZ0001");
    UserSession staff;
    staff.kind = UserKind::Employee;
    UserSession branch;
    branch.kind = UserKind::Branch;
    branch.agency = QStringLiteral("MR56A");
    // A branch user whose agency is left empty.
    UserSession unkeyed;
    unkeyed.kind = UserKind::Branch;
    const struct {
        const char* what;
        const UserSession& user;
        const char* country;
        const char* typed;
        QStringList found;
    } cases[] = {
        {"a customer, its own code only", customer, "", "QZ0001", {"QZ0001"}},
        {"a customer, whatever it typed", customer, "", "QZ00019", {"QZ0001"}},
        {"staff, the codes containing the text",
         staff,
         "",
         "QZ0001",
         {"QZ0001", "QZ00012", "QZ00019"}},
        {"staff, with a country", staff, "US", "QZ", {"QZ00019"}},
        {"a branch, an empty search", branch, "", "", {"QZ0001", "QZ00012"}},
        {"a branch without its agency key", unkeyed, "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(customers(c.user, QString::fromLatin1(c.country), QString::fromLatin1(c.typed)),
                  c.found);
    }
}

// customerFor gives the customer user its own code whatever code is passed. For staff it gives the
// passed code trimmed, so ' QZ00012 ' becomes 'QZ00012'.
TEST(CustomerScope, NewRowsTakeACustomerUsersOwnCode) {
    UserSession customer;
    customer.kind = UserKind::Customer;
    customer.customer = QStringLiteral("QZ0001");
    UserSession staff;
    staff.kind = UserKind::Employee;
    EXPECT_EQ(CustomerScope::customerFor(customer, QStringLiteral("QZ00012")),
              QStringLiteral("QZ0001"));
    EXPECT_EQ(CustomerScope::customerFor(staff, QStringLiteral(" QZ00012 ")),
              QStringLiteral("QZ00012"));
}

} // namespace
