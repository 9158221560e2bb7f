// The grid's hooks on real widgets: title clicks that sort, the screen's say on editing a cell,
// cell and check-box clicks, entering and leaving, the fill of a linked area, the numbering
// search and the column widths init gives. Part of the grid test program, whose environment
// (GridTest.cpp) starts the application; nothing here runs a statement.

#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "tests/support/QtPrint.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <vector>

namespace {

// 행번 | NAME | AMT "#,##0" | DAT date | USEYN check box | NOTE read-only
enum Col { cRow, cName, cAmt, cDat, cUse, cNote };

// One grid on one area; a linked grid also gets the record area that shows its current row.
class TfZG0003 : public TSuperForm {
public:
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
        cols.add(gridColumn(QStringLiteral("일자"), QStringLiteral("DAT"), 90,
                            {.dataType = dttDate}));
        cols.add(
            gridColumn(QStringLiteral("사용"), QStringLiteral("USEYN"), 60, {.dataType = dttBool}));
        cols.add(
            gridColumn(QStringLiteral("비고"), QStringLiteral("NOTE"), 90, {.readOnly = true}));
        initOk = grid->init(&gridAttr, &cols);
    }

    void showActive() {
        show();
        activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }

    // The rows as if loaded: slots and cells, one blank row after them in an entry grid.
    void fill(const std::vector<QVariantList>& rows) {
        const int n = static_cast<int>(rows.size());
        const int blank = gridAttr.GridType == gtEntry ? 1 : 0;
        grid->SetRowCount(n + blank + 1);
        for (auto& column : grid->TextArray)
            column.assign(static_cast<size_t>(n + blank), QVariant());
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < rows[static_cast<size_t>(r)].size(); ++c)
                grid->SetCellOfTextArray(rows[static_cast<size_t>(r)][c], c, r);
        grid->SetRecordCount(n);
    }

    QStringList column(int c) const {
        QStringList texts;
        for (int r = 1; r < grid->RowCount(); ++r)
            texts << grid->CellText(c, r);
        return texts;
    }
    QStringList slotTexts(int c) const {
        QStringList texts;
        for (const QVariant& v : grid->TextArray[static_cast<size_t>(c)])
            texts << TktGrid::SlotText(v);
        return texts;
    }

    void clickTitle(int c) {
        QHeaderView* header = grid->horizontalHeader();
        const int x = header->sectionViewportPosition(c) + header->sectionSize(c) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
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

const std::vector<QVariantList> kRows = {
    {1, QStringLiteral("b"), QStringLiteral("1,000"), QStringLiteral("20240301"),
     QStringLiteral("Y"), QStringLiteral("n1")},
    {2, QStringLiteral("a"), QStringLiteral("9"), QStringLiteral("20231231"), QStringLiteral("N"),
     QStringLiteral("n2")},
    {3, QStringLiteral("c"), QStringLiteral("25"), QStringLiteral("20240105"), QStringLiteral("N"),
     QStringLiteral("n3")},
};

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
        TkcLineEdit* focused = c.numeric ? static_cast<TkcLineEdit*>(f.L_AMT) : f.L_NAME;
        int changes = 0;
        focused->OnChange = [&](QObject*) { ++changes; };
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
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
    f.fill({{1, QString(), 5.0}, {2, QString(), QStringLiteral("7")},
            {3, QString(), QStringLiteral("05")}});
    for (const Case& c : cases) {
        f.grid->CurrentDataRow = c.cursorRow;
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

} // namespace
