// The cargo information correction on real widgets against the data server: the fields per
// user kind, the search and its pages, and the saves of a recipient and of an item line.

#include "customs/LE5129.h"
#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/RadioGroup.h"
#include "framework/grid/Grid.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ResultRows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <set>

namespace {

// Drives the cargo correction form TfLE5129 with real widgets against the data server. Each test
// starts from a fixture that clears every KS51-prefixed row, inserts two customers and logs in as
// a super user. Helpers add waybills in bulk with SQL, open the form, run a receipt-date search
// and put values into grid cells the way an editor would leave them. Tests call the form's find,
// new, save and cancel handlers and check both the grids and the stored rows. Message box texts
// are collected, so any unexpected notice fails a test. TearDown destroys the form before it
// removes the rows and resets the user.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Receipt date that every added waybill carries and that every search uses as both bounds, so a
// search finds exactly these rows.
const QString kDay = QStringLiteral("20911111");

void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    fKDM->db.execute(sql, params);
}
// Returns each result row as one string, with its columns joined by '|' as the expectations below
// show.
QStringList rows(const QString& sql, const QList<SqlValue>& params = {}) {
    return resultRows(fKDM->db.execute(sql, params));
}

// Waybills KS51-n of customer KS51A (branch KS51S) or KS51B (branch KS51T), received on kDay.
void addWaybills(const QString& customer, int from, int to, const QString& countries = "'US'") {
    // n from the digits of five tables: no recursion limit in the way.
    const QString digits = QStringLiteral(
        "(select 0 d union all select 1 union all select 2 union all select 3 union all "
        "select 4 union all select 5 union all select 6 union all select 7 union all select 8 "
        "union all select 9)");
    // A cross join of five digit tables yields 100000 rows, n from 0 to 99999, so to must stay
    // below 100000; digits 2,1,0,0,0 for a,b,c,e,f give n = 12.
    const QString numbers =
        QStringLiteral("(select a.d + 10 * b.d + 100 * c.d + 1000 * e.d + 10000 * f.d as n "
                       "from %1 a, %1 b, %1 c, %1 e, %1 f) s")
            .arg(digits);
    // Names come from n padded to six places, so n = 12 gives KS51-000012. The country cycles
    // through the list by n mod its length: with 'US','JP','CN' the comma count plus one is 3, so
    // n = 1 picks JP and n = 3 picks US. The four placeholders bind in order to customer, kDay,
    // from and to. The countries text goes into the SQL as it stands, so it must be a list of
    // quoted items.
    exec(QStringLiteral(
             "insert into L111 (DUNCDE, CUSCDE, GUKGAA, SERGBN, ADDDAT, SNDAD1, SNDAD2, SNDADD, "
             "OWNAD1, OWNTE1, OWNTE2, OWNTE3, OWNTEL, MODTEL, ORDCDE, WEIGHT) "
             "select concat('KS51-', lpad(n, 6, '0')), ?, elt(n mod %1 + 1, %2), '01', ?, "
             "'Seoul', 'Gangnam', 'Seoul Gangnam (Seoul)', 'x', '82', '10', '1234', '82101234', "
             "'82101234', 'O1', 1.5 from %3 where n between ? and ?")
             .arg(countries.count(u',') + 1)
             .arg(countries, numbers),
         {customer, kDay, from, to});
}

void removeRows() {
    // The refusing trigger is dropped first so that one left by a failed test cannot reach later
    // tests; lines in L109 go before their waybills, and customers go by prefix.
    exec(QStringLiteral("DROP TRIGGER IF EXISTS KS51_L111_REFUSE"));
    exec(QStringLiteral("delete from L109 where DUNCDE like 'KS51-%'"));
    exec(QStringLiteral("delete from L111 where DUNCDE like 'KS51-%'"));
    exec(QStringLiteral("delete from L003 where CUSCDE like 'KS51%'"));
}

class CargoScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing here as well as in TearDown keeps rows left by an interrupted run from
        // colliding with the fixed customer codes.
        removeRows();
        // KS51A belongs to branch KS51S and KS51B to KS51T; the scope tests depend on this split.
        exec(QStringLiteral("insert into L003 (CUSCDE, CUSNME, BIZSAB) values "
                            "('KS51A', 'Alpha', 'KS51S'), ('KS51B', 'Beta', 'KS51T')"));
        setUser(UserKind::Super);
    }
    void TearDown() override {
        // The form is destroyed before cleanup, and the session is reset to no user kind so later
        // suites start logged out.
        form.reset();
        removeRows();
        setUser(QString());
    }
    // Sets the session globals the form reads when it opens, so the user must be set before open.
    // A customer gets the name Alpha, matching KS51A, and a branch user gets a different
    // department code from the other kinds.
    static void setUser(const QString& kind, const QString& customer = {},
                        const QString& agency = {}) {
        gUserKind = kind;
        gCUSCDE = customer;
        gCUSNME = customer.isEmpty() ? QString() : QStringLiteral("Alpha");
        gDAESAB = agency;
        gKORNM1 = agency.isEmpty() ? QString() : QStringLiteral("Branch");
        gDPTCDE = kind == UserKind::Branch ? QStringLiteral("701") : QStringLiteral("102");
    }
    // Replaces any form that is already open. The wait for activation matters because later tests
    // move focus between the grids and depend on focus-out handling.
    TfLE5129& open() {
        form = std::make_unique<TfLE5129>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Searches by receipt date on kDay.
    TfLE5129& searched(const QString& number = {}) {
        // Reuses the open form, so a second call re-runs the search on the same widgets. Combo
        // index 1 selects the receipt date, both bounds are kDay, and an empty number lists every
        // waybill in scope.
        TfLE5129& f = form ? *form : open();
        f.Combodat->setCurrentIndex(1);
        f.ADDDAT_SA->SetText(kDay);
        f.ADDDA1_SA->SetText(kDay);
        f.DUNCDE_SA->setText(number);
        f.wf_Find_CA();
        return f;
    }
    QString cell(TktGrid* grid, const char* field, int row) const {
        // Callers pass 1-based rows while the text array is 0-based, so row 1 reads index 0.
        return TktGrid::SlotText(grid->GetCellOfTextArray(grid->FindCi(field), row - 1));
    }
    QStringList listed() const {
        QStringList out;
        for (int r = 1; r <= form->grd->RecordCount(); ++r)
            out << cell(form->grd, "DUNCDE", r);
        return out;
    }
    // Types a value into a row of the grid as the editor leaves it.
    void type(TktGrid* grid, const char* field, int row, const QString& value) {
        // Writes straight into the data array and flags the grid as editing without opening an
        // editor, so the next save sees a changed row.
        grid->goCell(grid->FindCi(field), row);
        grid->SetCellOfTextArray(value, grid->FindCi(field), row - 1);
        grid->SetCurStateMode(smEdit);
    }
    // Held here so TearDown can destroy it and open can replace it.
    std::unique_ptr<TfLE5129> form;
    // Collects message box texts instead of showing them; tests compare or clear what it gathered.
    ScopedMsgDlgAnswers answers;
};

