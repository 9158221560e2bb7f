// Figures of the data grid, one per line: the median time to load a 5,000-row, 40-column result
// set into a shown grid (statement, transfer and grid together), the median time of the same
// statement's result set alone, and their ratio. The table is made here and dropped afterwards.
// Usage: grid_bench --url http://127.0.0.1:22001 [--user NAME] [--password ...]
//                   [--rows 5000] [--repeat 15]

#include "bench/BenchSupport.h"
#include "framework/areas/WorkArea.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"

#include <QApplication>
#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Options : ServerOptions {
    int rows = 5000;
    int repeat = 15;
};

const QString kTable = QStringLiteral("ZGB_BENCH");
constexpr int kBatch = 100; // rows per INSERT: 4,000 parameters

// One column of the bench table and of the grid over it.
struct Column {
    QString name;
    QString sqlType;
    TDataType dataType;
    int width;
    QString mask;
};

// A key, then texts, numbers, dates and flags as a list screen of this application has them:
// 40 columns in all.
std::vector<Column> columns() {
    std::vector<Column> out;
    out.push_back({QStringLiteral("DOCNUM"),
                   QStringLiteral("VARCHAR(12) NOT NULL PRIMARY KEY"),
                   dttCharacter,
                   90,
                   {}});
    for (int i = 1; i <= 15; ++i)
        out.push_back({QStringLiteral("TXT%1").arg(i, 2, 10, QLatin1Char('0')),
                       i % 3 == 0 ? QStringLiteral("VARCHAR(100)") : QStringLiteral("VARCHAR(30)"),
                       dttCharacter,
                       120,
                       {}});
    for (int i = 1; i <= 14; ++i)
        out.push_back({QStringLiteral("NUM%1").arg(i, 2, 10, QLatin1Char('0')),
                       i % 2 == 0 ? QStringLiteral("INT") : QStringLiteral("DECIMAL(15,2)"),
                       dttNumeric, 80, i % 2 == 0 ? QString() : QStringLiteral("#,##0")});
    for (int i = 1; i <= 8; ++i)
        out.push_back({QStringLiteral("DAT%1").arg(i, 2, 10, QLatin1Char('0')),
                       i <= 6 ? QStringLiteral("CHAR(8)") : QStringLiteral("DATE"),
                       dttDate,
                       80,
                       {}});
    for (int i = 1; i <= 2; ++i)
        out.push_back({QStringLiteral("FLG%1").arg(i), QStringLiteral("CHAR(1)"), dttBool, 40, {}});
    return out;
}

SqlValue cellValue(const Column& col, int row, int index) {
    const QDate base(2023, 1, 1);
    switch (col.dataType) {
    case dttCharacter:
        if (index == 0) return QStringLiteral("D%1").arg(row, 8, 10, QLatin1Char('0'));
        return QStringLiteral("거래처 %1 %2 상품명 Item-%3")
            .arg(index)
            .arg(row % 97)
            .arg(row * 7 % 1000);
    case dttNumeric:
        if (col.sqlType == QLatin1String("INT")) return (row * 13 + index) % 100000;
        return SqlValue::decimal(QStringLiteral("%1.%2").arg(row * 31 % 1000000).arg(row % 100));
    case dttDate: {
        const QDate d = base.addDays((row + index * 11) % 700);
        if (col.sqlType == QLatin1String("DATE")) return d;
        return d.toString(QStringLiteral("yyyyMMdd"));
    }
    default:
        return (row + index) % 2 ? "Y" : "N";
    }
}

void createTable(RemoteConnection& conn, const std::vector<Column>& cols, int rows) {
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + kTable);
    QStringList defs;
    for (const Column& c : cols)
        defs << c.name + QLatin1Char(' ') + c.sqlType;
    conn.execute(QStringLiteral("CREATE TABLE ") + kTable + QStringLiteral(" (") +
                 defs.join(QStringLiteral(", ")) + QStringLiteral(")"));
    QStringList marks;
    for (size_t i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    const QString rowMarks = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    for (int first = 0; first < rows; first += kBatch) {
        const int n = std::min(kBatch, rows - first);
        QStringList values;
        QList<SqlValue> params;
        params.reserve(n * static_cast<int>(cols.size()));
        for (int r = first; r < first + n; ++r) {
            values << rowMarks;
            for (size_t c = 0; c < cols.size(); ++c)
                params << cellValue(cols[c], r, static_cast<int>(c));
        }
        conn.execute(QStringLiteral("INSERT INTO ") + kTable + QStringLiteral(" VALUES ") +
                         values.join(QLatin1Char(',')),
                     params);
    }
}

