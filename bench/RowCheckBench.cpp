// Figures of the order-row re-check, one line each, for a layout that bundles rows and one that
// does not: the median time to re-check one edited row of a 10,000-row order grid, the median
// time to re-check the same row alone in a one-row grid, and their ratio. The re-check of the
// large grid should not grow with it (a ratio near 1; 2 at most): the lookups are the same, and
// the bundle and duplicate groups move only the edited row once the first re-check has grouped
// the sheet. Lookups go to the data server; the service table row of the bench's country is made
// here and removed afterwards.
// Usage: row_check_bench --url http://127.0.0.1:22001 [--user NAME] [--password ...]
//                        [--rows 10000] [--repeat 31]

#include "bench/BenchSupport.h"
#include "intake/IntakeGrid.h"
#include "intake/OrderReference.h"
#include "intake/OrderRowChecks.h"
#include "platform/RemoteConnection.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

using TF = TargetField;

struct Options : ServerOptions {
    int rows = 10000;
    int repeat = 31;
};

const QString kCountry = QStringLiteral("YB");

// The fields of an ordinary order sheet, and the cells of a row that passes every check.
const QList<QPair<TF, QString>>& rowCells() {
    static const QList<QPair<TF, QString>> cells = {
        {TF::MEMNME, QStringLiteral("John Doe")},
        {TF::OWNZIP, QStringLiteral("12345")},
        {TF::OWNAD1, QStringLiteral("1 Main St")},
        {TF::ITMLST, QStringLiteral("Cream")},
        {TF::WEIGHT, QStringLiteral("1")},
        {TF::ITMSIN, QStringLiteral("CREAM")},
        {TF::ORDQTY, QStringLiteral("1")},
        {TF::ORDAMT, QStringLiteral("1000")},
        {TF::ORDCDE, QStringLiteral("A-1")},
        {TF::PIKCHK, QStringLiteral("1")},
        {TF::DUNCDE, QStringLiteral("")},
        {TF::SERGBN, QStringLiteral("4")},
        {TF::GUKGAA, kCountry},
        {TF::HSCODE, QStringLiteral("3304990000")},
        {TF::OWNTE1, QStringLiteral("1")},
        {TF::OWNTE2, QStringLiteral("213")},
        {TF::OWNTE3, QStringLiteral("555")},
        {TF::OWNTE4, QStringLiteral("0147")},
        {TF::SGAROO, QStringLiteral("10")},
        {TF::SSEROO, QStringLiteral("20")},
        {TF::HEIGHT, QStringLiteral("30")},
        {TF::WONSAN, QStringLiteral("KR")},
        {TF::ITMTYP, QStringLiteral("EM")},
        {TF::BOOHUM, QStringLiteral("N")},
        {TF::CHNCDE, QStringLiteral("")},
    };
    return cells;
}

// Rows of distinct recipients with their own waybill and EMS numbers; one row in twenty shares
// the recipient of the row before it, so that bundles of more than one row exist.
void fill(IntakeGrid& grid, int rows) {
    QList<IntakeMatchColumn> cols;
    for (const auto& [f, text] : rowCells())
        cols.append({TargetFields::name(f), TargetFields::title(f)});
    grid.setMatchColumns(cols);
    grid.beginBulk();
    grid.setRows(rows);
    for (int r = 0; r < rows; ++r) {
        const GridRow row{r};
        grid.setRowNumber(row, RowNumber{r + 1});
        for (const auto& [f, text] : rowCells())
            grid.setField(row, f, text);
        const int recipient = r % 20 == 1 ? r - 1 : r;
        grid.setField(row, TF::MEMNME, QStringLiteral("Recipient %1").arg(recipient));
        grid.setField(row, TF::ORDCDE, QStringLiteral("O-%1").arg(recipient));
        grid.setField(row, TF::DUNCDE, QStringLiteral("YB%1").arg(r, 8, 10, QLatin1Char('0')));
        grid.setField(row, TF::CHNCDE,
                      QStringLiteral("EG%1KR").arg(r + 1, 9, 10, QLatin1Char('0')));
    }
    grid.endBulk();
}

// The median time of re-checking one row, edited back and forth between two services so that
// its bundle changes and its marks are renewed each time, after one re-check that groups the
// sheet as any first re-check after a load does.
double recheckMs(RemoteConnection& conn, const OrderReference& ref, const OrderLayout& layout,
                 int rows, int repeat) {
    IntakeGrid grid;
    fill(grid, rows);
    OrderLookupCache lookups(conn);
    OrderRowChecks checks(grid, ref, lookups, conn, layout);
    const GridRow row{rows / 2};
    checks.recheck(row);
    std::vector<double> times;
    for (int i = 0; i < repeat; ++i) {
        grid.setField(row, TF::SERGBN, i % 2 ? QStringLiteral("4") : QStringLiteral("5"));
        times.push_back(timedMs([&] { checks.recheck(row); }));
    }
    return medianMs(times);
}

void run(const Options& o) {
    RemoteConnection conn;
    configure(conn, o, "Server1");
    // The row goes even when a measurement fails.
    struct ServiceRow {
        RemoteConnection& conn;
        void remove() {
            conn.execute(QStringLiteral("DELETE FROM R001_BA WHERE GUKGAA = ?"), {kCountry});
        }
        ~ServiceRow() {
            try {
                remove();
            } catch (...) {
                std::fprintf(stderr, "could not remove the bench's R001_BA row\n");
            }
        }
    } serviceRow{conn};
    serviceRow.remove();
    conn.execute(QStringLiteral("INSERT INTO R001_BA (GUKGAA) VALUES (?)"), {kCountry});

    OrderReference ref;
    ref.cuscde = QStringLiteral("BENCH");
    ref.countries = {{kCountry, QStringLiteral("벤치"), QStringLiteral("BENCH"), {}}};

    for (const bool bundling : {false, true}) {
        const OrderLayout layout{bundling ? QStringLiteral("Y") : QStringLiteral("N"), 1, {}};
        // The one-row grid first: the server's statement cache is warm for both.
        const double one = recheckMs(conn, ref, layout, 1, o.repeat);
        const double many = recheckMs(conn, ref, layout, o.rows, o.repeat);
        const char* kind = bundling ? "bundling" : "not bundling";
        std::printf("row re-check, %s, %d rows ms: %.2f\n", kind, o.rows, many);
        std::printf("row re-check, %s, 1 row ms: %.2f\n", kind, one);
        std::printf("row re-check, %s, ratio: %.2f\n", kind, many / one);
    }
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseSizedOptions(argc, argv, serverOptionSetters(o), o.rows, 2, o.repeat)) return 2;
    QCoreApplication app(argc, argv);
    return runReportingFailure([&o] { run(o); });
}
