// Login accounts against the real data server: create with the template's rights, rename with
// the rights and the password kept, the password stored only as a verifiable hash, removal, and
// the refusals that change nothing.

#include "masters/LoginAccounts.h"
#include "shell/rules/PasswordHash.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Registers the rules environment once for the whole test binary.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// The template whose rights create copies to a new login. Its MR52 prefix makes clear() remove its
// rows too.
const QString kTemplate = QStringLiteral("MR52TPL");

// Runs a query as admin and returns the first column of the first result set, sorted so
// comparisons ignore row order. It returns an empty list when there is no result set.
QStringList column(const QString& sql, const QList<SqlValue>& params) {
    const ExecResult r = admin().execute(sql, params);
    QStringList values;
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i)
            values << rs->cell(i, 0);
    values.sort();
    return values;
}

// Returns an empty string both for an empty column and for a missing row, because value(0) on an
// empty list is empty.
QString storedPassword(const QString& id) {
    return column(QStringLiteral("SELECT PASSWD FROM L001 WHERE USERID = ?"), {id}).value(0);
}

QStringList rightsOf(const QString& id) {
    return column(QStringLiteral("SELECT PRDLVL FROM J131 WHERE USERID = ?"), {id});
}

// The table name is spliced in with arg, so only the fixed names used here are passed to it.
bool exists(const QString& table, const QString& id) {
    return !column(QStringLiteral("SELECT USERID FROM %1 WHERE USERID = ?").arg(table), {id})
                .isEmpty();
}

class LoginAccountsTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    // Removes every MR52 id from the login, L002 and rights tables, both before and after each
    // test.
    static void clear() {
        for (const char* table : {"L001", "L002", "J131"})
            admin().execute(QStringLiteral("DELETE FROM %1 WHERE USERID LIKE 'MR52%'")
                                .arg(QLatin1String(table)));
    }
    // Builds an account with a fixed name and customer. The id is taken as given, spaces and
    // letter case included.
    static LoginAccounts::Account account(const QString& id) {
        return {.userId = id, .name = QStringLiteral("시험사용자"), .customer = "QX00001"};
    }
};

TEST_F(LoginAccountsTest, CreateCopiesTheTemplatesRightsAndStoresAHash) {
    admin().execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES "
                                   "('MR52TPL', '01', '주문관리'), ('MR52TPL', '0101', '주문')"));
    // The id is passed with spaces around it, and the rights are then found under "MR52A". This
    // shows that create trims the id.
    const auto outcome = LoginAccounts::create(db(), account(QStringLiteral("  MR52A ")),
                                               QStringLiteral("secret1"), kTemplate);
    ASSERT_TRUE(outcome.done) << outcome.message.toStdString();
    EXPECT_EQ(rightsOf(QStringLiteral("MR52A")), (QStringList{"01", "0101"}));
    const QString stored = storedPassword(QStringLiteral("MR52A"));
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("secret1"), stored));
    // The template keeps its own rights, so they are copied, not moved.
    EXPECT_EQ(rightsOf(kTemplate), (QStringList{"01", "0101"}));
}

TEST_F(LoginAccountsTest, CreateWithoutPasswordLeavesItEmpty) {
    ASSERT_TRUE(
        LoginAccounts::create(db(), account(QStringLiteral("MR52B")), QString(), kTemplate).done);
    // The done flag rules out a missing row, so the empty result here means the column itself is
    // empty.
    EXPECT_EQ(storedPassword(QStringLiteral("MR52B")), QString());
}

// One refused create: the id and password given, the expected message, and the field named for the
// focus.
struct Refusal {
    const char* name;
    QString id;
    QString password;
    QString message;
    QString focus;
};

class CreateRefusals : public LoginAccountsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CreateRefusals, WriteNothing) {
    // MR52USED is in use before every refusal case.
    admin().execute(
        QStringLiteral("INSERT INTO L001 (USERID, USERNM) VALUES ('MR52USED', '사용')"));
    const Refusal& c = GetParam();
    const auto outcome = LoginAccounts::create(db(), account(c.id), c.password, kTemplate);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.focus, c.focus);
    // Only the login inserted above remains, so no refusal writes a login row.
    EXPECT_EQ(column(QStringLiteral("SELECT USERID FROM L001 WHERE USERID LIKE 'MR52%'"), {}),
              QStringList{"MR52USED"});
}

