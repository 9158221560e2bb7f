#pragma once

// For tests that hold a table lock, start other clients and release the lock once all of them
// queue behind it, so that their statements go on at the same moment.

#include "platform/RemoteConnection.h"

#include <QElapsedTimer>
#include <QThread>

// Whether the database comes to show exactly `count` statements starting with `statement`
// waiting for a table lock, asked on `conn` (within a bound against a hang).
inline bool statementsWaitingForLock(RemoteConnection& conn, const QString& statement, int count) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        const ExecResult r = conn.execute(
            QStringLiteral("select count(*) from information_schema.processlist "
                           "where state like 'Waiting for table%lock' and info like ?"),
            {statement.trimmed() + QLatin1Char('%')});
        const ResultSet* rs = r.firstSet();
        if (rs && rs->rowCount > 0 && rs->cell(0, 0).toInt() == count) return true;
        QThread::msleep(10);
    }
    return false;
}
