// Customers against the real data server: the next code, the save with its carrier and intake
// rows in one transaction, the delete cascade with the customer's logins, the branch limits and
// the customer's login.

#include "masters/CustomerMaster.h"
#include "shell/rules/PasswordHash.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// Both codes share the QY53 prefix that clear() deletes by and the search test matches on; kOther
// is the second customer for the agency, cascade and login checks.
const QString kCode = QStringLiteral("QY53001");
const QString kOther = QStringLiteral("QY53002");

// Returns the first cell of the first result set as an int, or -1 when no set or no row comes
// back, a value no COUNT(*) can give, so a failed query never passes as zero.
int count(const QString& sql, const QList<SqlValue>& params) {
    const ExecResult r = admin().execute(sql, params);
    const ResultSet* rs = r.firstSet();
    return rs && rs->rowCount > 0 ? rs->cell(0, 0).toInt() : -1;
}

// Counts a customer's rows in any table keyed by CUSCDE; the table name is spliced in with arg, so
// it must come from the test's own constants, while the code goes as a bound parameter.
int rowsOf(const QString& table, const QString& code) {
    return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CUSCDE = ?").arg(table), {code});
}

// Same as rowsOf but keyed by USERID, for the login tables L001, L002 and J131.
int loginRows(const QString& table, const QString& id) {
    return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE USERID = ?").arg(table), {id});
}

QString value(const QString& sql, const QList<SqlValue>& params) {
    const ExecResult r = admin().execute(sql, params);
    const ResultSet* rs = r.firstSet();
    return rs && rs->rowCount > 0 ? rs->cell(0, 0) : QStringLiteral("<none>");
}

// Reads one L003 column for a customer; the column name is spliced into the SQL and the code is
// bound.
QString column(const QString& name, const QString& code) {
    return value(QStringLiteral("SELECT %1 FROM L003 WHERE CUSCDE = ?").arg(name), {code});
}

// Every CUSCDE-keyed table the delete cascade is expected to empty; clear() and the delete test
// both walk it, so a table left out here is neither cleaned nor checked.
const QStringList kTables = {"L003", "L005", "L004", "L009", "L010", "J118", "J119", "J117"};

// An employee session; the default department 103 is the one the delete test shows may remove a
// customer, while staff("102") is refused.
UserSession staff(const QString& department = QStringLiteral("103")) {
    UserSession s;
    s.userId = QStringLiteral("admin");
    s.kind = UserKind::Employee;
    s.department = department;
    return s;
}

// A branch session bound to one agency; the tests expect its searches and saves to be pinned to
// that agency, and with an empty agency even a login save for kCode, whose agency is 30100011, is
// refused.
UserSession branch(const QString& agency) {
    UserSession s;
    s.userId = QStringLiteral("branch3");
    s.kind = UserKind::Branch;
    s.department = QStringLiteral("701");
    s.agency = agency;
    return s;
}

// The minimal form a new save accepts: the zip is typed with a hyphen and the save test expects it
// stored as 07282, and HALRAT is sent empty.
QMap<QString, QString> record(const QString& code) {
    return {{"CUSCDE", code},       {"CUSNME", QStringLiteral("시험상사")},
            {"CUSZIP", "072-82"},   {"SINGBN", "01"},
            {"BIZSAB", "30100011"}, {"HALRAT", ""}};
}

// Clears before as well as after each test, so rows left by an aborted run cannot make the next
// insert of kCode a duplicate.
class CustomerMasterTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    // Deletes by prefix rather than by the two codes, so any QY53 customer is caught; L111 is
    // cleaned on its own because it is not in kTables and only the shipment test writes it.
    static void clear() {
        for (const QString& t : kTables)
            admin().execute(QStringLiteral("DELETE FROM %1 WHERE CUSCDE LIKE 'QY53%'").arg(t));
        admin().execute(QStringLiteral("DELETE FROM L111 WHERE CUSCDE LIKE 'QY53%'"));
        // The fixed ids and every mr53 id are the logins these tests create; removing them from
        // L001, L002 and J131 keeps rights rows left under an id from leaking into a later test
        // that reuses it.
        for (const char* t : {"L001", "L002", "J131"})
            admin().execute(QStringLiteral("DELETE FROM %1 WHERE USERID IN "
                                           "('abc', 'abd', 'mr53x', 'mr53y') OR USERID LIKE "
                                           "'mr53%'")
                                .arg(QLatin1String(t)));
    }
};

