// The entry rule of the prepaid books without a screen, against the real data server: amounts
// as whole won within 32 bits, serials drawn by the INSERT per customer and day, and two client
// processes saving for one customer and day at the same moment.

#include "terminal/PrepaidEntries.h"
#include "platform/DataError.h"
#include "tests/support/DeadlockTrap.h"
#include "tests/support/LockWaits.h"
#include "tests/support/RulesEnvironment.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    admin().execute(sql, params);
}

QString value(const QString& sql, const QList<SqlValue>& params = {}) {
    const ExecResult r = admin().execute(sql, params);
    const ResultSet* rs = r.firstSet();
    return rs && rs->rowCount > 0 ? rs->cell(0, 0) : QStringLiteral("<none>");
}

void removeRows() {
    exec(QStringLiteral("DROP TRIGGER IF EXISTS KE38_K110_HOLD"));
    exec(QStringLiteral("delete from K110 where CUSCDE like 'KE38%'"));
    exec(QStringLiteral("delete from K113 where CUSCDE like 'KE38%'"));
}

class EntriesEnvironment : public RulesEnvironment {
public:
    void SetUp() override {
        RulesEnvironment::SetUp();
        removeRows();
    }
    void TearDown() override {
        removeRows();
        RulesEnvironment::TearDown();
    }
};
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new EntriesEnvironment);

TEST(PrepaidEntries, AmountsAreWholeWonWithin32Bits) {
    struct Case {
        const char* text;
        std::optional<qint64> amount;
    };
    const Case cases[] = {
        {"1000", 1000},
        {"1,500,000", 1500000},
        {" -300 ", -300},
        {"", 0},
        {"1000.00", 1000}, // written with decimals, still whole
        {"2147483647", 2147483647LL},
        {"-2147483648", -2147483648LL},
        {"1000.5", std::nullopt},
        {"0.01", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PrepaidEntries::wholeAmount(QString::fromLatin1(c.text)), c.amount);
    }
}

TEST(PrepaidEntries, SerialsCountPerCustomerAndDayInEachBook) {
    using PrepaidEntries::Entry;
    struct Case {
        const PrepaidEntries::Book* book;
        const char* customer;
        const char* date;
        int serial;
    };
    const Case cases[] = {
        {&PrepaidEntries::deposits(), "KE38A", "20910301", 1},
        {&PrepaidEntries::deposits(), "KE38A", "20910301", 2},
        {&PrepaidEntries::deposits(), "KE38A", "20910302", 1}, // another day
        {&PrepaidEntries::deposits(), "KE38B", "20910301", 1}, // another customer
        {&PrepaidEntries::deposits(), "KE38A", "20910301", 3},
        {&PrepaidEntries::sales(), "KE38A", "20910301", 1}, // the other book counts alone
        {&PrepaidEntries::sales(), "KE38A", "20910301", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book->table.toStdString() + " " + c.customer + " " + c.date);
        const Entry e{.customer = QString::fromLatin1(c.customer),
                      .date = QString::fromLatin1(c.date),
                      .amount = 1000 + c.serial,
                      .texts = c.book->texts.size() == 2
                                   ? QStringList{QStringLiteral("110-1"), QStringLiteral("memo")}
                                   : QStringList{QStringLiteral("memo")}};
        EXPECT_EQ(PrepaidEntries::insertDrawingSerial(db(), *c.book, e), c.serial);
    }
    EXPECT_EQ(
        value(QStringLiteral("select concat(INNAMT, '/', ACC_NO, '/', REMARK) from K110 "
                             "where CUSCDE = 'KE38A' and INNDAT = '20910301' and INNSER = 2")),
        QStringLiteral("1002/110-1/memo"));
    EXPECT_EQ(
        value(QStringLiteral("select concat(OUTAMT, '/', REMARK) from K113 "
                             "where CUSCDE = 'KE38A' and OUTDAT = '20910301' and OUTSER = 2")),
        QStringLiteral("1002/memo"));
    // A serial taken out of the middle is not drawn again: the next is after the highest.
    exec(QStringLiteral("delete from K110 where CUSCDE = 'KE38A' and INNDAT = '20910301' and "
                        "INNSER = 2"));
    EXPECT_EQ(PrepaidEntries::insertDrawingSerial(
                  db(), PrepaidEntries::deposits(),
                  {.customer = QStringLiteral("KE38A"), .date = QStringLiteral("20910301")}),
              4);
}

