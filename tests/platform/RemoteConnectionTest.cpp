// Statement-level behaviour of the connection layer against the real data server and MariaDB.

#include "platform/RemoteConnection.h"
#include "platform/DataError.h"
#include "platform/RemoteDataset.h"
#include "tests/platform/AwkwardTexts.h"
#include "tests/support/ExtraDataServer.h"
#include "tests/support/TcpRelay.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <thread>

using namespace std::chrono_literals;

namespace {

struct Connected {
    RemoteConnection conn;
    explicit Connected(const QString& service = QStringLiteral("Server1"),
                       const QString& clientId = QStringLiteral("test")) {
        TestEnv::configure(conn, service, clientId);
        conn.connect();
    }
};

// Whether the database comes to show a statement starting with statement waiting for a table
// lock (within a bound against a hang).
bool waitsForTableLock(const QString& statement) {
    Connected watcher;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
        RemoteDataset ds(&watcher.conn);
        ds.setSql(QStringLiteral("select count(*) as N from information_schema.processlist "
                                 "where state like 'Waiting for table%lock' and info like ?"));
        ds.addParam(statement.trimmed() + QLatin1Char('%'));
        ds.open();
        if (ds.fieldByName(QStringLiteral("n")).asInteger() > 0) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

qint64 countJ112(RemoteConnection& conn, const QString& customer) {
    RemoteDataset ds(&conn);
    ds.setSql(QStringLiteral("select count(*) as N from J112 where CUSCDE = ?"));
    ds.addParam(customer);
    ds.open();
    return ds.fieldByName(QStringLiteral("n")).asInteger();
}

void expectKind(const std::function<void()>& f, DataError::Kind kind) {
    try {
        f();
        ADD_FAILURE() << "no error raised";
    } catch (const DataError& e) {
        EXPECT_EQ(int(e.kind()), int(kind)) << e.message().toStdString();
    }
}

} // namespace

TEST(RemoteConnection, ValuesRoundTripAsParametersWhateverTheyHold) {
    Connected c;
    const QString korean = QStringLiteral("서울특별시 강남구 테헤란로 \"7\" 'A' \\ ? 😀");
    const QString hostile = QStringLiteral("x'); drop table J110; -- ?");

    RemoteDataset ds(&c.conn);
    ds.setSql(QStringLiteral("select ? as T, char_length(?) as L, ? as I, ? as D, ? as N, ? as H, "
                             "? as DT"));
    ds.setParams({korean, korean, qint64(9007199254740993LL), SqlValue::decimal("12345678901.25"),
                  SqlValue::null(), hostile, QDateTime(QDate(2024, 1, 31), QTime(23, 59, 58))});
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName("T").asString(), korean);
    // Code points on the server; the emoji is two UTF-16 units here and one character there.
    EXPECT_EQ(ds.fieldByName("L").asInteger(), korean.size() - 1);
    EXPECT_EQ(ds.fieldByName("I").asInteger(), 9007199254740993LL);
    EXPECT_EQ(ds.fieldByName("D").asString(), QStringLiteral("12345678901.25"));
    EXPECT_TRUE(ds.fieldByName("N").isNull());
    EXPECT_EQ(ds.fieldByName("N").asString(), QString());
    EXPECT_EQ(ds.fieldByName("H").asString(), hostile);
    EXPECT_EQ(ds.fieldByName("DT").asDateTime(), QDateTime(QDate(2024, 1, 31), QTime(23, 59, 58)));

    // Stored and read back through a table, with the statement in lower case. A run before this
    // one on the same database left its row.
    c.conn.execute(QStringLiteral("delete from ERRLOG where CURLOG = ?"), {korean});
    ds.setSql(QStringLiteral("replace into errlog (LOGTIM, SVRIPP, CURLOG) values (?, '', ?)"));
    ds.setParams({QStringLiteral("20240131 10:00"), korean});
    ds.execSql();
    EXPECT_EQ(ds.rowsAffected(), 1);
    const qint64 id = ds.lastInsertId();
    EXPECT_GT(id, 0);
    ds.setSql(QStringLiteral("SELECT CURLOG FROM ERRLOG WHERE ? = ? AND CURLOG = ?"));
    ds.setParams({1, 1, korean});
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(0).asString(), korean);
}

