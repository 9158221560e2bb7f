// The data grid on real widgets against the real data server: loading by pages, the edit cycle
// and its events, saving and deleting rows, key changes, code checks, key numbering, linked
// areas and cell navigation, through screens made for these tests on tables the tests create.

#include "framework/grid/Grid.h"
#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/TextFit.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/QtPrint.h"
#include "tests/support/StatementLog.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Exercises TktGrid against the live data server through TfZG0001: a master area on ZGR_MST above
// a grid-only detail area on ZGR_DTL, plus a linked record area when built with etOutARec. The
// fixture makes both tables and two I102 departments once per suite and empties the tables before
// each test. seed() writes detail rows whose values follow from their SER, and dtl() reads them
// back in the SER|QTY|NOTE form the statement tests compare with. Tests that type go through
// showActive and type(), because keys need an active window and the first key opens the cell
// editor. The GridValueWidths tests build bare inquiry lists on a panel instead.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Opened at once and owned by the caller. Where a call passes open(sql).get(), the dataset goes at
// the end of that statement, and the grid keeps the rows it read.
std::unique_ptr<RemoteDataset> open(const QString& sql) {
    auto ds = std::make_unique<RemoteDataset>(&fKDM->db);
    ds->setSql(sql);
    ds->open();
    return ds;
}

// The place of an area's edit on its row.
QRect onRow(int row) {
    // Rows are 24 pixels apart from y 4: row 0 at 4, row 2 at 52.
    return {100, 4 + 24 * row, 120, 21};
}

// The first key opens the cell editor, the others go to the editor that has the focus.
void type(TktGrid* g, const QString& text) {
    // The target is chosen per key: the grid while no editor is open, so the first key opens the
    // editor, then the focused editor. toLatin1 limits it to Latin-1 text, which is all the tests
    // type.
    for (const QChar ch : text) {
        QWidget* target = g->EditorOpen() ? QApplication::focusWidget() : g;
        QTest::keyClick(target, ch.toLatin1());
    }
}

// Ordered by name, so the popup lists departments by name.
const QString kDeptQuery =
    QStringLiteral("Select DPTCDE[코드], DPTNME[코드명] from I102 ORDER BY DPTNME");

// A master record area on ZGR_MST and a detail area on ZGR_DTL whose rows are typed in a grid:
// 행번 | MSTCDE (hidden) | SER | DPTCDE code | DPTNME name | QTY | AMT = QTY * 2 | NOTE
enum Col { cRow, cMst, cSer, cDpt, cDptName, cQty, cAmt, cNote };

// The screen under test. Col values are the 0-based columns of goCell, CellText, TextArray and the
// edit events, while Cell, getGridColAttr and CurrentDataCol count from 1. So the quantity is
// goCell(cQty, r), Cell(cQty + 1, r) and CurrentDataCol 6. Rows count from 1 outside TextArray,
// row 0 being the titles.
class TfZG0001 : public TSuperForm {
public:
    // autoKey turns on automatic numbering of SER; the grid and entry types choose inquiry, list
    // or entry behaviour and whether the linked record area is built.
    explicit TfZG0001(bool autoKey, TGridType type = gtEntry, TEntryType entry = etInARec) {
        setObjectName(QStringLiteral("fZG0001"));
        resize(900, 600);
        CA = new TkcNavigator(this);
        CA->move(0, 560);
        kcNavi = CA;
        CA->SetDataSource(&fKDM->db);
        MR = new TkcPanel(this);
        MR->setGeometry(0, 0, 900, 60);
        // The master's key edit; load() writes the master code into it.
        MSTCDE = textEdit(MR, QStringLiteral("MSTCDE"), QStringLiteral("MSTCDE"),
                          {.at = onRow(0), .type = ftPrimaryKey});
        mrAttr.AreaMode = amMR;
        mrAttr.Navigator = CA;
        mrAttr.TableName = QStringLiteral("ZGR_MST");
        MR->init(mrAttr);
        DG = new TkcPanel(this);
        DG->setGeometry(0, 70, 900, 300);
        dgAttr.AreaMode = amDG;
        dgAttr.AreaType = atGridOnly;
        dgAttr.Navigator = CA;
        dgAttr.TableName = QStringLiteral("ZGR_DTL");
        // Ties the detail area to the master: a new row takes MSTCDE from it, and deleting the
        // server's last detail row takes the master too.
        dgAttr.MasterArea = MR;
        DG->init(dgAttr);
        // Built only for etOutARec, since init refuses an entry grid of that type without a linked
        // area.
        if (entry == etOutARec) {
            LR = new TkcPanel(this);
            LR->setGeometry(0, 380, 900, 170);
            L_SER = textEdit(LR, QStringLiteral("SER"), QStringLiteral("SER"),
                             {.at = onRow(0), .type = ftPrimaryKey});
            L_NOTE = textEdit(LR, QStringLiteral("NOTE"), QStringLiteral("NOTE"), {.at = onRow(1)});
            auto* inner = new QWidget(LR);
            inner->setGeometry(400, 0, 200, 100);
            // Made on MR and then moved into a plain widget inside LR. It is a descendant of LR
            // but not one of the area's own edits, so it must stay empty when the area follows the
            // grid.
            L_INNER_NOTE =
                textEdit(MR, QStringLiteral("NOTE"), QStringLiteral("NOTE"), {.at = onRow(2)});
            L_INNER_NOTE->setParent(inner);
            lrAttr.AreaMode = amDR;
            lrAttr.Navigator = CA;
            lrAttr.TableName = QStringLiteral("ZGR_DTL");
            LR->init(lrAttr);
        }
        grid = new TktGrid(DG);
        grid->setObjectName(QStringLiteral("grid"));
        grid->setGeometry(0, 0, 900, 300);

        gridAttr.ParentArea = DG;
        gridAttr.GridType = type;
        gridAttr.EntryType = entry;
        // Null unless the linked area was built.
        gridAttr.LinkWorkR = LR;
        cols.add(gridColumn(QStringLiteral("행번"), QStringLiteral("ROWNO"), 90,
                            {.readOnly = true,
                             .input = itAutoRowCount,
                             .type = ftNone,
                             .transaction = ttNone,
                             .dataType = dttNumeric,
                             .primarySort = true}));
        // Hidden, so Tab and Left skip it, but statements still send it as part of the key.
        cols.add(gridColumn(QStringLiteral("마스터"), QStringLiteral("MSTCDE"), 90,
                            {.visible = false, .readOnly = true, .type = ftMasterForeignKey}));
        // Length 3 caps automatic numbering at 999; see ANewRowIsNumberedWithinTheKeysLength.
        cols.add(gridColumn(
            QStringLiteral("순번"), QStringLiteral("SER"), 90,
            {.type = ftPrimaryKey, .dataType = dttNumeric, .length = 3, .keyAutoSearch = autoKey}));
        cols.add(gridColumn(
            QStringLiteral("부서"), QStringLiteral("DPTCDE"), 90,
            {.input = itPopup, .type = ftForeignKey, .popup = ptDefault, .query = kDeptQuery}));
        cols.add(gridColumn(
            QStringLiteral("부서명"), QStringLiteral("DPTNME"), 90,
            {.readOnly = true, .input = itNone, .type = ftForeignKeyName, .transaction = ttNone}));
        // The picture applies to DisplayText; TextArray and Cell keep the number without
        // separators.
        cols.add(gridColumn(QStringLiteral("수량"), QStringLiteral("QTY"), 90,
                            {.dataType = dttNumeric, .mask = QStringLiteral("#,##0")}));
        // Computed by the grid and sent in statements: QTY 77 gives 154, twice the quantity, as
        // seed also writes it.
        cols.add(gridColumn(QStringLiteral("금액"), QStringLiteral("AMT"), 90,
                            {.readOnly = true,
                             .input = itAutoCal,
                             .dataType = dttNumeric,
                             .calculate = QStringLiteral("[5]*<2>")}));
        // Required, so chkTransValidation refuses an empty note; the table holds at most eight
        // characters.
        cols.add(
            gridColumn(QStringLiteral("비고"), QStringLiteral("NOTE"), 90, {.required = true}));
        initOk = grid->init(&gridAttr, &cols);
    }

    // Key clicks need the active window, so this waits for activation; an ASSERT here returns from
    // this member only.
    void showActive() {
        show();
        activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }

    // The detail rows of one master, in key order.
    int load(const QString& mst, const QString& tail = QString()) {
        // Set first so the loaded rows and any new row belong to this master.
        MSTCDE->SetText(mst);
        // tail follows ORDER BY SER, as in LIMIT 5 or DESC LIMIT 6. The department name comes from
        // the join, so a page read without it has none.
        auto ds = open(QStringLiteral("SELECT D.*, I.DPTNME FROM ZGR_DTL D LEFT JOIN I102 I ON "
                                      "I.DPTCDE = D.DPTCDE WHERE MSTCDE = '%1' ORDER BY SER %2")
                           .arg(mst, tail));
        // Returns what SelectFromDB2 returns, which the tests compare with the number of rows
        // loaded.
        return grid->SelectFromDB2(ds.get());
    }

