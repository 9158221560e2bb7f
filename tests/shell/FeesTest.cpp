// The data module's fee, customer and scope forwarders (their rules are tested in rules/) and its
// own routines, against the real data server with the demo rates, zones and balances. Rows the
// cases need beyond the demo (customers, shipments, broken zones) are added here and removed again.

#include "platform/DataError.h"
#include "platform/Decimal.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/Session.h"
#include "shell/rules/PopupQuery.h"
#include "shell/rules/TextRoutines.h"
#include "tests/shell/rules/FeeTestRows.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kNoRate = QStringLiteral("해당 중량값에 대한 요금내역이 없습니다.");
const QString kDataError = QStringLiteral("요금 데이터 등록 중에 에러가 발생하였습니다.");

// A connection of its own for arranging and checking rows; closed by the environment while
// the HTTP layer still stands (a static one would close its session after it is gone).
std::unique_ptr<RemoteConnection> gAdmin;

// Creates the admin connection on first use and configures it against Server1. exec, value and the
// environment all go through here. After TearDown resets gAdmin, another call would build and
// configure a fresh connection.
RemoteConnection& admin() {
    if (!gAdmin) {
        gAdmin = std::make_unique<RemoteConnection>();
        TestEnv::configure(*gAdmin, QStringLiteral("Server1"), QStringLiteral("fees-test"));
    }
    return *gAdmin;
}

// Runs an arranging statement on the admin connection, so the rows a case needs never pass through
// the module's own connections or the code under test.
void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    admin().execute(sql, params);
}

// Answers what FeeTestRows::firstCell reads for the query on the admin connection. The cases
// compare it as text, such as a count of "0" or a row joined with '|'.
QString value(const QString& sql, const QList<SqlValue>& params = {}) {
    return FeeTestRows::firstCell(admin(), sql, params);
}

// The global environment for this binary: the base environment is set up first and torn down last,
// with the extra rows added and removed in between.
class FeesEnvironment : public ClientEnvironment {
public:
    void SetUp() override {
        ClientEnvironment::SetUp();
        // Removing before adding clears rows that an interrupted earlier run may have left behind,
        // so add starts from tables without them.
        FeeTestRows::remove(admin());
        FeeTestRows::add(admin());
    }
    void TearDown() override {
        FeeTestRows::remove(admin());
        gAdmin.reset();
        ClientEnvironment::TearDown();
    }
};
// AddGlobalTestEnvironment takes ownership of the environment. The pointer is kept only so that
// the registration runs during static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new FeesEnvironment);

// Session values of one kind of user, put back afterwards.
class ScopedSession {
public:
    // Saves the five session globals in the order kind, DPTCDE, DAESAB, LVLCDE, CUSCDE, then
    // overwrites them. The destructor writes them back by the same index, so both lists must keep
    // that order. Leaving cuscde out sets gCUSCDE to empty for the scope. Other globals, such as
    // gGiigbnList and gGIIGBN, are not covered, and the cases restore those by hand.
    ScopedSession(const QString& kind, const QString& dptcde, const QString& daesab,
                  const QString& lvlcde, const QString& cuscde = {})
        : m_saved{gUserKind, gDPTCDE, gDAESAB, gLVLCDE, gCUSCDE} {
        gUserKind = kind;
        gDPTCDE = dptcde;
        gDAESAB = daesab;
        gLVLCDE = lvlcde;
        gCUSCDE = cuscde;
    }
    ~ScopedSession() {
        gUserKind = m_saved[0];
        gDPTCDE = m_saved[1];
        gDAESAB = m_saved[2];
        gLVLCDE = m_saved[3];
        gCUSCDE = m_saved[4];
    }

private:
    QString m_saved[5];
};

// Points the module's connections at an address where no server listens, then back.
class ScopedDeadServer {
public:
    // Only the server URI of db and db_lock is changed. The destructor does not put the old URI
    // back. It reconfigures db for Server1 and db_lock for LockServer, so those are their targets
    // afterwards whatever they were before.
    ScopedDeadServer() {
        for (RemoteConnection* c : {&fKDM->db, &fKDM->db_lock})
            c->setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/Server1"));
    }
    ~ScopedDeadServer() {
        TestEnv::configure(fKDM->db, QStringLiteral("Server1"));
        TestEnv::configure(fKDM->db_lock, QStringLiteral("LockServer"));
    }
};

