// The grid's pop-ups on real widgets against the real data server: code searches opened by F1 on
// a cell, F1 in the cell editor and the editor's button, the calendar in a date cell, and the
// grid copied to the clipboard.

#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/popups/CodePopup.h"
#include "framework/popups/PopCalendar.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Drives the grid's pop-ups on a shown screen. TfZG0002 builds one grid-only area over ZGP_ROW,
// and load() fills it from the server. Each test then moves the cursor, presses a key and answers
// the pop-up from a ModalWatch set up before that key, because the pop-up runs modally inside the
// key press. The fixture makes ZGP_ROW and the two test departments in I102 once per suite and
// writes the same three rows before every test. So each test starts with row 1 holding department
// 20Z1, and rows 2 and 3 holding odd dates and empty codes. ClientEnvironment is registered with
// gtest as a global environment, so gtest sets it up before the first test runs.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// 행번 | SER | DPTCDE code | DPTNME | CUSCDE code | CUSNME | GIPDAT date | QTY | USEYN | NOTE
enum Col { cRow, cSer, cDpt, cDptName, cCus, cCusName, cDate, cQty, cUse, cNote };

// The departments' statement carries an OR in its WHERE clause. Every popup that uses it must
// still list exactly 20Z1 and Z902, and a name search on it must narrow to Z902, as the first
// popup case checks.
const PopupQuery kDeptsWithOr(QStringLiteral(
    "Select DPTCDE[코드], DPTNME[코드명] from I102 WHERE DPTCDE = '20Z1' OR DPTCDE = 'Z902'"));

// The screen under test. Col values are the 0-based column numbers taken by goCell, CellText and
// TextArray, while Cell and getGridColAttr take them plus one: the department code is goCell(cDpt,
// r) but Cell(cDpt + 1, r). Rows count from 1 for goCell and Cell, row 0 being the titles, and
// from 0 in TextArray.
class TfZG0002 : public TSuperForm {
public:
    TfZG0002() {
        setObjectName(QStringLiteral("fZG0002"));
        resize(1000, 400);
        CA = new TkcNavigator(this);
        CA->move(0, 360);
        kcNavi = CA;
        // Statements run on the data module's connection; a navigator without a data source makes
        // RunSQL refuse, as GridTest shows.
        CA->SetDataSource(&fKDM->db);
        DG = new TkcPanel(this);
        DG->setGeometry(0, 0, 1000, 340);
        TkcAreaAttr area;
        area.AreaMode = amDG;
        area.AreaType = atGridOnly;
        area.Navigator = CA;
        area.TableName = QStringLiteral("ZGP_ROW");
        DG->init(area);
        grid = new TktGrid(DG);
        grid->setGeometry(0, 0, 1000, 340);
        TkcGridAttr gridAttr;
        gridAttr.ParentArea = DG;
        gridAttr.GridType = gtEntry;
        // Rows are typed in the grid itself; an entry grid with etOutARec would need a linked
        // record area, and init refuses it without one.
        gridAttr.EntryType = etInARec;
        TkcGridColAttrs cols;
        // The row number: read only, filled by the grid's own count, never sent in a statement,
        // and the column the rows sort by first.
        cols.add(gridColumn(QStringLiteral("행번"), QStringLiteral("ROWNO"), 90,
                            {.readOnly = true,
                             .input = itAutoRowCount,
                             .type = ftNone,
                             .transaction = ttNone,
                             .dataType = dttNumeric,
                             .primarySort = true}));
        cols.add(gridColumn(QStringLiteral("순번"), QStringLiteral("SER"), 90,
                            {.type = ftPrimaryKey, .dataType = dttNumeric}));
        // F1 or the editor's button opens the default code popup on kDeptsWithOr. The chosen code
        // goes here and its name into DPTNME beside it, and the popup's caption is the join table,
        // I102.
        cols.add(gridColumn(QStringLiteral("부서"), QStringLiteral("DPTCDE"), 90,
                            {.input = itPopup,
                             .type = ftForeignKey,
                             .popup = ptDefault,
                             .query = kDeptsWithOr,
                             .joinTable = QStringLiteral("I102")}));
        // Filled by a popup or a code check only; never typed and never written back.
        cols.add(gridColumn(
            QStringLiteral("부서명"), QStringLiteral("DPTNME"), 90,
            {.readOnly = true, .input = itNone, .type = ftForeignKeyName, .transaction = ttNone}));
        // The customer statement is taken from the data module when the screen is built, so the
        // first test sets the branch user before it builds each screen. Under that user the popup
        // lists QX00003 alone.
        cols.add(gridColumn(QStringLiteral("거래처"), QStringLiteral("CUSCDE"), 90,
                            {.input = itPopup,
                             .type = ftForeignKey,
                             .popup = ptDefault,
                             .query = fKDM->gm_cuscdeauthority_make(QString()),
                             .joinTable = QStringLiteral("L003")}));
        cols.add(gridColumn(
            QStringLiteral("거래처명"), QStringLiteral("CUSNME"), 90,
            {.readOnly = true, .input = itNone, .type = ftForeignKeyName, .transaction = ttNone}));
        // A date kept as text; F1 opens the calendar pop-up instead of a code list.
        cols.add(gridColumn(QStringLiteral("접수일"), QStringLiteral("GIPDAT"), 90,
                            {.input = itPopup, .dataType = dttDate, .popup = ptCalendar}));
        // Typed only: F1 must open nothing here, whatever popup the record names.
        cols.add(gridColumn(QStringLiteral("수량"), QStringLiteral("QTY"), 90,
                            {.dataType = dttNumeric, .popup = ptDefault, .query = kDeptsWithOr}));
        // Shown as a check box whose text is Y or N; see ABooleanCellIsTickedNotTyped.
        cols.add(
            gridColumn(QStringLiteral("사용"), QStringLiteral("USEYN"), 90, {.dataType = dttBool}));
        cols.add(gridColumn(QStringLiteral("비고"), QStringLiteral("NOTE"), 90));
        // False when init refuses the attributes; the first test asserts it before using the grid.
        initOk = grid->init(&gridAttr, &cols);
    }