    TkcNavigator* CA;
    TkcPanel* MR;
    TkcPanel* DG;
    TkcPanel* LR = nullptr;
    TkcEdit* MSTCDE;
    TkcEdit* L_SER = nullptr;
    TkcEdit* L_NOTE = nullptr;
    TkcEdit* L_INNER_NOTE = nullptr;
    TkcAreaAttr mrAttr, dgAttr, lrAttr;
    TktGrid* grid;
    TkcGridAttr gridAttr;
    TkcGridColAttrs cols;
    bool initOk = false;
};

class GridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ZGR_MST (MSTCDE VARCHAR(10) NOT NULL, "
                            "PRIMARY KEY (MSTCDE)) DEFAULT CHARSET=utf8mb4"));
        // NOTE holds eight characters, which the failing key change below relies on.
        exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS ZGR_DTL (MSTCDE VARCHAR(10) NOT NULL, SER INT NOT NULL, "
            "DPTCDE VARCHAR(10) NOT NULL DEFAULT '', QTY DECIMAL(12,2) NOT NULL DEFAULT 0, AMT "
            "DECIMAL(12,2) NOT NULL DEFAULT 0, NOTE VARCHAR(8) NOT NULL DEFAULT '', PRIMARY KEY "
            "(MSTCDE, SER)) DEFAULT CHARSET=utf8mb4"));
        // Deleted first so the insert cannot collide with departments an earlier run left.
        exec(QStringLiteral("DELETE FROM I102 WHERE DPTCDE IN ('20Z1', 'Z902')"));
        exec(QStringLiteral("INSERT INTO I102 (DPTCDE, DPTNME) VALUES ('20Z1', '시험부서'), "
                            "('Z902', '다른부서')"));
    }
    static void TearDownTestSuite() {
        exec(QStringLiteral("DROP TABLE IF EXISTS ZGR_MST"));
        exec(QStringLiteral("DROP TABLE IF EXISTS ZGR_DTL"));
        // Only the two test departments are removed.
        exec(QStringLiteral("DELETE FROM I102 WHERE DPTCDE IN ('20Z1', 'Z902')"));
    }
    // Both tables are emptied before each test. The departments are not reset, so a test that
    // changes one puts it back itself.
    void SetUp() override {
        exec(QStringLiteral("DELETE FROM ZGR_MST"));
        exec(QStringLiteral("DELETE FROM ZGR_DTL"));
    }
    // INSERT IGNORE lets a master be seeded twice. Detail i gets department 20Z1, QTY 10i, AMT 20i
    // and NOTE ni, so i = 3 gives 30, 60 and n3.
    static void seed(const QString& mst, int count) {
        exec(QStringLiteral("INSERT IGNORE INTO ZGR_MST VALUES (?)"), {mst});
        for (int i = 1; i <= count; ++i)
            exec(QStringLiteral("INSERT INTO ZGR_DTL VALUES (?, ?, '20Z1', ?, ?, ?)"),
                 {mst, i, i * 10, i * 20, QStringLiteral("n%1").arg(i)});
    }
    // Each row as SER|QTY|NOTE joined by spaces, the decimals with their two places, as in
    // 2|20.00|n2.
    static QString dtl(const QString& mst) {
        return rows(QStringLiteral("SELECT SER, QTY, NOTE FROM ZGR_DTL WHERE MSTCDE = '%1' "
                                   "ORDER BY SER")
                        .arg(mst))
            .join(QLatin1Char(' '));
    }
};

// ---- model, numbering and loading ----

TEST_F(GridTest, LoadsPagesAndAppendsTheNextWithNumberingAndValueForms) {
    // Twelve rows arrive in pages of five, five and two.
    seed(QStringLiteral("M1"), 12);
    TfZG0001 f(false, gtInquiry, etNone);
    ASSERT_TRUE(f.initOk);
    TktGrid* g = f.grid;
    EXPECT_EQ(f.load(QStringLiteral("M1"), QStringLiteral("LIMIT 5")), 5);
    EXPECT_EQ(g->RecordCount(), 5);
    EXPECT_EQ(g->RowCount(), 6); // the title row and five rows
    EXPECT_EQ(g->Cell(1, 0), QStringLiteral("행번"));
    auto page = open(QStringLiteral("SELECT * FROM ZGR_DTL WHERE MSTCDE = 'M1' ORDER BY SER "
                                    "LIMIT 5 OFFSET 5"));
    // Returns the grid's row count after the page, titles included: 5 records plus 5 give 11 rows,
    // and the last 2 give 13. An empty page returns 0 and changes nothing.
    EXPECT_EQ(g->NextRefreshSelectData(page.get()), 11);
    auto third = open(QStringLiteral("SELECT * FROM ZGR_DTL WHERE MSTCDE = 'M1' ORDER BY SER "
                                     "LIMIT 5 OFFSET 10"));
    EXPECT_EQ(g->NextRefreshSelectData(third.get()), 13);
    EXPECT_EQ(g->RecordCount(), 12);
    // An inquiry grid keeps no blank row, so each column holds exactly the 12 records.
    ASSERT_EQ(g->TextArray[cSer].size(), 12u);
    for (int r = 0; r < 12; ++r) {
        // The row-number column is numbered across pages, 1 to 12.
        EXPECT_EQ(g->TextArray[cRow][size_t(r)].toInt(), r + 1);
        EXPECT_EQ(g->TextArray[cSer][size_t(r)].toDouble(), r + 1);
        EXPECT_EQ(g->Cell(cSer + 1, r + 1), QString::number(r + 1));
    }
    // Numbers are kept without separators and shown with the picture; inquiry grids are read only.
    EXPECT_EQ(g->TextArray[cQty][11].toDouble(), 120.0);
    EXPECT_EQ(g->DisplayText(cQty, 12), QStringLiteral("120"));
    EXPECT_EQ(g->FindCi(QStringLiteral("QTY")), cQty);
    // Field names are matched with their case as given.
    EXPECT_EQ(g->FindCi(QStringLiteral("qty")), -1);
    EXPECT_EQ(g->ColCountOfTextArray(), 7);
    EXPECT_TRUE(f.cols.itemAt(cNote)->ReadOnly);
    EXPECT_EQ(g->VisibleFirstCol(), -1);
    // An empty page changes nothing.
    auto empty = open(QStringLiteral("SELECT * FROM ZGR_DTL WHERE 1 = 0"));
    EXPECT_EQ(g->NextRefreshSelectData(empty.get()), 0);
    EXPECT_EQ(g->RecordCount(), 12);
}

// Loaded rows are read from their result set, which the grid keeps after the dataset is gone,
// until a column is asked for whole; whichever way a cell is reached it holds the same.
TEST_F(GridTest, LoadedRowsReadTheSameWhicheverWayTheyAreReached) {
    seed(QStringLiteral("M1"), 6);
    TfZG0001 f(false, gtInquiry, etNone);
    ASSERT_TRUE(f.initOk);
    TktGrid* g = f.grid;
    ASSERT_EQ(f.load(QStringLiteral("M1"), QStringLiteral("LIMIT 4")), 4);
    {
        // Opened in a block so the dataset is gone before its cells are read below.
        auto page = open(QStringLiteral("SELECT * FROM ZGR_DTL WHERE MSTCDE = 'M1' AND SER > 4"));
        ASSERT_EQ(g->NextRefreshSelectData(page.get()), 7);
    }
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g->GetCellOfTextArray(cQty, r).toDouble(), (r + 1) * 10);
        EXPECT_EQ(g->DisplayText(cNote, r + 1), QStringLiteral("n%1").arg(r + 1));
        EXPECT_EQ(g->GetCellOfTextArray(cDptName, r).toString(),
                  r < 4 ? QStringLiteral("시험부서") : QString()); // the second page lacks it
    }
    // One cell set: its column is made, the others still read as loaded.
    g->SetCellOfTextArray(QStringLiteral("x"), cNote, 5);
    EXPECT_EQ(g->Cell(cNote + 1, 6), QStringLiteral("x"));
    EXPECT_EQ(g->Cell(cNote + 1, 5), QStringLiteral("n5"));
    // AMT was never set and still reads the loaded 120 for SER 6.
    EXPECT_EQ(g->TextArray[cAmt][5].toDouble(), 120.0);
    EXPECT_EQ(g->Cell(cAmt + 1, 6), QStringLiteral("120"));
    // The values kept over a reload and put back; the cells show what the reload gave.
    const TktSlotColumns kept = g->TextArray;
    ASSERT_EQ(f.load(QStringLiteral("M1"), QStringLiteral("DESC LIMIT 6")), 6);
    g->TextArray = kept;
    EXPECT_EQ(g->TextArray[cNote][5].toString(), QStringLiteral("x"));
    EXPECT_EQ(g->GetCellOfTextArray(cSer, 0).toDouble(), 1.0);
    // The first row shows 6 from the descending reload, while the copy put back holds 1 for its
    // stored key.
    EXPECT_EQ(g->Cell(cSer + 1, 1), QStringLiteral("6"));
}

