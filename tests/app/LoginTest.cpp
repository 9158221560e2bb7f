// The login, the session it fills and the main window's start-up, against the real data server
// and the demo data.

#include "shell/Login.h"
#include "app/LM0002.h"
#include "app/Loading.h"
#include "app/ScreenTabBar.h"
#include "framework/ScreenRegistry.h"
#include "framework/grid/Grid.h"
#include "masters/LE5401.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/PasswordHash.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/LoginEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The password of every demo login used here, except the legacy row's "legacy1".
const QString kDemoPassword = QStringLiteral("demo1234");

// Registers LoginEnvironment with gtest during static initialisation. The pointer is kept only so
// that the call runs.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new LoginEnvironment);

// A fresh start: the installation's registry values and the launcher's command line.
void installDefaults(const QString& version = QStringLiteral("1.0.0")) {
    // The registry values of a fresh installation. The version written here is the installed
    // version: the version gate compares it with S100.LSTVER, and the client id carries it, as in
    // "ID(1.0.0)".
    RegistryKey::info().writeString(QStringLiteral("curServer"), QStringLiteral("127.0.0.1"));
    RegistryKey::info().writeString(QStringLiteral("version"), version);
    RegistryKey::info().writeString(QStringLiteral("updateprg"), QStringLiteral("C"));
    RegistryKey::info().writeString(QStringLiteral("HomeDir"), QStringLiteral("/tmp"));
    // The launcher's command line: program name, the start word "START", the "ID" that shows up in
    // the client id, and the data server's URL.
    SetCommandLine({QStringLiteral("SabelPrj"), QStringLiteral("START"), QStringLiteral("ID"),
                    TestEnv::serviceUrl()});
}

// Presses the login button with the given id and password; answers the dialog's Tag.
int login(const QString& id, const QString& password, ScopedMsgDlgAnswers* answers = nullptr) {
    // When the caller passes no answers, a local ScopedMsgDlgAnswers is kept for the call, so
    // every login runs under one.
    std::optional<ScopedMsgDlgAnswers> own;
    if (!answers) answers = &own.emplace();
    TfLogin dlg;
    dlg.FormShow();
    dlg.USERID_1->setText(id);
    dlg.PASSWD_1->setText(password);
    // FormShow sets the dialog up and btLoginClick presses the button directly, without exec. Tag
    // is then 1 for a login and 2 for a refusal, as these tests expect.
    dlg.btLoginClick();
    return dlg.Tag;
}

// Reads one value through fKDM, to compare session values and screens with what the database
// holds.
QString exec1(const QString& sql, const QList<SqlValue>& params = {}) {
    return fKDM->gm_Rtn_ResultString(sql, params);
}

class LoginTest : public ::testing::Test {
protected:
    // Every fixture test starts from the default registry and command line. Earlier cases change
    // the version, the start word and updateprg.
    void SetUp() override { installDefaults(); }
};

} // namespace

