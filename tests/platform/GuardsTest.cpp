// TransactionGuard and LockedSection against the real data server, on scratch tables of their own.

#include "platform/DataError.h"
#include "platform/LockedSection.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Each instance is its own session on Server1, configured and connected at once; clientId tells
// sessions apart.
struct Connected {
    RemoteConnection conn;
    explicit Connected(const QString& clientId = QStringLiteral("guards")) {
        TestEnv::configure(conn, QStringLiteral("Server1"), clientId);
        conn.connect();
    }
};

// A negative id counts the whole table; otherwise the id is bound as a parameter. The count is
// read from cell (0, 0) of the first result set.
qint64 count(RemoteConnection& conn, const char* table, int id = -1) {
    const QString sql =
        QStringLiteral("select count(*) from %1%2")
            .arg(QLatin1String(table), id < 0 ? QString() : QStringLiteral(" where ID = ?"));
    const ExecResult r = conn.execute(sql, id < 0 ? QList<SqlValue>{} : QList<SqlValue>{id});
    return r.resultSets.at(0).cell(0, 0).toLongLong();
}

void insert(RemoteConnection& conn, int id) {
    conn.execute(QStringLiteral("insert into ZGUARD_A (ID) values (?)"), {id});
}

// The tables are made once per suite; ZGUARD_A is emptied before each test through the separate
// admin session, whose counts show only committed rows.
class Guards : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Connected c;
        for (const char* t : {"ZGUARD_A", "ZGUARD_B"}) {
            c.conn.execute(QStringLiteral("drop table if exists %1").arg(QLatin1String(t)));
            c.conn.execute(QStringLiteral("create table %1 (ID int primary key) engine = InnoDB")
                               .arg(QLatin1String(t)));
        }
    }
    static void TearDownTestSuite() {
        Connected c;
        for (const char* t : {"ZGUARD_A", "ZGUARD_B"})
            c.conn.execute(QStringLiteral("drop table if exists %1").arg(QLatin1String(t)));
    }
    void SetUp() override { admin.conn.execute(QStringLiteral("delete from ZGUARD_A")); }

    Connected admin{QStringLiteral("guards-admin")};
};

} // namespace

TEST_F(Guards, ATransactionIsKeptOnlyWhenCommitted) {
    enum class Leave { Commit, Throw, Return };
    const std::pair<Leave, bool> cases[] = {
        {Leave::Commit, true}, {Leave::Throw, false}, {Leave::Return, false}};
    int id = 0;
    for (const auto& [leave, kept] : cases) {
        SCOPED_TRACE(int(leave));
        ++id;
        // A fresh connection each round, so every case starts with no session and no transaction.
        RemoteConnection conn; // not connected yet: the guard opens the session
        TestEnv::configure(conn, QStringLiteral("Server1"), QStringLiteral("guards"));
        try {
            TransactionGuard transaction(conn);
            EXPECT_FALSE(transaction.isNested());
            EXPECT_TRUE(conn.inTransaction());
            insert(conn, id);
            // The admin session must not see the row before the commit.
            EXPECT_EQ(count(admin.conn, "ZGUARD_A", id), 0) << "private until committed";
            if (leave == Leave::Throw) throw std::runtime_error("inside the transaction");
            if (leave == Leave::Commit) transaction.commit();
        } catch (const std::runtime_error&) {
        }
        // Every way out of the block, including a return without commit, ends the transaction;
        // only the committed row stays.
        EXPECT_FALSE(conn.inTransaction());
        EXPECT_EQ(count(conn, "ZGUARD_A", id), kept ? 1 : 0);
        EXPECT_EQ(count(admin.conn, "ZGUARD_A", id), kept ? 1 : 0);
    }
}

TEST_F(Guards, InsideAnOpenTransactionOnlyTheSavepointIsUndone) {
    // A guard opened inside a running transaction is nested: an exception undoes only its
    // savepoint and leaves the outer transaction open.
    for (bool innerCommits : {false, true}) {
        SCOPED_TRACE(innerCommits);
        admin.conn.execute(QStringLiteral("delete from ZGUARD_A"));
        Connected c;
        {
            TransactionGuard outer(c.conn);
            insert(c.conn, 1);
            try {
                TransactionGuard inner(c.conn);
                EXPECT_TRUE(inner.isNested());
                insert(c.conn, 2);
                EXPECT_EQ(count(c.conn, "ZGUARD_A"), 2);
                if (innerCommits)
                    inner.commit();
                else
                    throw DataError(DataError::Kind::Statement, QStringLiteral("refused"));
            } catch (const DataError&) {
            }
            // The outer transaction goes on with its earlier row.
            EXPECT_TRUE(c.conn.inTransaction());
            EXPECT_EQ(count(c.conn, "ZGUARD_A", 1), 1);
            EXPECT_EQ(count(c.conn, "ZGUARD_A", 2), innerCommits ? 1 : 0);
            EXPECT_EQ(count(admin.conn, "ZGUARD_A"), 0) << "nothing committed yet";
            outer.commit();
        }
        EXPECT_EQ(count(admin.conn, "ZGUARD_A", 1), 1);
        EXPECT_EQ(count(admin.conn, "ZGUARD_A", 2), innerCommits ? 1 : 0);
    }

    // A nested unit that is never committed leaves the outer rollback everything.
    Connected c;
    admin.conn.execute(QStringLiteral("delete from ZGUARD_A"));
    {
        TransactionGuard outer(c.conn);
        insert(c.conn, 3);
        // The inner commit only ends the savepoint; the outer guard leaves without commit, so rows
        // 3 and 4 both go.
        TransactionGuard inner(c.conn);
        insert(c.conn, 4);
        inner.commit();
    }
    EXPECT_EQ(count(admin.conn, "ZGUARD_A"), 0);
}