TEST_F(GridTest, RowsInsertedOnTopPushTheOthersDownWithTheirTextsAndTheCursor) {
    seed(QStringLiteral("M1"), 6);
    TfZG0001 f(false, gtInquiry, etNone);
    ASSERT_TRUE(f.initOk);
    TktGrid* g = f.grid;
    // Three of six rows, with the cursor on row 2.
    ASSERT_EQ(f.load(QStringLiteral("M1"), QStringLiteral("LIMIT 3")), 3);
    g->goCell(cNote, 2);
    ASSERT_EQ(g->CursorRow(), 2);
    auto newest = open(QStringLiteral("SELECT * FROM ZGR_DTL WHERE MSTCDE = 'M1' AND SER > 4 "
                                      "ORDER BY SER DESC"));
    // Two rows, SER 6 then 5, go above the three loaded, giving 6, 5, 1, 2, 3; the return is the
    // count inserted.
    EXPECT_EQ(g->InsertRowsOnTop(newest.get()), 2);
    EXPECT_EQ(g->RecordCount(), 5);
    EXPECT_EQ(g->RowCount(), 6);
    const int order[] = {6, 5, 1, 2, 3};
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g->TextArray[cSer][size_t(r)].toDouble(), order[r]);
        EXPECT_EQ(g->TextArray[cNote][size_t(r)].toString(), QStringLiteral("n%1").arg(order[r]));
        EXPECT_EQ(g->Cell(cSer + 1, r + 1), QString::number(order[r]));
        EXPECT_EQ(g->DisplayText(cQty, r + 1), QString::number(order[r] * 10));
    }
    // The cursor stays on its row, now two further down.
    EXPECT_EQ(g->CursorRow(), 4);
    EXPECT_EQ(g->Cell(cNote + 1, g->CursorRow()), QStringLiteral("n2"));
    auto none = open(QStringLiteral("SELECT * FROM ZGR_DTL WHERE 1 = 0"));
    // No rows: returns 0 and the record count stays 5.
    EXPECT_EQ(g->InsertRowsOnTop(none.get()), 0);
    EXPECT_EQ(g->RecordCount(), 5);
}

TEST_F(GridTest, NumbersShowTheTextTheirValueGivesWhateverFormTheServerSendsThemIn) {
    // DECIMAL(12,2) comes with its two places; the cell shows the value without redundant zeros.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"1234", "1234"},   {"-12.5", "-12.5"}, {"0", "0"},
                 {"0.5", "0.5"},     {"7.25", "7.25"},   {"-0.05", "-0.05"},
                 {"100.1", "100.1"}, {"-3", "-3"},       {"9999999999.99", "9999999999.99"}};
    exec(QStringLiteral("INSERT INTO ZGR_MST VALUES ('N1')"));
    int ser = 0;
    // Each value is bound as a decimal and stored with two places.
    for (const auto& c : cases)
        exec(
            QStringLiteral("INSERT INTO ZGR_DTL (MSTCDE, SER, QTY, NOTE) VALUES ('N1', ?, ?, 'n')"),
            {++ser, SqlValue::decimal(QString::fromLatin1(c.stored))});
    TfZG0001 f(false, gtInquiry, etNone);
    ASSERT_TRUE(f.initOk);
    ASSERT_EQ(f.load(QStringLiteral("N1")), ser);
    for (int r = 0; r < ser; ++r) {
        SCOPED_TRACE(cases[r].stored);
        EXPECT_EQ(f.grid->Cell(cQty + 1, r + 1), QString::fromLatin1(cases[r].shown));
        // The cell shows exactly what SlotText makes of the stored value.
        EXPECT_EQ(f.grid->Cell(cQty + 1, r + 1),
                  TktGrid::SlotText(f.grid->TextArray[cQty][size_t(r)]));
        EXPECT_EQ(f.grid->Cell(cSer + 1, r + 1), QString::number(r + 1));
    }
}

TEST_F(GridTest, AnEntryGridKeepsABlankRowForTheNextRecord) {
    seed(QStringLiteral("M1"), 3);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    EXPECT_EQ(f.load(QStringLiteral("M1")), 3);
    // Three records plus the title row and the blank row give 5 rows. The blank row has its own
    // slot in TextArray, 4 in all, and shows ▶ in its row-number cell.
    EXPECT_EQ(g->RowCount(), 5);
    EXPECT_EQ(g->TextArray[0].size(), 4u);
    EXPECT_EQ(g->Cell(1, 4), QStringLiteral("▶"));
    // Counting again includes the blank row.
    EXPECT_EQ(g->RecountRecords(), 4);
    EXPECT_EQ(f.load(QStringLiteral("NONE")), 0);
    // No records: the title row and a blank row numbered 1.
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cell(1, 1), QStringLiteral("1"));
    EXPECT_EQ(g->TextArray[0][0].toString(), QStringLiteral("1"));
}

TEST_F(GridTest, InitRefusesALinkedEntryGridWithoutItsArea) {
    ScopedMsgDlgAnswers answers;
    TktGrid g;
    TkcGridAttr attr;
    TkcGridColAttrs cols;
    // Three attribute sets are each refused with a message: a null one, one without a parent area,
    // and an entry grid with etOutARec but no linked area. A list grid with the same attributes
    // passes without one, so three messages in all.
    EXPECT_FALSE(g.init(nullptr, &cols));
    EXPECT_FALSE(g.init(&attr, &cols));
    TkcPanel area;
    attr.ParentArea = &area;
    attr.EntryType = etOutARec;
    EXPECT_FALSE(g.init(&attr, &cols));
    attr.GridType = gtListBox;
    EXPECT_TRUE(g.init(&attr, &cols));
    ASSERT_EQ(answers.calls().size(), 3u);
    EXPECT_EQ(answers.calls()[2].caption, QStringLiteral("개발자Error"));
    EXPECT_TRUE(answers.calls()[2].text.startsWith(QStringLiteral("GridType=gtEntry")));
}

// ---- the edit cycle ----

TEST_F(GridTest, TheEditCycleFiresItsEventsInOrderAndARefusedRowStaysInEdit) {
    seed(QStringLiteral("M1"), 3);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    f.load(QStringLiteral("M1"));
    f.showActive();
    g->setFocus();
    QStringList events;
    bool refuse = true;
    g->OnStartRowEdit = [&](QObject*, const QVariant& r, bool&) {
        events << QStringLiteral("StartRow %1").arg(r.toInt());
    };
    g->OnStartCellEdit = [&](QObject*, int c, const QVariant& r, bool&) {
        events << QStringLiteral("StartCell %1,%2").arg(c).arg(r.toInt());
    };
    g->OnEndCellEdit = [&](QObject*, int c, const QVariant& r, bool&) {
        events << QStringLiteral("EndCell %1,%2").arg(c).arg(r.toInt());
    };
    g->OnColChanged = [&](QObject*, int o, int n) {
        events << QStringLiteral("Col %1>%2").arg(o).arg(n);
    };
    g->OnRowCountChanged = [&](QObject*, int o, int n) {
        events << QStringLiteral("RowCount %1>%2").arg(o).arg(n);
    };
    g->OnRowChanged = [&](QObject*, int o, int n) {
        events << QStringLiteral("Row %1>%2").arg(o).arg(n);
    };
    // While refuse is set, the handler moves the cursor back to QTY and cancels, standing for a
    // program that rejects the row. Otherwise it validates and saves the row itself.
    g->OnEndRowEdit = [&](QObject* s, int r, bool& cancel) {
        events << QStringLiteral("EndRow %1").arg(r);
        auto* grid = static_cast<TktGrid*>(s);
        if (refuse) {
            grid->goCell(cQty, grid->CurrentDataRow);
            cancel = true;
            return;
        }
        if (!grid->chkTransValidation(r) || !grid->TransactionRow(r, cancel)) cancel = true;
    };
    g->goCell(cQty, 2);
    events.clear();
    type(g, QStringLiteral("77"));
    // Tab lands on AMT, which is read only, so no editor opens there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(g->CurrentDataCol, cAmt + 1);
    QTest::keyClick(g, Qt::Key_Down);
    // Event columns are 0-based and rows 1-based: StartCell 5,2 is QTY on row 2, and Col 5>6 is
    // the Tab onto AMT.
    EXPECT_EQ(events,
              (QStringList{"StartRow 2", "StartCell 5,2", "EndCell 5,2", "Col 5>6", "EndRow 2"}));
    // Refused: the cursor and the row edit stay, the row is not saved.
    EXPECT_EQ(g->CurrentDataRow, 2);
    EXPECT_EQ(g->CursorRow(), 2);
    EXPECT_TRUE(g->isRowEditState);
    EXPECT_EQ(g->GetCurStateMode(), smEdit);
    // The typed 77 and the recomputed 154 are kept in the row although nothing was saved.
    EXPECT_EQ(g->TextArray[cQty][1].toString(), QStringLiteral("77"));
    EXPECT_EQ(g->TextArray[cAmt][1].toDouble(), 154.0);
    EXPECT_EQ(dtl("M1"), QStringLiteral("1|10.00|n1 2|20.00|n2 3|30.00|n3"));
    events.clear();
    refuse = false;
    QTest::keyClick(g, Qt::Key_Down);
    // Accepted this time: the row ends and the cursor moves on, and the table then holds 77 and
    // AMT 154 for SER 2.
    EXPECT_EQ(events, (QStringList{"EndRow 2", "RowCount 2>3", "Row 2>3"}));
    EXPECT_EQ(g->CursorRow(), 3);
    EXPECT_FALSE(g->isRowEditState);
    EXPECT_EQ(g->GetCurStateMode(), smBrowse);
    EXPECT_EQ(dtl("M1"), QStringLiteral("1|10.00|n1 2|77.00|n2 3|30.00|n3"));
    EXPECT_EQ(rows("SELECT AMT FROM ZGR_DTL WHERE SER = 2"), QStringList{"154.00"});
}

