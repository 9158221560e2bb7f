// Figures of the per-customer totals, one line each: the median time of the totals of every
// prepaid customer over a month (the grouped statements and the sums made of them) and of the
// grouped SELECTs alone, in the same run of the program, and their ratio (aim: 2 at most; adding
// up the rows should cost no more than reading them). The bench makes 1,000 prepaid customers
// "ZLT..." with an opening K120 row, 20,000 waybills, a deposit and another charge each in
// March 2093, where nothing else lives, and removes them afterwards.
// Usage: ledger_totals_bench --url http://127.0.0.1:22001 [--user NAME] [--password ...]
//                            [--rows 1000] [--repeat 5]

#include "bench/BenchSupport.h"
#include "bench/PrepaidBenchRows.h"
#include "terminal/BalanceLedger.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

struct Options : ServerOptions {
    int rows = 1000; // customers; twenty waybills each
    int repeat = 5;
};

const QString kMonth = QStringLiteral("209303");

void removeRows(RemoteConnection& conn) {
    for (const char* table : {"K120", "K110", "K113", "L003"})
        conn.execute(
            QStringLiteral("DELETE FROM %1 WHERE CUSCDE LIKE 'ZLT%'").arg(QLatin1String(table)));
    conn.execute(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZLT%'"));
}

void addRows(RemoteConnection& conn, int customers) {
    const QString seqCustomers = QStringLiteral("seq_1_to_%1").arg(customers);
    conn.execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, JPSANG) "
                                "SELECT CONCAT('ZLT', LPAD(seq, 6, '0')), 'bench', 'Y' FROM %1")
                     .arg(seqCustomers));
    conn.execute(QStringLiteral("INSERT INTO K120 (CUSCDE, SUBYMM, STKAMT) "
                                "SELECT CONCAT('ZLT', LPAD(seq, 6, '0')), ?, seq * 100 FROM %1")
                     .arg(seqCustomers),
                 {QStringLiteral("209302")});
    addPrepaidMovements(conn, QStringLiteral("ZLT"), customers, kMonth);
}

void run(const Options& o) {
    RemoteConnection db;
    configure(db, o, "Server1");
    RemoteConnection admin;
    configure(admin, o, "Server1");
    const BenchRows ownRows(admin, removeRows);
    addRows(admin, o.rows);

    // Every prepaid customer over the month, as the office asks for them.
    const BalanceLedger::TotalsFilter filter{
        .range = {kMonth + QStringLiteral("01"), kMonth + QStringLiteral("31")}};
    // A first run warms the server's caches and proves the customers are all there.
    const auto first = BalanceLedger::totals(db, filter);
    if (!first || first->size() < o.rows) throw std::runtime_error("customers missing");

    std::vector<double> totalsMs;
    std::vector<double> selectMs;
    const QList<SqlFragment> statements = BalanceLedger::totalsStatements(filter);
    for (int i = 0; i < o.repeat; ++i) {
        totalsMs.push_back(timedMs([&] {
            if (!BalanceLedger::totals(db, filter)) throw std::runtime_error("totals failed");
        }));
        selectMs.push_back(timedMs([&] {
            for (const SqlFragment& st : statements)
                db.execute(st.text, st.params);
        }));
    }
    const double whole = medianMs(totalsMs);
    const double reads = medianMs(selectMs);
    std::printf("ledger totals, %lld customers, %d waybills, totals ms: %.1f\n",
                static_cast<long long>(first->size()), o.rows * 20, whole);
    std::printf("ledger totals, grouped SELECTs alone ms: %.1f\n", reads);
    std::printf("ledger totals, ratio: %.2f\n", whole / reads);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseSizedOptions(argc, argv, serverOptionSetters(o), o.rows, 1, o.repeat)) return 2;
    QCoreApplication app(argc, argv);
    return runReportingFailure([&o] { run(o); });
}