// A blank id counts as empty, five characters falls below the six-character minimum, and MR52USED
// is already taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateRefusals,
    ::testing::Values(
        Refusal{"EmptyId", "   ", "secret1", "USERID 은(는) 필수 입력항목입니다.\r재입력 하십시요",
                "USERID"},
        Refusal{"ShortPassword", "MR52C", "12345", "암호는 6자 이상이어야 합니다.", "PASSWD"},
        Refusal{"IdInUse", "MR52USED", "secret1", "이미 사용하는 ID 입니다.", "USERID"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginAccountsTest, RenameMovesTheRightsAndKeepsThePassword) {
    ASSERT_TRUE(LoginAccounts::create(db(), account(QStringLiteral("MR52OLD")),
                                      QStringLiteral("secret1"), kTemplate)
                    .done);
    admin().execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES "
                                   "('MR52OLD', '02', '송장출력')"));
    // The stored hash is captured before the rename. Comparing it afterwards shows the password
    // was carried over, not hashed again.
    const QString stored = storedPassword(QStringLiteral("MR52OLD"));
    ASSERT_TRUE(
        LoginAccounts::rename(db(), QStringLiteral("MR52OLD"), QStringLiteral("MR52NEW")).done);
    EXPECT_FALSE(exists(QStringLiteral("L001"), QStringLiteral("MR52OLD")));
    EXPECT_EQ(storedPassword(QStringLiteral("MR52NEW")), stored);
    // Only the right added after create is expected, because the template has no rights in this
    // test.
    EXPECT_EQ(rightsOf(QStringLiteral("MR52NEW")), QStringList{"02"});
    EXPECT_TRUE(rightsOf(QStringLiteral("MR52OLD")).isEmpty());
}

TEST_F(LoginAccountsTest, RenameToAnIdInUseChangesNothing) {
    admin().execute(QStringLiteral("INSERT INTO L001 (USERID, USERNM) VALUES "
                                   "('MR52X', 'x'), ('MR52Y', 'y')"));
    admin().execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES "
                                   "('MR52X', '02', '송장출력')"));
    const auto outcome =
        LoginAccounts::rename(db(), QStringLiteral("MR52X"), QStringLiteral("MR52Y"));
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, QStringLiteral("이미 사용하는 ID 입니다."));
    // The refused rename leaves X's rights in place and gives none to Y.
    EXPECT_EQ(rightsOf(QStringLiteral("MR52X")), QStringList{"02"});
    EXPECT_TRUE(rightsOf(QStringLiteral("MR52Y")).isEmpty());
}

TEST_F(LoginAccountsTest, SetPasswordStoresAHashAndAnEmptyOneKeepsIt) {
    ASSERT_TRUE(LoginAccounts::create(db(), account(QStringLiteral("MR52P")),
                                      QStringLiteral("first11"), kTemplate)
                    .done);
    ASSERT_TRUE(
        LoginAccounts::setPassword(db(), QStringLiteral("MR52P"), QStringLiteral("second2")).done);
    const QString stored = storedPassword(QStringLiteral("MR52P"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("second2"), stored));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("first11"), stored));
    // An empty password leaves the stored hash as it was.
    ASSERT_TRUE(LoginAccounts::setPassword(db(), QStringLiteral("MR52P"), QString()).done);
    EXPECT_EQ(storedPassword(QStringLiteral("MR52P")), stored);
    // A password that is too short gets the same message as in create, and the hash stays the
    // same.
    const auto shortOne =
        LoginAccounts::setPassword(db(), QStringLiteral("MR52P"), QStringLiteral("abc"));
    EXPECT_EQ(shortOne.message, QStringLiteral("암호는 6자 이상이어야 합니다."));
    EXPECT_EQ(storedPassword(QStringLiteral("MR52P")), stored);
}

TEST_F(LoginAccountsTest, RemoveTakesTheLoginItsL002AndItsRights) {
    ASSERT_TRUE(
        LoginAccounts::create(db(), account(QStringLiteral("MR52R")), QString(), kTemplate).done);
    admin().execute(QStringLiteral("INSERT INTO L002 (USERID) VALUES ('MR52R')"));
    admin().execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES "
                                   "('MR52R', '02', '송장출력')"));
    // The leading space is trimmed before the rows are matched.
    ASSERT_TRUE(LoginAccounts::remove(db(), QStringLiteral(" MR52R")).done);
    for (const QString table : {"L001", "L002", "J131"})
        EXPECT_FALSE(exists(table, QStringLiteral("MR52R"))) << table.toStdString();
}