TEST_F(LoginTest, EachUserKindFillsItsSessionValues) {
    struct Case {
        const char* id;
        const char* password;
        QString kind, subKind, cuscde, dptcde, daesab;
        QStringList sabunList;
    };
    const QString none;
    // Ids are padded with blanks in the loop, so every case also checks trimming. Only branch3 is
    // a branch employee with a sabun list. branch4's agency has staff rows that sort before its
    // own row.
    const Case cases[] = {
        {"admin", "demo1234", UserKind::Super, none, none, none, none, {}},
        {"cust01", "demo1234", UserKind::Customer, none, "QX00001", none, none, {}},
        {"branch3",
         "demo1234",
         UserKind::Branch,
         UserKind::BranchEmployee,
         none,
         "701",
         "30100011",
         {"30100011", "32500001", "32500002"}},
        // The agency's staff rows sort before its own row; the own row must decide.
        {"branch4", "demo1234", UserKind::Branch, none, none, "701", "41000001", {}},
        {"terminal", "demo1234", UserKind::Terminal, none, none, "201", "22400003", {}},
        {"pickup", "demo1234", UserKind::PickupPoint, none, none, "401", "22500004", {}},
        {"staff", "demo1234", UserKind::Employee, none, none, "102", "22400002", {}},
        {"legacy", "legacy1", UserKind::Employee, none, none, "103", "22300001", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case gets its own answers, so one case's message cannot be counted for another.
        ScopedMsgDlgAnswers answers;
        // Tag 1 with no message at all: a login that succeeds must not raise a box.
        ASSERT_EQ(login(QStringLiteral("  ") + c.id + ' ', QString::fromUtf8(c.password), &answers),
                  1);
        EXPECT_TRUE(answers.calls().empty());
        EXPECT_EQ(gUserKind, c.kind);
        EXPECT_EQ(gUserSubKind, c.subKind);
        EXPECT_EQ(gCUSCDE, c.cuscde);
        EXPECT_EQ(gDPTCDE, c.dptcde);
        EXPECT_EQ(gDAESAB, c.daesab);
        EXPECT_EQ(gSabunList, c.sabunList);
        EXPECT_EQ(gUSERID, QString::fromUtf8(c.id));
        // The legacy row's first login stored its hash too.
        EXPECT_TRUE(IsPasswordHash(gPASSWD));
        // After login, gPASSWD holds exactly what the L001 row holds, the stored hash included.
        EXPECT_EQ(gPASSWD,
                  exec1(QStringLiteral("select PASSWD from L001 where USERID = ?"), {gUSERID}));
        EXPECT_EQ(RegistryKey::info().readString(QStringLiteral("LastID")), QString::fromUtf8(c.id))
            << "remembered trimmed";
        EXPECT_EQ(gSysDate.size(), 8);
        EXPECT_EQ(gDEFTAK, QStringLiteral("04"));
        EXPECT_EQ(gLoginState, 1);
    }
    // Checked once after the loop: the client id joins the command line's "ID" with the installed
    // version from installDefaults.
    EXPECT_EQ(fKDM->db.clientId(), QStringLiteral("ID(1.0.0)"));
}

TEST_F(LoginTest, RefusedLoginsSayWhyAndKeepTheDialogOpen) {
    struct Case {
        const char* id;
        const char* password;
        const char* text;
        const char* caption;
        bool plain;
    };
    // A blank id or a blank password answers the text without its leading space, under a caption
    // of one blank. A wrong password, an unknown id and a typed hash answer with the leading space
    // under "Sabel System".
    const Case cases[] = {
        {"staff", "wrong", " 아이디나 패스워드가 맞지 않습니다.", "Sabel System", true},
        {"nobody", "demo1234", " 아이디나 패스워드가 맞지 않습니다.", "Sabel System", true},
        {"   ", "demo1234", "아이디나 패스워드가 맞지 않습니다.", " ", true},
        {"staff", "   ", "아이디나 패스워드가 맞지 않습니다.", " ", true},
        // The stored hash typed as the password never logs in.
        {"admin", nullptr, " 아이디나 패스워드가 맞지 않습니다.", "Sabel System", true},
    };
    // The admin row's stored hash. The case with a null password types it as the password.
    const QString adminHash =
        exec1(QStringLiteral("select PASSWD from L001 where USERID = 'admin'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + (c.password ? c.password : "<hash>"));
        ScopedMsgDlgAnswers answers;
        const QString password = c.password ? QString::fromUtf8(c.password) : adminHash;
        // Tag 2 with exactly one message: the login is refused and the dialog is left for another
        // try.
        EXPECT_EQ(login(QString::fromUtf8(c.id), password, &answers), 2);
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(answers.calls()[0].caption, QString::fromUtf8(c.caption));
    }
}

TEST_F(LoginTest, StartWordConnectionAndVersionGateEndTheProgram) {
    // "start" in any case passes; anything else is refused on the first press.
    SetCommandLine({"SabelPrj", "start", "ID", TestEnv::serviceUrl()});
    // A lower-case start word still logs in.
    EXPECT_EQ(login("staff", kDemoPassword), 1);

    {
        // With no start word, the first press is refused with the "not an executable" message
        // under its own caption.
        SetCommandLine({"SabelPrj"});
        ScopedMsgDlgAnswers answers;
        EXPECT_EQ(login("staff", kDemoPassword, &answers), 2);
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, QStringLiteral("실행파일이 아닙니다. update "));
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("Velmorant  "));
    }
    {
        // Disconnected and pointed at port 1, the login is refused with tag 2 and no message box.
        fKDM->db.disconnect();
        SetCommandLine({"SabelPrj", "START", "ID", "http://127.0.0.1:1/Velmorant/Server1"});
        ScopedMsgDlgAnswers answers;
        EXPECT_EQ(login("staff", kDemoPassword, &answers), 2);
        EXPECT_TRUE(answers.calls().empty()) << "an unreachable server ends without a message";
        // Points the connection back at the test server, so the later logins reach it.
        fKDM->db.setServerUri(TestEnv::serviceUrl());
    }

    // Versions compare part by part: 2.0.10 is newer than 2.0.9.
    const QString saved = exec1("select LSTVER from S100 where FIXKEY = '1'");
    // The server's latest version becomes 2.0.9 for the cases below.
    fKDM->db.execute("update S100 set LSTVER = '2.0.9' where FIXKEY = '1'");
    struct Case {
        const char* installed;
        int tag;
    };
    // Versions compare part by part, so 2.0.10, 2.0.9 and 3.0 pass. 2.0.8 and an empty installed
    // version are refused, and the message names the installed text.
    for (const Case& c :
         {Case{"2.0.10", 1}, Case{"2.0.9", 1}, Case{"3.0", 1}, Case{"2.0.8", 2}, Case{"", 2}}) {
        SCOPED_TRACE(c.installed);
        installDefaults(QString::fromUtf8(c.installed));
        ScopedMsgDlgAnswers answers;
        EXPECT_EQ(login("staff", kDemoPassword, &answers), c.tag);
        if (c.tag == 2) {
            ASSERT_EQ(answers.calls().size(), 1u);
            EXPECT_EQ(answers.calls()[0].text,
                      QStringLiteral("현재 고객님의 ") + QString::fromUtf8(c.installed) +
                          QStringLiteral("는 최신 버젼의 프로그램이 아닙니다. 관리자에게 문의하여 "
                                         "주세요..\r프로그램을 종료합니다."));
            EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("칼보물류택배"));
        }
    }
    // Writes the saved LSTVER back.
    fKDM->db.execute("update S100 set LSTVER = ? where FIXKEY = '1'", {saved});
}

