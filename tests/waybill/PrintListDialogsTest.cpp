// The print list's service change and number search on a print list made for these tests, its
// waybill grid read from real shipments through the real data server: the customer's words and
// the service codes, which rows change, a batch whose update fails, and the row a number brings
// to the top of the grid.

#include "framework/Navigator.h"
#include "framework/ScreenRegistry.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/TestDb.h"
#include "waybill/LW5112.h"
#include "waybill/LW5213.h"
#include "waybill/PrintListLink.h"
#include "waybill/ServiceChange.h"
#include "waybill/WaybillScreens.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Customer code used only by these tests; cleanup() deletes its rows from L111, J108 and L003, so
// nothing else in the database is touched.
const QString kCus = QStringLiteral("ZWD0001");
const QString kListCaption = QStringLiteral("송장출력-[LR5112]");
// The dialogs' messages, compared whole against the texts ScopedMsgDlgAnswers records, so any
// change in wording fails the tests.
const QString kInvalid = QStringLiteral("해당 서비스 등록값은 유효하지 않습니다.");
const QString kDone = QStringLiteral("모두 등록하였습니다.");
const QString kNoNumber = QStringLiteral("송장번호를 입력하여 주세요...");
const QString kNotFound = QStringLiteral("송장번호가 존재하지 않습니다...");

// Column order of the test grid: fill() and read() put cells in this order, and WaybillCell finds
// a column by these names through FindCi.
const QStringList kFields = {"CHKBOX", "DUNCDE", "INNENDDSC", "SERGBN", "SERNME"};

// The waybill print list as its dialogs see it: the search area's customer, its caption and a
// real waybill grid, filled from the customer's shipments as the list reads them.
class TestPrintList : public TSuperForm, public PrintListLink {
public:
    TestPrintList() {
        // The object name and caption are what the dialogs see of the list; kListCaption comes
        // back as the caption of the number search's not-found message.
        setObjectName(QStringLiteral("fLR5112"));
        setWindowTitle(kListCaption);
        Tag = 1;
        resize(700, 300);
        CA = new TkcNavigator(this);
        CA->SetDataSource(&fKDM->db);
        CA->hide();
        kcNavi = CA;
        MR = new TkcPanel(this);
        MR->setGeometry(0, 0, 700, 300);
        grd1 = new TktGrid(MR);
        grd1->setObjectName(QStringLiteral("grd1"));
        grd1->setGeometry(0, 0, 700, 300);
        // Every column is read-only with no input and no transaction, so the grid only shows cells
        // and the dialogs change them through SetWaybillCell.
        const ColumnOptions text{.readOnly = true, .input = itNone, .transaction = ttNone};
        for (const QString& field : kFields)
            cols.add(gridColumn(field, field, 120, text));
        // The grid's attributes name MR as their parent area, so MR is initialised as the MR area
        // before grd1->init is given it.
        mrAttr.AreaMode = amMR;
        mrAttr.AreaType = atNone;
        mrAttr.Navigator = CA;
        mrAttr.TableName = QStringLiteral("L111");
        MR->init(mrAttr);
        gridAttr.ParentArea = MR;
        gridAttr.GridType = gtInquiry;
        gridAttr.EntryType = etNone;
        grd1->init(&gridAttr, &cols);
    }