// One fee routine's return value together with its out-parameters; errmsg receives the routine's
// message text.
struct Fee {
    Decimal result, wonamt, chuamt, halrat;
    QString errmsg;
};

// Outputs start from marks, so a case can tell what the routine left alone.
const Decimal kMark = D("-1");

// Sets wonamt, chuamt and halrat to kMark and errmsg to "mark" before the call, so a field still
// holding its mark afterwards was not written by gm_find_yoogum3.
Fee yoogum3(const char* cus, const char* guk, const char* wei, const char* ser) {
    Fee f{{}, kMark, kMark, kMark, QStringLiteral("mark")};
    f.result = fKDM->gm_find_yoogum3(U(cus), U(guk), U(wei), U(ser), f.wonamt, f.chuamt, f.halrat,
                                     f.errmsg);
    return f;
}

// Same as yoogum3, but calls gm_find_yoogum2, whose first argument is dun rather than cus.
Fee yoogum2(const char* dun, const char* guk, const char* wei, const char* ser) {
    Fee f{{}, kMark, kMark, kMark, QStringLiteral("mark")};
    f.result = fKDM->gm_find_yoogum2(U(dun), U(guk), U(wei), U(ser), f.wonamt, f.chuamt, f.halrat,
                                     f.errmsg);
    return f;
}

} // namespace

// Readable values in failure messages.
void PrintTo(const Decimal& d, std::ostream* os) {
    *os << d.toString().toStdString();
}
// ---- the forwarders: session values, connections and side values reach the rules -----------

