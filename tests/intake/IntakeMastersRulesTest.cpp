// The statements of the intake options and shipper-title masters without their screens: the
// options read back as written, the phone, the service aliases and the next title code.
// Test customers begin with "ZMR".

#include "intake/IntakeOptions.h"
#include "intake/ShipperTitleRules.h"
#include "platform/DataError.h"
#include "tests/intake/IntakeRulesSupport.h"

#include <gtest/gtest.h>

namespace {

// Registers the rules environment with GoogleTest, which takes ownership of it. The pointer is
// kept only so that the registration runs before main.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

const QString kCus = QStringLiteral("ZMR0001");

// Deletes every row whose customer code starts with ZMR from the options, alias, shipper-title and
// customer tables. The customer table comes last, after the rows that carry its code.
void cleanup() {
    for (const char* table : {"L004", "J108", "L008", "L003"})
        exec(QStringLiteral("delete from %1 where CUSCDE like 'ZMR%'").arg(QLatin1String(table)));
}

class MastersRules : public ::testing::Test {
protected:
    // Clears first, so rows left by an aborted run cannot collide with the customer insert. The
    // customer starts with an empty phone.
    void SetUp() override {
        cleanup();
        exec(QStringLiteral("insert into L003 (CUSCDE, CUSNME, CUSTEL) values (?, '시험', '')"),
             {kCus});
    }
    void TearDown() override { cleanup(); }
};

TEST_F(MastersRules, OptionsAreReadBackAsWrittenAndTheHiddenChoicesKeptUnlessGiven) {
    // No L004 row exists yet for the customer, so loading gives an empty optional rather than
    // defaults.
    EXPECT_FALSE(LoadIntakeOptions(db(), kCus).has_value());
    IntakeOptions o = StartingIntakeOptions();
    o.cuscde = kCus;
    o.sonprn = QStringLiteral("1");
    o.multii = QStringLiteral("1");
    o.sinitm = QStringLiteral("0");
    o.hscode = QStringLiteral("990199");
    o.itmsin = QStringLiteral("BOOK");
    // Saving with true writes the hidden SONPRN as given, so it reads back as "1". OPNBAT "Y" is
    // never set here; it comes from StartingIntakeOptions.
    SaveIntakeOptions(db(), o, true);
    const std::optional<IntakeOptions> stored = LoadIntakeOptions(db(), kCus);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->sonprn, QStringLiteral("1"));
    EXPECT_EQ(stored->multii, QStringLiteral("1"));
    EXPECT_EQ(stored->opnbat, QStringLiteral("Y"));
    EXPECT_EQ(stored->itmsin, QStringLiteral("BOOK"));

    o.sonprn = QStringLiteral("0");
    o.itmsin = QStringLiteral("PEN");
    // Saving with false leaves the stored SONPRN "1" in place even though the options now say "0".
    // The visible ITMSIN still changes to "PEN".
    SaveIntakeOptions(db(), o, false);
    EXPECT_EQ(LoadIntakeOptions(db(), kCus)->sonprn, QStringLiteral("1")) << "hidden, kept";
    EXPECT_EQ(LoadIntakeOptions(db(), kCus)->itmsin, QStringLiteral("PEN"));
}

TEST_F(MastersRules, ThePhoneAndTheAliasesAreStoredPerCustomerAndService) {
    SaveCustomerPhone(db(), kCus, QStringLiteral("02-123-4567"));
    // rows gives one string per row, with the selected columns joined by '|', as the alias check
    // below shows.
    EXPECT_EQ(rows(QStringLiteral("select CUSTEL from L003 where CUSCDE = ?"), {kCus}),
              QStringList({"02-123-4567"}));

    AddServiceAlias(db(), kCus, QStringLiteral("04"), QStringLiteral("EMS,이엠에스"));
    AddServiceAlias(db(), kCus, QStringLiteral("06"), QStringLiteral("KP"));
    // Service 04 already has an alias row, so a second one throws DataError instead of being added
    // or merged.
    EXPECT_THROW(AddServiceAlias(db(), kCus, QStringLiteral("04"), QStringLiteral("E")), DataError)
        << "one alias row per service";
    RemoveServiceAlias(db(), kCus, QStringLiteral("06"));
    EXPECT_EQ(rows(QStringLiteral("select SERGBN, REMARK from J108 where CUSCDE = ?"), {kCus}),
              QStringList({"04|EMS,이엠에스"}));
}

TEST_F(MastersRules, TheNextTitleCodeFollowsTheStoredHighest) {
    // With no stored title the first code is "AA".
    EXPECT_EQ(NextShipperTitleCodeOf(db(), kCus), QStringLiteral("AA"));
    for (const char* code : {"AA", "AZ", "AC"})
        exec(QStringLiteral("insert into L008 (CUSCDE, SNDCDE, SNDNME) values (?, ?, 'x')"),
             {kCus, QString::fromLatin1(code)});
    // The highest stored code is AZ, not the last inserted AC. Its second letter wraps from Z to A
    // and the first letter advances, giving BA.
    EXPECT_EQ(NextShipperTitleCodeOf(db(), kCus), QStringLiteral("BA"));
    RemoveShipperTitle(db(), kCus, QStringLiteral("AZ"));
    // Once AZ is gone the highest is AC, so the next code is AD.
    EXPECT_EQ(NextShipperTitleCodeOf(db(), kCus), QStringLiteral("AD"));
    exec(QStringLiteral("insert into L008 (CUSCDE, SNDCDE, SNDNME) values (?, 'ZZ', 'x')"), {kCus});
    // ZZ has no successor, so "**" comes back instead of an error.
    EXPECT_EQ(NextShipperTitleCodeOf(db(), kCus), QStringLiteral("**")) << "none after ZZ";
}

} // namespace