// One nextCode example: the codes already present and the code expected next.
struct CodeCase {
    const char* name;
    QStringList codes;
    QString next;
};

// nextCode takes the greatest serial among codes of the form QX plus digits and adds one, padding
// to five digits: QX00003, QX00041 and QX00007 give 41 + 1 = 42, written QX00042. SYS0001 and
// QXAB12 are skipped, a list with no usable code starts at QX00001, and a serial past 99999 simply
// grows, so QX99999 leads to QX100000 and then QX100001.
TEST(CustomerCodeTest, NextCodeIsTheGreatestSerialPlusOne) {
    const CodeCase cases[] = {
        {"none", {}, "QX00001"},
        {"next", {"QX00003", "QX00041", "QX00007"}, "QX00042"},
        {"pseudo customer ignored", {"SYS0001", "QX00002"}, "QX00003"},
        {"beyond five digits", {"QX99999"}, "QX100000"},
        {"after six digits", {"QX99999", "QX100000"}, "QX100001"},
        {"letters ignored", {"QXAB12", "QX00009"}, "QX00010"},
        {"only letters", {"QXAB12"}, "QX00001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomerMaster::nextCode(c.codes), c.next) << c.name;
}

// nextCodeOf reads the codes from the database, so this holds only while the demo data's greatest
// QX serial is 4 and no test leaves a QX code behind.
TEST_F(CustomerMasterTest, NextCodeOfTheDemoCustomers) {
    EXPECT_EQ(CustomerMaster::nextCodeOf(db()), QStringLiteral("QX00005"));
}

// The fourth argument true inserts: the save writes L003 with the zip normalised, exactly one L005
// row with TAKCDE 03 and one L004 row. The second save passes false, which updates the name in
// place and must add no L005 or L004 row.
TEST_F(CustomerMasterTest, NewCustomerGetsOneCarrierAndOneIntakeRowAndEditAddsNone) {
    auto outcome = CustomerMaster::save(db(), staff(), record(kCode), true, false);
    ASSERT_TRUE(outcome.done) << outcome.message.toStdString();
    // The success text ends with a space and is compared exactly.
    EXPECT_EQ(outcome.message, QStringLiteral("데이터가 저장되었습니다. "));
    EXPECT_EQ(rowsOf("L005", kCode), 1);
    EXPECT_EQ(value("SELECT TAKCDE FROM L005 WHERE CUSCDE = ?", {kCode}), QStringLiteral("03"));
    EXPECT_EQ(rowsOf("L004", kCode), 1);
    EXPECT_EQ(column("CUSZIP", kCode), QStringLiteral("07282"));
    auto changed = record(kCode);
    changed.insert("CUSNME", QStringLiteral("바뀐상사"));
    outcome = CustomerMaster::save(db(), staff(), changed, false, false);
    ASSERT_TRUE(outcome.done) << outcome.message.toStdString();
    EXPECT_EQ(column("CUSNME", kCode), QStringLiteral("바뀐상사"));
    EXPECT_EQ(rowsOf("L005", kCode), 1);
    EXPECT_EQ(rowsOf("L004", kCode), 1);
}

// A second insert with the same code is refused with the duplicate message, and the stored name is
// still the one the first save wrote.
TEST_F(CustomerMasterTest, DuplicateCodeIsRefusedAndWritesNothing) {
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kCode), true, false).done);
    auto again = record(kCode);
    again.insert("CUSNME", QStringLiteral("다른상사"));
    const auto outcome = CustomerMaster::save(db(), staff(), again, true, false);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, QStringLiteral("거래처코드가 중복되었습니다 다시 입력 하세요"));
    EXPECT_EQ(column("CUSNME", kCode), QStringLiteral("시험상사"));
}

