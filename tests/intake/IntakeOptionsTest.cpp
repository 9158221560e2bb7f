// The intake options master against the real data server: find and save of the options, the
// columns a save must leave alone, the sender matchings, the phone and the service aliases,
// for staff and for customer users.

#include "intake/IntakeOptions.h"
#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "intake/LB5201.h"
#include "intake/LE1118.h"
#include "intake/LE1118X.h"
#include "intake/LE1120.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/intake/IntakeTestSupport.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"
#include "widgets/CaptionPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Registers the client environment with GoogleTest, which owns it. The pointer only forces the
// registration to run at start-up.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Two test customers. kCus carries the stored rows in most tests, while kOther usually has no
// options row and stands for a customer seen for the first time.
const QString kCus = QStringLiteral("ZIO0001");
const QString kOther = QStringLiteral("ZIO0002");

// Returns the first row of the selected L004 columns, joined with '|'. QStringList::value(0) gives
// an empty string when the customer has no row, which the refusal test relies on.
QString options(const QString& cus, const QString& columns) {
    return rows(QStringLiteral("SELECT %1 FROM L004 WHERE CUSCDE = ?").arg(columns), {cus})
        .value(0);
}

class IntakeOptionsTest : public IntakeScreenTest<TfLB5201> {
protected:
    // The HS code the screens check against is created once for the suite and removed after its
    // last test.
    static void SetUpTestSuite() { IntakeTestTables::ensureHsCode(); }
    static void TearDownTestSuite() { IntakeTestTables::removeHsCode(); }
    void SetUp() override {
        IntakeScreenTest::SetUp();
        // Only kCus gets a phone, "02-1-2", which later tests expect to survive refused or failed
        // saves.
        IntakeTestTables::addCustomer(kCus, QStringLiteral("시험상사"), QStringLiteral("02-1-2"));
        IntakeTestTables::addCustomer(kOther, QStringLiteral("다른상사"));
    }

    // Types the customer and presses "조회".
    void find(const QString& cus) { findWith(Nick1B, cus); }
    // Save is the action bar's button, clicked directly rather than through a key.
    void save() { form->CA->Button(Nick2B)->click(); }
    // The customer code is bound, but values is pasted into the SQL text. It must therefore hold
    // exactly the 17 quoted literals for LAYTYP through MUKOPT, in this column order.
    static void storeRow(const QString& cus, const QString& values) {
        exec(QStringLiteral("INSERT INTO L004 (CUSCDE, LAYTYP, SONPRN, ORDPRN, AMTPRN, GAEPRN, "
                            "EXLGBN, MULTII, OPNBAT, SPNCDE, KPACKT, SINITM, HSCODE, ITMSIN, "
                            "KORITM, CHKBUL, MUKAMT, MUKOPT) VALUES (?, %1)")
                 .arg(values),
             {cus});
    }
};