TEST(Forwarders, SessionValuesAndOutputsReachTheRules) {
    // The fee's side values come back into the caller's variables; what the rule leaves alone
    // keeps the caller's value.
    Fee f = yoogum3("FT00001", "US", "1", "04");
    // With the demo rates, FT00001 to US at weight 1 and service 04 gives these values and empties
    // errmsg. The expected numbers agree with wonamt less halrat percent, rounded: 10001 × 0.85 =
    // 8500.85 gives 8501, and below, 9800 × 0.652 = 6389.6 gives 6390.
    EXPECT_EQ(f.result, D("8501"));
    EXPECT_EQ(f.wonamt, D("10001"));
    EXPECT_EQ(f.halrat, D("15"));
    EXPECT_EQ(f.chuamt, D("1500"));
    EXPECT_EQ(f.errmsg, QString());
    // gm_find_yoogum2 leaves chuamt at its mark here, so only the fields it writes change.
    f = yoogum2("FT-W2", "SG", "0.5", "04");
    EXPECT_EQ(f.result, D("6390"));
    EXPECT_EQ(f.chuamt, kMark);
    // gm_find_yoogum has no chuamt output. For the same inputs as the yoogum2 case it returns the
    // same 6390 and fills wonamt and halrat.
    Decimal wonamt = kMark, halrat = kMark;
    QString errmsg = QStringLiteral("mark");
    EXPECT_EQ(fKDM->gm_find_yoogum(QStringLiteral("FT-W2"), QStringLiteral("SG"),
                                   QStringLiteral("0.5"), QStringLiteral("04"), wonamt, halrat,
                                   errmsg),
              D("6390"));
    EXPECT_EQ(wonamt, D("9800"));
    EXPECT_EQ(halrat, D("34.8"));
    EXPECT_EQ(errmsg, QString());

    {
        // A branch user with level 201. The customer scope binds the DAESAB value, and each
        // department popup and where clause binds the level as the prefix pattern "201%".
        // Department 201 therefore passes the error check and 401 does not.
        ScopedSession s(UserKind::Branch, QStringLiteral("701"), QStringLiteral("41000001"),
                        QStringLiteral("201"));
        EXPECT_EQ(fKDM->gm_cuscdeauthority_make(QString()).params(),
                  QList<SqlValue>{QStringLiteral("41000001")});
        EXPECT_EQ(fKDM->gm_PopUp_Dptcde_FindSql().params(),
                  QList<SqlValue>{QStringLiteral("201%")});
        EXPECT_EQ(fKDM->gm_PopUp_TR_Dptcde_FindSql().params(),
                  QList<SqlValue>{QStringLiteral("201%")});
        EXPECT_EQ(fKDM->gm_Dptcde_WhereSql().params, QList<SqlValue>{QStringLiteral("201%")});
        EXPECT_TRUE(fKDM->gm_Dptcde_ErrorCheck(QStringLiteral("201")));
        EXPECT_FALSE(fKDM->gm_Dptcde_ErrorCheck(QStringLiteral("401")));
        EXPECT_FALSE(fKDM->gm_cuscde_LvlcdeBoolean(QString()));
        EXPECT_FALSE(fKDM->gm_PopUp_sabunn_FindSql().isEmpty());
        EXPECT_FALSE(fKDM->gm_Giijum_jikkupSql().isEmpty());
        // The unknown staff code NOBODY yields 701, the same value as the session's gDPTCDE in
        // this scope.
        EXPECT_EQ(fKDM->gm_SABUNN_DPTCDE_Find(QStringLiteral("NOBODY")), QStringLiteral("701"));
        EXPECT_EQ(fKDM->gm_SHTCDE_DPTCDE_Find(QStringLiteral("TM")), QStringLiteral("201"));
        EXPECT_EQ(fKDM->gm_DPTCDE_TAKCDE_Find(QStringLiteral("PK")), QStringLiteral("13"));
    }
    {
        // gGiigbnList is outside ScopedSession, so it is set and cleared here by hand.
        // gm_giigbn_make puts the list into an IN clause on the column it is given, prefixed with
        // AND.
        ScopedSession s(UserKind::Customer, QString(), QString(), QString(), QStringLiteral("000"));
        gGiigbnList = QStringLiteral("('11')");
        EXPECT_EQ(fKDM->gm_giigbn_make(QStringLiteral("A.GIIGBN")),
                  QStringLiteral("AND (A.GIIGBN IN ('11'))"));
        gGiigbnList.clear();
    }
    {
        // gGIIGBN is also outside ScopedSession and is saved and put back here. For a user of kind
        // "B" it is the only parameter that gm_DeliveryClub_make binds.
        ScopedSession s(QStringLiteral("B"), QString(), QString(), QString());
        const QString saved = gGIIGBN;
        gGIIGBN = QStringLiteral("13");
        EXPECT_EQ(fKDM->gm_DeliveryClub_make(QStringLiteral("A"), QStringLiteral("B")).params,
                  QList<SqlValue>{QStringLiteral("13")});
        gGIIGBN = saved;
    }
    EXPECT_FALSE(fKDM->gm_PopUp_Only_TRorGi_Dptcde_FindSql().isEmpty());
    // With the demo balances, QX00001 on 20240315 gives 607000 from both balance routines. When
    // the server cannot be reached, the plain form answers -1 and the _Known form answers
    // std::nullopt, as the FailureDefaults case checks.
    EXPECT_EQ(fKDM->gm_CUST_JANAMT(QStringLiteral("QX00001"), QStringLiteral("20240315")), 607000);
    EXPECT_EQ(fKDM->gm_CUST_JANAMT_Known(QStringLiteral("QX00001"), QStringLiteral("20240315")),
              607000);
    EXPECT_TRUE(fKDM->gm_PrnCUSNME_Find(QStringLiteral("FT00001")));
    EXPECT_TRUE(fKDM->gm_PrnCUSADD_Find(QStringLiteral("FT00002")));
    EXPECT_TRUE(fKDM->gm_FixCuscde_Find(QStringLiteral("FT00001")));
    EXPECT_EQ(fKDM->gm_sunbulFind(QStringLiteral("FT00001")), QStringLiteral("2501"));
    EXPECT_EQ(fKDM->gm_chkbulgumFind(QStringLiteral("FT00001")), QStringLiteral("2501"));
    // For the same customer, gm_baesongdanga answers 1800 and gm_baesongdanga_quindar with "2"
    // answers 2501.
    EXPECT_EQ(fKDM->gm_baesongdanga(QStringLiteral("FT00001")), 1800);
    EXPECT_EQ(fKDM->gm_baesongdanga_quindar(QStringLiteral("FT00001"), QStringLiteral("2")), 2501);
    // Spreadsheet column letters, converted both ways: A to Z are 1 to 26 and AA is 27, so AB is
    // 28.
    EXPECT_EQ(TfKDM::gm_ExlArpaCel_Find(28), QStringLiteral("AB"));
    EXPECT_EQ(TfKDM::gm_ExlnumericCel_Find(QStringLiteral("AB")), 28);
    EXPECT_TRUE(TfKDM::gm_ems_chkstring(QStringLiteral("Tea 2 (gift)")));
    EXPECT_TRUE(TfKDM::gm_chk_english(QStringLiteral("z1")));
    // The expected number is the input's digits, with the space and the dash dropped and a 0 put
    // in front: 1012345678 becomes 01012345678.
    EXPECT_EQ(TfKDM::gm_telnumer_StringReplace(QStringLiteral("10-1234 5678")),
              QStringLiteral("01012345678"));
    // A five-digit number is given no new form, and the second argument comes back unchanged.
    EXPECT_EQ(TfKDM::gm_telnumer_remake(QStringLiteral("12345"), QStringLiteral("ORG")),
              QStringLiteral("ORG"));
    EXPECT_EQ(TfKDM::gm_telnumer_remake1(QStringLiteral("0212345678")),
              QStringLiteral("02-1234-5678"));
    // The leading 010 is dropped, leaving the last eight digits.
    EXPECT_EQ(TfKDM::gm_tennum_trim(QStringLiteral("01012345678")), QStringLiteral("12345678"));
}

