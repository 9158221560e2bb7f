// The reference data one order load reads for a customer, and the per-row lookups of service
// availability and US state. Rows are the test's own (customers "ZR...", countries "QY" and "QZ",
// ZIP codes "ZR..."), removed after.

#include "intake/OrderReference.h"
#include "platform/DataError.h"
#include "tests/intake/IntakeRulesSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

void removeTestRows() {
    for (const char* table : {"L004", "J108", "R003", "E105", "L003"})
        exec(QStringLiteral("DELETE FROM %1 WHERE CUSCDE LIKE 'ZR%'").arg(QLatin1String(table)));
    exec(QStringLiteral("DELETE FROM R001 WHERE GUKGAA IN ('QY', 'QZ')"));
    exec(QStringLiteral("DELETE FROM R001_BA WHERE GUKGAA IN ('QY', 'QZ')"));
    exec(QStringLiteral("DELETE FROM J771 WHERE ZIPCDE LIKE 'ZR%'"));
}

class OrderReferenceTest : public ::testing::Test {
protected:
    void SetUp() override { removeTestRows(); }
    void TearDown() override { removeTestRows(); }
};

TEST_F(OrderReferenceTest, LoadsTheCustomersReferenceData) {
    exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, SERBUL) VALUES ('ZR01', '시험', 'Y')"));
    exec(QStringLiteral("INSERT INTO R003 (CUSCDE, GUKGAA, SERGBN, SERBUL) "
                        "VALUES ('ZR01', 'QZ', '04', 'fast')"));
    exec(
        QStringLiteral("INSERT INTO R001 (GUKGAA, GUKNME, ENGNME, GUKBUL) VALUES "
                       "('QZ', '큐제트', 'Q ZED', 'QZED,Q Z'), ('QY', '큐와이', 'Q WHY', 'QWHY')"));
    exec(QStringLiteral("INSERT INTO J108 (CUSCDE, SERGBN, REMARK) VALUES "
                        "('ZR01', '05', 'PREM,P2'), ('ZR01', '04', 'EMS1,E2')"));
    exec(QStringLiteral("INSERT INTO L004 (CUSCDE, SINITM, HSCODE, ITMSIN) "
                        "VALUES ('ZR01', '0', '3304990000', 'COSMETIC')"));
    exec(QStringLiteral("INSERT INTO E105 (CUSCDE, ITMLST, HSCODE, ITMSIN) VALUES "
                        "('ZR01', 'cream', '3304991000', 'CREAM'), ('ZR01', 'Cream ', '1', 'C')"));

    const OrderReference ref = LoadOrderReference(db(), QStringLiteral("ZR01"));

    EXPECT_EQ(ref.cuscde, "ZR01");
    const auto at = [&](const QString& code) {
        return std::find_if(ref.countries.cbegin(), ref.countries.cend(),
                            [&](const CountryRow& c) { return c.gukgaa == code; });
    };
    ASSERT_NE(at(QStringLiteral("QZ")), ref.countries.cend());
    ASSERT_NE(at(QStringLiteral("QY")), ref.countries.cend());
    EXPECT_LT(at(QStringLiteral("QY")), at(QStringLiteral("QZ"))); // GUKGAA order
    EXPECT_EQ(at(QStringLiteral("QZ"))->guknme, "큐제트");
    EXPECT_EQ(at(QStringLiteral("QZ"))->engnme, "Q ZED");
    EXPECT_EQ(at(QStringLiteral("QZ"))->gukbul, "QZED,Q Z");
    QString code;
    EXPECT_TRUE(wf_find_GUKGAA(ref.countries, QStringLiteral("QZ ED"), code));
    EXPECT_EQ(code, "QZ");

    ASSERT_EQ(ref.serviceAliases.size(), 2);
    EXPECT_EQ(ref.serviceAliases[0].sergbn, "04");
    EXPECT_EQ(ref.serviceAliases[0].remark, "EMS1,E2");
    EXPECT_EQ(ref.serviceAliases[1].sergbn, "05");

    EXPECT_TRUE(ref.countryAliasOn);
    EXPECT_EQ(ref.options.sinitm, "0");
    EXPECT_EQ(ref.options.hscode, "3304990000");
    EXPECT_EQ(ref.options.itmsin, "COSMETIC");

    ASSERT_EQ(ref.declaredGoods.size(), 2);
    QString name, hs;
    IntakeOptions byItem = ref.options;
    byItem.sinitm = QStringLiteral("1");
    wf_find_HS_SIN(byItem, ref.declaredGoods, QStringLiteral("Cream "), name, hs);
    EXPECT_EQ(name, "C");
    EXPECT_EQ(hs, "1");
}

