// The data module's number forwarders against the real data server: the session's default
// carrier, the connections they hand the rules, and the messages they show. The rules themselves
// are tested without widgets in rules/NumberRulesTest.cpp.

#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/WaybillNumbers.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace WaybillNumbers;

namespace {

// Admin connection to Server1 shared by every test here; it exists only between the environment's
// SetUp and TearDown, so exec and value must not be called outside a test.
std::unique_ptr<RemoteConnection> gAdmin;

class NumbersEnvironment : public ClientEnvironment {
public:
    // The base SetUp runs first so the client environment is ready before the admin connection is
    // configured against it.
    void SetUp() override {
        ClientEnvironment::SetUp();
        gAdmin = std::make_unique<RemoteConnection>();
        TestEnv::configure(*gAdmin, QStringLiteral("Server1"), QStringLiteral("admin"));
    }
    // The admin connection is dropped before the base TearDown, the reverse of the order in SetUp.
    void TearDown() override {
        gAdmin.reset();
        ClientEnvironment::TearDown();
    }
};
// Registers the environment during static initialisation, before main runs the tests; gtest takes
// ownership of the pointer, and the variable only exists to make the call.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new NumbersEnvironment);

void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    gAdmin->execute(sql, params);
}

// Returns the first cell of the first result set, or an empty QString when there is no result set
// or no row, so a missing row and an empty cell look alike.
QString value(const QString& sql, const QList<SqlValue>& params = {}) {
    const ExecResult r = gAdmin->execute(sql, params);
    if (r.resultSets.empty() || r.resultSets[0].rowCount == 0) return {};
    return r.resultSets[0].cell(0, 0);
}

// Inserts one J110 block for carrier tak and sub code sub, with USECHK 'Y', fixed number fix,
// upper bound too and current serial cur; the other counters start at zero.
void putBlock(const QString& tak, const QString& sub, qint64 fix, qint64 too, qint64 cur) {
    exec(QStringLiteral("insert into J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, "
                        "NXTNUM, NXTFRM, NXTTOO) values (?, ?, ?, 'Y', 0, ?, ?, 0, 0, 0)"),
         {tak, sub, fix, too, cur});
}

} // namespace

TEST(NumberForwarders, TheSessionsDefaultCarrierAndTheLockConnection) {
    // Old ZW rows are cleared first so a previous failed run cannot change the serials.
    exec(QStringLiteral("delete from J110 where TAKCDE = 'ZW'"));
    putBlock("ZW", "2", 7, 1000, 20);
    const QString saved = gDEFTAK;
    // An empty carrier argument falls back to gDEFTAK, so the calls below draw from the ZW block
    // just written.
    gDEFTAK = QStringLiteral("ZW");
    EXPECT_EQ(fKDM->gm_LastSongJangNumber("", "2", 1), FormatWaybillNumber("ZW", 7, 21));
    int fix = 0, ser = 0;
    EXPECT_EQ(fKDM->gm_LastSongJangNumber_Fix("", "2", 2, fix, ser),
              FormatWaybillNumber("ZW", 7, 22));
    EXPECT_EQ(fix, 7);
    EXPECT_EQ(ser, 22);
    EXPECT_EQ(fKDM->gm_LastSongJangNumber("", "2", 0), QString());
    gDEFTAK = saved;
    EXPECT_EQ(value("select CURNUM from J110 where TAKCDE = 'ZW'"), QStringLiteral("23"));
    // The forwarders give back the J110 lock after reserving, so none is left on db_lock.
    EXPECT_FALSE(fKDM->db_lock.holdsLocks());
    exec(QStringLiteral("delete from J110 where TAKCDE = 'ZW'"));

    // Given a prefix and a serial it only formats them.
    fix = 7;
    ser = 99999999;
    EXPECT_EQ(fKDM->gm_LastSongJangNumber_Fix("SB", "3", 1, fix, ser),
              QStringLiteral("7999999991"));
    EXPECT_EQ(fKDM->gm_create_Duncde("04", "3", 12, 345), QStringLiteral("EG120003454KR"));
    EXPECT_EQ(fKDM->gm_TAKCDE_Find("X"), QStringLiteral("02"));
    QString alpha;
    EXPECT_EQ(fKDM->gm_TakbaesaCode(QStringLiteral("JP"), alpha), QStringLiteral("03"));
    EXPECT_EQ(alpha, QStringLiteral("D"));

    // The company options reach the sort code.
    const QString pikpst = gPIKPST;
    // The option is saved and restored so later tests see the company setting they started with.
    gPIKPST = QStringLiteral("Y");
    EXPECT_EQ(fKDM->gm_TakbaesaCode_Alpha("Z01", "2"), QStringLiteral("C"));
    gPIKPST = pikpst;

    // Kept for their callers: they reserve nothing.
    EXPECT_EQ(fKDM->gm_LastSongJangNumber_along("04", "3", 1), QString());
    EXPECT_EQ(fKDM->gm_LastSongJangNumber2("04", "3", 1), QString());
    EXPECT_EQ(fKDM->gm_VLastSongJangNumber(), QString());
    EXPECT_EQ(fKDM->wf_rmSong_creage("서울"), QString());

    // A dead lock connection reaches the caller through the forwarders too.
    const QString uri = fKDM->db_lock.serverUri();
    // Nothing listens on port 1 of the loopback address, so the lock connection fails, and the
    // forwarders let the DataError reach the caller instead of returning an empty number.
    fKDM->db_lock.setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/LockServer"));
    EXPECT_THROW(fKDM->gm_LastSongJangNumber("ZW", "3", 1), DataError);
    EXPECT_THROW(fKDM->gm_MaxChh_Find("ZWFAIL", "20990315"), DataError);
    fKDM->db_lock.setServerUri(uri);
}