// PrintFormOpener is a static hook. While it is set, it receives the class name once per call.
// With it cleared, the call still answers an empty string.
TEST(OtherRoutines, PrintFormGoesToTheOpenerAndAnswersEmpty) {
    QStringList asked;
    TfKDM::PrintFormOpener = [&](const QString& className) { asked << className; };
    EXPECT_EQ(fKDM->gm_PrintForm_Show(QStringLiteral("TfLP0001")), QString());
    EXPECT_EQ(asked, QStringList{QStringLiteral("TfLP0001")});
    // The hook is cleared before the test returns, because its lambda refers to the local list
    // asked, which goes out of scope at the end of the test.
    TfKDM::PrintFormOpener = nullptr;
    EXPECT_EQ(fKDM->gm_PrintForm_Show(QStringLiteral("TfLP0001")), QString());
}

// Three rows come back in the order 01, 02, 03, padded with two-space entries up to ten. An
// unknown job code gives ten such entries, and twelve rows give twelve, so padding only fills up
// to ten and never cuts.
TEST(OtherRoutines, J105NamesArePaddedToTen) {
    exec(U("insert into J105 (JOBCDE, CDEKEY, CDENME) values "
           "('FT-001', '01', '서울'), ('FT-001', '02', '부산'), ('FT-001', '03', '대구')"));
    const QStringList three = fKDM->gm_qrypopJ105(QStringLiteral("FT-001"));
    ASSERT_EQ(three.size(), 10);
    EXPECT_EQ(three.mid(0, 3), (QStringList{U("서울"), U("부산"), U("대구")}));
    for (int i = 3; i < 10; ++i)
        EXPECT_EQ(three[i], QStringLiteral("  "));
    EXPECT_EQ(fKDM->gm_qrypopJ105(QStringLiteral("FT-NONE")),
              QStringList(10, QStringLiteral("  ")));

    QString many;
    // Builds twelve value tuples. %1 becomes a comma for every tuple but the first, and both %2
    // take the zero-padded number. So i = 1 gives ('FT-002', '01', 'N01') and i = 2 gives
    // ,('FT-002', '02', 'N02').
    for (int i = 1; i <= 12; ++i)
        many += QStringLiteral("%1('FT-002', '%2', 'N%2')")
                    .arg(i > 1 ? QStringLiteral(",") : QString())
                    .arg(i, 2, 10, QChar(u'0'));
    exec(QStringLiteral("insert into J105 (JOBCDE, CDEKEY, CDENME) values ") + many);
    EXPECT_EQ(fKDM->gm_qrypopJ105(QStringLiteral("FT-002")).size(), 12);
}

