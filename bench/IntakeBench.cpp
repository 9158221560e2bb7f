// The order-intake figure: a workbook of 10,000 order rows, written here by the workbook writer,
// read, checked and created through the order load, the row checks and shipment creation against
// the data server, against reading the same workbook plus one multi-row INSERT per table (L111,
// L109) of the same rows in one transaction, split only where the statement's placeholder or
// packet limit forces it. Both median times (with the load's share of the first) and their ratio,
// one line each. The bench's customer, layout and number blocks are made here and removed
// afterwards, with the shipments of both ways.
// Usage: intake_bench --url http://127.0.0.1:22001 [--user NAME] [--password ...]
//                     [--rows 10000] [--repeat 3]

#include "bench/BenchSupport.h"
#include "intake/IntakeGrid.h"
#include "intake/IntakeNotices.h"
#include "intake/OpenMarketSheet.h"
#include "intake/OrderSheetCell.h"
#include "intake/OrderSheetLoad.h"
#include "intake/ShipmentCreation.h"
#include "intake/ShipmentRows.h"
#include "platform/TransactionGuard.h"
#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "shell/rules/TextForms.h"
#include "tests/support/NumberBlockScope.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using TF = TargetField;

// The fields rows and repeat are filled by parseSizedOptions in main. rows is the count of order
// rows written under the header row, and repeat is the number of timed rounds run for each of the
// two ways.
struct Options : ServerOptions {
    int rows = 10000;
    int repeat = 3;
};

// Every row the bench stores is keyed on this customer code, and removeShipments and
// removeCustomer delete only by it. Rows of other customers are not touched.
const QString kCus = QStringLiteral("YBENCH1");
// The same layout number is stored in J117, J118 and J119, and it is also given to both the load
// and the creation. If these disagree, the load would look up a layout with no column mapping.
const int kLayout = 1;
const QString kDay = QStringLiteral("20261201");

// The sheet's columns from A: every field a row needs to pass the checks, with a row's value.
const QList<QPair<TF, QString>>& sheetColumns() {
    // The list is built once, as a function-local static. Its order fixes the sheet layout: index
    // 0 is sheet column 1, and index c is column c + 1, both in the workbook and in the J118/J119
    // mapping.
    static const QList<QPair<TF, QString>> columns = {
        {TF::ORDCDE, "O-1"},
        {TF::MEMNME, "Recipient"},
        {TF::GUKGAA, "JP"},
        {TF::OWNZIP, "1500001"},
        {TF::OWNAD1, "1-2-3 Jingumae"},
        {TF::OWNAD2, "Shibuya-ku Tokyo"},
        {TF::OWNTEL, "81-3-5555-0101"},
        {TF::OWNTE1, "81"},
        {TF::OWNTE2, "3"},
        {TF::OWNTE3, "5555"},
        {TF::OWNTE4, "0101"},
        {TF::SERGBN, "4"},
        {TF::ITMLST, "Cream"},
        {TF::ITMSIN, "SKIN CARE CREAM"},
        {TF::HSCODE, "3304990000"},
        {TF::ORDQTY, "1"},
        {TF::ORDAMT, "25"},
        {TF::WEIGHT, "1"},
        {TF::WEIGH2, "0"},
        {TF::SGAROO, "20"},
        {TF::SSEROO, "15"},
        {TF::HEIGHT, "10"},
        {TF::WONSAN, "KR"},
        {TF::ITMGBN, "1"},
        {TF::BOOHUM, "N"},
        {TF::ITMTYP, "EM"},
        {TF::GWANSE, "Y"},
        {TF::BOOAMT, "0"},
        {TF::CHLYES, "N"},
        {TF::BUNYES, "N"},
        {TF::SUNPOO, "0"},
        {TF::BUNYE2, "N"},
        {TF::SUNPO2, "0"},
        {TF::BUNYE3, "N"},
        {TF::SUNPO3, "0"},
        {TF::BUNYE4, "N"},
        {TF::SUNPO4, "0"},
        {TF::CHPOST, "07282"},
        {TF::CHLMUN, "N"},
        {TF::WE2YES, "N"},
        {TF::PIKCHK, "1"},
        {TF::WIPGBN, "현금"},
        {TF::ORDDAT, "20261201"},
        {TF::OWNENG, "RECIPIENT"},
        {TF::HALAMT, "0"},
        {TF::POOQTY, "1"},
    };
    return columns;
}

