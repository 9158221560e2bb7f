// The deposit and sales entry screens and the carry-forward job offscreen against the real data
// server, driven by keys as a user drives them: serials, the row checks and their messages, a
// refused save, New on an empty grid, Delete with its question; the month box, a run, a failed
// run and a second start while one runs. Rows live under customers KE38S and KE38T and in 2091.

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "terminal/KB1201.h"
#include "terminal/KE1101.h"
#include "terminal/KE1131.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/TestDb.h"
#include "tests/terminal/RateScreenTest.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The returned pointer is kept only so that the registration runs during static initialisation,
// before gtest starts running tests.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Runs before and after each test. It drops the two refusing triggers that single tests create and
// deletes every row the tests can leave: KE38 customers in K110, K113 and L003, and K120 months
// 209001 to 209912. A test that stops midway therefore leaks neither rows nor a trigger into the
// next test.
void clean() {
    exec(QStringLiteral("DROP TRIGGER IF EXISTS KE38_K110_SCREEN"));
    exec(QStringLiteral("DROP TRIGGER IF EXISTS KB38_K120_SCREEN"));
    exec(QStringLiteral("delete from K110 where CUSCDE like 'KE38%'"));
    exec(QStringLiteral("delete from K113 where CUSCDE like 'KE38%'"));
    exec(QStringLiteral("delete from K120 where SUBYMM between '209001' and '209912'"));
    exec(QStringLiteral("delete from L003 where CUSCDE like 'KE38%'"));
}

// Fixture for the deposit and sales entry screens. m_sales decides which date and amount columns
// the helpers address, and openEntry sets it.
class PrepaidScreensTest : public RateScreenTest {
protected:
    void SetUp() override {
        clean();
        // Both customers must be in L003 because the search result shows their names from there. A
        // code missing from it, such as NOSUCH, fails the screen's customer check.
        exec(QString::fromUtf8("insert into L003 (CUSCDE, CUSNME) values "
                               "('KE38S', '선불갑'), ('KE38T', '선불을')"));
    }
    void TearDown() override {
        RateScreenTest::TearDown();
        clean();
    }

    int col(const char* field) const { return form->grd->FindCi(QString::fromLatin1(field)); }
    // Test rows are counted from 1 and the grid's text array from 0, so cell("INNSER", 1) reads
    // array row 0.
    QString cell(const char* field, int row) const {
        return TktGrid::SlotText(form->grd->GetCellOfTextArray(col(field), row - 1));
    }
    // Sets the search range and starts a new row (which searches first on an empty grid); the
    // new row's grid row.
    int newRow() {
        // F3 is New. On an empty grid it searches first, so the new row comes after the found
        // rows: with two stored rows in range it is row 3.
        QTest::keyClick(form->grd, Qt::Key_F3);
        // This is read after the key so that it is the row New just made current.
        return form->grd->CurrentDataRow;
    }
    // The amount goes in as typed text, so "4,000" and "1000.5" reach the screen's own parsing and
    // checks unchanged.
    void fillRow(int row, const char* customer, const char* date, const char* amount) {
        typeInto(form->grd, col("CUSCDE"), row, QString::fromLatin1(customer));
        typeInto(form->grd, col(dateField()), row, QString::fromLatin1(date));
        typeInto(form->grd, col(amountField()), row, QString::fromLatin1(amount));
    }
    const char* dateField() const { return m_sales ? "OUTDAT" : "INNDAT"; }
    const char* amountField() const { return m_sales ? "OUTAMT" : "INNAMT"; }
    // m_sales is set before opening so that dateField and amountField match the screen. The range
    // is then fixed to March 2091, which keeps every search to the test's own rows. For example, a
    // 20910401 row stays outside it.
    template <class Screen> Screen& openEntry(bool sales = false) {
        m_sales = sales;
        Screen& f = open<Screen>();
        f.STRDAT_SA->SetStoredValue(QStringLiteral("20910301"));
        f.TOODAT_SA->SetStoredValue(QStringLiteral("20910331"));
        return f;
    }

    bool m_sales = false;
};