// Every value goes to the server as a parameter and back as the database's text, through the
// JSON both ways: the awkward texts byte for byte, and the typed values.
TEST(RemoteConnection, ParameterValuesRoundTripByteForByte) {
    Connected c;
    for (const QString& text : awkwardTexts()) {
        SCOPED_TRACE(text.left(40).toStdString());
        const QByteArray bytes = text.toUtf8();
        const ExecResult r =
            c.conn.execute(QStringLiteral("select ? as V, hex(?) as H"), {text, text});
        const ResultSet& rs = r.resultSets.at(0);
        EXPECT_EQ(rs.cell(0, 0), QString::fromUtf8(bytes));
        EXPECT_EQ(rs.cell(0, 1), QString::fromLatin1(bytes.toHex().toUpper()));
    }

    struct Typed {
        const char* what;
        SqlValue value;
        const char* text; // nullptr for NULL
    };
    const Typed typed[] = {
        {"null", SqlValue::null(), nullptr},
        {"zero", 0, "0"},
        {"largest integer", std::numeric_limits<qint64>::max(), "9223372036854775807"},
        {"smallest integer", std::numeric_limits<qint64>::min(), "-9223372036854775808"},
        {"decimal", SqlValue::decimal("-12.50"), "-12.50"},
        {"long decimal", SqlValue::decimal("12345678901234567890.123456789"),
         "12345678901234567890.123456789"},
        {"float", 1.5, "1.5"},
        {"whole float", 2.0, "2"},
        {"float that is not exact in binary", 0.1, "0.1"},
        {"large float", 1e300, "1e300"},
        {"date and time", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)), "2024-02-29 23:59:58"},
        {"date", QDate(2024, 2, 29), "2024-02-29"},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.what);
        const ResultSet rs =
            c.conn.execute(QStringLiteral("select ? as V"), {t.value}).resultSets.at(0);
        ASSERT_EQ(rs.rowCount, 1);
        EXPECT_EQ(rs.isNull(0, 0), t.text == nullptr);
        if (t.text) {
            EXPECT_EQ(rs.cell(0, 0), QString::fromUtf8(t.text));
        }
    }
}

TEST(RemoteConnection, DatasetCursorAndFieldAccess) {
    Connected c;
    RemoteDataset ds(&c.conn);
    ds.setSql(QStringLiteral("select 1 as A, 'x' as B union all select 2, null"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldCount(), 2);
    EXPECT_EQ(ds.fieldName(1), QStringLiteral("B"));
    QStringList seen;
    for (ds.first(); !ds.eof(); ds.next())
        seen << ds.fieldByName("a").asString() + ":" + ds.fieldByName("b").asString();
    EXPECT_EQ(seen, QStringList({"1:x", "2:"}));
    EXPECT_TRUE(ds.fieldByName("A").isNull()) << "past the end every field reads as NULL";
    EXPECT_THROW(ds.fieldByName("NOPE"), DataError);

    ds.setSql(QStringLiteral("select 1 from J110 where 1 = 0"));
    EXPECT_FALSE(ds.isActive());
    ds.open();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recordCount(), 0);
}

TEST(RemoteConnection, StatementErrorsCarryTheDatabaseMessageAndKeepTheSession) {
    Connected c;
    try {
        c.conn.execute(QStringLiteral("select * from NO_SUCH_TABLE"));
        FAIL() << "no error raised";
    } catch (const DataError& e) {
        EXPECT_EQ(e.kind(), DataError::Kind::Statement);
        EXPECT_EQ(e.code(), 1146);
        EXPECT_TRUE(e.message().contains(QStringLiteral("no_such_table"), Qt::CaseInsensitive));
    }
    expectKind([&] { c.conn.execute(QStringLiteral("select ?, ?"), {1}); },
               DataError::Kind::Request);
    EXPECT_EQ(c.conn.execute(QStringLiteral("select 5")).resultSets.at(0).cell(0, 0), "5");
}