TEST_F(LoginTest, PasswordChangeRulesAndStoredForm) {
    fKDM->db.execute("delete from L001 where USERID = 'pwtest'");
    // A fresh pwtest row that still holds the plain text "oldpass".
    fKDM->db.execute("insert into L001 (USERID, USERNM, PASSWD, SABUNN, LVLCDE) values "
                     "('pwtest', '시험', 'oldpass', '22400002', '102')");
    struct Case {
        const char* id;
        const char* oldPw;
        const char* newPw;
        const char* text;
        int tag;
    };
    // The cases run in order against the same row, and only the last one changes it, so every
    // earlier case still finds "oldpass". Five characters is refused, since the minimum is six.
    // Even a successful change answers tag 2, since it asks for a new login.
    const Case cases[] = {
        {"pwtest", "oldpass", "12345", "암호는 6자 이상이어야 합니다.", 2},
        {"  ", "oldpass", "123456", "사용자 id는 필수 입력사항입니다.", 2},
        {"pwtest", " ", "123456", "변경전 암호는 필수 입력사항입니다.", 2},
        {"pwtest", "oldpass", "      ", "변경 암호는 필수 입력사항입니다.", 2},
        {"nobody", "oldpass", "newpass1", "등록되어 있지 않은 ID 입니다.", 2},
        {"pwtest", "wrong", "newpass1", "비밀번호가 일치하지 않습니다.", 2},
        {"pwtest", "oldpass", "newpass1", "암호가 변경되었습니다. \r  다시 로그인 해 주세요.", 2},
    };
    // Each case uses a fresh dialog with the change fields USERID_2, PASSWD_2 and PASSWD_3. It
    // must answer exactly one message under the change form's caption.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScopedMsgDlgAnswers answers;
        TfLogin dlg;
        dlg.FormShow();
        dlg.USERID_2->setText(QString::fromUtf8(c.id));
        dlg.PASSWD_2->setText(QString::fromUtf8(c.oldPw));
        dlg.PASSWD_3->setText(QString::fromUtf8(c.newPw));
        dlg.btChangeClick();
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("암호변경"));
    }
    // The change stored a hash that verifies the new password and not the old one, rather than the
    // new text.
    const QString stored = exec1("select PASSWD from L001 where USERID = 'pwtest'");
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("newpass1"), stored));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("oldpass"), stored));
    // The changed password logs in.
    EXPECT_EQ(login("pwtest", "newpass1"), 1);
    fKDM->db.execute("delete from L001 where USERID = 'pwtest'");
}