TEST_F(PrepaidScreensTest, OpeningShowsTheLastSevenDaysAndNothingSearched) {
    // open is used directly, not openEntry, so the search range checked is the one the screen sets
    // for itself: on the 10th of a month it starts on the 3rd.
    TfKE1101& f = open<TfKE1101>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("입금입력-[KE1101]"));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(f.STRDAT_SA->StoredValue(), today.addDays(-7).toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(f.TOODAT_SA->StoredValue(), today.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(f.grd->RecordCount(), 0);
    EXPECT_TRUE(f.CUSCDE_SA->isEnabled());
    EXPECT_GE(f.grd->FindCi(QStringLiteral("ACC_NO")), 0);
    EXPECT_TRUE(f.CA->VisibleButtons() == (TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB}));
    EXPECT_EQ(f.grd->getGridAttr()->GridType, gtEntry);
    EXPECT_EQ(f.Tag, 1); // closing asks nothing
}

// A serial counts per customer and day. The first two cases share KE38S on 20910301 and get 1 then
// 2. A new day or a new customer starts again at 1. "4,000" is stored as 4000.
TEST_F(PrepaidScreensTest, SerialsPerCustomerAndDayAndAnEditKeepsItsSerial) {
    ScopedMsgDlgAnswers answers;
    openEntry<TfKE1101>();
    TktGrid* g = form->grd;
    struct Case {
        const char* customer;
        const char* date;
        const char* amount;
        const char* serial;
    };
    const Case cases[] = {{"KE38S", "20910301", "1000", "1"},
                          {"KE38S", "20910301", "2000", "2"},
                          {"KE38S", "20910302", "3000", "1"},
                          {"KE38T", "20910301", "4,000", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.customer) + " " + c.date);
        const int row = newRow();
        fillRow(row, c.customer, c.date, c.amount);
        QTest::keyClick(g, Qt::Key_F4);
        EXPECT_EQ(cell("INNSER", row), QString::fromLatin1(c.serial));
        // A successful F4 save puts the screen back into browse mode before the next New.
        EXPECT_EQ(form->CA->GetCurStateMode(), smBrowse);
    }
    // The recorder holds no message box calls, so every save passed its checks silently.
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(rows(QStringLiteral("select concat(CUSCDE, '/', INNDAT, '/', INNSER, '/', INNAMT) "
                                  "from K110 where CUSCDE like 'KE38%' order by 1")),
              (QStringList{"KE38S/20910301/1/1000", "KE38S/20910301/2/2000",
                           "KE38S/20910302/1/3000", "KE38T/20910301/1/4000"}));

    // Searched again, in date, customer and serial order; the second row's amount changed.
    QTest::keyClick(g, Qt::Key_F2);
    // Search order is date, then customer, then serial. The three 20910301 rows come as KE38S/1,
    // KE38S/2, KE38T/1 and the 20910302 row is last, so row 3 is KE38T.
    ASSERT_EQ(g->RecordCount(), 4);
    EXPECT_EQ(cell("CUSCDE", 3), QStringLiteral("KE38T"));
    EXPECT_EQ(cell("CUSNME", 3), QString::fromUtf8("선불을"));
    // Row 2 is KE38S/20910301/2. Changing its amount and remark updates that stored row and keeps
    // serial 2.
    typeInto(g, col("INNAMT"), 2, QStringLiteral("2500"));
    typeInto(g, col("REMARK"), 2, QStringLiteral("corrected"));
    QTest::keyClick(g, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(rows(QStringLiteral("select concat(INNSER, '/', INNAMT, '/', REMARK) from K110 "
                                  "where CUSCDE = 'KE38S' and INNDAT = '20910301' order by 1")),
              (QStringList{"1/1000/", "2/2500/corrected"}));
}