TEST_F(GridTest, AFormulaThatCannotBeEvaluatedIsReportedNotRaised) {
    seed(QStringLiteral("M1"), 1);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    f.load(QStringLiteral("M1"));
    f.showActive();
    g->setFocus();
    QStringList reported;
    g->OnCalcError = [&](QObject*, const QString& m) { reported << m; };
    g->goCell(cQty, 1);
    // A copy of the attributes is changed and set back, replacing the formula used by the next
    // calculation.
    TkcGridColAttr amt = *g->getGridColAttr(cAmt + 1);
    amt.CalculateString = QStringLiteral("<10>/[5]");
    g->setGridColAttr(cAmt + 1, amt);
    type(g, QStringLiteral("0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The error reaches OnCalcError once, and the Tab still moves on to AMT.
    EXPECT_EQ(reported.size(), 1);
    EXPECT_EQ(g->CurrentDataCol, cAmt + 1);
}

// The user's answer to the real message dialog: Enter, the text kept.
ModalWatch answerMessage(QString& text) {
    // The text is captured by reference, so it must outlive the watch; the label is found by its
    // object name, Message.
    return ModalWatch::on<TMessageForm>([&text](TMessageForm* dialog) {
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("Message")))
            text = label->text();
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
    });
}

TEST_F(GridTest, ARowRefusedWithAMessageIsSavedOnceTheMissingValueIsTyped) {
    for (const bool switchAway : {false, true}) {
        SCOPED_TRACE(switchAway ? "away to another window and back" : "the message only");
        // Called again so each pass starts from empty tables.
        SetUp();
        seed(QStringLiteral("M1"), 2);
        exec(QStringLiteral("UPDATE ZGR_DTL SET DPTCDE = '' WHERE SER = 1"));
        TfZG0001 f(false);
        TktGrid* g = f.grid;
        // Makes the department required; row 1's department is emptied above.
        g->getGridColAttr(cDpt + 1)->IsChkPilsoo = true;
        f.load(QStringLiteral("M1"));
        f.showActive();
        g->setFocus();
        int rowEnds = 0;
        g->OnEndRowEdit = [&](QObject*, int r, bool& cancel) {
            ++rowEnds;
            if (!g->chkTransValidation(r) || !g->TransactionRow(r, cancel)) cancel = true;
        };
        g->goCell(cQty, 1);
        type(g, QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QString shown;
        {
            const ModalWatch watch = answerMessage(shown);
            // The refusal's message dialog opens modally inside this key press, and the watch
            // answers it.
            QTest::keyClick(g, Qt::Key_Down);
            EXPECT_TRUE(watch.seen());
        }
        EXPECT_EQ(shown, QStringLiteral("부서 칼럼은 필수입력입니다."));
        // The refusal sends the cursor to the missing department on row 1.
        EXPECT_EQ(g->CursorRow(), 1);
        EXPECT_EQ(g->CursorCol(), cDpt);
        if (switchAway) {
            QWidget other;
            other.resize(200, 100);
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        // Back to the screen, as the window system brings it back.
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // The grid must have the focus back before typing, or the keys would go elsewhere.
        ASSERT_TRUE(QTest::qWaitFor([g] { return g->hasFocus(); }));
        // The missing code, then Tab through the row into the next one.
        type(g, QStringLiteral("20Z1"));
        // Tabs through the row's remaining cells, at most six, until the row ends. rowEnds 2
        // counts the refused end and the saved one.
        for (int i = 0; i < 6 && g->CursorRow() == 1; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(g->CursorRow(), 2);
        EXPECT_EQ(rowEnds, 2);
        EXPECT_EQ(g->GetCurStateMode(), smBrowse);
        EXPECT_EQ(rows("SELECT SER, DPTCDE, QTY FROM ZGR_DTL ORDER BY SER"),
                  (QStringList{"1|20Z1|5.00", "2|20Z1|20.00"}));
    }
}

TEST_F(GridTest, AClickFromOutsideTheGridMovesOnFromTheRowTheCursorWasOn) {
    seed(QStringLiteral("M1"), 2);
    for (const int from : {1, 2}) {
        SCOPED_TRACE(from);
        TfZG0001 f(false);
        TktGrid* g = f.grid;
        f.load(QStringLiteral("M1"));
        f.showActive();
        g->setFocus();
        g->goCell(cNote, from);
        // The focus is moved out of the grid before the click.
        f.MSTCDE->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&f] { return f.MSTCDE->hasFocus(); }));
        QStringList events;
        g->OnRowCountChanged = [&](QObject*, int o, int n) {
            events << QStringLiteral("RowCount %1>%2").arg(o).arg(n);
        };
        g->OnRowChanged = [&](QObject*, int o, int n) {
            events << QStringLiteral("Row %1>%2").arg(o).arg(n);
        };
        // Model row 2 is grid row 3, the blank row. The events report the move from the row the
        // cursor was left on, not from any other row.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->gridModel()->index(2, cNote)).center());
        EXPECT_EQ(g->CursorRow(), 3);
        EXPECT_EQ(events, (QStringList{QStringLiteral("RowCount %1>3").arg(from),
                                       QStringLiteral("Row %1>3").arg(from)}));
        // The blank row follows the rows above it.
        EXPECT_EQ(g->TextArray[cRow][2].toInt(), 3);
        EXPECT_EQ(g->Cell(1, 3), QStringLiteral("3"));
        EXPECT_EQ(g->GetCurStateMode(), smInsert);
    }
}

TEST_F(GridTest, ACheckForTheCellAProgramSentTheCursorToIsRefusedOnceWhileEditing) {
    seed(QStringLiteral("M1"), 1);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    f.showActive();
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing);
        f.load(QStringLiteral("M1"));
        g->setFocus();
        g->goCell(cQty, 1);
        if (editing) {
            type(g, QStringLiteral("7"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Typing 7 and Tab put the row in edit, for the editing pass only.
            ASSERT_EQ(g->GetCurStateMode(), smEdit);
        }
        // The program's own move gets there; a check for that cell with the cursor already on
        // it is refused once while editing, then the target is forgotten.
        g->goCell(cNote, 1);
        EXPECT_EQ(g->CursorCol(), cNote);
        EXPECT_EQ(g->CellSelectCheck(cNote, 1), !editing);
        EXPECT_TRUE(g->CellSelectCheck(cNote, 1));
        EXPECT_EQ(g->CursorCol(), cNote);

        // The user's next key after a goCell moves at once, and back onto the target too.
        g->goCell(cNote, 1);
        QTest::keyClick(g, Qt::Key_Left);
        EXPECT_EQ(g->CursorCol(), cAmt);
        QTest::keyClick(g, Qt::Key_Right);
        EXPECT_EQ(g->CursorCol(), cNote);
        EXPECT_EQ(g->isRowEditState, editing);
        // Drops the edit so the next pass starts from a reloaded, unedited row.
        g->CancelRecord();
    }
}

