// Bundles of order rows that must share a service code, and waybill and EMS numbers that are
// stored in L111 already or occur twice in the sheet: the marks the load writes, and how a
// re-check of one row renews them. L111 rows are the test's own ("ZB..."), removed after.

#include "intake/Bundles.h"
#include "intake/IntakeGrid.h"
#include "tests/intake/IntakeRulesSupport.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using TF = TargetField;

// The EMS number is matched only where a test asks for it: an empty one is looked up in L111
// as well, which other shipments may answer.
const QList<TF> kColumns = {TF::MEMNME, TF::OWNAD1, TF::OWNAD2, TF::OWNTE1,
                            TF::OWNTE2, TF::ORDCDE, TF::SERGBN, TF::DUNCDE};
const QList<TF> kWithEms = kColumns + QList<TF>{TF::CHNCDE};

struct Row {
    int number;
    QString name, ad1, ad2, te1, te2, ordcde, service, duncde, chncde;
};

// A grid with the given fields matched (kColumns unless told), one row per entry.
void fill(IntakeGrid& grid, const QList<Row>& rows, QList<TF> matched = kColumns) {
    QList<IntakeMatchColumn> cols;
    for (TF f : matched)
        cols.append({TargetFields::name(f), TargetFields::title(f)});
    grid.setMatchColumns(cols);
    grid.setRows(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const Row& x = rows[r];
        const GridRow g{r};
        grid.setRowNumber(g, RowNumber{x.number});
        const QList<QPair<TF, QString>> cells = {
            {TF::MEMNME, x.name},    {TF::OWNAD1, x.ad1},    {TF::OWNAD2, x.ad2},
            {TF::OWNTE1, x.te1},     {TF::OWNTE2, x.te2},    {TF::ORDCDE, x.ordcde},
            {TF::SERGBN, x.service}, {TF::DUNCDE, x.duncde}, {TF::CHNCDE, x.chncde}};
        for (const auto& [f, text] : cells)
            grid.setField(g, f, text);
    }
}

QStringList errors(const IntakeGrid& grid) {
    QStringList out;
    for (int r = 0; r < grid.rows(); ++r)
        out << grid.text(GridRow{r}, IntakeGrid::kErrLst);
    return out;
}

// The load pass as the row checks run it: database checks, groupings, then the end marks.
void load(RemoteConnection& db, IntakeGrid& grid, OrderGroups& groups) {
    groups.clear();
    for (int r = 0; r < grid.rows(); ++r) {
        const GridRow row{r};
        if (!grid.field(row, TF::SERGBN).isEmpty()) groups.loadBundleRow(grid, row);
        wf_check_stored_duncde_load(db, grid, row);
        wf_check_stored_chncde(db, grid, row, true);
        groups.loadNumberRow(grid, row);
    }
    groups.markAtLoadEnd(grid);
}

// The re-check of one row: its messages start empty, as the row check rebuilds them.
void recheck(RemoteConnection& db, IntakeGrid& grid, OrderGroups& groups, GridRow row) {
    grid.setText(row, IntakeGrid::kErrLst, {});
    wf_check_stored_duncde_recheck(db, grid, row);
    wf_check_stored_chncde(db, grid, row, false);
    if (groups.settings().bundling) {
        groups.recheckBundle(grid, row);
    } else {
        groups.recheckDuncde(grid, row);
        groups.recheckChncde(grid, row);
    }
}