// After an insert the row stays in the grid as a stored row. The second F4 updates it instead of
// inserting again, so K110 holds one row, 1/1200, and not two.
TEST_F(PrepaidScreensTest, ARowJustSavedCountsAndItsNextChangeUpdatesIt) {
    ScopedMsgDlgAnswers answers;
    TfKE1101& f = openEntry<TfKE1101>();
    const int row = newRow();
    ASSERT_EQ(row, 1);
    fillRow(row, "KE38S", "20910301", "1000");
    QTest::keyClick(f.grd, Qt::Key_F4);
    EXPECT_EQ(f.grd->RecordCount(), 1);
    // Changed again where it stands: an UPDATE of the row as saved, serial and all.
    typeInto(f.grd, col("INNAMT"), row, QStringLiteral("1200"));
    QTest::keyClick(f.grd, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(rows(QStringLiteral("select concat(INNSER, '/', INNAMT) from K110 "
                                  "where CUSCDE = 'KE38S'")),
              QStringList{"1/1200"});
    EXPECT_EQ(f.grd->RecordCount(), 1);
}

TEST_F(PrepaidScreensTest, ARowMovedToAnotherDayTakesTheNextSerialThere) {
    exec(QStringLiteral("insert into K110 (CUSCDE, INNDAT, INNSER, INNAMT) values "
                        "('KE38S', '20910310', 1, 700), ('KE38S', '20910311', 1, 800)"));
    ScopedMsgDlgAnswers answers;
    TfKE1101& f = openEntry<TfKE1101>();
    QTest::keyClick(f.grd, Qt::Key_F2);
    ASSERT_EQ(f.grd->RecordCount(), 2);
    // Row 1 is the 20910310 row, because of date order. Moving it to the 11th, where serial 1 is
    // taken, gives it serial 2 there, and the grid cell shows the new serial.
    typeInto(f.grd, col("INNDAT"), 1, QStringLiteral("20910311"));
    QTest::keyClick(f.grd, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(cell("INNSER", 1), QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("select concat(INNDAT, '/', INNSER, '/', INNAMT) from K110 "
                                  "where CUSCDE = 'KE38S' order by 1")),
              (QStringList{"20910311/1/800", "20910311/2/700"}));
    EXPECT_EQ(f.grd->RecordCount(), 2);
}

// Each case opens a fresh screen with its own answer recorder, so exactly one message is counted
// per case. The failing column gets the cursor and nothing is written. The cases are: a customer
// absent from L003, a date with month 13 and day 99, an empty date, and a fractional amount.
TEST_F(PrepaidScreensTest, RowChecksRefuseAndWriteNothing) {
    struct Case {
        const char* customer;
        const char* date;
        const char* amount;
        QString message;
        QString caption;
        const char* cursor;
    };
    const Case cases[] = {
        {"NOSUCH", "20910301", "1000",
         QString::fromUtf8("거래처코드 칼럼의 코드값은 유효하지 않습니다."),
         QStringLiteral("코드Error"), "CUSCDE"},
        {"KE38S", "20911399", "1000",
         QString::fromUtf8("입금일자 칼럼의 날짜값은 유효하지 않습니다."),
         QString::fromUtf8("날짜Error"), "INNDAT"},
        {"KE38S", "", "1000", QString::fromUtf8("입금일자 칼럼은 필수입력입니다."),
         QString::fromUtf8("필수입력Error"), "INNDAT"},
        {"KE38S", "20910301", "1000.5", QString::fromUtf8("입금액 칼럼의 값이 유효하지 않습니다."),
         QString::fromUtf8("유효성에러"), "INNAMT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.customer) + " " + c.date + " " + c.amount);
        ScopedMsgDlgAnswers answers;
        openEntry<TfKE1101>();
        const int row = newRow();
        fillRow(row, c.customer, c.date, c.amount);
        QTest::keyClick(form->grd, Qt::Key_F4);
        // Only the first failed check is reported. Each case breaks exactly one field, so one
        // message is expected.
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls().front().text.trimmed(), c.message);
        EXPECT_EQ(answers.calls().front().caption, c.caption);
        EXPECT_EQ(form->grd->CursorCol(), col(c.cursor));
        EXPECT_NE(form->CA->GetCurStateMode(), smBrowse); // the row stays in edit
        EXPECT_EQ(rows(QStringLiteral("select count(*) from K110 where CUSCDE like 'KE38%'")),
                  QStringList{"0"});
    }
}

TEST_F(PrepaidScreensTest, ARefusedSaveSaysSoWithTheCursorOnTheCustomer) {
    // The trigger signals SQLSTATE 45000 for every KE38T insert, and the server error reaches the
    // screen as a failed save. clean drops the trigger in the next test's setup.
    exec(QStringLiteral("CREATE TRIGGER KE38_K110_SCREEN BEFORE INSERT ON K110 FOR EACH ROW "
                        "IF NEW.CUSCDE = 'KE38T' THEN SIGNAL SQLSTATE '45000' "
                        "SET MESSAGE_TEXT = 'refused'; END IF"));
    ScopedMsgDlgAnswers answers;
    TfKE1101& f = openEntry<TfKE1101>();
    const int row = newRow();
    fillRow(row, "KE38T", "20910301", "1000");
    QTest::keyClick(f.grd, Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QString::fromUtf8("데이타가 저장이 안되었습니다"));
    // A refused save is captioned with the window title, unlike the row checks, whose captions
    // name the kind of error.
    EXPECT_EQ(answers.calls().front().caption, f.windowTitle());
    EXPECT_EQ(f.grd->CursorCol(), col("CUSCDE"));
    // The refused row stays current, so the user can correct it where it stands.
    EXPECT_EQ(f.grd->CurrentDataRow, row);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from K110 where CUSCDE like 'KE38%'")),
              QStringList{"0"});
}