// After the first commit the guard is closed, and a second commit is a DataError of kind Usage.
TEST_F(Guards, ACommitAfterTheEndIsAUsageError) {
    Connected c;
    TransactionGuard transaction(c.conn);
    transaction.commit();
    EXPECT_FALSE(transaction.isOpen());
    try {
        transaction.commit();
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.kind(), DataError::Kind::Usage);
    }
}

// Whatever way the section is left, the connection holds no lock afterwards: it may touch a table
// it never locked, and another session takes the locked table without waiting.
TEST_F(Guards, ALockedSectionUnlocksOnEveryPath) {
    // LockFails adds a table that does not exist to the lock statement, so the constructor throws
    // DataError and the body never runs.
    enum class Leave { Return, Unlock, Throw, LockFails };
    const std::pair<Leave, const char*> cases[] = {
        {Leave::Return, "normal return"},
        {Leave::Unlock, "explicit unlock"},
        {Leave::Throw, "exception inside"},
        {Leave::LockFails, "lock statement fails"},
    };
    const QString lockSql = QStringLiteral("lock tables ZGUARD_A write");
    for (const auto& [leave, what] : cases) {
        SCOPED_TRACE(what);
        Connected c;
        bool lockFailed = false;
        try {
            LockedSection section(c.conn, leave == Leave::LockFails
                                              ? lockSql + QStringLiteral(", ZGUARD_NONE write")
                                              : lockSql);
            EXPECT_TRUE(c.conn.holdsLocks());
            insert(c.conn, 7);
            // Inside, only the locked table may be touched.
            EXPECT_THROW(count(c.conn, "ZGUARD_B"), DataError);
            if (leave == Leave::Unlock) section.unlock();
            if (leave == Leave::Throw) throw std::runtime_error("inside the section");
        } catch (const DataError& e) {
            lockFailed = true;
            EXPECT_EQ(leave, Leave::LockFails) << e.message().toStdString();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(lockFailed, leave == Leave::LockFails);
        EXPECT_FALSE(c.conn.holdsLocks());
        EXPECT_NO_THROW(count(c.conn, "ZGUARD_B"));

        // With a one-second lock wait, a lock still held makes this statement throw instead of
        // hanging the test.
        Connected other(QStringLiteral("guards-other"));
        other.conn.execute(QStringLiteral("set session lock_wait_timeout = 1"));
        EXPECT_NO_THROW(other.conn.execute(lockSql)) << "the table is still locked";
        other.conn.execute(LockedSection::unlockSql());
        // Removes row 7 so the next round's insert does not hit the primary key.
        admin.conn.execute(QStringLiteral("delete from ZGUARD_A"));
    }
}

// ZGUARD_B, locked before the section, must also be free after the section's lock statement fails.
TEST_F(Guards, ALockFailureWhileHoldingLocksLeavesNoneBehind) {
    // The session already holds a lock when the section's own lock statement fails.
    Connected c;
    c.conn.execute(QStringLiteral("lock tables ZGUARD_B write"));
    EXPECT_THROW(LockedSection(c.conn, QStringLiteral("lock tables ZGUARD_NONE write")), DataError);
    EXPECT_FALSE(c.conn.holdsLocks());
    EXPECT_NO_THROW(count(c.conn, "ZGUARD_A"));
    Connected other(QStringLiteral("guards-other"));
    other.conn.execute(QStringLiteral("set session lock_wait_timeout = 1"));
    EXPECT_NO_THROW(other.conn.execute(QStringLiteral("lock tables ZGUARD_B write")));
    other.conn.execute(LockedSection::unlockSql());
}

// Port 1 on the local host kills every later call: the first block shows an explicit unlock
// throwing to the caller, the second that the destructor swallows the same failure.
TEST_F(Guards, AnUnlockOnADeadConnectionReachesTheCallerButNotTheDestructor) {
    RemoteConnection conn;
    TestEnv::configure(conn);
    {
        LockedSection section(conn, QStringLiteral("lock tables ZGUARD_A write"));
        conn.setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/Server1"));
        EXPECT_THROW(section.unlock(), DataError);
    }
    {
        // Restores the working server address before the second section locks.
        TestEnv::configure(conn);
        LockedSection section(conn, QStringLiteral("lock tables ZGUARD_A write"));
        conn.setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/Server1"));
    } // leaves quietly: the server frees the closed session's locks
    Connected other(QStringLiteral("guards-other"));
    // Five seconds gives the server time to end the dead session before this lock gives up.
    other.conn.execute(QStringLiteral("set session lock_wait_timeout = 5"));
    EXPECT_NO_THROW(other.conn.execute(QStringLiteral("lock tables ZGUARD_A write")));
    other.conn.execute(LockedSection::unlockSql());
}