TEST_F(CargoScreen, FieldsAndScopePerUserKind) {
    addWaybills(QStringLiteral("KS51A"), 1, 2);
    addWaybills(QStringLiteral("KS51B"), 3, 3);
    // Per user kind: a customer sees only KS51A's waybills and cannot find KS51B's by number, a
    // branch user sees only KS51T's, and the super user sees all three.
    const struct {
        const char* name;
        QString kind, customer, agency;
        bool customerShown, branchShown, branchEnabled;
        QStringList listed;
        QStringList numberOfOther; // KS51-000003 of KS51B
    } cases[] = {
        {"super",
         UserKind::Super,
         "",
         "",
         true,
         true,
         true,
         {"KS51-000001", "KS51-000002", "KS51-000003"},
         {"KS51-000003"}},
        {"customer",
         UserKind::Customer,
         "KS51A",
         "",
         false,
         false,
         true,
         {"KS51-000001", "KS51-000002"},
         {}},
        {"branch",
         UserKind::Branch,
         "",
         "KS51T",
         true,
         true,
         false,
         {"KS51-000003"},
         {"KS51-000003"}},
    };
    // The form is rebuilt for each case because its fields are set up from the user when it opens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUser(c.kind, c.customer, c.agency);
        form.reset();
        TfLE5129& f = open();
        EXPECT_EQ(f.CUSCDE_SA->isVisible(), c.customerShown);
        EXPECT_EQ(f.CUSCDE_SA->text(), c.customer);
        EXPECT_EQ(f.BIZSAB_SA->isVisible(), c.branchShown);
        EXPECT_EQ(f.BIZSAB_SA->isEnabled(), c.branchEnabled);
        EXPECT_EQ(f.BIZSAB_SA->text(), c.agency);
        // No search mode is chosen on opening; choosing one starts a search, as the paging test
        // shows.
        EXPECT_EQ(f.Radio1->ItemIndex(), -1);
        searched();
        EXPECT_EQ(listed(), c.listed);
        searched(QStringLiteral("KS51-000003"));
        EXPECT_EQ(listed(), c.numberOfOther);
        // The total counter matches the rows found: one for the super and branch users, zero for
        // the customer.
        EXPECT_EQ(f.NumTotCount->Value(), c.numberOfOther.size());
    }
    // All three cases together must raise no message.
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
}

TEST_F(CargoScreen, NoDateNoSearchNoNewRow) {
    TfLE5129& f = open();
    // With no start date, two messages come from the explicit search and from the search that
    // choosing a mode runs. A third, different message comes from the new row in the waybill area,
    // and no row is loaded.
    f.ADDDAT_SA->SetText(QString());
    f.wf_Find_CA();
    f.Radio1->SetItemIndex(1);
    f.CA->SetCurAreaMode(amDG);
    f.wf_New_CA();
    EXPECT_EQ(answers.texts(),
              (QStringList{"조회일자를 입력하여 주세요", "조회일자를 입력하여 주세요",
                           "생성일자를 입력하여 주세요"}));
    EXPECT_EQ(f.grd->RecordCount(), 0);
}

TEST_F(CargoScreen, PagesOfFiveThousand) {
    // Ties on the country: pages must neither repeat nor skip a row.
    addWaybills(QStringLiteral("KS51A"), 1, 12000, QStringLiteral("'US','JP','CN'"));
    TfLE5129& f = open();
    f.Combodat->setCurrentIndex(1);
    f.ADDDAT_SA->SetText(kDay);
    f.ADDDA1_SA->SetText(kDay);
    f.Radio1->SetItemIndex(0); // by country: the search runs
    EXPECT_EQ(f.NumTotCount->Value(), 12000);
    EXPECT_EQ(f.NumCurCount->Value(), 5000);
    // ASSERT here because the scroll and cursor steps below assume that exactly the first page is
    // loaded.
    ASSERT_EQ(f.grd->RecordCount(), 5000);
    // Row 5000 comes into view.
    f.grd->verticalScrollBar()->setValue(f.grd->verticalScrollBar()->maximum());
    // The second page of 5000 loads: 5000 + 5000 = 10000.
    EXPECT_EQ(f.grd->RecordCount(), 10000);
    EXPECT_EQ(f.NumCurCount->Value(), 10000);
    // The cursor on the last row loads the rest.
    f.grd->goCell(f.grd->FindCi("ORDCDE"), 10000);
    // The remaining 12000 − 10000 = 2000 rows load.
    EXPECT_EQ(f.grd->RecordCount(), 12000);
    const QStringList all = listed();
    // 12000 distinct numbers prove that no row came twice; equality with the server's
    // country-then-number order proves that none was skipped or moved.
    EXPECT_EQ(std::set<QString>(all.begin(), all.end()).size(), 12000u);
    const QStringList ordered = rows(QStringLiteral(
        "select DUNCDE from L111 where DUNCDE like 'KS51-%' order by GUKGAA, DUNCDE"));
    EXPECT_EQ(all, ordered);
    // The button does the same.
    f.Radio1->SetItemIndex(2);
    // Choosing another mode searches again and starts back at one page.
    EXPECT_EQ(f.grd->RecordCount(), 5000);
    f.SpeedButton2->click();
    f.SpeedButton2->click();
    // Two clicks go from 5000 to 10000 to 12000; the second click loads only the last 2000.
    EXPECT_EQ(f.grd->RecordCount(), 12000);
    EXPECT_EQ(f.NumCurCount->Value(), 12000);
}

