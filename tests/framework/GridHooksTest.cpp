// The grid's hooks on real widgets: title clicks that sort, the screen's say on editing a cell,
// cell and check-box clicks, entering and leaving, the fill of a linked area, the numbering
// search and the column widths init gives. Part of the grid test program, whose environment
// (GridTest.cpp) starts the application; nothing here runs a statement.

#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/TextFit.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "tests/support/QtPrint.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

// 행번 | NAME | AMT "#,##0" | DAT date | USEYN check box | NOTE read-only
enum Col { cRow, cName, cAmt, cDat, cUse, cNote };

// One grid on one area; a linked grid also gets the record area that shows its current row.
class TfZG0003 : public TSuperForm {
public:
    // Builds the navigator, the grid's area and, for an out-of-record entry, the linked record
    // area with a NAME and an AMT edit, and only then the grid, because the grid's attributes take
    // LR as their link. For any other entry type LR stays null and so does the grid's link. Each
    // area is given its attributes through init before the grid is created on it, and initOk keeps
    // the result of the grid's own init so each test can stop at once if it failed.
    explicit TfZG0003(TGridType type, TEntryType entry = etInARec) {
        setObjectName(QStringLiteral("fZG0003"));
        resize(900, 500);
        CA = new TkcNavigator(this);
        CA->move(0, 460);
        kcNavi = CA;
        DG = new TkcPanel(this);
        DG->setGeometry(0, 0, 900, 250);
        dgAttr.AreaMode = amDG;
        dgAttr.AreaType = atGridOnly;
        dgAttr.Navigator = CA;
        dgAttr.TableName = QStringLiteral("ZGH_ROW");
        DG->init(dgAttr);
        if (entry == etOutARec) {
            LR = new TkcPanel(this);
            LR->setGeometry(0, 260, 900, 190);
            L_NAME = textEdit(LR, QStringLiteral("NAME"), QStringLiteral("NAME"),
                              {.at = {100, 4, 120, 21}});
            L_AMT = numEdit(LR, QStringLiteral("AMT"), QStringLiteral("AMT"),
                            {.at = {100, 28, 120, 21}});
            lrAttr.AreaMode = amDR;
            lrAttr.Navigator = CA;
            lrAttr.TableName = QStringLiteral("ZGH_ROW");
            LR->init(lrAttr);
        }
        grid = new TktGrid(DG);
        grid->setGeometry(0, 0, 900, 250);
        gridAttr.ParentArea = DG;
        gridAttr.GridType = type;
        gridAttr.EntryType = entry;
        gridAttr.LinkWorkR = LR;
        // The numbering column: the title-click test shows that clicking its title never sorts,
        // and that its cells read 1, 2, 3 whatever order the other rows take.
        cols.add(gridColumn(QStringLiteral("행번"), QStringLiteral("ROWNO"), 40,
                            {.readOnly = true,
                             .input = itAutoRowCount,
                             .type = ftNone,
                             .transaction = ttNone,
                             .dataType = dttNumeric,
                             .primarySort = true}));
        cols.add(gridColumn(QStringLiteral("이름"), QStringLiteral("NAME"), 90));
        cols.add(gridColumn(QStringLiteral("금액"), QStringLiteral("AMT"), 90,
                            {.dataType = dttNumeric, .mask = QStringLiteral("#,##0")}));
        cols.add(
            gridColumn(QStringLiteral("일자"), QStringLiteral("DAT"), 90, {.dataType = dttDate}));
        cols.add(
            gridColumn(QStringLiteral("사용"), QStringLiteral("USEYN"), 60, {.dataType = dttBool}));
        cols.add(
            gridColumn(QStringLiteral("비고"), QStringLiteral("NOTE"), 90, {.readOnly = true}));
        initOk = grid->init(&gridAttr, &cols);
    }

    // A failed ASSERT_TRUE inside this void helper returns only from the helper; the calling test
    // goes on but is already marked as failed.
    void showActive() {
        show();
        activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }

