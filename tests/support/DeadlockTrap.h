#pragma once

// A real deadlock (1213) for a write under test, the same way every time. A trigger on the
// write's table makes it take row 1 of a scratch table, then row 2. A second session holds row 2
// and many more (its transaction weighs more), waits until the write waits for row 2, and asks
// for row 1: the database breaks the circle by rolling back the lighter transaction, the
// write's. The second session then ends, so a write run again goes through.

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "tests/support/TestEnv.h"

#include <QElapsedTimer>
#include <QThread>

#include <future>
#include <thread>

class DeadlockTrap {
public:
    // table's write (event "INSERT" or "UPDATE") is caught when its row meets condition, an
    // expression over NEW.
    DeadlockTrap(RemoteConnection& admin, const QString& table, const QString& condition,
                 const QString& event = QStringLiteral("INSERT"))
        : m_admin(admin) {
        disarm();
        m_admin.execute(QStringLiteral("CREATE TABLE ZDEADLOCK (ID INT PRIMARY KEY, N INT NOT "
                                       "NULL DEFAULT 0) ENGINE = InnoDB"));
        m_admin.execute(QStringLiteral("INSERT INTO ZDEADLOCK (ID) SELECT SEQ FROM seq_1_to_200"));
        m_admin.execute(QStringLiteral("CREATE TRIGGER ZDEADLOCK_TRAP BEFORE %1 ON %2 FOR EACH ROW "
                                       "IF %3 THEN UPDATE ZDEADLOCK SET N = N + 1 WHERE ID = 1; "
                                       "UPDATE ZDEADLOCK SET N = N + 1 WHERE ID = 2; END IF")
                            .arg(event, table, condition));
    }
    ~DeadlockTrap() {
        if (m_other.joinable()) m_other.join();
        disarm();
    }
    DeadlockTrap(const DeadlockTrap&) = delete;
    DeadlockTrap& operator=(const DeadlockTrap&) = delete;

    // Starts the second session; returns once it holds row 2.
    void arm() {
        m_before = deadlocks();
        std::future<void> held = m_holding.get_future();
        m_other = std::thread([this] {
            RemoteConnection other;
            TestEnv::configure(other, QStringLiteral("Server1"), QStringLiteral("deadlock"));
            try {
                other.connect();
                other.beginTransaction();
                other.execute(QStringLiteral("UPDATE ZDEADLOCK SET N = N + 1 WHERE ID >= 2"));
                m_holding.set_value();
                m_sawWait = writeWaits(other);
                // The circle closes: this session's request is granted once the write's
                // transaction is rolled back.
                if (m_sawWait)
                    other.execute(QStringLiteral("UPDATE ZDEADLOCK SET N = N + 1 WHERE ID = 1"));
                other.rollback();
            } catch (const DataError& e) {
                m_failure = e.message();
                try {
                    m_holding.set_value();
                } catch (const std::future_error&) {
                }
            }
        });
        held.wait();
    }
    // After the write: whether it waited for the second session and met it in one deadlock.
    bool sprung() {
        if (m_other.joinable()) m_other.join();
        return m_sawWait && m_failure.isEmpty() && deadlocks() == m_before + 1;
    }
    // What refused the second session, should the database have chosen it as the victim.
    const QString& failure() const { return m_failure; }

private:
    qint64 deadlocks() {
        const ExecResult r =
            m_admin.execute(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Innodb_deadlocks'"));
        return r.firstSet() && r.firstSet()->rowCount ? r.firstSet()->cell(0, 1).toLongLong() : -1;
    }
    // Whether the write comes to ask for row 2 (within a bound against a hang). The process list
    // shows the trigger's statement as it runs; it cannot end while this session holds the row.
    static bool writeWaits(RemoteConnection& conn) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            const ExecResult r = conn.execute(
                QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO = "
                               "'UPDATE ZDEADLOCK SET N = N + 1 WHERE ID = 2'"));
            if (r.firstSet() && r.firstSet()->cell(0, 0).toInt() > 0) return true;
            QThread::msleep(10);
        }
        return false;
    }
    void disarm() {
        m_admin.execute(QStringLiteral("DROP TRIGGER IF EXISTS ZDEADLOCK_TRAP"));
        m_admin.execute(QStringLiteral("DROP TABLE IF EXISTS ZDEADLOCK"));
    }

    RemoteConnection& m_admin;
    std::promise<void> m_holding;
    std::thread m_other;
    bool m_sawWait = false;
    QString m_failure;
    qint64 m_before = 0;
};