TEST_F(CargoScreen, RecipientAndLineSaves) {
    addWaybills(QStringLiteral("KS51A"), 1, 2);
    // Two lines for waybill 1: quantities 1 and 2, amounts 10.12 and 5.
    exec(QStringLiteral("insert into L109 (DUNCDE, ADMSLN, ORDQTY, ORDAMT, ITMLST) values "
                        "('KS51-000001', 1, 1, 10.12, 'cup'), ('KS51-000001', 2, 2, 5, 'pen')"));
    TfLE5129& f = searched();
    // Waybill 1 is current after the search, so its two lines are shown.
    ASSERT_EQ(f.GRD2->RecordCount(), 2);
    // A line: the waybill row shows the new totals.
    f.CA->SetCurAreaMode(amMG);
    type(f.GRD2, "ITMLST", 2, QStringLiteral("pencil"));
    // Saving a line recomputes the waybill's totals: 1 + 2 = 3 and 10.12 + 5 = 15.12.
    f.wf_Save_CA();
    EXPECT_EQ(f.GRD2->CurrentDataRow, 1); // up from the last row
    EXPECT_EQ(cell(f.grd, "ORDQTY", 1), "3");
    EXPECT_EQ(cell(f.grd, "ORDAMT", 1), "15.12");
    // The recipient: then the totals stay.
    f.CA->SetCurAreaMode(amDG);
    // Address parts 1 and 3 and the fourth phone part are typed; the save rebuilds the joined
    // fields from them.
    type(f.grd, "OWNAD1", 1, QStringLiteral("A"));
    type(f.grd, "OWNAD3", 1, QStringLiteral("B"));
    type(f.grd, "OWNTE4", 1, QStringLiteral("9"));
    f.wf_Save_CA();
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
    EXPECT_EQ(f.grd->CurrentDataRow, 2); // down
    // OWNADD joins the parts with a space, giving "A B". The phone 82101234 gains the typed 9 in
    // both OWNTEL and MODTEL, while the sender address and the totals stay as they were.
    EXPECT_EQ(rows(QStringLiteral("select OWNADD, SNDADD, OWNTEL, MODTEL, ORDQTY, ORDAMT from L111 "
                                  "where DUNCDE = 'KS51-000001'")),
              QStringList{"A B|Seoul Gangnam (Seoul)|821012349|821012349|3|15.12"});
    EXPECT_EQ(rows(QStringLiteral("select ITMLST from L109 where DUNCDE = 'KS51-000001' order by "
                                  "ADMSLN")),
              (QStringList{"cup", "pencil"}));
}

