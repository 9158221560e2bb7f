// The weighing of one parcel without its screen, against the real data server: built from the
// connections and the user alone, it finds a parcel within the user's scope, prices it through
// the rate lookup, registers it with its receipt and "Picked Up" event in one transaction, and
// refuses a prepaid customer's parcel beyond its balance before anything is written.

#include "terminal/TerminalWeighing.h"
#include "tests/support/DeadlockTrap.h"
#include "tests/support/QtPrint.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/terminal/WeighingMessages.h"
#include "tests/terminal/WeighingRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The environment is registered at static initialisation. Google Test owns it from then on, and
// the pointer itself is never read.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using namespace WeighingRows;
using namespace WeighingMessages;

// The employee has no customer code. Its agency is written into GIPSAB on registration, as the
// first registration below checks.
const WeighingUser kEmployee{QStringLiteral("사원"), QString(), kAgency};

class WeighingSaveTest : public ::testing::Test {
protected:
    // Clearing before each test removes rows left by an aborted run.
    void SetUp() override { clear(); }
    // Clearing afterwards also drops the refusing trigger, so no later test's L117 inserts fail.
    void TearDown() override { clear(); }

    // The parcel as the screen hands it over after 1 kg was weighed and priced.
    static WeighedParcel weighed(const QString& duncde, const FeeQuote& quote) {
        // Fills the parcel from the quote, so registerFirst saves exactly the fee, WONAMT, CHUAMT
        // and HALRAT that the rate lookup returned.
        WeighedParcel p;
        p.duncde = duncde;
        p.service = QStringLiteral("01");
        p.country = QStringLiteral("JP");
        p.weight = Decimal(1);
        p.fee = quote.fee;
        p.wonamt = quote.wonamt;
        p.chuamt = quote.chuamt;
        p.halrat = quote.halrat;
        // The server's day, so that GIPDAT and the event date can be compared with serverDay().
        p.receiptDate = serverDay();
        // This time reappears as the last field of the expected event row.
        p.receiptTime = QStringLiteral("0930");
        return p;
    }
};

} // namespace