TEST_F(GridTest, ANumberCellTakesOnlyWhatItsPictureAllows) {
    struct Case {
        const char* mask;
        const char* typed;
        const char* cell;
        bool edited;
    };
    // Seeded QTY is 10. Letters alone leave 10 and no row edit, the whole-number picture drops the
    // point so 1.5 becomes 15, and the two-place picture turns -2x.25 into -2.25.
    const Case cases[] = {
        {"#,##0", "ab", "10", false}, // letters only: the cell and the row stay as they were
        {"#,##0", "12ab", "12", true},    {"#,##0", "1.5", "15", true},
        {"#,##0.00", "1.5", "1.5", true}, {"#,##0.00", "-2x.25", "-2.25", true},
    };
    seed(QStringLiteral("M1"), 1);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    f.showActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
        f.load(QStringLiteral("M1"));
        // Set on the live attributes before the editor opens.
        g->getGridColAttr(cQty + 1)->MaskDefsPicture = QString::fromLatin1(c.mask);
        g->setFocus();
        g->goCell(cQty, 1);
        type(g, QString::fromLatin1(c.typed));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.cell));
        EXPECT_EQ(g->CellText(cQty, 1), QString::fromLatin1(c.cell));
        EXPECT_EQ(g->isRowEditState, c.edited);
        // Esc closes the editor, and CancelRecord drops the row edit before the next case reloads.
        QTest::keyClick(editor, Qt::Key_Escape);
        g->CancelRecord();
    }
}

// ---- statements and transactions ----

TEST_F(GridTest, ASavedKeyChangeUpdatesTheLoadedRowAndNothingElse) {
    seed(QStringLiteral("M1"), 3);
    seed(QStringLiteral("M2"), 2);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    f.load(QStringLiteral("M1"));
    g->goCell(cSer, 1);
    // Writes cells as a program would, which starts the row edit.
    g->SetEtcPopupCellText(cSer, 1, QStringLiteral("9"));
    g->SetEtcPopupCellText(cNote, 1, QStringLiteral("moved"));
    bool cancel = false;
    ASSERT_EQ(g->GetCurStateMode(), smEdit);
    EXPECT_TRUE(g->GetPrimaryKeyChange());
    EXPECT_TRUE(g->TransactionRow(1, cancel));
    // The update names both key columns, so M2's row with SER 1 is untouched.
    EXPECT_EQ(dtl("M1"), QStringLiteral("2|20.00|n2 3|30.00|n3 9|10.00|moved"));
    EXPECT_EQ(dtl("M2"), QStringLiteral("1|10.00|n1 2|20.00|n2"));
    // Onto a key that exists: the server refuses, nothing is overwritten, no message of the grid.
    ScopedMsgDlgAnswers answers;
    g->goCell(cSer, 2);
    g->SetEtcPopupCellText(cSer, 2, QStringLiteral("9"));
    // Key 9 now exists on M1, so TransactionRow reports false and the grid shows no message.
    EXPECT_FALSE(g->TransactionRow(2, cancel));
    EXPECT_EQ(dtl("M1"), QStringLiteral("2|20.00|n2 3|30.00|n3 9|10.00|moved"));
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(GridTest, AKeyChangeWhoseInsertFailsKeepsTheOldRow) {
    seed(QStringLiteral("M1"), 2);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    for (bool screenTransaction : {false, true}) {
        SCOPED_TRACE(screenTransaction);
        f.load(QStringLiteral("M1"));
        g->goCell(cSer, 1);
        g->SetEtcPopupCellText(cSer, 1, QStringLiteral("7"));
        // Longer than NOTE's eight characters, so writing the changed key fails.
        g->SetEtcPopupCellText(cNote, 1, QStringLiteral("far too long a note"));
        if (screenTransaction) {
            // A transaction the screen began before the grid's save; the grid's failure must leave
            // it open with the screen's own insert in it.
            fKDM->db.beginTransaction();
            exec(QStringLiteral("INSERT INTO ZGR_MST VALUES ('KEEP')"));
        }
        EXPECT_FALSE(g->ExecTransaction_New(tmUpdate));
        EXPECT_EQ(dtl("M1"), QStringLiteral("1|10.00|n1 2|20.00|n2"));
        if (screenTransaction) {
            // The screen's own work is still open and still there.
            EXPECT_TRUE(fKDM->db.inTransaction());
            EXPECT_EQ(rows("SELECT MSTCDE FROM ZGR_MST WHERE MSTCDE = 'KEEP'").size(), 1);
            fKDM->db.rollback();
        }
        // Drops the failed edit before the next pass reloads.
        g->CancelRecord();
    }
    // A key change that can be written moves the row.
    f.load(QStringLiteral("M1"));
    g->goCell(cSer, 1);
    g->SetEtcPopupCellText(cSer, 1, QStringLiteral("7"));
    EXPECT_TRUE(g->ExecTransaction_New(tmUpdate));
    EXPECT_EQ(dtl("M1"), QStringLiteral("2|20.00|n2 7|10.00|n1"));
}

TEST_F(GridTest, StatementsNameEveryKeyAndTheRunnerNeedsAConnection) {
    seed(QStringLiteral("M1"), 1);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    f.load(QStringLiteral("M1"));
    g->goCell(cQty, 1);
    g->SetEtcPopupCellText(cQty, 1, QStringLiteral("5"));
    // Every column except the ttNone ones is set, and the WHERE names both keys, the hidden MSTCDE
    // included.
    const SqlFragment update = g->MakeTransSQL(tmUpdate);
    EXPECT_EQ(update.text, QStringLiteral("UPDATE ZGR_DTL SET MSTCDE=?,SER=?,DPTCDE=?,QTY=?,AMT=?,"
                                          "NOTE=? WHERE MSTCDE=? and SER=?"));
    // A key column left out of the statements would widen them to other rows.
    f.grid->setGridColAttr(cSer + 1, [&] {
        TkcGridColAttr c = *f.grid->getGridColAttr(cSer + 1);
        c.TransactionType = ttSelectOnly;
        return c;
    }());
    // With SER left out, the statement comes out empty rather than matching every row of the
    // master.
    EXPECT_TRUE(g->MakeTransSQL(tmUpdate).isEmpty());
    StatementLog log;
    // The empty statement is refused, and nothing reaches the log.
    EXPECT_FALSE(g->RunSQL(g->MakeTransSQL(tmUpdate), tmUpdate));
    // A mode outside the list sends nothing, whatever the statement.
    const auto noMode = static_cast<TTransactionMode>(EnumMemberCount<TTransactionMode>);
    EXPECT_FALSE(g->RunSQL(SqlFragment(QStringLiteral("DELETE FROM ZGR_DTL")), noMode));
    // -1 after a statement that was never sent.
    EXPECT_EQ(g->LastRowsAffected(), -1);
    EXPECT_FALSE(g->RunSelect(SqlFragment(QStringLiteral("SELECT 1")), noMode));
    EXPECT_TRUE(log.statements().empty());
    // What the grid sends is seen as the work areas' statements are, double quotes made single.
    EXPECT_TRUE(g->RunSQL(SqlFragment(QStringLiteral("UPDATE ZGR_DTL SET NOTE = \"n1\" WHERE "
                                                     "MSTCDE = ?"),
                                      {QStringLiteral("M1")}),
                          tmUpdate));
    EXPECT_GE(g->LastRowsAffected(), 0);
    ASSERT_EQ(log.statements().size(), 1u);
    EXPECT_EQ(log.statements()[0].sql,
              QStringLiteral("UPDATE ZGR_DTL SET NOTE = 'n1' WHERE MSTCDE = ?"));
    EXPECT_EQ(log.statements()[0].params, QList<SqlValue>{SqlValue(QStringLiteral("M1"))});
    // With no data source every statement is refused, and the table keeps n1.
    f.CA->SetDataSource(nullptr);
    EXPECT_FALSE(g->RunSQL(SqlFragment(QStringLiteral("SELECT 1")), tmSelect));
    EXPECT_FALSE(g->RunSQL(SqlFragment(QStringLiteral("DELETE FROM ZGR_DTL")), tmDelete));
    EXPECT_EQ(dtl("M1"), QStringLiteral("1|10.00|n1"));
}

// The database's refusal of the grid's last statement stays readable, so a caller running a whole
// unit can tell what refused it; the next statement starts without it.
TEST_F(GridTest, TheLastStatementsRefusalIsKeptUntilTheNextStatement) {
    seed(QStringLiteral("M1"), 1);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    const SqlFragment taken(QStringLiteral("INSERT INTO ZGR_DTL (MSTCDE, SER) VALUES (?, 1)"),
                            {QStringLiteral("M1")});
    // SER 1 already exists for M1, so the insert is refused as a duplicate key.
    EXPECT_FALSE(g->RunSQL(taken, tmInsert));
    ASSERT_TRUE(g->LastRefusal().has_value());
    EXPECT_TRUE(g->LastRefusal()->isDuplicateKey());
    EXPECT_FALSE(g->LastRefusal()->isDeadlock());
    EXPECT_TRUE(g->RunSQL(SqlFragment(QStringLiteral("UPDATE ZGR_DTL SET NOTE = 'n2'")), tmUpdate));
    // A statement that runs clears the last refusal.
    EXPECT_FALSE(g->LastRefusal().has_value());
    EXPECT_FALSE(g->RunSQL(taken, tmInsert));
    // A statement that never reached the database has no refusal of its own.
    EXPECT_FALSE(g->RunSQL(SqlFragment(), tmDelete));
    EXPECT_FALSE(g->LastRefusal().has_value());
    EXPECT_EQ(dtl(QStringLiteral("M1")), QStringLiteral("1|10.00|n2"));
}

// ---- record operations ----

TEST_F(GridTest, NewCancelAndDelete) {
    seed(QStringLiteral("M1"), 2);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    f.load(QStringLiteral("M1"));
    f.showActive();
    // The new record goes to the blank row, row 3, in insert state.
    EXPECT_TRUE(g->NewRecord());
    EXPECT_EQ(g->GetCurStateMode(), smInsert);
    EXPECT_EQ(g->CursorRow(), 3);
    g->SetEtcPopupCellText(cSer, 3, QStringLiteral("5"));
    // Writing a cell of the new row adds another blank row below it, 5 rows in all. Cancel removes
    // the new row and leaves the blank one, with its marker, at row 3.
    EXPECT_EQ(g->RowCount(), 5);
    EXPECT_TRUE(g->CancelRecord());
    EXPECT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->GetCurStateMode(), smBrowse);
    EXPECT_EQ(g->Cell(1, 3), QStringLiteral("▶"));
    // Cancel in an edited row brings the loaded values back.
    g->goCell(cNote, 1);
    g->SetEtcPopupCellText(cNote, 1, QStringLiteral("x"));
    EXPECT_EQ(g->GetCurStateMode(), smEdit);
    g->CancelRecord();
    EXPECT_EQ(g->Cell(cNote + 1, 1), QStringLiteral("n1"));
    EXPECT_EQ(g->TextArray[cNote][0].toString(), QStringLiteral("n1"));
    // Delete the first row: gone from the grid and the table.
    g->goCell(cNote, 1);
    // Deleting row 1 renumbers the rest: the remaining SER 2 row shows row number 1.
    EXPECT_TRUE(g->DeleteRecord());
    EXPECT_EQ(g->RecordCount(), 1);
    EXPECT_EQ(g->Cell(cSer + 1, 1), QStringLiteral("2"));
    EXPECT_EQ(g->Cell(1, 1), QStringLiteral("1"));
    EXPECT_EQ(dtl("M1"), QStringLiteral("2|20.00|n2"));
}