// The value of a column in a row: recipients and order numbers differ from row to row.
QString cellValue(int column, int row) {
    // column is a 0-based index into sheetColumns(), so at() throws for an index past the last
    // column. For example, cellValue(1, 7) gives "Recipient 7" and cellValue(0, 7) gives "O-7",
    // while every other column returns its fixed text.
    const auto& [field, text] = sheetColumns().at(column);
    if (field == TF::MEMNME) return QStringLiteral("Recipient %1").arg(row);
    if (field == TF::ORDCDE) return QStringLiteral("O-%1").arg(row);
    return text;
}

// Sheet row 1 holds the field names as headers, and data row r goes to sheet row r + 1. Columns
// are 1-based, so 10,000 rows fill sheet rows 2 to 10,001.
void writeWorkbook(const QString& path, int rows) {
    WorkbookWriter book(path, {.constantMemory = true});
    WorkbookWriter::Sheet sheet = book.addSheet(QStringLiteral("Sheet1"));
    const int cols = int(sheetColumns().size());
    for (int c = 0; c < cols; ++c)
        sheet.writeText(1, c + 1, TargetFields::name(sheetColumns().at(c).first));
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < cols; ++c)
            sheet.writeText(r + 1, c + 1, cellValue(c, r));
    book.save();
}

// The connections the data module would hand the rules.
struct Connections {
    // db carries every statement the bench sends, while lock is handed only to ShipmentCreation.
    RemoteConnection db;
    RemoteConnection lock;
};
// db() dereferences this pointer. main creates it before run and resets it after run returns, so
// the pointer must not be used outside that span.
std::unique_ptr<Connections> gConnections;

RemoteConnection& db() {
    return gConnections->db;
}

// A refusal of the rules ends the run with its text.
class PrintedNotices : public IntakeNotices {
public:
    // Each text goes to stderr with a "message: " prefix. Neither method stops the run by itself;
    // a refusal ends the run only because wf_Batch or wf_BatchJob2 then returns false and the
    // caller throws.
    void notice(const QString& text) override {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
    }
    void failure(const QString& text) override { notice(text); }
};

// L109 is cleared first because its subquery finds the DUNCDE values through L111. If L111 were
// deleted first, this statement would find no item rows to delete.
void removeShipments() {
    db().execute(QStringLiteral("DELETE FROM L109 WHERE DUNCDE IN (SELECT DUNCDE FROM L111 WHERE "
                                "CUSCDE = ?)"),
                 {kCus});
    db().execute(QStringLiteral("DELETE FROM L111 WHERE CUSCDE = ?"), {kCus});
    db().execute(QStringLiteral("DELETE FROM J112 WHERE CUSCDE = ?"), {kCus});
}

// Shipments go first, then the customer's own tables, with the L003 customer row last of all.
void removeCustomer() {
    removeShipments();
    for (const char* table : {"J117", "J118", "J119", "L004", "L003"})
        db().execute(QStringLiteral("DELETE FROM %1 WHERE CUSCDE = ?").arg(QLatin1String(table)),
                     {kCus});
}