TEST(RemoteConnection, WrongLoginIsRefused) {
    RemoteConnection conn;
    TestEnv::configure(conn);
    conn.setPassword(QStringLiteral("wrong"));
    expectKind([&] { conn.connect(); }, DataError::Kind::Login);
    EXPECT_FALSE(conn.isConnected());

    conn.setPassword(TestEnv::loginPassword());
    conn.setUserName(QStringLiteral("someone"));
    expectKind([&] { conn.connect(); }, DataError::Kind::Login);

    RemoteConnection nowhere;
    nowhere.setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/Server1"));
    expectKind([&] { nowhere.connect(); }, DataError::Kind::Transport);
}

TEST(RemoteConnection, ProcedureReturnsTheClientsServerAddress) {
    Connected c(QStringLiteral("MainLogin"), QStringLiteral("Login"));
    RemoteDataset ds(&c.conn);
    ds.setSql(QStringLiteral("CALL SP_GET_SERVER_URL()"));
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_TRUE(ds.fieldByName("sURL").asString().startsWith("http://"));
    EXPECT_TRUE(ds.fieldByName("sURL").asString().endsWith("/Velmorant/Server1"));
    // The session goes on normally after the procedure's extra results.
    EXPECT_EQ(c.conn.execute(QStringLiteral("select 1")).resultSets.size(), 1u);
}

TEST(RemoteConnection, TableLockHeldAcrossRequestsMakesAnotherSessionWait) {
    Connected a(QStringLiteral("LockServer"));
    Connected b(QStringLiteral("LockServer"));
    const QString lock = QStringLiteral("lock tables J110 write, J110 AS A READ ");
    a.conn.execute(lock);
    a.conn.execute(QStringLiteral("select count(*) from J110 A"));
    EXPECT_TRUE(a.conn.holdsLocks());

    std::atomic<bool> bGotLock{false};
    std::thread other([&] {
        b.conn.execute(lock);
        bGotLock = true;
        b.conn.execute(QStringLiteral("unlock tables"));
    });
    EXPECT_TRUE(waitsForTableLock(lock)) << "the second session never asked for the lock";
    EXPECT_FALSE(bGotLock) << "the second session must wait for the first one's unlock";
    a.conn.execute(QStringLiteral("unlock tables"));
    EXPECT_FALSE(a.conn.holdsLocks());
    other.join();
    EXPECT_TRUE(bGotLock);
}

TEST(RemoteConnection, TransactionSpansRequestsAndStaysPrivateUntilCommit) {
    Connected a;
    Connected b;
    const QString cus = QStringLiteral("TXTEST");
    a.conn.execute(QStringLiteral("delete from J112 where CUSCDE = ?"), {cus});

    a.conn.beginTransaction();
    EXPECT_TRUE(a.conn.inTransaction());
    a.conn.execute(QStringLiteral("insert into J112 (ADDDAT, CUSCDE, ADMCHH) values (?, ?, 1)"),
                   {"20240131", cus});
    a.conn.execute(QStringLiteral("insert into J112 (ADDDAT, CUSCDE, ADMCHH) values (?, ?, 2)"),
                   {"20240201", cus});
    EXPECT_EQ(countJ112(a.conn, cus), 2);
    EXPECT_EQ(countJ112(b.conn, cus), 0);
    a.conn.rollback();
    EXPECT_FALSE(a.conn.inTransaction());
    EXPECT_EQ(countJ112(a.conn, cus), 0);
    EXPECT_EQ(countJ112(b.conn, cus), 0);

    a.conn.beginTransaction();
    a.conn.execute(QStringLiteral("insert into J112 (ADDDAT, CUSCDE, ADMCHH) values (?, ?, 1)"),
                   {"20240131", cus});
    a.conn.commit();
    EXPECT_EQ(countJ112(b.conn, cus), 1);
    a.conn.execute(QStringLiteral("delete from J112 where CUSCDE = ?"), {cus});
}