TEST_F(IntakeOptionsTest, FindShowsTheStoredOptionsAndTheChoicesStandForTheirValues) {
    // LAYTYP 02, SONPRN 1, ORDPRN 1, AMTPRN 1, GAEPRN 1, EXLGBN 0, MULTII 1, OPNBAT N, SPNCDE N,
    // KPACKT Y, SINITM 1, HSCODE 990199, ITMSIN Cream, KORITM 화장품, then empty CHKBUL, MUKAMT 0 and
    // MUKOPT 0.
    storeRow(kCus, QStringLiteral("'02', '1', '1', '1', '1', '0', '1', 'N', 'N', 'Y', '1', "
                                  "'990199', 'Cream', '화장품', '', 0, '0'"));
    exec(QStringLiteral("INSERT INTO J108 (CUSCDE, SERGBN, REMARK) VALUES (?, '04', 'EMS,E')"),
         {kCus});
    ScopedMsgDlgAnswers answers;
    TfLB5201& f = open();
    find(kCus);
    // A find on a customer that has options raises no message at all.
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(f.LAYTYP_SA->text(), QStringLiteral("02"));
    EXPECT_EQ(f.LAYTYPDSC_SA->text(), QStringLiteral("상품목록형"));
    EXPECT_EQ(f.ComboSonprn->currentText(), QStringLiteral("택배정보데이타로 출력"));
    EXPECT_EQ(f.ComboOrdprn->currentText(), QStringLiteral("출력함"));
    EXPECT_EQ(f.ComboMultii->currentText(), QStringLiteral("사용함"));
    EXPECT_EQ(f.comopnbat->currentText(), QStringLiteral("N"));
    EXPECT_EQ(f.Comspncde->currentText(), QStringLiteral("N"));
    EXPECT_EQ(f.Comkpacket->currentText(), QStringLiteral("Y"));
    EXPECT_EQ(f.SIN_COMBO->currentIndex(), 1); // SINITM "1": the second item
    EXPECT_EQ(f.HSCODE_MR->text(), IntakeTestTables::kHsCode);
    EXPECT_EQ(f.ITMSIN_MR->text(), QStringLiteral("Cream"));
    EXPECT_EQ(f.CUSTEL_SA->text(), QStringLiteral("02-1-2"));
    ASSERT_EQ(f.cxGrid2->RecordCount(), 1);
    // Column 3 of the alias grid holds the REMARK text of the J108 row.
    EXPECT_EQ(f.cxGrid2->TextArray[3][0].toString(), QStringLiteral("EMS,E"));
    EXPECT_EQ(f.cxCombo->count(), 6); // every W-001 service
    EXPECT_EQ(f.cxCombo->itemText(1), QStringLiteral("04:EMS"));

    // A customer without options shows the "other" choices and no declared-item rule.
    find(kOther);
    // Without a row no declared-item rule is selected (index -1), while OPNBAT shows N. That
    // differs from the Y a first save writes, as shown further down.
    EXPECT_EQ(f.SIN_COMBO->currentIndex(), -1);
    EXPECT_EQ(f.comopnbat->currentText(), QStringLiteral("N"));
    EXPECT_EQ(f.ComboSonprn->currentIndex(), 0);
    EXPECT_EQ(f.cxGrid2->RecordCount(), 0);
    // A customer code is needed.
    find(QString());
    // An empty customer code gives only this one message.
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("거래처코드를 입력하여 주세요..")});
}

// A save writes the screen's columns, fixes AMTPRN, GAEPRN and EXLGBN, and keeps what order
// creation reads (CHKBUL, MUKAMT, MUKOPT) and the hidden choices as loaded.
TEST_F(IntakeOptionsTest, ASaveWritesItsColumnsAndKeepsTheOthers) {
    // The stored row has AMTPRN 1, GAEPRN 1, EXLGBN 0, MULTII 0, SINITM 2 and empty HS code and
    // item. CHKBUL is 착불,COD, MUKAMT 150 and MUKOPT 1; the save must not touch these last three.
    storeRow(kCus, QStringLiteral("'01', '1', '0', '1', '1', '0', '0', 'N', 'N', 'Y', '2', '', "
                                  "'', '', '착불,COD', 150, '1'"));
    ScopedMsgDlgAnswers answers;
    TfLB5201& f = open();
    find(kCus);
    f.ComboMultii->setCurrentIndex(1);
    f.SIN_COMBO->setCurrentIndex(0);
    f.HSCODE_MR->setText(IntakeTestTables::kHsCode);
    f.ITMSIN_MR->setText(QStringLiteral("Knitted cardigan"));
    f.CUSTEL_SA->setText(QStringLiteral("02-555-0101"));
    save();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("저장되었습니다..")});
    // Traced from the stored row: AMTPRN 1→0, GAEPRN 1→0 and EXLGBN 0→1 are forced. MULTII 0→1
    // comes from combo index 1 and SINITM 2→0 from index 0. SONPRN, ORDPRN, OPNBAT, SPNCDE and
    // KPACKT keep their stored 1, 0, N, N, Y.
    EXPECT_EQ(
        options(kCus, QStringLiteral("LAYTYP, SONPRN, ORDPRN, AMTPRN, GAEPRN, EXLGBN, "
                                     "MULTII, OPNBAT, SPNCDE, KPACKT, SINITM, HSCODE, ITMSIN")),
        QStringLiteral("01|1|0|0|0|1|1|N|N|Y|0|990199|Knitted cardigan"));
    // MUKAMT reads back as 150.00, the column's own formatting of the 150 stored above.
    EXPECT_EQ(options(kCus, QStringLiteral("CHKBUL, MUKAMT, MUKOPT")),
              QStringLiteral("착불,COD|150.00|1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CUSTEL FROM L003 WHERE CUSCDE = ?"), {kCus}),
              QStringList{QStringLiteral("02-555-0101")});
}