    // One row per list of cells in kFields order.
    void fill(const QList<QStringList>& rows) {
        // The cleared text array still holds one row, so a new row is added only from the second
        // row on; three rows give two NewRowTextArray calls, cells in rows 0 to 2 and a record
        // count of 3, and no rows give a count of 0.
        grd1->ClearAllTextArray();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (r > 0) grd1->NewRowTextArray();
            for (qsizetype c = 0; c < kFields.size(); ++c)
                grd1->SetCellOfTextArray(rows[r].value(c), int(c), int(r));
        }
        grd1->SetRecordCount(int(rows.size()));
    }
    // The customer's shipments in number order, none ticked.
    void read() {
        // The LEFT JOIN keeps shipments whose service has no W-001 name; IFNULL turns the missing
        // name into an empty cell rather than a null.
        QList<QStringList> rows;
        for (const QString& line :
             ::rows(QStringLiteral("SELECT A.DUNCDE, A.INNEND, A.SERGBN, IFNULL(B.CDENME, '') "
                                   "FROM L111 A LEFT JOIN J104 B ON B.JOBCDE = 'W-001' AND "
                                   "B.CDEKEY = A.SERGBN WHERE A.CUSCDE = ? ORDER BY A.DUNCDE"),
                    {cuscde})) {
            // Each result line comes back with its columns joined by '|'; an empty INNEND shows as
            // "미등록" (not received), any other value as "등록", and every row starts unticked ("N").
            const QStringList c = line.split(u'|');
            rows << QStringList{"N", c[0], c[1].isEmpty() ? "미등록" : "등록", c[2], c[3]};
        }
        fill(rows);
    }
    // Returns the 1-based row of the first row with that number, or 0 when none has it; 0 is
    // outside the range SetWaybillCell and WaybillCell accept, so ticking an unknown number
    // changes nothing.
    int rowOf(const QString& number) const {
        for (int row = 1; row <= WaybillRowCount(); ++row)
            if (WaybillCell(QStringLiteral("DUNCDE"), row) == number) return row;
        return 0;
    }

    // The search-area setters besides the customer are no-ops: only the customer decides what
    // read() selects.
    void SetFRMDAT_SA(const QString&) override {}
    void SetCUSCDE_SA(const QString& v) override { cuscde = v; }
    void SetCUSNME_SA(const QString&) override {}
    void SetADMCHH_SA(const QString&) override {}
    void CheckRBS1() override {}
    void CheckRBS2() override {}
    // Find re-reads the grid from the database, so changes the dialogs make to L111 show on the
    // list's next read.
    void wf_Find_CA() override { read(); }
    QString CUSCDE_SA() const override { return cuscde; }
    QString Caption() const override { return windowTitle(); }
    int WaybillRowCount() const override { return grd1->GetRecordCount(); }
    // The link's rows are 1-based and the text array's 0-based; a row outside 1..count gives an
    // empty string instead of touching the grid.
    QString WaybillCell(const QString& field, int row) const override {
        if (row < 1 || row > WaybillRowCount()) return {};
        return grd1->GetCellOfTextArray(grd1->FindCi(field), row - 1).toString();
    }
    void SetWaybillCell(const QString& field, int row, const QString& value) override {
        if (row < 1 || row > WaybillRowCount()) return;
        grd1->SetCellOfTextArray(value, grd1->FindCi(field), row - 1);
    }
    // Counts repaints so the tests can tell a refused value, which repaints nothing, from a
    // registration.
    void RepaintWaybills() override {
        ++repaints;
        grd1->viewport()->update();
    }
    void WaybillRowToTop(int row) override { grd1->SetTopRowEx(row); }
    // Puts the cursor on the row's DUNCDE cell and selects the row; FindNumberTest checks both
    // CursorRow and RowSelected afterwards.
    void SelectWaybillRow(int row) override {
        grd1->goCell(grd1->FindCi(QStringLiteral("DUNCDE")), row);
        grd1->SetRowSelected(row, true);
    }
    void FocusWaybills() override {
        activateWindow();
        grd1->setFocus();
    }

    TkcNavigator* CA;
    TkcPanel* MR;
    TktGrid* grd1;
    // Starts as kCus; SetCUSCDE_SA replaces it, and read() selects that customer's shipments.
    QString cuscde = kCus;
    int repaints = 0;

private:
    TkcAreaAttr mrAttr;
    TkcGridAttr gridAttr;
    TkcGridColAttrs cols;
};

// The service now stored for a number, or an empty string when no shipment has it, because
// value(0) on an empty list gives an empty string.
QString serviceOf(const QString& number) {
    return rows(QStringLiteral("SELECT SERGBN FROM L111 WHERE DUNCDE = ?"), {number}).value(0);
}

// ---- the rules of the typed value ----

