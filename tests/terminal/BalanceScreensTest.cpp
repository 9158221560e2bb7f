// The balance ledger and the per-customer totals screens offscreen against the real data
// server, driven by keys and clicks: the opening values, the searches over the hand-written
// fixture of BalanceLedgerFixture.h, the shipment list behind a double click, the customer and
// branch users' scopes and a balance that cannot be read because the server is gone.

#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/KI1201.h"
#include "terminal/KI1202.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/terminal/BalanceLedgerFixture.h"
#include "tests/terminal/ScopedUser.h"

#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the balance ledger and totals screens offscreen against the fixture, which the global
// environment writes once through the data module before any test and removes after the last. Each
// test opens a screen through open, which keeps it in form, so opening another or ending the test
// deletes the one before. search fills the boxes and presses F2 on the from-date box, and gridRows
// and cell read the grid back through its field names with rows counted from 1. ScopedDeadServer
// points the data module at a dead address for one block and restores the configured one when the
// block ends.
class BalanceScreensEnvironment : public ClientEnvironment {
public:
    // The base setup runs first so that the fixture can be written through fKDM->db; TearDown
    // removes the rows before tearing the base down, the reverse order.
    void SetUp() override {
        ClientEnvironment::SetUp();
        BalanceLedgerFixture::insert(fKDM->db);
    }
    void TearDown() override {
        BalanceLedgerFixture::remove(fKDM->db);
        ClientEnvironment::TearDown();
    }
};
// googletest takes ownership of the environment; the pointer is kept only so that registration
// runs during static initialisation.
[[maybe_unused]] auto* const kEnv =
    ::testing::AddGlobalTestEnvironment(new BalanceScreensEnvironment);

// The data module pointed at an address where no server listens, then back.
class ScopedDeadServer {
public:
    // Port 1 on the local host, where no server listens, so every read from here on fails.
    ScopedDeadServer() {
        fKDM->db.setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/Server1"));
    }
    // Restoring in the destructor means the next search in the same test, and every later test,
    // reach the real server again.
    ~ScopedDeadServer() { TestEnv::configure(fKDM->db); }
};

// Grid rows are counted from 1 here but the text array from 0, so row 1 reads index 0.
QString cell(TktGrid* g, const char* field, int row) {
    return TktGrid::SlotText(g->GetCellOfTextArray(g->FindCi(QString::fromLatin1(field)), row - 1));
}

// The grid's rows as the fields listed give them.
QList<QStringList> gridRows(TktGrid* g, std::initializer_list<const char*> fields) {
    QList<QStringList> out;
    // An empty grid gives an empty list.
    for (int r = 1; r <= g->RecordCount(); ++r) {
        QStringList row;
        for (const char* f : fields)
            row << cell(g, f, r);
        out << row;
    }
    return out;
}

class BalanceScreensTest : public ::testing::Test {
protected:
    // Deleting the screen here leaves no window open for the next test.
    void TearDown() override { form.reset(); }

    template <class Screen> Screen& open() {
        auto* screen = new Screen;
        // reset deletes any screen opened earlier in the test, so a reference to it must not be
        // used after the next open.
        form.reset(screen);
        screen->show();
        screen->activateWindow();
        // Key clicks reach only the active window; EXPECT rather than ASSERT lets the test go on
        // and report its own failures.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        return *screen;
    }
    static void search(TfBalanceInquiry& f, const char* from, const char* to,
                       const char* customer) {
        f.FRMDAT_SA->SetText(QString::fromLatin1(from));
        f.TOODAT_SA->SetText(QString::fromLatin1(to));
        // A customer user's box is filled and disabled when the screen opens, so it is left as it
        // is.
        if (f.CUSCDE_SA->isEnabled()) f.CUSCDE_SA->setText(QString::fromLatin1(customer));
        f.FRMDAT_SA->setFocus();
        // Focus goes to the from-date box first, and F2 there runs the search at once, before any
        // check of the customer box on leaving it.
        QTest::keyClick(f.FRMDAT_SA, Qt::Key_F2);
    }

    std::unique_ptr<TfBalanceInquiry> form;
};

TEST_F(BalanceScreensTest, BothOpenOnThisMonthByTheServersClock) {
    // The expected dates come from the server's clock: for 20271215 the from-date is 20271201 and
    // the to-date 20271215.
    const QString today = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
    ASSERT_EQ(today.size(), 8);
    for (int screen = 0; screen < 2; ++screen) {
        SCOPED_TRACE(screen);
        TfBalanceInquiry& f =
            screen == 0 ? static_cast<TfBalanceInquiry&>(open<TfKI1201>()) : open<TfKI1202>();
        EXPECT_EQ(f.windowTitle(), screen == 0 ? QStringLiteral("잔액수불원장-[KI1201]")
                                               : QStringLiteral("거래처별집계-[KI1202]"));
        EXPECT_EQ(f.FRMDAT_SA->Text(), today.left(6) + QStringLiteral("01"));
        EXPECT_EQ(f.TOODAT_SA->Text(), today);
        EXPECT_TRUE(f.CUSCDE_SA->isEnabled());
        EXPECT_TRUE(f.CUSCDE_SA->text().isEmpty());
        EXPECT_EQ(f.Tag, 1);
    }
}

