// The US importer EDI of many waybills with the receiver's city and state from a large ZIP table,
// against the same sheet written without the lookup, in the same run: the median time of each
// and their ratio. The table is filled as a run fills it (one pass over the rows) and every
// waybill looks its ZIP up by hash, so the aim is at most twice the sheet without it.
// Usage: us_importer_edi_bench [--rows 5000] [--zips 40000] [--repeat 3]

#include "bench/BenchTiming.h"
#include "customs/UsImporterEdi.h"
#include "platform/RangeSheet.h"

#include <QDate>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

const QStringList kColumns{"CHNCDE", "GIPDAT", "ORDQTY", "WEIGHT", "ORDAMT", "GUKGAA",
                           "SNDNME", "SNDADD", "SNDZIP", "SNDTEL", "MEMNME", "OWNAD1",
                           "OWNAD2", "OWNZIP", "OWNTEL", "ITMSIN2"};

QString zipOf(int i) {
    return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
}

ResultSet waybills(int n, int zips) {
    ResultSet rs;
    rs.columnNames = kColumns;
    for (int c = 0; c < kColumns.size(); ++c)
        rs.columnTypes << ResultSet::ColumnType::Text;
    rs.rowCount = n;
    for (int i = 0; i < n; ++i) {
        const int zip = (i * 7919) % zips;
        const QStringList row{QStringLiteral("9400%1").arg(i, 8, 10, QLatin1Char('0')),
                              QStringLiteral("20241205"),
                              QString::number(1 + i % 5),
                              QString::number(0.25 + i % 40 * 0.125, 'f', 3),
                              QString::number(1234.5 + i % 97, 'f', 2),
                              QStringLiteral("US"),
                              QStringLiteral("(주)한빛무역"),
                              QStringLiteral("서울 영등포구 선유로 70"),
                              QStringLiteral("07282"),
                              QStringLiteral("0226314500"),
                              QStringLiteral("Emily Johnson"),
                              QStringLiteral("1458 Maple Ave"),
                              QStringLiteral("City%1 CA").arg(zip),
                              zipOf(zip),
                              QStringLiteral("213-555-0100"),
                              QStringLiteral("T-shirt, cotton")};
        for (const QString& v : row) {
            rs.cells.push_back(v);
            rs.nulls.push_back(false);
        }
    }
    return rs;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, long> options = {{"--rows", 5000}, {"--zips", 40000}, {"--repeat", 3}};
    if (!parseNumberOptions(argc, argv, options)) return 1;
    const int rows = int(std::max(1L, options["--rows"]));
    const int zipCount = int(std::max(1L, options["--zips"]));
    const int repeat = int(std::max(1L, options["--repeat"]));
    QTemporaryDir dir;
    const ResultSet rs = waybills(rows, zipCount);
    DocumentSettings settings;
    settings.usEdiSiteId = QStringLiteral("0421");
    const QDate today(2024, 12, 15);
    const QString looked = dir.filePath(QStringLiteral("looked.xlsx"));
    const QString plain = dir.filePath(QStringLiteral("plain.xlsx"));
    const double a = medianMs(repeat, [&] {
        ZipTable zips;
        for (int z = 0; z < zipCount; ++z)
            zips.add(zipOf(z), QStringLiteral("City%1").arg(z), QStringLiteral("CA"));
        SaveOneSheet(looked, UsImporterEdi::sheet(rs, &zips, settings, today));
    });
    const double b = medianMs(
        repeat, [&] { SaveOneSheet(plain, UsImporterEdi::sheet(rs, nullptr, settings, today)); });
    std::printf("US importer EDI of %d waybills with a %d-row ZIP table: %.1f ms\n", rows, zipCount,
                a);
    std::printf("the same sheet without the ZIP lookup: %.1f ms\n", b);
    std::printf("ratio: %.2f (aim: at most 2)\n", a / b);
    return 0;
}
