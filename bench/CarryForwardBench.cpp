// Figures of the monthly carry-forward, one line each: the median time of a whole run (the
// grouped reads, every customer's K120 row written, one transaction) and of its grouped SELECT
// alone, in the same run of the program, and their ratio (aim: 2 at most; writing the rows
// should cost no more than reading what they are made of). The bench makes 5,000 customers
// "ZCB..." with 100,000 waybills, a deposit and another charge each in January 2092, where
// nothing else lives, and removes them and the month's K120 rows afterwards.
// Usage: carry_forward_bench --url http://127.0.0.1:22001 [--user NAME] [--password ...]
//                            [--rows 5000] [--repeat 5]

#include "bench/BenchSupport.h"
#include "bench/PrepaidBenchRows.h"
#include "terminal/BalanceCarryForward.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

struct Options : ServerOptions {
    int rows = 5000; // customers; twenty waybills each
    int repeat = 5;
};

const QString kMonth = QStringLiteral("209201");

void removeRows(RemoteConnection& conn) {
    conn.execute(QStringLiteral("DELETE FROM K120 WHERE SUBYMM >= ?"), {kMonth});
    conn.execute(QStringLiteral("DELETE FROM K110 WHERE CUSCDE LIKE 'ZCB%'"));
    conn.execute(QStringLiteral("DELETE FROM K113 WHERE CUSCDE LIKE 'ZCB%'"));
    conn.execute(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZCB%'"));
    conn.execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'ZCB%'"));
}

// The rows come from the server's number sequence: 100,000 waybills in one statement.
void addRows(RemoteConnection& conn, int customers) {
    const QString seqCustomers = QStringLiteral("seq_1_to_%1").arg(customers);
    conn.execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME) "
                                "SELECT CONCAT('ZCB', LPAD(seq, 6, '0')), 'bench' FROM %1")
                     .arg(seqCustomers));
    addPrepaidMovements(conn, QStringLiteral("ZCB"), customers, kMonth);
}

void run(const Options& o) {
    RemoteConnection db;
    configure(db, o, "Server1");
    RemoteConnection admin;
    configure(admin, o, "Server1");
    const BenchRows ownRows(admin, removeRows);
    addRows(admin, o.rows);

    // A first run warms the server's caches and proves the rows are all there.
    const BalanceCarryForward::Outcome first = BalanceCarryForward::run(db, kMonth);
    if (first.customers < o.rows) throw std::runtime_error("customers missing from the run");

    // A run and its grouped SELECT one after the other, so that both meet the same load of a
    // shared machine.
    std::vector<double> runMs;
    std::vector<double> selectMs;
    for (int i = 0; i < o.repeat; ++i) {
        runMs.push_back(timedMs([&] { BalanceCarryForward::run(db, kMonth); }));
        selectMs.push_back(timedMs([&] { BalanceCarryForward::readMonth(db, kMonth); }));
    }
    const double whole = medianMs(runMs);
    const double reads = medianMs(selectMs);
    std::printf("carry-forward, %d customers, %d waybills, run ms: %.1f\n", first.customers,
                o.rows * 20, whole);
    std::printf("carry-forward, grouped SELECT alone ms: %.1f\n", reads);
    std::printf("carry-forward, ratio: %.2f\n", whole / reads);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseSizedOptions(argc, argv, serverOptionSetters(o), o.rows, 1, o.repeat)) return 2;
    QCoreApplication app(argc, argv);
    return runReportingFailure([&o] { run(o); });
}