TEST_F(BalanceScreensTest, TheLedgerDayByDay) {
    ScopedMsgDlgAnswers answers;
    TfKI1201& f = open<TfKI1201>();
    // Without a customer the ledger asks for one and lists nothing.
    search(f, "20271201", "20271210", "");
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("거래처를 입력하여 주세요...")});
    EXPECT_EQ(f.grd->RecordCount(), 0);

    search(f, "20271201", "20271210", "KI39A");
    ASSERT_EQ(f.grd->RecordCount(), 10);
    const auto fields = {"COLCNT", "SUBDAT", "SUBDAT_1", "CUSCDE", "PRVAMT",
                         "INNAMT", "OUTAMT", "ETCAMT",   "STKAMT"};
    const QList<QStringList> got = gridRows(f.grd, fields);
    EXPECT_EQ(got.front(), (QStringList{"1", "20271201", "20271201(수)", "KI39A", "116500", "15000",
                                        "0", "0", "131500"}));
    EXPECT_EQ(got[2], (QStringList{"3", "20271203", "20271203(금)", "KI39A", "125799", "0", "0",
                                   "0", "125799"}));
    EXPECT_EQ(got.back(), (QStringList{"10", "20271210", "20271210(금)", "KI39A", "123999", "3000",
                                       "1000", "0", "125999"}));
    // Each day opens (PRVAMT, column 4) at the closing (STKAMT, column 8) of the day before.
    for (int r = 1; r < got.size(); ++r)
        EXPECT_EQ(got[r][4], got[r - 1][8]);
    EXPECT_EQ(got.back()[8], QString::number(fKDM->gm_CUST_JANAMT(QStringLiteral("KI39A"),
                                                                  QStringLiteral("20271210"))));
    // Shown in the column's picture.
    EXPECT_EQ(f.grd->DisplayText(f.grd->FindCi(QStringLiteral("STKAMT")), 10),
              QStringLiteral("125,999"));

    // A from-date after the to-date: the to-date follows it, one day.
    search(f, "20271205", "20271203", "KI39A");
    // The to-date on the screen is moved up to the from-date.
    EXPECT_EQ(f.TOODAT_SA->Text(), QStringLiteral("20271205"));
    EXPECT_EQ(gridRows(f.grd, fields),
              (QList<QStringList>{{"1", "20271205", "20271205(일)", "KI39A", "124999", "0", "0",
                                   "1000", "123999"}}));
    // Only the first search raised a message.
    EXPECT_EQ(answers.texts().size(), 1);
}

TEST_F(BalanceScreensTest, ABalanceThatCannotBeReadStopsTheSearchWithAnEmptyGrid) {
    ScopedMsgDlgAnswers answers;
    for (int screen = 0; screen < 2; ++screen) {
        SCOPED_TRACE(screen);
        TfBalanceInquiry& f =
            screen == 0 ? static_cast<TfBalanceInquiry&>(open<TfKI1201>()) : open<TfKI1202>();
        // grd is declared on each screen class, not on the base, hence the cast to the concrete
        // screen.
        TktGrid* grid = screen == 0 ? static_cast<TfKI1201&>(f).grd : static_cast<TfKI1202&>(f).grd;
        search(f, "20271201", "20271210", "KI39A");
        // A filled grid first, so that the empty grid after the failed search shows it was
        // cleared.
        ASSERT_GT(grid->RecordCount(), 0);
        {
            // The block restores the server before the checks and before the next screen is
            // opened.
            ScopedDeadServer dead;
            search(f, "20271201", "20271210", "KI39A");
        }
        EXPECT_EQ(grid->RecordCount(), 0);
        ASSERT_FALSE(answers.calls().empty());
        // The last message, not the only one, is checked, since the loop runs two screens with one
        // recorder.
        EXPECT_EQ(answers.calls().back().text,
                  QStringLiteral("잔액 계산중 에러가 발생하였습니다."));
    }
}

