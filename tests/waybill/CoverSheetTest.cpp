// The cover-sheet print against the real data server, driven as a user drives it: the fee
// registration over a table of shipments (numbers drawn from a block of the test's own, the
// volume priced only above the actual weight, an exhausted block), the refusals of the wrong
// fee state, the printer combo, and print runs through the user's EMS form on test printers.

#include "framework/Navigator.h"
#include "framework/ScreenRegistry.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "platform/DataError.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/NumberBlockScope.h"
#include "tests/support/PdfPrinters.h"
#include "tests/support/TestDb.h"
#include "tests/terminal/ScopedUser.h"
#include "waybill/CoverSheetFees.h"
#include "waybill/LE5190.h"
#include "waybill/LR5370.h"
#include "waybill/PrintForm.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/WaybillScreens.h"

#include <QComboBox>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registered during static initialization, so gtest sets the client environment up before the
// first test of this program and tears it down after the last.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Every test waybill number starts with ZCV and every row is stored for this customer and day, so
// removeTestRows can find them all by prefix and key.
const QString kCus = QStringLiteral("ZCVC1");
const QString kDay = QStringLiteral("20261102");
// The two completion texts differ only in their surrounding spaces, and answers.texts() compares
// exactly. The expected lists below show kDone closing a fee walk or print run and kSearched
// following each search.
const QString kDone = QStringLiteral(" 완료 되었습니다. ");
const QString kSearched = QStringLiteral("완료 되었습니다.");

// Called in SetUp and TearDown so rows left by an aborted run cannot leak into the next test. It
// deletes only by the ZCV prefix, the test customer and the two test countries ZV and ZW.
void removeTestRows() {
    exec("DELETE FROM L111 WHERE DUNCDE LIKE 'ZCV%'");
    exec("DELETE FROM L109 WHERE DUNCDE LIKE 'ZCV%'");
    exec("DELETE FROM L003 WHERE CUSCDE = ?", {kCus});
    exec("DELETE FROM R002 WHERE GUKGAA IN ('ZV', 'ZW')");
    exec("DELETE FROM R001 WHERE GUKGAA IN ('ZV', 'ZW')");
}

// The defaults give an unregistered service-04 shipment of 1 kg to ZV, the country with fares.
// Brace initializers in the tests fill the members in declaration order, so {"ZCV0012", "04", 2,
// "ZV", "EGSHOWN"} sets chncde.
struct Shipment {
    QString number;
    QString service = QStringLiteral("04");
    double weight = 1;
    QString country = QStringLiteral("ZV");
    QString chncde;
    double airamt = 0;
    int sizes[3] = {0, 0, 0}; // SGAROO, SSEROO, HEIGHT
};

// Stores one row on kDay with serial as both ADMSER and the text ORDSER. Weight goes as a decimal
// with three places and airamt with two, so 9.5 is sent as "9.500". The remaining recipient and
// item fields are fixed.
void store(const Shipment& s, int serial) {
    exec("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, ADMCHH, ADMSER, ORDSER, PIKCHK, SERGBN, "
         "GUKGAA, WEIGHT, CHNCDE, AIRAMT, SGAROO, SSEROO, HEIGHT, MEMNME, OWNADD, ITMLST, "
         "SNDNME, ORDQTY, ORDAMT) VALUES (?, ?, ?, 1, ?, ?, '1', ?, ?, ?, ?, ?, ?, ?, ?, "
         "'John Smith', '350 5th Ave New York NY', 'Face cream', 'Hanbit', 1, 10)",
         {s.number, kCus, kDay, serial, QString::number(serial), s.service, s.country,
          SqlValue::decimal(QString::number(s.weight, 'f', 3)), s.chncde,
          SqlValue::decimal(QString::number(s.airamt, 'f', 2)), s.sizes[0], s.sizes[1],
          s.sizes[2]});
}

// An EMS form that fails on the waybill "ZCV0032".
class FailingRave : public TRavePrintForm {
public:
    using TRavePrintForm::TRavePrintForm;
    // Stands in for TfLR5370 in the print-run test: ZCV0032 throws, and every other number is
    // recorded as printed.
    void wf_print_ca() override {
        if (fDUNCDEstr == QLatin1String("ZCV0032"))
            throw DataError(DataError::Kind::Statement, QStringLiteral("printer gone"));
        PrintedNumbers << fDUNCDEstr;
    }
};