TEST(PrepaidEntries, ARowMovedToAnotherDayDrawsItsSerialThere) {
    exec(QStringLiteral("insert into K110 (CUSCDE, INNDAT, INNSER, INNAMT) values "
                        "('KE38M', '20910401', 1, 100), ('KE38M', '20910402', 1, 200)"));
    const PrepaidEntries::Key first{QStringLiteral("KE38M"), QStringLiteral("20910401"), 1};
    // Serial 1 is taken on the 2nd: the moved row becomes 2 there.
    EXPECT_EQ(PrepaidEntries::moveDrawingSerial(db(), PrepaidEntries::deposits(), first,
                                                {.customer = QStringLiteral("KE38M"),
                                                 .date = QStringLiteral("20910402"),
                                                 .amount = 150,
                                                 .texts = {}}),
              2);
    const auto stored = [] {
        return value(QStringLiteral("select group_concat(concat(INNDAT, '/', INNSER, '/', INNAMT) "
                                    "order by INNDAT, INNSER) from K110 where CUSCDE = 'KE38M'"));
    };
    EXPECT_EQ(stored(), QStringLiteral("20910402/1/200,20910402/2/150"));
    // A row no longer stored is not written anew.
    EXPECT_THROW(PrepaidEntries::moveDrawingSerial(db(), PrepaidEntries::deposits(), first,
                                                   {.customer = QStringLiteral("KE38M"),
                                                    .date = QStringLiteral("20910403"),
                                                    .amount = 150,
                                                    .texts = {}}),
                 DataError);
    EXPECT_EQ(stored(), QStringLiteral("20910402/1/200,20910402/2/150"));
}

// The database chose a move as a deadlock's victim as it drew on the new day: the DELETE went
// with it, so the whole move runs again and the row is on the new day once.
TEST(PrepaidEntries, ADeadlockedMoveRunsAgainWhole) {
    exec(QStringLiteral("insert into K110 (CUSCDE, INNDAT, INNSER, INNAMT) values "
                        "('KE38D', '20910501', 1, 100)"));
    DeadlockTrap trap(admin(), QStringLiteral("K110"),
                      QStringLiteral("NEW.CUSCDE = 'KE38D' AND NEW.INNDAT = '20910502'"));
    trap.arm();
    EXPECT_EQ(
        PrepaidEntries::moveDrawingSerial(db(), PrepaidEntries::deposits(),
                                          {QStringLiteral("KE38D"), QStringLiteral("20910501"), 1},
                                          {.customer = QStringLiteral("KE38D"),
                                           .date = QStringLiteral("20910502"),
                                           .amount = 150,
                                           .texts = {}}),
        1);
    EXPECT_TRUE(trap.sprung()) << trap.failure().toStdString();
    EXPECT_EQ(value(QStringLiteral("select group_concat(concat(INNDAT, '/', INNSER, '/', INNAMT)) "
                                   "from K110 where CUSCDE = 'KE38D'")),
              QStringLiteral("20910502/1/150"));
}

TEST(PrepaidEntries, ARefusedRowReachesTheCallerAndLeavesNothing) {
    exec(QStringLiteral("DROP TRIGGER IF EXISTS KE38_K110_REFUSE"));
    exec(QStringLiteral("CREATE TRIGGER KE38_K110_REFUSE BEFORE INSERT ON K110 FOR EACH ROW "
                        "IF NEW.CUSCDE = 'KE38R' THEN SIGNAL SQLSTATE '45000' "
                        "SET MESSAGE_TEXT = 'refused'; END IF"));
    EXPECT_THROW(PrepaidEntries::insertDrawingSerial(
                     db(), PrepaidEntries::deposits(),
                     {.customer = QStringLiteral("KE38R"), .date = QStringLiteral("20910301")}),
                 DataError);
    exec(QStringLiteral("DROP TRIGGER KE38_K110_REFUSE"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from K110 where CUSCDE = 'KE38R'")),
              QStringLiteral("0"));
}

// Whether the database comes to show the holding trigger waiting for its lock (within a bound
// against a hang).
bool triggerWaiting() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        if (value(QStringLiteral("select count(*) from information_schema.processlist where "
                                 "state = 'User lock' and info like ?"),
                  {QStringLiteral("SET @held = GET_LOCK%")}) == QLatin1String("1"))
            return true;
        QThread::msleep(10);
    }
    return false;
}