// One value that is no calendar day and one too short to be a date; each refusal names the
// offending field in focus and must leave no L003 row.
TEST_F(CustomerMasterTest, ADateThatIsNoDayOfTheCalendarIsRefusedAndWritesNothing) {
    const struct {
        const char* field;
        const char* typed;
        QString message;
    } cases[] = {
        {"OPNDAT", "30005000", QStringLiteral("서비스 개시일을 바르게 입력하여 주세요.")},
        {"ENDDAT", "2024", QStringLiteral("서비스 종료일을 바르게 입력하여 주세요.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        auto typed = record(kCode);
        typed.insert(QString::fromLatin1(c.field), QString::fromLatin1(c.typed));
        const auto outcome = CustomerMaster::save(db(), staff(), typed, true, false);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.focus, QString::fromLatin1(c.field));
        EXPECT_EQ(rowsOf("L003", kCode), 0);
    }
    // 20240229 is accepted because 2024 is a leap year, so the check follows the real calendar
    // rather than a fixed day limit per month.
    auto real = record(kCode);
    real.insert(QStringLiteral("OPNDAT"), QStringLiteral("20240229"));
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), real, true, false).done);
    EXPECT_EQ(column("OPNDAT", kCode), QStringLiteral("20240229"));
}

TEST_F(CustomerMasterTest, FailureAfterTheCustomerInsertLeavesNoRow) {
    // A carrier row already there makes the insert after L003 fail.
    admin().execute(QStringLiteral("INSERT INTO L005 (CUSCDE, TAKCDE) VALUES (?, '01')"), {kCode});
    // The save must undo its own L003 and L004 writes when the L005 insert fails, showing that the
    // customer insert and the rows after it share one transaction.
    const auto outcome = CustomerMaster::save(db(), staff(), record(kCode), true, false);
    EXPECT_FALSE(outcome.done);
    // The failure text carries a carriage return between its two sentences and is compared
    // exactly.
    EXPECT_EQ(outcome.message,
              QStringLiteral("데이타 처리가 완료되지 않았습니다\r관리자에게 문의하여 주세요"));
    EXPECT_EQ(rowsOf("L003", kCode), 0);
    EXPECT_EQ(rowsOf("L004", kCode), 0);
    // The planted L005 row with TAKCDE 01 survives, so the rollback reaches only what the save
    // itself wrote.
    EXPECT_EQ(value("SELECT TAKCDE FROM L005 WHERE CUSCDE = ?", {kCode}), QStringLiteral("01"));
}

TEST_F(CustomerMasterTest, OptionsBecomeNUnlessYesAndTheOthersStayAsTheyStand) {
    auto r = record(kCode);
    r.insert("SERBUL", "Y");
    r.insert("SEEGAN", "");
    r.insert("BOOSIN", "");
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), r, true, false).done);
    // Two edit saves after the insert show the stored values stay the same on every resave.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(CustomerMaster::save(db(), staff(), r, false, false).done);
    // SERBUL given Y stays Y, SEEGAN given empty and JP_KIX not given at all both come back N,
    // while BOOSIN and SINITM are not turned into N and stay empty.
    EXPECT_EQ(column("SERBUL", kCode), QStringLiteral("Y"));
    EXPECT_EQ(column("SEEGAN", kCode), QStringLiteral("N"));
    EXPECT_EQ(column("JP_KIX", kCode), QStringLiteral("N"));
    EXPECT_EQ(column("BOOSIN", kCode), QString());
    EXPECT_EQ(column("SINITM", kCode), QString());
}

// With the fifth argument true both planted J118 matchings survive an edit save; with it false the
// save removes 36-1 and keeps 10-1, so only some MATCDE values are dropped.
TEST_F(CustomerMasterTest, WaybillNumberMatchingsGoUnlessInvoiceUpload) {
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kCode), true, false).done);
    admin().execute(QStringLiteral("INSERT INTO J118 (CUSCDE, CUSSLN, MATCDE) VALUES "
                                   "(?, 1, '36-1'), (?, 1, '10-1')"),
                    {kCode, kCode});
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kCode), false, true).done);
    EXPECT_EQ(rowsOf("J118", kCode), 2);
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kCode), false, false).done);
    EXPECT_EQ(value("SELECT MATCDE FROM J118 WHERE CUSCDE = ?", {kCode}), QStringLiteral("10-1"));
    EXPECT_EQ(rowsOf("J118", kCode), 1);
}

