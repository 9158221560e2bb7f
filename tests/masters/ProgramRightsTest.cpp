// Grants and revokes of program rights against the real data server, over a five-level menu:
// the exact J131 rows after each operation, the bulk operations by scope, and a failure midway
// that leaves the rows as they were.

#include "masters/ProgramRights.h"
#include "tests/masters/RightsFixture.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

using namespace RightsFixture;

namespace {

// Registers RulesEnvironment with gtest, which takes ownership of the pointer. The variable exists
// only so that the call runs during static initialization, before any test.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// The user the single-user cases write rows for. The refusing trigger in
// FailureMidwayLeavesTheRowsAsTheyWere matches this same literal, so the two must change together.
const QString kUser = QStringLiteral("MR52U");

// The test menu is installed once per suite. Each test reads a fresh Tree in SetUp, so every test
// sees the installed menu and no test shares a tree with another.
class ProgramRightsTest : public ::testing::Test {
protected:
    // install goes through admin() and runs before the first SetUp, so Tree::read in SetUp already
    // sees codes 91 to 94.
    static void SetUpTestSuite() { install(admin()); }
    static void TearDownTestSuite() {
        // IF EXISTS lets this drop run whether or not FailureMidwayLeavesTheRowsAsTheyWere already
        // dropped the trigger itself.
        admin().execute(QStringLiteral("DROP TRIGGER IF EXISTS MR52_J131_REFUSE"));
        // Clears the J131 rows of every MR52 user from both the single-user and the bulk cases,
        // whatever their codes.
        admin().execute(QStringLiteral("DELETE FROM J131 WHERE USERID LIKE 'MR52%'"));
        remove(admin());
    }
    // The tree is read through db(), the connection the code under test uses, not through admin().
    void SetUp() override { tree = ProgramRights::Tree::read(db()); }