TEST(ServiceAliasRules, SplitKeepsEveryPartAsItStands) {
    struct Case {
        QString text;
        QStringList parts;
    };
    // A part is never trimmed or dropped: "a,," style input keeps its empty parts, and an empty
    // text is one empty part.
    const Case cases[] = {
        {"이엠에스, ems", {"이엠에스", " ems"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"single", {"single"}},
        {"", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wf_SplitAt(c.text, QStringLiteral(",")), c.parts) << c.text.toStdString();
}

TEST(ServiceAliasRules, TheTypedTextMustEqualATrimmedPartExactly) {
    const QStringList parts = {"이엠에스", " ems ", ""};
    struct Case {
        QString typed;
        bool matches;
    };
    // Only each part is trimmed, never the typed text: " ems" fails against " ems ", case counts,
    // and "" matches the empty part.
    const Case cases[] = {
        {"이엠에스", true}, {"ems", true}, {"EMS", false},
        {" ems", false},    {"em", false}, {"", true}, // the empty part, kept by the split
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesServiceAlias(c.typed, parts), c.matches) << c.typed.toStdString();
}

TEST(ServiceAliasRules, AliasesFirstThenExactCodesAndNeverABlankText) {
    const QList<ServiceAlias> aliases = {{"04", "이엠에스, ems"}, {"06", ""}, {"77", "special"}};
    const QHash<QString, QString> names = {{"01", "사가와"}, {"04", "EMS"}, {"05", "EMS 프리미엄"}};
    struct Case {
        QString typed;
        std::optional<QString> service;
    };
    // Aliases are tried before W-001 codes, so "special" resolves to 77 though W-001 has no such
    // code; a short code like "4" reaches "04", but "004" resolves to nothing.
    const Case cases[] = {
        {"ems", "04"},
        {"이엠에스", "04"},
        {"special", "77"}, // outside W-001 as well
        {"4", "04"},
        {"05", "05"},
        {"1", "01"},
        {"Ems", std::nullopt},
        {"99", std::nullopt},
        {"004", std::nullopt},
        // The empty part of "06" would match these; a blank value is refused instead.
        {"", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveService(c.typed, aliases, names), c.service) << c.typed.toStdString();
}

// ---- the dialogs on the test print list ----

class PrintListDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        // Cleaning up before inserting removes rows and the trigger an interrupted earlier run may
        // have left behind.
        cleanup();
        exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, '대화상자 시험')"),
             {kCus});
        list = new TestPrintList;
        list->show();
        // An ASSERT in SetUp ends the test before its body runs when the list never gets exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.data()));
    }
    void TearDown() override {
        // Deleting through the QPointer is harmless when a test has already destroyed the list:
        // data() is then null and deleting null does nothing.
        delete list.data();
        cleanup();
    }
    static void cleanup() {
        // The refusing trigger from the failing-update test is dropped first, so it cannot outlive
        // its test.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS ZW_L111_REFUSE"));
        exec(QStringLiteral("DELETE FROM L111 WHERE CUSCDE = ?"), {kCus});
        exec(QStringLiteral("DELETE FROM J108 WHERE CUSCDE = ?"), {kCus});
        exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = ?"), {kCus});
    }
    // Every new shipment starts on service '01'; an empty INNEND means not yet received.
    static void addWaybill(const QString& number, const QString& innend = QString()) {
        exec(QStringLiteral("INSERT INTO L111 (DUNCDE, CUSCDE, SERGBN, INNEND) VALUES (?, ?, "
                            "'01', ?)"),
             {number, kCus, innend});
    }
    void tick(const QString& number) {
        list->SetWaybillCell(QStringLiteral("CHKBOX"), list->rowOf(number), QStringLiteral("Y"));
    }
    QString cell(const QString& number, const char* field) const {
        return list->WaybillCell(QString::fromLatin1(field), list->rowOf(number));
    }

    QPointer<TestPrintList> list;
};

class ServiceChangeTest : public PrintListDialogsTest {
protected:
    void SetUp() override {
        PrintListDialogsTest::SetUp();
        // Aliases for the customer: 04 has two words, 06 an empty remark whose single empty part a
        // blank value would match, and 77 a word outside W-001.
        exec(QStringLiteral("INSERT INTO J108 (CUSCDE, SERGBN, REMARK) VALUES (?, '04', "
                            "'이엠에스, ems'), (?, '06', ''), (?, '77', 'special')"),
             {kCus, kCus, kCus});
        addWaybill(QStringLiteral("ZWD0001A"));      // ticked, not received: changes
        addWaybill(QStringLiteral("ZWD0001B"), "Y"); // ticked, received
        addWaybill(QStringLiteral("ZWD0001C"));      // not ticked
    }
    // The list read afresh, the rows ticked, then what happens after the list was read, and the
    // value typed and registered.
    void change(const QString& typed,
                const QStringList& ticked = {QStringLiteral("ZWD0001A"),
                                             QStringLiteral("ZWD0001B")},
                const std::function<void()>& afterRead = {}) {
        // Services are reset to '01' before every registration so each case of a loop starts from
        // the same rows; afterRead runs after the list is read and ticked but before the dialog
        // registers, so its database changes are not in the grid.
        exec(QStringLiteral("UPDATE L111 SET SERGBN = '01' WHERE CUSCDE = ?"), {kCus});
        list->read();
        for (const QString& number : ticked)
            tick(number);
        if (afterRead) afterRead();
        // The dialog is opened once and reused by later calls; the QPointer turns null only if it
        // has been destroyed.
        if (!form) {
            form = TfLW5213::Open(list);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
        }
        form->edit1->setText(typed);
        form->cxButton3->click();
    }
    QStringList services() const {
        return {serviceOf("ZWD0001A"), serviceOf("ZWD0001B"), serviceOf("ZWD0001C")};
    }
    QStringList names() const {
        return {cell("ZWD0001A", "SERNME"), cell("ZWD0001B", "SERNME"), cell("ZWD0001C", "SERNME")};
    }

