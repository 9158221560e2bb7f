// The rules of single-waybill entry without a window: own numbers, the volume weight, the text
// checks, grid texts read as exact numbers, the EMS service check on R001_BA, and the account and
// version check of printing.

#include "waybill/SingleWaybillRules.h"
#include "waybill/AccountCheck.h"

#include "shell/rules/ShipmentPricing.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Registers the rules environment once for the test program; gtest takes ownership of it.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using namespace SingleWaybill;

// Services 01 and 04 give "JC", 02 and 05 "JR", 03 and 06 "JN", 08 "JX"; 07 and 13 give no prefix.
// "4" acts like "04". The country is upper-cased and follows the number.
TEST(SingleWaybillRules, OwnNumbersTakeThePrefixOfTheServiceAndTheCountryUpperCased) {
    struct Case {
        const char* service;
        const char* country;
        const char* expected;
    } cases[] = {
        {"01", "us", "JC10043US"}, {"04", "JP", "JC10043JP"}, {"4", "JP", "JC10043JP"},
        {"02", "jp", "JR10043JP"}, {"05", "US", "JR10043US"}, {"03", "CN", "JN10043CN"},
        {"06", "CN", "JN10043CN"}, {"08", "US", "JX10043US"}, {"07", "us", "10043US"},
        {"13", "JP", "10043JP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnNumber(c.service, "10043", c.country), c.expected) << c.service;
}

// The expected texts agree with w·h·l / 6000, cut to two decimals, plus 0.01, shown with three
// decimals and thousands separators. For example, 33·21·11 = 7623 and 7623 / 6000 = 1.2705, cut to
// 1.27, plus 0.01 gives 1.28.
TEST(SingleWaybillRules, TheVolumeWeightIsRoundedUpAtTheSecondDecimal) {
    struct Case {
        int w, h, l;
        const char* expected;
    } cases[] = {
        {30, 20, 10, "1.010"},      // exactly 1 kg still gains a unit, as everywhere
        {40, 30, 20, "4.010"},      // 4.000
        {33, 21, 11, "1.280"},      // 1.2705 -> 1.271 -> 1.28
        {100, 100, 100, "166.670"}, // 166.667 -> 166.66 + 0.01
        {400, 300, 100, "2,000.010"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShipmentPricing::weightText(ShipmentPricing::volumeWeight(c.w, c.h, c.l)),
                  c.expected)
            << c.w << c.h << c.l;
}

// Thousands separators and surrounding spaces are ignored and the scale is kept exactly. Empty or
// non-numeric text reads as zero.
TEST(SingleWaybillRules, NumbersOfEditsAndCellsAreReadExactly) {
    EXPECT_EQ(NumberOf("1,250,500"), Decimal(1250500));
    EXPECT_EQ(NumberOf(" 9,999.999 "), Decimal::fromScaled(9999999, 3));
    EXPECT_EQ(NumberOf("-0.5"), Decimal::fromScaled(-5, 1));
    EXPECT_TRUE(NumberOf("").isZero());
    EXPECT_TRUE(NumberOf("1a").isZero());
}

// An empty sender phone passes. Dashes are dropped before counting, and at most 19 digits are
// allowed. wf_chk_IsNumeric rejects a sign.
TEST(SingleWaybillRules, TelephoneChecks) {
    EXPECT_TRUE(SenderPhoneAccepted(""));
    EXPECT_TRUE(SenderPhoneAccepted("02-1234-5678"));
    EXPECT_TRUE(SenderPhoneAccepted("1234567890123456789"));   // 19 digits
    EXPECT_TRUE(SenderPhoneAccepted("123-4567890123456789"));  // 19 after the dash goes
    EXPECT_FALSE(SenderPhoneAccepted("12345678901234567890")); // 20
    EXPECT_FALSE(SenderPhoneAccepted("phone"));
    EXPECT_TRUE(wf_chk_IsNumeric("82"));
    EXPECT_FALSE(wf_chk_IsNumeric("8a"));
    EXPECT_FALSE(wf_chk_IsNumeric("+82"));
}

// Empty pieces are kept. An index past the last piece gives the last piece, and a negative index
// gives "". Bracketed parts go with their brackets but not the spaces around them; ")" before "("
// is kept.
TEST(SingleWaybillRules, TextRoutines) {
    EXPECT_EQ(wf_Rtn_StringList("04:LR5371:A,,06", ","), (QStringList{"04:LR5371:A", "", "06"}));
    EXPECT_EQ(wf_Rtn_StringList("one", ","), QStringList{"one"});
    EXPECT_EQ(wm_rtn_CaseString("04:LR5371:Printer", 0), "04");
    EXPECT_EQ(wm_rtn_CaseString("04:LR5371:Printer", 2), "Printer");
    EXPECT_EQ(wm_rtn_CaseString("04:LR5371:Printer", 9), "Printer");
    EXPECT_EQ(wm_rtn_CaseString("", 0), "");
    EXPECT_EQ(wm_rtn_CaseString("a:b", -1), "");
    EXPECT_EQ(wf_remove_garoCharacter("Seoul (Yeouido) 1 (Yeouido)"), "Seoul  1 ");
    EXPECT_EQ(wf_remove_garoCharacter("Seoul [B1] 2"), "Seoul  2");
    EXPECT_EQ(wf_remove_garoCharacter("Seoul )x( 3"), "Seoul )x( 3");
}

// R001_BA belongs to the rate tables: "X" in any case means not served, anything else is
// served, and a country without a row is not served by EMS.
class ServiceByCountry : public ::testing::Test {
protected:
    // Leftover 'Q' rows are removed before the insert, so a failed earlier run cannot break it;
    // TearDown removes them again.
    void SetUp() override {
        exec("DELETE FROM R001_BA WHERE GUKGAA LIKE 'Q%'");
        exec("INSERT INTO R001_BA (GUKGAA, SERG04, SERG05) VALUES ('Q1', '', ''), "
             "('Q2', 'y', 'y'), ('Q3', 'x', 'X'), ('Q4', 'Y', 'N')");
    }
    void TearDown() override { exec("DELETE FROM R001_BA WHERE GUKGAA LIKE 'Q%'"); }
};

// An empty column serves, and lower-case "x" refuses like "X". Q9 has no row, which refuses 04 and
// 05, but 01 and 06 are served regardless.
TEST_F(ServiceByCountry, OnlyXOrNoRowRefusesTheEmsServices) {
    struct Case {
        const char* country;
        const char* service;
        bool served;
    } cases[] = {
        {"Q1", "04", true},  {"Q1", "05", true}, {"Q2", "05", true},  {"Q3", "04", false},
        {"Q3", "05", false}, {"Q4", "05", true}, {"Q9", "04", false}, {"Q9", "05", false},
        {"Q9", "01", true},  {"Q3", "06", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServiceServed(db(), c.country, c.service), c.served)
            << c.country << " " << c.service;
}

const QString kStopped =
    QStringLiteral("서비스 사용이 중지되었습니다. 영업부로 문의 하여 주십시요....");

TEST(AccountCheckDecision, ByUserKindEndDateAndVersion) {
    // The version-read callback is called only when a customer's end date is "stop"; equal
    // versions clear, and an older or empty one gives the outdated text. A customer with a date
    // gets kStopped, and staff or an empty end date decide nothing.
    const QString outdated = AccountCheck::OutdatedText("2.0.10");
    EXPECT_EQ(outdated, "최신 버전이 아닙니다.2.0.10 버전으로 업데이트 해주세요.");
    struct Case {
        bool customer;
        const char* endDate;
        const char* installed;
        QString expected;
        bool cleared;
        bool versionRead;
    } cases[] = {
        {true, "20240101", "2.0.10", kStopped, false, false},
        {true, "stop", "2.0.10", "", true, true},
        {true, "stop", "2.0.9", outdated, false, true}, // 9 is older than 10, as numbers
        {true, "stop", "", outdated, false, true},
        {true, "", "1.0", "", false, false},          // nothing to check
        {false, "20240101", "1.0", "", false, false}, // staff skip the check
        {false, "stop", "1.0", "", false, false},
    };
    for (const Case& c : cases) {
        bool cleared = false;
        bool read = false;
        const QString got = AccountCheck::Decide(
            c.customer, c.endDate, c.installed,
            [&] {
                read = true;
                return QStringLiteral("2.0.10");
            },
            [&] { cleared = true; });
        EXPECT_EQ(got, c.expected) << c.endDate << " " << c.installed;
        EXPECT_EQ(cleared, c.cleared) << c.endDate << " " << c.installed;
        EXPECT_EQ(read, c.versionRead) << c.endDate << " " << c.installed;
    }
}

class AccountCheckOnL003 : public ::testing::Test {
protected:
    // Rows with the 'ZAC' prefix are removed before and after each test, so runs do not see each
    // other's accounts.
    void SetUp() override { exec("DELETE FROM L003 WHERE CUSCDE LIKE 'ZAC%'"); }
    void TearDown() override { exec("DELETE FROM L003 WHERE CUSCDE LIKE 'ZAC%'"); }
    static QString endDate(const QString& cus) {
        return rows("SELECT ENDDAT FROM L003 WHERE CUSCDE = ?", {cus}).value(0);
    }
};

TEST_F(AccountCheckOnL003, AStoppedAccountStaysAndAReminderIsClearedOnce) {
    exec("INSERT INTO L003 (CUSCDE, CUSNME, ENDDAT) VALUES ('ZAC01', 'A', '20250101'), "
         "('ZAC02', 'B', 'upd')");
    // A dated account gets the stopped text and keeps its end date. For ZAC02 a staff call changes
    // nothing, while a customer with version 999.0 passes and clears "upd" to "".
    EXPECT_EQ(AccountCheck::Check(db(), true, "ZAC01", "999.0"), kStopped);
    EXPECT_EQ(endDate("ZAC01"), "20250101");
    EXPECT_EQ(AccountCheck::Check(db(), false, "ZAC02", ""), "");
    EXPECT_EQ(endDate("ZAC02"), "upd") << "staff leave it";
    // A version newer than any stored one passes and clears the reminder.
    EXPECT_EQ(AccountCheck::Check(db(), true, "ZAC02", "999.0"), "");
    EXPECT_EQ(endDate("ZAC02"), "");
}

} // namespace