// The begin waits for the transaction's first statement: whatever that statement does, the
// transaction is the same as with a begin sent on its own.
TEST(RemoteConnection, BegunTransactionStartsWithItsFirstStatement) {
    Connected a;
    Connected b;
    const QString cus = QStringLiteral("TXFIRST");
    const QString insert =
        QStringLiteral("insert into J112 (ADDDAT, CUSCDE, ADMCHH) values (?, ?, 1)");
    a.conn.execute(QStringLiteral("delete from J112 where CUSCDE = ?"), {cus});

    // Nothing ran: commit and rollback have nothing to end.
    a.conn.beginTransaction();
    EXPECT_TRUE(a.conn.inTransaction());
    a.conn.commit();
    EXPECT_FALSE(a.conn.inTransaction());
    a.conn.beginTransaction();
    a.conn.rollback();
    EXPECT_FALSE(a.conn.inTransaction());

    // A refused first statement leaves the transaction open; its rollback undoes what followed.
    a.conn.beginTransaction();
    expectKind([&] { a.conn.execute(insert, {"202401311", cus}); }, DataError::Kind::Statement);
    EXPECT_TRUE(a.conn.inTransaction());
    a.conn.execute(insert, {"20240131", cus});
    EXPECT_EQ(countJ112(b.conn, cus), 0);
    a.conn.rollback();
    EXPECT_FALSE(a.conn.inTransaction());
    EXPECT_EQ(countJ112(b.conn, cus), 0);

    // A begin ends table locks at once, as before.
    a.conn.execute(QStringLiteral("lock tables J112 write"));
    ASSERT_TRUE(a.conn.holdsLocks());
    a.conn.beginTransaction();
    EXPECT_FALSE(a.conn.holdsLocks());
    EXPECT_TRUE(a.conn.inTransaction());
    a.conn.execute(insert, {"20240131", cus});
    a.conn.commit();
    EXPECT_EQ(countJ112(b.conn, cus), 1);
    a.conn.execute(QStringLiteral("delete from J112 where CUSCDE = ?"), {cus});
}

// Statements whose answers nobody waits for go with the transaction's commit: they are part of
// it, a failure among them fails the commit and leaves nothing, and a duplicate key is retried
// once where asked.
TEST(RemoteConnection, StatementsSentAheadAreWrittenWithTheCommitOrNotAtAll) {
    Connected a;
    Connected b;
    a.conn.execute(QStringLiteral("drop table if exists ZRC_AHEAD"));
    a.conn.execute(QStringLiteral("create table ZRC_AHEAD (id int primary key, v varchar(2))"));
    // Refuses the first insert of each session with a duplicate key, as a writer outside the
    // program whose row the retry then passes would.
    a.conn.execute(QStringLiteral(
        "create trigger ZRC_AHEAD_ONCE before insert on ZRC_AHEAD for each row if new.id = 3 "
        "and @zrc_refused is null then set @zrc_refused = 1; signal sqlstate '23000' set "
        "mysql_errno = 1062, message_text = 'taken'; end if"));
    const QString insert = QStringLiteral("insert into ZRC_AHEAD values (?, ?)");
    const auto stored = [&] {
        return b.conn.execute(QStringLiteral("select group_concat(id order by id) from ZRC_AHEAD"))
            .resultSets.at(0)
            .cell(0, 0);
    };

    a.conn.beginTransaction();
    a.conn.executeLater(insert, {1, "a"});
    a.conn.executeLater(insert, {2, "b"});
    // Read inside the transaction, answered with the commit.
    const auto seen = a.conn.readLater(QStringLiteral("select count(*) from ZRC_AHEAD"));
    EXPECT_TRUE(seen->resultSets.empty());
    EXPECT_EQ(stored(), QString());
    a.conn.commit();
    EXPECT_FALSE(a.conn.inTransaction());
    EXPECT_EQ(stored(), QStringLiteral("1,2"));
    ASSERT_EQ(seen->resultSets.size(), 1u);
    EXPECT_EQ(seen->resultSets[0].cell(0, 0), QStringLiteral("2"));

    a.conn.beginTransaction();
    a.conn.executeLater(insert, {6, "f"});
    a.conn.executeLater(insert, {4, "too long"});
    expectKind([&] { a.conn.commit(); }, DataError::Kind::Statement);
    EXPECT_TRUE(a.conn.inTransaction());
    a.conn.rollback();
    EXPECT_FALSE(a.conn.inTransaction());
    EXPECT_EQ(stored(), QStringLiteral("1,2"));

    a.conn.beginTransaction();
    a.conn.executeLater(insert, {3, "c"});
    try {
        a.conn.commit();
        ADD_FAILURE() << "the refused insert was committed";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.isDuplicateKey()) << e.message().toStdString();
    }
    a.conn.rollback();

    // A session of its own, refused once more, retries.
    Connected c;
    c.conn.beginTransaction();
    c.conn.executeLater(insert, {3, "c"}, RemoteConnection::Retry::OnDuplicateKey);
    c.conn.commit();
    EXPECT_EQ(stored(), QStringLiteral("1,2,3"));

    // Outside a transaction it runs at once.
    a.conn.executeLater(insert, {5, "e"});
    EXPECT_EQ(stored(), QStringLiteral("1,2,3,5"));
    EXPECT_EQ(a.conn.readLater(QStringLiteral("select max(id) from ZRC_AHEAD"))
                  ->resultSets.at(0)
                  .cell(0, 0),
              QStringLiteral("5"));
    a.conn.execute(QStringLiteral("drop table ZRC_AHEAD"));
}