    // The rows as if loaded: slots and cells, one blank row after them in an entry grid.
    void fill(const std::vector<QVariantList>& rows) {
        const int n = static_cast<int>(rows.size());
        // Row 0 is the title row, so the data rows start at 1, which is why the row count gets one
        // more. For example, three rows in an entry grid give SetRowCount(5) and four slots in
        // each column; in a list grid they give SetRowCount(4) and three slots.
        const int blank = gridAttr.GridType == gtEntry ? 1 : 0;
        grid->SetRowCount(n + blank + 1);
        // Every column's slots are replaced by empty values first, so the entry grid's blank row
        // holds nothing. Slot r belongs to grid row r + 1.
        for (auto& column : grid->TextArray)
            column.assign(static_cast<size_t>(n + blank), QVariant());
        // A row with fewer values than there are columns leaves the rest of its slots empty; the
        // search and the linked-area tests give only three values.
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < rows[static_cast<size_t>(r)].size(); ++c)
                grid->SetCellOfTextArray(rows[static_cast<size_t>(r)][c], c, r);
        // The record count leaves out the blank row.
        grid->SetRecordCount(n);
    }

    // Cell texts as the grid shows them, from row 1 to the last row; in an entry grid this
    // includes the blank row, which is why some checks take only the first three.
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 1; r < grid->RowCount(); ++r)
            texts << grid->CellText(c, r);
        return texts;
    }
    // The stored values, in slot order, through SlotText; amounts come back in their stored form,
    // so "1,000" reads as "1000".
    QStringList slotTexts(int c) const {
        QStringList texts;
        for (const QVariant& v : grid->TextArray[static_cast<size_t>(c)])
            texts << TktGrid::SlotText(v);
        return texts;
    }

    // Clicks the middle of the column's header section, in the header viewport's own coordinates.
    void clickTitle(int c) {
        QHeaderView* header = grid->horizontalHeader();
        const int x = header->sectionViewportPosition(c) + header->sectionSize(c) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // Grid row r is model row r - 1, because the model has no title row.
    void clickCell(int c, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->gridModel()->index(row - 1, c)).center());
    }

    TkcNavigator* CA;
    TkcPanel* DG;
    TkcPanel* LR = nullptr;
    TkcEdit* L_NAME = nullptr;
    TkcNumEdit* L_AMT = nullptr;
    TkcAreaAttr dgAttr, lrAttr;
    TktGrid* grid;
    TkcGridAttr gridAttr;
    TkcGridColAttrs cols;
    bool initOk = false;
};

// The rows are chosen so that each order differs: by name they run a, b, c; by amount as a number
// 9, 25, 1000 (a, c, b), whereas as text "1,000" would come first; by date they also run a, c, b.
const std::vector<QVariantList> kRows = {
    {1, QStringLiteral("b"), QStringLiteral("1,000"), QStringLiteral("20240301"),
     QStringLiteral("Y"), QStringLiteral("n1")},
    {2, QStringLiteral("a"), QStringLiteral("9"), QStringLiteral("20231231"), QStringLiteral("N"),
     QStringLiteral("n2")},
    {3, QStringLiteral("c"), QStringLiteral("25"), QStringLiteral("20240105"), QStringLiteral("N"),
     QStringLiteral("n3")},
};

// ---- title clicks ----

