// Departments without widgets: the organisation tree's placement by code segments, the company
// name at its root, and the saves and deletes with their refusals against the real data server.

#include "masters/Departments.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Registers the rules environment, which provides db() and admin() against the data server.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

struct PlacementCase {
    const char* name;
    // The codes must be given in code order, because the expected parents refer to positions in
    // this same list.
    QStringList codes;  // in code order
    QList<int> parents; // -1: under the root
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// Both strings besides the code stay empty, since place() reads only the codes. It writes each
// row's parent index in place, with -1 meaning the root.
TEST_P(Placement, HangsEachCodeUnderItsNearestPrecedingSegmentMatch) {
    QList<Departments::Department> rows;
    for (const QString& code : GetParam().codes)
        rows << Departments::Department{code, QString(), QString()};
    Departments::place(rows);
    QList<int> parents;
    for (const auto& row : rows)
        parents << row.parent;
    EXPECT_EQ(parents, GetParam().parents);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Placement,
    ::testing::Values(
        PlacementCase{"BranchesUnderTheirHead", {"103", "10301", "10302", "701"}, {-1, 0, 0, -1}},
        PlacementCase{"WithoutTheHeadTheFirstSiblingHolds", {"20001", "20002"}, {-1, 0}},
        PlacementCase{"WithTheHeadBothSiblingsHangUnderIt", {"200", "20001", "20002"}, {-1, 0, 0}},
        PlacementCase{"FourLevels",
                      {"300", "30001", "3000101", "300010101", "300010102", "30002"},
                      {-1, 0, 1, 2, 2, 0}},
        PlacementCase{"EmptyCodeSortsFirstAtTheRoot", {"", "101"}, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Departments, NodeTextShowsCodeAndName) {
    EXPECT_EQ(Departments::nodeText(QStringLiteral("1031"), QStringLiteral("영업부")),
              QStringLiteral("1031-[ 영업부 ]"));
}

TEST(Departments, ListStatementIsTheScreensText) {
    // This is the exact text the department screen test expects to see executed, spaces included.
    EXPECT_EQ(Departments::kListStatement,
              QStringLiteral(" SELECT 0 as COLCNT,A.*,B.CDENME AS TAKCDEDSC  FROM I102 A  LEFT "
                             "OUTER JOIN J104 B ON(A.TAKCDE = B.CDEKEY AND B.JOBCDE = 'C-025') "
                             "order by DPTCDE "));
}

class DepartmentsDb : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    // Removes only codes beginning with 9 and the single staff and login rows the delete cases
    // add. The base data's 701, 102 and 103 are left alone.
    static void clear() {
        admin().execute(QStringLiteral("DELETE FROM I102 WHERE DPTCDE LIKE '9%'"));
        admin().execute(QStringLiteral("DELETE FROM L101 WHERE SABUNN = 'MR52S'"));
        admin().execute(QStringLiteral("DELETE FROM L001 WHERE USERID = 'MR52L'"));
    }
    static bool exists(const QString& code) {
        const ExecResult r =
            admin().execute(QStringLiteral("SELECT DPTCDE FROM I102 WHERE DPTCDE = ?"), {code});
        // firstSet() is checked before it is used, because a statement may return no result set.
        return r.firstSet() && r.firstSet()->rowCount > 0;
    }
};

TEST_F(DepartmentsDb, CompanyNameHeadsTheTreeOrIsTheDefault) {
    EXPECT_EQ(Departments::companyName(db()), QStringLiteral("칼보물류(주)"));
    admin().execute(QStringLiteral("DELETE FROM J101"));
    // With J101 empty the default "법인" comes back. The row is restored before the EXPECT, so a
    // failure cannot leave J101 empty.
    const QString empty = Departments::companyName(db());
    admin().execute(QStringLiteral("INSERT INTO J101 (BUBNME) VALUES ('칼보물류(주)')"));
    EXPECT_EQ(empty, QStringLiteral("법인"));
}

TEST_F(DepartmentsDb, InsertRefusesAnEmptyOrUsedCode) {
    ASSERT_TRUE(Departments::insert(db(), "901", "시험부", "비고").done);
    const auto again = Departments::insert(db(), "901", "다른부", "");
    EXPECT_FALSE(again.done);
    EXPECT_EQ(again.message, QStringLiteral("지점코드가 중복되었습니다 다시 입력 하세요"));
    // A code of a single space counts as missing and gets the required message, not the duplicate
    // one.
    const auto empty = Departments::insert(db(), " ", "빈부", "");
    EXPECT_FALSE(empty.done);
    EXPECT_EQ(empty.message,
              QStringLiteral("부서코드 은(는) 필수 입력항목입니다.\r재입력 하십시요"));
    ASSERT_TRUE(Departments::update(db(), "901", "바뀐부", "").done);
    const ExecResult r =
        admin().execute(QStringLiteral("SELECT DPTNME FROM I102 WHERE DPTCDE = '901'"));
    EXPECT_EQ(r.firstSet()->cell(0, 0), QStringLiteral("바뀐부"));
}

struct DeleteCase {
    const char* name;
    QString code;
    bool done;
};

// Combines the cleaning fixture with a DeleteCase parameter, so each case seeds and clears its own
// rows.
class DeleteCases : public DepartmentsDb, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteCases, RefuseCodesInUse) {
    // 901 is named by nothing, 902 by an employee's DPTCDE and 903 by a login's LVLCDE. TearDown's
    // clear() removes all three.
    admin().execute(QStringLiteral("INSERT INTO I102 (DPTCDE, DPTNME) VALUES "
                                   "('901', '빈부서'), ('902', '직원부서'), ('903', '권한부서')"));
    admin().execute(QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES "
                                   "('MR52S', '직원', '902')"));
    admin().execute(QStringLiteral("INSERT INTO L001 (USERID, USERNM, LVLCDE) VALUES "
                                   "('MR52L', '권한', '903')"));
    const DeleteCase& c = GetParam();
    // Existence is read before the delete, because 701, 102 and 103 come from the base data rather
    // than from this test.
    const bool before = exists(c.code);
    const auto outcome = Departments::remove(db(), c.code);
    EXPECT_EQ(outcome.done, c.done);
    EXPECT_EQ(outcome.message,
              c.done ? QString() : QStringLiteral("사용중인 부서코드는 삭제할 수 없습니다."));
    // A refused delete must leave the code exactly as present as it was before.
    EXPECT_EQ(exists(c.code), c.done ? false : before);
}

INSTANTIATE_TEST_SUITE_P(Codes, DeleteCases,
                         ::testing::Values(DeleteCase{"Unused", "901", true},
                                           DeleteCase{"NamedByStaff", "902", false},
                                           DeleteCase{"NamedByALogin", "903", false},
                                           DeleteCase{"Branches", "701", false},
                                           DeleteCase{"CustomerDesk", "102", false},
                                           DeleteCase{"HeadDesk", "103", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