TEST_F(GridTest, TheLastDetailRowTakesItsMasterOnlyWhenTheServerHasNoneLeft) {
    seed(QStringLiteral("M1"), 2);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    // The master area is loaded so the delete knows its master.
    f.MR->RefreshSelectData(open(QStringLiteral("SELECT * FROM ZGR_MST")).get());
    // One page of one row, while the server holds two.
    f.load(QStringLiteral("M1"), QStringLiteral("LIMIT 1"));
    g->goCell(cNote, 1);
    // The grid held one row while the server held two, so the master stays.
    g->DeleteRecord();
    EXPECT_EQ(rows("SELECT MSTCDE FROM ZGR_MST"), QStringList{"M1"});
    f.load(QStringLiteral("M1"));
    g->goCell(cNote, 1);
    // The server's last detail row goes now, and the master with it.
    g->DeleteRecord();
    EXPECT_TRUE(rows("SELECT MSTCDE FROM ZGR_MST").isEmpty());
    EXPECT_TRUE(rows("SELECT * FROM ZGR_DTL").isEmpty());
}

// ---- code checks and key numbering ----

TEST_F(GridTest, ACodeTypedInACellIsChecked) {
    seed(QStringLiteral("M1"), 1);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    f.load(QStringLiteral("M1"));
    f.showActive();
    g->setFocus();
    g->goCell(cDpt, 1);
    type(g, QStringLiteral("Z902"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // A valid code fills its name from I102, in the stored row and in the cell.
    EXPECT_EQ(g->TextArray[cDptName][0].toString(), QStringLiteral("다른부서"));
    EXPECT_EQ(g->Cell(cDptName + 1, 1), QStringLiteral("다른부서"));
    g->goCell(cDpt, 1);
    type(g, QStringLiteral("NOPE"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // An unknown code empties both the code and its name.
    EXPECT_EQ(g->Cell(cDpt + 1, 1), QString());
    EXPECT_EQ(g->Cell(cDptName + 1, 1), QString());
    // The emptied code must not pass the check before saving.
    ScopedMsgDlgAnswers answers;
    EXPECT_FALSE(g->chkTransValidation(1));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("부서 칼럼의 코드값은 유효하지 않습니다."));
    EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("코드Error"));
    EXPECT_EQ(answers.calls()[0].kind, mkError);
    // The message sends the cursor to the department, CurrentDataCol 4 for cDpt 3.
    EXPECT_EQ(g->CurrentDataCol, cDpt + 1);
    // An ordinary empty code passes; the required note does not.
    g->CancelRecord();
    // Set directly after the cancel, so no code check runs on the emptied code.
    g->SetCellText(cDpt, 1, QString());
    g->SetCellText(cNote, 1, QString());
    answers.clearCalls();
    EXPECT_FALSE(g->chkTransValidation(1));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("비고 칼럼은 필수입력입니다."));
}

TEST_F(GridTest, TheMultiValueCheckMovesValuesByColumn) {
    seed(QStringLiteral("M1"), 1);
    exec(QStringLiteral("UPDATE I102 SET DPTNME = 'a,b' WHERE DPTCDE = 'Z902'"));
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    f.load(QStringLiteral("M1"));
    g->SetCellText(cDpt, 1, QStringLiteral("Z902"));
    QStringList names, values;
    // For Z902 the check returns "2". It moves each listed field's value into names and values by
    // column, so the name containing a comma stays one value, a,b.
    EXPECT_EQ(g->wf_Chk_GridValidation1(&fKDM->db,
                                        QStringLiteral("Select *DPTCDE[코드], *DPTNME[코드명] "
                                                       "from I102 ORDER BY DPTNME"),
                                        cDpt, 1, false, names, values),
              QStringLiteral("2"));
    EXPECT_EQ(names, (QStringList{"DPTCDE", "DPTNME"}));
    EXPECT_EQ(values, (QStringList{"Z902", "a,b"}));
    // Puts the department back, since SetUp does not reset I102.
    exec(QStringLiteral("UPDATE I102 SET DPTNME = '다른부서' WHERE DPTCDE = 'Z902'"));
}

TEST_F(GridTest, ACodeCheckWhoseStatementFailsTellsTheUserAndEmptiesTheCell) {
    seed(QStringLiteral("M1"), 1);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    f.load(QStringLiteral("M1"));
    const PopupQuery broken(
        QStringLiteral("Select *DPTCDE[코드], *DPTNME[코드명] from ZGR_NO_SUCH_TABLE"));
    // Both checks run on a statement naming a table that does not exist.
    const auto single = [&] { return g->wf_Chk_GridValidation(&fKDM->db, broken, cDpt, 1, true); };
    const auto multi = [&] {
        QStringList names, values;
        return g->wf_Chk_GridValidation1(&fKDM->db, broken, cDpt, 1, true, names, values);
    };
    for (const auto& check : {std::function<QString()>(single), std::function<QString()>(multi)}) {
        ScopedMsgDlgAnswers answers;
        g->SetCellText(cDpt, 1, QStringLiteral("Z902"));
        // Each returns an empty string, empties the cell and shows one message.
        EXPECT_EQ(check(), QString());
        EXPECT_EQ(g->Cell(cDpt + 1, 1), QString());
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, QStringLiteral("Popup Query Error!"));
    }
}

