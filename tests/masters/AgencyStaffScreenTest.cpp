// 대리점사원마스터입력 offscreen against the real data server: New's code of the server's year
// whichever agency holds it, the leavers' placeholders per agency, the scanner phone checked only
// when changed, the branch user's own agency without agency columns or delete, the mirror rows
// never listed, and a failed save told without a stamp written. Test staff are named "시험55..".

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "masters/GE5010.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests the agency staff master screen TfGE5010 against the data server, acting through focus,
// keys and buttons and reading G101 back through stored(). Each test starts from a head-office
// style session: SetUp saves the four session globals in m_user and overrides them, and TearDown
// restores them after destroying the form. clean() runs on both sides to drop the test trigger,
// delete the test staff and restore codes set aside with an X. add() plants staff rows with a past
// stamp, so checks can tell whether a save wrote a new one. One test starts a second process that
// saves while this one waits.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Codes of the two demo agencies used throughout; both already hold demo staff.
const QString kHaeundae = QStringLiteral("41000001");
const QString kGangnam = QStringLiteral("22600006");
// The message a failed save shows, its two lines joined by a carriage return.
const QString kNotCompleted =
    QStringLiteral("데이타 처리가 완료되지 않았습니다\r관리자에게 문의하여 주세요");

class AgencyStaffScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        clean();
        // Saves user kind, sub kind, agency and name in that order, then sets kind 사원 with agency
        // 22400002 and the rest empty, so no test inherits the session it runs under.
        m_user = {gUserKind, gUserSubKind, gDAESAB, gKORNM1};
        gUserKind = QStringLiteral("사원");
        gUserSubKind.clear();
        gDAESAB = QStringLiteral("22400002");
        gKORNM1.clear();
    }
    void TearDown() override {
        form.reset();
        clean();
        // Restores from m_user by index, in the order SetUp saved them, once the form and test
        // rows are gone.
        gUserKind = m_user[0];
        gUserSubKind = m_user[1];
        gDAESAB = m_user[2];
        gKORNM1 = m_user[3];
    }
    static void clean() {
        // IF EXISTS, because only the failed-save test creates this trigger and it may stop before
        // its own DROP. Test staff are those named 시험55.. or with codes starting 399.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS T55_G101_SCREEN"));
        exec(QStringLiteral("DELETE FROM G101 WHERE KORNME LIKE '시험55%' OR SABUN1 LIKE '399%'"));
        // The year's codes put aside by a test come back.
        exec(
            QStringLiteral("UPDATE G101 SET SABUN1 = SUBSTRING(SABUN1, 2) WHERE SABUN1 LIKE 'X%'"));
    }
    // The name is 시험55 plus the code's last two digits, so code 39900031 is named 시험5531. The
    // stamp ENTTME is set to a past value that a save must replace.
    static void add(const QString& agency, const QString& code, const QString& phone) {
        exec(QStringLiteral("INSERT INTO G101 (SABUNN, SABUN1, KORNME, SABTEL, ENTTME) VALUES "
                            "(?, ?, ?, ?, '20200101 00:00:00')"),
             {agency, code, QStringLiteral("시험55") + code.right(2), phone});
    }
    // The column name goes into the text through arg because a placeholder cannot stand for a
    // column; the code is bound. No row, as after a delete, gives an empty string.
    static QString stored(const QString& code, const char* column) {
        const QStringList r =
            rows(QStringLiteral("SELECT %1 FROM G101 WHERE SABUN1 = ?").arg(QLatin1String(column)),
                 {code});
        return r.isEmpty() ? QString() : r.first();
    }

    TfGE5010& open() {
        form = std::make_unique<TfGE5010>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->wf_InitForm();
        return *form;
    }
    // Sets code and name together with setText and without moving focus, so no name lookup runs
    // and the test decides both values.
    void chooseAgency(const QString& code, const QString& name) {
        form->GIISAA_SA->setText(code);
        form->GIINME_SA->setText(name);
    }
    int col(const char* field) const { return form->grd->FindCi(QString::fromLatin1(field)); }
    QStringList listed() const {
        QStringList codes;
        for (int r = 1; r <= form->grd->RecordCount(); ++r)
            codes << form->grd->CellText(col("SABUN1"), r);
        return codes;
    }
    void select(const QString& code) {
        const int row = static_cast<int>(listed().indexOf(code)) + 1;
        ASSERT_GT(row, 0) << code.toStdString();
        form->grd->setFocus();
        form->grd->goCell(col("SABUN1"), row);
        // Also proves that moving the grid loaded that record into the detail edits.
        ASSERT_EQ(form->SABUN1_MR->text(), code);
    }
    // Commits the whole text as one input-method event to the focused edit, the way composed
    // Korean input arrives.
    static void typeInto(QWidget* edit, const QString& text) {
        edit->setFocus();
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(edit, &typed);
    }
    // Replaces the edit's text as typed, so that the record goes into edit.
    static void retype(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeInto(edit, text);
    }
    std::unique_ptr<TfGE5010> form;

