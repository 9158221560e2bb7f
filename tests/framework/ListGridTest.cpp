// The list with run-time columns as a screen drives it: columns found by name, numbers shown
// through their patterns, ticks flipped by click and space but not by clicks elsewhere, the
// pop-up menu's entries working on the selected rows, and a batch shown once.

#include "framework/grid/ListGrid.h"
#include "framework/edits/TextFit.h"
#include "tests/support/QtAppEnvironment.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Registers the Qt application environment with googletest, which takes ownership of it. The
// pointer exists only so that registration runs during static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

// Each test gets a fresh 600×300 grid with four columns added in a fixed order and three rows. It
// keeps the column indexes that the add calls returned.
class ListGridTest : public ::testing::Test {
protected:
    // Rows get the running numbers 1 to 3 and the codes "ZL0" to "ZL2"; the tick and weight cells
    // stay empty. The wait for exposure matters because visualRect and the mouse clicks below need
    // a shown, laid-out view.
    void SetUp() override {
        grid.resize(600, 300);
        no = grid.addNumberColumn(QStringLiteral("COLCNT"), QStringLiteral("행번"), 40,
                                  QStringLiteral("#,#"));
        tick = grid.addCheckColumn(QStringLiteral("CHKBOX"), QStringLiteral("선택"), 40);
        name = grid.addTextColumn(QStringLiteral("DUNCDE"), QStringLiteral("운송장번호"), 90);
        weight = grid.addNumberColumn(QStringLiteral("WEIGHT"), QStringLiteral("중량"), 90,
                                      QStringLiteral("#,0.000"));
        grid.setRowCount(3);
        for (int r = 0; r < 3; ++r) {
            grid.setNumber(r, no, Decimal(r + 1));
            grid.setText(r, name, QStringLiteral("ZL%1").arg(r));
        }
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Answers the cell's centre in viewport coordinates, which is what QTest mouse events sent to
    // the viewport expect.
    QPoint centre(int row, int col) const {
        return grid.visualRect(grid.model()->index(row, col)).center();
    }

    ListGrid grid;
    // These start at -1, the same value column() answers for a name it does not know, until SetUp
    // assigns them.
    int no = -1, tick = -1, name = -1, weight = -1;
};

} // namespace

TEST_F(ListGridTest, ColumnsByNameAndNumbersThroughTheirPatterns) {
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.column(QStringLiteral("CHKBOX")), tick);
    // A name lookup ignores case: "weight" finds the column added as "WEIGHT".
    EXPECT_EQ(grid.column(QStringLiteral("weight")), weight);
    EXPECT_EQ(grid.column(QStringLiteral("GUKGAA")), -1);
    EXPECT_EQ(grid.model()->headerData(name, Qt::Horizontal).toString(),
              QStringLiteral("운송장번호"));
    EXPECT_EQ(grid.columnWidth(name), 90);

    grid.setNumber(1, weight, Decimal::fromText(u"1234.5678"));
    // The pattern "#,0.000" groups thousands and keeps three decimals, so 1234.5678 is shown as
    // "1,234.568". text() still answers the stored digits.
    EXPECT_EQ(grid.displayText(1, weight), QStringLiteral("1,234.568"));
    EXPECT_EQ(grid.text(1, weight), QStringLiteral("1234.5678")) << "the value is kept whole";
    EXPECT_EQ(grid.displayText(0, weight), QString()) << "no value, nothing shown";
    EXPECT_EQ(grid.displayText(2, no), QStringLiteral("3"));
    EXPECT_EQ(grid.text(0, QStringLiteral("DUNCDE")), QStringLiteral("ZL0"));
    // Number cells are right-aligned and vertically centred.
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, weight), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // Cells of another kind or outside the list take no value.
    grid.setText(0, weight, QStringLiteral("x"));
    // Row 7 lies past the three rows, so this call must be ignored rather than grow the list.
    grid.setNumber(7, weight, Decimal(1));
    EXPECT_FALSE(grid.number(0, weight).has_value());
    EXPECT_EQ(grid.text(7, weight), QString());
}

// Two clicks on row 1's tick turn it on and then off. A click on row 2's name cell leaves row 2's
// tick alone, so the spy sees two toggles.
TEST_F(ListGridTest, AClickOrSpaceFlipsATickAndOnlyATick) {
    QSignalSpy toggled(&grid, &ListGrid::checkToggled);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(1, tick));
    EXPECT_TRUE(grid.isChecked(1, tick));
    // A ticked cell reads back as the text "True".
    EXPECT_EQ(grid.text(1, tick), QStringLiteral("True"));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(1, tick));
    EXPECT_FALSE(grid.isChecked(1, tick));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(2, name));
    EXPECT_FALSE(grid.isChecked(2, tick)) << "a click beside the tick box";
    EXPECT_EQ(toggled.count(), 2);

    // Space works on the current cell. It flips a tick cell and does nothing on a name cell, so
    // the toggle count rises by exactly one, to 3.
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(2, tick));
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_TRUE(grid.isChecked(2, tick));
    grid.setCurrentIndex(grid.model()->index(0, name));
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_FALSE(grid.isChecked(0, tick));
    EXPECT_EQ(toggled.count(), 3);
}