TEST_F(PrepaidScreensTest, NewOnAnEmptyGridSearchesFirstAndDeleteAsks) {
    exec(QStringLiteral("insert into K110 (CUSCDE, INNDAT, INNSER, INNAMT) values "
                        "('KE38S', '20910310', 1, 700), ('KE38S', '20910311', 1, 800)"));
    ScopedMsgDlgAnswers answers;
    TfKE1101& f = openEntry<TfKE1101>();
    ASSERT_EQ(f.grd->RecordCount(), 0);
    const int row = newRow();
    EXPECT_EQ(row, 3); // the two stored rows came first
    EXPECT_EQ(cell("INNAMT", 1), QStringLiteral("700"));
    // Escape cancels the unsaved new row and leaves only the two searched rows, in browse mode.
    QTest::keyClick(f.grd, Qt::Key_Escape);
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);
    EXPECT_EQ(f.grd->RecordCount(), 2);

    // The cursor goes to row 1, the 20910310 row, which is the one Delete removes.
    f.grd->goCell(col("INNAMT"), 1);
    // The queued No answers the confirmation, so the first F5 deletes nothing in the grid or in
    // K110.
    answers.queue(mrNo);
    QTest::keyClick(f.grd, Qt::Key_F5);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().back().text, QString::fromUtf8("삭제하시겠습니까?"));
    EXPECT_EQ(answers.calls().back().caption, QString::fromUtf8("삭제"));
    EXPECT_EQ(answers.calls().back().kind, mkConfirmation);
    EXPECT_EQ(answers.calls().back().buttons, (TMessageButtons{mbYes, mbNo}));
    EXPECT_EQ(f.grd->RecordCount(), 2);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from K110 where CUSCDE = 'KE38S'")),
              QStringList{"2"});

    // With Yes, the row is deleted from both the grid and K110, and only the 20910311 row is left.
    answers.queue(mrYes);
    QTest::keyClick(f.grd, Qt::Key_F5);
    EXPECT_EQ(f.grd->RecordCount(), 1);
    EXPECT_EQ(rows(QStringLiteral("select INNDAT from K110 where CUSCDE = 'KE38S'")),
              QStringList{"20910311"});
}

TEST_F(PrepaidScreensTest, TheCustomerOfTheSearchAreaNarrowsTheSearch) {
    exec(QStringLiteral("insert into K113 (CUSCDE, OUTDAT, OUTSER, OUTAMT) values "
                        "('KE38S', '20910310', 1, 700), ('KE38T', '20910310', 1, 800), "
                        "('KE38T', '20910401', 1, 900)"));
    // The sales screen has no ACC_NO column. The March range finds the two 20910310 rows, and the
    // April row lies outside it.
    TfKE1131& f = openEntry<TfKE1131>(true);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("매출입력-[KE1131]"));
    EXPECT_EQ(f.grd->FindCi(QStringLiteral("ACC_NO")), -1);
    QTest::keyClick(f.grd, Qt::Key_F2);
    EXPECT_EQ(f.grd->RecordCount(), 2);
    // A customer in the search area narrows the same range to that customer's single 800 row.
    f.CUSCDE_SA->SetStoredValue(QStringLiteral("KE38T"));
    QTest::keyClick(f.grd, Qt::Key_F2);
    ASSERT_EQ(f.grd->RecordCount(), 1);
    EXPECT_EQ(cell("OUTAMT", 1), QStringLiteral("800"));
    // A from-date after the to-date finds nothing.
    f.CUSCDE_SA->SetStoredValue(QString());
    f.STRDAT_SA->SetStoredValue(QStringLiteral("20910401"));
    f.TOODAT_SA->SetStoredValue(QStringLiteral("20910301"));
    QTest::keyClick(f.grd, Qt::Key_F2);
    EXPECT_EQ(f.grd->RecordCount(), 0);
}

