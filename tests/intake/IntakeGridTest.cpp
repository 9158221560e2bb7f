// The target fields of an order row, the grid columns the load records for them, and the order
// grid's two ways of naming a row: by grid position and by the row number in COLROW.

#include "intake/IntakeGrid.h"
#include "intake/TargetFields.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// ---- target fields

// The fields in the order the load recognises them.
const QStringList kFieldOrder = {
    "MEMNME", "OWNZIP", "OWNAD1", "OWNAD2", "OWNAD3", "OWNAD4", "OWNAD5", "ADMEMO", "OWNTEL",
    "MODTEL", "OWNEML", "SNDNME", "SNDZIP", "SNDAD1", "SNDAD2", "SNDCTY", "SNDTEL", "SNDMOD",
    "ITMLST", "PRDCDE", "ITMOPT", "MEMIDD", "ITMURL", "WEIGHT", "ITMSIN", "ITMOP1", "ORDQTY",
    "ORDAMT", "ORDCDE", "PIKCHK", "WIPGBN", "AIRGBN", "ARIAMT", "DUNCDE", "ORDSER", "ORDNME",
    "SERGBN", "GUKGAA", "WEIGH2", "GUKNME", "DAAJNG", "HANCDE", "HANNME", "JUPDAT", "URLNME",
    "HSCODE", "GIITAR", "ENGADD", "ENGAD2", "ENGNME", "HEXITM", "ITMQTL", "OWNTE1", "OWNTE2",
    "OWNTE3", "OWNTE4", "SGAROO", "SSEROO", "HEIGHT", "WEGIHT", "WEGIH2", "ITMAMT", "WONSAN",
    "ITMGBN", "BOOHUM", "ITMTYP", "GWANSE", "BOOAMT", "CHLYES", "CHLNUM", "BUNYES", "SUNPOO",
    "CHLNU2", "BUNYE2", "SUNPO2", "CHLNU3", "BUNYE3", "SUNPO3", "CHLNU4", "BUNYE4", "SUNPO4",
    "CHPOST", "CHLMUN", "BRSNUM", "WE2YES", "IOSNUM", "CHNCDE", "ORDDAT", "OWNENG", "HALAMT",
    "POOQTY", "NAMEJP"};

TEST(TargetFields, TheTableHoldsTheFieldsInTheirOrder) {
    ASSERT_EQ(kTargetFieldCount, 92);
    ASSERT_EQ(kFieldOrder.size(), 92);
    QStringList codes;
    for (int i = 0; i < kTargetFieldCount; ++i) {
        const TargetFieldInfo& f = TargetFields::all()[static_cast<size_t>(i)];
        SCOPED_TRACE(f.name);
        EXPECT_EQ(static_cast<int>(f.field), i);
        EXPECT_EQ(QString::fromLatin1(f.name), kFieldOrder[i]);
        EXPECT_EQ(TargetFields::fromName(kFieldOrder[i]), f.field);
        codes.append(QString::fromLatin1(f.code));
    }
    // Every field has its own catalogue row.
    codes.sort();
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
}

TEST(TargetFields, FieldsCarryTheirCatalogueCodesAndTitles) {
    struct Case {
        TargetField field;
        int position; // from 1, in the load's order
        const char* name;
        const char* code;
        const char* title;
    };
    const Case cases[] = {
        {TargetField::MEMNME, 1, "MEMNME", "10-03", "수화인명"},
        {TargetField::OWNAD5, 7, "OWNAD5", "10-16", "주코드"},
        {TargetField::ITMLST, 19, "ITMLST", "11-01", "상품명"},
        {TargetField::ARIAMT, 33, "ARIAMT", "10-3", "항공운임"},
        {TargetField::DUNCDE, 34, "DUNCDE", "36-1", "송장번호"},
        {TargetField::GUKGAA, 38, "GUKGAA", "10-09", "국가코드"},
        {TargetField::HANNME, 43, "HANNME", "10-41", "미국주명"},
        {TargetField::CHNCDE, 87, "CHNCDE", "36-2", "EMS송장번호"},
        {TargetField::NAMEJP, 92, "NAMEJP", "50-01", "다국어이름"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.field) + 1, c.position);
        EXPECT_EQ(TargetFields::name(c.field), QString::fromLatin1(c.name));
        EXPECT_STREQ(TargetFields::info(c.field).code, c.code);
        EXPECT_EQ(TargetFields::title(c.field), QString::fromUtf8(c.title));
    }
}