// A staff user who saves without Find has not seen the customer's hidden choices: the stored
// ones stay, and the sender matchings follow the SONPRN that stays.
TEST_F(IntakeOptionsTest, ASaveWithoutFindChangesNoHiddenChoice) {
    // The stored hidden choices are SONPRN 1, ORDPRN 1, OPNBAT N, SPNCDE Y and KPACKT Y. These are
    // what must come back after the save.
    storeRow(kCus, QStringLiteral("'01', '1', '1', '0', '0', '1', '0', 'N', 'Y', 'Y', '1', '', "
                                  "'', '', '', 0, '0'"));
    // One sender matching for kCus. It must survive because the SONPRN that stays is still 1.
    exec(QStringLiteral("INSERT INTO J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME) VALUES "
                        "(?, 1, '20-1', 'C', '송화인명')"),
         {kCus});
    ScopedMsgDlgAnswers answers;
    TfLB5201& f = open();
    // Another customer's hidden choices are on the screen; this one's are not.
    find(kOther);
    f.CUSCDE_SA->setText(kCus);
    f.SIN_COMBO->setCurrentIndex(1);
    f.CUSTEL_SA->setText(QStringLiteral("02-1-3"));
    save();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("저장되었습니다..")});
    // Each hidden column equals the stored value, not kOther's on-screen one. SINITM is 1 both
    // from the combo and from storage.
    EXPECT_EQ(options(kCus, QStringLiteral("SONPRN, ORDPRN, OPNBAT, SPNCDE, KPACKT, SINITM")),
              QStringLiteral("1|1|N|Y|Y|1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM J118 WHERE CUSCDE = ?"), {kCus}),
              QStringList{QStringLiteral("1")});

    // A customer without a row gets the starting values.
    find(kCus);
    f.CUSCDE_SA->setText(kOther);
    save();
    EXPECT_EQ(options(kOther, QStringLiteral("SONPRN, ORDPRN, OPNBAT, SPNCDE, KPACKT, MUKOPT")),
              QStringLiteral("0|0|Y|N|N|0"));
}

TEST_F(IntakeOptionsTest, SavingWithTheShipperFromTheMasterRemovesTheSenderMatchingsOfEveryLayout) {
    // SONPRN starts at 1. Setting the combo to index 0 turns it to 0, which triggers the removal
    // of sender matchings on save.
    storeRow(kCus, QStringLiteral("'01', '1', '0', '0', '0', '1', '0', 'N', 'N', 'N', '1', '', "
                                  "'', '', '', 0, '0'"));
    // Four rows for kCus across CUSSLN 1 to 3, plus a kOther row with the same shape as the first.
    // The kOther row must stay untouched.
    exec(QStringLiteral("INSERT INTO J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME) VALUES "
                        "(?, 1, '20-1', 'C', '송화인명'), (?, 2, '20-2', 'D', '송화인주소'), "
                        "(?, 2, '10-1', 'E', '수취인명'), (?, 3, '20-1', 'F', '발송 송화인'), "
                        "(?, 1, '20-1', 'C', '송화인명')"),
         {kCus, kCus, kCus, kCus, kOther});
    ScopedMsgDlgAnswers answers;
    TfLB5201& f = open();
    find(kCus);
    f.ComboSonprn->setCurrentIndex(0);
    f.CUSTEL_SA->setText(QStringLiteral("02-1-2"));
    save();
    // Of kCus's rows, 20-1 on CUSSLN 1 and 20-2 on CUSSLN 2 are removed. 10-1 on CUSSLN 2 and 20-1
    // on CUSSLN 3 remain, and kOther's row is left alone. The LIKE 'ZI%' covers both test
    // customers.
    EXPECT_EQ(rows(QStringLiteral("SELECT CONCAT(CUSCDE, ':', CUSSLN, ':', MATCDE) FROM J118 "
                                  "WHERE CUSCDE LIKE 'ZI%' ORDER BY CUSCDE, CUSSLN"),
                   {}),
              (QStringList{"ZIO0001:2:10-1", "ZIO0001:3:20-1", "ZIO0002:1:20-1"}));
    EXPECT_EQ(options(kCus, QStringLiteral("SONPRN")), QStringLiteral("0"));
}