// A row that still holds the password as typed logs in with it once and is left holding its
// hash: the next login verifies the hash. A refused attempt changes nothing.
TEST_F(LoginTest, LegacyPasswordIsStoredHashedOnItsFirstLogin) {
    const QString stored = QStringLiteral("select PASSWD from L001 where USERID = 'pwlegacy'");
    fKDM->db.execute("delete from L001 where USERID = 'pwlegacy'");
    fKDM->db.execute("insert into L001 (USERID, USERNM, PASSWD, SABUNN, LVLCDE) values "
                     "('pwlegacy', '시험', 'plain77', '22400002', '102')");
    // Near misses are refused and leave the plain text in place. "PLAIN77" shows that the
    // comparison is case-sensitive.
    for (const char* wrong : {"plain7", "PLAIN77"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(login("pwlegacy", QString::fromUtf8(wrong)), 2);
        EXPECT_EQ(exec1(stored), QStringLiteral("plain77"));
    }

    // An id padded with blanks still logs in. This first login with the right text replaces the
    // plain text with its hash.
    ASSERT_EQ(login(" pwlegacy ", "plain77"), 1);
    const QString hash = exec1(stored);
    EXPECT_TRUE(IsPasswordHash(hash)) << hash.toStdString();
    EXPECT_TRUE(VerifyPassword(QStringLiteral("plain77"), hash));
    EXPECT_EQ(gPASSWD, hash) << "the idle lock checks what the row holds";

    // A second login verifies against the hash and leaves it unchanged.
    ASSERT_EQ(login("pwlegacy", "plain77"), 1);
    EXPECT_EQ(exec1(stored), hash) << "a hash is kept as it is";
    EXPECT_EQ(login("pwlegacy", "plain7"), 2);
    EXPECT_EQ(login("pwlegacy", hash), 2) << "the stored hash typed never logs in";
    fKDM->db.execute("delete from L001 where USERID = 'pwlegacy'");
}

// The hash is stored only over the text that was verified: a row changed meanwhile, or a
// statement that fails, leaves the row as it is and the value it holds is given back.
TEST(LegacyPassword, StoredOnlyOverTheVerifiedText) {
    // Not a fixture test, so it sets up the defaults and logs in itself before using fKDM.
    installDefaults();
    ASSERT_EQ(login("staff", kDemoPassword), 1);
    const QString stored = QStringLiteral("select PASSWD from L001 where USERID = 'pwlegacy'");
    fKDM->db.execute("delete from L001 where USERID = 'pwlegacy'");
    fKDM->db.execute("insert into L001 (USERID, USERNM, PASSWD, SABUNN, LVLCDE) values "
                     "('pwlegacy', '시험', 'Plain77', '22400002', '102')");
    // Verified against "plain77", but the row holds "Plain77" now.
    EXPECT_EQ(StoreLegacyPasswordHash(fKDM->db, "pwlegacy", "plain77", "plain77"), "plain77");
    EXPECT_EQ(exec1(stored), QStringLiteral("Plain77"));
    // Not verified: nothing is stored.
    EXPECT_EQ(StoreLegacyPasswordHash(fKDM->db, "pwlegacy", "other", "Plain77"), "Plain77");
    EXPECT_EQ(exec1(stored), QStringLiteral("Plain77"));

    // A connection to port 1 never reaches a server. The statement fails, and the passed value
    // comes back unchanged.
    RemoteConnection closed;
    closed.setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/Server1"));
    EXPECT_EQ(StoreLegacyPasswordHash(closed, "pwlegacy", "Plain77", "Plain77"), "Plain77");

    // The row holds the verified text and both texts match, so the hash is written and returned.
    const QString hash = StoreLegacyPasswordHash(fKDM->db, "pwlegacy", "Plain77", "Plain77");
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_EQ(exec1(stored), hash);
    fKDM->db.execute("delete from L001 where USERID = 'pwlegacy'");
}

TEST(DataModule, OneValueRoutinesAndTheirDefaults) {
    installDefaults();
    ASSERT_EQ(login("staff", kDemoPassword), 1);

    // Only the first 11 characters are compared, the date and the hour. For "20240305 1459" that
    // is "20240305 14".
    const QString server = exec1("select date_format(now(), '%Y%m%d %H%i')");
    const QString got = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD hhmm"));
    EXPECT_EQ(got.left(11), server.left(11)) << got.toStdString(); // minutes may tick over
    EXPECT_EQ(fKDM->gm_Rtn_SysDateTime("YYYY-MM-DD").size(), 10);

    // gm_Rtn_MaxCount answers 1 for a null or empty value, such as max over no rows. It answers
    // the value otherwise, as in 41 + 1 = 42, and -1 when the statement fails.
    EXPECT_EQ(fKDM->gm_Rtn_MaxCount("select max(CURSER) + 1 from J800 where CURDAT = 'none'"), 1);
    EXPECT_EQ(fKDM->gm_Rtn_MaxCount("select ''"), 1);
    EXPECT_EQ(fKDM->gm_Rtn_MaxCount("select ? + 1", {41}), 42);
    EXPECT_EQ(fKDM->gm_Rtn_MaxCount("select * from NO_SUCH_TABLE"), -1);
    // gm_Rtn_ResultString answers an empty string both when no row matches and when the statement
    // fails.
    EXPECT_EQ(fKDM->gm_Rtn_ResultString("select USERNM from L001 where USERID = ?", {"staff"}),
              QStringLiteral("박민준"));
    EXPECT_EQ(fKDM->gm_Rtn_ResultString("select USERNM from L001 where 1 = 0"), QString());
    EXPECT_EQ(fKDM->gm_Rtn_ResultString("select from"), QString());
    EXPECT_TRUE(fKDM->KDM_Open());
}

namespace {

// Runs the main window's start-up with the login pressed by the test.
struct StartedWindow {
    ScopedMsgDlgAnswers answers;
    TfLM0002 window;
    bool gateShown = false;

    // No splash time, and both hooks are replaced. runLogin presses the login with the given id,
    // and runUpgradeGate only records that the gate was asked for. So FormShow runs the whole
    // start-up without any modal dialog.
    StartedWindow(const QString& id, const QString& password = kDemoPassword) {
        TfLM0002::splashMilliseconds = 0;
        TfLM0002::runLogin = [id, password](TfLM0002*) { return login(id, password); };
        TfLM0002::runUpgradeGate = [this](TfLM0002*) { gateShown = true; };
        window.FormShow();
    }
    // The text of status panel i: 0 version, 1 department or customer name, 2 id and user name, 3
    // date.
    QString panel(int i) const { return window.statusPanels[i]->text(); }
};

} // namespace

TEST_F(LoginTest, MainWindowStartUpFillsStatusBarAndChecksNumberStock) {
    {
        StartedWindow w(QStringLiteral("staff"));
        EXPECT_EQ(w.window.startupOutcome(), TfLM0002::Startup::Running);
        EXPECT_EQ(w.panel(0), QStringLiteral("버전:1.0.0"));
        // For an employee, panel 1 shows the department name of the user's DPTCDE. For a customer
        // it shows the customer name, as the second block checks.
        EXPECT_EQ(w.panel(1), exec1("select DPTNME from I102 where DPTCDE = '102'"));
        EXPECT_EQ(w.panel(2), QStringLiteral("staff/박민준"));
        // 5 March 2024 reads "2024 년 03 월 05 일".
        EXPECT_EQ(w.panel(3), QDate::currentDate().toString(QStringLiteral("yyyy 년 MM 월 dd 일")));
        EXPECT_EQ(gWEBURL, exec1("select WEBURL from J114 limit 1"));
        EXPECT_FALSE(gGAECHK.isEmpty());
        EXPECT_EQ(gHomeDir, QStringLiteral("/tmp"));
        EXPECT_TRUE(gReconnectOn);
        // Start-up registers the window as gMainForm.
        EXPECT_EQ(gMainForm, &w.window);
        // An employee is told that a number block runs out with nothing prepared after it.
        ASSERT_EQ(w.answers.calls().size(), 1u);
        EXPECT_EQ(w.answers.calls()[0].text,
                  QStringLiteral("접수체번 송장 제한을 확인해 주세요.\r"));
        EXPECT_EQ(w.answers.calls()[0].kind, mkInformation);
        EXPECT_EQ(w.answers.calls()[0].caption, QStringLiteral("해외특송관리 솔루션"));
    }
    {
        StartedWindow w(QStringLiteral("cust01"));
        EXPECT_EQ(w.window.startupOutcome(), TfLM0002::Startup::Running);
        EXPECT_EQ(w.panel(1), exec1("select CUSNME from L003 where CUSCDE = 'QX00001'"));
        EXPECT_TRUE(w.answers.calls().empty()) << "only employees get the number-stock check";
    }
}

TEST_F(LoginTest, MainWindowStartUpStopsWhereItMust) {
    {
        // A refused login ends the start-up with NoSession, before anything else runs.
        TfLM0002::runLogin = [](TfLM0002*) { return 2; };
        TfLM0002 window;
        window.FormShow();
        EXPECT_EQ(window.startupOutcome(), TfLM0002::Startup::NoSession);
    }
    {
        // The start word is checked again after the login.
        TfLM0002::runLogin = [](TfLM0002*) {
            const int tag = login("admin", kDemoPassword);
            SetCommandLine({"SabelPrj"});
            return tag;
        };
        ScopedMsgDlgAnswers answers;
        TfLM0002 window;
        window.FormShow();
        EXPECT_EQ(window.startupOutcome(), TfLM0002::Startup::WrongStart);
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, QStringLiteral("실행할 수 없는 파일입니다. "));
        EXPECT_TRUE(answers.calls()[0].plain);
        // Puts the command line back after the case that cleared it.
        installDefaults();
    }
    {
        // "X" in updateprg makes the start-up require an upgrade. The gate hook runs, and the user
        // is told to log in again.
        RegistryKey::info().writeString(QStringLiteral("updateprg"), QStringLiteral("X"));
        StartedWindow w(QStringLiteral("admin"));
        EXPECT_EQ(w.window.startupOutcome(), TfLM0002::Startup::UpgradeRequired);
        EXPECT_TRUE(w.gateShown);
        ASSERT_EQ(w.answers.calls().size(), 1u);
        EXPECT_EQ(w.answers.calls()[0].text,
                  QStringLiteral("프로그램 종료후 재 로그인해 주세요.."));
    }
}

