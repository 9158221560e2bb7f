// Staff without widgets: the staff code shared by employees and agencies, the employee tree's
// placement, and the employee row's save and delete with the "601" mirror against the real data
// server.

#include "masters/Staff.h"
#include "platform/DataError.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Registers RulesEnvironment once with gtest at static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// A fixed date whose codePrefix is 227. StaffDb's cleanup removes exactly the codes that start
// with 227.
const QDate k2027(2027, 3, 2);

// Each parents entry is an index into codes, the node that row hangs under.
struct PlacementCase {
    const char* name;
    QStringList codes;  // in code order
    QList<int> parents; // -1: under the root
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// Builds nodes with only department set and lets placeDepartments fill each parent index. The
// parents are then compared in row order.
TEST_P(Placement, HangsEachDepartmentByItsSegments) {
    QList<Staff::Node> rows;
    for (const QString& code : GetParam().codes)
        rows << Staff::Node{.department = code};
    Staff::placeDepartments(rows);
    QList<int> parents;
    for (const auto& row : rows)
        parents << row.parent;
    EXPECT_EQ(parents, GetParam().parents);
}

// In FourLevels, 300X01 hangs under 300, 300X0101 under 300X01, 300X010101 under 300X0101, and
// 300X02 back under 300. With no 700 row, 700X0001 goes to the root and 700X0002 hangs under
// 700X0001. 8001 hangs under 800, and empty codes go to the root.
INSTANTIATE_TEST_SUITE_P(
    Codes, Placement,
    ::testing::Values(
        PlacementCase{"ThreeCharacterCodesUnderTheRoot", {"101", "102", "103"}, {-1, -1, -1}},
        PlacementCase{"FourLevelsSkipTheFourthCharacter",
                      {"300", "300X01", "300X0101", "300X010101", "300X02"},
                      {-1, 0, 1, 2, 0}},
        PlacementCase{
            "ALevelWithoutParentHangsUnderTheNearestAbove", {"700X0001", "700X0002"}, {-1, 0}},
        PlacementCase{"AFourCharacterCodeAfterItsHeadHangsUnderIt", {"800", "8001"}, {-1, 0}},
        PlacementCase{"NothingAboveMeansTheRoot", {"", ""}, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The year's first digit and last two digits: 2026 gives 2 and 26, so 226, and 2027 gives 227.
TEST(Staff, PrefixIsTheYearsFirstAndLastTwoDigits) {
    EXPECT_EQ(Staff::codePrefix(QDate(2026, 12, 31)), QStringLiteral("226"));
    EXPECT_EQ(Staff::codePrefix(k2027), QStringLiteral("227"));
}

TEST(Staff, EmployeeTextShowsCodeAndName) {
    EXPECT_EQ(Staff::employeeText(QStringLiteral("22600001"), QStringLiteral("홍길동")),
              QStringLiteral("22600001[ 홍길동 ]"));
}

// These pin the exact texts that the other tests compare messages against.
TEST(Staff, Messages) {
    EXPECT_EQ(Staff::kCodesExhausted, QStringLiteral("사번이 모두 사용되었습니다."));
    EXPECT_EQ(Staff::kRowNotSaved, QStringLiteral("데이타가 저장이 안되었습니다"));
    EXPECT_EQ(Staff::kSaveError, QStringLiteral("데이타 저장중 에러 발생."));
    EXPECT_EQ(Staff::kInUse, QStringLiteral("사용중인 사원코드는 삭제할 수 없습니다."));
    EXPECT_EQ(Staff::kRebuildTree, QStringLiteral("조직도를 다시 구성 하세요."));
}

class StaffDb : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    // Removes 227-prefixed employees from L101 and G101 and the staff54 login, so each test starts
    // and ends without them.
    static void clear() {
        admin().execute(QStringLiteral("DELETE FROM L101 WHERE SABUNN LIKE '227%'"));
        admin().execute(QStringLiteral("DELETE FROM G101 WHERE SABUNN LIKE '227%'"));
        admin().execute(QStringLiteral("DELETE FROM L001 WHERE USERID = 'staff54'"));
    }
    // Writes through admin(), apart from the db() connection under test.
    static void addEmployee(const QString& code, const QString& department) {
        admin().execute(QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES (?, "
                                       "'시험사원', ?)"),
                        {code, department});
    }
    // Returns the first cell of the first result set as an int, which suits the COUNT(*) queries.
    static int count(const QString& sql, const QList<SqlValue>& params) {
        const ExecResult r = admin().execute(sql, params);
        return r.firstSet()->cell(0, 0).toInt();
    }
    // Counts G101 rows where both SABUNN and SABUN1 are the code and SABTEL is '1'. A row whose
    // SABTEL has changed does not count.
    static int mirrors(const QString& code) {
        return count(QStringLiteral("SELECT COUNT(*) FROM G101 WHERE SABUNN = ? AND SABUN1 = ? "
                                    "AND SABTEL = '1'"),
                     {code, code});
    }
    static bool employee(const QString& code) {
        return count(QStringLiteral("SELECT COUNT(*) FROM L101 WHERE SABUNN = ?"), {code}) > 0;
    }
    // Called from inside saveRow's callback, so the insert runs on the same db() connection. It
    // reports success whatever the insert did.
    static bool insertRow(const QString& code, const QString& department) {
        db().execute(QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES (?, "
                                    "'시험사원', ?)"),
                     {code, department});
        return true;
    }
};

// An empty 2027 proposes 22700001. After 22700001 the next proposal is 22700002, because 227AB and
// 2270000100, which are not eight characters, are ignored. Once 22799999 exists nothing is left:
// the code is empty and the message is kCodesExhausted.
TEST_F(StaffDb, ProposalStartsTheYearAndIgnoresOvertypedCodes) {
    EXPECT_EQ(Staff::proposeCode(db(), k2027).code, QStringLiteral("22700001"));
    addEmployee(QStringLiteral("22700001"), QStringLiteral("101"));
    addEmployee(QStringLiteral("227AB"), QStringLiteral("101"));
    addEmployee(QStringLiteral("2270000100"), QStringLiteral("101"));
    EXPECT_EQ(Staff::proposeCode(db(), k2027).code, QStringLiteral("22700002"));
    addEmployee(QStringLiteral("22799999"), QStringLiteral("101"));
    const Staff::Proposal last = Staff::proposeCode(db(), k2027);
    EXPECT_TRUE(last.code.isEmpty());
    EXPECT_EQ(last.message, QStringLiteral("사번이 모두 사용되었습니다."));
}

// The data's 2026 codes go on from the greatest one present, and the test expects at least
// 22600007.
TEST_F(StaffDb, TheDemoYearGoesOnFromItsGreatestCode) {
    const QString next = Staff::proposeCode(db(), QDate(2026, 6, 1)).code;
    EXPECT_TRUE(next.startsWith(QStringLiteral("226")));
    EXPECT_GE(next.toInt(), 22600007);
}

// The department is matched as a prefix, so '1' finds employees in 101 and 102 but not in 201. A
// name fragment finds the one matching employee. Both empty lists every L101 row, including the
// 41000001 agency code, with the count equal to L101's.
TEST_F(StaffDb, FindTakesTheDepartmentPrefixAndANamePart) {
    const auto codes = [](const QString& department, const QString& name) {
        const Staff::Statement st = Staff::findStatement(department, name);
        const ExecResult r = db().execute(st.sql, st.params);
        QStringList found;
        const ResultSet* rs = r.firstSet();
        const int col = rs->columnIndex(QStringLiteral("SABUNN"));
        for (int i = 0; i < rs->rowCount; ++i)
            found << rs->cell(i, col);
        return found;
    };
    const QStringList ones = codes(QStringLiteral("1"), QString());
    EXPECT_TRUE(ones.contains(QStringLiteral("22500005")));  // 101
    EXPECT_TRUE(ones.contains(QStringLiteral("22400002")));  // 102
    EXPECT_FALSE(ones.contains(QStringLiteral("22400003"))); // 201
    EXPECT_EQ(codes(QString(), QStringLiteral("서연")), QStringList{QStringLiteral("22500005")});
    const QStringList all = codes(QString(), QString());
    EXPECT_TRUE(all.contains(QStringLiteral("41000001"))); // agencies too
    EXPECT_EQ(all.size(), count(QStringLiteral("SELECT COUNT(*) FROM L101"), {}));
}

// 22700011's department XYZ has no department node, so the employee must not appear. 22300001 must
// hang under the node for department 103, which is a department node with no staff.
TEST_F(StaffDb, TreeListsEmployeesUnderTheirDepartmentOnly) {
    addEmployee(QStringLiteral("22700011"), QStringLiteral("XYZ"));
    const QList<Staff::Node> nodes = Staff::readTree(db());
    bool lost = false;
    bool placed = false;
    for (const Staff::Node& n : nodes) {
        if (n.staff == QStringLiteral("22700011")) lost = true;
        if (n.staff == QStringLiteral("22300001")) {
            ASSERT_GE(n.parent, 0);
            EXPECT_EQ(nodes[n.parent].department, QStringLiteral("103"));
            EXPECT_TRUE(nodes[n.parent].staff.isEmpty());
            placed = true;
        }
    }
    EXPECT_FALSE(lost);
    EXPECT_TRUE(placed);
}

// A first save into 601 creates one mirror. A second save with oldCode and oldDepartment set puts
// SABTEL back to '1' after it was changed to '9', so the count is 1 again. Moving the row to
// department 101 removes the mirror.
TEST_F(StaffDb, MirrorFollowsTheDepartment) {
    const QString code = QStringLiteral("22700021");
    Staff::Row row{.code = code, .name = QStringLiteral("시험사원"), .department = "601"};
    ASSERT_TRUE(Staff::saveRow(db(), row, [&] { return insertRow(code, "601"); }).done);
    EXPECT_EQ(mirrors(code), 1);
    // Saved again, the scanner phone is "1" again.
    admin().execute(QStringLiteral("UPDATE G101 SET SABTEL = '9' WHERE SABUN1 = ?"), {code});
    row.oldCode = code;
    row.oldDepartment = QStringLiteral("601");
    ASSERT_TRUE(Staff::saveRow(db(), row, [] { return true; }).done);
    EXPECT_EQ(mirrors(code), 1);
    row.department = QStringLiteral("101");
    ASSERT_TRUE(Staff::saveRow(db(), row, [] { return true; }).done);
    EXPECT_EQ(mirrors(code), 0);
}

// A callback that returns false gives kRowNotSaved. A callback whose statement fails on the server
// gives kSaveError. Neither case leaves a mirror.
TEST_F(StaffDb, ARefusedOrFailedWriteLeavesNoMirror) {
    const QString code = QStringLiteral("22700031");
    const Staff::Row row{.code = code, .name = QStringLiteral("시험사원"), .department = "601"};
    const Staff::Outcome refused = Staff::saveRow(db(), row, [] { return false; });
    EXPECT_EQ(refused.message, QStringLiteral("데이타가 저장이 안되었습니다"));
    EXPECT_EQ(mirrors(code), 0);
    const Staff::Outcome failed = Staff::saveRow(db(), row, [] {
        db().execute(QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)"));
        return true;
    });
    EXPECT_EQ(failed.message, QStringLiteral("데이타 저장중 에러 발생."));
    EXPECT_EQ(mirrors(code), 0);
}

// remove deletes both the L101 row and its G101 mirror. An employee named by the staff54 login in
// L001 is refused with kInUse and kept, and so is 22600006.
TEST_F(StaffDb, DeleteTakesTheMirrorAndRefusesNamedCodes) {
    const QString code = QStringLiteral("22700041");
    addEmployee(code, QStringLiteral("601"));
    admin().execute(QStringLiteral("INSERT INTO G101 (SABUNN, SABUN1, KORNME, SABTEL) VALUES "
                                   "(?, ?, '시험사원', '1')"),
                    {code, code});
    EXPECT_TRUE(Staff::remove(db(), code).done);
    EXPECT_FALSE(employee(code));
    EXPECT_EQ(mirrors(code), 0);

    const QString named = QStringLiteral("22700042");
    addEmployee(named, QStringLiteral("101"));
    admin().execute(QStringLiteral("INSERT INTO L001 (USERID, USERNM, SABUNN) VALUES ('staff54', "
                                   "'staff54', ?)"),
                    {named});
    const Staff::Outcome refused = Staff::remove(db(), named);
    EXPECT_EQ(refused.message, QStringLiteral("사용중인 사원코드는 삭제할 수 없습니다."));
    EXPECT_TRUE(employee(named));
    // Agencies go on their own screen; 22600006 is also named by agency staff.
    EXPECT_EQ(Staff::remove(db(), QStringLiteral("22600006")).message,
              QStringLiteral("사용중인 사원코드는 삭제할 수 없습니다."));
}

} // namespace
