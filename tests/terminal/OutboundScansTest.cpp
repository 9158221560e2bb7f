// The outbound scans without widgets, against the real data server: the day's numbers drawn in
// the insert (first 1, no gap after a failed insert, none shared by two client processes
// scanning at once), the checks before a scan, the deletion that spares scans given a flight and
// rolls back whole, the flight registration that rolls back when a scan is gone, and a branch
// user's list.

#include "terminal/OutboundScans.h"
#include "platform/DataError.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/terminal/OutboundTestSupport.h"
#include "tests/terminal/ScopeCases.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// gtest owns the environment; it is set up once before the first test and torn down after the
// last.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using namespace OutboundRows;
using Outcome = OutboundScan::Outcome;

// Rows are cleared before and after each test so that one test's scans never shift another's day
// numbers. scan registers under kAgency on the shared connection.
class OutboundScansTest : public ::testing::Test {
protected:
    void SetUp() override {
        clear();
        addCustomer(kCustomer);
    }
    void TearDown() override { clear(); }
    OutboundScan scan(const QString& number) {
        return OutboundScans::registerScan(db(), number, kAgency);
    }
};

} // namespace

// Numbering from 1 holds only if the server's day has no scans yet, hence the assertion before
// anything is written.
TEST_F(OutboundScansTest, ScansAreNumberedFromOneWithinTheServersDay) {
    ASSERT_TRUE(dayNumbers().isEmpty()) << "the server's day already has scans";
    EXPECT_EQ(OutboundScans::dayLastSequence(db()), 0);
    const QStringList numbers = addWaybills(QStringLiteral("A"), 5);
    for (int i = 0; i < 5; ++i) {
        const OutboundScan s = scan(numbers[i]);
        ASSERT_EQ(s.outcome, Outcome::Registered);
        // The sequence follows the order of the scans: the i-th scan gets i + 1, so the five scans
        // get 1 to 5.
        EXPECT_EQ(s.atosln, i + 1);
        EXPECT_EQ(s.chldat, serverDay());
        // The time is four characters, hours and minutes with no separator.
        EXPECT_EQ(s.chltim.size(), 4);
        EXPECT_EQ(s.waybill.gipdat, QStringLiteral("20261201"));
        EXPECT_EQ(s.waybill.weight, Decimal::fromText(u"1.25"));
        EXPECT_EQ(s.waybill.airamt, Decimal(12500));
    }
    EXPECT_EQ(OutboundScans::dayLastSequence(db()), 5);
    const QStringList stored = scans();
    ASSERT_EQ(stored.size(), 5);
    // The stored row joins the number, the day, the sequence, ZOA0001 and two empty flight fields
    // with '|'.
    EXPECT_EQ(stored[4],
              numbers[4] + QStringLiteral("|") + serverDay() + QStringLiteral("|5|ZOA0001||"));
    // Another day's scans count apart.
    addWaybill(QStringLiteral("ZOGB0001"));
    // A scan dated 20200101 with sequence 9 must not raise today's last sequence above 5.
    addScan(QStringLiteral("ZOGB0001"), QStringLiteral("20200101"), 9);
    EXPECT_EQ(OutboundScans::dayLastSequence(db()), 5);
}