private:
    QStringList m_user;
};

TEST_F(AgencyStaffScreenTest, NewProposesTheYearsCodeWhicheverAgencyHoldsIt) {
    ScopedMsgDlgAnswers answers;
    // '3' followed by the two-digit year, read from the server's clock rather than this machine's.
    const QString prefix = u'3' + rows(QStringLiteral("SELECT DATE_FORMAT(NOW(), '%y')")).first();
    // The demo's staff of 2026.
    EXPECT_EQ(rows(QStringLiteral("SELECT SABUNN FROM G101 WHERE SABUN1 IN ('32600001', "
                                  "'32600002') ORDER BY SABUN1")),
              (QStringList{kHaeundae, kGangnam}));
    TfGE5010& f = open();
    chooseAgency(kHaeundae, QStringLiteral("해운대대리점"));
    f.wf_Find_CA();
    // The demo codes ...00001 and ...00002 exist only for the demo's year; in any other year that
    // part is skipped.
    const bool demoYear = prefix == QLatin1String("326");

    if (demoYear) {
        // With kHaeundae searched, New still proposes 32600003, past 32600002, which belongs to
        // kGangnam.
        QTest::keyClick(f.KORNME_MR, Qt::Key_F3);
        EXPECT_EQ(f.SABUN1_MR->text(), QStringLiteral("32600003"));
        QTest::keyClick(f.KORNME_MR, Qt::Key_Escape);
    }

    // A year without a code begins at 00001.
    exec(QStringLiteral("UPDATE G101 SET SABUN1 = CONCAT('X', SABUN1) WHERE LEFT(SABUN1, 3) = ?"),
         {prefix});
    // Every code of the year now begins with X, so none matches the prefix and the count restarts;
    // clean() strips the X again.
    QTest::keyClick(f.KORNME_MR, Qt::Key_F3);
    ASSERT_EQ(f.CA->GetCurStateMode(), smInsert);
    EXPECT_EQ(f.SABUN1_MR->text(), prefix + QStringLiteral("00001"));
    EXPECT_FALSE(f.SABUN1_MR->isEnabled());
    EXPECT_EQ(f.SABUNN_MR->text(), kHaeundae);
    EXPECT_EQ(f.KORNM1_MR->text(), QStringLiteral("해운대대리점"));
    // The start date is this machine's date, stored as yyyyMMdd.
    EXPECT_EQ(f.STRDAT_MR->StoredValue(),
              QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(QApplication::focusWidget(), f.KORNME_MR);
    // Escape drops the new record unsaved and returns to browse.
    QTest::keyClick(f.KORNME_MR, Qt::Key_Escape);
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);

    // Another agency's code of the year counts.
    add(kGangnam, prefix + QStringLiteral("00007"), QStringLiteral("207"));
    QTest::keyClick(f.KORNME_MR, Qt::Key_F3);
    // The proposal is the year's highest code over all agencies plus one: kGangnam's ...00007
    // gives ...00008 for kHaeundae.
    EXPECT_EQ(f.SABUN1_MR->text(), prefix + QStringLiteral("00008"));
    typeInto(f.KORNME_MR, QStringLiteral("시험55신입"));
    typeInto(f.JIKGUP_MR, QStringLiteral("40"));
    typeInto(f.SABTEL_MR, QStringLiteral("155"));
    // Typing grade 40 fills its grade name before any save.
    EXPECT_EQ(f.JIKNME_MR->text(), QStringLiteral("집하기사"));
    QTest::keyClick(f.SABTEL_MR, Qt::Key_F4);
    EXPECT_EQ(answers.texts(), QStringList());
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);
    const QString code = prefix + QStringLiteral("00008");
    EXPECT_EQ(stored(code, "SABUNN"), kHaeundae);
    EXPECT_EQ(stored(code, "KORNM1"), QStringLiteral("해운대대리점"));
    // The new stamp has eight digits, a space and hh:mm:ss.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8} \\d{2}:\\d{2}:\\d{2}$"))
                    .match(stored(code, "ENTTME"))
                    .hasMatch())
        << stored(code, "ENTTME").toStdString();
    EXPECT_EQ(stored(code, "JIKGUP"), QStringLiteral("40"));
    const int row = static_cast<int>(listed().indexOf(code)) + 1;
    ASSERT_GT(row, 0);
    // The refreshed grid carries the grade and agency names for the new row, and the detail stays
    // on it.
    EXPECT_EQ(f.grd->CellText(col("JIKNME"), row), QStringLiteral("집하기사"));
    EXPECT_EQ(f.grd->CellText(col("GIINME"), row), QStringLiteral("해운대대리점"));
    EXPECT_EQ(f.SABUN1_MR->text(), code) << "the saved row is shown";
    EXPECT_EQ(f.ENTTME_MR->text(), stored(code, "ENTTME"));
}