    // Key clicks and focus changes need the window active, so this waits for it. An ASSERT inside
    // a void member returns from this member only, so a failure here does not by itself stop the
    // calling test.
    void showActive() {
        show();
        activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }

    // All ZGP_ROW rows in SER order, with the department and customer names joined from I102 and
    // L003 so both name columns are filled on load. Returns what SelectFromDB2 returns, which the
    // tests compare with 3, the rows SetUp writes. The dataset lives only for this call.
    int load() {
        RemoteDataset ds(&fKDM->db);
        ds.setSql(QStringLiteral(
            "SELECT R.*, I.DPTNME, L.CUSNME FROM ZGP_ROW R LEFT JOIN I102 I ON I.DPTCDE = "
            "R.DPTCDE LEFT JOIN L003 L ON L.CUSCDE = R.CUSCDE ORDER BY SER"));
        ds.open();
        return grid->SelectFromDB2(&ds);
    }

    TkcNavigator* CA;
    TkcPanel* DG;
    TktGrid* grid;
    bool initOk = false;
};

// Each test gets the same three fresh rows; the table and departments outlive the tests and are
// removed after the suite.
class GridPopupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // IF NOT EXISTS lets a table left by an earlier run be reused; SetUp empties it anyway.
        exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS ZGP_ROW (SER INT NOT NULL, DPTCDE VARCHAR(10) NOT NULL "
            "DEFAULT '', CUSCDE VARCHAR(10) NOT NULL DEFAULT '', GIPDAT VARCHAR(10) NOT NULL "
            "DEFAULT '', QTY DECIMAL(12,2) NOT NULL DEFAULT 0, USEYN VARCHAR(1) NOT NULL DEFAULT "
            "'', NOTE VARCHAR(20) NOT NULL DEFAULT '', PRIMARY KEY (SER)) DEFAULT "
            "CHARSET=utf8mb4"));
        // Deleted first so the insert cannot collide with departments an earlier run left behind.
        exec(QStringLiteral("DELETE FROM I102 WHERE DPTCDE IN ('20Z1', 'Z902')"));
        exec(QStringLiteral("INSERT INTO I102 (DPTCDE, DPTNME) VALUES ('20Z1', '시험부서'), "
                            "('Z902', '다른부서')"));
    }
    static void TearDownTestSuite() {
        exec(QStringLiteral("DROP TABLE IF EXISTS ZGP_ROW"));
        // Only the two test departments go; other I102 rows stay.
        exec(QStringLiteral("DELETE FROM I102 WHERE DPTCDE IN ('20Z1', 'Z902')"));
    }
    void SetUp() override {
        exec(QStringLiteral("DELETE FROM ZGP_ROW"));
        // Row 1 holds both codes, an eight-digit date, quantity 3 and Y. Row 2 has empty codes, a
        // dashed date, N and a note made of a carriage return and line feed. Row 3 has a date with
        // letters and empty USEYN and NOTE. The date, Boolean and clipboard tests depend on these
        // values.
        exec(QStringLiteral(
            "INSERT INTO ZGP_ROW VALUES (1, '20Z1', 'QX00001', '20240131', 3, 'Y', 'first'), "
            "(2, '', '', '2024-03-15', 0, 'N', '\r\n'), (3, '', '', '2024AB15', 0, '', '')"));
    }
};

