// Sales agencies without widgets: the save's checks in order, the shared staff code, the delete
// with the agency's login and the login save through the login accounts, against the real data
// server.

#include "masters/Agencies.h"
#include "shell/rules/PasswordHash.h"
#include "tests/support/RulesEnvironment.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Registers RulesEnvironment for the whole binary. The unused pointer exists only so the
// registration runs during static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// A fixed date passed to every save. The codes these tests expect and clean up all start with
// "228".
const QDate k2028(2028, 5, 4);
// The session's agency code is written to ENTCDE on the new row, as the insert test checks.
const Agencies::Session kSession{.agencyCode = QStringLiteral("22300001")};

// Pins the exact texts, trailing and doubled spaces included, because the other tests compare
// messages by value.
TEST(Agencies, Messages) {
    EXPECT_EQ(Agencies::kNameTooLong, QStringLiteral("글자크기는 10자를 넘을수 없습니다. "));
    EXPECT_EQ(Agencies::kNameMissing, QStringLiteral("사원명을 입력하세요 "));
    EXPECT_EQ(Agencies::kStartCodeLength,
              QStringLiteral("마스터 시작코드는 영문자또는 영문+숫자조합  2글자로 까지 "
                             "만등록해 주세요. "));
    EXPECT_EQ(Agencies::kStartCodeTaken,
              QStringLiteral("중복된 마스터 시작코드가 있습니다. 다른 코드롤 지정해 주세요. "));
    EXPECT_EQ(Agencies::kDone, QStringLiteral(" 데이터 처리가 완료 되었습니다."));
    EXPECT_EQ(Agencies::kInUse,
              QStringLiteral("거래처나 사원이 등록된 대리점은 삭제할 수 없습니다."));
    EXPECT_EQ(Agencies::kLoginIdMissing, QStringLiteral("아이디를 입력하세요."));
    EXPECT_EQ(Agencies::kLoginSaved, QStringLiteral("저장되었습니다. "));
}

// Clearing in both SetUp and TearDown keeps each test free of rows an earlier failed test left
// behind.
class AgenciesDb : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        // L101 and G101 rows are removed by the "228" code prefix, the one test customer by its
        // code, and login rows by the "ag54" user-id prefix.
        admin().execute(QStringLiteral("DELETE FROM L101 WHERE SABUNN LIKE '228%'"));
        admin().execute(QStringLiteral("DELETE FROM G101 WHERE SABUNN LIKE '228%'"));
        admin().execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = 'AG54C'"));
        for (const char* t : {"J131", "L002", "L001"})
            admin().execute(
                QStringLiteral("DELETE FROM %1 WHERE USERID LIKE 'ag54%'").arg(QLatin1String(t)));
    }
    // Reads the first cell of the first result set as an int. It is used for COUNT(*) queries.
    static int count(const QString& sql, const QList<SqlValue>& params) {
        const ExecResult r = admin().execute(sql, params);
        return r.firstSet()->cell(0, 0).toInt();
    }
    // Name and start code vary per test, while telephone and zip are fixed. The zip "123-456" is
    // stored as "123456", as the insert test checks.
    static Agencies::Agency agency(const QString& name, const QString& start) {
        return {.name = name,
                .startCode = start,
                .telephone = QStringLiteral("02-000-0000"),
                .zip = QStringLiteral("123-456")};
    }
    // Inserts through save with the real writer, so an accepted row reaches L101.
    static Agencies::Outcome insert(const Agencies::Agency& a) {
        return Agencies::save(db(), a, true, kSession, k2028,
                              [](const Agencies::Agency& row, bool ins) {
                                  return Agencies::writeRow(db(), row, ins);
                              });
    }
    static QString field(const QString& code, const char* column) {
        const ExecResult r = admin().execute(
            QStringLiteral("SELECT %1 FROM L101 WHERE SABUNN = ?").arg(QLatin1String(column)),
            {code});
        // Returns an empty string when no L101 row has that code.
        return r.firstSet()->rowCount ? r.firstSet()->cell(0, 0) : QString();
    }
};