    QPointer<TfLW5213> form;
};

TEST_F(ServiceChangeTest, OpensOnTopOfTheListAndClosesWithoutAskingAndGoesWithIt) {
    form = TfLW5213::Open(list);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    EXPECT_EQ(form->windowTitle(), "서비스 변경등록-[LW5213]");
    EXPECT_EQ(form->windowModality(), Qt::NonModal);
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form->OwnForm, list.data());
    EXPECT_EQ(form->edit1->maxLength(), 9999);
    EXPECT_EQ(form->cxButton3->text(), "등   록");
    ScopedMsgDlgAnswers answers;
    form->close();
    // The pointer clears only when the form is destroyed, so QTRY_VERIFY keeps processing events
    // until it is.
    QTRY_VERIFY(form.isNull());
    EXPECT_TRUE(answers.calls().empty());

    // Made by class name with the list as owner, it works on that list too; and it is destroyed
    // with the list.
    registerWaybillScreens();
    QPointer<TSuperForm> made = ScreenRegistry::create(QStringLiteral("TfLW5213"), list);
    ASSERT_TRUE(made);
    EXPECT_EQ(qobject_cast<TfLW5213*>(made)->OwnForm, list.data());
    QPointer<TfLW5112> finder = TfLW5112::Open(list);
    // Both dialogs were opened with the list as owner; deleting the list must destroy them too,
    // which the null QPointers show.
    delete list.data();
    EXPECT_TRUE(made.isNull());
    EXPECT_TRUE(finder.isNull());
}

TEST_F(ServiceChangeTest, AWordOrACodeChangesTheTickedRowsNotYetReceived) {
    struct Case {
        QString typed;
        QString service; // of row A afterwards; B and C keep "01"
        QString name;    // SERNME of row A
    };
    const Case cases[] = {
        {"이엠에스", "04", "EMS"}, {"ems", "04", "EMS"},        {"4", "04", "EMS"},
        {"04", "04", "EMS"},       {"5", "05", "EMS 프리미엄"}, // the whole of W-001 is offered
        {"special", "77", ""}, // a word's service outside W-001: no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ScopedMsgDlgAnswers answers;
        change(c.typed);
        EXPECT_EQ(services(), QStringList({c.service, "01", "01"}));
        EXPECT_EQ(names(), QStringList({c.name, "사가와", "사가와"}));
        // Only SERNME is updated in the grid; SERGBN keeps the value read, and row A stays ticked.
        EXPECT_EQ(cell("ZWD0001A", "SERGBN"), "01") << "the list takes the code on its next read";
        EXPECT_EQ(cell("ZWD0001A", "CHKBOX"), "Y");
        ASSERT_EQ(answers.texts(), QStringList{kDone});
        const MsgDlgCall& done = answers.calls().front();
        EXPECT_EQ(done.kind, mkConfirmation);
        EXPECT_EQ(done.buttons, TMessageButtons{mbYes});
        EXPECT_EQ(done.caption, "확인");
        EXPECT_EQ(done.owner, list.data());
    }
    // At least one registration in the loop repainted the list.
    EXPECT_GT(list->repaints, 0);
}

TEST_F(ServiceChangeTest, AValueThatIsNoWordAndNoCodeIsRefusedAndChangesNothing) {
    // Other letter case is no word and, as a code, no service; a blank value would match the
    // empty words of "06" and is refused.
    for (const QString& typed :
         {QStringLiteral("EMS"), QStringLiteral("Ems"), QStringLiteral(" ems"),
          QStringLiteral("99"), QString(), QStringLiteral("   ")}) {
        SCOPED_TRACE(typed.toStdString());
        ScopedMsgDlgAnswers answers;
        // Reset per case, so the check below sees only this case's repaints.
        list->repaints = 0;
        change(typed);
        EXPECT_EQ(services(), QStringList({"01", "01", "01"}));
        EXPECT_EQ(names(), QStringList({"사가와", "사가와", "사가와"}));
        ASSERT_EQ(answers.texts(), QStringList{kInvalid});
        EXPECT_EQ(answers.calls().front().kind, mkConfirmation);
        EXPECT_EQ(answers.calls().front().caption, "확인");
        EXPECT_EQ(list->repaints, 0);
    }
}