// The branch department: the customer popup lists only the agency's own customers.
class ScopedBranchUser {
public:
    // Switches gDPTCDE and gDAESAB to the branch for the object's lifetime, and the destructor
    // restores the saved values. So the user does not carry over into later tests, even when an
    // assertion returns from a test early.
    ScopedBranchUser() : m_dpt(gDPTCDE), m_daesab(gDAESAB) {
        gDPTCDE = kBranchDepartment;
        gDAESAB = QStringLiteral("30100011");
    }
    ~ScopedBranchUser() {
        gDPTCDE = m_dpt;
        gDAESAB = m_daesab;
    }

private:
    QString m_dpt, m_daesab;
};

// Each case builds a fresh screen, opens the code popup on row 1 in one of three ways and answers
// it from the watch, which runs while the popup is modal. Afterwards the code and name must be in
// the cell, in the column beside it and in the stored row. The row must be in edit unless Esc
// closed the popup.
TEST_F(GridPopupTest, ACodePopupWritesTheChosenRowAndStartsTheRowEdit) {
    enum Opener { F1OnCell, F1InEditor, EditorButton };
    struct Case {
        const char* what;
        int col;
        Opener opener;
        QString typed; // typed into the cell editor before the popup opens
        int option;    // 0 by code, 1 by name
        // Typed into the popup's search edit, then Enter twice; Esc when null; "v" picks the row
        // under the current one from the first load.
        QString search;
        // What the cell, the name column beside it and the popup's caption must hold afterwards.
        QString code, name, caption;
        QStringList listed; // the codes the popup showed first
    };
    // The customer case searches with an empty but non-null string, so it still sends both Enters
    // and takes the one customer listed; only the Esc case uses a null QString. The "v" case goes
    // down from the first listed row, 20Z1, to Z902.
    const Case cases[] = {
        {"F1 on the cell, by name, over a query holding OR",
         cDpt,
         F1OnCell,
         {},
         1,
         QStringLiteral("다른"),
         QStringLiteral("Z902"),
         QStringLiteral("다른부서"),
         QStringLiteral("I102"),
         {QStringLiteral("20Z1"), QStringLiteral("Z902")}},
        {"F1 in the editor searches by the typed code",
         cDpt,
         F1InEditor,
         QStringLiteral("Z9"),
         0,
         QStringLiteral("Z9"),
         QStringLiteral("Z902"),
         QStringLiteral("다른부서"),
         QStringLiteral("I102"),
         {QStringLiteral("20Z1"), QStringLiteral("Z902")}},
        {"the editor's button",
         cDpt,
         EditorButton,
         {},
         0,
         QStringLiteral("Z9"),
         QStringLiteral("Z902"),
         QStringLiteral("다른부서"),
         QStringLiteral("I102"),
         {QStringLiteral("20Z1"), QStringLiteral("Z902")}},
        {"the scoped customer popup travels with its parameter",
         cCus,
         F1OnCell,
         {},
         0,
         QStringLiteral(""),
         QStringLiteral("QX00003"),
         QStringLiteral("누리패션"),
         QStringLiteral("L003"),
         {QStringLiteral("QX00003")}},
        {"a row picked from the first load",
         cDpt,
         F1OnCell,
         {},
         0,
         QStringLiteral("v"),
         QStringLiteral("Z902"),
         QStringLiteral("다른부서"),
         QStringLiteral("I102"),
         {QStringLiteral("20Z1"), QStringLiteral("Z902")}},
        {"Esc changes nothing",
         cDpt,
         F1OnCell,
         {},
         0,
         QString(),
         QStringLiteral("20Z1"),
         QStringLiteral("시험부서"),
         QStringLiteral("I102"),
         {QStringLiteral("20Z1"), QStringLiteral("Z902")}},
    };
    // Set before the loop, because each screen takes its customer statement when it is built.
    const ScopedBranchUser branch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen per case, so no edit state passes from one case to the next; CancelRecord
        // at the end drops the row edit before the screen goes.
        TfZG0002 f;
        ASSERT_TRUE(f.initOk);
        TktGrid* g = f.grid;
        ASSERT_EQ(f.load(), 3);
        f.showActive();
        g->setFocus();
        // Row 1 is the first data row, row 0 being the titles.
        g->goCell(c.col, 1);
        // The editor is opened for both editor openers and whenever text is to be typed; F1 on a
        // cell with nothing typed goes to the grid itself.
        if (!c.typed.isEmpty() || c.opener != F1OnCell) {
            g->edit(g->currentIndex());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            // Selecting the loaded code first makes the typed text replace it: 20Z1 becomes Z9,
            // not 20Z1Z9.
            editor->selectAll();
            for (const QChar ch : c.typed)
                QTest::keyClick(editor, ch.toLatin1());
        }
        QString caption;
        QStringList listed;
        // Set up before the key that opens the popup; the callback runs once the popup is shown
        // modally.
        const ModalWatch watch = ModalWatch::on<TfPopDefault_xe>([&](TfPopDefault_xe* popup) {
            caption = popup->Caption();
            // Read before SetOptIndex, so the check on the search edit below uses the option the
            // popup opened with.
            const int startOption = popup->OptIndex();
            // Takes column 2 of each row from 1, row 0 being titles; with no rows held the loop
            // stops at once and listed stays empty.
            for (int r = 1; popup->HoldsRows() && r < popup->grd->RowCount(); ++r)
                listed << popup->grd->Cell(2, r);
            popup->SetOptIndex(c.option);
            popup->CDENME_SA->setFocus();
            if (c.search.isNull()) {
                QTest::keyClick(popup->CDENME_SA, Qt::Key_Escape);
                return;
            }
            // The search starts from the cell: its code, or the name beside it.
            if (c.opener == F1InEditor) {
                // Opened on option 0, the search edit holds the typed code; otherwise it holds the
                // department name loaded beside the cell.
                EXPECT_EQ(popup->CDENME_SA->text(),
                          startOption == 0 ? c.typed : QStringLiteral("시험부서"));
            }
            // Down moves from the first listed row to the second before Return picks it.
            if (c.search == QLatin1String("v")) {
                popup->grd->setFocus();
                QTest::keyClick(popup->grd, Qt::Key_Down);
                QTest::keyClick(popup->grd, Qt::Key_Return);
                return;
            }
            popup->CDENME_SA->setText(c.search);
            // Both Enters are queued before the search runs, as a scanner types them: the second
            // one must pick from the list the search brought.
            typeAhead(popup, {Qt::Key_Return, Qt::Key_Return});
        });
        // The popup opens inside one of these calls and is answered there, so it has closed by the
        // time the switch ends.
        switch (c.opener) {
        case F1OnCell:
            QTest::keyClick(g, Qt::Key_F1);
            break;
        case F1InEditor:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            break;
        case EditorButton: {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            // The editor's button is reached as the QAction named EllipsisButton on the line edit;
            // triggering it stands for a click.
            auto* button = editor->findChild<QAction*>(QStringLiteral("EllipsisButton"));
            ASSERT_NE(button, nullptr);
            button->trigger();
            break;
        }
        }
        EXPECT_TRUE(watch.seen());
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(listed, c.listed);
        // Cell takes the column plus one; TextArray takes the 0-based column and the 0-based row,
        // so grid row 1 is slot 0.
        EXPECT_EQ(g->Cell(c.col + 1, 1), c.code);
        EXPECT_EQ(g->Cell(c.col + 2, 1), c.name);
        EXPECT_EQ(g->TextArray[size_t(c.col)][0].toString(), c.code);
        // A chosen row starts the row edit; Esc leaves the row in browse.
        EXPECT_EQ(g->GetCurStateMode(), c.search.isNull() ? smBrowse : smEdit);
        // The grid has the focus again with its editor open on the cell.
        EXPECT_TRUE(g->EditorOpen());
        EXPECT_EQ(g->CursorCol(), c.col);
        // Drops the edited row so the screen goes without a pending change.
        g->CancelRecord();
    }
}

