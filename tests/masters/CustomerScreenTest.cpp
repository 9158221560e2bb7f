// 거래처마스터입력 offscreen against the real data server: the search conditions, New with the
// installation's address, the save's single message, the branch limits, the option boxes and
// the login panel. Test customers are QY53xx; the next demo code is QX00005.

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "masters/LE5020.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/PasswordHash.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the TfLE5020 form offscreen under ClientEnvironment against the same database, through
// keys and clicks as a user would send them: F2 searches, F3 starts a new record, F4 saves, F5 on
// the grid deletes and btn3 saves the login panel. The fixture swaps the session globals
// gUserKind, gDAESAB and gDPTCDE for an employee in department 103, plants two QY53 customers and
// the login mr53z for QY53001, and restores everything afterwards. ScopedMsgDlgAnswers records
// every message box, so each test also checks how many messages appeared and their text.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Tables cleaned by customer code; QX00005 is included because the New tests save under the next
// demo code.
const QStringList kTables = {"L003", "L005", "L004", "J118"};

class CustomerScreenTest : public ::testing::Test {
protected:
    // The globals are saved before they change so TearDown can put back whatever session the
    // environment had set.
    void SetUp() override {
        clean();
        m_kind = gUserKind;
        m_agency = gDAESAB;
        m_department = gDPTCDE;
        gUserKind = QStringLiteral("사원");
        gDPTCDE = QStringLiteral("103");
        // QY53001 is active with CTCBAE and SERBUL set to Y; QY53002 has an end date, another
        // agency and an empty SERBUL, giving each search condition exactly one customer to drop.
        exec(QStringLiteral(
            "INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB, ENDDAT, SINGBN, CTCBAE, SERBUL) VALUES "
            "('QY53001', '가람상사', '30100011', '', '01', 'Y', 'Y'), "
            "('QY53002', '나래무역', '41000001', '20261130', '01', 'N', '')"));
        // mr53z, with a placeholder password, is QY53001's login: the login panel shows it, the
        // duplicate check refuses it for others and the delete removes it.
        exec(QStringLiteral("INSERT INTO L001 (USERID, USERNM, PASSWD, CUSCDE) VALUES "
                            "('mr53z', 'mr53z', 'x', 'QY53001')"));
    }
    void TearDown() override {
        form.reset();
        gUserKind = m_kind;
        gDAESAB = m_agency;
        gDPTCDE = m_department;
        clean();
    }
    // Logins are removed by id, so abc goes whichever customer a test attached it to.
    static void clean() {
        for (const QString& t : kTables)
            exec(QStringLiteral("DELETE FROM %1 WHERE CUSCDE LIKE 'QY53%' OR CUSCDE = 'QX00005'")
                     .arg(t));
        for (const char* t : {"L001", "J131"})
            exec(QStringLiteral("DELETE FROM %1 WHERE USERID IN ('mr53z', 'abc')")
                     .arg(QLatin1String(t)));
    }

    // Waits for the window to become active because the key clicks go to
    // QApplication::focusWidget(), which only points into the form once its window has focus.
    TfLE5020& open() {
        form = std::make_unique<TfLE5020>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Grid records are numbered from 1, so the loop runs from 1 to RecordCount inclusive.
    QStringList listed() const {
        QStringList codes;
        const int col = form->grd->FindCi(QStringLiteral("CUSCDE"));
        for (int r = 1; r <= form->grd->RecordCount(); ++r)
            codes << form->grd->CellText(col, r);
        return codes;
    }
    QString field(const char* name) const {
        const TkcBoundEdit* e = BoundEditOf(
            form->MR->findChild<QWidget*>(QString::fromLatin1(name) + QStringLiteral("_MR")));
        return e ? e->StoredValue() : QStringLiteral("<none>");
    }
    // Commits the text through an input method event, the way an IME delivers typed Korean, so the
    // edit receives it as user input rather than as a programmatic setText.
    static void typeInto(QWidget* edit, const QString& text) {
        edit->setFocus();
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(edit, &typed);
    }
    // F2 goes to whatever widget holds focus once CUSCDE_SA has taken it, so the form's own key
    // handling runs the search.
    void find(const QString& code) {
        form->CUSCDE_SA->setFocus();
        form->CUSCDE_SA->setText(code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    }

    // Held by the fixture so TearDown can destroy it; each open() replaces it.
    std::unique_ptr<TfLE5020> form;

private:
    // The session globals as they stood before SetUp.
    QString m_kind, m_agency, m_department;
};

// Only the first bracketed piece, round or square, is removed with its brackets: "A (1) B (2)"
// keeps "(2)", and a closing bracket before an opening one forms no piece, so "A ) B (" is
// unchanged.
TEST(CustomerAddressTest, TheFirstBracketPieceIsRemovedEverywhere) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"가나로 12 (다라동)", "가나로 12 "},
                 {"A [B] C", "A  C"},
                 {"A ) B (", "A ) B ("},
                 {"A (1) B (2)", "A  B (2)"}};
    for (const auto& c : cases)
        EXPECT_EQ(TfLE5020::wf_remove_garoCharacter(QString::fromUtf8(c.in)),
                  QString::fromUtf8(c.out))
            << c.in;
}