TEST_F(AgencyStaffScreenTest, NewWithoutAnAgencyAsksForOne) {
    ScopedMsgDlgAnswers answers;
    TfGE5010& f = open();
    // With no agency code in the search area, New refuses with a message, stays in browse and
    // moves focus to the code edit.
    f.wf_New_CA();
    EXPECT_EQ(answers.texts(),
              QStringList{QStringLiteral("조회 영역의 지사 코드를 입력하여 주세요. ")});
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);
    EXPECT_EQ(QApplication::focusWidget(), f.GIISAA_SA);

    // A typed agency code brings its name, and New goes on with it.
    answers.clearCalls();
    typeInto(f.GIISAA_SA, kGangnam);
    // Leaving the code edit after typing looks up the agency's name.
    f.KORNME_SA->setFocus();
    EXPECT_EQ(f.GIINME_SA->text(), QStringLiteral("강남대리점"));
    f.wf_New_CA();
    EXPECT_EQ(answers.texts(), QStringList());
    EXPECT_EQ(f.CA->GetCurStateMode(), smInsert);
    EXPECT_EQ(f.SABUNN_MR->text(), kGangnam);
    EXPECT_EQ(f.KORNM1_MR->text(), QStringLiteral("강남대리점"));
}

TEST_F(AgencyStaffScreenTest, LeaversGetTheirAgencysNextPlaceholder) {
    add(kGangnam, QStringLiteral("39900011"), QStringLiteral("211"));
    add(kGangnam, QStringLiteral("39900012"), QStringLiteral("212"));
    add(kHaeundae, QStringLiteral("39900013"), QStringLiteral("113"));
    ScopedMsgDlgAnswers answers;
    TfGE5010& f = open();
    struct Case {
        QString agency, agencyName, code, placeholder;
    };
    // Haeundae's staff member who left in 2025 holds A00001.
    const Case cases[] = {
        {kGangnam, QStringLiteral("강남대리점"), QStringLiteral("39900011"),
         QStringLiteral("A00001")},
        {kGangnam, QStringLiteral("강남대리점"), QStringLiteral("39900012"),
         QStringLiteral("A00002")},
        {kHaeundae, QStringLiteral("해운대대리점"), QStringLiteral("39900013"),
         QStringLiteral("A00002")},
    };
    // An end date typed into a record makes the save replace its phone with the agency's next
    // placeholder, counted per agency. kGangnam's two leavers get A00001, then A00002. kHaeundae,
    // which already holds A00001, gives A00002.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        chooseAgency(c.agency, c.agencyName);
        f.wf_Find_CA();
        select(c.code);
        f.ENDDAT_MR->setFocus();
        // The end date edit is masked; starting at home makes the eight digits fill it from the
        // first place.
        f.ENDDAT_MR->home(false);
        QTest::keyClicks(f.ENDDAT_MR, QStringLiteral("20261130"));
        ASSERT_EQ(f.CA->GetCurStateMode(), smEdit);
        QTest::keyClick(f.ENDDAT_MR, Qt::Key_F4);
        EXPECT_EQ(answers.texts(), QStringList());
        EXPECT_EQ(stored(c.code, "SABTEL"), c.placeholder);
        EXPECT_EQ(stored(c.code, "ENDDAT"), QStringLiteral("20261130"));
        EXPECT_EQ(f.SABTEL_MR->text(), c.placeholder);
    }
    // A new find no longer lists 39900013, which now has an end date.
    f.wf_Find_CA();
    EXPECT_FALSE(listed().contains(QStringLiteral("39900013"))) << "a leaver is no longer listed";
}