TEST_F(CustomerMasterTest, BranchUserSearchesAndSavesOnlyTheOwnAgency) {
    CustomerMaster::Search search;
    search.agency = QStringLiteral("41000001");
    // The branch session adds A.BIZSAB = ? bound to its own agency as the last parameter, whatever
    // agency the search itself asks for.
    const auto st = CustomerMaster::searchStatement(search, branch("30100011"));
    EXPECT_TRUE(st.sql.contains(QStringLiteral("A.BIZSAB = ?")));
    EXPECT_EQ(st.params.last().text(), QStringLiteral("30100011"));
    const ExecResult rows = admin().execute(st.sql, st.params);
    ASSERT_NE(rows.firstSet(), nullptr);
    const int bizsab = rows.firstSet()->columnIndex(QStringLiteral("BIZSAB"));
    // An empty result would pass this loop unchecked; what it proves is that no row of another
    // agency comes back.
    for (int i = 0; i < rows.firstSet()->rowCount; ++i)
        EXPECT_EQ(rows.firstSet()->cell(i, bizsab), QStringLiteral("30100011"));

    auto r = record(kCode);
    r.insert("BIZSAB", QStringLiteral("41000001"));
    // The record asks for agency 41000001, but the branch user's save stores the session's agency
    // 30100011 instead.
    ASSERT_TRUE(CustomerMaster::save(db(), branch("30100011"), r, true, false).done);
    EXPECT_EQ(column("BIZSAB", kCode), QStringLiteral("30100011"));

    auto other = record(kOther);
    other.insert("BIZSAB", QStringLiteral("41000001"));
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), other, true, false).done);
    other.insert("CUSNME", QStringLiteral("가로챈상사"));
    // Editing a customer another agency owns is refused with the other-agency message, and neither
    // its agency nor its name changes.
    const auto outcome = CustomerMaster::save(db(), branch("30100011"), other, false, false);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, QStringLiteral("다른 대리점의 거래처는 저장할 수 없습니다."));
    EXPECT_EQ(column("BIZSAB", kOther), QStringLiteral("41000001"));
    EXPECT_EQ(column("CUSNME", kOther), QStringLiteral("시험상사"));
}

TEST_F(CustomerMasterTest, SearchFindsByCodeNameActiveAndAgency) {
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kCode), true, false).done);
    // kOther gets an end date, a different name and another agency, so each search condition alone
    // separates the two customers.
    auto ended = record(kOther);
    ended.insert("CUSNME", QStringLiteral("끝난무역"));
    ended.insert("ENDDAT", QStringLiteral("20261201"));
    ended.insert("BIZSAB", QStringLiteral("41000001"));
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), ended, true, false).done);
    struct Case {
        const char* name;
        CustomerMaster::Search search;
        QStringList codes;
    };
    // The comparison is order-sensitive, so the code prefix case also requires kCode to come back
    // before kOther.
    const Case cases[] = {
        {"code prefix", {.code = "QY53"}, {kCode, kOther}},
        {"name part", {.code = "QY53", .name = "난무"}, {kOther}},
        {"active only", {.code = "QY53", .activeOnly = true}, {kCode}},
        {"agency", {.code = "QY53", .agency = "41000001"}, {kOther}},
    };
    for (const auto& c : cases) {
        const auto st = CustomerMaster::searchStatement(c.search, staff());
        // The statement is run directly through admin() with its own SQL and parameters, so the
        // test checks what searchStatement builds.
        const ExecResult r = admin().execute(st.sql, st.params);
        QStringList codes;
        const int at = r.firstSet()->columnIndex(QStringLiteral("CUSCDE"));
        for (int i = 0; i < r.firstSet()->rowCount; ++i)
            codes << r.firstSet()->cell(i, at);
        EXPECT_EQ(codes, c.codes) << c.name;
    }
}