// ZOGC0001 gets an empty third argument and is refused as not received, while ZOGC0002 is scanned
// once so that a second scan meets AlreadyScanned.
TEST_F(OutboundScansTest, RefusedScansWriteNothing) {
    addWaybill(QStringLiteral("ZOGC0001"), kCustomer, QString());
    addWaybill(QStringLiteral("ZOGC0002"));
    ASSERT_EQ(scan(QStringLiteral("ZOGC0002")).outcome, Outcome::Registered);
    struct Case {
        const char* number;
        Outcome outcome;
        const char* message;
    };
    const Case cases[] = {
        {"ZOGC9999", Outcome::NoWaybill, "없는 운송장번호 입니다.."},
        {"ZOGC0001", Outcome::NotReceived,
         "중량 입고스캔 등록이 없습니다. 먼저 입고스캔 이후에 작업해 주세요.."},
        {"ZOGC0002", Outcome::AlreadyScanned, "이미 출고 등록된 자료 입니다.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const OutboundScan s = scan(QString::fromLatin1(c.number));
        EXPECT_EQ(s.outcome, c.outcome);
        EXPECT_EQ(OutboundScans::refusal(s.outcome), QString::fromUtf8(c.message));
    }
    // The three refusals add no row and take no day number: one scan, numbered 1.
    EXPECT_EQ(scans().size(), 1);
    EXPECT_EQ(dayNumbers(), QList<int>{1});
}

// The sequence is drawn inside the insert, not reserved before it. After the refused insert of
// numbers[1], the next scan gets 2, not 3.
TEST_F(OutboundScansTest, AFailedInsertLeavesNoGap) {
    const QStringList numbers = addWaybills(QStringLiteral("D"), 3);
    ASSERT_EQ(scan(numbers[0]).atosln, 1);
    refuseInsertOf(numbers[1]);
    EXPECT_THROW(scan(numbers[1]), DataError);
    EXPECT_EQ(scan(numbers[2]).atosln, 2);
    EXPECT_EQ(dayNumbers(), (QList<int>{1, 2}));
}

// Another desk's row holds sequence 1, so this desk's first scan draws 2.
TEST_F(OutboundScansTest, ADeskThatScannedMeanwhileTakesTheNumberAndTheParcel) {
    // Another desk's scans between this desk's look-ups: numbers taken are drawn again, a
    // parcel taken is refused by its key.
    const QStringList numbers = addWaybills(QStringLiteral("E"), 2);
    addWaybill(QStringLiteral("ZOGE0003"));
    addScan(QStringLiteral("ZOGE0003"), serverDay(), 1);
    EXPECT_EQ(scan(numbers[0]).atosln, 2);
    // The look-up has passed; the other desk's insert lands before this one.
    const OutboundWaybill w = OutboundScans::lookUp(db(), numbers[1]);
    EXPECT_FALSE(w.scanned);
    // This row lands between lookUp and the insert. The scan must then be refused by the parcel's
    // key, and the day keeps 1, 2 and 3 with nothing drawn for the refused try.
    addScan(numbers[1], serverDay(), 3);
    EXPECT_EQ(scan(numbers[1]).outcome, Outcome::AlreadyScanned);
    EXPECT_EQ(dayNumbers(), (QList<int>{1, 2, 3}));
}

namespace {

// An insert of the waybill refused as if another desk's row held the key: once (the session's
// @zo_refused marks that it was), or every time.
void refuseAsTaken(const QString& duncde, const char* key, bool once) {
    // The trigger raises error 1062 naming the given key. With once, the condition becomes
    // (@zo_refused IS NULL OR FALSE), and setting @zo_refused to 1 makes it fire only on the first
    // insert. Otherwise the OR TRUE makes it fire on every insert.
    exec(QStringLiteral("CREATE TRIGGER ZO_M008_REFUSE_INSERT BEFORE INSERT ON M008 FOR EACH ROW "
                        "IF NEW.DUNCDE = '%1' AND (@zo_refused IS NULL OR %2) THEN "
                        "SET @zo_refused = 1; SIGNAL SQLSTATE '23000' SET MYSQL_ERRNO = 1062, "
                        "MESSAGE_TEXT = 'Duplicate entry ''x'' for key ''%3'''; END IF")
             .arg(duncde, once ? QStringLiteral("FALSE") : QStringLiteral("TRUE"),
                  QString::fromLatin1(key)));
    // The mark lives in the session the scan runs in.
    db().execute(QStringLiteral("SET @zo_refused = NULL"));
}

} // namespace

// A day-sequence clash once makes the scan draw the number again and register. A primary-key clash
// means the parcel is already scanned. A clash every time lets DataError 1062 out.
TEST_F(OutboundScansTest, ANumberTakenMeanwhileIsDrawnAgainAndAParcelTakenIsRefused) {
    struct Case {
        const char* key;
        bool once;
        const char* outcome; // "registered", "scanned" or "error"
    };
    const Case cases[] = {
        {"M008_DAY_SEQ", true, "registered"},
        {"PRIMARY", true, "scanned"},
        {"M008_DAY_SEQ", false, "error"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.once ? " once" : " always"));
        // The number is n zero-padded to four digits, e.g. n = 1 gives ZOGT0001, so each case has
        // a waybill of its own.
        const QString number = QStringLiteral("ZOGT%1").arg(++n, 4, 10, QLatin1Char('0'));
        addWaybill(number);
        refuseAsTaken(number, c.key, c.once);
        QString outcome;
        try {
            const OutboundScan s = scan(number);
            outcome = s.outcome == Outcome::Registered       ? QStringLiteral("registered")
                      : s.outcome == Outcome::AlreadyScanned ? QStringLiteral("scanned")
                                                             : QStringLiteral("other");
        } catch (const DataError& e) {
            outcome = QStringLiteral("error");
            EXPECT_EQ(e.code(), 1062);
        }
        EXPECT_EQ(outcome, QString::fromLatin1(c.outcome));
        // The trigger name is fixed, so it is dropped before the next case creates it again.
        exec(QStringLiteral("DROP TRIGGER ZO_M008_REFUSE_INSERT"));
    }
    // Only the first case writes a row: the second is refused and the third throws.
    EXPECT_EQ(scans().size(), 1);
}