TEST_F(AgencyStaffScreenTest, ThePhoneIsCheckedOnlyWhenChangedAndWithinTheAgency) {
    add(kHaeundae, QStringLiteral("39900021"), QStringLiteral("555"));
    add(kHaeundae, QStringLiteral("39900022"), QStringLiteral("555"));
    add(kGangnam, QStringLiteral("39900023"), QStringLiteral("223"));
    ScopedMsgDlgAnswers answers;
    TfGE5010& f = open();
    chooseAgency(kHaeundae, QStringLiteral("해운대대리점"));
    f.wf_Find_CA();

    // Two of the agency share a number already: a save that keeps it is no new clash.
    select(QStringLiteral("39900021"));
    // Only the name changes. The phone 555, shared with 39900022, is not checked again because it
    // was not changed.
    retype(f.KORNME_MR, QStringLiteral("시험55저장"));
    QTest::keyClick(f.KORNME_MR, Qt::Key_F4);
    EXPECT_EQ(answers.texts(), QStringList());
    EXPECT_EQ(stored(QStringLiteral("39900021"), "KORNME"), QStringLiteral("시험55저장"));

    // Another number of the same agency is refused and kept on screen.
    select(QStringLiteral("39900022"));
    // 101 clashes within kHaeundae, so the save stops before writing: one message, focus and typed
    // text kept, still in edit, and 555 still stored.
    retype(f.SABTEL_MR, QStringLiteral("101"));
    QTest::keyClick(f.SABTEL_MR, Qt::Key_F4);
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("중복된 스캔폰 번호 입니다..")});
    EXPECT_EQ(QApplication::focusWidget(), f.SABTEL_MR);
    EXPECT_EQ(f.SABTEL_MR->text(), QStringLiteral("101"));
    EXPECT_EQ(f.CA->GetCurStateMode(), smEdit);
    EXPECT_EQ(stored(QStringLiteral("39900022"), "SABTEL"), QStringLiteral("555"));
    // Escape drops the refused edit, and clearCalls empties the record so the next check starts
    // from no messages.
    QTest::keyClick(f.SABTEL_MR, Qt::Key_Escape);
    answers.clearCalls();

    // Another agency's number is free.
    chooseAgency(kGangnam, QStringLiteral("강남대리점"));
    f.wf_Find_CA();
    select(QStringLiteral("39900023"));
    // The same 101 saves under kGangnam, because the clash is looked for within one agency.
    retype(f.SABTEL_MR, QStringLiteral("101"));
    QTest::keyClick(f.SABTEL_MR, Qt::Key_F4);
    EXPECT_EQ(answers.texts(), QStringList());
    EXPECT_EQ(stored(QStringLiteral("39900023"), "SABTEL"), QStringLiteral("101"));
}

