// The EDI list of many waybills through the range layer against the same cells written straight
// through WorkbookWriter, in the same run: the median time of each and their ratio. The range
// layer records every operation and resolves the looks per cell, so some cost is expected; the
// aim is at most twice the straight write.
// Usage: edi_list_bench [--rows 10000] [--repeat 3]

#include "bench/BenchTiming.h"
#include "customs/EdiList.h"
#include "platform/RangeSheet.h"
#include "platform/WorkbookWriter.h"

#include <QDate>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

// There are 18 column names. Their order must match the values built per row in waybills, one
// value per name.
const QStringList kColumns{"DUNCDE", "CHNCDE", "GUKGAA", "WEIGHT", "ORDAMT", "ITMSIN2",
                           "SEEGAN", "SNDNME", "SNDADD", "ZIPENG", "CUSNUM", "REMAR4",
                           "REMARJ", "REMAR2", "REMAR3", "MEMNME", "OWNADD", "HSCOD2"};

// Builds an all-text result set of n rows in memory. The cells are stored flat, row after row,
// with a parallel null flag for each, so cells.size() is 18 * n.
ResultSet waybills(int n) {
    ResultSet rs;
    rs.columnNames = kColumns;
    for (int c = 0; c < kColumns.size(); ++c)
        rs.columnTypes << ResultSet::ColumnType::Text;
    rs.rowCount = n;
    for (int i = 0; i < n; ++i) {
        // The waybill number is zero-padded to 10 digits, e.g. i = 7 gives "JX0000000007US".
        const QString no = QStringLiteral("JX%1US").arg(i, 10, 10, QLatin1Char('0'));
        const QStringList row{no,
                              QString(),
                              QStringLiteral("US"),
                              QString::number(0.25 + i % 40 * 0.125, 'f', 3),
                              QString::number(1234.5 + i % 97, 'f', 2),
                              QStringLiteral("T-shirt, cotton"),
                              i % 2 ? QStringLiteral("Y") : QStringLiteral("N"),
                              QStringLiteral("(주)한빛무역"),
                              QStringLiteral("서울 영등포구 선유로 70 우리벤처타운 1205호"),
                              QStringLiteral("YEONGDEUNGPO-GU SEOUL"),
                              QStringLiteral("107-86-12345"),
                              QStringLiteral("KALVO LOGISTICS CO., LTD."),
                              QStringLiteral("247 GONGHANG-DAERO GANGSEO-GU"),
                              QStringLiteral("SEOUL"),
                              QStringLiteral("109-81-52347"),
                              QStringLiteral("Emily Johnson"),
                              QStringLiteral("1458 Maple Ave Los Angeles CA"),
                              QStringLiteral("6109.10;6204.62")};
        for (const QString& v : row) {
            rs.cells.push_back(v);
            rs.nulls.push_back(false);
        }
    }
    return rs;
}

// The same cells and looks, each style made once and every cell written straight.
void straight(const RangeSheet& sheet, int rows, const QString& path) {
    WorkbookWriter book(path);
    WorkbookWriter::Sheet s = book.addSheet(sheet.name());
    CellStyle font;
    font.fontName = QStringLiteral("Arial");
    font.fontSize = 9;
    CellStyle lines = font;
    // Thin borders go on all four sides; the heading style adds a fill on top of these lines.
    lines.top = lines.bottom = lines.left = lines.right = CellStyle::Border::Thin;
    CellStyle heading = lines;
    heading.fill = 0xFFA6FF;
    const WorkbookWriter::Style plain = book.addStyle(font);
    const WorkbookWriter::Style data = book.addStyle(lines);
    const WorkbookWriter::Style head = book.addStyle(heading);
    s.setColumnWidths(1, 7, 15);
    s.setColumnWidth(8, 28);
    s.setColumnWidths(9, 13, 15);
    s.setColumnWidth(14, 28);
    s.setColumnWidths(15, 27, 12);
    // Only rows 1 to 4 get a fixed height of 12.
    for (int r = 1; r <= 4; ++r)
        s.setRowHeight(r, 12);
    // Writes 27 columns over 6 heading rows plus the data rows. Rows 1–4 are plain, 5–6 take the
    // heading look, and from 7 on the bordered data look. With 10000 rows that makes 10006 × 27 =
    // 270162 cells, and each style is reused rather than made per cell.
    for (int r = 1; r <= 6 + rows; ++r)
        for (int c = 1; c <= 27; ++c)
            s.writeText(r, c, sheet.text(r, c), r < 5 ? plain : r < 7 ? head : data);
    // An empty second sheet named Sheet1 follows before the file is written.
    book.addSheet(QStringLiteral("Sheet1"));
    book.save();
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, long> options = {{"--rows", 10000}, {"--repeat", 3}};
    if (!parseNumberOptions(argc, argv, options)) return 1;
    // Zero or negative values are raised to 1 here, so there is always at least one row and one
    // timing.
    const int rows = int(std::max(1L, options["--rows"]));
    const int repeat = int(std::max(1L, options["--repeat"]));
    QTemporaryDir dir;
    const ResultSet rs = waybills(rows);
    const QString layered = dir.filePath(QStringLiteral("layered.xlsx"));
    const QString direct = dir.filePath(QStringLiteral("direct.xlsx"));
    // The layered timing includes building the sheet with EdiList::sheet as well as saving it.
    const double a = medianMs(repeat, [&] {
        const RangeSheet sheet = EdiList::sheet(rs, QStringLiteral("US"),
                                                QStringLiteral("20251104"), QDate(2025, 11, 15));
        SaveRangeSheets(layered, {&sheet});
    });
    // The straight side reads its texts from a sheet built once, outside its timing, with the same
    // country, dates and rows.
    const RangeSheet cells =
        EdiList::sheet(rs, QStringLiteral("US"), QStringLiteral("20251104"), QDate(2025, 11, 15));
    const double b = medianMs(repeat, [&] { straight(cells, rows, direct); });
    std::printf("EDI list of %d waybills through the range layer: %.1f ms\n", rows, a);
    std::printf("the same cells straight through WorkbookWriter: %.1f ms\n", b);
    // Missing the aim is only printed; the exit code stays 0.
    std::printf("ratio: %.2f (aim: at most 2)\n", a / b);
    return 0;
}