// name becomes the case's test name through the name generator below. startDate defaults to empty.
struct RefusalCase {
    const char* name;
    QString agencyName;
    QString start;
    QString message;
    QString focus;
    QString startDate = QString();
};

class SaveRefusal : public AgenciesDb, public ::testing::WithParamInterface<RefusalCase> {};

// Each refusal must report its message and the field to focus, and leave no L101 row with a "228"
// code.
TEST_P(SaveRefusal, IsToldAndWritesNothing) {
    Agencies::Agency typed = agency(GetParam().agencyName, GetParam().start);
    typed.startDate = GetParam().startDate;
    const Agencies::Outcome o = insert(typed);
    EXPECT_FALSE(o.done);
    EXPECT_EQ(o.message, GetParam().message);
    EXPECT_EQ(o.focus, GetParam().focus);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L101 WHERE SABUNN LIKE '228%'"), {}), 0);
}

// The cases are a name of 11 characters, an empty name, a one-character start code, a start date
// the calendar lacks, and "GN", a start code already used in the data.
INSTANTIATE_TEST_SUITE_P(
    Checks, SaveRefusal,
    ::testing::Values(
        RefusalCase{"ElevenCharacters", QStringLiteral("가나다라마바사아자차카"),
                    QStringLiteral("ZZ"), QStringLiteral("글자크기는 10자를 넘을수 없습니다. "),
                    QStringLiteral("KORNME")},
        RefusalCase{"EmptyName", QString(), QStringLiteral("ZZ"),
                    QStringLiteral("사원명을 입력하세요 "), QStringLiteral("KORNME")},
        RefusalCase{"StartCodeOfOne", QStringLiteral("시험대리점"), QStringLiteral("Z"),
                    QStringLiteral("마스터 시작코드는 영문자또는 영문+숫자조합  2글자로 까지 "
                                   "만등록해 주세요. "),
                    QStringLiteral("SINGUU")},
        RefusalCase{"StartDayTheCalendarLacks", QStringLiteral("시험대리점"), QStringLiteral("Q7"),
                    QStringLiteral("입사일자를 바르게 입력하여 주세요."), QStringLiteral("STRDAT"),
                    QStringLiteral("30005000")},
        RefusalCase{
            "DuplicateStartCode", QStringLiteral("시험대리점"), QStringLiteral("GN"),
            QStringLiteral("중복된 마스터 시작코드가 있습니다. 다른 코드롤 지정해 주세요. "),
            QStringLiteral("SINGUU")}),
    [](const auto& info) { return std::string(info.param.name); });

// The first agency gets 22800001, with department 701, the session's ENTCDE, the zip without its
// dash and an ENTTME stamp.
TEST_F(AgenciesDb, InsertDrawsTheSharedCodeAndEditKeepsItsOwnStartCode) {
    const Agencies::Outcome first = insert(agency(QStringLiteral("열자대리점열자대리"), "Q1"));
    ASSERT_TRUE(first.done) << first.message.toStdString();
    EXPECT_EQ(first.message, QStringLiteral(" 데이터 처리가 완료 되었습니다."));
    EXPECT_EQ(first.code, QStringLiteral("22800001"));
    EXPECT_EQ(field(first.code, "DPTCDE"), QStringLiteral("701"));
    EXPECT_EQ(field(first.code, "SABZIP"), QStringLiteral("123456"));
    EXPECT_EQ(field(first.code, "ENTCDE"), QStringLiteral("22300001"));
    EXPECT_TRUE(QDateTime::fromString(field(first.code, "ENTTME"), "yyyy-MM-dd HH:mm").isValid());
    // An employee of the year takes the next code, and the next agency the one after.
    admin().execute(QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES "
                                   "('22800002', '사원', '101')"));
    EXPECT_EQ(insert(agency(QStringLiteral("둘째"), "Q2")).code, QStringLiteral("22800003"));

    // Editing keeps its own start code Q1 without tripping the duplicate check.
    Agencies::Agency edited = agency(QStringLiteral("고친이름"), "Q1");
    edited.code = first.code;
    const Agencies::Outcome own = Agencies::save(
        db(), edited, false, kSession, k2028,
        [](const Agencies::Agency& row, bool ins) { return Agencies::writeRow(db(), row, ins); });
    EXPECT_TRUE(own.done) << own.message.toStdString();
    EXPECT_EQ(field(first.code, "KORNME"), QStringLiteral("고친이름"));
    // Q2 belongs to the second agency. The refusal comes from the check, since this writer would
    // report success.
    edited.startCode = QStringLiteral("Q2");
    EXPECT_EQ(Agencies::save(db(), edited, false, kSession, k2028,
                             [](const Agencies::Agency&, bool) { return true; })
                  .message,
              QStringLiteral("중복된 마스터 시작코드가 있습니다. 다른 코드롤 지정해 주세요. "));
}