TEST_F(AgencyStaffScreenTest, ABranchUserSeesNoAgencyColumnsAndCannotDelete) {
    // Set before open(), so the form starts as a branch user of kHaeundae.
    gUserKind = QStringLiteral("지사");
    gDAESAB = kHaeundae;
    gKORNM1 = QStringLiteral("해운대대리점");
    ScopedMsgDlgAnswers answers({mrYes, mrYes});
    TfGE5010& f = open();
    EXPECT_FALSE(f.GIISAA_SA->isEnabled());
    EXPECT_EQ(f.GIISAA_SA->text(), kHaeundae);
    EXPECT_EQ(f.GIINME_SA->text(), QStringLiteral("해운대대리점"));
    EXPECT_FALSE(f.grd->ColVisible(col("SABUNN")));
    EXPECT_FALSE(f.grd->ColVisible(col("GIINME")));
    EXPECT_TRUE(f.grd->ColVisible(col("SABUN1")));
    EXPECT_FALSE(f.CA->VisibleButtons().contains(DeleteB));
    EXPECT_TRUE(f.CA->VisibleButtons().contains(CloseB));

    // The search area's agency changed behind the user's back does not widen the list.
    f.GIISAA_SA->setEnabled(true);
    chooseAgency(kGangnam, QStringLiteral("강남대리점"));
    f.wf_Find_CA();
    EXPECT_TRUE(listed().contains(QStringLiteral("32500001")));
    EXPECT_FALSE(listed().contains(QStringLiteral("32600002")));

    select(QStringLiteral("32500001"));
    // Both F5 and a direct wf_Delete_CA are tried. Neither asks the question nor deletes, even
    // though two yes answers are ready.
    QTest::keyClick(f.grd, Qt::Key_F5);
    f.wf_Delete_CA();
    EXPECT_EQ(answers.texts(), QStringList()) << "not even asked";
    EXPECT_EQ(stored(QStringLiteral("32500001"), "SABUNN"), kHaeundae);

    // New fills the user's own agency, not the one in the search area.
    f.wf_New_CA();
    EXPECT_EQ(f.SABUNN_MR->text(), kHaeundae);
    EXPECT_EQ(f.KORNM1_MR->text(), QStringLiteral("해운대대리점"));
}

TEST_F(AgencyStaffScreenTest, TheHeadOfficeDeletesAfterTheQuestion) {
    add(kGangnam, QStringLiteral("39900041"), QStringLiteral("241"));
    // The fixture's head-office session shows agency columns and the delete button. One yes
    // answers the single question, after which the row is gone from G101 and from the refreshed
    // grid.
    ScopedMsgDlgAnswers answers({mrYes});
    TfGE5010& f = open();
    EXPECT_TRUE(f.grd->ColVisible(col("SABUNN")));
    EXPECT_TRUE(f.grd->ColVisible(col("GIINME")));
    EXPECT_TRUE(f.CA->VisibleButtons().contains(DeleteB));
    chooseAgency(kGangnam, QStringLiteral("강남대리점"));
    f.wf_Find_CA();
    select(QStringLiteral("39900041"));
    QTest::keyClick(f.grd, Qt::Key_F5);
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("자료를 삭제 하시겠습니까..?")});
    EXPECT_TRUE(stored(QStringLiteral("39900041"), "SABUNN").isEmpty());
    EXPECT_FALSE(listed().contains(QStringLiteral("39900041")));
}

TEST_F(AgencyStaffScreenTest, MirrorRowsAreNeverListed) {
    ScopedMsgDlgAnswers answers;
    TfGE5010& f = open();
    // A find with no agency lists staff codes only: none begins with 2, as agency codes do, and
    // 32400003, whose holder has left, is absent.
    f.wf_Find_CA();
    ASSERT_FALSE(listed().isEmpty());
    for (const QString& code : listed())
        EXPECT_FALSE(code.startsWith(u'2')) << code.toStdString();
    EXPECT_FALSE(listed().contains(QStringLiteral("32400003"))) << "left in 2025";
    // The agency-support employee's own row, asked for by its agency code.
    chooseAgency(QStringLiteral("22500007"), QStringLiteral("문가영"));
    // A find under that agency code returns no rows and shows no message.
    f.wf_Find_CA();
    EXPECT_EQ(f.grd->RecordCount(), 0);
    EXPECT_EQ(answers.texts(), QStringList());
}