TEST(TargetFields, OnlyTheCatalogueSpellingNamesAField) {
    for (const char* name : {"memnme", " MEMNME", "MEMNME ", "MEMNM", "ZZZZZZ", "", "COLROW"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TargetFields::fromName(QString::fromLatin1(name)), std::nullopt);
    }
}

// ---- gFieldColumns

TEST(FieldColumns, TheLaterColumnOfAFieldMappedTwiceCounts) {
    FieldColumns columns;
    for (const TargetFieldInfo& f : TargetFields::all())
        EXPECT_EQ(columns[f.field], 0) << f.name;

    EXPECT_TRUE(columns.assign(QStringLiteral("ITMLST"), 3));
    EXPECT_TRUE(columns.assign(QStringLiteral("MEMNME"), 4));
    EXPECT_TRUE(columns.assign(QStringLiteral("ITMLST"), 7));
    EXPECT_FALSE(columns.assign(QStringLiteral("NOSUCH"), 9));
    EXPECT_EQ(columns[TargetField::ITMLST], 7);
    EXPECT_EQ(columns.column(QStringLiteral("ITMLST")), 7);
    EXPECT_EQ(columns[TargetField::MEMNME], 4);
    EXPECT_EQ(columns.column(QStringLiteral("NOSUCH")), 0);
    EXPECT_FALSE(columns.mapped(TargetField::OWNZIP));

    columns.reset();
    EXPECT_EQ(columns[TargetField::ITMLST], 0);
    EXPECT_FALSE(columns.mapped(TargetField::MEMNME));
}

// ---- the grid

// A layout mapping the recipient, the item twice and a name outside the catalogue, as the
// matching master can hold it.
QList<IntakeMatchColumn> sampleLayout() {
    return {{"MEMNME", "받는분"},
            {"ITMLST", "상품명"},
            {"REMARK", "비고"},
            {"ITMLST", "상품명2"},
            {"SNDAD1", "보내는분주소"}};
}

TEST(IntakeGrid, ColumnsFollowTheMatchingRows) {
    IntakeGrid grid;
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(grid.columnCount(), 3); // no layout yet: COLROW, ERRLST, MUKWRD

    grid.setMatchColumns(sampleLayout());
    ASSERT_EQ(grid.columnCount(), 8);
    QStringList names, titles;
    for (int c = 0; c < grid.columnCount(); ++c) {
        names.append(grid.columnName(c));
        titles.append(grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    EXPECT_EQ(names, (QStringList{"COLROW", "ERRLST", "COLUMNA", "COLUMNB", "COLUMNC", "COLUMND",
                                  "COLUMNE", "MUKWRD"}));
    EXPECT_EQ(titles, (QStringList{"행번", "에러내용", "받는분", "상품명", "비고", "상품명2",
                                   "보내는분주소", "묶음키워드"}));
    EXPECT_EQ(grid.mukwrdColumn(), 7);
    EXPECT_EQ(grid.findColumn(QStringLiteral("COLUMND")), 5);
    EXPECT_EQ(grid.findColumn(QStringLiteral("ITMLST")), -1);

    const FieldColumns& fields = grid.gFieldColumns();
    EXPECT_EQ(fields[TargetField::MEMNME], 2);
    EXPECT_EQ(fields[TargetField::ITMLST], 5);
    EXPECT_EQ(fields[TargetField::SNDAD1], 6);
    EXPECT_EQ(fields[TargetField::OWNZIP], 0);

    // Only the field columns take edits, and the shipper address not even there.
    grid.setRows(1);
    struct Case {
        int col;
        bool editable;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true},
                          Case{4, true}, Case{5, true}, Case{6, false}, Case{7, false}}) {
        SCOPED_TRACE(c.col);
        const QModelIndex i = grid.index(0, c.col);
        EXPECT_EQ(bool(grid.flags(i) & Qt::ItemIsEditable), c.editable);
        EXPECT_EQ(grid.setData(i, QStringLiteral("x"), Qt::EditRole), c.editable);
        EXPECT_EQ(grid.data(i, Qt::DisplayRole).toString(), c.editable ? "x" : "");
    }

    // Fields are read and written through their recorded column; an unmapped one is empty.
    const GridRow row{0};
    grid.setField(row, TargetField::ITMLST, QStringLiteral("Tea"));
    EXPECT_EQ(grid.text(row, 5), "Tea");
    EXPECT_EQ(grid.text(row, 3), "x");
    EXPECT_EQ(grid.field(row, TargetField::ITMLST), "Tea");
    grid.setField(row, TargetField::OWNZIP, QStringLiteral("12345"));
    EXPECT_EQ(grid.field(row, TargetField::OWNZIP), "");

    // A new layout starts from nothing: no rows and no stale field columns.
    grid.setMatchColumns({{"OWNZIP", "우편번호"}});
    EXPECT_EQ(grid.rows(), 0);
    EXPECT_EQ(grid.gFieldColumns()[TargetField::ITMLST], 0);
    EXPECT_EQ(grid.gFieldColumns()[TargetField::OWNZIP], 2);
    EXPECT_EQ(grid.columnName(3), "MUKWRD");
}

