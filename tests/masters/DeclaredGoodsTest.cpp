// Declared goods without widgets: the declared name's limit, and the upload stored whole or not
// at all against the real data server.

#include "masters/DeclaredGoods.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Checks the declared-goods rules without a screen: the 32-character name limit, the upload that
// replaces a customer's items in one go or leaves them untouched, and which customer a user may
// list or upload for. Uploads and list queries run through db(), while seeding and reading back go
// through admin(). DeclaredGoodsScope adds two customers in two agencies, with codes sharing a
// prefix, on top of the base fixture's single QZ0056 row.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// 32 Hangul fit although they take 96 bytes in UTF-8, so the limit counts characters; a 33rd
// character fails.
TEST(DeclaredGoods, NamesUpTo32CharactersFit) {
    EXPECT_TRUE(DeclaredGoods::nameFits(QString(32, u'가')));
    EXPECT_FALSE(DeclaredGoods::nameFits(QString(33, u'A')));
}

class DeclaredGoodsDb : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears first, so a row left by an earlier run cannot change the expected lists.
        clear();
        admin().execute(QStringLiteral("INSERT INTO E105 (CUSCDE, ITMLST, HSCODE, ITMSIN) VALUES "
                                       "('QZ0056', 'Cream', '3304', 'COSMETIC')"));
    }
    void TearDown() override { clear(); }
    static void clear() {
        admin().execute(QStringLiteral("DELETE FROM E105 WHERE CUSCDE = 'QZ0056'"));
    }
    // Returns QZ0056's rows as item|HS code|name, ordered by item.
    static QStringList stored() {
        const ExecResult r = admin().execute(QStringLiteral(
            "SELECT CONCAT_WS('|', ITMLST, HSCODE, ITMSIN) FROM E105 WHERE CUSCDE = 'QZ0056' "
            "ORDER BY ITMLST"));
        QStringList rows;
        for (int i = 0; i < r.firstSet()->rowCount; ++i)
            rows << r.firstSet()->cell(i, 0);
        return rows;
    }
};

// Upload rows carry their sheet row numbers. The seeded Cream|3304|COSMETIC is replaced, the two
// Soap rows collapse into the later one, and its 32-character name is accepted.
TEST_F(DeclaredGoodsDb, RowsReplaceTheCustomersItemsAndTheLaterRowWins) {
    const auto outcome = DeclaredGoods::upload(db(), QStringLiteral("QZ0056"),
                                               {{1, "Cream", "330499", "SKIN CREAM"},
                                                {2, "Soap", "3401", "SOAP"},
                                                {3, "Soap", "340111", QString(32, u'S')}});
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.message, QStringLiteral("완료 되었습니다."));
    EXPECT_EQ(stored(), (QStringList{"Cream|330499|SKIN CREAM",
                                     QStringLiteral("Soap|340111|") + QString(32, u'S')}));
}

// A blank customer is refused like an empty one. Each too-long name is reported on its own line by
// its sheet row number, 2 and 4, and the valid row 1 is not stored either.
TEST_F(DeclaredGoodsDb, RefusalsAndFailuresLeaveTheTableAsItWas) {
    const QStringList before = stored();
    const struct {
        const char* what;
        const char* customer;
        QList<DeclaredGoods::Row> rows;
        QString message;
    } cases[] = {
        {"no customer", " ", {{1, "Soap", "3401", "SOAP"}}, "거래처 코드를 등록해 주세요.."},
        {"names too long",
         "QZ0056",
         {{1, "Soap", "3401", "SOAP"},
          {2, "Gel", "", QString(33, u'G')},
          {4, "Oil", "", QString(40, u'O')}},
         "2행: 신고용 상품명은 32 글자 이내여야 합니다.\n4행: 신고용 상품명은 32 글자 이내여야 "
         "합니다."},
        // The item text is longer than its column: the write fails after the first row.
        {"a failure mid-write",
         "QZ0056",
         {{1, "Cream", "1", "CHANGED"}, {2, QString(300, u'x'), "", "LONG"}},
         "데이타 저장중 에러 발생."},
    };
    // Every case must leave the seeded Cream|3304|COSMETIC as it was, including the mid-write
    // failure, where row 1 had already been written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto outcome = DeclaredGoods::upload(db(), QString::fromLatin1(c.customer), c.rows);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(stored(), before);
    }
}

