// 영업대리점 등록 offscreen against the real data server: the list with each agency's login,
// leaving the search area right after Find, the save's first refusal, the login id of another user
// and the delete of an agency that customers name. Test agencies are named "시험54..".

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/lookups/LI5700.h"
#include "masters/LE5011.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the agency master screen TfLE5011 against the shared data server. Each test opens a fresh
// form, acts through focus changes, key presses and button clicks, then checks the grid, the
// edits, the messages that answers recorded, and the tables through rows(). The fixture's clean()
// runs before and after every test, so rows written under login t54login never carry over. Demo
// rows such as agency 41000001 and its login branch4 are read, and are expected to be left as they
// were.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

class AgencyScreenTest : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override {
        form.reset();
        clean();
    }
    // Deletes the test rows from J131, then L001, then L101. Because it also runs in SetUp, it
    // clears rows left by an earlier run that stopped before TearDown.
    static void clean() {
        exec(QStringLiteral("DELETE FROM J131 WHERE USERID = 't54login'"));
        exec(QStringLiteral("DELETE FROM L001 WHERE USERID = 't54login'"));
        exec(QStringLiteral("DELETE FROM L101 WHERE KORNME LIKE '시험54%'"));
    }

    // Waits until the form is the active window before wf_InitForm. The tests work through focus
    // changes, and Qt delivers focus events only in an active window. The EXPECT reports a window
    // that never became active but lets the run go on.
    TfLE5011& open() {
        form = std::make_unique<TfLE5011>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->wf_InitForm();
        return *form;
    }
    // Grid column index of a field name, looked up through FindCi on every call.
    int col(const char* field) const { return form->grd->FindCi(QString::fromLatin1(field)); }
    // Codes of all grid records in order; grid records are numbered from 1 up to RecordCount().
    QStringList listed() const {
        QStringList codes;
        for (int r = 1; r <= form->grd->RecordCount(); ++r)
            codes << form->grd->CellText(col("SABUNN"), r);
        return codes;
    }
    // indexOf gives -1 for a code not in the list, so row becomes 0 and the assertion stops the
    // helper. A code in the first record gives row 1.
    void select(const QString& code) {
        const int row = static_cast<int>(listed().indexOf(code)) + 1;
        ASSERT_GT(row, 0);
        form->grd->setFocus();
        form->grd->goCell(col("SABUNN"), row);
    }
    // Gives the edit focus, then commits the whole text as one input-method event, the way
    // composed Korean input arrives, rather than setting it with setText.
    static void typeInto(QWidget* edit, const QString& text) {
        edit->setFocus();
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(edit, &typed);
    }

    std::unique_ptr<TfLE5011> form;
};

// Agency 41000001 shows its login branch4 but an empty password. Moving to 22600006, which has no
// login, empties the login edit instead of keeping the previous agency's.
TEST_F(AgencyScreenTest, ListsAgenciesWithTheirLogin) {
    ScopedMsgDlgAnswers answers;
    TfLE5011& f = open();
    f.wf_Find_CA();
    EXPECT_TRUE(listed().contains(QStringLiteral("41000001")));
    EXPECT_TRUE(listed().contains(QStringLiteral("22600006")));
    EXPECT_FALSE(listed().contains(QStringLiteral("22300001")));
    select(QStringLiteral("41000001"));
    EXPECT_EQ(f.SABUNN_MR->text(), QStringLiteral("41000001"));
    EXPECT_EQ(f.IDENME_MG->text(), QStringLiteral("branch4"));
    EXPECT_EQ(f.PASSWD_MG->text(), QString());
    select(QStringLiteral("22600006"));
    EXPECT_EQ(f.IDENME_MG->text(), QString());
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(AgencyScreenTest, LeavingTheSearchAreaRightAfterFindRunsNoSecondFind) {
    ScopedMsgDlgAnswers answers;
    TfLE5011& f = open();
    // Nothing found keeps the focus in the search area.
    typeInto(f.USERNM_SA, QStringLiteral("시험54"));
    QTest::keyClick(f.USERNM_SA, Qt::Key_F2);
    EXPECT_EQ(f.grd->RecordCount(), 0);
    // Inserted only after the first find, so the row can appear only through a second find.
    exec(QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES ('A54X', '시험54대', "
                        "'701')"));
    // Leaving the search area straight after the find must not search again, so the count stays 0
    // despite the new row.
    f.KORNME_MR->setFocus();
    EXPECT_EQ(f.grd->RecordCount(), 0);
    // Left again without a find, the area finds.
    f.USERNM_SA->setFocus();
    f.KORNME_MR->setFocus();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("A54X")});
    // Any message at all fails the test and prints its text.
    for (const auto& call : answers.calls())
        ADD_FAILURE() << call.text.toStdString();
}

TEST_F(AgencyScreenTest, TheSaveRefusesALongNameBeforeWriting) {
    ScopedMsgDlgAnswers answers;
    TfLE5011& f = open();
    f.wf_Find_CA();
    // F3 in the name edit starts a new record; insert mode is required before typing.
    QTest::keyClick(f.KORNME_MR, Qt::Key_F3);
    ASSERT_EQ(f.CA->GetCurStateMode(), smInsert);
    // 시험54가나다라마바사 is 11 characters, one over the limit. The save therefore stops at its first
    // check with one message, returns focus to the name and writes no row with SINGUU Z9.
    typeInto(f.KORNME_MR, QStringLiteral("시험54가나다라마바사"));
    typeInto(f.SINGUU_MR, QStringLiteral("Z9"));
    typeInto(f.SABTEL_MR, QStringLiteral("02-000-0054"));
    QTest::keyClick(f.SABTEL_MR, Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("글자크기는 10자를 넘을수 없습니다. "));
    EXPECT_EQ(QApplication::focusWidget(), f.KORNME_MR);
    EXPECT_TRUE(rows(QStringLiteral("SELECT SABUNN FROM L101 WHERE SINGUU = 'Z9'")).isEmpty());
}

