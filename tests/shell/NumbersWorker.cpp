// A client process of the number tests: the number rules on a lock connection of its own.
//
//   numbers_worker draw SERIES SUB COUNT SEED
//       draws COUNT times from SERIES/SUB, single numbers and runs of 2 to 5 mixed, and prints
//       one line per draw: "S <number>" or "R <prefix> <first serial> <count> <first number>"
//       ("-" for an empty number). A draw that finds no room waits for the master to prepare
//       the next block and tries again, for half a second at most.
//   numbers_worker draw SERIES SUB COUNT SEED more
//       the same, then goes on drawing until its standard input is closed: the test ends the
//       draws once it has seen what it waits for.
//   numbers_worker hold
//       locks J110 on the lock connection (waiting for it as long as another holds it), prints
//       "locked" and waits to be killed.
//   numbers_worker insert CUSTOMER
//       opens a transaction on the data connection, inserts two J112 rows of CUSTOMER, prints
//       "inserted" and waits to be killed.
//
// The server address and login come from the test environment (TestEnv).

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "shell/rules/NumberRules.h"
#include "tests/support/TestEnv.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString orDash(const QString& s) {
    return s.isEmpty() ? QStringLiteral("-") : s;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;

    RemoteConnection lock;
    TestEnv::configure(lock, QStringLiteral("LockServer"), QStringLiteral("worker"));

    try {
        if (args[1] == QLatin1String("hold")) {
            lock.execute(QStringLiteral("lock tables J110 write, J110 AS A READ "));
            say(QStringLiteral("locked"));
            QThread::sleep(120);
            return 0;
        }
        if (args[1] == QLatin1String("insert") && args.size() == 3) {
            RemoteConnection db;
            TestEnv::configure(db, QStringLiteral("Server1"), QStringLiteral("worker"));
            db.beginTransaction();
            for (const char* day : {"20240131", "20240201"})
                db.execute(
                    QStringLiteral("insert into J112 (ADDDAT, CUSCDE, ADMCHH) values (?, ?, 1)"),
                    {QString::fromLatin1(day), args[2]});
            say(QStringLiteral("inserted"));
            QThread::sleep(120);
            return 0;
        }
        if (args[1] != QLatin1String("draw") || args.size() < 6) return 2;
        const QString series = args[2], sub = args[3];
        const int count = args[4].toInt();
        QRandomGenerator rng(args[5].toUInt());
        std::atomic<bool> more = args.size() > 6 && args[6] == QLatin1String("more");
        if (more)
            std::thread([&more] {
                while (std::fgetc(stdin) != EOF) {
                }
                more = false;
            }).detach();
        for (int i = 0; i < count || more; ++i) {
            const bool single = rng.bounded(10) < 6;
            const int row = single ? 1 : 2 + int(rng.bounded(4));
            QString number;
            int fix = 0, ser = 0;
            for (int attempt = 0; attempt < 100 && number.isEmpty(); ++attempt) {
                if (attempt > 0) QThread::msleep(5);
                if (single) {
                    number = NumberRules::reserveNumber(lock, series, sub, 1);
                } else if (const auto run = NumberRules::reserveRun(lock, series, sub, row)) {
                    number = run->firstNumber;
                    fix = run->fix;
                    ser = run->firstSerial;
                }
            }
            if (single)
                say(QStringLiteral("S ") + orDash(number));
            else
                say(QStringLiteral("R %1 %2 %3 %4").arg(fix).arg(ser).arg(row).arg(orDash(number)));
        }
    } catch (const DataError& e) {
        say(QStringLiteral("E ") + e.message());
        return 1;
    }
    return 0;
}