// Registering with nothing ticked updates no shipment but still reports completion.
TEST_F(ServiceChangeTest, WithNoTickedRowTheCompletionStillShows) {
    ScopedMsgDlgAnswers answers;
    change(QStringLiteral("ems"), {});
    EXPECT_EQ(services(), QStringList({"01", "01", "01"}));
    EXPECT_EQ(answers.texts(), QStringList{kDone});
}

TEST_F(ServiceChangeTest, AWaybillReceivedSinceTheListWasReadKeepsItsService) {
    addWaybill(QStringLiteral("ZWD0001D"));
    ScopedMsgDlgAnswers answers;
    // D is received between the list's read and the registration, so the update skips it while A
    // still changes.
    change(QStringLiteral("4"), {QStringLiteral("ZWD0001A"), QStringLiteral("ZWD0001D")}, [] {
        // The terminal receives D after the list showed it as not received.
        exec(QStringLiteral("UPDATE L111 SET INNEND = 'Y' WHERE DUNCDE = 'ZWD0001D'"));
    });
    EXPECT_EQ(serviceOf("ZWD0001A"), "04");
    EXPECT_EQ(serviceOf("ZWD0001D"), "01");
    EXPECT_EQ(cell("ZWD0001A", "SERNME"), "EMS");
    EXPECT_EQ(cell("ZWD0001D", "SERNME"), "사가와");
    EXPECT_EQ(answers.texts(), QStringList{kDone});
}

TEST_F(ServiceChangeTest, AFailingUpdateLeavesTheWholeBatchAndEveryCellAsItWas) {
    addWaybill(QStringLiteral("ZWD0001D"));
    ScopedMsgDlgAnswers answers;
    // The trigger refuses only D's update; A's has already run, and its rollback is what leaves A
    // at '01'.
    change(QStringLiteral("ems"), {QStringLiteral("ZWD0001A"), QStringLiteral("ZWD0001D")}, [] {
        // D comes after A: A's update has run when D's fails.
        exec(QStringLiteral("CREATE TRIGGER ZW_L111_REFUSE BEFORE UPDATE ON L111 FOR EACH ROW "
                            "IF NEW.DUNCDE = 'ZWD0001D' THEN SIGNAL SQLSTATE '45000' SET "
                            "MESSAGE_TEXT = 'service change refused'; END IF"));
    });
    EXPECT_EQ(serviceOf("ZWD0001A"), "01");
    EXPECT_EQ(serviceOf("ZWD0001D"), "01");
    EXPECT_EQ(cell("ZWD0001A", "SERNME"), "사가와");
    EXPECT_EQ(cell("ZWD0001D", "SERNME"), "사가와");
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().kind, mkError);
    EXPECT_TRUE(answers.calls().front().text.contains("service change refused"))
        << answers.calls().front().text.toStdString();

    // Once the update goes through, the same registration changes both.
    exec(QStringLiteral("DROP TRIGGER ZW_L111_REFUSE"));
    // The typed value and the ticks are still in place from the failed attempt, so the same click
    // registers both rows.
    form->cxButton3->click();
    EXPECT_EQ(serviceOf("ZWD0001A"), "04");
    EXPECT_EQ(serviceOf("ZWD0001D"), "04");
    EXPECT_EQ(cell("ZWD0001D", "SERNME"), "EMS");
}

// ---- the number search ----

class FindNumberTest : public PrintListDialogsTest {
protected:
    void SetUp() override {
        PrintListDialogsTest::SetUp();
        // Sixty rows, many more than the grid shows; row 45 repeats row 5's number.
        QList<QStringList> rows;
        // Sixty rows exceed the grid's visible height; row 45 is given row 5's number, so a search
        // for ZWF0005 shows that the first match, row 5, wins.
        for (int n = 1; n <= 60; ++n) {
            const int shown = n == 45 ? 5 : n;
            // The serial is zero-padded to four digits: 7 gives "ZWF0007".
            rows << QStringList{"N", QStringLiteral("ZWF%1").arg(shown, 4, 10, QLatin1Char('0')),
                                "미등록", "01", "사가와"};
        }
        list->fill(rows);
        form = TfLW5112::Open(list);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    }
    void TearDown() override {
        // The dialog is freed before the base TearDown deletes the list and cleans the database.
        delete form.data();
        PrintListDialogsTest::TearDown();
    }
    // Typed or scanned into the field, then Enter.
    void find(const QString& number) {
        // The field is cleared and focused so keyClicks types the whole number into it, and Return
        // starts the search as a scanner's Enter would.
        form->kcEdit1->clear();
        form->kcEdit1->setFocus();
        QTest::keyClicks(form->kcEdit1, number);
        QTest::keyClick(form->kcEdit1, Qt::Key_Return);
    }