TEST(NumberForwarders, FixedNumbersAndUsedUpSerialsShowTheirMessages) {
    exec(QStringLiteral("delete from J110 where TAKCDE = 'ZW'"));
    // A sub-3 block with fixed number 5, which gm_TakbaesaFixDuncde("ZW") returns.
    putBlock("ZW", "3", 5, 100, 0);
    // The demo's own fixed-number rows come back afterwards, whatever happens here.
    struct KeepFixedNumbers {
        KeepFixedNumbers() {
            exec(QStringLiteral("create temporary table ZC016 as select * from J104 "
                                "where JOBCDE = 'C-016'"));
        }
        ~KeepFixedNumbers() {
            exec(QStringLiteral("delete from J104 where JOBCDE = 'C-016'"));
            exec(QStringLiteral("insert into J104 select * from ZC016"));
            exec(QStringLiteral("drop temporary table ZC016"));
        }
    } keep;
    // With no C-016 rows, gm_daehanFixNumber finds no fixed number.
    exec(QStringLiteral("delete from J104 where JOBCDE = 'C-016'"));
    {
        ScopedMsgDlgAnswers answers;
        EXPECT_EQ(fKDM->gm_TakbaesaFixDuncde("ZW"), 5);
        // ZX has no block, so it returns -1 and shows the first message; ZW shows none.
        EXPECT_EQ(fKDM->gm_TakbaesaFixDuncde("ZX"), -1);
        EXPECT_EQ(fKDM->gm_daehanFixNumber(), -1);
        // ASSERT rather than EXPECT, so calls() is never indexed past its end.
        ASSERT_EQ(answers.calls().size(), 2u);
        EXPECT_EQ(answers.calls()[0].text, QStringLiteral("바코드 고정번호를 새로 등록하세요..."));
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("Information"));
        EXPECT_EQ(answers.calls()[1].text,
                  QStringLiteral("대한통운 바코드 고정번호를 새로 등록하세요..."));
        EXPECT_EQ(answers.calls()[1].caption, QStringLiteral("Information"));
    }
    // CDENME holds the number that gm_daehanFixNumber returns, 6001 here, and no message is shown.
    exec(QStringLiteral("insert into J104 (JOBCDE, CDEKEY, CDENME, REMAR3) values "
                        "('C-016', '01', '6001', '')"));
    {
        ScopedMsgDlgAnswers answers;
        EXPECT_EQ(fKDM->gm_daehanFixNumber(), 6001);
        EXPECT_TRUE(answers.calls().empty());
    }
    exec(QStringLiteral("delete from J110 where TAKCDE = 'ZW'"));

    // With no J111 row for 9903, the first request for 2 serials starts at 1.
    exec(QStringLiteral("delete from J111 where FIXNUM = 9903"));
    EXPECT_EQ(fKDM->gm_VMukcdeMaxSer_Find(9903, 2), 1);
    // With LSTSER at 999999998, a request for 2 more serials is refused with -1 and one message.
    exec(QStringLiteral("update J111 set LSTSER = 999999998 where FIXNUM = 9903"));
    {
        ScopedMsgDlgAnswers answers;
        EXPECT_EQ(fKDM->gm_VMukcdeMaxSer_Find(9903, 2), -1);
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, QStringLiteral("일련번호를 모두 사용하였습니다..."));
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("Information"));
        // This runs after the call returns, so it only shows that no lock outlives the message.
        EXPECT_FALSE(fKDM->db_lock.holdsLocks()) << "unlocked before the message";
    }
    exec(QStringLiteral("delete from J111 where FIXNUM = 9903"));
}