TEST_F(AgenciesDb, AFailedWriteRollsBackAndClaimsNoSuccess) {
    // The writer writes the row and then reports failure. save must roll the row back and return
    // the failure text instead of kDone.
    const Agencies::Outcome o =
        Agencies::save(db(), agency(QStringLiteral("실패"), "Q3"), true, kSession, k2028,
                       [](const Agencies::Agency& row, bool ins) {
                           Agencies::writeRow(db(), row, ins);
                           return false;
                       });
    EXPECT_FALSE(o.done);
    EXPECT_EQ(o.message,
              QStringLiteral("데이타 처리가 완료되지 않았습니다\r관리자에게 문의하여 주세요"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L101 WHERE SABUNN LIKE '228%'"), {}), 0);
}

TEST_F(AgenciesDb, LoginIsCreatedWithTheTemplateRightsThenMoved) {
    const QString code = insert(agency(QStringLiteral("로그인"), "Q4")).code;
    ASSERT_FALSE(code.isEmpty());
    // An empty id is refused with kLoginIdMissing, and the password "short" is refused too.
    EXPECT_EQ(Agencies::saveLogin(db(), code, QString(), QStringLiteral("secret1")).message,
              QStringLiteral("아이디를 입력하세요."));
    EXPECT_FALSE(Agencies::saveLogin(db(), code, QStringLiteral("ag54a"), "short").done);
    // Rights left behind by an earlier login of the id do not pass on.
    admin().execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES "
                                   "('ag54a', '99', '남은 권한')"));
    ASSERT_TRUE(Agencies::saveLogin(db(), code, QStringLiteral("ag54a"), "secret1").done);
    EXPECT_EQ(Agencies::loginOf(db(), code), QStringLiteral("ag54a"));
    const QString rights = QStringLiteral("SELECT COUNT(*) FROM J131 WHERE USERID = ?");
    const int template_ = count(rights, {Agencies::kLoginTemplate});
    // The J131 rights for the id equal the template's in number, so the leftover right inserted
    // above is not kept.
    EXPECT_EQ(count(rights, {QStringLiteral("ag54a")}), template_);
    // Reads the stored password hash. Later saves with an empty password must leave it unchanged.
    const auto hash = [] {
        const ExecResult r =
            admin().execute(QStringLiteral("SELECT PASSWD FROM L001 WHERE SABUNN LIKE '228%'"));
        return r.firstSet()->cell(0, 0);
    };
    EXPECT_TRUE(VerifyPassword(QStringLiteral("secret1"), hash()));
    const QString stored = hash();

    // Moving the login to ag54b moves the rights with it, leaves none under ag54a and keeps the
    // hash.
    ASSERT_TRUE(Agencies::saveLogin(db(), code, QStringLiteral("ag54b"), QString()).done);
    EXPECT_EQ(Agencies::loginOf(db(), code), QStringLiteral("ag54b"));
    EXPECT_EQ(count(rights, {QStringLiteral("ag54a")}), 0);
    EXPECT_EQ(count(rights, {QStringLiteral("ag54b")}), template_);
    EXPECT_EQ(hash(), stored);

    // Renamed by letter case alone: the same login to the database, with its rights.
    const Agencies::Outcome cased =
        Agencies::saveLogin(db(), code, QStringLiteral("AG54B"), QString());
    ASSERT_TRUE(cased.done) << cased.message.toStdString();
    EXPECT_EQ(Agencies::loginOf(db(), code), QStringLiteral("AG54B"));
    // BINARY makes the match case-sensitive in MySQL, which shows the rights now sit under "AG54B"
    // exactly.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM J131 WHERE BINARY USERID = 'AG54B'"), {}),
              template_);
    EXPECT_EQ(hash(), stored);
    ASSERT_TRUE(Agencies::saveLogin(db(), code, QStringLiteral("ag54b"), QString()).done);

    // cust01 is an id already taken in the data. The refusal names it, and the agency keeps ag54b.
    const Agencies::Outcome taken =
        Agencies::saveLogin(db(), code, QStringLiteral("cust01"), QStringLiteral("secret1"));
    EXPECT_EQ(taken.message,
              QStringLiteral("cust01에 중복된 ID가  있습니다. 다른 이름으로 등록하세요 "));
    EXPECT_EQ(Agencies::loginOf(db(), code), QStringLiteral("ag54b"));
}