TEST_F(ListGridTest, MenuEntriesWorkOnTheSelectedRows) {
    // The entry ticks every selected row, which is what makes the selection visible in the tick
    // column.
    grid.addMenuItem(QStringLiteral("선택"), [this] {
        for (int r : grid.selectedRows())
            grid.setChecked(r, tick, true);
    });
    grid.selectRow(0);
    // With Control held, the click adds row 2 to row 0's selection instead of replacing it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(2, name));
    EXPECT_EQ(grid.selectedRows(), (QList<int>{0, 2}));
    ASSERT_EQ(grid.popupMenu()->actions().size(), 1);
    EXPECT_EQ(grid.popupMenu()->actions()[0]->text(), QStringLiteral("선택"));
    // trigger() runs the entry's lambda without opening the menu. Row 1 is not selected, so it
    // stays unticked.
    grid.popupMenu()->actions()[0]->trigger();
    EXPECT_TRUE(grid.isChecked(0, tick));
    EXPECT_FALSE(grid.isChecked(1, tick));
    EXPECT_TRUE(grid.isChecked(2, tick));
    // The focused row follows the last click, not the first selected row.
    EXPECT_EQ(grid.focusedRow(), 2);
    // A batch of values keeps the selection, so the next entry works on the same rows.
    grid.beginUpdate();
    grid.setChecked(0, tick, false);
    grid.endUpdate();
    EXPECT_EQ(grid.selectedRows(), (QList<int>{0, 2}));
    EXPECT_EQ(grid.focusedRow(), 2);
}

// Two nested begin calls: only the outer end shows the batch, as one model reset and no row
// insertions. Trace: 3 rows plus one appended makes 4, and removing row 0 leaves 3. "ZL1" moves to
// index 0 and the appended "ZL3" lands at index 2.
TEST_F(ListGridTest, ABatchIsShownOnceWhenItsOutermostPairEnds) {
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
    grid.beginUpdate();
    grid.beginUpdate();
    const int r = grid.appendRow();
    grid.setText(r, name, QStringLiteral("ZL3"));
    grid.removeRow(0);
    grid.endUpdate();
    // After the inner end the batch is still one level deep, so nothing has been shown yet.
    EXPECT_TRUE(grid.isUpdating());
    EXPECT_EQ(resets.count(), 0);
    grid.endUpdate();
    EXPECT_FALSE(grid.isUpdating());
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.text(0, name), QStringLiteral("ZL1"));
    EXPECT_EQ(grid.text(2, name), QStringLiteral("ZL3"));
    // Outside a batch a row shows at once.
    grid.appendRow();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 4);
    // An end with no batch open must leave the depth at zero rather than go below it.
    grid.endUpdate(); // one too many does no harm
    EXPECT_FALSE(grid.isUpdating());
}

// A batch's numbers and codes show whole once it ends; names keep the screen's width.
TEST_F(ListGridTest, ABatchWidensItsNumberAndCodeColumnsOnly) {
    // The customer column holds names. Unlike the number and code columns, it must keep the width
    // the screen gave it.
    const int customer = grid.addTextColumn(QStringLiteral("CUSNME"), QStringLiteral("상호"), 40);
    for (int c : {weight, name, customer})
        grid.setColumnWidth(c, 20);
    // As narrow as the header lets a section be.
    const int narrow = grid.columnWidth(customer);
    grid.beginUpdate();
    const int row = grid.appendRow();
    grid.setNumber(row, weight, Decimal::fromText(u"12345678.5"));
    grid.setText(row, name, QStringLiteral("6012345678901"));
    grid.setText(row, customer, QStringLiteral("가나다라 국제특송 주식회사"));
    grid.endUpdate();
    for (int c : {weight, name, customer}) {
        SCOPED_TRACE(c);
        const int needed = TextFit::cellWidth(grid, grid.model()->index(row, c));
        // Each value must really be wider than the column; otherwise the equality checks below
        // would prove nothing.
        ASSERT_GT(needed, narrow);
        if (c == customer)
            EXPECT_EQ(grid.columnWidth(c), narrow) << "a name may end in …";
        else
            EXPECT_EQ(grid.columnWidth(c), needed);
    }
}