TEST_F(CustomerMasterTest, DeleteRemovesTheCustomerEverywhereWithItsLoginsOnly) {
    // Gives kCode a row in every kTables table plus a login and an L002 row, and gives kOther its
    // own login, so the delete can be checked to reach one customer only.
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kCode), true, false).done);
    admin().execute(QStringLiteral("INSERT INTO L009 (CUSCDE) VALUES (?)"), {kCode});
    admin().execute(QStringLiteral("INSERT INTO L010 (CUSCDE) VALUES (?)"), {kCode});
    admin().execute(QStringLiteral("INSERT INTO J117 (CUSCDE, CUSSLN) VALUES (?, 1)"), {kCode});
    admin().execute(QStringLiteral("INSERT INTO J118 (CUSCDE, CUSSLN, MATCDE) VALUES (?, 1, "
                                   "'10-1')"),
                    {kCode});
    admin().execute(QStringLiteral("INSERT INTO J119 (CUSCDE, CUSSLN, EXLSER) VALUES (?, 1, 1)"),
                    {kCode});
    ASSERT_TRUE(CustomerMaster::saveLogin(db(), staff(), kCode, "mr53x", "secret1").done);
    admin().execute(QStringLiteral("INSERT INTO L002 (USERID) VALUES ('mr53x')"));
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kOther), true, false).done);
    ASSERT_TRUE(CustomerMaster::saveLogin(db(), staff(), kOther, "mr53y", "secret1").done);

    // Department 102 is refused with its own message and the customer is still there.
    auto outcome = CustomerMaster::remove(db(), staff("102"), kCode);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, QStringLiteral("데이터 삭제는 전산팀에게 문의해 주세요."));
    EXPECT_EQ(rowsOf("L003", kCode), 1);

    outcome = CustomerMaster::remove(db(), staff(), kCode);
    ASSERT_TRUE(outcome.done) << outcome.message.toStdString();
    for (const QString& t : kTables)
        EXPECT_EQ(rowsOf(t, kCode), 0) << t.toStdString();
    // Logins are removed by the customer they belong to: mr53x goes from L001, L002 and J131,
    // while kOther's mr53y keeps its L001 row and its rights.
    for (const char* t : {"L001", "L002", "J131"})
        EXPECT_EQ(loginRows(t, "mr53x"), 0) << t;
    EXPECT_EQ(loginRows("L001", "mr53y"), 1);
    EXPECT_GT(loginRows("J131", "mr53y"), 0);
}

TEST_F(CustomerMasterTest, CustomerWithShipmentsIsKept) {
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kCode), true, false).done);
    admin().execute(QStringLiteral("INSERT INTO L111 (CUSCDE, DUNCDE) VALUES (?, 'QY53TEST01')"),
                    {kCode});
    // A single L111 row for the customer blocks the delete; the message points to an end date
    // instead, and nothing is removed, L005 included.
    const auto outcome = CustomerMaster::remove(db(), staff(), kCode);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, QStringLiteral("출고 자료가 있는 거래처는 삭제할 수 없습니다. "
                                              "서비스 종료일을 입력하세요."));
    EXPECT_EQ(rowsOf("L003", kCode), 1);
    EXPECT_EQ(rowsOf("L005", kCode), 1);
}