TEST(RemoteConnection, AnswersLargerThanAnHttpParserDefaultArriveWhole) {
    Connected c;
    // Twelve megabytes of text, past the few megabytes HTTP libraries accept by default.
    const ExecResult r = c.conn.execute(QStringLiteral("select repeat(?, 3 * 1024 * 1024) as T"),
                                        {QStringLiteral("가")});
    const QString text = r.resultSets.at(0).cell(0, 0);
    EXPECT_EQ(text.size(), 3 * 1024 * 1024);
    EXPECT_EQ(text.count(QStringLiteral("가")), text.size());
}

TEST(RemoteConnection, NewTimeoutsApplyToTheOpenSessionAndBoundAStatement) {
    Connected c;
    c.conn.execute(QStringLiteral("set @kept = 41"));
    c.conn.setTimeouts(5, 1);
    // Still the same session: the connection it lives on was kept.
    EXPECT_EQ(c.conn.execute(QStringLiteral("select @kept + 1")).resultSets.at(0).cell(0, 0), "42");
    const auto started = std::chrono::steady_clock::now();
    expectKind([&] { c.conn.execute(QStringLiteral("select sleep(20)")); },
               DataError::Kind::Transport);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
    // The time-out ended the session with its connection; a session that held nothing is
    // opened again for the next statement.
    c.conn.setTimeouts(5, 30);
    EXPECT_EQ(c.conn.execute(QStringLiteral("select 3")).resultSets.at(0).cell(0, 0), "3");
}

// A second server with short time-outs, on the fixture's database. Its reaper looks often, so
// the tests wait for the close it reports rather than for its time-outs to pass.
class ExpiringServer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << server.failure().toStdString(); }
    void configure(RemoteConnection& conn) { server.configure(conn, QStringLiteral("LockServer")); }
    // Waits until the server has closed a session for reason ("idle", "idle-holding-locks").
    bool closedAs(const QString& reason) {
        return !server.waitForLog(QRegularExpression(QStringLiteral(" reason=%1$").arg(reason)))
                    .isEmpty();
    }

    ExtraDataServer server{{QStringLiteral("--idle_timeout"), QStringLiteral("2"),
                            QStringLiteral("--held_lock_timeout"), QStringLiteral("2"),
                            QStringLiteral("--reap_interval_ms"), QStringLiteral("20")}};
};