TEST(GridHooks, TitleClicksSortAListGridAndTheDataFollows) {
    // The NAME and AMT cell texts expected after one click on the title of col.
    struct Click {
        int col;
        QStringList names; // NAME cells after the click
        QStringList amounts;
    };
    // Traced from b, a, c: NAME ascending gives a, b, c and a second click reverses it. AMT sorts
    // numerically, 9 < 25 < 1000, giving a, c, b, then descending b, c, a. DAT ascending, 20231231
    // < 20240105 < 20240301, gives a, c, b. Clicking the numbering title leaves a, c, b.
    const Click clicks[] = {
        {cName, {"a", "b", "c"}, {"9", "1,000", "25"}},
        {cName, {"c", "b", "a"}, {"25", "1,000", "9"}}, // again: reversed
        {cAmt, {"a", "c", "b"}, {"9", "25", "1,000"}},  // as numbers, not as texts
        {cAmt, {"b", "c", "a"}, {"1,000", "25", "9"}},
        {cDat, {"a", "c", "b"}, {"9", "25", "1,000"}},
        {cRow, {"a", "c", "b"}, {"9", "25", "1,000"}}, // the first column never sorts
    };
    TfZG0003 f(gtListBox);
    ASSERT_TRUE(f.initOk);
    f.fill(kRows);
    f.showActive();
    // Collects the column of each sort the grid reports to the screen.
    QList<int> sorted;
    f.grid->OnClickSort = [&](QObject* s, int c) {
        EXPECT_EQ(s, f.grid);
        sorted << c;
    };
    for (const Click& click : clicks) {
        f.clickTitle(click.col);
        EXPECT_EQ(f.column(cName), click.names) << "title " << click.col;
        EXPECT_EQ(f.column(cAmt), click.amounts) << "title " << click.col;
        // Whatever the order, the numbering column reads 1, 2, 3: it is renumbered rather than
        // moved with its row.
        EXPECT_EQ(f.column(cRow), (QStringList{"1", "2", "3"})) << "title " << click.col;
        // The data holds the rows in the cells' order, in its own forms.
        EXPECT_EQ(f.slotTexts(cName), click.names) << "title " << click.col;
        // replaceInStrings works on the temporary copy, so it only takes out the group separators
        // that the slots never hold.
        EXPECT_EQ(f.slotTexts(cAmt), QStringList(click.amounts).replaceInStrings(",", ""));
        // The third slot of the numbering column holds 3 after every sort.
        EXPECT_EQ(f.grid->TextArray[cRow][2].toInt(), 3);
    }
    // Five reports for six clicks: the click on the numbering title is not reported.
    EXPECT_EQ(sorted, (QList<int>{cName, cName, cAmt, cAmt, cDat}));
    // The NOTE slots move with their rows: the final order a, c, b carries n2, n3, n1.
    EXPECT_EQ(f.slotTexts(cNote), (QStringList{"n2", "n3", "n1"}));

    // A column the screen refuses stays as it is.
    f.grid->OnCanSort = [](QObject*, int c, bool& doSort) {
        if (c == cName) doSort = false;
    };
    f.clickTitle(cName);
    EXPECT_EQ(f.column(cName), (QStringList{"a", "c", "b"}));
    EXPECT_EQ(sorted.size(), 5);
}

// Neither list nor inquiry grids with ColSorted off, nor an entry grid even with it on, reorder
// cells or slots on a title click or report a sort; the order stays b, a, c.
TEST(GridHooks, TitleClicksDoNothingWhereSortingIsOff) {
    struct Case {
        TGridType type;
        bool colSorted; // set after init
    };
    const Case cases[] = {
        {gtListBox, false}, {gtInquiry, false}, {gtEntry, true}, // the sort indicator stays off
    };
    for (const Case& c : cases) {
        TfZG0003 f(c.type);
        ASSERT_TRUE(f.initOk);
        // Set after init, so it overrides whatever init gave.
        f.grid->ColSorted = c.colSorted;
        f.fill(kRows);
        f.showActive();
        int sorts = 0;
        f.grid->OnClickSort = [&](QObject*, int) { ++sorts; };
        f.clickTitle(cName);
        EXPECT_EQ(f.column(cName).mid(0, 3), (QStringList{"b", "a", "c"})) << int(c.type);
        EXPECT_EQ(f.slotTexts(cName).mid(0, 3), (QStringList{"b", "a", "c"})) << int(c.type);
        EXPECT_EQ(sorts, 0) << int(c.type);
    }
}