// F1 on a column without a popup type opens nothing. On the department column, the caption follows
// the column's join attributes as they stand when F1 is pressed.
TEST_F(GridPopupTest, F1OpensOnlyAPopupColumnAndCaptionsTheCommonCodes) {
    TfZG0002 f;
    TktGrid* g = f.grid;
    f.load();
    f.showActive();
    g->setFocus();
    {
        // A typed-only column opens nothing even with a statement.
        const ModalWatch watch = ModalWatch::on<QWidget>([](QWidget* w) { w->close(); }, 100);
        g->goCell(cQty, 1);
        // A popup would run modally inside the key press.
        QTest::keyClick(g, Qt::Key_F1);
        EXPECT_FALSE(watch.seen());
        EXPECT_EQ(g->GetCurStateMode(), smBrowse);
    }
    // getGridColAttr gives the grid's own attributes, so changing them after init changes the next
    // popup: J104 and R-003 make the caption J104-R-003.
    TkcGridColAttr* dpt = g->getGridColAttr(cDpt + 1);
    dpt->JoinTable = QStringLiteral("J104");
    dpt->JoinCritiriaValue = QStringLiteral("R-003");
    QString caption;
    const ModalWatch watch = ModalWatch::on<TfPopDefault_xe>([&](TfPopDefault_xe* popup) {
        caption = popup->Caption();
        // Closing with mrCancel chooses nothing, so only the caption is checked.
        popup->SetModalResult(mrCancel);
    });
    g->goCell(cDpt, 1);
    QTest::keyClick(g, Qt::Key_F1);
    EXPECT_EQ(caption, QStringLiteral("J104-R-003"));
}

