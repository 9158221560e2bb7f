// Gift items without widgets, against the real data server: serials, the stored forms of names
// and prices, the required fields, the delete as one whole, and who sees which customers' items.

#include "masters/GiftItems.h"
#include "platform/RemoteConnection.h"
#include "tests/support/DeadlockTrap.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Registers the rules environment, which provides db(), trans() and admin().
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// Every customer code here begins with GF57, which is what SetUp's deletes match.
const QString kCus = QStringLiteral("GF57A");
const UserSession kStaff{.kind = UserKind::Employee};

// Serial 0 is passed in and add() assigns the real one. The URL holds a comma so the
// name-sanitising check can show URLs are stored as typed.
GiftItems::Item item(const QString& title, const QString& price = QStringLiteral("1")) {
    return {kCus,
            0,
            title,
            QStringLiteral("현지"),
            QStringLiteral("English"),
            QStringLiteral("http://x/p?a=1,2"),
            QStringLiteral("USD"),
            Decimal::fromText(price),
            QStringLiteral("Y")};
}

class GiftDb : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears both items and customers of the GF57 codes. TearDown repeats this, so rows stay
        // out of the shared data even after a failure.
        admin().execute(QStringLiteral("DELETE FROM A111 WHERE CUSCDE LIKE 'GF57%'"));
        admin().execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'GF57%'"));
    }
    void TearDown() override { SetUp(); }
    // Yields the first cell, or an empty string when there is no result set or no row.
    static QString cell(const QString& sql, const QList<SqlValue>& params) {
        const ExecResult r = admin().execute(sql, params);
        return r.firstSet() && r.firstSet()->rowCount ? r.firstSet()->cell(0, 0) : QString();
    }
};

TEST_F(GiftDb, SerialsStartAtOneAndFollowTheHighest) {
    EXPECT_EQ(GiftItems::add(db(), kStaff, item(QStringLiteral("첫"))).serial, 1);
    for (int serial : {2, 5})
        admin().execute(QStringLiteral("INSERT INTO A111 (CUSCDE, ADMSLN, TITLES) VALUES (?, ?, "
                                       "'x')"),
                        {kCus, serial});
    // After direct rows 2 and 5 beside serial 1, the next serial is 6, the highest plus one.
    // Counting rows would give 4.
    EXPECT_EQ(GiftItems::add(db(), kStaff, item(QStringLiteral("다음"))).serial, 6);
}

TEST_F(GiftDb, TwoRacingRegistrationsGetDistinctSerials) {
    QList<int> a, b;
    // Two connections, trans() in a thread and db() here, each register 15 items at the same time.
    std::thread other([&] {
        for (int i = 0; i < 15; ++i)
            a << GiftItems::add(trans(), kStaff, item(QStringLiteral("갑"))).serial;
    });
    for (int i = 0; i < 15; ++i)
        b << GiftItems::add(db(), kStaff, item(QStringLiteral("을"))).serial;
    other.join();
    QList<int> all = a + b;
    std::sort(all.begin(), all.end());
    // After sorting, adjacent_find finds no equal neighbours, so all 30 serials differ. The count
    // of 30 shows every add stored its row.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_FALSE(all.contains(0));
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM A111 WHERE CUSCDE = ?"), {kCus}),
              QStringLiteral("30"));
}

// The database chose the registration as a deadlock's victim: it is drawn again, not refused.
TEST_F(GiftDb, ADeadlockedRegistrationIsDrawnAgain) {
    // The trap makes the insert matching the condition a deadlock victim once, after arm().
    DeadlockTrap trap(admin(), QStringLiteral("A111"), QStringLiteral("NEW.CUSCDE = 'GF57A'"));
    trap.arm();
    const GiftItems::Outcome done = GiftItems::add(db(), kStaff, item(QStringLiteral("교착")));
    EXPECT_TRUE(trap.sprung()) << trap.failure().toStdString();
    EXPECT_TRUE(done.done) << done.message.toStdString();
    // Serial 1 and a single row show that the retried registration left nothing behind from the
    // failed attempt.
    EXPECT_EQ(done.serial, 1);
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM A111 WHERE CUSCDE = ?"), {kCus}),
              QStringLiteral("1"));
}

TEST_F(GiftDb, NamesSanitisedUrlAsTypedPriceToTwoDecimals) {
    const GiftItems::Outcome done =
        GiftItems::add(db(), kStaff, item(QStringLiteral("선물,세트'A"), QStringLiteral("1.235")));
    ASSERT_TRUE(done.done);
    const ExecResult r = admin().execute(
        QStringLiteral("SELECT TITLES, ITMURL, ITMAMT FROM A111 WHERE CUSCDE = ?"), {kCus});
    // In the stored title the comma becomes U+FF0C and the apostrophe U+2032, while the URL keeps
    // its comma. The price 1.235 is stored as 1.24.
    EXPECT_EQ(r.firstSet()->cell(0, 0), QStringLiteral("선물\uFF0C세트\u2032A"));
    EXPECT_EQ(r.firstSet()->cell(0, 1), QStringLiteral("http://x/p?a=1,2"));
    EXPECT_EQ(r.firstSet()->cell(0, 2), QStringLiteral("1.24"));
}