// ColumnKindHook lets the data type override the screen's answer: text and date columns sort
// alphabetically and numeric ones, the numbering column included, as financial. Only the Boolean
// column keeps what OnGetFormat returned.
TEST(GridHooks, ColumnsSortByTheirDataType) {
    struct Case {
        int col;
        TSortStyle screens; // what the screen's OnGetFormat answers
        TSortStyle expected;
    };
    const Case cases[] = {
        {cName, ssNumeric, ssAlphabetic},  {cDat, ssNumeric, ssAlphabetic},
        {cAmt, ssAlphabetic, ssFinancial}, {cRow, ssAutomatic, ssFinancial},
        {cUse, ssNumeric, ssNumeric}, // Boolean columns keep the screen's answer
    };
    TfZG0003 f(gtListBox);
    for (const Case& c : cases) {
        // The hook captures c by reference, and c is a fresh reference on each pass, so each case
        // answers with its own style.
        f.grid->OnGetFormat = [&](QObject*, int, TSortStyle& style) { style = c.screens; };
        TSortStyle style = ssAutomatic;
        f.grid->ColumnKindHook(c.col, style);
        EXPECT_EQ(style, c.expected) << "column " << c.col;
    }
}

// ---- the screens' hooks ----

TEST(GridHooks, TheScreenHasTheLastWordOnEditingACell) {
    TfZG0003 f(gtEntry);
    ASSERT_TRUE(f.initOk);
    f.fill(kRows);
    f.showActive();
    TktGrid* g = f.grid;
    QList<std::tuple<int, int, bool>> asked;
    // canEdit arrives holding the grid's own answer and the screen may turn it either way.
    // Recording it before the change shows that the grid allowed NAME on row 2 and refused NOTE on
    // row 1, while the screen's answer is the one that counts.
    g->OnCanEditCell = [&](QObject* s, int row, int col, bool& canEdit) {
        EXPECT_EQ(s, g);
        asked << std::make_tuple(row, col, canEdit);
        if (row == 2 && col == cName) canEdit = false;
        if (col == cNote) canEdit = true; // read-only to the grid, editable to this screen
    };
    g->setFocus();
    g->goCell(cName, 2);
    // A key on a focused cell is what opens its editor; here it is refused, so no row edit starts
    // and the cell keeps "a".
    QTest::keyClick(g, 'x');
    EXPECT_FALSE(g->EditorOpen());
    EXPECT_FALSE(g->isRowEditState);
    EXPECT_EQ(g->CellText(cName, 2), QStringLiteral("a"));
    EXPECT_TRUE(asked.contains(std::make_tuple(2, cName, true))) << "the grid's answer comes first";

    g->goCell(cName, 1);
    QTest::keyClick(g, 'x');
    EXPECT_TRUE(g->EditorOpen());
    // Closes the NAME editor so that the NOTE cell can open one of its own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    g->goCell(cNote, 1);
    QTest::keyClick(g, 'x');
    EXPECT_TRUE(g->EditorOpen());
    EXPECT_TRUE(asked.contains(std::make_tuple(1, cNote, false)));
}

TEST(GridHooks, CellClicksReachTheScreenAndTheCornerSelectsEveryRow) {
    struct Case {
        TGridType type;
        bool withRows;
        bool allSelected; // after a click on the first title
    };
    const Case cases[] = {
        {gtListBox, true, true},
        {gtInquiry, true, true},
        {gtInquiry, false, false},
        {gtEntry, true, false},
    };
    for (const Case& c : cases) {
        TfZG0003 f(c.type);
        ASSERT_TRUE(f.initOk);
        if (c.withRows) f.fill(kRows);
        f.showActive();
        TktGrid* g = f.grid;
        QList<QPair<int, int>> clicks;
        // OldRowP already holds the clicked row when the screen hears of the click.
        g->OnClickCell = [&](QObject* s, int row, int col) {
            EXPECT_EQ(s, g);
            clicks << qMakePair(row, col);
            EXPECT_EQ(g->OldRowP, row) << "recorded before the screen hears of it";
        };
        if (c.withRows) {
            f.clickCell(cAmt, 2);
            EXPECT_EQ(g->OldRowP, 2);
        }
        // A click on the first title counts as a click on row 0, sets OldRowP to 0 and, in list
        // and inquiry grids that have rows, selects every row.
        f.clickTitle(cRow);
        EXPECT_EQ(g->OldRowP, 0);
        for (int r = 1; r <= 3 && c.withRows; ++r)
            EXPECT_EQ(g->RowSelected(r), c.allSelected) << int(c.type) << " row " << r;
        QList<QPair<int, int>> expected;
        if (c.withRows) expected << qMakePair(2, int(cAmt));
        // The title click reaches the screen in every case, even with no rows.
        expected << qMakePair(0, int(cRow));
        EXPECT_EQ(clicks, expected) << int(c.type);
    }
}

