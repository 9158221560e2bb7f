// Tracking events against the real data server, without widgets: the numbering of events per
// waybill, concurrent adders, an unknown waybill, and a failing date update that keeps no event.

#include "shell/rules/TrackingEvents.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "tests/support/DeadlockTrap.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestEnv.h"
#include "tests/tracking/TrackingRows.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

// Registered at static initialisation, so gtest sets the rules environment up before the first
// test of this binary and tears it down after the last one. The pointer is kept only so that the
// call is made.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// The codes begin with ZTC and ZTR, so TrackingRows::clear removes whatever these tests leave
// behind.
const QString kCus = QStringLiteral("ZTC0051");
const QString kWaybill = QStringLiteral("ZTR0051");

// rows returns one string per row. value(0) on an empty list gives an empty QString, so a waybill
// with no row and a waybill with an empty BAEDAT read alike here.
QString baedat(const QString& duncde) {
    return rows(QStringLiteral("SELECT BAEDAT FROM L111 WHERE DUNCDE = ?"), {duncde}).value(0);
}

class TrackingEventsTest : public ::testing::Test {
protected:
    // Clearing first means rows left by an aborted earlier run cannot change the numbering. Each
    // test then starts with one customer and one waybill, ZTR0051, with no events.
    void SetUp() override {
        TrackingRows::clear();
        TrackingRows::addCustomer(kCus, QStringLiteral("ZTA0051"));
        TrackingRows::addWaybill(kWaybill, kCus, QStringLiteral("20261201"));
    }
    void TearDown() override {
        // Only AFailingDateUpdateKeepsNoEvent creates this trigger. It is dropped here so that it
        // cannot refuse L111 updates in later tests, even when that test stops halfway.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS ZT_L111_REFUSE"));
        TrackingRows::clear();
    }
};

} // namespace

TEST_F(TrackingEventsTest, EventsAreNumberedPerWaybill) {
    struct Case {
        int existing; // events 1..existing stored before
        int expected;
    };
    // The cases are not in rising order. Going from 3 stored events down to 1 shows that the
    // number comes from the rows present, not from a counter kept between calls.
    for (const Case& c : {Case{0, 1}, Case{3, 4}, Case{1, 2}}) {
        SCOPED_TRACE(c.existing);
        // This removes the previous case's seeded rows and also the event that add() wrote.
        // Without it, case {1, 2} would find 5 events and draw 6.
        exec(QStringLiteral("DELETE FROM L117 WHERE DUNCDE = ?"), {kWaybill});
        for (int n = 1; n <= c.existing; ++n)
            exec(QStringLiteral("INSERT INTO L117 (DUNCDE, DUNSLN, JNGNUM) VALUES (?, ?, '21')"),
                 {kWaybill, n});
        // add counts the waybill's stored events and returns one more. With existing = 3, rows
        // 1..3 are present and the call returns 4.
        EXPECT_EQ(TrackingEvents::add(db(), kWaybill, TrackingEvents::kPickedUp,
                                      TrackingEvents::kTerminalPlace, QStringLiteral("Picked Up"),
                                      QStringLiteral("20261214"), QStringLiteral("0930")),
                  c.expected);
        // Per the SELECT in TrackingRows::events, the fields are DUNSLN, JNGNUM, POSTNM, JNGCDE,
        // JNGDAT and JNGTIM. So kPickedUp is stored as 11 and kTerminalPlace as DOV CENTER.
        EXPECT_EQ(TrackingRows::events(kWaybill).last(),
                  QStringLiteral("%1|11|DOV CENTER|Picked Up|20261214|0930").arg(c.expected));
    }
    // Another waybill's events do not count.
    TrackingRows::addWaybill(QStringLiteral("ZTR0052"), kCus, QStringLiteral("20261201"));
    // At this point ZTR0051 still holds events 1 and 2 from the last case. ZTR0052 drawing 1 shows
    // the count is per waybill. Empty date and time are accepted.
    EXPECT_EQ(TrackingEvents::add(db(), QStringLiteral("ZTR0052"), QStringLiteral("21"),
                                  QStringLiteral("X"), QStringLiteral("Y"), QString(), QString()),
              1);
}

TEST_F(TrackingEventsTest, AnUnknownNumberWritesNothing) {
    // ZTR0059 is never added, so the delivery finds no waybill. It reports that as an outcome and
    // does not throw.
    EXPECT_EQ(TrackingEvents::registerDelivery(db(), QStringLiteral("ZTR0059"), QStringLiteral("X"),
                                               QStringLiteral("20261201"), QStringLiteral("1200")),
              TrackingEvents::DeliveryOutcome::UnknownWaybill);
    EXPECT_EQ(baedat(kWaybill), QString());
    // No test waybill gains an event, not even the known ZTR0051.
    EXPECT_TRUE(rows(QStringLiteral("SELECT DUNCDE FROM L117 WHERE DUNCDE LIKE 'ZTR%'")).isEmpty());
}

