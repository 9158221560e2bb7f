// The rate upload figure: a surcharge workbook of 5,000 weights and 62 columns, written here by the
// workbook writer, uploaded into R106 through the screens' upload (header search, every row read
// and checked, then one transaction of multi-row INSERT ... ON DUPLICATE KEY UPDATE), against the
// same workbook read by the workbook reader plus its rows sent as plain multi-row INSERTs into an
// empty copy of R106 in one transaction. Both median times and their ratio, one line each. The
// bench's rows (weights from 10000 kg) and the copy are removed afterwards.
// Usage: rate_upload_bench --url http://127.0.0.1:22001 [--user NAME] [--password ...]
//                          [--rows 5000] [--repeat 3]

#include "bench/BenchSupport.h"
#include "platform/SheetCellText.h"
#include "platform/TransactionGuard.h"
#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "terminal/RateUpload.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

struct Options : ServerOptions {
    int rows = 5000;
    int repeat = 3;
};

const QString kCopy = QStringLiteral("ZB_R106");
constexpr int kRowsPerStatement = 250;

void writeWorkbook(const QString& path, int rows) {
    const QStringList& columns = RateUpload::r106Layout().columns;
    WorkbookWriter book(path, {.constantMemory = true});
    WorkbookWriter::Sheet sheet = book.addSheet(QStringLiteral("Sheet1"));
    sheet.writeText(1, 1, QStringLiteral("WEIGHT"));
    for (int c = 0; c < columns.size(); ++c)
        sheet.writeText(1, c + 2, columns[c].left(2));
    for (int r = 1; r <= rows; ++r) {
        sheet.writeNumber(r + 1, 1, 10000 + r * 0.5);
        for (int c = 0; c < columns.size(); ++c)
            sheet.writeNumber(r + 1, c + 2, 1000 + r + c);
    }
    book.save();
}

// The floor: the sheet read, every cell as text, and the rows inserted as they stand.
void readAndInsert(RemoteConnection& db, const QString& path) {
    const Sheet sheet = WorkbookReader::open(path).readActiveSheet();
    const int cols = RateUpload::r106Layout().columns.size() + 1;
    const QString oneRow = u'(' + QStringLiteral("?, ").repeated(cols - 1) + QStringLiteral("?)");
    TransactionGuard tx(db);
    for (int from = 2; from <= sheet.rows(); from += kRowsPerStatement) {
        const int to = std::min(sheet.rows(), from + kRowsPerStatement - 1);
        QStringList tuples;
        QList<SqlValue> params;
        for (int r = from; r <= to; ++r) {
            tuples << oneRow;
            for (int c = 1; c <= cols; ++c)
                params << SqlValue::decimal(plainCellText(sheet.cell(r, c)));
        }
        db.execute(QStringLiteral("INSERT INTO %1 VALUES ").arg(kCopy) + tuples.join(u','), params);
    }
    tx.commit();
}

void run(const Options& o) {
    RemoteConnection db;
    configure(db, o, "Server1");
    db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kCopy));
    db.execute(QStringLiteral("CREATE TABLE %1 LIKE R106").arg(kCopy));
    const auto clear = [&] {
        db.execute(QStringLiteral("DELETE FROM R106 WHERE WEIGHT >= 10000"));
        db.execute(QStringLiteral("DELETE FROM %1").arg(kCopy));
    };
    struct Cleanup {
        RemoteConnection& db;
        ~Cleanup() {
            try {
                db.execute(QStringLiteral("DELETE FROM R106 WHERE WEIGHT >= 10000"));
                db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kCopy));
            } catch (...) {
                std::fprintf(stderr, "could not remove the bench's rows\n");
            }
        }
    } cleanup{db};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("surcharges.xlsx"));
    writeWorkbook(path, o.rows);

    std::vector<double> upload, floor;
    for (int i = 0; i < o.repeat; ++i) {
        clear();
        upload.push_back(timedMs([&] {
            const RateUpload::Outcome outcome = RateUpload::run(db, path, RateUpload::r106Layout());
            if (!outcome.written) throw std::runtime_error(outcome.message.toStdString());
        }));
        floor.push_back(timedMs([&] { readAndInsert(db, path); }));
    }
    const double a = medianMs(upload), b = medianMs(floor);
    std::printf("rate upload, %d rows x 62 columns, upload ms: %.0f\n", o.rows, a);
    std::printf("rate upload, %d rows x 62 columns, read + multi-row inserts ms: %.0f\n", o.rows,
                b);
    std::printf("rate upload, ratio: %.2f\n", a / b);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseSizedOptions(argc, argv, serverOptionSetters(o), o.rows, 1, o.repeat)) return 2;
    QCoreApplication app(argc, argv);
    return runReportingFailure([&] { run(o); });
}
