// Countries without widgets: the list, the delete and key change refused for codes that shipments
// or service aliases name, the columns' full lengths, and the order load's reading of aliases
// saved here, against the real data server.

#include "masters/Countries.h"
#include "intake/OrderRoutines.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Tests Countries' list query, its delete, its key-change check and the order load's alias lookup
// against the data server. Each test first adds Q1 (named by nothing), Q2 (named by shipment
// MR56TEST in L111) and Q3 (named by a service alias row in R003), and clear() deletes them before
// and after each test. Delete and key change share one refusal message, and the alias test stores
// full-length values and resolves them through wf_find_GUKGAA.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

class CountriesDb : public ::testing::Test {
protected:
    void SetUp() override {
        clear();
        admin().execute(
            QStringLiteral("INSERT INTO R001 (GUKGAA, GUKNME, ENGNME, GUKBUL) VALUES "
                           "('Q1', '빈나라', 'EMPTY', ''), ('Q2', '배송나라', 'SHIPPED', ''), "
                           "('Q3', '별칭나라', 'ALIASED', '')"));
        admin().execute(
            QStringLiteral("INSERT INTO L111 (DUNCDE, GUKGAA) VALUES ('MR56TEST', 'Q2')"));
        admin().execute(QStringLiteral(
            "INSERT INTO R003 (CUSCDE, GUKGAA, SERGBN) VALUES ('QX00001', 'Q3', '01')"));
    }
    void TearDown() override { clear(); }
    static void clear() {
        // The rows naming the Q codes are deleted before the countries themselves.
        admin().execute(QStringLiteral("DELETE FROM L111 WHERE DUNCDE = 'MR56TEST'"));
        admin().execute(QStringLiteral("DELETE FROM R003 WHERE GUKGAA LIKE 'Q_'"));
        admin().execute(QStringLiteral("DELETE FROM R001 WHERE GUKGAA LIKE 'Q_'"));
    }
    static bool exists(const QString& code) {
        const ExecResult r =
            admin().execute(QStringLiteral("SELECT GUKGAA FROM R001 WHERE GUKGAA = ?"), {code});
        return r.firstSet() && r.firstSet()->rowCount > 0;
    }
};

TEST_F(CountriesDb, ListShowsEveryCountryOrTheOneCode) {
    const auto all = Countries::listQuery(QString());
    const ExecResult every = db().execute(all.sql, all.params);
    // At least four rows: the three Q countries and at least one country already on the server.
    EXPECT_GE(every.firstSet()->rowCount, 4);
    const auto one = Countries::listQuery(QStringLiteral("Q2"));
    const ExecResult r = db().execute(one.sql, one.params);
    ASSERT_EQ(r.firstSet()->rowCount, 1);
    EXPECT_EQ(r.firstSet()->cellByName(0, "GUKNME"), QStringLiteral("배송나라"));
    EXPECT_EQ(r.firstSet()->cellByName(0, "COLCNT"), QStringLiteral("0"));
}

struct DeleteCase {
    const char* name;
    QString code;
    bool done;
};

class DeleteCases : public CountriesDb, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteCases, KeepCodesInUse) {
    const DeleteCase& c = GetParam();
    // Q1 is deleted here, yet the key-change check that follows still passes for it, because only
    // codes that are named elsewhere are refused.
    const auto outcome = Countries::remove(db(), c.code);
    EXPECT_EQ(outcome.done, c.done);
    EXPECT_EQ(outcome.message,
              c.done ? QString() : QStringLiteral("사용중인 국가코드는 삭제할 수 없습니다."));
    EXPECT_EQ(exists(c.code), !c.done);
    const auto rekey = Countries::checkKeyChange(db(), c.code, QStringLiteral("Q9"));
    EXPECT_EQ(rekey.done, c.done);
    // Both refusals use the same 사용중인 국가코드 message.
    EXPECT_EQ(rekey.message, outcome.message);
}

INSTANTIATE_TEST_SUITE_P(Codes, DeleteCases,
                         ::testing::Values(DeleteCase{"Unused", "Q1", true},
                                           DeleteCase{"NamedByAShipment", "Q2", false},
                                           DeleteCase{"NamedByAnAlias", "Q3", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountriesDb, AKeyKeptOrANewRowIsNoKeyChange) {
    // The same key kept, or an empty old key as for a new row, is no key change and is always
    // allowed.
    EXPECT_TRUE(Countries::checkKeyChange(db(), QStringLiteral("Q2"), QStringLiteral("Q2")).done);
    EXPECT_TRUE(Countries::checkKeyChange(db(), QString(), QStringLiteral("Q2")).done);
}

TEST_F(CountriesDb, LongNamesAndAliasesSurviveAndResolve) {
    const QString english(Countries::kEnglishLength, u'E');
    // 18 characters of aliases plus 22 X's give exactly 40, which the test stores and reads back
    // whole.
    const QString aliases = QStringLiteral("United States,USA,") + QString(22, u'X');
    ASSERT_EQ(aliases.size(), 40);
    admin().execute(QStringLiteral("UPDATE R001 SET ENGNME = ?, GUKBUL = ? WHERE GUKGAA = 'Q1'"),
                    {english, aliases});
    const auto one = Countries::listQuery(QStringLiteral("Q1"));
    const ExecResult r = db().execute(one.sql, one.params);
    EXPECT_EQ(r.firstSet()->cellByName(0, "ENGNME"), english);
    const QString stored = r.firstSet()->cellByName(0, "GUKBUL");
    EXPECT_EQ(stored, aliases);

    const QList<CountryRow> countries{
        {QStringLiteral("Q1"), QStringLiteral("빈나라"), english, stored}};
    struct Case {
        const char* text;
        bool found;
    };
    // Aliases are separated by commas and match regardless of case, so "united states" and "usa"
    // find Q1. "U.S.A" differs by its periods and finds nothing, leaving the code empty.
    for (const Case& c : {Case{"united states", true}, Case{"usa", true}, Case{"U.S.A", false}}) {
        QString code;
        EXPECT_EQ(wf_find_GUKGAA(countries, QString::fromUtf8(c.text), code), c.found) << c.text;
        EXPECT_EQ(code, c.found ? QStringLiteral("Q1") : QString()) << c.text;
    }
}

} // namespace