// The function keys are not the bar's buttons here: none of them finds, saves or removes.
class IntakeOptionsKeyTest : public IntakeOptionsTest,
                             public ::testing::WithParamInterface<Qt::Key> {};

// The screen has unsaved edits, including kOther typed over the code, when each key is pressed in
// the phone edit.
TEST_P(IntakeOptionsKeyTest, AFunctionKeyDoesNothing) {
    storeRow(kCus, QStringLiteral("'01', '1', '0', '0', '0', '1', '0', 'N', 'N', 'N', '1', '', "
                                  "'', '', '', 0, '0'"));
    exec(QStringLiteral("INSERT INTO J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME) VALUES "
                        "(?, 1, '20-1', 'C', '송화인명')"),
         {kCus});
    ScopedMsgDlgAnswers answers;
    TfLB5201& f = open();
    find(kCus);
    f.ComboSonprn->setCurrentIndex(0);
    f.CUSTEL_SA->setText(QStringLiteral("02-9-9"));
    f.CUSCDE_SA->setText(kOther);
    f.CUSTEL_SA->setFocus();
    QTest::keyClick(f.CUSTEL_SA, GetParam());
    // The joined message texts are streamed so that an unexpected dialog shows what it said.
    EXPECT_TRUE(answers.calls().empty()) << answers.texts().join('\n').toStdString();
    // The screen stays open, so Escape does not close it either.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.CUSTEL_SA->text(), QStringLiteral("02-9-9"));
    EXPECT_EQ(f.ComboSonprn->currentIndex(), 0);
    // The database still holds SONPRN 1, phone 02-1-2 and the 20-1 matching, so no key saved or
    // removed anything.
    EXPECT_EQ(options(kCus, QStringLiteral("SONPRN")), QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CUSTEL FROM L003 WHERE CUSCDE = ?"), {kCus}),
              QStringList{QStringLiteral("02-1-2")});
    EXPECT_EQ(rows(QStringLiteral("SELECT MATCDE FROM J118 WHERE CUSCDE = ?"), {kCus}),
              QStringList{QStringLiteral("20-1")});
}

// Every listed key runs as its own instance of the test.
INSTANTIATE_TEST_SUITE_P(Keys, IntakeOptionsKeyTest,
                         ::testing::Values(Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5,
                                           Qt::Key_F6, Qt::Key_F7, Qt::Key_F9, Qt::Key_Escape));