// Each find sends F2 with the prefix; the name part, the active-only box CUSEND and the agency box
// each narrow the two planted customers to one.
TEST_F(CustomerScreenTest, SearchByCodeNameActiveAndAgency) {
    ScopedMsgDlgAnswers answers;
    TfLE5020& f = open();
    find(QStringLiteral("QY53"));
    EXPECT_EQ(listed(), (QStringList{"QY53001", "QY53002"}));
    // The first row with its options and login; no stored password is shown.
    EXPECT_EQ(f.CUSNME_MR->text(), QStringLiteral("가람상사"));
    EXPECT_TRUE(f.CTCBAE_CB->isChecked());
    EXPECT_EQ(f.IDENME_MG->text(), QStringLiteral("mr53z"));
    EXPECT_EQ(f.PASSWD_MG->text(), QString());

    f.CUSNME_SA->setText(QStringLiteral("래무"));
    find(QStringLiteral("QY53"));
    EXPECT_EQ(listed(), QStringList{"QY53002"});
    f.CUSNME_SA->clear();
    f.CUSEND->setChecked(true);
    find(QStringLiteral("QY53"));
    EXPECT_EQ(listed(), QStringList{"QY53001"});
    f.CUSEND->setChecked(false);
    f.BIZSAB_SA->setText(QStringLiteral("41000001"));
    find(QStringLiteral("QY53"));
    EXPECT_EQ(listed(), QStringList{"QY53002"});
    // Searching never opens a message box.
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(CustomerScreenTest, NewFillsTheAddressTodayAndTheCodeAndSavesWithOneMessage) {
    // New reads the installation's address from this registry key, so the test writes it before F3
    // and deletes it once the form has filled.
    RegistryKey key(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\NewCustomerAddress"));
    key.writeString(QStringLiteral("PostalCode"), QStringLiteral("07282"));
    key.writeString(QStringLiteral("Street"), QStringLiteral("서울 영등포구 선유로 70"));
    key.writeString(QStringLiteral("Detail"), QStringLiteral("1층 물류센터"));
    key.writeString(QStringLiteral("City"), QStringLiteral("Seoul"));
    ScopedMsgDlgAnswers answers;
    TfLE5020& f = open();
    f.CUSNME_MR->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    // F3 switches to insert mode and fills the next code, the registry address and today's date as
    // OPNDAT, and btn3 stays disabled until the customer is saved.
    EXPECT_EQ(f.CA->GetCurStateMode(), smInsert);
    EXPECT_EQ(f.CUSCDE_MR->text(), QStringLiteral("QX00005"));
    EXPECT_EQ(field("CUSZIP"), QStringLiteral("07282"));
    EXPECT_EQ(field("CUSADD"), QStringLiteral("서울 영등포구 선유로 70"));
    EXPECT_EQ(field("CUSAD1"), QStringLiteral("1층 물류센터"));
    EXPECT_EQ(field("CUSCTY"), QStringLiteral("Seoul"));
    EXPECT_EQ(field("OPNDAT"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    EXPECT_FALSE(f.btn3->isEnabled());
    key.deleteKey();

    // With only the name and SINGBN filled, F4 writes L003, one L005 row with TAKCDE 03 and one
    // L004 row, shows exactly one message, and returns to browse with btn3 enabled.
    typeInto(f.CUSNME_MR, QStringLiteral("새거래처"));
    f.MR->findChild<TkcPopEdit*>(QStringLiteral("SINGBN_MR"))->setText(QStringLiteral("01"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("데이터가 저장되었습니다. "));
    EXPECT_EQ(rows(QStringLiteral("SELECT CUSNME FROM L003 WHERE CUSCDE = 'QX00005'")),
              QStringList{"새거래처"});
    EXPECT_EQ(rows(QStringLiteral("SELECT TAKCDE FROM L005 WHERE CUSCDE = 'QX00005'")),
              QStringList{"03"});
    EXPECT_EQ(rows(QStringLiteral("SELECT CUSCDE FROM L004 WHERE CUSCDE = 'QX00005'")).size(), 1);
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);
    EXPECT_TRUE(f.btn3->isEnabled());
}

TEST_F(CustomerScreenTest, RefusedSaveShowsOnlyItsOwnMessage) {
    ScopedMsgDlgAnswers answers;
    TfLE5020& f = open();
    f.CUSNME_MR->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    // A new record given an existing code gets only the duplicate message; the form stays in
    // insert mode and the stored name is unchanged.
    f.CUSCDE_MR->setText(QStringLiteral("QY53001"));
    typeInto(f.CUSNME_MR, QStringLiteral("겹친상사"));
    f.MR->findChild<TkcPopEdit*>(QStringLiteral("SINGBN_MR"))->setText(QStringLiteral("01"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("거래처코드가 중복되었습니다 다시 입력 하세요"));
    EXPECT_EQ(f.CA->GetCurStateMode(), smInsert);
    EXPECT_EQ(rows(QStringLiteral("SELECT CUSNME FROM L003 WHERE CUSCDE = 'QY53001'")),
              QStringList{"가람상사"});
}

TEST_F(CustomerScreenTest, BranchUserStaysInTheOwnAgency) {
    gUserKind = QStringLiteral("지사");
    gDAESAB = QStringLiteral("30100011");
    gDPTCDE = QStringLiteral("701");
    ScopedMsgDlgAnswers answers;
    TfLE5020& f = open();
    // A branch session locks the agency search box to its own agency; even re-enabled and given
    // another agency, the search returns only that agency's customer.
    EXPECT_FALSE(f.BIZSAB_SA->isEnabled());
    EXPECT_EQ(f.BIZSAB_SA->text(), QStringLiteral("30100011"));
    f.BIZSAB_SA->setEnabled(true);
    f.BIZSAB_SA->setText(QStringLiteral("41000001"));
    find(QStringLiteral("QY53"));
    EXPECT_EQ(listed(), QStringList{"QY53001"});

    // The other agency's customer, put into the record by hand, is not saved.
    f.BIZSAB_MR->setEnabled(true);
    f.CUSCDE_MR->setText(QStringLiteral("QY53002"));
    typeInto(f.CUSNME_MR, QStringLiteral("가로챔"));
    ASSERT_EQ(f.CA->GetCurStateMode(), smEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    // The rule refuses the save with the other-agency message as the only message, and the row
    // keeps its name.
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("다른 대리점의 거래처는 저장할 수 없습니다."));
    EXPECT_EQ(rows(QStringLiteral("SELECT CUSNME FROM L003 WHERE CUSCDE = 'QY53002'")),
              QStringList{"나래무역"});
}

TEST_F(CustomerScreenTest, OptionClickEditsAndLoginSaveStoresAHash) {
    ScopedMsgDlgAnswers answers;
    TfLE5020& f = open();
    find(QStringLiteral("QY53002"));
    ASSERT_EQ(listed(), QStringList{"QY53002"});
    f.CUSNME_MR->setFocus();
    ASSERT_EQ(f.CA->GetCurStateMode(), smBrowse);
    // Clicking an option box on a shown customer moves the form from browse to edit; the save then
    // stores JPSANG as Y and SERBUL and CTCBAE as N, the empty SERBUL included.
    f.JPSANG_CB->click();
    EXPECT_EQ(f.CA->GetCurStateMode(), smEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(rows(QStringLiteral("SELECT JPSANG, SERBUL, CTCBAE FROM L003 WHERE CUSCDE = "
                                  "'QY53002'")),
              QStringList{"Y|N|N"});

    // The queued yes answers the confirmation btn3 asks before saving the login, which becomes the
    // second recorded message.
    answers.queue(mrYes);
    f.IDENME_MG->setText(QStringLiteral("abc"));
    f.PASSWD_MG->setText(QStringLiteral("secret1"));
    f.btn3->click();
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(answers.calls()[1].text,
              QStringLiteral(" 아이디 및 패스워드를 입력 및 수정하시겠습니까.?"));
    EXPECT_EQ(answers.calls()[1].caption, QStringLiteral("삭제"));
    const QStringList stored =
        rows(QStringLiteral("SELECT PASSWD FROM L001 WHERE USERID = 'abc' AND CUSCDE = "
                            "'QY53002'"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(VerifyPassword(QStringLiteral("secret1"), stored[0]));

    // mr53z already belongs to QY53001, so this attempt records the confirmation and then the
    // duplicate message, four messages in all.
    answers.queue(mrYes);
    f.IDENME_MG->setText(QStringLiteral("mr53z"));
    f.btn3->click();
    ASSERT_EQ(answers.calls().size(), 4u);
    EXPECT_EQ(answers.calls()[3].text,
              QStringLiteral("QY53001에 중복된 ID가  있습니다. 다른 이름으로 등록하세요 "));
}

TEST_F(CustomerScreenTest, DeleteTakesTheCustomerWithItsOwnLoginOnly) {
    TfLE5020& f = open();
    find(QStringLiteral("QY53001"));
    ASSERT_EQ(listed(), QStringList{"QY53001"});
    // An id typed into the login field is not what the delete removes.
    exec(QStringLiteral("INSERT INTO L001 (USERID, USERNM, CUSCDE) VALUES ('abc', 'abc', '')"));
    f.IDENME_MG->setText(QStringLiteral("abc"));
    f.grd->setFocus();
    {
        // In department 102 the form's confirmation is answered yes but the rule refuses, so two
        // messages are recorded and the customer remains.
        gDPTCDE = QStringLiteral("102");
        ScopedMsgDlgAnswers answers({mrYes});
        QTest::keyClick(f.grd, Qt::Key_F5);
        ASSERT_EQ(answers.calls().size(), 2u);
        EXPECT_EQ(answers.calls()[0].text, QStringLiteral("자료를 삭제 하시겠습니까..?"));
        EXPECT_EQ(answers.calls()[1].text,
                  QStringLiteral("데이터 삭제는 전산팀에게 문의해 주세요."));
        EXPECT_EQ(answers.calls()[1].caption, QStringLiteral("삭제"));
        EXPECT_EQ(rows(QStringLiteral("SELECT CUSCDE FROM L003 WHERE CUSCDE = 'QY53001'")).size(),
                  1);
    }
    // Back in department 103 one confirmed delete removes QY53001 and its login mr53z, leaves abc,
    // which belongs to no customer, and empties the grid.
    gDPTCDE = QStringLiteral("103");
    ScopedMsgDlgAnswers answers({mrYes});
    QTest::keyClick(f.grd, Qt::Key_F5);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_TRUE(rows(QStringLiteral("SELECT CUSCDE FROM L003 WHERE CUSCDE = 'QY53001'")).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT USERID FROM L001 WHERE USERID = 'mr53z'")).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT USERID FROM L001 WHERE USERID = 'abc'")),
              QStringList{"abc"});
    EXPECT_TRUE(listed().isEmpty());
}

// A saved customer stays shown and current whatever the search holds, so the login saved next is
// its own: a new customer outside the search, and an edit that moves one out of it.
TEST_F(CustomerScreenTest, TheSavedCustomerStaysCurrentOutsideTheSearch) {
    // Two runs: a new customer the prefix search never listed, and QY53001 renamed so it no longer
    // matches the search's name part.
    const struct {
        const char* name;
        bool inserting;
        const char* code;
        const char* searchName; // the search's name part
    } cases[] = {{"new customer", true, "QX00005", ""},
                 {"edit out of the search", false, "QY53001", "가람"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = QString::fromLatin1(c.code);
        ScopedMsgDlgAnswers answers;
        TfLE5020& f = open();
        f.CUSNME_SA->setText(QString::fromUtf8(c.searchName));
        find(QStringLiteral("QY53"));
        ASSERT_FALSE(listed().isEmpty());
        f.CUSNME_MR->setFocus();
        if (c.inserting) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
            ASSERT_EQ(f.CUSCDE_MR->text(), code);
            f.MR->findChild<TkcPopEdit*>(QStringLiteral("SINGBN_MR"))
                ->setText(QStringLiteral("01"));
        } else {
            ASSERT_EQ(f.CUSCDE_MR->text(), code);
            f.CUSNME_MR->selectAll();
        }
        typeInto(f.CUSNME_MR, QStringLiteral("바뀐상사"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, QStringLiteral("데이터가 저장되었습니다. "));
        EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);
        EXPECT_EQ(f.CUSCDE_MR->text(), code);
        EXPECT_EQ(f.CUSNME_MR->text(), QStringLiteral("바뀐상사"));
        // The saved customer is in the grid exactly once and is its current row, so btn3 acts on
        // it and not on the first customer the search listed.
        ASSERT_EQ(listed().count(code), 1);
        EXPECT_EQ(f.grd->CellText(f.grd->FindCi(QStringLiteral("CUSCDE")), f.grd->CurrentDataRow),
                  code);
        // The login panel is reloaded for the saved customer: empty for the new one, mr53z for
        // QY53001.
        EXPECT_EQ(f.IDENME_MG->text(), c.inserting ? QString() : QStringLiteral("mr53z"));

        answers.queue(mrYes);
        f.IDENME_MG->setText(QStringLiteral("abc"));
        f.PASSWD_MG->setText(QStringLiteral("secret1"));
        f.btn3->click();
        EXPECT_EQ(rows(QStringLiteral("SELECT CUSCDE FROM L001 WHERE USERID = 'abc'")),
                  QStringList{code});
        // The first customer of the search keeps its login.
        if (c.inserting) {
            EXPECT_EQ(rows(QStringLiteral("SELECT USERID FROM L001 WHERE CUSCDE = 'QY53001'")),
                      QStringList{"mr53z"});
        }
        // Each run destroys the form and removes abc before the next; the planted QY53 rows are
        // not reset between runs.
        form.reset();
        exec(QStringLiteral("DELETE FROM L001 WHERE USERID = 'abc'"));
    }
}

// The login panel renames by letter case alone: the same login to the database, which keeps its
// rights.
TEST_F(CustomerScreenTest, ALoginRenamedByLetterCaseKeepsItsRights) {
    // Two J131 rights for mr53z give a count that must survive the rename.
    exec(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES ('mr53z', '03', "
                        "'추적'), ('mr53z', '0301', '배송조회')"));
    ScopedMsgDlgAnswers answers({mrYes});
    TfLE5020& f = open();
    find(QStringLiteral("QY53001"));
    ASSERT_EQ(f.IDENME_MG->text(), QStringLiteral("mr53z"));
    // Only the case changes; a single message, the confirmation, shows that the rename is not
    // refused as a duplicate of the login's own old spelling.
    f.IDENME_MG->setText(QStringLiteral("MR53Z"));
    f.btn3->click();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(rows(QStringLiteral("SELECT USERID FROM L001 WHERE CUSCDE = 'QY53001'")),
              QStringList{"MR53Z"});
    // The BINARY comparison counts only rows spelled MR53Z, so a count of 2 shows both rights were
    // respelled.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM J131 WHERE BINARY USERID = 'MR53Z'")),
              QStringList{"2"});
}

} // namespace