struct RequiredCase {
    const char* name;
    const char* title;
    const char* local;
    const char* english;
    const char* message;
    GiftItems::Field focus;
};

class Required : public GiftDb, public ::testing::WithParamInterface<RequiredCase> {};

TEST_P(Required, InOrderWithFocusAndNothingStored) {
    // The test's title, local and English names replace the item's own. Whitespace-only values
    // count as empty.
    GiftItems::Item i = item(QString::fromUtf8(GetParam().title));
    i.localName = QString::fromUtf8(GetParam().local);
    i.englishName = QString::fromUtf8(GetParam().english);
    const GiftItems::Outcome o = GiftItems::add(db(), kStaff, i);
    EXPECT_FALSE(o.done);
    EXPECT_EQ(o.message, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(o.focus, GetParam().focus);
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM A111 WHERE CUSCDE = ?"), {kCus}),
              QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Required,
    ::testing::Values(RequiredCase{"AllEmpty", " ", "", "", "타이틀을 등록해 주세요.",
                                   GiftItems::Field::Title},
                      RequiredCase{"NoLocal", "T", "  ", "", "현지 상품명을  등록해 주세요.",
                                   GiftItems::Field::LocalName},
                      RequiredCase{"NoEnglish", "T", "L", " ", "영문 상품명을  등록해 주세요.",
                                   GiftItems::Field::EnglishName}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftDb, AFailingDeleteLeavesEveryRow) {
    for (int i = 0; i < 3; ++i)
        GiftItems::add(db(), kStaff, item(QStringLiteral("지움")));
    // The trigger refuses the second delete after the first went through.
    admin().execute(QStringLiteral("DROP TRIGGER IF EXISTS GF57_REFUSE"));
    admin().execute(QStringLiteral(
        "CREATE TRIGGER GF57_REFUSE BEFORE DELETE ON A111 FOR EACH ROW BEGIN IF OLD.CUSCDE = "
        "'GF57A' AND OLD.ADMSLN = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no'; END IF; "
        "END"));
    // The keys run 3, 2, 1, so serial 3 is deleted before serial 2 is refused. A count of 3
    // afterwards shows the whole delete was undone.
    const GiftItems::Outcome o = GiftItems::remove(db(), kStaff, {{kCus, 3}, {kCus, 2}, {kCus, 1}});
    // The trigger is dropped right after the call, before any expectation can stop the test.
    admin().execute(QStringLiteral("DROP TRIGGER GF57_REFUSE"));
    EXPECT_FALSE(o.done);
    EXPECT_EQ(o.message, QStringLiteral("db 갱신중에 에러가 발생하였습니다.."));
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM A111 WHERE CUSCDE = ?"), {kCus}),
              QStringLiteral("3"));
    const GiftItems::Outcome all = GiftItems::remove(db(), kStaff, {{kCus, 3}, {kCus, 2}});
    EXPECT_TRUE(all.done);
    EXPECT_EQ(all.message, QStringLiteral("완료 되었습니다."));
    // An empty key list also reports completion.
    EXPECT_EQ(GiftItems::remove(db(), kStaff, {}).message, QStringLiteral("완료 되었습니다."));
}

TEST_F(GiftDb, CustomerFixedAndBranchLimitedToItsCustomers) {
    admin().execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES ('GF57A', "
                                   "'가', '41000001'), ('GF57B', '나', '30100011')"));
    GiftItems::add(db(), kStaff, item(QStringLiteral("가선물")));
    GiftItems::Item other = item(QStringLiteral("나선물"));
    other.customer = QStringLiteral("GF57B");
    GiftItems::add(db(), kStaff, other);
    // Only GF57 codes are kept, because the shared data holds other customers' items too.
    auto customers = [](const GiftItems::Found& f) {
        QStringList c;
        for (const auto& i : f.items)
            if (i.customer.startsWith(QLatin1String("GF57"))) c << i.customer;
        return c;
    };
    const UserSession customer{.kind = UserKind::Customer, .customer = QStringLiteral("GF57B")};
    EXPECT_EQ(GiftItems::fixedCustomer(customer), QStringLiteral("GF57B"));
    // A customer session is pinned to its own customer. Asking for GF57A still returns only GF57B.
    EXPECT_EQ(customers(GiftItems::find(db(), customer, QStringLiteral("GF57A"))),
              QStringList{QStringLiteral("GF57B")});
    // A branch session sees the customers whose BIZSAB equals its agency. GF57B's belongs to
    // another agency, so that find comes back empty.
    const UserSession branch{.kind = UserKind::Branch, .agency = QStringLiteral("41000001")};
    EXPECT_EQ(customers(GiftItems::find(db(), branch, QString())),
              QStringList{QStringLiteral("GF57A")});
    EXPECT_TRUE(GiftItems::find(db(), branch, QStringLiteral("GF57B")).items.isEmpty());
    const UserSession staff{.kind = UserKind::Employee};
    const GiftItems::Found all = GiftItems::find(db(), staff, QString());
    EXPECT_EQ(customers(all), (QStringList{QStringLiteral("GF57A"), QStringLiteral("GF57B")}));
    EXPECT_EQ(all.count, all.items.size());
}