class CoverSheetScreen : public ::testing::Test {
protected:
    // Registered once for the suite, before any test opens a screen.
    static void SetUpTestSuite() { registerWaybillScreens(); }
    void SetUp() override {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        // Cleared before inserting, so a leftover customer or country row cannot collide with
        // these inserts.
        removeTestRows();
        exec("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, '표지무역')", {kCus});
        // ZW has no fare row in R002, which lets the fee test check a shipment whose country
        // cannot be priced.
        exec("INSERT INTO R001 (GUKGAA, GUKNME, ENGNME) VALUES ('ZV', '시험국', 'Testland'), "
             "('ZW', '무요금국', 'Nofareland')");
        // The expected amounts below show each weight priced at the first step at or above it. For
        // example, 9.5 kg falls on the 10.0 step (50000), 12 kg on the 12.5 step (60000), and a
        // volume weight of 10.010 on the 10.5 step (52000).
        exec("INSERT INTO R002 (SERGBN, GUKGAA, WEIGHT, YOOGUM) VALUES ('04', 'ZV', 0.5, 11000), "
             "('04', 'ZV', 10.0, 50000), ('04', 'ZV', 10.5, 52000), ('04', 'ZV', 12.5, 60000)");
        // Drops stored settings such as the printer choice and label entries, so each test starts
        // without them.
        RegistryKey::info().deleteKey();
        gUserKind = QStringLiteral("사원");
        gCUSCDE.clear();
        gCUSNME.clear();
    }
    // The screen is released before its rows are deleted, so nothing it holds outlives the data.
    void TearDown() override {
        form.reset();
        removeTestRows();
        RegistryKey::info().deleteKey();
        gUserKind.clear();
    }