// Per-country aliases count only with SERBUL "Y" and at least one R003 row of the customer.
TEST_F(OrderReferenceTest, CountryAliasesNeedTheSwitchAndRows) {
    struct Case {
        const char* cus;
        const char* serbul;
        bool r003;
        bool on;
    };
    const Case cases[] = {{"ZR11", "Y", true, true},
                          {"ZR12", "Y", false, false},
                          {"ZR13", "N", true, false},
                          {"ZR14", "", true, false}};
    for (const Case& c : cases) {
        const QString cus = QLatin1String(c.cus);
        exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, SERBUL) VALUES (?, '시험', ?)"),
             {cus, QString::fromLatin1(c.serbul)});
        if (c.r003)
            exec(QStringLiteral("INSERT INTO R003 (CUSCDE, GUKGAA, SERGBN) VALUES (?, 'QZ', '05')"),
                 {cus});
        const OrderReference ref = LoadOrderReference(db(), cus);
        EXPECT_EQ(ref.countryAliasOn, c.on) << c.cus;
        // No L004 row: empty options of the customer.
        EXPECT_EQ(ref.options.cuscde, cus);
        EXPECT_TRUE(ref.options.sinitm.isEmpty());
        EXPECT_TRUE(ref.serviceAliases.isEmpty());
        EXPECT_TRUE(ref.declaredGoods.isEmpty());
    }
    // A customer unknown to L003 has no aliases either.
    EXPECT_FALSE(LoadOrderReference(db(), QStringLiteral("ZR19")).countryAliasOn);
}

// The cache answers as the direct lookup, and keeps its first answer for the load: a change
// on the server after the first ask is not seen, found or not.
TEST_F(OrderReferenceTest, CacheAnswersLikeTheLookupOncePerKey) {
    exec(QStringLiteral("INSERT INTO R001_BA (GUKGAA, SERG01, SERG04, SERG05, SERG06) "
                        "VALUES ('QZ', 'x', 'X', '', 'Y')"));
    exec(QStringLiteral("INSERT INTO J771 (ZIPCDE, CITY, STATE) VALUES ('ZR001', 'C', 'NY')"));
    OrderLookupCache cache(db());

    struct Case {
        const char* country;
        const char* service;
        std::optional<QString> mark;
    };
    const Case cases[] = {{"QZ", "4", QStringLiteral("X")}, {"QZ", "04", QStringLiteral("X")},
                          {"QZ", " 5", QStringLiteral("")}, {"QZ", "06", QStringLiteral("Y")},
                          {"QZ", "1", QStringLiteral("x")}, {"QY", "4", std::nullopt}};
    for (const Case& c : cases) {
        const QString country = QLatin1String(c.country), service = QLatin1String(c.service);
        EXPECT_EQ(LookupServiceMark(db(), country, service), c.mark) << c.country << c.service;
        EXPECT_EQ(cache.serviceMark(country, service), c.mark) << c.country << c.service;
    }
    EXPECT_EQ(LookupZipState(db(), QStringLiteral("ZR001")), QStringLiteral("NY"));
    EXPECT_EQ(cache.zipState(QStringLiteral("ZR001")), QStringLiteral("NY"));
    EXPECT_EQ(cache.zipState(QStringLiteral("ZR002")), std::nullopt);

    exec(QStringLiteral("UPDATE R001_BA SET SERG04 = '' WHERE GUKGAA = 'QZ'"));
    exec(QStringLiteral("INSERT INTO R001_BA (GUKGAA, SERG04) VALUES ('QY', '')"));
    exec(QStringLiteral("UPDATE J771 SET STATE = 'CA' WHERE ZIPCDE = 'ZR001'"));
    exec(QStringLiteral("INSERT INTO J771 (ZIPCDE, CITY, STATE) VALUES ('ZR002', 'C', 'TX')"));

    EXPECT_EQ(cache.serviceMark(QStringLiteral("QZ"), QStringLiteral("4")), QStringLiteral("X"));
    EXPECT_EQ(cache.serviceMark(QStringLiteral("QZ"), QStringLiteral("04")), QStringLiteral("X"));
    EXPECT_EQ(cache.serviceMark(QStringLiteral("QY"), QStringLiteral("4")), std::nullopt);
    EXPECT_EQ(cache.zipState(QStringLiteral("ZR001")), QStringLiteral("NY"));
    EXPECT_EQ(cache.zipState(QStringLiteral("ZR002")), std::nullopt);

    // A new cache (the next load) sees the server as it is now.
    OrderLookupCache next(db());
    EXPECT_EQ(next.serviceMark(QStringLiteral("QZ"), QStringLiteral("4")), QStringLiteral(""));
    EXPECT_EQ(next.serviceMark(QStringLiteral("QY"), QStringLiteral("4")), QStringLiteral(""));
    EXPECT_EQ(next.zipState(QStringLiteral("ZR001")), QStringLiteral("CA"));
    EXPECT_EQ(next.zipState(QStringLiteral("ZR002")), QStringLiteral("TX"));
}