// Two customers, the second's code beginning with the first's, in two agencies.
class DeclaredGoodsScope : public DeclaredGoodsDb {
protected:
    // QZ00561 also gets a row with an empty item, which no listing may show.
    void SetUp() override {
        DeclaredGoodsDb::SetUp();
        admin().execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES "
                                       "('QZ0056', 'A', 'QZ56A'), ('QZ00561', 'B', 'QZ56B')"));
        admin().execute(QStringLiteral("INSERT INTO E105 (CUSCDE, ITMLST, HSCODE, ITMSIN) VALUES "
                                       "('QZ00561', 'Shirt', '610910', 'T-SHIRT'), "
                                       "('QZ00561', '', '', 'NEVER LISTED')"));
    }
    // Removes the scope's rows before the base fixture clears QZ0056.
    void TearDown() override {
        admin().execute(QStringLiteral("DELETE FROM E105 WHERE CUSCDE = 'QZ00561'"));
        admin().execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE IN ('QZ0056', 'QZ00561')"));
        DeclaredGoodsDb::TearDown();
    }
    // key is the customer code for a customer user and the agency for a branch user; an employee
    // ignores it.
    static UserSession user(const QString& kind, const char* key = "") {
        UserSession s;
        s.kind = kind;
        if (kind == UserKind::Customer) s.customer = QString::fromLatin1(key);
        if (kind == UserKind::Branch) s.agency = QString::fromLatin1(key);
        return s;
    }
};

// listQuery yields SQL and parameters. Wrapping them as a derived table lets every case compare
// the same four columns, with a missing KORITM reading as empty.
TEST_F(DeclaredGoodsScope, TheListKeepsToTheUsersCustomers) {
    const struct {
        const char* what;
        UserSession user;
        const char* typed;
        QStringList listed;
    } cases[] = {
        {"a customer user", user(UserKind::Customer, "QZ0056"), "", {"QZ0056|Cream|3304|"}},
        {"a customer user typing another code",
         user(UserKind::Customer, "QZ0056"),
         "QZ00561",
         {"QZ0056|Cream|3304|"}},
        {"a branch user with nothing typed",
         user(UserKind::Branch, "QZ56A"),
         "",
         {"QZ0056|Cream|3304|"}},
        {"a branch user typing another agency's customer",
         user(UserKind::Branch, "QZ56A"),
         "QZ00561",
         {}},
        {"staff typing a code", user(UserKind::Employee), "QZ0056", {"QZ0056|Cream|3304|"}},
        {"staff typing the longer code",
         user(UserKind::Employee),
         "QZ00561",
         {QStringLiteral("QZ00561|Shirt|610910|면제 티셔츠")}},
    };
    // A customer user sees its own rows whatever is typed. A branch user sees its agency's
    // customers and nothing for another agency's. Staff typing QZ00561 get only Shirt, not
    // QZ0056's Cream and not the empty-item row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DeclaredGoods::Query q =
            DeclaredGoods::listQuery(c.user, QString::fromLatin1(c.typed));
        const ExecResult r = db().execute(
            QStringLiteral(
                "SELECT CONCAT_WS('|', CUSCDE, ITMLST, HSCODE, IFNULL(KORITM, '')) FROM (") +
                q.sql + QStringLiteral(") L"),
            q.params);
        QStringList listed;
        for (int i = 0; i < r.firstSet()->rowCount; ++i)
            listed << r.firstSet()->cell(i, 0);
        EXPECT_EQ(listed, c.listed);
    }
}

// A customer user uploads for its own code whatever it types. A branch user uploads only for a
// typed customer within its agency, and for none without an agency. Staff upload for the typed
// code trimmed of spaces. Every other case gives an empty code.
TEST_F(DeclaredGoodsScope, AnUploadWritesForTheUsersCustomerOnly) {
    const struct {
        const char* what;
        UserSession user;
        const char* typed;
        const char* customer;
    } cases[] = {
        {"a customer user", user(UserKind::Customer, "QZ0056"), "QZ00561", "QZ0056"},
        {"a branch user's customer", user(UserKind::Branch, "QZ56A"), "QZ0056", "QZ0056"},
        {"another agency's customer", user(UserKind::Branch, "QZ56A"), "QZ00561", ""},
        {"a branch user without an agency", user(UserKind::Branch), "QZ0056", ""},
        {"staff", user(UserKind::Employee), " QZ00561 ", "QZ00561"},
        {"nothing typed", user(UserKind::Employee), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DeclaredGoods::uploadCustomer(db(), c.user, QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.customer));
    }
}

} // namespace