TEST(GridHooks, ACheckBoxClickReachesTheScreenAndStartsTheRowEdit) {
    TfZG0003 f(gtEntry);
    ASSERT_TRUE(f.initOk);
    f.fill(kRows);
    f.showActive();
    TktGrid* g = f.grid;
    QStringList events;
    // Traced: Space on the USEYN cell of row 2 reports column 4, row 2 and the new state 1 first,
    // then starts the row edit. Slot 1 goes from "N" to "Y" and the grid's mode becomes smEdit.
    g->OnCheckBoxClick = [&](QObject* s, int col, int row, bool state) {
        EXPECT_EQ(s, g);
        events << QStringLiteral("Check %1,%2 %3").arg(col).arg(row).arg(state ? 1 : 0);
    };
    g->OnStartRowEdit = [&](QObject*, const QVariant& row, bool&) {
        events << QStringLiteral("StartRow %1").arg(row.toInt());
    };
    g->setFocus();
    g->goCell(cUse, 2);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(events, (QStringList{"Check 4,2 1", "StartRow 2"}));
    EXPECT_EQ(g->TextArray[cUse][1].toString(), QStringLiteral("Y"));
    EXPECT_TRUE(g->isRowEditState);
    EXPECT_EQ(g->GetCurStateMode(), smEdit);
}

TEST(GridHooks, EnteringAndLeavingReachTheScreenOncePerVisit) {
    struct Case {
        TGridType type;
        bool withRows;
        int enters;
    };
    const Case cases[] = {
        {gtEntry, true, 1}, {gtEditOnly, true, 1}, {gtEditOnly, false, 0}, // nothing to enter
    };
    for (const Case& c : cases) {
        TfZG0003 f(c.type);
        ASSERT_TRUE(f.initOk);
        if (c.withRows) f.fill(kRows);
        // A second focus target owned by the form, so it goes away with the form on each pass.
        auto* other = new QLineEdit(&f);
        other->move(400, 470);
        int enters = 0, exits = 0;
        f.grid->OnEnter = [&](QObject* s) {
            EXPECT_EQ(s, f.grid);
            ++enters;
        };
        f.grid->OnExit = [&](QObject* s) {
            EXPECT_EQ(s, f.grid);
            ++exits;
        };
        // The focus goes elsewhere before the window is shown, so that showing the window cannot
        // count as an entry into the grid.
        other->setFocus();
        f.showActive();
        QTRY_VERIFY(other->hasFocus());
        // This is the one entry counted; the edit-only grid without rows counts none, yet still
        // reports its exit below.
        f.grid->setFocus();
        QTRY_VERIFY(f.grid->hasFocus());
        if (c.withRows) {
            // The cell editor taking the focus is no exit, nor its return a second entry.
            f.grid->goCell(cName, 1);
            QTest::keyClick(f.grid, 'x');
            ASSERT_TRUE(f.grid->EditorOpen());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        EXPECT_EQ(enters, c.enters) << int(c.type);
        EXPECT_EQ(exits, 0) << int(c.type);
        // Moving the focus to the other edit is the single exit in every case.
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        EXPECT_EQ(exits, 1) << int(c.type);
    }
}

// ---- linked areas and the numbering search ----

TEST(GridHooks, FillingAFocusedLinkedEditLeavesTheAreaClean) {
    struct Case {
        bool numeric; // which linked edit has the focus
    };
    for (const Case c : {Case{false}, Case{true}}) {
        TfZG0003 f(gtListBox, etOutARec);
        ASSERT_TRUE(f.initOk);
        // More decimals than the numeric edit shows: its text reads back as another number.
        f.fill({{1, QStringLiteral("a"), 12.34567}, {2, QStringLiteral("b"), 7.654321}});
        f.showActive();
        // Each pass focuses one of the two linked edits, and OnChange counts any change that the
        // fill makes to it.
        TkcLineEdit* focused = c.numeric ? static_cast<TkcLineEdit*>(f.L_AMT) : f.L_NAME;
        int changes = 0;
        focused->OnChange = [&](QObject*) { ++changes; };
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        // Moving to row 2 fills the linked area from that row: NAME gets "b", and the numeric edit
        // keeps the full 7.654321 as its previous value even though its text shows fewer decimals.
        // Neither the area nor the edits end up dirty, no change is reported, loading is over and
        // the navigator stays in browse.
        f.grid->goCell(cName, 2);
        ASSERT_EQ(f.grid->CursorRow(), 2);
        EXPECT_EQ(f.L_NAME->Text(), QStringLiteral("b")) << c.numeric;
        EXPECT_NEAR(f.L_AMT->PriviousValue(), 7.654321, 1e-9) << c.numeric;
        EXPECT_FALSE(f.LR->Dirty()) << c.numeric;
        EXPECT_FALSE(f.L_NAME->Dirty()) << c.numeric;
        EXPECT_FALSE(f.L_AMT->Dirty()) << c.numeric;
        EXPECT_EQ(changes, 0) << c.numeric;
        EXPECT_FALSE(focused->IsLoading()) << "typing is tracked again";
        EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);
    }
}