TEST_F(ExpiringServer, ExpiredSessionReleasesItsLockAndReportsTheLoss) {
    RemoteConnection holder;
    configure(holder);
    holder.execute(QStringLiteral("lock tables J110 write, J110 AS A READ "));

    // Once the server has closed the idle holder, the lock is gone: another session locks at once.
    ASSERT_TRUE(closedAs(QStringLiteral("idle-holding-locks"))) << server.log().toStdString();
    Connected other(QStringLiteral("LockServer"));
    auto locked = std::async(std::launch::async, [&] {
        other.conn.execute(QStringLiteral("lock tables J110 write, J110 AS A READ "));
        other.conn.execute(QStringLiteral("unlock tables"));
    });
    // A bound against a hang: the lock is either free now or held for good.
    const bool done = locked.wait_for(30s) == std::future_status::ready;
    EXPECT_TRUE(done) << "the expired session still holds its lock";
    if (!done) holder.disconnect();
    locked.get();

    // The holder's locked work is gone: it must hear so, not silently go on.
    expectKind([&] { holder.execute(QStringLiteral("select count(*) from J110 A")); },
               DataError::Kind::Session);
    // Its next statement runs on a fresh session.
    EXPECT_EQ(holder.execute(QStringLiteral("select 7")).resultSets.at(0).cell(0, 0), "7");
}

TEST_F(ExpiringServer, IdleSessionWithoutWorkIsReopenedTransparently) {
    RemoteConnection conn;
    configure(conn);
    conn.execute(QStringLiteral("select 1"));
    ASSERT_TRUE(closedAs(QStringLiteral("idle"))) << server.log().toStdString();
    EXPECT_EQ(conn.execute(QStringLiteral("select ?"), {QStringLiteral("다시")})
                  .resultSets.at(0)
                  .cell(0, 0),
              QStringLiteral("다시"));

    conn.beginTransaction();
    conn.execute(QStringLiteral("select 1"));
    ASSERT_TRUE(closedAs(QStringLiteral("idle-holding-locks"))) << server.log().toStdString();
    expectKind([&] { conn.commit(); }, DataError::Kind::Session);
    EXPECT_FALSE(conn.inTransaction());
}

// The network between the client and the server breaks (a pulled cable, a restarted router):
// the server ends the session of the broken connection, and the client goes on with a new one
// only where the lost session held nothing.
TEST(RemoteConnectionDropped, ReopensOnlyASessionThatHeldNothing) {
    ExtraDataServer server;
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    TcpRelay relay(server.port());
    ASSERT_NE(relay.port(), 0);

    struct Case {
        const char* what;
        std::function<void(RemoteConnection&)> setUp;
        const char* held; // as the server reports it at the close
        bool reopens;
    };
    const Case cases[] = {
        {"idle, nothing held", [](RemoteConnection& c) { c.execute(QStringLiteral("select 1")); },
         "nothing", true},
        {"open transaction",
         [](RemoteConnection& c) {
             c.beginTransaction();
             c.execute(QStringLiteral("select count(*) from J112"));
         },
         "tx", false},
        {"table lock",
         [](RemoteConnection& c) {
             c.execute(QStringLiteral("lock tables J110 write, J110 AS A READ "));
         },
         "locks", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteConnection conn;
        server.configure(conn, QStringLiteral("LockServer"));
        conn.setServerUri(
            QStringLiteral("http://127.0.0.1:%1/Velmorant/LockServer").arg(relay.port()));
        c.setUp(conn);
        ASSERT_EQ(relay.dropAll(), 1);
        const QString closed = server.waitForLog(
            QRegularExpression(QStringLiteral(" held=(\\S+) reason=connection-closed$")));
        ASSERT_FALSE(closed.isEmpty()) << server.log().toStdString();
        EXPECT_TRUE(closed.contains(QStringLiteral(" held=%1 ").arg(c.held)))
            << closed.toStdString();

        if (c.reopens) {
            EXPECT_EQ(conn.execute(QStringLiteral("select 7")).resultSets.at(0).cell(0, 0), "7");
        } else {
            expectKind([&] { conn.execute(QStringLiteral("select 7")); }, DataError::Kind::Session);
            EXPECT_FALSE(conn.inTransaction());
            EXPECT_FALSE(conn.holdsLocks());
            // Told once; the next statement runs on a new session.
            EXPECT_EQ(conn.execute(QStringLiteral("select 8")).resultSets.at(0).cell(0, 0), "8");
        }
        // The lost session's lock is gone: another session takes it at once.
        Connected other(QStringLiteral("LockServer"));
        other.conn.execute(QStringLiteral("set session lock_wait_timeout = 5"));
        other.conn.execute(QStringLiteral("lock tables J110 write"));
        other.conn.execute(QStringLiteral("unlock tables"));
    }
}