// A registration names only a customer the user's list holds: another's is refused at the rule
// with nothing written, the own accepted, and staff register for any code as before.
TEST_F(GiftDb, RegistrationReachesOnlyTheUsersCustomers) {
    admin().execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES ('GF57A', "
                                   "'가', '41000001'), ('GF57B', '나', '30100011'), "
                                   "('GF57C', '다', '')"));
    const UserSession customerB{.kind = UserKind::Customer, .customer = QStringLiteral("GF57B")};
    const UserSession branchA{.kind = UserKind::Branch,
                              .department = QStringLiteral("701"),
                              .agency = QStringLiteral("41000001")};
    const UserSession branchWithoutAgency{.kind = UserKind::Branch,
                                          .department = QStringLiteral("701")};
    const struct {
        const char* name;
        UserSession user;
        const char* customer;
        bool done;
    } cases[] = {
        {"customer user, another customer", customerB, "GF57A", false},
        {"customer user, its own", customerB, "GF57B", true},
        {"branch user, another agency's", branchA, "GF57B", false},
        {"branch user, its agency's", branchA, "GF57A", true},
        {"branch user without agency, a customer without one", branchWithoutAgency, "GF57C", false},
        {"staff, any customer", kStaff, "GF57C", true},
        {"staff, a code not stored", kStaff, "GF57D", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = QString::fromLatin1(c.customer);
        // The count is taken per case, because earlier cases add rows for the same codes.
        const QString before =
            cell(QStringLiteral("SELECT COUNT(*) FROM A111 WHERE CUSCDE = ?"), {code});
        GiftItems::Item i = item(QStringLiteral("범위"));
        i.customer = code;
        const GiftItems::Outcome o = GiftItems::add(db(), c.user, i);
        EXPECT_EQ(o.done, c.done);
        EXPECT_EQ(o.message, c.done ? QString() : QStringLiteral("업체코드를 등록해 주세요."));
        EXPECT_EQ(
            cell(QStringLiteral("SELECT COUNT(*) FROM A111 WHERE CUSCDE = ?"), {code}).toInt(),
            before.toInt() + (c.done ? 1 : 0));
    }
}

TEST_F(GiftDb, DeletingReachesOnlyTheUsersCustomers) {
    admin().execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES ('GF57E', "
                                   "'가', '41000001'), ('GF57F', '나', '30100011')"));
    const UserSession customerB{.kind = UserKind::Customer, .customer = QStringLiteral("GF57F")};
    const UserSession branchA{.kind = UserKind::Branch,
                              .department = QStringLiteral("701"),
                              .agency = QStringLiteral("41000001")};
    const struct {
        const char* name;
        UserSession user;
        QList<const char*> customers; // one item of each is marked
        bool done;
    } cases[] = {
        {"customer user, another's among its own", customerB, {"GF57F", "GF57E"}, false},
        {"customer user, its own", customerB, {"GF57F"}, true},
        {"branch user, another agency's", branchA, {"GF57F"}, false},
        {"branch user, its agency's", branchA, {"GF57E"}, true},
        {"staff, any customer", kStaff, {"GF57E", "GF57F"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QPair<QString, int>> keys;
        for (const char* customer : c.customers) {
            GiftItems::Item i = item(QStringLiteral("지움"));
            i.customer = QString::fromLatin1(customer);
            // Items are registered as staff, so the setup never depends on the user under test.
            // Only the remove runs as that user.
            keys << qMakePair(i.customer, GiftItems::add(db(), kStaff, i).serial);
        }
        const GiftItems::Outcome o = GiftItems::remove(db(), c.user, keys);
        EXPECT_EQ(o.done, c.done);
        // A list holding even one other customer's item refuses all of it, with the same message
        // as a refused registration, and every row remains.
        EXPECT_EQ(o.message, c.done ? QStringLiteral("완료 되었습니다.")
                                    : QStringLiteral("업체코드를 등록해 주세요."));
        for (const auto& [customer, serial] : keys)
            EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM A111 WHERE CUSCDE = ? AND "
                                          "ADMSLN = ?"),
                           {customer, serial})
                          .toInt(),
                      c.done ? 0 : 1);
    }
}

} // namespace