TEST_F(LoginTest, AfterLoginTheNoticeBoardShowsInItsTab) {
    // The notice board is registered only for this test and unregistered at its end.
    ScreenRegistry::registerScreen<TfLE5401>(QStringLiteral("TfLE5401"));
    // Notice 90057 is deleted before the test and again after it, so a row left from an earlier
    // run does not show twice.
    const QString drop = QStringLiteral("DELETE FROM S105 WHERE BBSSER = 90057");
    fKDM->db.execute(drop);
    fKDM->db.execute(QStringLiteral("INSERT INTO S105 (BBSSER, SABUNN, USRTTL, CONTXT, REGDAT, "
                                    "SCHCNT) VALUES (90057, '22300001', '시작 공지', '', "
                                    "'20260105', 0)"));
    {
        StartedWindow w(QStringLiteral("admin"));
        EXPECT_EQ(w.window.startupOutcome(), TfLM0002::Startup::Running);
        // QTRY keeps the event loop running until the board's tab has opened after start-up.
        QTRY_COMPARE(w.window.tabCount(), 1);
        EXPECT_EQ(w.window.PC1->tabText(0), QStringLiteral("공지사항"));
        auto* board = qobject_cast<TfLE5401*>(w.window.FindScreen(QStringLiteral("TfLE5401")));
        ASSERT_NE(board, nullptr);
        // The start-up ran without the window on screen; showing it now runs nothing again.
        w.window.show();
        QTRY_VERIFY(board->isVisible());
        EXPECT_EQ(board->grd4->CellText(board->grd4->FindCi(QStringLiteral("USRTTL")), 1),
                  QStringLiteral("시작 공지"))
            << "the newest notice on top";
        EXPECT_TRUE(w.answers.calls().empty());
    }
    fKDM->db.execute(drop);
    ScreenRegistry::unregisterClass(QStringLiteral("TfLE5401"));
}