// Delete is blocked while a customer (L003.BIZSAB) or a G101 staff row points at the agency. Once
// the staff row has ENDDAT set, delete succeeds and removes the L101 row, its L001 login and its
// J131 rights.
TEST_F(AgenciesDb, DeleteTakesTheLoginAndStopsAtCustomersOrStaff) {
    const QString code = insert(agency(QStringLiteral("삭제"), "Q5")).code;
    ASSERT_TRUE(Agencies::saveLogin(db(), code, QStringLiteral("ag54d"), "secret1").done);
    admin().execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES ('AG54C', "
                                   "'고객', ?)"),
                    {code});
    EXPECT_EQ(Agencies::remove(db(), code).message,
              QStringLiteral("거래처나 사원이 등록된 대리점은 삭제할 수 없습니다."));
    admin().execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = 'AG54C'"));
    admin().execute(QStringLiteral("INSERT INTO G101 (SABUNN, SABUN1, KORNME) VALUES (?, "
                                   "'32899999', '직원')"),
                    {code});
    EXPECT_FALSE(Agencies::remove(db(), code).done);
    admin().execute(QStringLiteral("UPDATE G101 SET ENDDAT = '20280101' WHERE SABUNN = ?"), {code});
    ASSERT_TRUE(Agencies::remove(db(), code).done);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L101 WHERE SABUNN = ?"), {code}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L001 WHERE USERID = 'ag54d'"), {}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM J131 WHERE USERID = 'ag54d'"), {}), 0);
}

TEST_F(AgenciesDb, DeleteWithoutLoginTouchesNoLogin) {
    const QString code = insert(agency(QStringLiteral("무로그인"), "Q6")).code;
    // A stray L001 row with empty USERID and SABUNN. Deleting an agency that has no login must
    // leave it, so the L001 count stays the same.
    admin().execute(QStringLiteral("INSERT INTO L001 (USERID, USERNM, SABUNN) VALUES ('', "
                                   "'ag54e', '')"));
    const int logins = count(QStringLiteral("SELECT COUNT(*) FROM L001"), {});
    ASSERT_TRUE(Agencies::remove(db(), code).done);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L001"), {}), logins);
    // Removed by hand because clear() only deletes login rows whose USERID starts with "ag54".
    admin().execute(QStringLiteral("DELETE FROM L001 WHERE USERID = '' AND USERNM = 'ag54e'"));
}

} // namespace