TEST(GridHooks, TheNumberingSearchComparesValuesAsText) {
    struct Case {
        QVariant search;
        int cursorRow;
        int found;
    };
    const Case cases[] = {
        {5, 4, 1},
        {QStringLiteral("5"), 4, 1},
        {5.0, 4, 1},
        {QStringLiteral("7"), 4, 2},
        {7, 2, -1}, // only rows above the cursor's
        {9, 4, -1},
        // Texts that read as the same number are still other texts.
        {QStringLiteral("5.0"), 4, -1},
        {QStringLiteral("05"), 4, 3},
        {QStringLiteral("05"), 3, -1},
    };
    TfZG0003 f(gtListBox);
    // The AMT slots hold a double, a text and a text with a leading zero; NAME is left empty.
    f.fill({{1, QString(), 5.0},
            {2, QString(), QStringLiteral("7")},
            {3, QString(), QStringLiteral("05")}});
    for (const Case& c : cases) {
        // Set directly, without moving to a cell; the search looks only at rows above this one.
        f.grid->CurrentDataRow = c.cursorRow;
        // The column is passed one-based. Traced: 5, "5" and 5.0 all read as "5" and match row 1;
        // 7 from row 2 checks only row 1 and finds nothing; "5.0" is not the text "5"; "05"
        // matches row 3 only when the cursor is below it.
        EXPECT_EQ(f.grid->AutoSearchColumnData(cAmt + 1, c.search), c.found)
            << c.search.toString().toStdString() << " from " << c.cursorRow;
    }
}

// ---- widths ----

TEST(GridHooks, InitWidensTheFirstColumnOfItsOwnCopy) {
    TfZG0003 f(gtListBox);
    ASSERT_TRUE(f.initOk);
    // The screen's list widened its first column once when it was built; the grid's copy once
    // more; the other columns keep their declared widths.
    EXPECT_EQ(f.cols.itemAt(0)->Width, 45);
    const int expected[] = {50, 90, 90, 90, 60, 90};
    for (int c = 0; c < f.grid->ColCount(); ++c) {
        EXPECT_EQ(f.grid->GridColAttrs().itemAt(c)->Width, expected[c]) << "column " << c;
        EXPECT_EQ(f.grid->columnWidth(c), expected[c]) << "column " << c;
    }
    // A second init starts again from the screen's list.
    ASSERT_TRUE(f.grid->init(&f.gridAttr, &f.cols));
    EXPECT_EQ(f.grid->columnWidth(0), 50);
    EXPECT_EQ(f.cols.itemAt(0)->Width, 45);
}