class Bundles : public ::testing::Test {
protected:
    void SetUp() override { removeStored(); }
    void TearDown() override { removeStored(); }
    static void removeStored() { exec(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZB%'")); }
    static void store(const QString& duncde, const QString& chncde = {}) {
        exec(QStringLiteral("INSERT INTO L111 (DUNCDE, CHNCDE) VALUES (?, ?)"), {duncde, chncde});
    }
    RemoteConnection& db = ::db();
    IntakeGrid grid;
};

TEST_F(Bundles, MixedServicesMarkTheBundleUntilTheRowIsCorrected) {
    fill(grid,
         {{3, "홍 길동", "", "", "", "", "", "4"},
          {5, "김철수", "", "", "", "", "", "4"},
          {7, "홍길동", "", "", "", "", "", "5"}},
         {TF::MEMNME, TF::SERGBN});
    OrderGroups groups({true, 1, false});
    load(db, grid, groups);
    EXPECT_EQ(errors(grid), QStringList({" 서비스 구분 에러(3,7)", "", " 서비스 구분 에러(3,7)"}));

    // A re-check that leaves the services mixed renews the mark in the re-check's form.
    recheck(db, grid, groups, GridRow{2});
    EXPECT_EQ(errors(grid), QStringList({"서비스 구분 에러(3,7)", "", "서비스 구분 에러(3,7)"}));
    const int b = groups.wf_find_Mukstring("홍길동");
    ASSERT_GE(b, 0);
    EXPECT_EQ(groups.bundles().at(b).sunser(), "3,7");
    EXPECT_EQ(groups.bundles().at(b).sergbn, "4");

    grid.setText(GridRow{0}, IntakeGrid::kErrLst, "주소 에러, 서비스 구분 에러 (3,7)");
    grid.setField(GridRow{2}, TF::SERGBN, "4");
    recheck(db, grid, groups, GridRow{2});
    EXPECT_EQ(errors(grid), QStringList({"주소 에러", "", ""}));
    EXPECT_EQ(groups.bundles().at(groups.wf_find_Mukstring("홍길동")).juncnt, 0);
}

TEST_F(Bundles, BundleKeys) {
    fill(grid, {{1, "홍 길동", "서울시  강남구", "1 층", "010", "1234", "A1", "4"},
                {2, "홍길동", "서울시 강남구", "1층", "010", "1234", "A1", "4"},
                {3, "홍길동 ", "서울시  강남구", "1층 ", "0 10", "12 34", "", "5"},
                {4, "이영희", "", "", "", "", "", "4"}});
    struct Case {
        int mukfil;
        QStringList keys;
    };
    const QList<Case> cases = {
        {0, {"A1", "A1", "", ""}},
        {1, {"홍길동", "홍길동", "홍길동", "이영희"}},
        {2, {"홍길동0101234", "홍길동0101234", "홍길동0101234", "이영희"}},
        // The first address line keeps its blanks, the other parts lose theirs.
        {3,
         {"홍길동서울시  강남구 1층", "홍길동서울시 강남구 1층", "홍길동서울시  강남구 1층",
          "이영희"}},
        {4,
         {"홍길동서울시  강남구 1층0101234", "홍길동서울시 강남구 1층0101234",
          "홍길동서울시  강남구 1층0101234", "이영희"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mukfil);
        QStringList keys;
        for (int r = 0; r < grid.rows(); ++r)
            keys << wf_bundle_key(grid, GridRow{r}, c.mukfil);
        EXPECT_EQ(keys, c.keys);
    }
    // By address, rows 1 and 3 make a bundle of mixed services; row 2 is a bundle of its own.
    OrderGroups groups({true, 3, false});
    load(db, grid, groups);
    EXPECT_EQ(errors(grid),
              QStringList({" 서비스 구분 에러(1,3)", "", " 서비스 구분 에러(1,3)", ""}));
    // By order number, the empty order numbers of rows 3 and 4 make one bundle.
    IntakeGrid byOrder;
    fill(byOrder, {{1, "a", "", "", "", "", "", "4"},
                   {3, "b", "", "", "", "", "", "5"},
                   {4, "c", "", "", "", "", "", "4"}});
    OrderGroups orders({true, 0, false});
    load(db, byOrder, orders);
    EXPECT_EQ(errors(byOrder), QStringList({" 서비스 구분 에러(1,3,4)", " 서비스 구분 에러(1,3,4)",
                                            " 서비스 구분 에러(1,3,4)"}));
    // The LAZADA layout gets no service marks at the end of a load.
    OrderGroups lazada({true, 0, true});
    fill(byOrder, {{1, "a", "", "", "", "", "", "4"}, {3, "b", "", "", "", "", "", "5"}});
    load(db, byOrder, lazada);
    EXPECT_EQ(errors(byOrder), QStringList({"", ""}));
}

TEST_F(Bundles, StoredAndRepeatedWaybillNumbers) {
    store("ZB0001");
    fill(grid, {{2, "a", "", "", "", "", "", "4", "zb'0001"},
                {5, "b", "", "", "", "", "", "4", "ZB0002"},
                {6, "c", "", "", "", "", "", "4", ""},
                {8, "d", "", "", "", "", "", "4", "ZB0002"},
                {9, "e", "", "", "", "", "", "4", ""}});
    OrderGroups groups({false, 0, false});
    load(db, grid, groups);
    // The load writes the cleaned number back; two empty numbers are no duplicates.
    EXPECT_EQ(grid.field(GridRow{0}, TF::DUNCDE), "ZB0001");
    EXPECT_EQ(errors(grid), QStringList({"송장번호 중복 에러", "중복송장 에러(5,8)", "",
                                         "중복송장 에러(5,8)", ""}));

    // The re-check looks the number up upper-cased and leaves the cell as it is.
    grid.setField(GridRow{0}, TF::DUNCDE, "zb0001");
    recheck(db, grid, groups, GridRow{0});
    EXPECT_EQ(grid.field(GridRow{0}, TF::DUNCDE), "zb0001");
    EXPECT_EQ(errors(grid), QStringList({"송장번호 중복 에러", "중복송장 에러(5,8)", "",
                                         "중복송장 에러(5,8)", ""}));

    // Correcting one of the two repeated numbers clears both rows; the empty ones stay clear.
    grid.setField(GridRow{3}, TF::DUNCDE, "ZB0003");
    recheck(db, grid, groups, GridRow{3});
    EXPECT_EQ(errors(grid), QStringList({"송장번호 중복 에러", "", "", "", ""}));
    EXPECT_EQ(groups.wf_find_duncde(""), -1);
    // Writing it back marks both again, in grid order.
    grid.setField(GridRow{3}, TF::DUNCDE, "ZB0002");
    recheck(db, grid, groups, GridRow{3});
    EXPECT_EQ(errors(grid), QStringList({"송장번호 중복 에러", "중복송장 에러(5,8)", "",
                                         "중복송장 에러(5,8)", ""}));
    // The full regrouping agrees with the one-row re-check.
    const QStringList incremental = errors(grid);
    groups.wf_duplicate_duncde(grid);
    EXPECT_EQ(errors(grid), incremental);
}

TEST_F(Bundles, EmsNumbersEmptyIncluded) {
    store("ZB0100", "EE1KR");
    // A stored shipment without an EMS number: empty numbers are looked up as well.
    store("ZB0101", "");
    fill(grid,
         {{1, "a", "", "", "", "", "", "4", "", ""},
          {2, "b", "", "", "", "", "", "4", "", ""},
          {3, "c", "", "", "", "", "", "4", "", "ee1kr"},
          {4, "d", "", "", "", "", "", "4", "", "EE2KR"}},
         kWithEms);
    OrderGroups groups({false, 0, false});
    load(db, grid, groups);
    EXPECT_EQ(grid.field(GridRow{2}, TF::CHNCDE), "ee1kr");
    const QString stored = QStringLiteral("EMS송장번호 중복 에러");
    EXPECT_EQ(errors(grid), QStringList({stored + ", 중복ems송장 에러 (1,2)",
                                         stored + ", 중복ems송장 에러 (1,2)", stored, ""}));
    recheck(db, grid, groups, GridRow{2});
    EXPECT_EQ(errors(grid),
              QStringList({stored + ", 중복ems송장 에러 (1,2)", stored + ", 중복ems송장 에러 (1,2)",
                           "중복EMS송장에러", ""}));
    grid.setField(GridRow{1}, TF::CHNCDE, "EE3KR");
    recheck(db, grid, groups, GridRow{1});
    EXPECT_EQ(errors(grid), QStringList({stored, "", "중복EMS송장에러", ""}));
}

TEST_F(Bundles, BundlingLayoutHasNoInSheetWaybillMarks) {
    store("ZB0200");
    fill(grid, {{1, "a", "", "", "", "", "", "4", "ZB0201"},
                {2, "a", "", "", "", "", "", "4", "ZB0201"},
                {3, "b", "", "", "", "", "", "4", "ZB0200"}});
    OrderGroups groups({true, 1, false});
    load(db, grid, groups);
    EXPECT_EQ(errors(grid), QStringList({"", "", "송장번호 중복 에러"}));
    recheck(db, grid, groups, GridRow{1});
    recheck(db, grid, groups, GridRow{2});
    EXPECT_EQ(errors(grid), QStringList({"", "", "송장번호 중복 에러"}));
}

// After the first re-check, re-checking a row writes only the rows of the groups it left and
// joined, however long the sheet.
TEST_F(Bundles, ARecheckTouchesOnlyTheRowsGroups) {
    QList<Row> many;
    for (int n = 1; n <= 10000; ++n)
        many.append({n, QString::number(n), "", "", "", "", "", "4", "ZB9" + QString::number(n)});
    for (const bool bundling : {false, true}) {
        SCOPED_TRACE(bundling);
        fill(grid, many);
        OrderGroups groups({bundling, 1, false});
        recheck(db, grid, groups, GridRow{0});
        grid.setField(GridRow{5000}, TF::DUNCDE, "ZB91");
        grid.setField(GridRow{5000}, TF::MEMNME, "1");
        grid.setField(GridRow{5000}, TF::SERGBN, "5");
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        recheck(db, grid, groups, GridRow{5000});
        EXPECT_LE(changed.count(), 6);
        const QString mark = bundling ? "서비스 구분 에러(1,5001)" : "중복송장 에러(1,5001)";
        EXPECT_EQ(grid.text(GridRow{0}, IntakeGrid::kErrLst), mark);
        EXPECT_EQ(grid.text(GridRow{5000}, IntakeGrid::kErrLst), mark);
    }
}

TEST(BundleMarks, RemovalInEveryForm) {
    const QString w = QStringLiteral("서비스 구분 에러");
    const QList<QPair<QString, QString>> cases = {
        {" 서비스 구분 에러(3,7)", ""},
        {"서비스 구분 에러(3,7)", ""},
        {"주소 에러, 서비스 구분 에러 (3,7)", "주소 에러"},
        {"주소 에러, 서비스 구분 에러(3,7,9)", "주소 에러"},
        {"서비스 구분 에러(3,7), 주소 에러", "주소 에러"},
        {"주소 에러, 중복송장 에러(1,2)", "주소 에러, 중복송장 에러(1,2)"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(removeMark(in, w), out) << in.toStdString();
}

TEST(BundleMarks, ItemIndexesSortAsText) {
    QStringList idx = {"9", "10", "2", "1"};
    std::sort(idx.begin(), idx.end(),
              [](const QString& a, const QString& b) { return wf_cmp_itmidx(a, b) < 0; });
    EXPECT_EQ(idx, QStringList({"1", "10", "2", "9"}));
    EXPECT_EQ(wf_cmp_itmidx("10", "9"), -1);
    EXPECT_EQ(wf_cmp_itmidx("9", "9"), 0);
    EXPECT_EQ(wf_cmp_itmidx("9", "10"), 1);
}

} // namespace