TEST_F(WeighingSaveTest, ScansFindTheParcelWithinTheUsersScope) {
    addCustomer(kCustomer);
    addCustomer(kOtherCustomer);
    addWaybill(QStringLiteral("ZWG0001"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    addWaybill(QStringLiteral("ZWG0002"), kOtherCustomer, QStringLiteral("01"),
               QStringLiteral("JP"));
    // A customer user carries its own code and no agency, so its scans are limited to that
    // customer's waybills.
    const WeighingUser customer{QStringLiteral("거래처"), kCustomer, QString()};
    struct Case {
        const char* what;
        WeighingUser user;
        QString number;
        QString found;   // the waybill found, "" when refused
        QString message; // the refusal
    };
    const std::vector<Case> cases = {
        {"an employee's parcel",
         kEmployee,
         QStringLiteral("ZWG0001"),
         QStringLiteral("ZWG0001"),
         {}},
        {"a customer's own parcel",
         customer,
         QStringLiteral("ZWG0001"),
         QStringLiteral("ZWG0001"),
         {}},
        {"another customer's parcel", customer, QStringLiteral("ZWG0002"), {}, kNoReceipt},
        {"four characters", kEmployee, QStringLiteral("ZWG1"), {}, kMisscan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh weighing object for each case, so no parcel found in an earlier case carries
        // over.
        TerminalWeighing w(db(), lock(), c.user);
        const ScanResult r = w.scan(c.number, false);
        // An absent parcel or refusal compares as an empty text, so a single expectation covers
        // both outcomes.
        EXPECT_EQ(r.parcel ? r.parcel->duncde : QString(), c.found);
        EXPECT_EQ(r.refusal ? r.refusal->message : QString(), c.message);
        if (r.refusal) {
            // Every refused scan sends the focus back to the number field.
            EXPECT_EQ(r.refusal->focus, WeighingField::Number);
        }
    }
}

TEST_F(WeighingSaveTest, TheFeeComesFromTheRateLookupOnTheExactWeight) {
    addCustomer(kCustomer);
    // One object serves every quote: a quote needs no scan before it.
    TerminalWeighing w(db(), lock(), kEmployee);
    const struct {
        const char* weight;
        qint64 fee;
        QString message;
    } cases[] = {
        {"1", 9500, {}},
        {"1.9", 12000, {}},
        {"0", 0, kNoRate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        const FeeQuote q =
            w.quote(kCustomer, QStringLiteral("JP"),
                    Decimal::fromText(QString::fromLatin1(c.weight)), QStringLiteral("01"));
        EXPECT_EQ(q.fee, Decimal(c.fee));
        EXPECT_EQ(q.refusal ? q.refusal->message : QString(), c.message);
        // A weight without a rate is a refusal, not a failed lookup, so lookupFailed stays false
        // even for 0 kg.
        EXPECT_FALSE(q.lookupFailed);
    }
}

TEST_F(WeighingSaveTest, AFirstRegistrationWritesChargesReceiptAndEventTogether) {
    addCustomer(kCustomer);
    addWaybill(QStringLiteral("ZWG0010"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    TerminalWeighing w(db(), lock(), kEmployee);
    const FeeQuote q = w.quote(kCustomer, QStringLiteral("JP"), Decimal(1), QStringLiteral("01"));
    // The state is read before registerFirst runs, in the same order the screen would use.
    const SaveResult saved = w.registerFirst(weighed(QStringLiteral("ZWG0010"), q),
                                             w.readState(QStringLiteral("ZWG0010")), serverDay());
    EXPECT_TRUE(saved.saved);
    EXPECT_FALSE(saved.refusal.has_value());
    // AIRAMT is read back as the column's two-place text.
    EXPECT_EQ(column(QStringLiteral("ZWG0010"), QStringLiteral("AIRAMT")),
              QStringLiteral("9500.00"));
    EXPECT_EQ(column(QStringLiteral("ZWG0010"), QStringLiteral("GIPDAT")), serverDay());
    EXPECT_EQ(column(QStringLiteral("ZWG0010"), QStringLiteral("GIPSAB")), kAgency);
    // Exactly one event, numbered 1, dated today, carrying the time from weighed().
    EXPECT_EQ(events(QStringLiteral("ZWG0010")),
              QStringList{QStringLiteral("1|11|DOV CENTER|Picked Up|%1|0930").arg(serverDay())});
    // No transaction is left open after a successful save.
    EXPECT_FALSE(db().inTransaction());

    // A failing event insert takes the charges and the receipt back with it.
    addWaybill(QStringLiteral("ZWG0501"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    // The trigger fails only the L117 insert for ZWG05… waybills. The L111 update in the same
    // transaction has already run by then, so only a rollback can undo it.
    exec(QStringLiteral("CREATE TRIGGER ZW_L117_REFUSE BEFORE INSERT ON L117 FOR EACH ROW "
                        "IF NEW.DUNCDE LIKE 'ZWG05%' THEN SIGNAL SQLSTATE '45000' SET "
                        "MESSAGE_TEXT = 'refused'; END IF"));
    const SaveResult failed = w.registerFirst(weighed(QStringLiteral("ZWG0501"), q),
                                              w.readState(QStringLiteral("ZWG0501")), serverDay());
    EXPECT_FALSE(failed.saved);
    ASSERT_TRUE(failed.refusal.has_value());
    // The save fails with kSaveFailed and focus on the weight field, not with the trigger's own
    // text.
    EXPECT_EQ(failed.refusal->message, kSaveFailed);
    EXPECT_EQ(failed.refusal->focus, WeighingField::Weight);
    // AIRAMT is back at 0.00, GIPDAT is empty and there are no events: the charges and the receipt
    // were rolled back with the event.
    EXPECT_EQ(column(QStringLiteral("ZWG0501"), QStringLiteral("AIRAMT")), QStringLiteral("0.00"));
    EXPECT_EQ(column(QStringLiteral("ZWG0501"), QStringLiteral("GIPDAT")), QString());
    EXPECT_TRUE(events(QStringLiteral("ZWG0501")).isEmpty());
    EXPECT_FALSE(db().inTransaction());
}

// The database chose the receipt as a deadlock's victim at its event: charges, receipt and event
// are written again together, once, and the registration is no failure.
TEST_F(WeighingSaveTest, ADeadlockedReceiptIsRegisteredAgainWhole) {
    addCustomer(kCustomer);
    addWaybill(QStringLiteral("ZWG0020"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    TerminalWeighing w(db(), lock(), kEmployee);
    const FeeQuote q = w.quote(kCustomer, QStringLiteral("JP"), Decimal(1), QStringLiteral("01"));
    // The trap works through the admin connection on L117, for this waybill only.
    DeadlockTrap trap(admin(), QStringLiteral("L117"), QStringLiteral("NEW.DUNCDE = 'ZWG0020'"));
    // Armed before registerFirst, so the deadlock strikes during this registration's event insert.
    trap.arm();
    const SaveResult saved = w.registerFirst(weighed(QStringLiteral("ZWG0020"), q),
                                             w.readState(QStringLiteral("ZWG0020")), serverDay());
    // Without the trap having sprung, the retry would go untested. The trap's failure text
    // explains why it did not spring.
    EXPECT_TRUE(trap.sprung()) << trap.failure().toStdString();
    EXPECT_TRUE(saved.saved);
    EXPECT_FALSE(saved.refusal.has_value());
    EXPECT_EQ(column(QStringLiteral("ZWG0020"), QStringLiteral("GIPDAT")), serverDay());
    // Still exactly one event, so the retry wrote the event once and did not add a second one.
    EXPECT_EQ(events(QStringLiteral("ZWG0020")),
              QStringList{QStringLiteral("1|11|DOV CENTER|Picked Up|%1|0930").arg(serverDay())});
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(WeighingSaveTest, APrepaidParcelBeyondTheBalanceIsRefusedBeforeAnythingIsWritten) {
    const QString today = serverDay();
    // JPSANG "Y" makes the customer one whose balance is checked.
    addCustomer(kPrepaid, {{"JPSANG", "Y"}});
    // A deposit of 9499, one won less than the 1 kg fee, dated today.
    exec(QStringLiteral("INSERT INTO K110 (CUSCDE, INNDAT, INNSER, INNAMT) VALUES (?, ?, 1, ?)"),
         {kPrepaid, today, 9499});
    addWaybill(QStringLiteral("ZWG0120"), kPrepaid, QStringLiteral("01"), QStringLiteral("JP"));
    TerminalWeighing w(db(), lock(), kEmployee);
    const FeeQuote q = w.quote(kPrepaid, QStringLiteral("JP"), Decimal(1), QStringLiteral("01"));
    // Asserted first, since the refusal below only means something if the charge really exceeds
    // the balance.
    ASSERT_EQ(q.fee, Decimal(9500));
    const SaveResult r = w.registerFirst(weighed(QStringLiteral("ZWG0120"), q),
                                         w.readState(QStringLiteral("ZWG0120")), today);
    EXPECT_FALSE(r.saved);
    ASSERT_TRUE(r.refusal.has_value());
    EXPECT_EQ(r.refusal->message, kBalanceExceeded);
    EXPECT_EQ(r.refusal->focus, WeighingField::Weight);
    // Neither charges, nor receipt, nor event were written, so the balance check runs before any
    // write.
    EXPECT_EQ(column(QStringLiteral("ZWG0120"), QStringLiteral("AIRAMT")), QStringLiteral("0.00"));
    EXPECT_EQ(column(QStringLiteral("ZWG0120"), QStringLiteral("GIPDAT")), QString());
    EXPECT_TRUE(events(QStringLiteral("ZWG0120")).isEmpty());
}