TEST_F(GridTest, ANewRowIsNumberedWithinTheKeysLength) {
    struct Case {
        double length;
        std::vector<int> keys;
        int next;
    };
    // Length 3 allows keys up to 999. Keys 1, 5 and 998 give 999, while 999 alone leaves no room
    // and gives -1. 1000 lies beyond the limit and is ignored, so with 7 the next key is 8. Length
    // 0 gives -1.
    const Case cases[] = {{3, {1, 5, 998}, 999}, {3, {999}, -1}, {3, {1000, 7}, 8}, {0, {1}, -1}};
    for (const Case& c : cases) {
        TfZG0001 f(true);
        TktGrid* g = f.grid;
        // The stored rows are cleared, and only the key column is refilled by hand.
        g->ClearAllTextArray();
        g->TextArray[cSer].clear();
        for (int k : c.keys)
            g->TextArray[cSer].push_back(QString::number(k));
        EXPECT_EQ(g->GetMaxValueOfAutoSearchField(cSer + 1, c.length), c.next) << c.length;
    }
    // 4.2 gives four whole digits and two decimals.
    EXPECT_EQ(TktGrid::GetMaxLimitWithinLength(4.2), 9999.99);
    // Moving down onto the blank row numbers it and takes the master's key.
    seed(QStringLiteral("M1"), 2);
    // The master's keys become 1 and 5.
    exec(QStringLiteral("UPDATE ZGR_DTL SET SER = 5 WHERE SER = 2"));
    TfZG0001 f(true);
    TktGrid* g = f.grid;
    f.MR->RefreshSelectData(open(QStringLiteral("SELECT * FROM ZGR_MST")).get());
    f.load(QStringLiteral("M1"));
    f.showActive();
    g->setFocus();
    g->goCell(cNote, 2);
    // Moving down onto the blank row numbers it 6, one past the highest key, and takes M1 from the
    // master.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->CursorRow(), 3);
    EXPECT_EQ(g->GetCurStateMode(), smInsert);
    EXPECT_EQ(g->TextArray[cSer][2].toString(), QStringLiteral("6"));
    EXPECT_EQ(g->TextArray[cMst][2].toString(), QStringLiteral("M1"));
    EXPECT_EQ(g->TextArray[cRow][2].toInt(), 3);
    // Typing into the numbered key gives it back.
    g->goCell(cSer, 3);
    // A typed key is not taken: the cell keeps 6.
    type(g, QStringLiteral("4"));
    EXPECT_EQ(g->Cell(cSer + 1, 3), QStringLiteral("6"));
    g->SetEtcPopupCellText(cNote, 3, QStringLiteral("new"));
    bool cancel = false;
    // Saved as 6 with the note, and the record count now includes the new row.
    EXPECT_TRUE(g->TransactionRow(3, cancel));
    EXPECT_EQ(dtl("M1"), QStringLiteral("1|10.00|n1 5|20.00|n2 6|0.00|new"));
    EXPECT_EQ(g->RecordCount(), 3);
}

// ---- linked areas ----

TEST_F(GridTest, ALinkedRecordAreaFollowsTheCurrentRow) {
    seed(QStringLiteral("M1"), 3);
    TfZG0001 f(false, gtListBox, etOutARec);
    TktGrid* g = f.grid;
    f.load(QStringLiteral("M1"));
    // The linked area receives the same three records on load.
    EXPECT_EQ(f.LR->RecordCount(), 3);
    f.showActive();
    g->setFocus();
    g->goCell(cNote, 1);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(f.L_SER->Text(), QStringLiteral("2"));
    EXPECT_EQ(f.L_NOTE->Text(), QStringLiteral("n2"));
    // The edit's PriviousValue is set to the loaded text as well.
    EXPECT_EQ(f.L_NOTE->PriviousValue(), QStringLiteral("n2"));
    EXPECT_EQ(f.L_INNER_NOTE->Text(), QString()); // only the area's own edits
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->gridModel()->index(2, cNote)).center());
    EXPECT_EQ(f.L_NOTE->Text(), QStringLiteral("n3"));
    // MoveToWorkR(0) leaves the area on row 3's values.
    g->MoveToWorkR(0);
    EXPECT_EQ(f.L_NOTE->Text(), QStringLiteral("n3"));
    ScopedMsgDlgAnswers answers;
    // Row 4 is past the three records and is refused with a message; row 1 then loads n1.
    EXPECT_FALSE(g->gotoRow(4));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("BookMark설정값이 올바르지 않습니다"));
    EXPECT_TRUE(g->gotoRow(1));
    EXPECT_EQ(f.L_NOTE->Text(), QStringLiteral("n1"));
}

// ---- navigation ----

TEST_F(GridTest, KeysMoveTheCursorByTheGridsRules) {
    struct Case {
        int col, row;
        Qt::Key key;
        bool editorOpen;
        int toCol, toRow;
        // Most keys end with the editor closed.
        bool editorAfter = false;
    };
    const Case cases[] = {
        {cSer, 1, Qt::Key_Tab, false, cDpt, 1}, // the hidden column is skipped
        {cDpt, 1, Qt::Key_Left, false, cSer, 1},
        {cSer, 1, Qt::Key_Left, false, cSer, 1},    // first shown column after the row number
        {cNote, 1, Qt::Key_Right, false, cNote, 1}, // the last editable column
        {cQty, 1, Qt::Key_Return, false, cAmt, 1},
        {cQty, 1, Qt::Key_Return, true, cAmt, 1}, // a read-only cell opens no editor
        {cSer, 1, Qt::Key_Return, true, cDpt, 1, true},
        {cNote, 1, Qt::Key_Return, true, cSer, 2, true}, // the next row's first editable, editing
        {cNote, 1, Qt::Key_Tab, false, cRow, 2},
        {cQty, 1, Qt::Key_Down, false, cQty, 2},
        {cQty, 2, Qt::Key_Up, false, cQty, 1},
        {cQty, 3, Qt::Key_Down, false, cQty, 3}, // the blank row is the last
    };
    seed(QStringLiteral("M1"), 2);
    TfZG0001 f(false);
    TktGrid* g = f.grid;
    f.showActive();
    for (const Case& c : cases) {
        // Reloaded per case so each starts from the loaded rows; CancelRecord after each drops any
        // edit.
        f.load(QStringLiteral("M1"));
        g->setFocus();
        g->goCell(c.col, c.row);
        ASSERT_EQ(g->CursorCol(), c.col);
        QWidget* target = g;
        if (c.editorOpen) {
            g->edit(g->currentIndex());
            target = QApplication::focusWidget();
            ASSERT_NE(target, g);
        }
        QTest::keyClick(target, c.key);
        EXPECT_EQ(g->CursorCol(), c.toCol) << c.col << "," << c.row << " key " << c.key;
        EXPECT_EQ(g->CursorRow(), c.toRow) << c.col << "," << c.row << " key " << c.key;
        EXPECT_EQ(g->EditorOpen(), c.editorAfter) << c.col << "," << c.row << " key " << c.key;
        g->CancelRecord();
    }
    // goCell outside the grid does nothing.
    g->goCell(cQty, 1);
    // ColCount and RowCount are one past the last column and row, so both moves are ignored.
    g->goCell(g->ColCount(), 1);
    g->goCell(0, g->RowCount());
    EXPECT_EQ(g->CursorCol(), cQty);
    EXPECT_EQ(g->CursorRow(), 1);
}

TEST_F(GridTest, ARowScrolledToTheTopStaysThereWithoutMovingTheCursor) {
    seed(QStringLiteral("M1"), 80);
    TfZG0001 f(false, gtInquiry, etNone);
    TktGrid* g = f.grid;
    f.showActive();
    ASSERT_EQ(f.load(QStringLiteral("M1")), 80);
    g->goCell(cQty, 3);
    struct Case {
        int row;
        int top; // 0: the last page's first row, whatever the grid's height
    };
    // Rows 0 and 81 lie outside 1 to 80 and leave the top where row 2 put it; 80 and -1 bring up
    // the last full page.
    const Case cases[] = {{40, 40}, {1, 1}, {2, 2}, {0, 2}, {81, 2}, {80, 0}, {-1, 0}};
    for (const Case& c : cases) {
        g->SetTopRowEx(c.row);
        if (c.top > 0) {
            EXPECT_EQ(g->TopRow(), c.top) << c.row;
        } else {
            // The last rows cannot come higher than a full last page; the last row is in view.
            EXPECT_GT(g->TopRow(), 40) << c.row;
            const QRect last = g->visualRect(g->gridModel()->index(79, cQty));
            EXPECT_TRUE(g->viewport()->rect().contains(last)) << c.row;
        }
        // Scrolling never moves the cursor from row 3.
        EXPECT_EQ(g->CursorRow(), 3) << c.row;
    }
}

// An inquiry list of the columns, shown on the area; none when it refuses them.
TktGrid* showInquiryList(TkcPanel& area, TkcGridColAttrs& cols) {
    area.resize(600, 300);
    TkcGridAttr gridAttr;
    gridAttr.ParentArea = &area;
    gridAttr.GridType = gtInquiry;
    gridAttr.EntryType = etNone;
    // A child of the area, so it goes when the area does; callers assert the null a refused init
    // gives.
    auto* grid = new TktGrid(&area);
    if (!grid->init(&gridAttr, &cols)) return nullptr;
    area.show();
    return grid;
}