    ProgramRights::Tree tree;
};

TEST_F(ProgramRightsTest, TreePlacesItemsUnderTheirParentsInUse) {
    const int top = tree.find(QStringLiteral("91"));
    ASSERT_GE(top, 0);
    // 91 has the two children 9101 and 9102; 910101 and deeper count under 9101, not under 91.
    EXPECT_EQ(tree.nodes().at(top).children, 2);
    // 9101010102 is the fifth level but has depth 4, so depth counts from 0 at the top level.
    EXPECT_EQ(tree.nodes().at(tree.find(QStringLiteral("9101010102"))).depth, 4);
    // Under an item out of use the children stand at the top.
    EXPECT_EQ(tree.nodes().at(tree.find(QStringLiteral("9301"))).parent, -1);
    // The out-of-use 93 has no node at all, while its children 9301 and 9302 stay in the tree.
    EXPECT_EQ(tree.find(QStringLiteral("93")), -1);
    // parentOf takes a code and returns the parent's index, or -1 for a top-level code.
    EXPECT_EQ(tree.parentOf(QStringLiteral("910102")), tree.find(QStringLiteral("9101")));
    EXPECT_EQ(tree.parentOf(QStringLiteral("91")), -1);
    // Tree order: a node is followed by its subtree.
    EXPECT_EQ(tree.find(QStringLiteral("910102")), tree.find(QStringLiteral("9101010102")) + 1);
}

// One single-user operation: the rows held before, grant or revoke, the code acted on and the
// exact rows expected after. The name becomes the gtest case name.
struct RightsCase {
    const char* name;
    QStringList before;
    bool granting;
    QString code;
    QStringList after;
};

// 91 and every code under it; used both as a grant result and as a full starting set.
const QStringList kAll91 = {"91",         "9101",       "910101", "91010101",
                            "9101010101", "9101010102", "910102", "9102"};

class RightsCases : public ProgramRightsTest, public ::testing::WithParamInterface<RightsCase> {};

// setHeld first replaces the user's rows with before. held returns a sorted list, so after is
// sorted before the comparison.
TEST_P(RightsCases, LeaveExactlyTheseRows) {
    const RightsCase& c = GetParam();
    setHeld(admin(), kUser, c.before);
    const ProgramRights::Outcome outcome = c.granting
                                               ? ProgramRights::grant(db(), tree, kUser, c.code)
                                               : ProgramRights::revoke(db(), tree, kUser, c.code);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(held(admin(), kUser), sorted(c.after));
}

// For example, granting 910101 from nothing writes its subtree plus 9101 and 91, but not 910102 or
// 9102. Granting 91010101 writes only its parent 910101 above it. Granting 940201 while 9401 is
// held writes neither 9402 nor 94.
INSTANTIATE_TEST_SUITE_P(
    GrantsAndRevokes, RightsCases,
    ::testing::Values(
        RightsCase{"FirstLevelWritesItsSubtreeAndNoParent", {}, true, "91", kAll91},
        RightsCase{"OnlyChildLeavesItsParentUnheld", {}, true, "9201", {"9201"}},
        RightsCase{"ThirdLevelWritesParentAndTopLevel",
                   {},
                   true,
                   "910101",
                   {"91", "9101", "910101", "91010101", "9101010101", "9101010102"}},
        RightsCase{"ThirdLevelWhoseParentIsThenCompleteWritesNoParent",
                   {"9401"},
                   true,
                   "940201",
                   {"9401", "940201"}},
        RightsCase{"SecondLevelWritesTheTopLevel", {"9102"}, true, "9101", kAll91},
        RightsCase{"FourthLevelWritesOnlyTheParent",
                   {},
                   true,
                   "91010101",
                   {"910101", "91010101", "9101010101", "9101010102"}},
        RightsCase{
            "FifthLevelWritesOnlyTheParent", {}, true, "9101010101", {"91010101", "9101010101"}},
        RightsCase{"ParentOutOfUseIsNeverWritten", {}, true, "9301", {"9301"}},
        RightsCase{"GrantingAgainWritesNoSecondRow", {"9201"}, true, "9201", {"9201"}},
        RightsCase{"FirstLevelRevokeTakesTheSubtree", kAll91, false, "91", {}},
        RightsCase{"RevokeWithASiblingHeldKeepsTheParent",
                   {"91", "9101", "910101", "9102"},
                   false,
                   "9102",
                   {"91", "9101", "910101"}},
        RightsCase{"LastSecondLevelRevokeTakesTheTopLevel", {"91", "9102"}, false, "9102", {}},
        RightsCase{"LastThirdLevelRevokeTakesParentAndTopLevel",
                   {"91", "9101", "910102", "9102"},
                   false,
                   "910102",
                   {"9102"}},
        RightsCase{"FourthLevelRevokeNeverTouchesTheParent",
                   {"91", "9101", "910101", "91010101", "9101010101"},
                   false,
                   "91010101",
                   {"91", "9101", "910101"}},
        RightsCase{"FifthLevelRevokeNeverTouchesTheParent",
                   {"91010101", "9101010101"},
                   false,
                   "9101010101",
                   {"91010101"}},
        RightsCase{"ParentOutOfUseIsNeverRemoved", {"93", "9301"}, false, "9301", {"93"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture names 9201 with a space in J130, and the J131 row is expected to carry that name
// with the space removed.
TEST_F(ProgramRightsTest, WrittenRowsCarryTheNameWithoutBlanks) {
    setHeld(admin(), kUser, {});
    ASSERT_TRUE(ProgramRights::grant(db(), tree, kUser, QStringLiteral("9201")).done);
    const ExecResult r = admin().execute(
        QStringLiteral("SELECT PRDNME FROM J131 WHERE USERID = ? AND PRDLVL = '9201'"), {kUser});
    ASSERT_NE(r.firstSet(), nullptr);
    ASSERT_EQ(r.firstSet()->rowCount, 1);
    EXPECT_EQ(r.firstSet()->cell(0, 0), QStringLiteral("외동화면"));
}

// The trigger refuses only the insert of 91010101 for MR52U, a code that granting 91 must write.
// The grant therefore cannot complete: it must report failure with the fixed message and leave
// only 9102.
TEST_F(ProgramRightsTest, FailureMidwayLeavesTheRowsAsTheyWere) {
    setHeld(admin(), kUser, {"9102"});
    admin().execute(QStringLiteral("DROP TRIGGER IF EXISTS MR52_J131_REFUSE"));
    admin().execute(
        QStringLiteral("CREATE TRIGGER MR52_J131_REFUSE BEFORE INSERT ON J131 FOR EACH ROW "
                       "IF NEW.USERID = 'MR52U' AND NEW.PRDLVL = '91010101' THEN "
                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
    const ProgramRights::Outcome grant =
        ProgramRights::grant(db(), tree, kUser, QStringLiteral("91"));
    // Dropped straight after the call so that inserts in later tests are not refused;
    // TearDownTestSuite drops it again.
    admin().execute(QStringLiteral("DROP TRIGGER MR52_J131_REFUSE"));
    EXPECT_FALSE(grant.done);
    EXPECT_EQ(grant.message,
              QStringLiteral("데이타 처리가 완료되지 않았습니다\r관리자에게 문의하여 주세요"));
    EXPECT_EQ(held(admin(), kUser), QStringList{"9102"});
}

// Bulk operations over three listed users: a customer login, a branch employee, an employee.
const QList<ProgramRights::ListedUser> kListed = {
    {QStringLiteral("MR52C"), QStringLiteral("QX00001"), QString()},
    {QStringLiteral("MR52B"), QString(), QStringLiteral("30100011")},
    {QStringLiteral("MR52E"), QString(), QStringLiteral("22400002")}};

// super chooses the session kind, level the code granted or revoked, and scope the selector passed
// on. changed lists the users whose rows must change.
struct BulkCase {
    const char* name;
    bool super;
    QString level;
    QString scope;
    QStringList changed; // the users that get the rows
};

class BulkCases : public ProgramRightsTest, public ::testing::WithParamInterface<BulkCase> {};

// Each case first clears all three users and bulk-grants level, then gives every user the expected
// rows and bulk-revokes. Users in changed must gain exactly those rows and then lose them, and all
// other users must stay as they were. The streamed userId names the user behind a failed
// expectation.
TEST_P(BulkCases, GrantAndRevokeTheScope) {
    const BulkCase& c = GetParam();
    UserSession session;
    session.kind = c.super ? QStringLiteral("슈퍼") : QStringLiteral("사원");
    for (const auto& user : kListed)
        setHeld(admin(), user.userId, {});
    const ProgramRights::Outcome granted =
        ProgramRights::bulkGrant(db(), session, tree, kListed, c.level, c.scope);
    // done is expected to be true exactly when some user is changed. So both an empty level and a
    // session that is not super report done as false.
    EXPECT_EQ(granted.done, !c.changed.isEmpty());
    // The 9101 subtree plus its ancestors 9101 and 91, without the sibling 9102.
    const QStringList expected = {"91",         "9101",       "910101", "91010101",
                                  "9101010101", "9101010102", "910102"};
    for (const auto& user : kListed)
        EXPECT_EQ(held(admin(), user.userId),
                  c.changed.contains(user.userId) ? sorted(expected) : QStringList())
            << user.userId.toStdString();

    for (const auto& user : kListed)
        setHeld(admin(), user.userId, expected);
    ProgramRights::bulkRevoke(db(), session, tree, kListed, c.level, c.scope);
    for (const auto& user : kListed)
        EXPECT_EQ(held(admin(), user.userId),
                  c.changed.contains(user.userId) ? QStringList() : sorted(expected))
            << user.userId.toStdString();
}

// Scope 1 takes only the customer login, scope 2 only the branch employee, and scope 3 or an empty
// scope takes all three users.
INSTANTIATE_TEST_SUITE_P(
    Scopes, BulkCases,
    ::testing::Values(
        BulkCase{"EmptyLevelChangesNothing", true, "", "3", {}},
        BulkCase{"NoSuperUserChangesNothing", false, "9101", "3", {}},
        BulkCase{"ScopeOneTakesCustomers", true, "9101", "1", {"MR52C"}},
        BulkCase{"ScopeTwoTakesBranchEmployees", true, "9101", "2", {"MR52B"}},
        BulkCase{"ScopeThreeTakesEveryone", true, "9101", "3", {"MR52C", "MR52B", "MR52E"}},
        BulkCase{"EmptyScopeTakesEveryone", true, "9101", "", {"MR52C", "MR52B", "MR52E"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Granting the fourth-level 91010101 in bulk writes only that code and its two children. The
// single-user grant of the same code adds the parent 910101 as well.
TEST_F(ProgramRightsTest, BulkOnTheFourthLevelRunsNoParentStep) {
    UserSession session;
    session.kind = QStringLiteral("슈퍼");
    setHeld(admin(), QStringLiteral("MR52C"), {});
    ASSERT_TRUE(ProgramRights::bulkGrant(db(), session, tree, {kListed.front()},
                                         QStringLiteral("91010101"), QString())
                    .done);
    EXPECT_EQ(held(admin(), QStringLiteral("MR52C")),
              sorted({"91010101", "9101010101", "9101010102"}));
}

// inScope needs no database. Here the branch user's staff number starts with 3 and the customer's
// with 2. With scope 2 the staff number decides and the login does not, while scope 1 takes the
// customer, who has a login.
TEST(ProgramRightsScope, BranchMarkIsTheStaffNumbersLeadingThree) {
    const ProgramRights::ListedUser branch{QStringLiteral("a"), QString(), QStringLiteral("3")};
    const ProgramRights::ListedUser customer{QStringLiteral("b"), QStringLiteral("QX1"),
                                             QStringLiteral("22")};
    EXPECT_TRUE(ProgramRights::inScope(branch, QStringLiteral("2")));
    EXPECT_FALSE(ProgramRights::inScope(customer, QStringLiteral("2")));
    EXPECT_TRUE(ProgramRights::inScope(customer, QStringLiteral("1")));
    EXPECT_FALSE(ProgramRights::inScope(branch, QStringLiteral("1")));
    // A scope outside 1 to 3 still takes the branch user.
    EXPECT_TRUE(ProgramRights::inScope(branch, QStringLiteral("9")));
}

} // namespace