// The registry values SortN and SortC are written first; FT-L8, with BUNRUU 'N', ends with SortN's
// SN0001 as its SABUNN. J707 maps each zip to three staff codes, each with a flag, and L111 holds
// the ten waybills. The three L222 rows give FT-L6, FT-L8 and FT-L9 an existing row to update.
TEST(OtherRoutines, StaffAssignmentWritesTheWaybillsL222Row) {
    RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\staff"))
        .writeString(QStringLiteral("SortN"), QStringLiteral("SN0001"));
    RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\staff"))
        .writeString(QStringLiteral("SortC"), QStringLiteral("SC0001"));
    exec(U("insert into J707 (ZIPCDE, SABUNN, SABUN2, SABUN3, YESNOO, YESNO2, YESNO3) values "
           "('FT-Z1', 'P1', 'P2', 'P3', '가능', '가능', '가능'), "
           "('FT-Z2', 'Q1', 'Q2', 'Q3', '가능', '불가', '가능'), "
           "('FT-S1', 'S1', 'S2', 'S3', '가능', '가능', '가능')"));
    exec(QStringLiteral(
        "insert into L111 (DUNCDE, CUSCDE, ADDDAT, GIPDAT, PIKCHK, PIKPRN, BUNRUU, OWNZIP, SNDZIP) "
        "values "
        "('FT-L1', 'FT00001', '20240310', '20240311', '1', '',  '',  'FT-Z1', 'FT-S1'), "
        "('FT-L2', 'FT00001', '20240310', '',         '1', 'Y', '',  'FT-Z1', 'FT-S1'), "
        "('FT-L3', 'FT00010', '20240310', '20240312', '1', '',  'A', 'FT-Z1', 'FT-S1'), "
        "('FT-L4', 'FT00012', '20240310', '20240311', '1', '',  '',  'FT-Z2', 'FT-S1'), "
        "('FT-L5', 'FT00011', '20240310', '',         '1', 'Y', '',  'FT-Z1', 'FT-S1'), "
        "('FT-L6', 'FT00001', '20240310', '',         '2', 'Y', '',  'FT-Z1', 'FT-S1'), "
        "('FT-L7', 'FT00001', '20240310', '20240311', '3', '',  '',  'FT-Z1', 'FT-S1'), "
        "('FT-L8', 'FT00001', '20240310', '20240311', '1', '',  'N', 'FT-Z1', 'FT-S1'), "
        "('FT-L9', 'FT00001', '20240310', '20240311', '1', '',  '',  'FT-Z1', 'FT-S1'), "
        "('FT-LA', 'FT00012', '20240310', '20240311', '3', 'Y', '',  'FT-Z1', 'FT-S1')"));
    exec(QStringLiteral("insert into L222 (ADDDAT, DUNCDE, SABUNN, YEADAE, YEADAT, GIPDAT) values "
                        "('20240310', 'FT-L6', 'OLD', 'OLD', '20240301', ''), "
                        "('20240310', 'FT-L8', 'OLD', '', '', ''), "
                        "('20240310', 'FT-L9', 'OLD', 'OLD', '', '20240309')"));

    // Before seven in the morning the work counts for the day before.
    const QString now = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDDHHNN"));
    ASSERT_EQ(now.size(), 12);
    // Both sides of the comparison are four zero-padded digits HHNN, so text order is time order.
    // The comparison is inclusive: at 0645 or at 0700 on 20240311, the business date is 20240310.
    // Only FT-L5's expected YEADAT depends on it.
    const QString business =
        now.mid(8) <= QLatin1String("0700") ? AddDaysYmd(now.left(8), -1) : now.left(8);

    // SABUNN|YEADAE|YEADAT|GIPDAT of the row afterwards, or "<none>".
    const QString b = business;
    const std::pair<const char*, QString> cases[] = {
        {"FT-L1", QStringLiteral("P1||20240311|20240311")}, // new pickup row
        {"FT-L2", QStringLiteral("<none>")},                // outbound without pickup date
        {"FT-L3", QStringLiteral("P3||20240312|20240312")}, // 'D' customer: SABUN3
        {"FT-L4", QStringLiteral("||20240311|20240311")},   // contract staff not available
        {"FT-L5", QStringLiteral("P1|S1|") + b + u'|'},     // 'C': sender staff, no GIPDAT
        {"FT-L6", QStringLiteral("OLD|S2|20240301|")},      // delivery: YEADAE, date kept
        {"FT-L7", QStringLiteral("<none>")},                // delivery not printed
        {"FT-L8", QStringLiteral("SN0001|||")},             // sort code N
        {"FT-L9", QStringLiteral("P1||20240311|20240309")}, // existing row, empty YEADAT
        {"FT-LA", QStringLiteral("|P2|20240311|")},         // new delivery row
    };
    // The cases run in table order against shared tables. gm_L222_Giisaa_Find answers true for all
    // ten, including FT-L2 and FT-L7, which end with no row. So true means the waybill was found,
    // not that a row was written.
    for (const auto& [dun, expected] : cases) {
        SCOPED_TRACE(dun);
        EXPECT_TRUE(fKDM->gm_L222_Giisaa_Find(U(dun)));
        EXPECT_EQ(value(QStringLiteral("select concat_ws('|', SABUNN, YEADAE, YEADAT, GIPDAT) "
                                       "from L222 where DUNCDE = ?"),
                        {U(dun)}),
                  expected);
    }
    EXPECT_FALSE(fKDM->gm_L222_Giisaa_Find(QStringLiteral("FT-NONE")));
    // Surrounding spaces are trimmed before the lookup. By this point FT-L1 already has the row
    // written in the loop.
    EXPECT_TRUE(fKDM->gm_L222_Giisaa_Find(QStringLiteral("  FT-L1 "))) << "trimmed";
}