// The options and the removal of the sender matchings are one unit: when the removal fails,
// the options stay as they were and the save is not confirmed.
TEST_F(IntakeOptionsTest, AFailedRemovalOfTheSenderMatchingsLeavesTheOptionsUnwritten) {
    storeRow(kCus, QStringLiteral("'01', '1', '0', '0', '0', '1', '0', 'N', 'N', 'N', '1', '', "
                                  "'', '', '', 0, '0'"));
    exec(QStringLiteral("INSERT INTO J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME) VALUES "
                        "(?, 1, '20-1', 'C', '송화인명')"),
         {kCus});
    // The trigger makes any delete of a ZIO row in J118 fail with a user-defined SQLSTATE whose
    // text is 'refused'. That text must reach the error box.
    exec(QStringLiteral("CREATE TRIGGER ZI_J118_REFUSE BEFORE DELETE ON J118 FOR EACH ROW "
                        "IF OLD.CUSCDE LIKE 'ZIO%' THEN SIGNAL SQLSTATE '45000' SET "
                        "MESSAGE_TEXT = 'refused'; END IF"));
    ScopedMsgDlgAnswers answers;
    TfLB5201& f = open();
    find(kCus);
    f.ComboSonprn->setCurrentIndex(0);
    f.ComboMultii->setCurrentIndex(1);
    f.CUSTEL_SA->setText(QStringLiteral("02-9-9"));
    save();
    // The trigger is dropped before any ASSERT can end the test early. Otherwise it would stay in
    // place and refuse later deletes of ZIO rows, cleanup included.
    exec(QStringLiteral("DROP TRIGGER ZI_J118_REFUSE"));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().kind, mkError);
    EXPECT_TRUE(answers.calls().front().text.contains(QStringLiteral("refused")));
    // The screen asked for SONPRN 0 and MULTII 1, yet the row still reads 1|0. The phone was not
    // written either, so nothing of the save was kept.
    EXPECT_EQ(options(kCus, QStringLiteral("SONPRN, MULTII")), QStringLiteral("1|0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CUSTEL FROM L003 WHERE CUSCDE = ?"), {kCus}),
              QStringList{QStringLiteral("02-1-2")});
}

// The refusals before anything is written, each with its focus.
TEST_F(IntakeOptionsTest, TheDeclaredItemRuleIsCheckedBeforeAnythingIsWritten) {
    // Each case gives the combo index, the two texts typed in, the single expected message and the
    // object name of the widget that must have focus afterwards.
    struct Case {
        int rule;
        QString hscode;
        QString itmsin;
        QString message;
        const char* focus;
    };
    // No rule selected, or rule 0 with a blank HS code or item, is refused with focus on
    // HSCODE_MR, since whitespace counts as empty. An item of 33 characters is refused with focus
    // on ITMSIN_MR.
    const Case cases[] = {
        {-1, IntakeTestTables::kHsCode, "Cream",
         "EMS 대표품명 등록 기준을 하나라도 지정하셔야 합니다.", "HSCODE_MR"},
        {0, " ", "Cream", "기본 마스터 정보로 등록할때는 대표품목과 HS코드는 필수 입력입니다.",
         "HSCODE_MR"},
        {0, IntakeTestTables::kHsCode, "  ",
         "기본 마스터 정보로 등록할때는 대표품목과 HS코드는 필수 입력입니다.", "HSCODE_MR"},
        {0, IntakeTestTables::kHsCode, QString(33, QLatin1Char('x')),
         "대표품명은 32자 이내여야 합니다", "ITMSIN_MR"},
    };
    TfLB5201& f = open();
    find(kCus);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The answers are scoped per case, so each case sees only the messages of its own save.
        ScopedMsgDlgAnswers answers;
        f.SIN_COMBO->setCurrentIndex(c.rule);
        f.HSCODE_MR->setText(c.hscode);
        f.ITMSIN_MR->setText(c.itmsin);
        save();
        EXPECT_EQ(answers.texts(), QStringList{c.message});
        // The message box uses the screen's window title as its caption.
        EXPECT_EQ(answers.calls().front().caption, f.windowTitle());
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QString(),
                  QLatin1String(c.focus));
        // kCus has no L004 row in this test, so an empty result proves the refused save wrote
        // nothing.
        EXPECT_TRUE(options(kCus, QStringLiteral("CUSCDE")).isEmpty());
    }
    // 32 characters and the other rules pass.
    ScopedMsgDlgAnswers answers;
    // The HS code typed in the last case is still in its edit, so only the 32-character item
    // changes and the save goes through.
    f.SIN_COMBO->setCurrentIndex(0);
    f.ITMSIN_MR->setText(QString(32, QLatin1Char('x')));
    save();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("저장되었습니다..")});
}