    // Waits for activation because the keyboard tests need the window active. EXPECT rather than
    // ASSERT is used because the function must return a reference.
    TfLE5190& open() {
        form = std::make_unique<TfLE5190>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Lists the test customer's day in the fee state.
    void search(bool registered) {
        form->ADDDAT_SA->setText(kDay);
        form->ADDDA1_SA->setText(kDay);
        form->CUSCDE_SA->setText(kCus);
        // Checking the other fee-state radio runs the search by itself, so Find is clicked only
        // when the radio already shows the wanted state. Doing both would search twice, and the
        // first test's count of three completion messages would fail.
        if (registered != form->cxRadio1->isChecked())
            (registered ? form->cxRadio1 : form->cxRadio0)->setChecked(true);
        else
            form->CA->Button(FindB)->click();
    }
    // Reads one field of every listed row in grid order; the tests index this list by case order.
    QStringList column(const char* field) const {
        QStringList out;
        for (int r = 0; r < form->grd->RecordCount(); ++r)
            out << form->Cell(field, r);
        return out;
    }
    // Toggles rather than sets, so a number that is already ticked would be unticked.
    void tick(const QStringList& numbers) {
        for (int r = 0; r < form->grd->RecordCount(); ++r)
            if (numbers.contains(form->Cell("DUNCDE", r))) form->ToggleTick(r);
    }
    // Joins the six fields with '|', giving CHNCDE, AIRAMT, WONAMT, WEIGH2, DOOAMT and WONAM2 at
    // indexes 0 to 5. It returns an empty string when the number has no row.
    static QString storedRow(const QString& number) {
        return rows("SELECT CHNCDE, AIRAMT, WONAMT, WEIGH2, DOOAMT, WONAM2 FROM L111 "
                    "WHERE DUNCDE = ?",
                    {number})
            .value(0);
    }

    // Owned here and reset in TearDown; the close test releases it because the screen frees
    // itself.
    std::unique_ptr<TfLE5190> form;
};

TEST_F(CoverSheetScreen, TheListShowsItsColumnsAndFollowsTheFeeState) {
    store(Shipment{"ZCV0001"}, 1);
    // Having a number and an air fee, ZCV0002 counts as registered and lists only in the
    // registered pass.
    store(Shipment{"ZCV0002", "04", 2, "ZV", "EG1", 9000}, 2);
    exec("INSERT INTO L109 (DUNCDE, ADMSLN, ITMSIN) VALUES ('ZCV0001', 1, 'Cosmetics')");
    ScopedMsgDlgAnswers answers;
    open();
    EXPECT_EQ(form->windowTitle(), "기표지송장출력  -[LE5190]");
    EXPECT_EQ(form->Combodat->currentText(), "접수일자");
    EXPECT_EQ(form->ADDDAT_SA->Text(), QDate::currentDate().toString("yyyyMMdd"));
    search(false);
    EXPECT_EQ(column("DUNCDE"), QStringList{"ZCV0001"});
    EXPECT_EQ(column("ITMSIN"), QStringList{"Cosmetics"});
    EXPECT_EQ(column("CHKBOX"), QStringList{"N"});
    search(true);
    EXPECT_EQ(column("DUNCDE"), QStringList{"ZCV0002"});
    // By the registration date: the shipment received earlier and taken in on the day too.
    store(Shipment{"ZCV0003", "04", 2, "ZV", "EG3", 9000}, 3);
    // ZCV0003 was received a month earlier but taken in on kDay, so only the registration-date
    // search lists it beside ZCV0002.
    exec("UPDATE L111 SET GIPDAT = ? WHERE DUNCDE IN ('ZCV0002', 'ZCV0003')", {kDay});
    exec("UPDATE L111 SET ADDDAT = '20261001' WHERE DUNCDE = 'ZCV0003'");
    form->Combodat->setCurrentText("등록일자");
    form->CA->Button(FindB)->click();
    EXPECT_EQ(column("DUNCDE"), (QStringList{"ZCV0003", "ZCV0002"}));
    // Each of the three searches so far, two through search() and one by Find, shows one
    // completion message.
    EXPECT_EQ(answers.texts(), QStringList(3, kSearched));
    // A new row in the grid: searched again, then a blank row in insert; leaving the grid ends
    // it without writing.
    answers.clearCalls();
    form->grd->setFocus();
    ASSERT_TRUE(form->grd->hasFocus());
    EXPECT_EQ(form->CA->GetCurAreaMode(), amDG);
    // With the grid focused, the screen is in grid area mode and a new row first searches again
    // (one message) before entering insert.
    form->wf_New_CA();
    EXPECT_EQ(answers.texts(), QStringList{kSearched});
    EXPECT_EQ(form->CA->GetCurStateMode(), smInsert);
    form->ADDDAT_SA->setFocus();
    // Moving focus out of the grid returns the state to browse; the row count of three proves no
    // blank row was written.
    EXPECT_EQ(form->CA->GetCurStateMode(), smBrowse);
    EXPECT_EQ(column("DUNCDE"), (QStringList{"ZCV0003", "ZCV0002"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM L111 WHERE DUNCDE LIKE 'ZCV%'"), QStringList{"3"});

    answers.clearCalls();
    // With the start date empty, both the search and the new row are refused, each with its own
    // message.
    form->ADDDAT_SA->setText("");
    form->CA->Button(FindB)->click();
    form->wf_New_CA();
    EXPECT_EQ(answers.texts(),
              (QStringList{"조회일자를 입력하여 주세요", "생성일자를 입력하여 주세요"}));

    // Ticks by row-number click, and by the menu.
    form->Combodat->setCurrentText("접수일자");
    // Only ZCV0001 lists here, since ZCV0002 and ZCV0003 carry numbers; each step below flips its
    // single tick.
    search(false);
    form->ToggleTick(0);
    EXPECT_EQ(column("CHKBOX"), QStringList{"Y"});
    form->grd->OnClickCell(form->grd, 1, form->grd->FindCi("COLCNT"));
    EXPECT_EQ(column("CHKBOX"), QStringList{"N"});
    form->N4Click();
    EXPECT_EQ(column("CHKBOX"), QStringList{"Y"});
    form->N5Click();
    EXPECT_EQ(column("CHKBOX"), QStringList{"N"});
}

// The cursor reaching a tick cell by keyboard flips it, as a click on it does; a move by the
// program flips nothing, and a click moving onto a tick cell flips it once.
TEST_F(CoverSheetScreen, ReachingATickCellByKeyboardFlipsItAsAClickDoes) {
    store(Shipment{"ZCV0001"}, 1);
    store(Shipment{"ZCV0002"}, 2);
    ScopedMsgDlgAnswers answers;
    open();
    search(false);
    ASSERT_EQ(column("DUNCDE"), (QStringList{"ZCV0001", "ZCV0002"}));
    answers.clearCalls();
    TktGrid* grid = form->grd;
    const int chk = grid->FindCi("CHKBOX");
    ASSERT_GT(chk, 0);
    grid->setFocus();
    // Places the cursor just left of the tick column by program, which flips nothing, as the N,N
    // check confirms.
    grid->goCell(chk - 1, 1);
    ASSERT_EQ(grid->CursorCol(), chk - 1);
    EXPECT_EQ(column("CHKBOX"), (QStringList{"N", "N"}));
    struct Step {
        Qt::Key key;
        QStringList ticks;
    };
    // Traced from the first row: Right enters the tick cell (Y,N), Down moves to the second row
    // (Y,Y), and Up returns and flips the first (N,Y). Left leaves the column (unchanged), Right
    // re-enters (Y,Y), and Down flips the second (Y,N).
    const Step steps[] = {
        {Qt::Key_Right, {"Y", "N"}}, {Qt::Key_Down, {"Y", "Y"}},  {Qt::Key_Up, {"N", "Y"}},
        {Qt::Key_Left, {"N", "Y"}},  {Qt::Key_Right, {"Y", "Y"}}, {Qt::Key_Down, {"Y", "N"}},
    };
    for (const Step& s : steps) {
        QTest::keyClick(grid, s.key);
        // QTRY because the flip may follow the key through the event loop rather than at once.
        QTRY_COMPARE(column("CHKBOX"), s.ticks);
    }
    grid->goCell(chk - 1, 1);
    EXPECT_EQ(column("CHKBOX"), (QStringList{"Y", "N"}));
    const QRect cell = grid->visualRect(grid->model()->index(1, chk));
    // The model index is zero-based, so this clicks the second row's tick cell; one click flips it
    // exactly once.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(column("CHKBOX"), (QStringList{"Y", "Y"}));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(column("CHKBOX"), (QStringList{"Y", "N"}));
    EXPECT_TRUE(answers.calls().empty()) << "ticking shows nothing";
}

TEST_F(CoverSheetScreen, ACustomerUserListsOnlyItsOwnShipments) {
    store(Shipment{"ZCV0005"}, 1);
    // Moved to another customer, ZCV0005 must not show for a user of ZCVC9's neighbour kCus.
    exec("UPDATE L111 SET CUSCDE = 'ZCVC9' WHERE DUNCDE = 'ZCV0005'");
    store(Shipment{"ZCV0006"}, 2);
    gUserKind = QStringLiteral("거래처");
    gCUSCDE = kCus;
    gCUSNME = QStringLiteral("표지무역");
    ScopedMsgDlgAnswers answers;
    open();
    EXPECT_EQ(form->CUSCDE_SA->text(), kCus);
    EXPECT_EQ(form->CUSNME_SA->text(), "표지무역");
    EXPECT_FALSE(form->CUSCDE_SA->isEnabled());
    form->ADDDAT_SA->setText(kDay);
    form->ADDDA1_SA->setText(kDay);
    form->CA->Button(FindB)->click();
    EXPECT_EQ(column("DUNCDE"), QStringList{"ZCV0006"});
    // TearDown clears only the user kind, so the customer globals are reset here.
    gCUSCDE.clear();
    gCUSNME.clear();
}

TEST_F(CoverSheetScreen, ABranchUsersFindListsNothingOfAnotherAgencysCustomer) {
    store(Shipment{"ZCV0007"}, 1);
    // The customer belongs to agency ZCVA1, so only a branch user of that agency sees its
    // shipment.
    exec("UPDATE L003 SET BIZSAB = 'ZCVA1' WHERE CUSCDE = ?", {kCus});
    struct Case {
        const char* agency;
        QStringList listed;
    };
    const Case cases[] = {{"ZCVA1", {"ZCV0007"}}, {"ZCVA2", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agency);
        ScopedUser user(branchUser(QString::fromLatin1(c.agency)));
        ScopedMsgDlgAnswers answers;
        open();
        search(false);
        EXPECT_EQ(column("DUNCDE"), c.listed);
        // Closed inside the loop so each case opens a fresh screen under its own user.
        form.reset();
    }
}

TEST_F(CoverSheetScreen, FeeRegistrationPricesNumbersAndLeavesWhatItMustNot) {
    NumberBlockScope blocks(fKDM->db, {"04"});
    // The block for service 04 stands at 500 with room up to 999999; drawing two numbers must
    // leave it at 502.
    exec("INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM) "
         "VALUES ('04', '', 77, 'Y', 0, 999999, 500)");
    struct Case {
        Shipment shipment;
        bool ticked;
        bool leftTicked; // by the walk, before the list is searched again
        bool numbered;
        QString airamt, weigh2, dooamt;
    };
    // Outcomes by case: 0011 (zero weight), 0012 (already numbered), 0013 (numbered after listing)
    // and 0014 (service 01) stay unpriced. 0015 gets a volume weight but ZW has no fare. 0016 is
    // priced on both weights, 0017 only on its heavier actual weight, and 0018 is not ticked.
    const Case cases[] = {
        {{"ZCV0011", "04", 0}, true, true, false, "0.00", "0.000", "0.00"},
        {{"ZCV0012", "04", 2, "ZV", "EGSHOWN"}, true, true, false, "0.00", "0.000", "0.00"},
        // Its number reaches the database after the list was read.
        {{"ZCV0013", "04", 2}, true, true, false, "0.00", "0.000", "0.00"},
        {{"ZCV0014", "01", 2}, true, false, false, "0.00", "0.000", "0.00"},
        {{"ZCV0015", "04", 6, "ZW", "", 0, {30, 40, 50}},
         true,
         false,
         false,
         "0.00",
         "10.010",
         "0.00"},
        {{"ZCV0016", "04", 9.5, "ZV", "", 0, {30, 40, 50}},
         true,
         false,
         true,
         "50000.00",
         "10.010",
         "52000.00"},
        {{"ZCV0017", "04", 12, "ZV", "", 0, {30, 40, 50}},
         true,
         false,
         true,
         "60000.00",
         "0.000",
         "0.00"},
        {{"ZCV0018", "04", 1}, false, false, false, "0.00", "0.000", "0.00"},
    };
    int serial = 0;
    QStringList ticked;
    for (const Case& c : cases) {
        store(c.shipment, ++serial);
        if (c.ticked) ticked << c.shipment.number;
    }
    ScopedMsgDlgAnswers answers;
    open();
    search(false);
    ASSERT_EQ(form->grd->RecordCount(), 8);
    // Runs after the list was read, so the walk sees no number for ZCV0013 in the grid while the
    // database has one.
    exec("UPDATE L111 SET CHNCDE = 'EGELSEWHERE' WHERE DUNCDE = 'ZCV0013'");
    tick(ticked);

    // The ticks as the walk leaves them, read when it reports its end.
    QStringList ticksAtEnd;
    const MsgDlgSeam::Handler recorder = MsgDlgSeam::handler();
    // Wraps the recorder so the ticks are captured when kDone appears, before the search that
    // follows it rebuilds the list.
    MsgDlgSeam::install([&](const MsgDlgCall& call) {
        if (call.text == kDone) ticksAtEnd = column("CHKBOX");
        return recorder(call);
    });
    // A second press while the walk lets events through starts nothing.
    bool busyAtSecondPress = false;
    // Fires from the walk's own event processing, so Busy() is read mid-walk. The only kDone in
    // the messages shows that this second press started no walk.
    QTimer::singleShot(0, form.get(), [this, &busyAtSecondPress] {
        busyAtSecondPress = form->Busy();
        form->CA->Button(Nick1B)->click();
    });
    form->CA->Button(Nick1B)->click();
    MsgDlgSeam::install(recorder);
    EXPECT_TRUE(busyAtSecondPress);
    EXPECT_FALSE(form->Busy());
    // The initial search, the walk's end, and the search that follows it.
    EXPECT_EQ(answers.texts(), (QStringList{kSearched, kDone, kSearched}));
    EXPECT_EQ(form->Gauge2->value(), 100);

    QStringList numbers;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.shipment.number.toStdString());
        // Relies on the grid listing the shipments in the order the cases were stored.
        EXPECT_EQ(ticksAtEnd.value(i), c.leftTicked ? "Y" : "N");
        const QStringList stored = storedRow(c.shipment.number).split('|');
        if (c.numbered) {
            EXPECT_FALSE(stored[0].isEmpty());
            numbers << stored[0];
        } else {
            EXPECT_EQ(stored[0], c.shipment.number == "ZCV0012"   ? "EGSHOWN"
                                 : c.shipment.number == "ZCV0013" ? "EGELSEWHERE"
                                                                  : "");
        }
        EXPECT_EQ(stored[1], c.airamt);
        EXPECT_EQ(stored[3], c.weigh2);
        EXPECT_EQ(stored[4], c.dooamt);
    }
    EXPECT_EQ(numbers.size(), 2);
    EXPECT_NE(numbers.value(0), numbers.value(1));
    // One number drawn for each of ZCV0016 and ZCV0017, taking the block from 500 to 502.
    EXPECT_EQ(rows("SELECT CURNUM FROM J110 WHERE TAKCDE = '04'"), QStringList{"502"});
    // The priced shipments left the unregistered list.
    EXPECT_EQ(column("DUNCDE"),
              (QStringList{"ZCV0011", "ZCV0012", "ZCV0013", "ZCV0014", "ZCV0015", "ZCV0018"}));
}

// Shipments of a tonne and more are priced and numbered like any other, not stopping the walk.
TEST_F(CoverSheetScreen, FeeRegistrationPricesShipmentsOfATonneAndMore) {
    NumberBlockScope blocks(fKDM->db, {"04"});
    exec("INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM) "
         "VALUES ('04', '', 77, 'Y', 0, 999999, 500)");
    // A 10000 kg step, so both 1000 kg and 9999.999 kg fall on it at 990000.
    exec("INSERT INTO R002 (SERGBN, GUKGAA, WEIGHT, YOOGUM) VALUES ('04', 'ZV', 10000, 990000)");
    store(Shipment{"ZCV0061", "04", 1000}, 1);
    store(Shipment{"ZCV0062", "04", 9999.999}, 2);
    ScopedMsgDlgAnswers answers;
    open();
    search(false);
    ASSERT_EQ(form->grd->RecordCount(), 2);
    tick({"ZCV0061", "ZCV0062"});
    form->CA->Button(Nick1B)->click();
    EXPECT_EQ(answers.texts(), (QStringList{kSearched, kDone, kSearched}));
    for (const char* number : {"ZCV0061", "ZCV0062"}) {
        const QStringList stored = storedRow(number).split('|');
        EXPECT_FALSE(stored[0].isEmpty()) << number;
        EXPECT_EQ(stored[1], "990000.00") << number;
    }
}

TEST_F(CoverSheetScreen, AnExhaustedNumberBlockStopsTheWalkAndWritesNothing) {
    NumberBlockScope blocks(fKDM->db, {"04"});
    // CURNUM already equals TOONUM, so the first number drawn exhausts the block.
    exec("INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM) "
         "VALUES ('04', '', 77, 'Y', 0, 500, 500)");
    store(Shipment{"ZCV0021", "04", 2}, 1);
    store(Shipment{"ZCV0022", "04", 3}, 2);
    ScopedMsgDlgAnswers answers;
    open();
    search(false);
    form->N4Click();
    form->CA->Button(Nick1B)->click();
    // The error message replaces kDone and no search follows, which is why the ticks below
    // survive.
    EXPECT_EQ(answers.texts(), (QStringList{kSearched, " 요금 등록중 에러가 발생하였습니다. "}));
    EXPECT_EQ(form->Gauge2->value(), 0);
    for (const char* number : {"ZCV0021", "ZCV0022"})
        EXPECT_EQ(storedRow(number), "|0.00|0.00|0.000|0.00|0.00") << number;
    // Not searched again: the rows are still there, the first still ticked.
    EXPECT_EQ(column("CHKBOX"), (QStringList{"Y", "Y"}));
    EXPECT_FALSE(form->Busy());
}

TEST_F(CoverSheetScreen, AShipmentNumberedElsewhereMeanwhileKeepsThatNumber) {
    NumberBlockScope blocks(fKDM->db, {"04"});
    exec("INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM) "
         "VALUES ('04', '', 77, 'Y', 0, 999999, 500)");
    store(Shipment{"ZCV0051", "04", 2}, 1);
    // Another desk numbers the shipment just after this run has looked it up.
    bool numberedElsewhere = false;
    // The observer runs after each statement. The first lookup of the number triggers a
    // concurrent-style update, and the flag keeps it from firing again.
    fKDM->db.setObserver([&](const QString& sql, const ExecResult&) {
        if (numberedElsewhere || !sql.startsWith(QLatin1String("SELECT CHNCDE FROM L111"))) return;
        numberedElsewhere = true;
        exec("UPDATE L111 SET CHNCDE = 'EGOTHER', AIRAMT = 11000 WHERE DUNCDE = 'ZCV0051'");
    });
    ::CoverSheet::Shipment s;
    s.number = QStringLiteral("ZCV0051");
    s.country = QStringLiteral("ZV");
    s.service = QStringLiteral("04");
    s.weight = 2;
    // Called directly rather than through the screen, so the result's alreadyNumbered flag can be
    // checked.
    const ::CoverSheet::Registration done =
        ::CoverSheet::RegisterFees(fKDM->db, fKDM->db_lock, CurrentUserSession(), s);
    fKDM->db.setObserver({});
    ASSERT_TRUE(numberedElsewhere);
    EXPECT_TRUE(done.alreadyNumbered);
    // The other desk's number and fee stay, and no volume or second fee is added.
    EXPECT_EQ(storedRow("ZCV0051"), "EGOTHER|11000.00|0.00|0.000|0.00|0.00");
}

TEST_F(CoverSheetScreen, EachPassRefusesTheOtherFeeState) {
    store(Shipment{"ZCV0025", "04", 2}, 1);
    ScopedMsgDlgAnswers answers;
    open();
    search(true);
    // Whatever the fee press on the empty registered list showed is discarded, and only the
    // refused print below is checked.
    answers.clearCalls();
    form->CA->Button(Nick1B)->click();
    search(false);
    form->N4Click();
    answers.clearCalls();
    form->CA->Button(Nick2B)->click();
    EXPECT_EQ(answers.texts(), QStringList{" 요금이 등록된 데이터만 출력할 수 있습니다. "});
    EXPECT_EQ(storedRow("ZCV0025"), "|0.00|0.00|0.000|0.00|0.00");
    // The refused print leaves both the row and its tick as they were.
    EXPECT_EQ(column("CHKBOX"), QStringList{"Y"});
}

// Closed through its navigator in the middle of the fee walk, the screen finishes the walk and
// goes afterwards; nothing is freed under it.
TEST_F(CoverSheetScreen, AScreenClosedDuringTheFeeWalkGoesOnceTheWalkHasEnded) {
    store(Shipment{"ZCV0081", "04", 1}, 1);
    store(Shipment{"ZCV0082", "04", 2}, 2);
    ScopedMsgDlgAnswers answers;
    open();
    search(false);
    ASSERT_EQ(form->grd->RecordCount(), 2);
    const QPointer<TfLE5190> screen = form.release(); // it frees itself on its close
    bool walking = true;
    bool freedInWalk = false;
    // Counts a destruction only while the fee press is still on the stack.
    QObject::connect(screen, &QObject::destroyed, [&] { freedInWalk |= walking; });
    // The close comes while the walk lets the window's messages run after its first row.
    int gaugeAtClose = -1;
    // Runs after the first of two rows, hence the gauge at 50; the close must wait until the walk
    // returns.
    QTimer::singleShot(0, screen, [&] {
        gaugeAtClose = screen->Gauge2->value();
        screen->CA->Button(CloseB)->click();
    });
    screen->CA->Button(Nick1B)->click();
    walking = false;
    EXPECT_FALSE(freedInWalk);
    ASSERT_TRUE(screen);
    EXPECT_EQ(gaugeAtClose, 50);
    EXPECT_EQ(screen->Gauge2->value(), 100);
    EXPECT_EQ(answers.texts(), (QStringList{kSearched, kDone, kSearched}));
    // The screen goes only later, through the event loop, once the walk has ended.
    QTRY_VERIFY(screen.isNull());
}

TEST_F(CoverSheetScreen, RegistrationInTheRegisteredListIsRefused) {
    store(Shipment{"ZCV0026", "04", 2, "ZV", "EG2", 9000}, 1);
    ScopedMsgDlgAnswers answers;
    open();
    search(true);
    form->N4Click();
    answers.clearCalls();
    form->CA->Button(Nick1B)->click();
    // Already numbered, ZCV0026 cannot be registered again; the tick stays.
    EXPECT_EQ(answers.texts(), QStringList{" 요금 구분이 등록된 데이터는 재등록할 수 없습니다. "});
    EXPECT_EQ(column("CHKBOX"), QStringList{"Y"});
}

TEST_F(CoverSheetScreen, ThePrinterComboStoresTheChoiceForEveryPrintScreen) {
    ScopedPdfPrinters printers({"Office", "Zebra"});
    // The stored choice comes from another print screen's order-sheet entry, and this screen shows
    // and rewrites that shared setting.
    PrintFormSettings::writeOrderSheet("TfLR5369", "Office");
    ScopedMsgDlgAnswers answers;
    open();
    EXPECT_EQ(form->cxComboBox1->currentText(), "Office");
    form->cxComboBox1->setCurrentText("Zebra");
    EXPECT_EQ(PrintFormSettings::read().CurPrintName, "Zebra");
    EXPECT_EQ(PrintFormSettings::read().prngbn, "TfLR5369");
    form.reset();
    open();
    EXPECT_EQ(form->cxComboBox1->currentText(), "Zebra");
}

TEST_F(CoverSheetScreen, APrintRunPrintsMarksAndStopsAtTheFirstFailure) {
    for (int i = 1; i <= 3; ++i)
        store(Shipment{QStringLiteral("ZCV003%1").arg(i), "04", 2, "ZV",
                       QStringLiteral("EG00%1").arg(i), 11000},
              i);
    // Starts all three rows unprinted, so the marks written by the run can be told apart.
    exec("UPDATE L111 SET PIKCDE = 0, PIKPRN = '' WHERE DUNCDE LIKE 'ZCV003%'");
    PrintFormSettings::writeLabelEntries({LabelEntry::compose("04", "LR5370", "Office")});
    ScreenRegistry::unregisterClass("TfLR5370");
    // The real form's registration is restored right after the click, before the checks, so later
    // tests get TfLR5370 back.
    ScreenRegistry::registerScreen<FailingRave>("TfLR5370");
    ScopedPdfPrinters printers({"Office", "Zebra"});
    ScopedMsgDlgAnswers answers;
    open();
    search(true);
    form->N4Click();
    answers.clearCalls();
    form->CA->Button(Nick2B)->click();
    ScreenRegistry::unregisterClass("TfLR5370");
    ScreenRegistry::registerScreen<TfLR5370>("TfLR5370");
    EXPECT_EQ(answers.texts(),
              QStringList{"2번째 연결송장번호:ZCV0032 출력 도중에러가 발생하였습니다. "});
    EXPECT_EQ(rows("SELECT DUNCDE, PIKPRN, PIKCDE FROM L111 WHERE DUNCDE LIKE 'ZCV003%' "
                   "ORDER BY DUNCDE"),
              (QStringList{"ZCV0031|Y|1", "ZCV0032||0", "ZCV0033||0"}));
    // Not searched again: the first row unticked, the rest as they were.
    EXPECT_EQ(column("CHKBOX"), (QStringList{"N", "Y", "Y"}));
    EXPECT_FALSE(form->Busy());
}

TEST_F(CoverSheetScreen, ARealFormPrintsOnTheChosenPrinter) {
    store(Shipment{"ZCV0041", "04", 2, "ZV", "EG100000015KR", 11000}, 1);
    store(Shipment{"ZCV0042", "01", 2, "ZV", "X1", 9000}, 2);
    // Already printed twice, ZCV0041 should count up to 3 on this reprint.
    exec("UPDATE L111 SET PIKCDE = 2, PIKPRN = 'Y' WHERE DUNCDE = 'ZCV0041'");
    ScopedPdfPrinters printers({"Office", "Zebra"});
    ScopedMsgDlgAnswers answers;
    open();
    search(true);
    form->N4Click();

    // Without an EMS entry nothing prints.
    answers.clearCalls();
    form->CA->Button(Nick2B)->click();
    // SetUp deleted the stored settings, so no label entry exists yet and nothing reaches a
    // printer.
    EXPECT_EQ(answers.texts(), QStringList{TfLE5190::SettingsText()});
    EXPECT_TRUE(printers->jobs().isEmpty());

    PrintFormSettings::writeLabelEntries({LabelEntry::compose("04", "LR5371", "Office")});
    // The entry names Office, but every job goes to Zebra: the combo's choice wins over the
    // entry's printer.
    form->cxComboBox1->setCurrentText("Zebra");
    answers.clearCalls();
    form->CA->Button(Nick2B)->click();
    EXPECT_EQ(answers.texts(), (QStringList{kDone, kSearched}));
    ASSERT_GE(printers->jobs().size(), 1);
    for (const PdfPrinters::Job& job : printers->jobs())
        EXPECT_EQ(job.printer, "Zebra");
    // A reprint counts on; the other service printed nothing and stays unmarked.
    EXPECT_EQ(rows("SELECT DUNCDE, PIKPRN, PIKCDE FROM L111 WHERE DUNCDE LIKE 'ZCV004%' "
                   "ORDER BY DUNCDE"),
              (QStringList{"ZCV0041|Y|3", "ZCV0042||0"}));
}

} // namespace