// Sales draw serials in K113 independently of the deposits in K110, so two identical rows get 1
// and 2.
TEST_F(PrepaidScreensTest, SalesRowsDrawTheirOwnSerials) {
    ScopedMsgDlgAnswers answers;
    TfKE1131& f = openEntry<TfKE1131>(true);
    for (const char* serial : {"1", "2"}) {
        const int row = newRow();
        fillRow(row, "KE38S", "20910305", "1500");
        QTest::keyClick(f.grd, Qt::Key_F4);
        EXPECT_EQ(cell("OUTSER", row), QString::fromLatin1(serial));
    }
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(rows(QStringLiteral("select concat(OUTSER, '/', OUTAMT) from K113 "
                                  "where CUSCDE = 'KE38S' order by 1")),
              (QStringList{"1/1500", "2/1500"}));
}

// ---- the carry-forward job ----

class CarryForwardScreenTest : public ::testing::Test {
protected:
    // The fixture stores one customer with a single 5000 deposit on 20910305, which a run for
    // 209103 carries into K120. The window must be exposed before the tests click its button.
    void SetUp() override {
        clean();
        exec(QString::fromUtf8("insert into L003 (CUSCDE, CUSNME) values ('KE38S', '선불갑')"));
        exec(QStringLiteral("insert into K110 (CUSCDE, INNDAT, INNSER, INNAMT) values "
                            "('KE38S', '20910305', 1, 5000)"));
        form = std::make_unique<TfKB1201>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        form.reset();
        clean();
    }
    // Each row reads customer/month/PRVAMT/INNAMT/STKAMT. After a March 2091 run on the one
    // deposit the row reads KE38S/209103/0/5000/5000.
    QStringList k120() const {
        return rows(QStringLiteral("select concat(CUSCDE, '/', SUBYMM, '/', PRVAMT, '/', INNAMT, "
                                   "'/', STKAMT) from K120 where SUBYMM between '209001' and "
                                   "'209912' and CUSCDE like 'KE38%' order by 1"));
    }
    std::unique_ptr<TfKB1201> form;
};

// DefaultMonth gives the month before the given day as yyyyMM, across a year boundary too:
// 2027-01-15 gives 202612, 2026-12-31 gives 202611, and 2024-03-01 gives 202402.
TEST_F(CarryForwardScreenTest, TheMonthBoxStartsAtThePreviousMonth) {
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("잔액수불작업-[KB1201]"));
    EXPECT_EQ(form->MAAGAM_SA->StoredValue(), TfKB1201::DefaultMonth(QDate::currentDate()));
    const struct {
        QDate today;
        const char* month;
    } cases[] = {{QDate(2027, 1, 15), "202612"},
                 {QDate(2026, 12, 31), "202611"},
                 {QDate(2024, 3, 1), "202402"}};
    for (const auto& c : cases)
        EXPECT_EQ(TfKB1201::DefaultMonth(c.today), QString::fromLatin1(c.month));
}

TEST_F(CarryForwardScreenTest, AnEmptyOrInvalidMonthRunsNothing) {
    // An empty text, a month 13 and a four-digit text all get the same prompt and leave K120
    // untouched.
    for (const char* month : {"", "209113", "2091"}) {
        SCOPED_TRACE(month);
        ScopedMsgDlgAnswers answers;
        form->MAAGAM_SA->SetStoredValue(QString::fromLatin1(month));
        QTest::mouseClick(form->cxButton3, Qt::LeftButton);
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls().front().text, QString::fromUtf8("이월년월을 입력하여 주세요"));
        EXPECT_TRUE(k120().isEmpty());
    }
}