TEST_F(CargoScreen, GuardAndFailedSaveKeepTheRowInEdit) {
    addWaybills(QStringLiteral("KS51A"), 1, 2);
    setUser(UserKind::Customer, QStringLiteral("KS51A"));
    TfLE5129& f = searched();
    ASSERT_EQ(f.grd->RecordCount(), 2);
    // Picked up by another connection after the list was read.
    exec(QStringLiteral("update L111 set GIPDAT = '20911112' where DUNCDE = 'KS51-000001'"));
    f.CA->SetCurAreaMode(amDG);
    type(f.grd, "MEMNME", 1, QStringLiteral("Kim"));
    // The save checks the date set just above on the server, so it refuses the row even though the
    // grid read it before the date was set.
    f.wf_Save_CA();
    EXPECT_EQ(answers.texts(), QStringList{"등록된 자료는 수정이 불가 합니다."});
    // A refused row stays in edit so the user can change or cancel it, and nothing is written:
    // MEMNME is still empty.
    EXPECT_EQ(f.grd->GetCurStateMode(), smEdit);
    EXPECT_EQ(rows(QStringLiteral("select MEMNME from L111 where DUNCDE = 'KS51-000001'")),
              QStringList{""});
    // A failing write: the message, the row in edit, the cursor on the order number.
    f.grd->CancelRecord();
    f.CA->SetCurStateMode(smBrowse);
    // A trigger that fails any update of waybill 2 makes the server write fail.
    exec(QStringLiteral("CREATE TRIGGER KS51_L111_REFUSE BEFORE UPDATE ON L111 FOR EACH ROW "
                        "IF NEW.DUNCDE = 'KS51-000002' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
    type(f.grd, "MEMNME", 2, QStringLiteral("Lee"));
    f.wf_Save_CA();
    // Index 1 because the message from the first refused save is still collected.
    EXPECT_EQ(answers.texts().value(1), "데이타가 저장이 안되었습니다");
    EXPECT_EQ(f.grd->GetCurStateMode(), smEdit);
    EXPECT_EQ(f.grd->CurrentDataRow, 2);
    // After a failed write the cursor returns to the order number column of the same row.
    EXPECT_EQ(f.grd->CursorCol(), f.grd->FindCi("ORDCDE"));
}

} // namespace

namespace {

TEST_F(CargoScreen, ANewRowIsNeverWrittenAndCancelDropsIt) {
    addWaybills(QStringLiteral("KS51A"), 1, 2);
    TfLE5129& f = searched();
    // Waybill 1 has no lines when it is searched; the line added next exists only on the server.
    ASSERT_EQ(f.GRD2->RecordCount(), 0);
    exec(QStringLiteral("insert into L109 (DUNCDE, ADMSLN, ORDQTY, ORDAMT, ITMLST) values "
                        "('KS51-000001', 1, 1, 1, 'cup')"));
    f.CA->SetCurAreaMode(amDG);
    f.wf_New_CA();
    // Two waybills plus the new row.
    ASSERT_EQ(f.grd->RecordCount(), 3);
    EXPECT_EQ(f.grd->GetCurStateMode(), smInsert);
    // The new row loads no lines, so the line inserted above stays hidden.
    EXPECT_EQ(f.GRD2->RecordCount(), 0); // no lines during an insert
    f.wf_Save_CA();
    // Saving does not write the new row: the grid stays in insert and the server still counts 2.
    EXPECT_EQ(f.grd->GetCurStateMode(), smInsert);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from L111 where DUNCDE like 'KS51-%'")),
              QStringList{"2"});
    f.wf_Cancel_CA();
    EXPECT_EQ(f.grd->RecordCount(), 2);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
}

TEST_F(CargoScreen, BranchSavesOnlyItsOwnUncollectedWaybills) {
    addWaybills(QStringLiteral("KS51A"), 1, 2);
    // KS51S is KS51A's branch, so both waybills are in scope.
    setUser(UserKind::Branch, {}, QStringLiteral("KS51S"));
    TfLE5129& f = searched();
    ASSERT_EQ(f.grd->RecordCount(), 2);
    // Only waybill 2 gets the date after the list was read, so only its save is refused.
    exec(QStringLiteral("update L111 set GIPDAT = '20911112' where DUNCDE = 'KS51-000002'"));
    f.CA->SetCurAreaMode(amDG);
    type(f.grd, "ORDCDE", 1, QStringLiteral("N1"));
    f.wf_Save_CA();
    type(f.grd, "ORDCDE", 2, QStringLiteral("N2"));
    f.wf_Save_CA();
    // A single message, for the refused second save.
    EXPECT_EQ(answers.texts(), QStringList{"등록된 자료는 수정이 불가 합니다."});
    // Row 1 took N1; row 2 kept O1, the order code addWaybills gives every waybill.
    EXPECT_EQ(rows(QStringLiteral("select ORDCDE from L111 where DUNCDE like 'KS51-%' order by "
                                  "DUNCDE")),
              (QStringList{"N1", "O1"}));
}

} // namespace