TEST_F(AgencyStaffScreenTest, AFailedSaveIsToldAndWritesNoStamp) {
    add(kHaeundae, QStringLiteral("39900031"), QStringLiteral("131"));
    // Refuses any update that would store the name 시험55실패, so the save reaches the server and
    // fails there.
    exec(QStringLiteral(
        "CREATE TRIGGER T55_G101_SCREEN BEFORE UPDATE ON G101 FOR EACH ROW "
        "IF NEW.KORNME = '시험55실패' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
        "END IF"));
    ScopedMsgDlgAnswers answers;
    TfGE5010& f = open();
    chooseAgency(kHaeundae, QStringLiteral("해운대대리점"));
    f.wf_Find_CA();
    select(QStringLiteral("39900031"));
    retype(f.KORNME_MR, QStringLiteral("시험55실패"));
    f.ENDDAT_MR->setFocus();
    f.ENDDAT_MR->home(false);
    QTest::keyClicks(f.ENDDAT_MR, QStringLiteral("20261201"));
    // This save changes the name and sets an end date, which would also bring a placeholder phone.
    QTest::keyClick(f.ENDDAT_MR, Qt::Key_F4);
    // Exactly one message, kNotCompleted under the screen's caption. Stamp, name and phone stay as
    // add() wrote them, and the screen keeps the typed name and the old phone, still in edit.
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, kNotCompleted);
    EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("대리점사원마스터입력-[GE5010]"));
    EXPECT_EQ(stored(QStringLiteral("39900031"), "ENTTME"), QStringLiteral("20200101 00:00:00"));
    EXPECT_EQ(stored(QStringLiteral("39900031"), "KORNME"), QStringLiteral("시험5531"));
    EXPECT_EQ(stored(QStringLiteral("39900031"), "SABTEL"), QStringLiteral("131"));
    EXPECT_EQ(f.KORNME_MR->text(), QStringLiteral("시험55실패")) << "what was typed stays";
    EXPECT_EQ(f.SABTEL_MR->text(), QStringLiteral("131"));
    EXPECT_EQ(f.CA->GetCurStateMode(), smEdit);

    // Once the failure is gone, the same record saves.
    exec(QStringLiteral("DROP TRIGGER T55_G101_SCREEN"));
    retype(f.KORNME_MR, QStringLiteral("시험55재시도"));
    // The same edit saves again with no second message. It writes the new name, the placeholder
    // A00002 brought by the end date still on screen, and a new stamp.
    QTest::keyClick(f.KORNME_MR, Qt::Key_F4);
    EXPECT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(stored(QStringLiteral("39900031"), "KORNME"), QStringLiteral("시험55재시도"));
    EXPECT_EQ(stored(QStringLiteral("39900031"), "SABTEL"), QStringLiteral("A00002"));
    EXPECT_NE(stored(QStringLiteral("39900031"), "ENTTME"), QStringLiteral("20200101 00:00:00"));
}