TEST_F(AgencyScreenTest, ANewAgencyIsSavedAndGetsItsLogin) {
    ScopedMsgDlgAnswers answers;
    TfLE5011& f = open();
    f.wf_Find_CA();
    QTest::keyClick(f.KORNME_MR, Qt::Key_F3);
    ASSERT_EQ(f.CA->GetCurStateMode(), smInsert);
    typeInto(f.KORNME_MR, QStringLiteral("시험54대리점"));
    typeInto(f.SINGUU_MR, QStringLiteral("Z8"));
    typeInto(f.SABTEL_MR, QStringLiteral("02-000-0054"));
    f.SABZIP_MR->setFocus();
    // The zip edit is masked. Going home first makes the five digits fill the mask from its start,
    // shown as 072-82_ with the mask's hyphen and one free place.
    f.SABZIP_MR->home(false);
    QTest::keyClicks(f.SABZIP_MR, QStringLiteral("07282"));
    EXPECT_EQ(f.SABZIP_MR->displayText(), QStringLiteral("072-82_"));
    QTest::keyClick(f.SABZIP_MR, Qt::Key_F4);
    const QStringList saved =
        rows(QStringLiteral("SELECT SABUNN, SABZIP FROM L101 WHERE KORNME = '시험54대리점'"));
    // On a miss, the first message the save showed is printed to tell why.
    ASSERT_EQ(saved.size(), 1) << (answers.calls().empty() ? std::string()
                                                           : answers.calls()[0].text.toStdString());
    EXPECT_TRUE(saved[0].endsWith(QStringLiteral("07282"))) << "kept without the hyphen";
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);

    // The login step starts with an empty record of messages and one queued yes, the answer to the
    // screen's question before it writes the login.
    answers.clearCalls();
    answers.queue(mrYes);
    f.IDENME_MG->setText(QStringLiteral("t54login"));
    f.PASSWD_MG->setText(QStringLiteral("secret54"));
    // btn3 writes the login for the current agency: one L001 row for t54login tied to an agency,
    // plus J131 rights rows.
    f.btn3->click();
    const QStringList login = rows(QStringLiteral("SELECT USERID FROM L001 WHERE USERID = "
                                                  "'t54login' AND SABUNN <> ''"));
    EXPECT_EQ(login.size(), 1) << (answers.calls().empty()
                                       ? std::string()
                                       : answers.calls().back().text.toStdString());
    EXPECT_FALSE(
        rows(QStringLiteral("SELECT PRDLVL FROM J131 WHERE USERID = 't54login'")).isEmpty())
        << "the template's rights";
}

TEST_F(AgencyScreenTest, ThePostalSearchOpensJustBelowTheCodeAndOnTheScreen) {
    ScopedMsgDlgAnswers answers;
    TfLE5011& f = open();
    QRect placed;
    // Catches the modal postal search as it opens, records where its frame landed and closes it,
    // so that click() returns.
    auto watch = ModalWatch::on<TfLI5700>([&](TfLI5700* d) {
        placed = d->frameGeometry();
        d->close();
    });
    f.SABZIP_MRBtn->click();
    ASSERT_TRUE(watch.seen());
    const QPoint below = f.SABZIP_MR->mapToGlobal(QPoint(0, f.SABZIP_MR->height()));
    const QRect room = f.SABZIP_MR->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(placed)) << "kept on the screen";
    // The exact spot, the edit's bottom-left corner in screen coordinates, is checked only when a
    // dialog of that size fits there. Otherwise the dialog only has to stay within the screen's
    // available area.
    if (room.contains(QRect(below, placed.size()))) {
        EXPECT_EQ(placed.topLeft(), below);
    }
}

TEST_F(AgencyScreenTest, AnotherUsersLoginIdIsRefused) {
    // Both answers are yes: the first accepts the question about editing the login, the second
    // closes the duplicate notice for cust01. The stored login stays branch4.
    ScopedMsgDlgAnswers answers({mrYes, mrYes});
    TfLE5011& f = open();
    f.wf_Find_CA();
    select(QStringLiteral("41000001"));
    f.IDENME_MG->setText(QStringLiteral("cust01"));
    f.btn3->click();
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral(" 아이디 및 패스워드를 입력 및 수정하시겠습니까.?"));
    EXPECT_EQ(answers.calls()[1].text,
              QStringLiteral("cust01에 중복된 ID가  있습니다. 다른 이름으로 등록하세요 "));
    EXPECT_EQ(rows(QStringLiteral("SELECT USERID FROM L001 WHERE SABUNN = '41000001'")),
              QStringList{"branch4"});
}

TEST_F(AgencyScreenTest, AnAgencyWithCustomersStays) {
    // One yes answers the delete question. The refusal follows as the second recorded message, and
    // neither the agency nor its login branch4 is removed.
    ScopedMsgDlgAnswers answers({mrYes});
    TfLE5011& f = open();
    f.wf_Find_CA();
    select(QStringLiteral("41000001"));
    QTest::keyClick(f.grd, Qt::Key_F5);
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(answers.calls()[1].text,
              QStringLiteral("거래처나 사원이 등록된 대리점은 삭제할 수 없습니다."));
    EXPECT_EQ(rows(QStringLiteral("SELECT SABUNN FROM L101 WHERE SABUNN = '41000001'")).size(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT USERID FROM L001 WHERE USERID = 'branch4'")).size(), 1);
}

} // namespace