// A custom popup whose statement takes a bound parameter; the chosen row fills the code and name
// columns by field name.
TEST_F(GridPopupTest, AMultiColumnPopupFillsColumnsByFieldName) {
    TfZG0002 f;
    TktGrid* g = f.grid;
    TkcGridColAttr* dpt = g->getGridColAttr(cDpt + 1);
    // Changed before load and show, so the first F1 already uses the custom popup bound to Z902.
    dpt->PopupType = ptCustom;
    dpt->Query = PopupQuery(
        QStringLiteral("Select DPTCDE[코드]*, DPTNME[코드명]* from I102 WHERE DPTCDE = ?"),
        {SqlValue(QStringLiteral("Z902"))});
    f.load();
    f.showActive();
    g->setFocus();
    // Row 2 starts with an empty department.
    g->goCell(cDpt, 2);
    const ModalWatch watch = ModalWatch::on<TfPopCustom_xe>([](TfPopCustom_xe* popup) {
        popup->grd->setFocus();
        // Return on the first, and only, row takes it.
        QTest::keyClick(popup->grd, Qt::Key_Return);
    });
    QTest::keyClick(g, Qt::Key_F1);
    EXPECT_TRUE(watch.seen());
    EXPECT_EQ(g->Cell(cDpt + 1, 2), QStringLiteral("Z902"));
    EXPECT_EQ(g->Cell(cDptName + 1, 2), QStringLiteral("다른부서"));
    EXPECT_EQ(g->GetCurStateMode(), smEdit);
}

// The calendar opens on the date the cell holds and writes the pick back in that cell's own form;
// the row goes into edit only when the text changed.
TEST_F(GridPopupTest, ADateCellTakesThePickedDateInItsOwnForm) {
    // Computed once and compared with the calendar's date in the same run.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    struct Case {
        const char* name;
        int row;
        QString text; // put into the cell first; null keeps the loaded text
        Qt::Key key;
        QDate opensOn;
        QString result;
    };
    const Case cases[] = {
        {"eight digits", 1, {}, Qt::Key_Return, QDate(2024, 1, 31), QStringLiteral("20240131")},
        {"with dashes", 2, {}, Qt::Key_Return, QDate(2024, 3, 15), QStringLiteral("2024-03-15")},
        {"letters open on today", 3, {}, Qt::Key_Return, QDate::currentDate(), today},
        {"empty opens on today", 3, QStringLiteral(""), Qt::Key_Return, QDate::currentDate(),
         today},
        {"Esc changes nothing",
         1,
         {},
         Qt::Key_Escape,
         QDate(2024, 1, 31),
         QStringLiteral("20240131")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfZG0002 f;
        TktGrid* g = f.grid;
        f.load();
        // A null text keeps the loaded date; the empty case writes an empty cell into row 3 first.
        if (!c.text.isNull()) g->SetCellText(cDate, c.row, c.text);
        f.showActive();
        g->setFocus();
        g->goCell(cDate, c.row);
        // Taken before the popup. For example, 20240131 picked again with Return comes back as
        // 20240131, equal to this, so the row stays in browse.
        const QString before = g->CellText(cDate, c.row);
        QDate opened;
        QPoint placed;
        const ModalWatch watch = ModalWatch::on<TfPopCalendar>([&](TfPopCalendar* popup) {
            opened = popup->MSCal->CalendarDate();
            placed = popup->pos();
            QTest::keyClick(popup->MSCal, c.key);
        });
        QTest::keyClick(g, Qt::Key_F1);
        EXPECT_TRUE(watch.seen());
        EXPECT_EQ(opened, c.opensOn);
        // Under the cell, moved left only as far as the screen needs.
        const QRect cell = g->visualRect(g->currentIndex());
        const QPoint under = g->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
        // The popup's top is one pixel below the cell's bottom-left in screen coordinates; its
        // left may lie further left when the screen edge calls for it.
        EXPECT_EQ(placed.y(), under.y());
        EXPECT_LE(placed.x(), under.x());
        EXPECT_EQ(g->CellText(cDate, c.row), c.result);
        EXPECT_EQ(g->GetCurStateMode(), c.result == before ? smBrowse : smEdit);
        g->CancelRecord();
    }
}