// Codes outside 01, 04, 05 and 06 are refused before any statement: on a connection whose every
// statement fails in transport, they still give the usage error.
TEST_F(OrderReferenceTest, OtherServiceCodesAreRefusedWithoutAStatement) {
    RemoteConnection dead;
    dead.setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/Server1"));
    dead.setTimeouts(2, 2);
    OrderLookupCache cache(dead);
    for (const char* service : {"02", "13", "14", "7", "", "EMS", "4 or 1=1", "004", "1`"}) {
        const QString s = QLatin1String(service);
        EXPECT_EQ(ServiceColumn(s), std::nullopt) << service;
        try {
            cache.serviceMark(QStringLiteral("QZ"), s);
            ADD_FAILURE() << "accepted " << service;
        } catch (const DataError& e) {
            EXPECT_EQ(e.kind(), DataError::Kind::Usage) << service;
        }
    }
    // An accepted code does reach the (dead) server.
    try {
        cache.serviceMark(QStringLiteral("QZ"), QStringLiteral("4"));
        ADD_FAILURE() << "no statement";
    } catch (const DataError& e) {
        EXPECT_NE(e.kind(), DataError::Kind::Usage);
    }
}

// R001_BA without the service's column: the lookup fails as the server fails a missing column,
// and the cache keeps no answer for it.
TEST_F(OrderReferenceTest, MissingServiceColumnIsADataError) {
    exec(QStringLiteral("INSERT INTO R001_BA (GUKGAA, SERG06) VALUES ('QZ', 'X')"));
    OrderLookupCache cache(db());
    exec(QStringLiteral("ALTER TABLE R001_BA RENAME COLUMN SERG06 TO ZRSG06"));
    // The column comes back on every path, so that the other tests find the table whole.
    struct Restore {
        bool done = false;
        void now() {
            if (done) return;
            done = true;
            exec(QStringLiteral("ALTER TABLE R001_BA RENAME COLUMN ZRSG06 TO SERG06"));
        }
        ~Restore() {
            try {
                now();
            } catch (const DataError&) {
            }
        }
    } restore;
    for (int round = 0; round < 2; ++round) {
        try {
            cache.serviceMark(QStringLiteral("QZ"), QStringLiteral("6"));
            ADD_FAILURE() << "missing column accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.code(), 1054);
            EXPECT_EQ(e.sqlState(), "42S22");
        }
    }
    restore.now();
    EXPECT_EQ(cache.serviceMark(QStringLiteral("QZ"), QStringLiteral("6")), QStringLiteral("X"));
}

} // namespace