namespace {

// Two worker processes started together on the numbers each is given; their output lines.
std::pair<QStringList, QStringList> scanTogether(const QStringList& first,
                                                 const QStringList& second) {
    // Each worker gets the agency and then its numbers, and stderr is forwarded. Both are held at
    // "ready" until "go" is sent to both, so their scans overlap instead of running one after the
    // other.
    QProcess a, b;
    for (auto [p, numbers] : {std::pair{&a, first}, std::pair{&b, second}}) {
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(OUTBOUND_WORKER), QStringList{kAgency} + numbers);
    }
    for (QProcess* p : {&a, &b}) {
        EXPECT_TRUE(p->waitForStarted(10000));
        // The loop waits until a whole line has arrived, or gives up after a 30 s read timeout.
        while (!p->canReadLine())
            if (!p->waitForReadyRead(30000)) break;
        EXPECT_EQ(p->readLine().trimmed(), QByteArray("ready"));
    }
    a.write("go\n");
    b.write("go\n");
    for (QProcess* p : {&a, &b}) {
        // Closing the write channel sends end of input, after which the worker is expected to exit
        // with 0 within 60 s.
        p->closeWriteChannel();
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    return {QString::fromUtf8(a.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            QString::fromUtf8(b.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)};
}

} // namespace

// Each output line has three words: the number, "R" for registered and the drawn sequence.
// Inserting each sequence into the set catches a number handed to both processes.
TEST_F(OutboundScansTest, TwoProcessesScanningAtOnceGetDistinctGaplessNumbers) {
    ASSERT_TRUE(dayNumbers().isEmpty()) << "the server's day already has scans";
    const QStringList first = addWaybills(QStringLiteral("F"), 15);
    const QStringList second = addWaybills(QStringLiteral("G"), 15);
    const auto [outA, outB] = scanTogether(first, second);
    std::set<int> seen;
    for (const QStringList* out : {&outA, &outB}) {
        ASSERT_EQ(out->size(), 15);
        for (const QString& line : *out) {
            const QStringList w = line.split(' ');
            ASSERT_EQ(w.size(), 3) << line.toStdString();
            EXPECT_EQ(w[1], QStringLiteral("R")) << line.toStdString();
            EXPECT_TRUE(seen.insert(w[2].toInt()).second) << "twice: " << line.toStdString();
        }
    }
    QList<int> expected;
    for (int i = 1; i <= 30; ++i)
        expected << i;
    // Thirty scans must leave exactly 1 to 30 on the day, with no gap and no repeat.
    EXPECT_EQ(dayNumbers(), expected);
}

// Both workers get the same ten numbers in the same order, so line i of each is about the same
// parcel. One must report R and the other D.
TEST_F(OutboundScansTest, TwoProcessesScanningOneParcelWriteOneRow) {
    const QStringList numbers = addWaybills(QStringLiteral("H"), 10);
    const auto [outA, outB] = scanTogether(numbers, numbers);
    ASSERT_EQ(outA.size(), 10);
    ASSERT_EQ(outB.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const QString a = outA[i].split(' ').value(1), b = outB[i].split(' ').value(1);
        EXPECT_TRUE((a == QLatin1String("R") && b == QLatin1String("D")) ||
                    (a == QLatin1String("D") && b == QLatin1String("R")))
            << outA[i].toStdString() << " / " << outB[i].toStdString();
    }
    EXPECT_EQ(scans().size(), 10);
    QList<int> expected;
    for (int i = 1; i <= 10; ++i)
        expected << i;
    // Ten rows numbered 1 to 10 show that the refused process took no day number.
    EXPECT_EQ(dayNumbers(), expected);
}

// numbers[1] has a flight (KE 703), so a delete must skip it.
TEST_F(OutboundScansTest, DeleteSparesScansWithAFlightAndRollsBackWhole) {
    const QStringList numbers = addWaybills(QStringLiteral("J"), 4);
    addScan(numbers[0], QStringLiteral("20261201"), 1);
    addScan(numbers[1], QStringLiteral("20261201"), 2, QStringLiteral("KE 703"));
    addScan(numbers[2], QStringLiteral("20261201"), 3);
    addScan(numbers[3], QStringLiteral("20261201"), 4);

    refuseDeleteOf(numbers[3]);
    // The refused delete of numbers[3] must undo the delete of numbers[0] done before it in the
    // same call, and it must leave no transaction open.
    EXPECT_THROW(OutboundScans::deleteScans(db(), {numbers[0], numbers[3]}), DataError);
    EXPECT_EQ(scans().size(), 4) << "the first delete rolled back";
    EXPECT_FALSE(db().inTransaction());
    exec(QStringLiteral("DROP TRIGGER ZO_M008_REFUSE_DELETE"));

    // deleteScans returns only the numbers it removed. numbers[1] is spared for its flight, and an
    // unknown number gives an empty list.
    EXPECT_EQ(OutboundScans::deleteScans(db(), {numbers[0], numbers[1], numbers[2]}),
              (QStringList{numbers[0], numbers[2]}));
    const QStringList left = scans();
    ASSERT_EQ(left.size(), 2);
    EXPECT_TRUE(left[0].startsWith(numbers[1]));
    EXPECT_TRUE(left[1].startsWith(numbers[3]));
    EXPECT_EQ(OutboundScans::deleteScans(db(), {QStringLiteral("ZOGJ9999")}), QStringList());
}

TEST_F(OutboundScansTest, AFlightIsWrittenWholeOrNotAtAll) {
    // The departure is the date and time digits joined as yyyyMMddHHmm: 2024-05-01 13:45:00 gives
    // 202405011345.
    EXPECT_EQ(
        OutboundScans::departureText(QStringLiteral("2024-05-01"), QStringLiteral("13:45:00")),
        QStringLiteral("202405011345"));
    const QStringList numbers = addWaybills(QStringLiteral("K"), 3);
    for (int i = 0; i < 3; ++i)
        addScan(numbers[i], QStringLiteral("20261201"), i + 1);
    ASSERT_TRUE(OutboundScans::registerFlight(
        db(), {numbers[0], numbers[1]}, QStringLiteral("202405011345"), QStringLiteral("KE 123")));
    // The same flight again changes no row and still counts.
    ASSERT_TRUE(OutboundScans::registerFlight(db(), {numbers[0]}, QStringLiteral("202405011345"),
                                              QStringLiteral("KE 123")));
    EXPECT_TRUE(scans()[1].endsWith(QStringLiteral("|202405011345|KE 123")));
    EXPECT_TRUE(scans()[2].endsWith(QStringLiteral("||")));

    // Once numbers[1]'s row is gone, registering numbers[2] and then numbers[1] must fail at the
    // second. The update of numbers[2] is then rolled back and no transaction stays open.
    exec(QStringLiteral("DELETE FROM M008 WHERE DUNCDE = ?"), {numbers[1]});
    EXPECT_FALSE(OutboundScans::registerFlight(
        db(), {numbers[2], numbers[1]}, QStringLiteral("202405021000"), QStringLiteral("OZ 9")));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(scans()[1].endsWith(QStringLiteral("||"))) << "the first update rolled back";
}

TEST_F(OutboundScansTest, ABranchUserListsOnlyTheScansOfTheCustomersHisPopupOffers) {
    addCustomer(kOtherCustomer);
    // The customer is tied to kAgency and the other customer to ZOA0002 through L003.BIZSAB.
    // ScopeCases supplies, for each user and filter, the ZOG numbers that user must see.
    exec(QStringLiteral("UPDATE L003 SET BIZSAB = ? WHERE CUSCDE = ?"), {kAgency, kCustomer});
    exec(QStringLiteral("UPDATE L003 SET BIZSAB = 'ZOA0002' WHERE CUSCDE = ?"), {kOtherCustomer});
    addWaybill(QStringLiteral("ZOG0901"));
    addWaybill(QStringLiteral("ZOG0902"), kOtherCustomer);
    addScan(QStringLiteral("ZOG0901"), QStringLiteral("20261201"), 1);
    addScan(QStringLiteral("ZOG0902"), QStringLiteral("20261201"), 2, {}, kOtherCustomer);
    for (const ScopeCases::Case& c :
         ScopeCases::cases(kAgency, kCustomer, QStringLiteral("ZOG0901"), kOtherCustomer,
                           QStringLiteral("ZOG0902"))) {
        SCOPED_TRACE(c.what);
        const OutboundFilter filter{.fromDate = QStringLiteral("20261201"),
                                    .toDate = QStringLiteral("20261201"),
                                    .number = c.number,
                                    .customer = c.customer,
                                    .user = c.user};
        // rowStatement builds the query text with its bound values. Column 1 holds the waybill
        // number, and only ZOG rows are kept so that rows from other data cannot change the
        // comparison.
        const SqlFragment rowsSql = OutboundScans::rowStatement(filter);
        const ExecResult r = db().execute(rowsSql.text, rowsSql.params);
        QStringList listed;
        for (int i = 0; i < r.resultSets.front().rowCount; ++i)
            if (r.resultSets.front().cell(i, 1).startsWith(QLatin1String("ZOG")))
                listed << r.resultSets.front().cell(i, 1);
        EXPECT_EQ(listed, c.listed);
    }
}