TEST_F(CustomerMasterTest, LoginIsCreatedWithTheTemplateRightsAndRenamedWithThem) {
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kCode), true, false).done);
    // Rights left under the new id by an earlier login are not inherited.
    admin().execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES "
                                   "('abd', '9999', '남은권한')"));
    // The id is trimmed, so " abc " is stored as abc with USERNM set to the id, and the password
    // is stored as a hash that VerifyPassword accepts.
    auto outcome = CustomerMaster::saveLogin(db(), staff(), kCode, " abc ", "secret1");
    ASSERT_TRUE(outcome.done) << outcome.message.toStdString();
    // A new login receives as many J131 rows as the template user 시스템코드 holds; the test compares
    // counts, not the rows themselves.
    const int templateRights = loginRows("J131", QStringLiteral("시스템코드"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM L001 WHERE CUSCDE = ?", {kCode}), 1);
    EXPECT_EQ(value("SELECT USERNM FROM L001 WHERE USERID = 'abc'", {}), QStringLiteral("abc"));
    const QString hash = value("SELECT PASSWD FROM L001 WHERE USERID = 'abc'", {});
    EXPECT_TRUE(VerifyPassword(QStringLiteral("secret1"), hash));
    EXPECT_EQ(loginRows("J131", "abc"), templateRights);
    EXPECT_EQ(CustomerMaster::loginOf(db(), kCode), QStringLiteral("abc"));

    // An empty password on an existing login renames it: the L001 row and the template rights move
    // from abc to abd, the rights left under abd beforehand are dropped, and the old hash is kept.
    outcome = CustomerMaster::saveLogin(db(), staff(), kCode, "abd", QString());
    ASSERT_TRUE(outcome.done) << outcome.message.toStdString();
    EXPECT_EQ(loginRows("L001", "abc"), 0);
    EXPECT_EQ(loginRows("J131", "abc"), 0);
    EXPECT_EQ(loginRows("J131", "abd"), templateRights);
    EXPECT_EQ(count("SELECT COUNT(*) FROM J131 WHERE USERID = 'abd' AND PRDLVL = '9999'", {}), 0);
    EXPECT_EQ(value("SELECT PASSWD FROM L001 WHERE USERID = 'abd'", {}), hash);
}

// One refused saveLogin call with the exact message expected.
struct LoginRefusal {
    const char* name;
    QString id;
    QString password;
    QString message;
};

TEST_F(CustomerMasterTest, LoginRefusalsChangeNothing) {
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kCode), true, false).done);
    // The duplicate text begins with the code of the customer that owns the id, QX00001 for
    // cust01, and with nothing for the staff id. A blank id is refused before the password, and a
    // password under six characters, empty included for a first login, is refused. The texts carry
    // a double and a trailing space and are compared exactly.
    const LoginRefusal cases[] = {
        {"another customer's id", "cust01", "secret1",
         "QX00001에 중복된 ID가  있습니다. 다른 이름으로 등록하세요 "},
        {"a staff id", "staff", "secret1", "에 중복된 ID가  있습니다. 다른 이름으로 등록하세요 "},
        {"empty id", "  ", "secret1", "아이디를 입력하세요."},
        {"short password", "abc", "12345", "암호는 6자 이상이어야 합니다."},
        {"new login without password", "abc", "", "암호는 6자 이상이어야 합니다."},
    };
    for (const auto& c : cases) {
        const auto outcome = CustomerMaster::saveLogin(db(), staff(), kCode, c.id, c.password);
        EXPECT_FALSE(outcome.done) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
        // No case may leave an L001 row for kCode, so each refusal comes before any write.
        EXPECT_EQ(count("SELECT COUNT(*) FROM L001 WHERE CUSCDE = ?", {kCode}), 0) << c.name;
    }
    // cust01 still belongs to QX00001, so the refused duplicate did not take it over.
    EXPECT_EQ(value("SELECT CUSCDE FROM L001 WHERE USERID = 'cust01'", {}),
              QStringLiteral("QX00001"));
}

// A customer session tied to one customer code, used to check that its login saves stay within
// that customer.
UserSession customerUser(const QString& code) {
    UserSession s;
    s.userId = QStringLiteral("cust3");
    s.kind = UserKind::Customer;
    s.customer = code;
    return s;
}