// The phone is checked after the options were written, and a refused one is not stored.
TEST_F(IntakeOptionsTest, ARefusedPhoneLeavesTheOptionsWrittenAndThePhoneAsItWas) {
    ScopedMsgDlgAnswers answers;
    TfLB5201& f = open();
    find(kCus);
    // SINITM index 2 is stored as "2" even though the hyphen-less phone is refused afterwards.
    // Focus moves to the phone edit.
    f.SIN_COMBO->setCurrentIndex(2);
    f.CUSTEL_SA->setText(QStringLiteral("0226314500"));
    save();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral(
                                   "전화번호 형식이 아닙니다. 가운데에  - 를 넣어 주세요..")});
    EXPECT_EQ(QApplication::focusWidget(), f.CUSTEL_SA);
    EXPECT_EQ(options(kCus, QStringLiteral("SINITM")), QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CUSTEL FROM L003 WHERE CUSCDE = ?"), {kCus}),
              QStringList{QStringLiteral("02-1-2")});
}

// A customer user never sees the code; find and save work on the session's customer.
TEST_F(IntakeOptionsTest, ACustomerUserWorksOnItsOwnOptions) {
    // The stored row has MULTII 1, OPNBAT Y and SINITM 1, which the screen must show without any
    // find.
    storeRow(kCus, QStringLiteral("'01', '1', '0', '0', '0', '1', '1', 'Y', 'N', 'N', '1', '', "
                                  "'', '', '', 0, '0'"));
    // Once signed in as a customer, the screen takes the session's customer code when opened.
    signInAsCustomer(kCus, QStringLiteral("시험상사"));
    ScopedMsgDlgAnswers answers;
    TfLB5201& f = open();
    EXPECT_FALSE(f.CUSCDE_SA->isVisible());
    EXPECT_FALSE(f.CUSNME_SA->isVisible());
    EXPECT_FALSE(f.pln1->isVisible());
    EXPECT_EQ(f.CUSCDE_SA->text(), kCus);
    EXPECT_EQ(f.ComboMultii->currentIndex(), 1);
    EXPECT_EQ(f.SIN_COMBO->currentIndex(), 1);
    EXPECT_EQ(f.CUSTEL_SA->text(), QStringLiteral("02-1-2"));
    f.ComboMultii->setCurrentIndex(0);
    save();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("저장되었습니다..")});
    // MULTII 0 comes from the screen, while SONPRN 1 and OPNBAT Y stay as stored.
    EXPECT_EQ(options(kCus, QStringLiteral("MULTII, SONPRN, OPNBAT")), QStringLiteral("0|1|Y"));
}