TEST_F(LoginAccountsTest, SaveRowUpdatesInPlaceAndStoresOnlyATypedPassword) {
    // An empty previous id makes saveRow create the login, with the typed password stored as a
    // hash.
    ASSERT_TRUE(LoginAccounts::saveRow(db(), account(QStringLiteral("MR52S")), QString(),
                                       QStringLiteral("secret1"))
                    .done);
    const QString stored = storedPassword(QStringLiteral("MR52S"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("secret1"), stored));
    admin().execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES "
                                   "('MR52S', '02', '송장출력')"));
    LoginAccounts::Account renamed = account(QStringLiteral("MR52T"));
    renamed.name = QStringLiteral("바뀐이름");
    // With a previous id, saveRow renames the login, updates the name and moves the rights. The
    // empty password keeps the stored hash.
    ASSERT_TRUE(LoginAccounts::saveRow(db(), renamed, QStringLiteral("MR52S"), QString()).done);
    EXPECT_EQ(storedPassword(QStringLiteral("MR52T")), stored);
    EXPECT_EQ(column(QStringLiteral("SELECT USERNM FROM L001 WHERE USERID = ?"), {"MR52T"}),
              QStringList{"바뀐이름"});
    EXPECT_EQ(rightsOf(QStringLiteral("MR52T")), QStringList{"02"});
    EXPECT_FALSE(exists(QStringLiteral("L001"), QStringLiteral("MR52S")));
}

// Ids compare as the L001 key does, without letter case: a login renamed by case alone keeps its
// rights and password and takes the new spelling, while another login's id in another case is
// still in use.
TEST_F(LoginAccountsTest, RenamesByLetterCaseKeepTheLoginWhole) {
    // Both ways of renaming run through the same checks.
    const struct {
        const char* name;
        std::function<LoginAccounts::Outcome(const QString& from, const QString& to)> rename;
    } paths[] = {
        {"rename", [](const QString& from,
                      const QString& to) { return LoginAccounts::rename(db(), from, to); }},
        {"user screen row",
         [](const QString& from, const QString& to) {
             return LoginAccounts::saveRow(db(), account(to), from, QString());
         }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.name);
        // Each path starts from no MR52 rows, because the first path leaves mr52Case behind.
        clear();
        ASSERT_TRUE(LoginAccounts::create(db(), account(QStringLiteral("MR52CASE")),
                                          QStringLiteral("secret1"), kTemplate)
                        .done);
        admin().execute(QStringLiteral("INSERT INTO L001 (USERID, USERNM) VALUES ('MR52Y', 'y')"));
        admin().execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES "
                                       "('MR52CASE', '02', '송장출력'), ('MR52CASE', '03', "
                                       "'집하')"));
        const QString stored = storedPassword(QStringLiteral("MR52CASE"));

        // The new id differs from the old one only in letter case.
        const auto outcome = p.rename(QStringLiteral("MR52CASE"), QStringLiteral("mr52Case"));
        ASSERT_TRUE(outcome.done) << outcome.message.toStdString();
        // One login row and both rights rows now carry the new spelling.
        EXPECT_EQ(column(QStringLiteral("SELECT USERID FROM L001 WHERE USERID LIKE 'MR52C%'"), {}),
                  QStringList{"mr52Case"});
        EXPECT_EQ(column(QStringLiteral("SELECT USERID FROM J131 WHERE USERID LIKE 'MR52C%'"), {}),
                  (QStringList{"mr52Case", "mr52Case"}));
        EXPECT_EQ(storedPassword(QStringLiteral("mr52Case")), stored);

        // mr52y differs from the existing MR52Y only in case, so it counts as in use and nothing
        // moves.
        const auto taken = p.rename(QStringLiteral("mr52Case"), QStringLiteral("mr52y"));
        EXPECT_FALSE(taken.done);
        EXPECT_EQ(taken.message, QStringLiteral("이미 사용하는 ID 입니다."));
        EXPECT_EQ(rightsOf(QStringLiteral("mr52Case")), (QStringList{"02", "03"}));
        EXPECT_TRUE(rightsOf(QStringLiteral("MR52Y")).isEmpty());
    }
}

} // namespace