// Moving onto a Boolean cell or onto its row fills an empty cell with N without editing the row.
TEST_F(GridPopupTest, ABooleanCellIsTickedNotTyped) {
    TfZG0002 f;
    TktGrid* g = f.grid;
    f.load();
    f.showActive();
    g->setFocus();
    // Loading ticks nothing or "N"; a program may leave a cell empty.
    g->SetCellText(cUse, 3, QString());
    // Model rows count data rows from 0, so model row 2 is grid row 3.
    const QModelIndex empty = g->gridModel()->index(2, cUse);
    struct Case {
        int col, row;
        const char* text; // of the Boolean cell after the move
        bool autoEdit;
    };
    // Each move also checks AdvanceAutoEdit: off on the Boolean column, on for the note and
    // quantity columns.
    const Case cases[] = {
        {cUse, 3, "N", false}, // an empty cell gets its unticked box
        {cNote, 3, "N", true},
        {cUse, 1, "Y", false}, // a ticked one stays ticked
        {cQty, 1, "Y", true},
    };
    for (const Case& c : cases) {
        g->goCell(c.col, c.row);
        EXPECT_EQ(g->CellText(cUse, c.row), QString::fromLatin1(c.text)) << c.col << "," << c.row;
        EXPECT_EQ(g->AdvanceAutoEdit, c.autoEdit) << c.col << "," << c.row;
    }
    // The emptied cell now reports an unchecked box to the view.
    EXPECT_EQ(g->gridModel()->data(empty, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Only the cell shows it: the row is not edited.
    EXPECT_EQ(g->GetCurStateMode(), smBrowse);
    EXPECT_FALSE(g->isRowEditState);
}

// With a Tahoma grid font, data cells report the family the test names at 8 points, neither bold
// nor italic, and the header uses another family. Any other grid font leaves the cells without a
// font of their own.
TEST_F(GridPopupTest, DataCellsOfATahomaGridShowInGulim) {
    TfZG0002 f;
    TktGrid* g = f.grid;
    f.load();
    const QModelIndex cell = g->gridModel()->index(0, cNote);
    g->setFont(QFont(QStringLiteral("Tahoma"), 11, QFont::Bold, true));
    const QFont shown = g->gridModel()->data(cell, Qt::FontRole).value<QFont>();
    EXPECT_EQ(shown.family(), QStringLiteral("굴림"));
    EXPECT_EQ(shown.pointSize(), 8);
    EXPECT_FALSE(shown.bold());
    EXPECT_FALSE(shown.italic());
    EXPECT_EQ(g->horizontalHeader()->font().family(), QStringLiteral("굴림체"));
    g->setFont(QFont(QStringLiteral("Arial"), 11));
    // No FontRole value, so the view's own font is used.
    EXPECT_FALSE(g->gridModel()->data(cell, Qt::FontRole).isValid());
}

// A date cell shows its eight digits through the column's picture. An empty picture shows them
// with dashes, and text that is not eight digits is shown as stored.
TEST_F(GridPopupTest, ADateCellShowsItsDigitsInItsPicture) {
    struct Case {
        const char* picture;
        int row;
        const char* shown;
    };
    const Case cases[] = {
        {"", 1, "2024-01-31"},           {"0000-00-00", 1, "2024-01-31"},
        {"0000/00/00", 1, "2024/01/31"}, {"0000/00/00", 2, "2024-03-15"}, // not digits: as stored
        {"0000/00/00", 3, "2024AB15"},
    };
    TfZG0002 f;
    TktGrid* g = f.grid;
    f.load();
    for (const Case& c : cases) {
        // Changed on the live attributes between reads, so each case uses its own picture without
        // a new load.
        g->getGridColAttr(cDate + 1)->MaskDefsPicture = QString::fromLatin1(c.picture);
        EXPECT_EQ(g->DisplayText(cDate, c.row), QString::fromLatin1(c.shown))
            << c.picture << " row " << c.row;
    }
}

// Titles and selected rows are copied TAB-separated, each line ended by CR LF.
TEST_F(GridPopupTest, TheGridCopiesItsTitlesAndSelectedRowsToTheClipboard) {
    TfZG0002 f;
    TktGrid* g = f.grid;
    f.load();
    f.showActive();
    g->setFocus();
    const QString titles =
        QStringLiteral("행번\t순번\t부서\t부서명\t거래처\t거래처명\t접수일\t수량\t사용\t비고\r\n");
    g->goCell(cNote, 1);
    // Ctrl+C on row 1 copies the titles and that one row.
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              titles + QStringLiteral("1\t1\t20Z1\t시험부서\tQX00001\t(주)한빛무역\t20240131\t3\tY"
                                      "\tfirst\r\n"));
    // A hidden first column starts every line with a TAB; a cell of line breaks copies empty,
    // an empty cell as a blank, and a Boolean cell as Y unless it is N.
    g->getGridColAttr(cRow + 1)->Visible = false;
    // With the row-number column hidden, titles.mid(2) drops its two-character title, leaving the
    // title line starting with a TAB.
    g->goCell(cNote, 2);
    g->CopyToClipboardAllData();
    EXPECT_EQ(QApplication::clipboard()->text(),
              titles.mid(2) + QStringLiteral("\t2\t \t \t \t \t2024-03-15\t0\tN\t\r\n"));
    g->goCell(cNote, 3);
    // Any text other than N counts as ticked, so X copies as Y.
    g->SetCellText(cUse, 3, QStringLiteral("X"));
    // Section 1 is the data line after the titles.
    EXPECT_EQ(g->AllDataText().section(QStringLiteral("\r\n"), 1, 1),
              QStringLiteral("\t3\t \t \t \t \t2024AB15\t0\tY\t "));
    // No selected row: the titles alone.
    g->selectionModel()->clearSelection();
    EXPECT_EQ(g->AllDataText(), titles.mid(2));
}

// A grid with no init and no data. ColCount and Cols agree, cells survive a column change, and the
// area mode is shared with the grid's navigator both ways. Setting browse clears both edit flags.
TEST(GridAccessors, ShapeAndModes) {
    QWidget host;
    TktGrid g(&host);
    g.SetColCount(3);
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.Cols, 3);
    g.SetRowCount(5);
    EXPECT_EQ(g.RowCount(), 5);
    // Rows is RowCount less one: with 5 rows, the last one is numbered 4.
    EXPECT_EQ(g.Rows, 4);
    g.SetCellText(2, 4, QStringLiteral("kept"));
    g.SetColCount(4);
    EXPECT_EQ(g.CellText(2, 4), QStringLiteral("kept"));
    g.SetCurAreaMode(amDG);
    // The grid's mode and its navigator's mode are one value: set through either, read through the
    // other.
    EXPECT_EQ(g.GetNavigator()->GetCurAreaMode(), amDG);
    g.GetNavigator()->SetCurAreaMode(amSA);
    EXPECT_EQ(g.GetCurAreaMode(), amSA);
    g.isRowEditState = g.isCellEditState = true;
    g.SetCurStateMode(smBrowse);
    EXPECT_FALSE(g.isRowEditState || g.isCellEditState);
    g.SetTableName(QStringLiteral("ZGP_ROW"));
    EXPECT_EQ(g.GetTableName(), QStringLiteral("ZGP_ROW"));
    // Both report failure for this grid.
    EXPECT_FALSE(g.ExportToExcel());
    EXPECT_FALSE(g.CreateExcelInstance().isValid());
}

} // namespace