// Fills rows whose COLROW numbers start at `first`, as a sheet with its header above them.
void fill(IntakeGrid& grid, int rows, int first) {
    grid.setRows(rows);
    for (int r = 0; r < rows; ++r) {
        grid.setRowNumber(GridRow{r}, RowNumber{first + r});
        grid.setField(GridRow{r}, TargetField::MEMNME, QStringLiteral("name %1").arg(first + r));
    }
}

TEST(IntakeGrid, RowNumbersStayWithTheirRowsWhenRowsMove) {
    IntakeGrid grid;
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.setMatchColumns(sampleLayout());
    fill(grid, 5, 3); // numbers 3..7 at positions 0..4

    EXPECT_EQ(grid.findRow(RowNumber{5}), GridRow{2});
    EXPECT_EQ(grid.rowNumber(GridRow{2}), RowNumber{5});
    EXPECT_EQ(grid.findRow(RowNumber{2}), std::nullopt);
    EXPECT_EQ(grid.findRow(RowNumber{0}), std::nullopt);

    grid.removeRow(GridRow{1}); // number 4 goes
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.findRow(RowNumber{4}), std::nullopt);
    EXPECT_EQ(grid.findRow(RowNumber{5}), GridRow{1});
    EXPECT_EQ(grid.field(GridRow{1}, TargetField::MEMNME), "name 5");
    EXPECT_EQ(grid.rowNumber(GridRow{2}), RowNumber{6});

    grid.reorderRows({3, 2, 1, 0}); // 7, 6, 5, 3
    EXPECT_EQ(grid.findRow(RowNumber{7}), GridRow{0});
    EXPECT_EQ(grid.findRow(RowNumber{3}), GridRow{3});
    EXPECT_EQ(grid.field(GridRow{0}, TargetField::MEMNME), "name 7");

    // Not a permutation of the rows: nothing moves.
    grid.reorderRows({0, 0, 1, 2});
    grid.reorderRows({0, 1, 2});
    EXPECT_EQ(grid.findRow(RowNumber{7}), GridRow{0});

    // A number given twice names the first row holding it; a changed COLROW is found at once.
    grid.setRowNumber(GridRow{2}, RowNumber{6});
    EXPECT_EQ(grid.findRow(RowNumber{6}), GridRow{1});
    grid.setText(GridRow{1}, IntakeGrid::kColRow, QStringLiteral("60"));
    EXPECT_EQ(grid.findRow(RowNumber{6}), GridRow{2});
    EXPECT_EQ(grid.findRow(RowNumber{60}), GridRow{1});
    grid.setText(GridRow{1}, IntakeGrid::kColRow, QStringLiteral("x"));
    EXPECT_EQ(grid.rowNumber(GridRow{1}), RowNumber{0});

    grid.removeRows(GridRow{1}, GridRow{2});
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.findRow(RowNumber{3}), GridRow{1});
    grid.removeRows(GridRow{1}, GridRow{0}); // end before start: nothing
    EXPECT_EQ(grid.rows(), 2);

    // Out-of-range positions read empty and write nothing.
    grid.setText(GridRow{5}, IntakeGrid::kErrLst, QStringLiteral("x"));
    EXPECT_EQ(grid.text(GridRow{5}, IntakeGrid::kErrLst), "");
    EXPECT_EQ(grid.text(GridRow{-1}, IntakeGrid::kColRow), "");
}