// A login renamed by letter case alone is the same login to the database: it keeps its rights
// and its password and takes the new spelling.
TEST_F(CustomerMasterTest, ALoginRenamedByLetterCaseKeepsItsRights) {
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kCode), true, false).done);
    ASSERT_TRUE(CustomerMaster::saveLogin(db(), staff(), kCode, "abc", "secret1").done);
    const int rights = loginRows("J131", QStringLiteral("abc"));
    ASSERT_GT(rights, 0);
    const QString hash = value("SELECT PASSWD FROM L001 WHERE CUSCDE = ?", {kCode});
    // The same login is renamed to ABC, to Abc and back to abc; each pass must keep the hash and
    // the number of rights.
    for (const char* id : {"ABC", "Abc", "abc"}) {
        SCOPED_TRACE(id);
        const auto outcome = CustomerMaster::saveLogin(db(), staff(), kCode, id, QString());
        ASSERT_TRUE(outcome.done) << outcome.message.toStdString();
        EXPECT_EQ(value("SELECT USERID FROM L001 WHERE CUSCDE = ?", {kCode}), id);
        EXPECT_EQ(value("SELECT PASSWD FROM L001 WHERE CUSCDE = ?", {kCode}), hash);
        EXPECT_EQ(loginRows("J131", id), rights);
        // The BINARY comparison matches exact case, so it shows the rights rows themselves now
        // carry the new spelling, which the plain loginRows count cannot tell apart.
        EXPECT_EQ(count("SELECT COUNT(*) FROM J131 WHERE BINARY USERID = ?", {id}), rights);
    }
}

// The login save names only a customer the user's list holds: another's login is refused at the
// rule with nothing written, the own saved, and staff save any customer's as before.
TEST_F(CustomerMasterTest, LoginSaveReachesOnlyTheUsersCustomers) {
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), record(kCode), true, false).done);
    auto other = record(kOther);
    other.insert("BIZSAB", QStringLiteral("41000001"));
    ASSERT_TRUE(CustomerMaster::save(db(), staff(), other, true, false).done);
    // kOther's login mr53y, its rights count and its hash are the baseline each refused save aimed
    // at kOther must leave unchanged.
    ASSERT_TRUE(CustomerMaster::saveLogin(db(), staff(), kOther, "mr53y", "secret1").done);
    const int rights = loginRows("J131", QStringLiteral("mr53y"));
    const QString hash = value("SELECT PASSWD FROM L001 WHERE USERID = 'mr53y'", {});
    // A customer user reaches only its own code and a branch user only customers of its agency,
    // refused with kSaveFirst and kOtherAgency respectively; staff in any department reach any
    // customer.
    const struct {
        const char* name;
        UserSession user;
        QString code;
        const char* id;
        QString refusal; // empty: saved
    } cases[] = {
        {"customer user, another's login", customerUser(kCode), kOther, "mr53a",
         CustomerMaster::kSaveFirst},
        {"customer user, a new login for another", customerUser(kOther), kCode, "mr53b",
         CustomerMaster::kSaveFirst},
        {"branch user, another agency's login", branch("30100011"), kOther, "mr53c",
         CustomerMaster::kOtherAgency},
        {"branch user without agency", branch(QString()), kCode, "mr53d",
         CustomerMaster::kOtherAgency},
        {"customer user, its own", customerUser(kCode), kCode, "mr53e", QString()},
        {"branch user, its agency's", branch("30100011"), kCode, "mr53f", QString()},
        {"staff, any customer", staff(QStringLiteral("102")), kOther, "mr53g", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = CustomerMaster::loginOf(db(), c.code);
        const auto outcome = CustomerMaster::saveLogin(db(), c.user, c.code, c.id, "secret2");
        EXPECT_EQ(outcome.done, c.refusal.isEmpty());
        EXPECT_EQ(outcome.message, c.refusal);
        // A saved case makes its id the customer's login, while a refused one leaves loginOf as it
        // was before the call.
        EXPECT_EQ(CustomerMaster::loginOf(db(), c.code), c.refusal.isEmpty() ? c.id : before);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(loginRows("L001", c.id), 0);
            EXPECT_EQ(loginRows("J131", c.id), 0);
        }
        // Only refusals aimed at kOther could touch mr53y, so only those check its rights and
        // hash.
        if (!c.refusal.isEmpty() && c.code == kOther) {
            EXPECT_EQ(loginRows("J131", QStringLiteral("mr53y")), rights);
            EXPECT_EQ(value("SELECT PASSWD FROM L001 WHERE USERID = 'mr53y'", {}), hash);
        }
    }
    // The staff case renamed kOther's mr53y to mr53g, and the full rights count carried over.
    EXPECT_EQ(loginRows("J131", QStringLiteral("mr53g")), rights);
}

} // namespace