// The customer, its options and its layout mapping every column of the sheet.
void storeCustomer() {
    // Clearing first means a customer left behind by an earlier run cannot cause duplicate rows,
    // so every run starts from the same state.
    removeCustomer();
    db().execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, CUSTEL, CUSZIP, CUSADD) VALUES "
                                "(?, '벤치 고객', '02-123-4567', '07282', 'Seoul')"),
                 {kCus});
    db().execute(QStringLiteral("INSERT INTO L004 (CUSCDE, SONPRN, EXLGBN, OPNBAT, SINITM) VALUES "
                                "(?, '0', '1', 'N', '2')"),
                 {kCus});
    db().execute(QStringLiteral("INSERT INTO J117 (CUSCDE, CUSSLN, LAYNME, MUKGBN) VALUES (?, ?, "
                                "'벤치', 'N')"),
                 {kCus, kLayout});
    // Each sheet column gets one J118 row, which ties the field's code to the column letters, and
    // one J119 row with a 1-based serial. For example, c = 2 maps GUKGAA to column 3 with serial
    // 3.
    for (int c = 0; c < sheetColumns().size(); ++c) {
        const TF f = sheetColumns().at(c).first;
        const QString letters = TextForms::columnLetters(c + 1);
        db().execute(QStringLiteral("INSERT INTO J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {kCus, kLayout, QString::fromLatin1(TargetFields::info(f).code), letters,
                      TargetFields::name(f)});
        db().execute(QStringLiteral("INSERT INTO J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {kCus, kLayout, c + 1, letters, TargetFields::name(f)});
    }
}

// Load, check and create: the screen's way. loadMs gets the share of the load and its checks.
void loadCheckCreate(const QString& path, double& loadMs) {
    // The load fills grid and mirror. creation later reads grid through job.grid, so grid has to
    // outlive creation, which it does as a local of this function.
    IntakeGrid grid;
    OpenMarketSheet mirror;
    PrintedNotices notices;
    OrderSheetLoad load(db(), grid, mirror, notices);
    OrderSheetLoadInput in;
    in.customer = kCus;
    in.layoutNumber = kLayout;
    in.layout.mukgbn = QStringLiteral("N");
    in.layout.name = QStringLiteral("벤치");
    in.filePath = path;
    bool loaded = false;
    // Only the wf_Batch call is timed into loadMs. The caller times this whole function, so loadMs
    // is a share of that screen figure.
    loadMs = timedMs([&] { loaded = load.wf_Batch(in); });
    // The load counts as clean only if three things hold: wf_Batch returned true, the result is
    // complete, and no error line was recorded. At most 60 characters of the error line go into
    // the exception text.
    if (!loaded || !load.result().complete() || !load.result().errorLine.isEmpty())
        throw std::runtime_error("the bench's workbook did not load clean: rows in error " +
                                 load.result().errorLine.left(60).toStdString());
    ShipmentBatchInput job;
    job.grid = &grid;
    job.customer = kCus;
    job.receiptDate = kDay;
    job.layoutNumber = kLayout;
    job.layoutName = in.layout.name;
    // The options and the layout are read from the data server here, inside the timed part of the
    // screen's way.
    job.options = LoadCreationOptions(db(), kCus);
    job.layout = LoadCreationLayout(db(), kCus, kLayout);
    // The header row and service column found by the load are passed on, so that creation reads
    // the sheet at the same positions.
    job.sheetHeaderRow = load.result().sheetHeaderRow;
    job.serviceSheetColumn = load.result().serviceSheetColumn;
    UserSession session;
    session.kind = UserKind::Employee;
    ShipmentCreation creation({db(), gConnections->lock, session, notices}, job);
    // A refusal throws out of run, and the Cleanup destructor still removes the bench's customer.
    if (!creation.wf_BatchJob2()) throw std::runtime_error("creation refused the bench's rows");
}

// In readAndInsert, a numeric column turns any text that does not parse as a number into "0".
struct TableColumn {
    QString name;
    bool numeric = false;
};

// Each column's type is read from information_schema for the current database. Every DATA_TYPE
// other than varchar or char is marked numeric. Names are matched case-insensitively through
// toUpper, and a name the table lacks gets the default false.
QList<TableColumn> columnsOf(const QString& table, const QStringList& names) {
    const ExecResult r = db().execute(
        QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS WHERE "
                       "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
        {table});
    QHash<QString, bool> numeric;
    const ResultSet& rs = r.resultSets.at(0);
    for (int i = 0; i < rs.rowCount; ++i)
        numeric.insert(rs.cell(i, 0).toUpper(),
                       rs.cell(i, 1).compare(QLatin1String("varchar"), Qt::CaseInsensitive) != 0 &&
                           rs.cell(i, 1).compare(QLatin1String("char"), Qt::CaseInsensitive) != 0);
    QList<TableColumn> out;
    for (const QString& n : names)
        out.append({n, numeric.value(n.toUpper())});
    return out;
}

// The rows as one multi-row INSERT per table, cut where a statement would pass the server's
// placeholder limit (65,535) or a quarter of its packet limit.
void insertRows(const QString& table, const QList<TableColumn>& columns,
                const std::vector<QList<SqlValue>>& rows, qint64 packet) {
    QStringList names;
    for (const TableColumn& c : columns)
        names << c.name;
    const QString head =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, names.join(QLatin1String(", ")));
    const QString tuple = QStringLiteral("(") +
                          QStringList(int(columns.size()), QStringLiteral("?")).join(',') +
                          QStringLiteral(")");
    // This is the row count that keeps rows × columns at or under 65,535 placeholders. For
    // example, 100 columns allow 655 rows per statement, which is 65,500 placeholders.
    const size_t byPlaceholders = size_t(65535 / columns.size());
    size_t at = 0;
    while (at < rows.size()) {
        QString sql = head;
        QList<SqlValue> params;
        qint64 bytes = 0;
        size_t n = 0;
        // The size of a row is estimated as four bytes per character of each value's text plus 8
        // per value. For example, 50 values of 10 characters each count as 50 × 48 = 2,400 bytes.
        for (; at + n < rows.size() && n < byPlaceholders; ++n) {
            qint64 rowBytes = 0;
            for (const SqlValue& v : rows[at + n])
                rowBytes += v.text().size() * 4 + 8;
            // The n > 0 test means the first row of a statement is always taken, even if that one
            // row passes the quarter-packet limit. This keeps at advancing, so the loop always
            // ends.
            if (n > 0 && bytes + rowBytes > packet / 4) break;
            bytes += rowBytes;
            if (n > 0) sql += QLatin1Char(',');
            sql += tuple;
            params += rows[at + n];
        }
        db().execute(sql, params);
        at += n;
    }
}