void run(const Options& o) {
    const std::vector<Column> cols = columns();
    RemoteConnection conn;
    configure(conn, o, "Server1");
    createTable(conn, cols, o.rows);
    // The table goes even when a measurement fails.
    struct DropTable {
        RemoteConnection& conn;
        ~DropTable() {
            try {
                conn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + kTable);
            } catch (...) {
                std::fprintf(stderr, "could not drop %s\n", qPrintable(kTable));
            }
        }
    } drop{conn};

    QStringList names;
    for (const Column& c : cols)
        names << c.name;
    const QString select = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ") + kTable + QStringLiteral(" ORDER BY DOCNUM");

    // An inquiry list on a work area of its own, as a list screen shows it.
    TkcPanel area;
    area.resize(1280, 720);
    auto* grid = new TktGrid(&area);
    grid->setGeometry(0, 0, 1280, 720);
    TkcGridAttr gridAttr;
    gridAttr.ParentArea = &area;
    gridAttr.GridType = gtInquiry;
    gridAttr.EntryType = etNone;
    TkcGridColAttrs colAttrs;
    for (const Column& c : cols)
        colAttrs.add(
            gridColumn(c.name, c.name, c.width,
                       {.align = c.dataType == dttNumeric ? alRight : alLeft,
                        .type = c.name == QLatin1String("DOCNUM") ? ftPrimaryKey : ftGeneral,
                        .dataType = c.dataType,
                        .mask = c.mask}));
    if (!grid->init(&gridAttr, &colAttrs)) throw std::runtime_error("the grid refused its columns");
    area.show();
    QApplication::processEvents();

    // Each side on a dataset of its own, so each frees only the page it replaces: the fetch its
    // previous result set, the grid (holding its cells) the page it showed before. On one
    // dataset the load would also free the fetch's result set.
    RemoteDataset ds(&conn);
    ds.setSql(select);
    RemoteDataset fetched(&conn);
    fetched.setSql(select);
    auto fetch = [&] {
        fetched.open();
        if (fetched.recordCount() != o.rows ||
            fetched.fieldCount() != static_cast<int>(cols.size()))
            throw std::runtime_error("the result set is not the bench table");
    };
    // The load in its three steps, each timed on its own so that the figure says where it goes.
    std::vector<double> openMs, fillMs, paintMs;
    auto load = [&] {
        openMs.push_back(timedMs([&] { ds.open(); }));
        fillMs.push_back(timedMs([&] {
            if (grid->SelectFromDB2(&ds) != o.rows)
                throw std::runtime_error("the grid did not load every row");
        }));
        // The shown grid lays out and paints its first page.
        paintMs.push_back(timedMs([] { QApplication::processEvents(); }));
    };
    // Warm-up: session, statement cache, first layout.
    fetch();
    load();
    openMs.clear();
    fillMs.clear();
    paintMs.clear();
    std::vector<double> fetchMs, loadMs;
    for (int i = 0; i < o.repeat; ++i) {
        fetchMs.push_back(timedMs(fetch));
        loadMs.push_back(timedMs(load));
    }
    const double f = medianMs(fetchMs), g = medianMs(loadMs);
    std::printf("grid load ms: %.1f\n", g);
    std::printf("  of which the fetch ms: %.1f\n", medianMs(openMs));
    std::printf("  of which the grid's fill ms: %.1f\n", medianMs(fillMs));
    std::printf("  of which the first paint ms: %.1f\n", medianMs(paintMs));
    std::printf("fetch alone ms: %.1f\n", f);
    std::printf("grid load / fetch ratio: %.2f\n", g / f);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseSizedOptions(argc, argv, serverOptionSetters(o), o.rows, 1, o.repeat)) return 2;
    QApplication app(argc, argv);
    return runReportingFailure([&o] { run(o); });
}