// However its rows arrive, a list shows its codes and amounts whole: a page whose widest value
// lies far down, a next page, rows put on top, a cell a screen writes once the rows are in.
TEST(GridValueWidths, RowsShowTheirValuesWholeHoweverTheyArrive) {
    // 150 short rows, the last one with a waybill number and a large amount.
    const QString longPage = QStringLiteral(
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 150) "
        "SELECT IF(I = 150, 'JN3075000100432US', CAST(I AS CHAR)) AS CODE, "
        "IF(I = 150, 123456789, I) AS AMT FROM N");
    const QString shortRow = QStringLiteral("SELECT '1' AS CODE, 5 AS AMT");
    const QString wideRow = QStringLiteral("SELECT 'JN3075000100432US' AS CODE, 123456789 AS AMT");
    struct Case {
        const char* how;
        std::function<void(TktGrid&)> arrive;
    };
    const Case cases[] = {
        {"a page, its widest value far down",
         [&](TktGrid& g) { g.SelectFromDB2(open(longPage).get()); }},
        {"a next page",
         [&](TktGrid& g) {
             g.SelectFromDB2(open(shortRow).get());
             g.NextRefreshSelectData(open(wideRow).get());
         }},
        {"rows on top",
         [&](TktGrid& g) {
             g.SelectFromDB2(open(shortRow).get());
             g.InsertRowsOnTop(open(wideRow).get());
         }},
        {"a row an entry adds",
         [&](TktGrid& g) {
             g.SelectFromDB2(open(shortRow).get());
             // A record area in insert state whose CODE edit holds the wide code; GridByDataAdd
             // adds a row from it.
             TkcPanel record;
             TkcEdit* code = textEdit(&record, QStringLiteral("CODE"), QStringLiteral("번호"));
             record.SetCurStateMode(smInsert);
             code->setText(QStringLiteral("JN3075000100432US"));
             g.GridByDataAdd(&record);
         }},
        {"a cell written after the load",
         [&](TktGrid& g) {
             g.SelectFromDB2(open(shortRow).get());
             g.SetCellOfTextArray(QStringLiteral("JN3075000100432US"), 0, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TkcPanel area;
        TkcGridColAttrs cols;
        // Both columns start 30 pixels wide, narrower than the wide values, so the grid must widen
        // them.
        cols.add(gridColumn(QStringLiteral("번호"), QStringLiteral("CODE"), 30));
        cols.add(gridColumn(
            QStringLiteral("금액"), QStringLiteral("AMT"), 30,
            {.align = alRight, .dataType = dttNumeric, .mask = QStringLiteral("#,##0")}));
        TktGrid* grid = showInquiryList(area, cols);
        ASSERT_TRUE(grid);
        c.arrive(*grid);
        const auto whole = [grid] {
            const QAbstractItemModel* m = grid->model();
            for (int r = 0; r < m->rowCount(); ++r)
                for (int col = 0; col < 2; ++col)
                    if (TextFit::cellWidth(*grid, m->index(r, col)) > grid->columnWidth(col))
                        return false;
            return true;
        };
        // Polled, since the widening may come after the rows arrive.
        EXPECT_TRUE(QTest::qWaitFor(whole)) << "a value is cut";
        const QAbstractItemModel* m = grid->model();
        bool found = false;
        for (int r = 0; r < m->rowCount(); ++r)
            found = found || m->index(r, 0).data().toString() == QLatin1String("JN3075000100432US");
        EXPECT_TRUE(found) << "the wide value is among the rows";
    }
}

// Whether a cell's text shows whole as the grid's delegate draws it: its laid-out width within the
// cell less the focus frame's margin and a pixel on either side.
bool shownWhole(const TktGrid& grid, const QModelIndex& index) {
    // The cell's own font when it reports one, otherwise the grid's.
    const QVariant font = index.data(Qt::FontRole);
    // Laid out on one line of unbounded width, so naturalTextWidth is the text's full width.
    QTextLayout layout(index.data().toString(),
                       font.canConvert<QFont>() ? font.value<QFont>() : grid.font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    // The focus frame's margin plus one pixel, taken from each side of the cell.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return line.naturalTextWidth() <= grid.visualRect(index).width() - 2 * margin;
}

// An inquiry list of one amount column, AMT, of the width and picture given.
TktGrid* showAmountList(TkcPanel& area, TkcGridColAttrs& cols, int width, const char* mask) {
    // Right-aligned numeric column; the picture may be empty.
    cols.add(
        gridColumn(QStringLiteral("금액"), QStringLiteral("AMT"), width,
                   {.align = alRight, .dataType = dttNumeric, .mask = QString::fromLatin1(mask)}));
    return showInquiryList(area, cols);
}

// Every amount shows whole whatever stands above it: a negative amount above a wider positive
// one (a minus is narrower than a digit, the wider one gains a separator), amounts whose texts
// are equally long, decimals a picture rounds into one more place, and decimals shown as they
// come. The amounts arrive on a page from the server or are read from the rows the grid keeps.
TEST(GridValueWidths, EveryAmountShowsWholeWhateverStandsAboveIt) {
    struct Case {
        const char* mask;
        int places; // the column's decimals in the database
        std::vector<const char*> amounts;
    };
    const Case cases[] = {
        {"#,##0.00", 2, {"-999.99", "1234.50"}},
        {"#,##0", 0, {"-1234", "12345"}},
        {"#,##0", 0, {"-999", "1000"}},
        {"#,##0", 0, {"-99", "100", "-99"}},
        {"#,##0.00", 2, {"-9999.99", "-9999.99", "12345.00", "-9999.99"}},
        {"#,##0.00", 2, {"1234.50", "-1234.50"}},
        {"#,##0", 2, {"100.55", "999.50"}},
        {"#,##0.##", 2, {"-999.90", "1234.00", "999.25"}},
        {"", 2, {"-99.50", "100.50"}},
        {"", 2, {"12.00", "1.25"}},
        {"", 0, {"-1234", "12345"}},
    };
    // The second arrival reads column 0 whole, moving it into the grid's own store, narrows it
    // back to 30 and redisplays from the kept rows.
    const std::function<void(TktGrid&, RemoteDataset&)> arrivals[] = {
        [](TktGrid& g, RemoteDataset& ds) { g.SelectFromDB2(&ds); },
        [](TktGrid& g, RemoteDataset& ds) {
            g.SelectFromDB2(&ds);
            (void)g.TextArray[0]; // the column leaves its page for the grid's own store
            g.setColumnWidth(0, 30);
            g.SelectFromSelf();
        },
    };
    for (const Case& c : cases) {
        QStringList rows;
        // One SELECT per amount with its order number, joined by UNION ALL, each amount cast to
        // the case's decimal places.
        for (size_t i = 0; i < c.amounts.size(); ++i)
            rows << QStringLiteral("SELECT %1 AS N, CAST('%2' AS DECIMAL(15, %3)) AS AMT")
                        .arg(i)
                        .arg(QLatin1String(c.amounts[i]))
                        .arg(c.places);
        const QString sql = QStringLiteral("SELECT AMT FROM (%1) T ORDER BY N")
                                .arg(rows.join(QStringLiteral(" UNION ALL ")));
        for (size_t way = 0; way < std::size(arrivals); ++way) {
            SCOPED_TRACE(testing::Message()
                         << sql.toStdString() << ", picture '" << c.mask << "', arrival " << way);
            TkcPanel area;
            TkcGridColAttrs cols;
            TktGrid* grid = showAmountList(area, cols, 30, c.mask);
            ASSERT_TRUE(grid);
            // The dataset from open() lives until the end of this statement.
            arrivals[way](*grid, *open(sql));
            const QAbstractItemModel* m = grid->model();
            ASSERT_EQ(m->rowCount(), int(c.amounts.size()));
            for (int r = 0; r < m->rowCount(); ++r)
                EXPECT_TRUE(shownWhole(*grid, m->index(r, 0)))
                    << m->index(r, 0).data().toString().toStdString() << " is cut in a column "
                    << grid->columnWidth(0) << " wide";
        }
    }
}

// A picture rounds an amount as a decimal, half away from zero as the printed forms do: a 5 at
// the place it rounds at never falls the other way for the double the text would become.
TEST(GridValueWidths, APictureRoundsTheAmountAsItIsWritten) {
    // A 5 at the rounding place always goes away from zero: -1.005 gives -1.01 and 0.125 gives
    // 0.13. -0.004 rounds to 0.00 without a sign.
    const struct {
        const char* mask;
        const char* amount;
        const char* shown;
    } cases[] = {
        {"#,##0.00", "9939.595", "9,939.60"},
        {"#,##0.00", "1234.565", "1,234.57"},
        {"#,##0.00", "-1.005", "-1.01"},
        {"#,##0", "2.500", "3"},
        {"#,##0", "-2.500", "-3"},
        {"#,##0.##", "0.125", "0.13"},
        {"#,##0.00", "-0.004", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " in '" << c.mask << "'");
        TkcPanel area;
        TkcGridColAttrs cols;
        TktGrid* grid = showAmountList(area, cols, 90, c.mask);
        ASSERT_TRUE(grid);
        // Three decimal places, so each amount arrives as written.
        grid->SelectFromDB2(
            open(QStringLiteral("SELECT CAST('%1' AS DECIMAL(15, 3)) AS AMT").arg(c.amount)).get());
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QString::fromLatin1(c.shown));
    }
}

} // namespace