// Read the workbook and insert the same rows: the floor of what the screen's way could cost.
void readAndInsert(const QString& path, qint64 packet, const QList<TableColumn>& shipment,
                   const QList<TableColumn>& item) {
    // The whole active sheet is read into memory. Row 1 is the header, so data starts at row 2.
    const Sheet sheet = WorkbookReader::open(path).readActiveSheet();
    QHash<QString, int> sheetColumn; // field name -> sheet column
    for (int c = 0; c < sheetColumns().size(); ++c)
        sheetColumn.insert(TargetFields::name(sheetColumns().at(c).first), c + 1);
    std::vector<QList<SqlValue>> shipments, items;
    shipments.reserve(size_t(sheet.rows()));
    items.reserve(size_t(sheet.rows()));
    // valuesOf builds one row in the table's column order. DUNCDE, CUSCDE and ADMSLN get fixed
    // values, a column named like a sheet field takes that cell's trimmed text, and any other
    // column starts empty. A numeric column with empty or non-number text becomes "0".
    const auto valuesOf = [&](const QList<TableColumn>& columns, int row, const QString& duncde) {
        QList<SqlValue> values;
        for (const TableColumn& c : columns) {
            QString text;
            if (c.name == QLatin1String("DUNCDE"))
                text = duncde;
            else if (c.name == QLatin1String("CUSCDE"))
                text = kCus;
            else if (c.name == QLatin1String("ADMSLN"))
                text = QStringLiteral("1");
            else if (const int col = sheetColumn.value(c.name); col > 0)
                text = orderSheetCellText(sheet.cell(row, col)).trimmed();
            if (c.numeric) {
                bool ok = false;
                text.toDouble(&ok);
                if (!ok) text = QStringLiteral("0");
            }
            values.append(text);
        }
        return values;
    };
    for (int r = 2; r <= sheet.rows(); ++r) {
        // The number is the row, padded with zeros to 9 digits, so r = 2 gives "YB000000002". The
        // shipment and the item line share this number, which links L109 to L111.
        const QString duncde = QStringLiteral("YB%1").arg(r, 9, 10, QLatin1Char('0'));
        shipments.push_back(valuesOf(shipment, r, duncde));
        items.push_back(valuesOf(item, r, duncde));
    }
    TransactionGuard tx(db());
    // L111 is written before L109 within the one transaction, and the transaction is committed
    // only after both tables are done.
    insertRows(QStringLiteral("L111"), shipment, shipments, packet);
    insertRows(QStringLiteral("L109"), item, items, packet);
    tx.commit();
}

