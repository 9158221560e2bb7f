// Draws run again on a clash: which refusals count, the bound, and a real deadlock against the
// data server, run again from the unit's start where the unit owns its transaction and handed to
// the caller where the caller does.

#include "platform/ClashRetry.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "tests/support/DeadlockTrap.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

DataError refused(int code) {
    return DataError(DataError::Kind::Statement, QStringLiteral("refused %1").arg(code), code);
}

struct RefusalCase {
    const char* name;
    int code;
    bool anyKeyTaken; // AnyKeyTaken, else NoKeyTaken
    int runs;         // how often the unit ran before the refusal reached the caller
};

} // namespace

// A unit refused every time, on a connection outside a transaction.
TEST(ClashRetry, WhichRefusalsRunTheUnitAgainAndHowOften) {
    const RefusalCase cases[] = {
        {"deadlock", 1213, true, kClashAttempts},
        {"deadlock, keys not drawn", 1213, false, kClashAttempts},
        {"key taken", 1062, true, kClashAttempts},
        {"key refused for another reason", 1062, false, 1},
        {"lock wait timed out", 1205, true, 1},
        {"other statement error", 1054, true, 1},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConnection idle;
        int runs = 0;
        try {
            RunAgainOnClash(
                idle,
                [&] {
                    ++runs;
                    throw refused(c.code);
                },
                c.anyKeyTaken ? AnyKeyTaken : NoKeyTaken);
            ADD_FAILURE() << "the refusal did not reach the caller";
        } catch (const DataError& e) {
            EXPECT_EQ(e.code(), c.code);
        }
        EXPECT_EQ(runs, c.runs);
    }
    // One clash, then through: the answer of the second run.
    RemoteConnection idle;
    int runs = 0;
    EXPECT_EQ(RunAgainOnClash(idle,
                              [&] {
                                  if (++runs == 1) throw refused(1213);
                                  return 7;
                              }),
              7);
    EXPECT_EQ(runs, 2);
}

class ClashRetryDb : public ::testing::Test {
protected:
    void SetUp() override {
        TestEnv::configure(admin, QStringLiteral("Server1"), QStringLiteral("clash-admin"));
        TestEnv::configure(conn, QStringLiteral("Server1"), QStringLiteral("clash"));
        for (const char* t : {"ZCLASH_A", "ZCLASH_B"}) {
            admin.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(t)));
            admin.execute(QStringLiteral("CREATE TABLE %1 (ID INT PRIMARY KEY) ENGINE = InnoDB")
                              .arg(QLatin1String(t)));
        }
    }
    void TearDown() override {
        for (const char* t : {"ZCLASH_A", "ZCLASH_B"})
            admin.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(t)));
    }
    QString stored(const char* table) {
        return admin
            .execute(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(ID ORDER BY ID), '') FROM %1")
                         .arg(QLatin1String(table)))
            .firstSet()
            ->cell(0, 0);
    }
    // Two writes in one transaction; the second is the one the trap catches.
    void unit(int& runs) {
        ++runs;
        TransactionGuard tx(conn);
        conn.execute(QStringLiteral("INSERT INTO ZCLASH_A (ID) VALUES (1)"));
        conn.execute(QStringLiteral("INSERT INTO ZCLASH_B (ID) VALUES (1)"));
        tx.commit();
    }

    RemoteConnection admin;
    RemoteConnection conn;
};

TEST_F(ClashRetryDb, ADeadlockRunsTheWholeUnitAgainFromItsStart) {
    DeadlockTrap trap(admin, QStringLiteral("ZCLASH_B"), QStringLiteral("NEW.ID = 1"));
    trap.arm();
    int runs = 0;
    RunAgainOnClash(conn, [&] { unit(runs); });
    EXPECT_TRUE(trap.sprung()) << trap.failure().toStdString();
    EXPECT_EQ(runs, 2);
    // The first run's first write went with the deadlock: each row is there once.
    EXPECT_EQ(stored("ZCLASH_A"), QStringLiteral("1"));
    EXPECT_EQ(stored("ZCLASH_B"), QStringLiteral("1"));
    EXPECT_FALSE(conn.inTransaction());
}

TEST_F(ClashRetryDb, InsideACallersTransactionTheDeadlockGoesToTheCaller) {
    DeadlockTrap trap(admin, QStringLiteral("ZCLASH_B"), QStringLiteral("NEW.ID = 1"));
    int runs = 0;
    int callerRuns = 0;
    // The caller owns the transaction, and it alone runs its work again.
    RunAgainOnClash(conn, [&] {
        ++callerRuns;
        TransactionGuard caller(conn);
        conn.execute(QStringLiteral("INSERT INTO ZCLASH_A (ID) VALUES (2)"));
        if (callerRuns == 1) {
            trap.arm();
            try {
                RunAgainOnClash(conn, [&] { unit(runs); });
                ADD_FAILURE() << "the inner unit ran again inside a lost transaction";
            } catch (const DataError& e) {
                EXPECT_TRUE(e.isDeadlock()) << e.message().toStdString();
                EXPECT_EQ(runs, 1);
                throw;
            }
        }
        unit(runs);
        caller.commit();
    });
    EXPECT_TRUE(trap.sprung()) << trap.failure().toStdString();
    EXPECT_EQ(callerRuns, 2);
    EXPECT_EQ(stored("ZCLASH_A"), QStringLiteral("1,2"));
    EXPECT_EQ(stored("ZCLASH_B"), QStringLiteral("1"));
}