TEST(OtherRoutines, TransactionAndLockWrappersOnTheLockConnection) {
    // Counts through the admin connection, so the insert shows only once the module's transaction
    // has committed.
    auto count = [] {
        return value(QStringLiteral("select count(*) from R019 where GUKGAA = 'QQ'"));
    };
    // false runs first, so gm_VTRANS_End(false) rolls back its '05' row. Only the '04' row of the
    // true pass is committed. The count therefore reads 0 and 0, then 0 and 1.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        fKDM->gm_VTRANS_Start();
        fKDM->execqry.setSql(
            QStringLiteral("insert into R019 (GUKGAA, SERGBN, GUNYOK) values ('QQ', ?, '1')"));
        fKDM->execqry.setParams({commit ? QStringLiteral("04") : QStringLiteral("05")});
        fKDM->execqry.execSql();
        EXPECT_EQ(count(), QStringLiteral("0")) << "not visible before the end";
        fKDM->gm_VTRANS_End(commit);
        EXPECT_EQ(count(), commit ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // After the delete of the committed row, the admin connection sees 0, so gm_VTRANS_Row_End
    // also ends the transaction with a commit.
    fKDM->gm_VTRANS_Start();
    fKDM->execqry.setSql(QStringLiteral("delete from R019 where GUKGAA = 'QQ'"));
    fKDM->execqry.setParams({});
    fKDM->execqry.execSql();
    fKDM->gm_VTRANS_Row_End();
    EXPECT_EQ(count(), QStringLiteral("0"));

    // A plain table name opens db_lock and takes its locks; gm_VLOCK_End closes the connection
    // again.
    fKDM->gm_VLOCK_Start(QStringLiteral("R019"));
    EXPECT_TRUE(fKDM->db_lock.isConnected());
    EXPECT_TRUE(fKDM->db_lock.holdsLocks());
    fKDM->gm_VLOCK_End();
    EXPECT_FALSE(fKDM->db_lock.isConnected());

    // A lock list with a mode or a second table, or a table that does not exist, leaves db_lock
    // unconnected. gm_VLOCK_End is still called afterwards.
    fKDM->gm_VLOCK_Start(QStringLiteral("R019 write, L003"));
    EXPECT_FALSE(fKDM->db_lock.isConnected()) << "only a plain table name";
    fKDM->gm_VLOCK_Start(QStringLiteral("NOTABLE"));
    EXPECT_FALSE(fKDM->db_lock.isConnected());
    fKDM->gm_VLOCK_End();
}

// Every routine with a documented default answers it when the server is gone.
TEST(FailureDefaults, EachRoutineWhenTheServerCannotBeReached) {
    ScopedSession s(UserKind::Employee, QStringLiteral("102"), QStringLiteral("22400002"),
                    QStringLiteral("2"));
    // Declared after the session, so its destructor runs first and the connections are
    // reconfigured before the session values come back.
    ScopedDeadServer dead;
    Decimal won = kMark, chu = kMark, hal = kMark;
    QString msg;
    // The two rate lookups answer zero and write kDataError, while gm_find_yoogum3 throws
    // DataError instead.
    EXPECT_TRUE(fKDM->gm_find_yoogum2(QStringLiteral("FT-W1"), QStringLiteral("SG"),
                                      QStringLiteral("0.5"), QStringLiteral("04"), won, chu, hal,
                                      msg)
                    .isZero());
    EXPECT_EQ(msg, kDataError);
    // msg is emptied so that the next expectation shows gm_find_yoogum wrote the message itself.
    msg.clear();
    EXPECT_TRUE(fKDM->gm_find_yoogum(QStringLiteral("FT-W1"), QStringLiteral("SG"),
                                     QStringLiteral("0.5"), QStringLiteral("04"), won, hal, msg)
                    .isZero());
    EXPECT_EQ(msg, kDataError);
    EXPECT_THROW(fKDM->gm_find_yoogum3(QStringLiteral("FT00001"), QStringLiteral("US"),
                                       QStringLiteral("1"), QStringLiteral("04"), won, chu, hal,
                                       msg),
                 DataError);
    EXPECT_EQ(fKDM->gm_CUST_JANAMT(QStringLiteral("QX00001"), QStringLiteral("20240315")), -1);
    EXPECT_EQ(fKDM->gm_CUST_JANAMT_Known(QStringLiteral("QX00001"), QStringLiteral("20240315")),
              std::nullopt);
    // These return their false or sentinel values, while the finders below throw DataError.
    EXPECT_FALSE(fKDM->gm_cuscde_LvlcdeBoolean(QString()));
    EXPECT_FALSE(fKDM->gm_L222_Giisaa_Find(QStringLiteral("FT-L1")));
    EXPECT_THROW(fKDM->gm_PrnCUSNME_Find(QStringLiteral("FT00001")), DataError);
    EXPECT_THROW(fKDM->gm_sunbulFind(QStringLiteral("FT00001")), DataError);
    EXPECT_THROW(fKDM->gm_Dptcde_ErrorCheck(QStringLiteral("201")), DataError);
    // The transaction and lock wrappers do not throw, and starting a lock against the unreachable
    // server leaves db_lock unconnected.
    EXPECT_NO_THROW(fKDM->gm_VTRANS_Start());
    EXPECT_NO_THROW(fKDM->gm_VTRANS_End(true));
    EXPECT_NO_THROW(fKDM->gm_VTRANS_Row_End());
    EXPECT_NO_THROW(fKDM->gm_VLOCK_Start(QStringLiteral("R019")));
    EXPECT_FALSE(fKDM->db_lock.isConnected());
    EXPECT_NO_THROW(fKDM->gm_VLOCK_End());
    // Routines that need no statement still answer.
    EXPECT_FALSE(fKDM->gm_PopUp_Dptcde_FindSql().isEmpty());
}