TEST_F(BalanceScreensTest, TotalsAndTheShipmentsBehindThem) {
    ScopedMsgDlgAnswers answers;
    TfKI1202& f = open<TfKI1202>();
    search(f, "20271201", "20271210", "");
    QList<QStringList> mine;
    int kiRow = 0;
    for (const QStringList& r : gridRows(f.grd, {"CUSCDE", "PRVAMT", "INNCNT", "INNAMT", "OUTCNT",
                                                 "OUTAMT", "ETCCNT", "ETCAMT", "STKAMT"}))
        if (r[0].startsWith(QLatin1String("KI39"))) mine << r;
    EXPECT_EQ(mine, (QList<QStringList>{
                        {"KI39A", "116500", "3", "18000", "4", "7501", "1", "1000", "125999"},
                        {"KI39B", "5000", "1", "2000", "0", "0", "0", "0", "7000"},
                        {"KI39D", "0", "0", "0", "1", "300", "0", "0", "-300"},
                        {"KI39E", "0", "0", "0", "0", "0", "0", "0", "0"}}));
    for (int r = 1; r <= f.grd->RecordCount(); ++r)
        if (cell(f.grd, "CUSCDE", r) == QLatin1String("KI39A")) kiRow = r;
    ASSERT_GT(kiRow, 0);

    // A double click lists the customer's waybills with their total on the second sheet.
    f.grd->goCell(1, kiRow);
    // The model counts rows from 0, so grid row kiRow is model row kiRow - 1; the single click
    // selects the cell before the double click.
    const QRect at = f.grd->visualRect(f.grd->model()->index(kiRow - 1, 1));
    QTest::mouseClick(f.grd->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(f.grd->viewport(), Qt::LeftButton, {}, at.center());
    // QTRY_COMPARE processes events until the second sheet becomes current or the wait ends.
    QTRY_COMPARE(f.PageControl->currentIndex(), 1);
    // The last row adds the charges: 800.5 + 4500 + 1200.5 + 1000 = 7501.
    EXPECT_EQ(gridRows(f.GRD2, {"GIPDAT", "MEMNME", "GUKNME", "DUNCDE", "AIRAMT"}),
              (QList<QStringList>{{"20271204", "받는이3", "", "KI39-A3", "800.5"},
                                  {"20271202", "받는이1", "큐나라", "KI39-A1", "4500"},
                                  {"20271202", "받는이2", "큐나라", "KI39-A2", "1200.5"},
                                  {"20271210", "받는이4", "큐나라", "KI39-A4", "1000"},
                                  {"합계", "", "", "", "7501"}}));

    // The one typed: a customer without waybills shows the total 0 alone; one off prepaid
    // accounting is not listed.
    search(f, "20271201", "20271210", "KI39B");
    ASSERT_EQ(f.grd->RecordCount(), 1);
    f.grd->goCell(1, 1);
    // The handler is called directly here; the row is chosen with goCell first.
    f.grdDblClick();
    EXPECT_EQ(gridRows(f.GRD2, {"GIPDAT", "AIRAMT"}), (QList<QStringList>{{"합계", "0"}}));
    search(f, "20271201", "20271210", "KI39C");
    EXPECT_EQ(f.grd->RecordCount(), 0);
    // No search in this test raised a message, not even the empty KI39C one.
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(BalanceScreensTest, ACustomerUserSeesHisOwnAccountOnly) {
    ScopedUser user({.kind = UserKind::Customer,
                     .department = QStringLiteral("900"),
                     .customer = QStringLiteral("KI39B"),
                     .customerName = QStringLiteral("원장을")});
    TfKI1201& ledger = open<TfKI1201>();
    // The screen takes the customer from the session, so search leaves the box alone.
    EXPECT_EQ(ledger.CUSCDE_SA->text(), QStringLiteral("KI39B"));
    EXPECT_FALSE(ledger.CUSCDE_SA->isEnabled());
    search(ledger, "20271201", "20271203", "");
    EXPECT_EQ(gridRows(ledger.grd, {"CUSCDE", "STKAMT"}),
              (QList<QStringList>{{"KI39B", "5000"}, {"KI39B", "5000"}, {"KI39B", "7000"}}));

    TfKI1202& totals = open<TfKI1202>();
    EXPECT_FALSE(totals.CUSCDE_SA->isEnabled());
    // Even with the box emptied behind the screen's back, the totals are his.
    totals.CUSCDE_SA->setText(QString());
    // The totals follow the session's customer, not the emptied box.
    search(totals, "20271201", "20271210", "");
    EXPECT_EQ(gridRows(totals.grd, {"CUSCDE", "STKAMT"}), (QList<QStringList>{{"KI39B", "7000"}}));
}

TEST_F(BalanceScreensTest, ABranchUsersTotalsHoldOnlyTheCustomersHisPopupOffers) {
    ScopedUser user(branchUser(QStringLiteral("KI39AG1")));
    TfKI1202& f = open<TfKI1202>();
    search(f, "20271201", "20271210", "");
    // KI39C is not prepaid, KI39D another agency's, KI39E ended.
    EXPECT_EQ(gridRows(f.grd, {"CUSCDE"}), (QList<QStringList>{{"KI39A"}, {"KI39B"}}));
}

TEST_F(BalanceScreensTest, ABranchUsersLedgerListsNothingOfACustomerHisPopupDoesNotOffer) {
    ScopedUser user(branchUser(QStringLiteral("KI39AG1")));
    struct Case {
        const char* customer;
        int rows;
        QStringList messages;
    };
    const Case cases[] = {
        {"KI39A", 10, {}},
        {"KI39D", 0, {QStringLiteral("조회된 자료가 없습니다.")}}, // another agency's
        {"KI39E", 0, {QStringLiteral("조회된 자료가 없습니다.")}}, // ended
    };
    TfKI1201& f = open<TfKI1201>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        // A recorder per case keeps each case's messages apart.
        ScopedMsgDlgAnswers answers;
        // Typed, then F2 straight away: the popup's check never runs.
        search(f, "20271201", "20271210", c.customer);
        EXPECT_EQ(f.grd->RecordCount(), c.rows);
        EXPECT_EQ(answers.texts(), c.messages);
    }
}

} // namespace