// Codes, numbers, amounts and dates of the first page show whole, whatever width the screen gave
// their column; names and free texts keep theirs and may end in "…".
TEST(GridHooks, LoadedValuesShowWholeFreeTextsKeepTheirWidth) {
    struct Column {
        const char* field;
        ColumnOptions options;
        QStringList values; // one per row
        // Whether, after loading, the column's width equals the widest of its cell texts.
        bool widened;
    };
    // Dates, amounts, all-digit texts and the popup code column widen. The company name with
    // spaces keeps its width, and so does the column that mixes a code with a name.
    const std::vector<Column> columns = {
        {"DAT", {.dataType = dttDate}, {QStringLiteral("20261215"), {}}, true},
        {"AMT",
         {.dataType = dttNumeric, .mask = QStringLiteral("#,##0")},
         {QStringLiteral("1234567"), QStringLiteral("5")},
         true},
        // Judged by their texts: agency codes, waybill numbers.
        {"BIZSAB", {}, {QStringLiteral("100011"), QStringLiteral("100012")}, true},
        {"DUNCDE", {}, {QStringLiteral("6012345678901"), {}}, true},
        {"CUSNME", {}, {QStringLiteral("가나다라 국제특송 주식회사"), QStringLiteral("K")}, false},
        {"MIXED", {}, {QStringLiteral("100011"), QStringLiteral("서울 본사")}, false},
        // A code picked from a code search is a code whatever it reads.
        {"GUKGAA",
         {.input = itPopup,
          .popup = ptDefault,
          .query = PopupQuery(QStringLiteral("Select GUKGAA[코드], GUKNME[코드명] from R001"))},
         {QStringLiteral("대한민국코드"), {}},
         true},
    };
    // A bare panel and grid that are never shown; widths are read without a window.
    TkcPanel area;
    TkcGridAttr gridAttr;
    gridAttr.ParentArea = &area;
    gridAttr.GridType = gtListBox;
    gridAttr.EntryType = etNone;
    TkcGridColAttrs cols;
    for (const Column& c : columns)
        cols.add(gridColumn(QStringLiteral("가"), QString::fromLatin1(c.field), 12, c.options));
    TktGrid grid(&area);
    ASSERT_TRUE(grid.init(&gridAttr, &cols));
    // Widths as init left them, which is the baseline that fitting compares against.
    std::vector<int> before;
    for (size_t c = 0; c < columns.size(); ++c)
        before.push_back(grid.columnWidth(int(c)));
    grid.ClearAllTextArray();
    for (int r = 0; r < 2; ++r) {
        // Row 0's slots exist after the clear; each further row needs a new row of slots first.
        if (r > 0) grid.NewRowTextArray();
        for (size_t c = 0; c < columns.size(); ++c)
            grid.SetCellOfTextArray(columns[c].values[r], int(c), r);
    }
    // The fitting happens on this load from the slots, two rows.
    ASSERT_EQ(grid.SelectFromSelf(), 2);
    for (size_t c = 0; c < columns.size(); ++c) {
        SCOPED_TRACE(columns[c].field);
        int widest = 0;
        for (int r = 0; r < 2; ++r)
            widest = std::max(widest, TextFit::cellWidth(grid, grid.model()->index(r, int(c))));
        ASSERT_GT(widest, before[c]) << "the value is wider than the column the screen gave";
        if (columns[c].widened)
            EXPECT_EQ(grid.columnWidth(int(c)), widest);
        else
            EXPECT_EQ(grid.columnWidth(int(c)), before[c]);
    }
    // A column already wide enough keeps its width: the screen's width is the least.
    grid.setColumnWidth(0, 400);
    ASSERT_EQ(grid.SelectFromSelf(), 2);
    EXPECT_EQ(grid.columnWidth(0), 400);
}

} // namespace