TEST(IntakeGrid, ABulkWriteSignalsOnceAtTheEnd) {
    IntakeGrid grid;
    grid.setMatchColumns(sampleLayout());
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&grid, &QAbstractItemModel::modelReset);
    grid.beginBulk();
    fill(grid, 50, 1);
    grid.endBulk();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(grid.rowCount(), 50);

    grid.setText(GridRow{3}, IntakeGrid::kErrLst, QStringLiteral("no country"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toModelIndex(), grid.index(3, IntakeGrid::kErrLst));
}

// ---- the error list

TEST(ErrorCount, ListsGridPositionsNotRowNumbers) {
    struct Case {
        const char* what;
        std::vector<int> errorRows; // grid positions from 0 whose ERRLST holds text
        std::vector<int> removed;   // positions removed afterwards, one after another
        const char* expected;
    };
    const Case cases[] = {
        {"no row in error", {}, {}, ""},
        {"one row", {0}, {}, "1"},
        {"rows two and five", {1, 4}, {}, "2, 5"},
        {"three rows", {1, 4, 8}, {}, "2, 5, 9"},
        {"after a clean row above went", {1, 4}, {0}, "1, 4"},
        {"after the row in error went", {1, 4}, {1}, "4"},
        {"every row", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 0}, "1, 2, 3, 4, 5, 6, 7, 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntakeGrid grid;
        grid.setMatchColumns(sampleLayout());
        fill(grid, 10, 3); // the numbers in COLROW start at 3, so they never equal positions
        for (int r : c.errorRows)
            grid.setText(GridRow{r}, IntakeGrid::kErrLst, QStringLiteral("국가코드 오류"));
        for (int r : c.removed)
            grid.removeRow(GridRow{r});
        EXPECT_EQ(wf_error_count(grid), QString::fromLatin1(c.expected));
    }
}

// A load of 10,000 rows, a check pass that looks every row up by its number after rows were
// taken out and the order was turned round, and the error list over all of it.
TEST(IntakeGrid, TenThousandRowsAreFoundByNumber) {
    constexpr int kRows = 10000;
    IntakeGrid grid;
    QList<IntakeMatchColumn> layout;
    for (const TargetFieldInfo& f : TargetFields::all())
        if (layout.size() < 40) layout.append({QString::fromLatin1(f.name), QString()});
    grid.setMatchColumns(layout);
    grid.beginBulk();
    fill(grid, kRows, 1);
    for (int r = 0; r < kRows; ++r)
        for (int c = IntakeGrid::kFirstField; c < grid.mukwrdColumn(); ++c)
            grid.setText(GridRow{r}, c, QStringLiteral("cell"));
    grid.endBulk();

    grid.removeRows(GridRow{0}, GridRow{99}); // numbers 1..100
    std::vector<int> order(static_cast<size_t>(grid.rows()));
    std::iota(order.rbegin(), order.rend(), 0);
    grid.reorderRows(order); // 10000 first, 101 last

    int misplaced = 0;
    for (int n = 101; n <= kRows; ++n) {
        const std::optional<GridRow> row = grid.findRow(RowNumber{n});
        if (!row || row->index != kRows - n) ++misplaced;
        if (row && n % 1000 == 0) grid.setText(*row, IntakeGrid::kErrLst, QStringLiteral("오류"));
    }
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(grid.findRow(RowNumber{100}), std::nullopt);
    EXPECT_EQ(wf_error_count(grid),
              "1, 1001, 2001, 3001, 4001, 5001, 6001, 7001, 8001, 9001"); // 10000, 9000, ...
}

} // namespace