void run(const Options& o) {
    // Both connections take the same options but read different named sections.
    configure(db(), o, "Server1");
    configure(gConnections->lock, o, "LockServer");

    // Cleanup is declared before storeCustomer, so its destructor runs both on a normal return and
    // on any exception thrown after this point. It catches everything because an exception
    // escaping a destructor during unwinding would terminate the program.
    struct Cleanup {
        ~Cleanup() {
            try {
                removeCustomer();
            } catch (...) {
                std::fprintf(stderr, "could not remove the bench's customer\n");
            }
        }
    } cleanup;
    storeCustomer();
    // Number blocks of the series creation draws from, put back as they were afterwards.
    NumberBlockScope blocks(db(), {QStringLiteral("SB"), QStringLiteral("04")});
    // One J110 row is inserted per series, each with range 0 to 99999999 and current number 0.
    // TAKCD1 is "3" for SB and empty for 04.
    for (const char* series : {"SB", "04"})
        db().execute(
            QStringLiteral("INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, "
                           "TOONUM, CURNUM) VALUES (?, ?, 1, 'Y', 0, 99999999, 0)"),
            {QString::fromLatin1(series), QString::fromLatin1(series[0] == 'S' ? "3" : "")});

    // The temporary directory, and with it the workbook, is deleted when run returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.xlsx"));
    writeWorkbook(path, o.rows);

    // The server's packet limit is read once, outside the timing, and given to every insertRows
    // call.
    const qint64 packet = db().execute(QStringLiteral("SELECT @@max_allowed_packet"))
                              .resultSets.at(0)
                              .cell(0, 0)
                              .toLongLong();
    const QList<TableColumn> shipment =
        columnsOf(QStringLiteral("L111"), shipmentColumns(CreationWay::OneParcel));
    const QList<TableColumn> item =
        columnsOf(QStringLiteral("L109"), itemLineColumns(CreationWay::OneParcel));

    // In each round the screen's way runs first and then the floor. Each is followed by
    // removeShipments outside its timing, so both ways start with no shipments for kCus.
    std::vector<double> screen, loads, floor;
    for (int i = 0; i < o.repeat; ++i) {
        double loadMs = 0;
        screen.push_back(timedMs([&] { loadCheckCreate(path, loadMs); }));
        loads.push_back(loadMs);
        removeShipments();
        floor.push_back(timedMs([&] { readAndInsert(path, packet, shipment, item); }));
        removeShipments();
    }
    const double a = medianMs(screen), b = medianMs(floor);
    std::printf("order intake, %d rows, load + checks + creation ms: %.0f\n", o.rows, a);
    std::printf("order intake, %d rows, of which load + checks ms: %.0f\n", o.rows,
                medianMs(loads));
    std::printf("order intake, %d rows, read + one multi-row insert per table ms: %.0f\n", o.rows,
                b);
    std::printf("order intake, ratio: %.2f\n", a / b);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    // The program exits with code 2 when the options do not parse.
    if (!parseSizedOptions(argc, argv, serverOptionSetters(o), o.rows, 1, o.repeat)) return 2;
    QCoreApplication app(argc, argv);
    // The connections are created after the application object and reset before it is destroyed at
    // return.
    gConnections = std::make_unique<Connections>();
    const int rc = runReportingFailure([&] { run(o); });
    gConnections.reset();
    return rc;
}