// Esc and the window system's close leave both dialogs open; only their own buttons close them.
TEST_F(LoginTest, LoginClosesByItsCloseButtonButNeverByEsc) {
    clearPendingQuit();
    bool stayedOpen = false;
    // Runs on the dialog once exec shows it. Esc in each edit and on the dialog, and a close()
    // call, must all leave it visible. cxButton2 then ends it with tag 2.
    auto watch = ModalWatch::on<TfLogin>([&](TfLogin* dlg) {
        QTest::keyClick(dlg->PASSWD_1, Qt::Key_Escape);
        QTest::keyClick(dlg->USERID_1, Qt::Key_Escape);
        QTest::keyClick(dlg, Qt::Key_Escape);
        // close() must answer false and the dialog must still be visible for stayedOpen to hold.
        const bool closed = dlg->close();
        stayedOpen = dlg->isVisible() && !closed;
        QTest::mouseClick(dlg->cxButton2, Qt::LeftButton);
    });
    TfLogin dlg;
    dlg.exec();
    EXPECT_TRUE(watch.seen());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dlg.Tag, 2);
    EXPECT_FALSE(dlg.isVisible());

    // A login by Enter in the password still closes it, logged in.
    auto loginWatch = ModalWatch::on<TfLogin>([](TfLogin* dlg) {
        dlg->USERID_1->setText(QStringLiteral("staff"));
        dlg->PASSWD_1->setText(kDemoPassword);
        dlg->PASSWD_1->setFocus();
        // Return in the password edit performs the login and accepts the dialog with tag 1.
        QTest::keyClick(dlg->PASSWD_1, Qt::Key_Return);
    });
    TfLogin second;
    EXPECT_EQ(second.exec(), QDialog::Accepted);
    EXPECT_EQ(second.Tag, 1);
}

TEST(UpgradeGate, ClosesOnlyByItsButton) {
    clearPendingQuit();
    bool stayedOpen = false;
    // The same check for the upgrade gate: Esc and close() leave it open. Its push button,
    // labelled for reinstalling the upgrade, accepts it.
    auto watch = ModalWatch::on<Tfaddupdate3>([&](Tfaddupdate3* gate) {
        QTest::keyClick(gate, Qt::Key_Escape);
        const bool closed = gate->close();
        stayedOpen = gate->isVisible() && !closed;
        auto* button = gate->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("업그레이드 재설치"));
        QTest::mouseClick(button, Qt::LeftButton);
    });
    Tfaddupdate3 gate;
    EXPECT_EQ(gate.exec(), QDialog::Accepted);
    EXPECT_TRUE(watch.seen());
    EXPECT_TRUE(stayedOpen);
}