    QPointer<TfLW5112> form;
};

TEST_F(FindNumberTest, IsSizedToItsFieldAndClosesWithoutAsking) {
    EXPECT_EQ(form->windowTitle(), "송장번호찾기-[LW5112]");
    EXPECT_EQ(form->size(), form->SA->size());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form->kcEdit1->maxLength(), 30);
    EXPECT_TRUE(form->kcEdit1->text().isEmpty());
    ScopedMsgDlgAnswers answers;
    form->Exit_SA->click();
    QTRY_VERIFY(form.isNull());
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(FindNumberTest, TheFoundRowComesToTheTopAsTheCurrentSelectedRowWithTheFocus) {
    struct Case {
        QString number;
        int row;
    };
    // Row 60 is the last: the grid cannot scroll it higher than its last page.
    for (const Case& c :
         {Case{"ZWF0030", 30}, Case{"ZWF0005", 5}, Case{"ZWF0060", 60}, Case{"ZWF0012", 12}}) {
        SCOPED_TRACE(c.number.toStdString());
        ScopedMsgDlgAnswers answers;
        // A successful search moves the focus to the grid, so the dialog is made active again
        // before each search.
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
        find(c.number);
        EXPECT_TRUE(answers.calls().empty());
        TktGrid* grid = list->grd1;
        EXPECT_EQ(grid->CursorRow(), c.row);
        EXPECT_TRUE(grid->RowSelected(c.row));
        if (c.row < 60) {
            EXPECT_EQ(grid->TopRow(), c.row);
        } else {
            EXPECT_GT(grid->TopRow(), 30);
            EXPECT_LT(grid->TopRow(), 60);
            const QRect shown = grid->visualRect(grid->gridModel()->index(59, 1));
            EXPECT_TRUE(grid->viewport()->rect().contains(shown));
        }
        QTRY_VERIFY(grid->hasFocus());
        EXPECT_EQ(form->kcEdit1->text(), c.number) << "the number stays for the next search";
    }
}

TEST_F(FindNumberTest, AnEmptyOrUnknownNumberIsToldAndMovesNothing) {
    // Cursor put on row 20 and the top row noted, so the cases can show that a failed search moves
    // neither.
    list->grd1->goCell(1, 20);
    const int top = list->grd1->TopRow();
    struct Case {
        QString number;
        QString message;
        QString caption;
    };
    // An empty number is told under the dialog's own caption, an unknown one under the list's; the
    // search neither trims the number nor ignores its letter case.
    const Case cases[] = {
        {"", kNoNumber, "송장번호찾기-[LW5112]"},
        {"ZWF0040 ", kNotFound, kListCaption}, // a trailing blank is part of the number
        {"zwf0040", kNotFound, kListCaption},
        {"ZWF9999", kNotFound, kListCaption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        ScopedMsgDlgAnswers answers;
        find(c.number);
        ASSERT_EQ(answers.texts(), QStringList{c.message});
        const MsgDlgCall& call = answers.calls().front();
        EXPECT_EQ(call.kind, mkInformation);
        EXPECT_EQ(call.buttons, TMessageButtons{mbOK});
        EXPECT_EQ(call.caption, c.caption);
        EXPECT_EQ(list->grd1->CursorRow(), 20);
        EXPECT_EQ(list->grd1->TopRow(), top);
    }
}

TEST_F(FindNumberTest, OwnedByAnythingButThePrintListItDoesNothing) {
    QWidget other;
    // Owned by a plain widget rather than the print list, the dialog shows no message and leaves
    // the list's grid cursor off row 30.
    auto* lone = TfLW5112::Open(&other);
    ScopedMsgDlgAnswers answers;
    QTest::keyClicks(lone->kcEdit1, QStringLiteral("ZWF0030"));
    QTest::keyClick(lone->kcEdit1, Qt::Key_Return);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_NE(list->grd1->CursorRow(), 30);
}

} // namespace