TEST_F(CarryForwardScreenTest, ARunCompletesOnceAndASecondStartMeanwhileDoesNothing) {
    ScopedMsgDlgAnswers answers;
    form->MAAGAM_SA->SetStoredValue(QStringLiteral("209103"));
    // A second press that arrives while the run pumps the window's events.
    bool pressedWhileRunning = false;
    // A zero-delay timer fires only when events are processed. Here that happens inside the first
    // click's run while it pumps events, so the lambda sees Running() as true and its second click
    // starts nothing.
    QTimer::singleShot(0, form.get(), [&] {
        pressedWhileRunning = TfKB1201::Running();
        QTest::mouseClick(form->cxButton3, Qt::LeftButton);
    });
    QTest::mouseClick(form->cxButton3, Qt::LeftButton);
    EXPECT_TRUE(pressedWhileRunning);
    // There is one completion message, so the press made during the run neither ran again nor
    // reported.
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QString::fromUtf8("잔액이월작업을 완료하였습니다."));
    EXPECT_EQ(answers.calls().front().caption, form->windowTitle());
    EXPECT_EQ(form->Gauge1->value(), 100);
    // The running flag is cleared once the run ends, so a later press can start another run.
    EXPECT_FALSE(TfKB1201::Running());
    EXPECT_EQ(k120(), QStringList{"KE38S/209103/0/5000/5000"});
    // The data module's balance at the month's last day is the closing balance just written.
    EXPECT_EQ(fKDM->gm_CUST_JANAMT(QStringLiteral("KE38S"), QStringLiteral("20910331")), 5000);
}

TEST_F(CarryForwardScreenTest, AFailedRunLeavesK120AsItWasAndSaysSo) {
    // A 209103 row with STKAMT 1 exists before the run, and the trigger then refuses the run's own
    // 209103 insert. The row is still KE38S/209103/0/0/1 afterwards, so nothing the run did before
    // the refused insert is kept.
    exec(QStringLiteral("insert into K120 (CUSCDE, SUBYMM, STKAMT) values ('KE38S', '209103', 1)"));
    exec(QStringLiteral("CREATE TRIGGER KB38_K120_SCREEN BEFORE INSERT ON K120 FOR EACH ROW "
                        "IF NEW.SUBYMM = '209103' THEN SIGNAL SQLSTATE '45000' "
                        "SET MESSAGE_TEXT = 'refused'; END IF"));
    ScopedMsgDlgAnswers answers;
    form->MAAGAM_SA->SetStoredValue(QStringLiteral("209103"));
    QTest::mouseClick(form->cxButton3, Qt::LeftButton);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text,
              QString::fromUtf8("잔액이월작업중 에러가 발생하였습니다."));
    EXPECT_EQ(k120(), QStringList{"KE38S/209103/0/0/1"});
    // The running flag is cleared after a failed run as well as after a successful one.
    EXPECT_FALSE(TfKB1201::Running());
}

// K120 months after the run's month that are already there for KE38S are carried forward again.
// The message names them as yyyy-MM, joined by ", " after a \r. Two later months give "2091-04,
// 2091-06".
TEST_F(CarryForwardScreenTest, TheMessageNamesTheLaterMonthsCarriedForwardAgain) {
    const struct {
        const char* what;
        QStringList laterMonths; // K120 rows already there
        QString text;
    } cases[] = {
        {"no later month", {}, QString::fromUtf8("잔액이월작업을 완료하였습니다.")},
        {"one later month",
         {QStringLiteral("209104")},
         QString::fromUtf8("잔액이월작업을 완료하였습니다.\r다음 월도 다시 이월하였습니다: "
                           "2091-04")},
        {"two later months",
         {QStringLiteral("209104"), QStringLiteral("209106")},
         QString::fromUtf8("잔액이월작업을 완료하였습니다.\r다음 월도 다시 이월하였습니다: "
                           "2091-04, 2091-06")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty K120 range so that earlier cases' rows do not count as
        // later months.
        exec(QStringLiteral("delete from K120 where SUBYMM between '209001' and '209912'"));
        for (const QString& m : c.laterMonths)
            exec(QStringLiteral("insert into K120 (CUSCDE, SUBYMM, STKAMT) values ('KE38S', ?, 0)"),
                 {m});
        ScopedMsgDlgAnswers answers;
        form->MAAGAM_SA->SetStoredValue(QStringLiteral("209103"));
        QTest::mouseClick(form->cxButton3, Qt::LeftButton);
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls().front().text, c.text);
        // The run adds its own 209103 row to the later months: two later months leave three rows.
        EXPECT_EQ(k120().size(), c.laterMonths.size() + 1);
    }
}

} // namespace