// While one workstation's save shows its check's message and the user has not answered yet,
// another workstation saves agency staff (another agency, a new code of the year) through to
// the end: the check holds no lock.
TEST_F(AgencyStaffScreenTest, AnOpenCheckMessageHoldsUpNoOtherSave) {
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // STAFF_WORKER names the worker program, given kGangnam, 1 and a test name. It is expected to
    // print ready, then, after go, a line of "+ " followed by the code it saved.
    other.start(QStringLiteral(STAFF_WORKER),
                {kGangnam, QStringLiteral("1"), QStringLiteral("시험55다른곳")});
    // Reads one trimmed line, waiting up to 90 seconds each time no full line has arrived. A
    // timeout returns an empty string, which fails the checks that follow.
    const auto readLine = [&other] {
        while (!other.canReadLine())
            if (!other.waitForReadyRead(90000)) return QString();
        return QString::fromUtf8(other.readLine()).trimmed();
    };
    ASSERT_EQ(readLine(), QStringLiteral("ready"));

    QStringList said;
    QString otherSaid;
    // Beeps are answered OK without being recorded. The first real message is recorded and, while
    // it is still open, the worker is sent go and its reply awaited, so the other save runs during
    // the open check.
    auto previous = MsgDlgSeam::install([&](const MsgDlgCall& call) {
        if (call.beep) return int(mrOk);
        said << call.text;
        // The message is up: the other workstation saves now, and this one waits for it.
        if (otherSaid.isEmpty()) {
            other.write("go\n");
            other.waitForBytesWritten(30000);
            otherSaid = readLine();
        }
        return int(mrOk);
    });
    TfGE5010& f = open();
    chooseAgency(kHaeundae, QStringLiteral("해운대대리점"));
    f.wf_Find_CA();
    QTest::keyClick(f.KORNME_MR, Qt::Key_F3);
    ASSERT_EQ(f.CA->GetCurStateMode(), smInsert);
    typeInto(f.KORNME_MR, QStringLiteral("시험55여기"));
    // A grade that is no code: the check refuses it with a message.
    f.JIKGUP_MR->setText(QStringLiteral("ZZ"));
    f.KORNME_MR->setFocus();
    QTest::keyClick(f.KORNME_MR, Qt::Key_F4);
    // The previous seam is restored before any ASSERT can leave the test, so the hook, which
    // refers to locals, is never called afterwards.
    MsgDlgSeam::install(std::move(previous));

    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("직급"))) << said.first().toStdString();
    ASSERT_TRUE(otherSaid.startsWith(QStringLiteral("+ "))) << otherSaid.toStdString();
    // mid(2) drops the plus sign and the space, leaving the worker's code, whose row must belong
    // to kGangnam.
    EXPECT_EQ(stored(otherSaid.mid(2), "SABUNN"), kGangnam);
    EXPECT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(f.CA->GetCurStateMode(), smInsert) << "the refused record stays for correction";
    EXPECT_TRUE(
        rows(QStringLiteral("SELECT SABUN1 FROM G101 WHERE KORNME = '시험55여기'")).isEmpty());

    // Corrected, it saves with the code after the other one's.
    f.JIKGUP_MR->setText(QString());
    QTest::keyClick(f.KORNME_MR, Qt::Key_F4);
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);
    // The corrected save takes the code after the worker's: if the worker saved ...00004, this one
    // gets ...00005.
    EXPECT_EQ(rows(QStringLiteral("SELECT SABUN1 FROM G101 WHERE KORNME = '시험55여기'")),
              QStringList{QString::number(otherSaid.mid(2).toLongLong() + 1)});
}

TEST_F(AgencyStaffScreenTest, TheResidentNumberTakesDigitsOnly) {
    ScopedMsgDlgAnswers answers;
    TfGE5010& f = open();
    chooseAgency(kHaeundae, QStringLiteral("해운대대리점"));
    f.wf_New_CA();
    f.SABJUU_MR->setFocus();
    // Only digits are kept, so 90a1-2 3 leaves 90123. The committed 가 adds nothing and 45 adds its
    // digits, giving 9012345; Backspace then removes the last digit.
    QTest::keyClicks(f.SABJUU_MR, QStringLiteral("90a1-2 3"));
    typeInto(f.SABJUU_MR, QStringLiteral("가"));
    typeInto(f.SABJUU_MR, QStringLiteral("45"));
    EXPECT_EQ(f.SABJUU_MR->text(), QStringLiteral("9012345"));
    QTest::keyClick(f.SABJUU_MR, Qt::Key_Backspace);
    EXPECT_EQ(f.SABJUU_MR->text(), QStringLiteral("901234"));
}

} // namespace