namespace {

TEST_F(CargoScreen, AFailingTotalsUpdateKeepsTheLine) {
    addWaybills(QStringLiteral("KS51A"), 1, 1);
    exec(QStringLiteral("insert into L109 (DUNCDE, ADMSLN, ORDQTY, ORDAMT, ITMLST) values "
                        "('KS51-000001', 1, 1, 1, 'cup')"));
    TfLE5129& f = searched();
    ASSERT_EQ(f.GRD2->RecordCount(), 1);
    // Refuses the waybill update that the line save runs to store the new totals.
    exec(QStringLiteral("CREATE TRIGGER KS51_L111_REFUSE BEFORE UPDATE ON L111 FOR EACH ROW "
                        "IF NEW.DUNCDE = 'KS51-000001' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
    f.CA->SetCurAreaMode(amMG);
    type(f.GRD2, "ITMLST", 1, QStringLiteral("mug"));
    f.wf_Save_CA();
    // The line's own change is not kept when the totals fail: it is still "cup", and the line
    // stays in edit.
    EXPECT_EQ(answers.texts(), QStringList{"데이타가 저장이 안되었습니다"});
    EXPECT_EQ(f.GRD2->GetCurStateMode(), smEdit);
    EXPECT_EQ(rows(QStringLiteral("select ITMLST from L109 where DUNCDE = 'KS51-000001'")),
              QStringList{"cup"});
}

TEST_F(CargoScreen, LeavingTheWaybillGridSavesTheEditedRow) {
    addWaybills(QStringLiteral("KS51A"), 1, 2);
    TfLE5129& f = searched();
    f.grd->setFocus();
    f.CA->SetCurAreaMode(amDG);
    type(f.grd, "MEMNME", 1, QStringLiteral("Park"));
    // Moving focus to the line grid saves the edited waybill row; QTRY_COMPARE runs the event loop
    // until the focus handling has finished.
    f.GRD2->setFocus();
    QTRY_COMPARE(f.grd->GetCurStateMode(), smBrowse);
    EXPECT_EQ(rows(QStringLiteral("select MEMNME from L111 where DUNCDE = 'KS51-000001'")),
              QStringList{"Park"});
}

} // namespace

namespace {

// A stored text longer than its column's input length goes through the cell editor whole.
TEST_F(CargoScreen, ALongStoredEmailOpenedAndLeftIsSavedWhole) {
    const QString email = QStringLiteral("christopher.montgomery@example.com");
    addWaybills(QStringLiteral("KS51A"), 1, 1);
    exec(QStringLiteral("update L111 set OWNEML = ? where DUNCDE = 'KS51-000001'"), {email});
    TfLE5129& f = searched();
    ASSERT_EQ(f.grd->RecordCount(), 1);
    f.grd->setFocus();
    f.grd->goCell(f.grd->FindCi("OWNEML"), 1);
    // Opening the editor directly shows the stored value whole, not cut to the input length.
    f.grd->edit(f.grd->currentIndex());
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->text(), email);
    // Return commits and closes the editor; the QPointer turns null once the editor is deleted,
    // which QTRY_VERIFY waits for.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(editor.isNull());
    // Enter opened the next cell's editor.
    if (f.grd->EditorOpen()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Committing the unchanged value leaves the row in browse.
    EXPECT_EQ(f.grd->GetCurStateMode(), smBrowse);
    // Another cell of the row changed and saved: the e-mail stays whole.
    typeIntoGridCell(f.grd, f.grd->FindCi("MEMNME"), 1, QStringLiteral("Chris"));
    f.CA->SetCurAreaMode(amDG);
    f.wf_Save_CA();
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select MEMNME, OWNEML from L111 where DUNCDE = 'KS51-000001'")),
              QStringList{"Chris|" + email});
}

// A newcomer's path on a waybill that holds its recipient's address only joined, as the demo's
// customs waybills did: the city changed and saved, the street is still there.
TEST_F(CargoScreen, ACityTypedIntoAnAddressHeldOnlyJoinedKeepsTheStreet) {
    const QString joined = QStringLiteral("2050 Center Ave Fort Lee NJ");
    addWaybills(QStringLiteral("KS51A"), 1, 1);
    // OWNAD1 is empty and OWNADD holds the whole address, which is the state the test name
    // describes.
    exec(QStringLiteral("update L111 set OWNAD1 = '', OWNADD = ? where DUNCDE = 'KS51-000001'"),
         {joined});
    TfLE5129& f = searched();
    ASSERT_EQ(f.grd->RecordCount(), 1);
    // When the first address part is empty, the grid shows the joined address in that part.
    EXPECT_EQ(f.grd->CellText(f.grd->FindCi("OWNAD1"), 1), joined);
    // Only the city part is typed; address part 1 keeps the joined text it was shown.
    typeIntoGridCell(f.grd, f.grd->FindCi("OWNAD4"), 1, QStringLiteral("Fort Lee"));
    f.CA->SetCurAreaMode(amDG);
    f.wf_Save_CA();
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
    EXPECT_EQ(f.grd->GetCurStateMode(), smBrowse);
    const QStringList stored = rows(
        QStringLiteral("select OWNADD, OWNAD1, OWNAD4 from L111 where DUNCDE = 'KS51-000001'"));
    ASSERT_EQ(stored.size(), 1);
    // The three columns come back joined by '|': OWNADD must still begin with the street, and
    // OWNAD4 must hold the typed city.
    EXPECT_TRUE(stored[0].startsWith(QStringLiteral("2050 Center Ave"))) << stored[0].toStdString();
    EXPECT_TRUE(stored[0].endsWith(QStringLiteral("|Fort Lee"))) << stored[0].toStdString();
    // Searching again shows the same split, read back from the stored values.
    searched();
    ASSERT_EQ(f.grd->RecordCount(), 1);
    EXPECT_TRUE(f.grd->CellText(f.grd->FindCi("OWNAD1"), 1).startsWith("2050 Center Ave"));
    EXPECT_EQ(f.grd->CellText(f.grd->FindCi("OWNAD4"), 1), "Fort Lee");

    // Emptying the line that shows it and typing one part is refused with the reason.
    exec(QStringLiteral("update L111 set OWNAD1 = '', OWNAD4 = '', OWNADD = ? where DUNCDE = "
                        "'KS51-000001'"),
         {joined});
    searched();
    f.grd->setFocus();
    f.grd->goCell(f.grd->FindCi("OWNAD1"), 1);
    f.grd->edit(f.grd->currentIndex());
    QLineEdit* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr);
    // Clearing part 1 in a real editor and leaving it with Tab commits the empty value, so the row
    // no longer carries the joined text.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClick(line, Qt::Key_Tab);
    typeIntoGridCell(f.grd, f.grd->FindCi("OWNAD4"), 1, QStringLiteral("Fort Lee"));
    f.CA->SetCurAreaMode(amDG);
    // The save is refused because the joined address would be lost: the row stays in edit, the
    // cursor moves to part 1 and nothing is written.
    f.wf_Save_CA();
    EXPECT_EQ(answers.texts(), QStringList{"수취인주소가 한 줄로만 저장되어 있습니다. 수취인주소 "
                                           "1에 주소를 입력한 후 저장하여 주세요."});
    EXPECT_EQ(f.grd->GetCurStateMode(), smEdit);
    EXPECT_EQ(f.grd->CursorCol(), f.grd->FindCi("OWNAD1"));
    // The server is unchanged: OWNADD is still joined and OWNAD4 is empty, which reads back as the
    // joined text followed by '|' and nothing.
    EXPECT_EQ(rows(QStringLiteral("select OWNADD, OWNAD4 from L111 where DUNCDE = 'KS51-000001'")),
              QStringList{joined + "|"});
}

} // namespace