TEST_F(IntakeOptionsTest, AliasesAreRegisteredOnePerServiceAndNeverAsAServiceCode) {
    ScopedMsgDlgAnswers answers;
    TfLB5201& f = open();
    find(kCus);
    // Clears earlier messages, picks the service by combo index, types the alias and clicks the
    // register button. It returns the first message text, or an empty string when none appeared.
    auto registerAlias = [&](int service, const QString& alias) {
        answers.clearCalls();
        f.cxCombo->setCurrentIndex(service);
        f.edit1->setText(alias);
        QTest::mouseClick(f.cxButton3, Qt::LeftButton);
        return answers.texts().value(0);
    };
    const int ems = f.cxCombo->findText(QStringLiteral("04:EMS"));
    const int kpacket = f.cxCombo->findText(QStringLiteral("06:K-Packet"));
    ASSERT_GE(ems, 0);
    // The piece "4" reads as service code 04, so the alias is refused with a plain message.
    EXPECT_EQ(registerAlias(ems, QStringLiteral("4,KP")),
              QStringLiteral(" 시스템 코드에 등록된 기본키 값으로 별칭명을 등록할수 없습니다. "));
    EXPECT_TRUE(answers.calls().front().plain);
    // A blank alias counts as missing.
    EXPECT_EQ(registerAlias(ems, QStringLiteral("  ")),
              QStringLiteral(" 서비스구분과 별칭명은  반드시 지정되야 합니다. "));
    EXPECT_EQ(registerAlias(ems, QStringLiteral("EMS,이엠에스")),
              QStringLiteral(" 등록 되었습니다. "));
    EXPECT_EQ(answers.calls().front().kind, mkConfirmation);
    // Service 04 already has the EMS alias, so SPEEDY is refused rather than replacing it.
    EXPECT_EQ(registerAlias(ems, QStringLiteral("SPEEDY")),
              QStringLiteral("   서비스 구분별로 하나의 별칭명만 등록할 수 있습니다. "));
    EXPECT_EQ(registerAlias(kpacket, QStringLiteral("KP")), QStringLiteral(" 등록 되었습니다. "));
    EXPECT_EQ(rows(QStringLiteral("SELECT CONCAT(SERGBN, '=', REMARK) FROM J108 WHERE CUSCDE = ? "
                                  "ORDER BY SERGBN"),
                   {kCus}),
              (QStringList{"04=EMS,이엠에스", "06=KP"}));
    ASSERT_EQ(f.cxGrid2->RecordCount(), 2);
    // Column 1 of the alias grid shows the customer's name.
    EXPECT_EQ(f.cxGrid2->TextArray[1][0].toString(), QStringLiteral("시험상사"));

    // The focused row is deleted at once, without a question.
    answers.clearCalls();
    // The focused cell lands on the 06 row, which the delete button removes without a
    // confirmation.
    f.cxGrid2->goCell(2, 2);
    QTest::mouseClick(f.cxButton1, Qt::LeftButton);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(rows(QStringLiteral("SELECT SERGBN FROM J108 WHERE CUSCDE = ?"), {kCus}),
              QStringList{QStringLiteral("04")});
    EXPECT_EQ(f.cxGrid2->RecordCount(), 1);

    // No customer: refused before anything else.
    f.CUSCDE_SA->clear();
    EXPECT_EQ(registerAlias(kpacket, QStringLiteral("KP")),
              QStringLiteral(" 업체코드는 필수 입니다. "));
}

// Each intake screen's own caption; the code is the main window's to add.
struct ScreenCaption {
    // The screen name is used as the test-name suffix and must be a valid, unique identifier.
    const char* screen;
    // Builds a fresh, unshown screen for each test instance, owned by the returned pointer.
    std::function<std::unique_ptr<QWidget>()> create;
    QString caption;
};

class IntakeCaptionTest : public ::testing::TestWithParam<ScreenCaption> {};

TEST_P(IntakeCaptionTest, TheScreenCarriesItsOwnCaption) {
    const std::unique_ptr<QWidget> screen = GetParam().create();
    EXPECT_EQ(screen->windowTitle(), GetParam().caption);
}

// Four screens are checked. The last argument names each instance after its screen instead of a
// running index.
INSTANTIATE_TEST_SUITE_P(
    Screens, IntakeCaptionTest,
    ::testing::Values(ScreenCaption{"LB5201", [] { return std::make_unique<TfLB5201>(); },
                                    QStringLiteral("기초정보관리-")},
                      ScreenCaption{"LE1118", [] { return std::make_unique<TfLE1118>(); },
                                    QStringLiteral("주문서매칭마스터등록-")},
                      ScreenCaption{"LE1118X", [] { return std::make_unique<TfLE1118X>(); },
                                    QStringLiteral("레이아타입등록")},
                      ScreenCaption{"LE1120", [] { return std::make_unique<TfLE1120>(); },
                                    QStringLiteral("송화인타이틀변경등록-")}),
    [](const ::testing::TestParamInfo<ScreenCaption>& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, which the
        // screen codes satisfy.
        return std::string(info.param.screen);
    });

} // namespace