TEST_F(TrackingEventsTest, TwoConnectionsNeverDrawTheSameNumber) {
    constexpr int kEach = 6;
    std::vector<int> drawn[2];
    std::vector<std::string> failures[2];
    // Each thread opens its own RemoteConnection under its own name, so the two draws run in
    // separate server sessions. Each thread writes only to its own drawn and failures slot, and
    // nothing reads those slots until both joins are done.
    auto adder = [&](int who) {
        RemoteConnection db;
        TestEnv::configure(db, QStringLiteral("Server1"), QStringLiteral("adder%1").arg(who));
        for (int i = 0; i < kEach; ++i) {
            try {
                drawn[who].push_back(TrackingEvents::add(
                    db, kWaybill, QStringLiteral("21"), QStringLiteral("P%1").arg(who),
                    QStringLiteral("T"), QString(), QString()));
            } catch (const DataError& e) {
                failures[who].push_back(e.message().toStdString());
            }
        }
    };
    std::thread first(adder, 0);
    std::thread second(adder, 1);
    first.join();
    second.join();
    // Only the first message of each thread is printed, which is enough to tell a lock timeout
    // from another error.
    EXPECT_TRUE(failures[0].empty() && failures[1].empty())
        << (failures[0].empty() ? std::string() : failures[0].front())
        << (failures[1].empty() ? std::string() : failures[1].front());
    std::set<int> numbers(drawn[0].begin(), drawn[0].end());
    numbers.insert(drawn[1].begin(), drawn[1].end());
    // Twelve distinct values whose smallest is 1 and largest is 12 must be exactly 1..12. This
    // rules out both duplicates and gaps.
    EXPECT_EQ(numbers.size(), size_t(2 * kEach));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 2 * kEach);
    // A count of 12 stored events means that every number handed out was also written.
    EXPECT_EQ(TrackingRows::events(kWaybill).size(), 2 * kEach);
}

TEST_F(TrackingEventsTest, AFailingDateUpdateKeepsNoEvent) {
    // The trigger raises SQLSTATE 45000 on any update of ZTR0051's L111 row. The delivery's date
    // update therefore fails after the event may already have been inserted.
    exec(QStringLiteral("CREATE TRIGGER ZT_L111_REFUSE BEFORE UPDATE ON L111 FOR EACH ROW "
                        "IF NEW.DUNCDE = 'ZTR0051' THEN SIGNAL SQLSTATE '45000' SET "
                        "MESSAGE_TEXT = 'refused'; END IF"));
    EXPECT_THROW(TrackingEvents::registerDelivery(db(), kWaybill, QStringLiteral("FINAL  DELIVERY"),
                                                  QStringLiteral("20261201"),
                                                  QStringLiteral("1200")),
                 DataError);
    // No event remaining shows that the event insert and the date update are undone together.
    EXPECT_TRUE(TrackingRows::events(kWaybill).isEmpty());

    // The connection must be back out of its transaction after the error, or the next statement on
    // db() would run inside the failed one.
    EXPECT_FALSE(db().inTransaction());
}

// The database chose the delivery's transaction as a deadlock's victim while its event was being
// added: the whole registration runs again, and the event is there once.
TEST_F(TrackingEventsTest, ADeadlockedDeliveryIsRegisteredAgainWhole) {
    // The trap works through the admin() connection and fires on an L117 row of ZTR0051. It is
    // armed before the call so that the first attempt to add the event is the one that deadlocks.
    DeadlockTrap trap(admin(), QStringLiteral("L117"), QStringLiteral("NEW.DUNCDE = 'ZTR0051'"));
    trap.arm();
    EXPECT_EQ(TrackingEvents::registerDelivery(db(), kWaybill, QStringLiteral("FINAL  DELIVERY"),
                                               QStringLiteral("20261201"), QStringLiteral("1200")),
              TrackingEvents::DeliveryOutcome::Recorded);
    EXPECT_TRUE(trap.sprung()) << trap.failure().toStdString();
    // Exactly one row, numbered 1, shows that the retry starts from scratch rather than keeping a
    // half-done first attempt. JNGNUM 19 and DOV CS are what a final delivery stores.
    EXPECT_EQ(TrackingRows::events(kWaybill),
              QStringList{QStringLiteral("1|19|DOV CS|FINAL  DELIVERY|20261201|1200")});
    // BAEDAT takes the delivery day that was passed in, which shows the date update of the rerun
    // was kept.
    EXPECT_EQ(baedat(kWaybill), QStringLiteral("20261201"));
    EXPECT_FALSE(db().inTransaction());
}
