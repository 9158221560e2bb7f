// The print list's writes without a window, against the real data server: the bulk gift given to
// every ticked waybill or to none, the titles a row shows, and the prints counted together.

#include "waybill/PrintListRules.h"
#include "platform/DataError.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Registering the environment while statics initialise puts it in place before any test here runs;
// the pointer itself is never read.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

const QString kCus = QStringLiteral("ZPR0001");
const QStringList kNumbers = {QStringLiteral("ZPR-1"), QStringLiteral("ZPR-2"),
                              QStringLiteral("ZPR-3")};

class PrintListWrites : public ::testing::Test {
protected:
    void SetUp() override {
        removeTestRows();
        // ZPR-2 starts as already printed twice, so the counting test can show a count raised from
        // 2 to 3 beside two counts raised from 0.
        exec("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, PIKPRN, PIKCDE) VALUES "
             "('ZPR-1', 'ZPR0001', '20261214', '', 0), ('ZPR-2', 'ZPR0001', '20261214', 'Y', 2), "
             "('ZPR-3', 'ZPR0001', '20261214', '', 0)");
    }
    void TearDown() override { removeTestRows(); }
    static void removeTestRows() {
        // The refusing trigger is dropped first, so one left behind by a failed run cannot refuse
        // the next test's gift inserts.
        exec("DROP TRIGGER IF EXISTS ZPR_A112_REFUSE");
        exec("DELETE FROM A112 WHERE DUNCDE LIKE 'ZPR-%'");
        exec("DELETE FROM L111 WHERE DUNCDE LIKE 'ZPR-%'");
    }
    static QStringList gifts() {
        // Rows are ordered by waybill and title so the expected list never depends on insert
        // order.
        return rows("SELECT DUNCDE, TITLES, LOCITM, ENGITM, TONGFA, ITMAMT FROM A112 "
                    "WHERE DUNCDE LIKE 'ZPR-%' ORDER BY DUNCDE, TITLES");
    }
};

TEST_F(PrintListWrites, AGiftGoesToEveryWaybillOrToNone) {
    // Decimal::fromScaled(1255, 2) is 12.55; the amounts read back with two decimals, so 3 shows
    // as 3.00 and fromScaled(9, 1) as 0.90.
    const PrintList::Gift socks{"Socks", "양말", "Socks", "", "USD", Decimal::fromScaled(1255, 2)};
    PrintList::RegisterGift(db(), kNumbers.mid(0, 2), socks);
    PrintList::RegisterGift(db(), {kNumbers[0]},
                            {"Cap", "모자", "Cap", "", "USD", Decimal::fromScaled(3, 0)});
    // The same title again replaces the first.
    PrintList::RegisterGift(db(), {kNumbers[1]},
                            {"Socks", "양말", "Wool socks", "", "EUR", Decimal::fromScaled(9, 1)});
    // ZPR-3 got no gift, and ZPR-2 keeps only the later Socks row.
    EXPECT_EQ(gifts(),
              (QStringList{"ZPR-1|Cap|모자|Cap|USD|3.00", "ZPR-1|Socks|양말|Socks|USD|12.55",
                           "ZPR-2|Socks|양말|Wool socks|EUR|0.90"}));
    // Titles are joined with "," in title order, and a waybill without gifts gives an empty
    // string.
    EXPECT_EQ(PrintList::GiftTitles(db(), kNumbers[0]), "Cap,Socks");
    EXPECT_EQ(PrintList::GiftTitles(db(), kNumbers[2]), "");

    // The trigger refuses only ZPR-3, the last of the three numbers, so the first two inserts of
    // the pen can be made before the failure.
    exec("CREATE TRIGGER ZPR_A112_REFUSE BEFORE INSERT ON A112 FOR EACH ROW BEGIN "
         "IF NEW.DUNCDE = 'ZPR-3' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
         "END IF; END");
    EXPECT_THROW(PrintList::RegisterGift(db(), kNumbers, {"Pen", "펜", "Pen", "", "USD", 1}),
                 DataError);
    // Still three rows means the pen rows of ZPR-1 and ZPR-2 were undone with the refused one.
    EXPECT_EQ(gifts().size(), 3) << "no waybill got the pen";
}

TEST_F(PrintListWrites, PrintsAreCountedTogether) {
    PrintList::CountPrintedTogether(db(), kNumbers.mid(0, 2), false);
    PrintList::CountPrintedTogether(db(), {kNumbers[2]}, true);
    // Each waybill is marked Y and its count raised by one: ZPR-1 from 0 to 1, ZPR-2 from 2 to 3,
    // and ZPR-3 from 0 to 1 with the other flag.
    EXPECT_EQ(rows("SELECT DUNCDE, PIKPRN, PIKCDE FROM L111 WHERE DUNCDE LIKE "
                   "'ZPR-%' ORDER BY DUNCDE"),
              (QStringList{"ZPR-1|Y|1", "ZPR-2|Y|3", "ZPR-3|Y|1"}));
}

} // namespace