// One client's insert is held after its row went in (a trigger waits for a lock the test
// holds) while another client saves a higher serial for the same customer and day. The first
// one's session reads committed rows, so nothing keeps the second out: the serial the first
// one reports is still its own row's.
TEST(PrepaidEntries, TheSerialReportedIsTheRowsOwnWhateverWasSavedMeanwhile) {
    exec(QStringLiteral("DROP TRIGGER IF EXISTS KE38_K110_HOLD"));
    exec(QStringLiteral("CREATE TRIGGER KE38_K110_HOLD AFTER INSERT ON K110 FOR EACH ROW "
                        "IF NEW.CUSCDE = 'KE38H' AND NEW.INNAMT = 500 THEN "
                        "SET @held = GET_LOCK('KE38_HOLD', 60); "
                        "SET @held = RELEASE_LOCK('KE38_HOLD'); END IF"));
    ASSERT_EQ(value(QStringLiteral("select get_lock('KE38_HOLD', 10)")), QStringLiteral("1"));
    QProcess worker;
    worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker.start(QStringLiteral(PREPAID_WORKER),
                 {QStringLiteral("K110"), QStringLiteral("KE38H"), QStringLiteral("20910310"),
                  QStringLiteral("500"), QStringLiteral("read-committed")});
    const bool held = worker.waitForStarted(10000) && triggerWaiting();
    if (held)
        exec(QStringLiteral("insert into K110 (CUSCDE, INNDAT, INNSER, INNAMT) values "
                            "('KE38H', '20910310', 7, 700)"));
    value(QStringLiteral("select release_lock('KE38_HOLD')"));
    ASSERT_TRUE(held);
    ASSERT_TRUE(worker.waitForFinished(30000));
    exec(QStringLiteral("DROP TRIGGER KE38_K110_HOLD"));
    EXPECT_EQ(worker.readAllStandardOutput().trimmed().toStdString(), "serial 1");
    EXPECT_EQ(value(QStringLiteral("select group_concat(concat(INNSER, '/', INNAMT) order by "
                                   "INNSER) from K110 where CUSCDE = 'KE38H'")),
              QStringLiteral("1/500,7/700"));
}

TEST(PrepaidEntries, TwoClientsSavingForOneCustomerAndDayAtOnceBothSucceed) {
    // Released together, the two saves clash on the day's serial often but not always: a few
    // days per book make a missing second draw show.
    for (const PrepaidEntries::Book* book : {&PrepaidEntries::deposits(), &PrepaidEntries::sales()})
        for (const char* day : {"20910305", "20910306", "20910307", "20910308"}) {
            SCOPED_TRACE(book->table.toStdString() + " " + day);
            // Both saves are held at the table until they can start together.
            exec(QStringLiteral("lock tables %1 write").arg(book->table));
            std::vector<std::unique_ptr<QProcess>> workers;
            for (int i = 0; i < 2; ++i) {
                auto p = std::make_unique<QProcess>();
                p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
                p->start(QStringLiteral(PREPAID_WORKER),
                         {book->table, QStringLiteral("KE38C"), QString::fromLatin1(day),
                          QString::number(500 + i)});
                workers.push_back(std::move(p));
            }
            bool started = true;
            for (auto& p : workers)
                started = p->waitForStarted(10000) && started;
            const bool bothWaiting =
                started &&
                statementsWaitingForLock(admin(), QStringLiteral("INSERT INTO ") + book->table, 2);
            exec(QStringLiteral("unlock tables"));
            ASSERT_TRUE(bothWaiting);
            std::set<std::string> lines;
            for (auto& p : workers) {
                ASSERT_TRUE(p->waitForFinished(30000));
                lines.insert(p->readAllStandardOutput().trimmed().toStdString());
            }
            EXPECT_EQ(lines, (std::set<std::string>{"serial 1", "serial 2"}));
            EXPECT_EQ(value(QStringLiteral("select count(*) from %1 where CUSCDE = 'KE38C' and "
                                           "%2 = ?")
                                .arg(book->table, book->date),
                            {QString::fromLatin1(day)}),
                      QStringLiteral("2"));
        }
}

} // namespace
