// The list declaration: every expected cell and look is written here from the document's layout,
// and the workbook is read back from the file. The rows are made here; the shared statement and
// the country's part in it are checked on the real data server.

#include "customs/ListDeclaration.h"
#include "platform/RangeSheet.h"
#include "platform/WorkbookReader.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/XlsxLook.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Checks the list declaration sheet in two ways. The first builds result rows in memory through
// rowsOf and compares every heading, fixed cell, merge, width, fill, border and font read back
// from the saved workbook. The second runs ListDeclaration::write against the database set up by
// RulesEnvironment. The locale is fixed to US English for each test and restored afterwards, so
// expected number texts such as "1,234.50" hold on any machine. kToday fixes the date placed in
// the sheet's name, and settings() supplies the shipper columns G and H of every data row.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

const QDate kToday(2024, 3, 5);

// Builds a text-only result whose cells are stored flat, row after row, with none of them null.
// Each row must give the 11 columns in this order, because a short row would shift every later
// cell into the wrong column.
ResultSet rowsOf(const std::vector<QStringList>& rows) {
    ResultSet r;
    r.columnNames = QStringList{"CHNCDE", "DUNCDE", "ORDQTY", "WEIGHT", "ORDAMT", "ITMSIN2",
                                "MEMNME", "OWNADD", "HSCOD2", "SEEGAN", "SNDNME"};
    for (int i = 0; i < r.columnNames.size(); ++i)
        r.columnTypes << ResultSet::ColumnType::Text;
    for (const QStringList& row : rows) {
        for (const QString& cell : row) {
            r.cells.push_back(cell);
            r.nulls.push_back(false);
        }
        ++r.rowCount;
    }
    return r;
}

DocumentSettings settings() {
    DocumentSettings s;
    s.listDeclShipperName = QStringLiteral("KALVO LOGISTICS CO., LTD.");
    s.listDeclShipperAddress = QStringLiteral("247 GONGHANG-DAERO GANGSEO-GU SEOUL");
    return s;
}

class ListDeclarationTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Always writes the same file name in the fixture's folder, so a second call in one test
    // overwrites the first.
    QString save(const std::vector<QStringList>& rows) {
        const QString path = dir.filePath(QStringLiteral("list.XLSX"));
        SaveRangeSheet(path, ListDeclaration::sheet(rowsOf(rows), settings(), kToday));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ListDeclarationTest, HeadingsAndFixedCells) {
    const QString path = save({});
    const Sheet sheet = WorkbookReader::open(path).readSheet(0);
    const struct {
        const char* ref;
        const char* text;
    } cells[] = {
        {"A1", "DATE"},
        {"A2", "FNT NO."},
        {"A3", "PORT"},
        {"A4", "MAWB NO"},
        {"B1", ""},
        {"B4", ""},
        {"A5", "HAWB NO(16)"},
        {"B5", "PCS(8)"},
        {"C5", "W'T(11)"},
        {"D5", "CUR(3)"},
        {"E5", "VALUE(12)"},
        {"F5", "DESCRITPION(200)"},
        {"G5", "SHIPPER(35)"},
        {"H5", "S/ADDRESS(105)"},
        {"I5", "<AMS> S/NATIONALITY(2)"},
        {"J5", "<AMS> S/PLACE(17)"},
        {"K5", "<AMS> S/STREET(35)"},
        {"L5", "<AMS> S/ZIPCode(9)"},
        {"M5", "CONSIGNEE(35)"},
        {"N5", "C/ADDRESS(105)"},
        {"O5", "N/ NAME(35)"},
        {"P5", "N/ADDRESS(105)"},
        {"Q5", "<AMS> C/NATIONALITY(2)"},
        {"R5", "<AMS> C/STATES(2)"},
        {"S5", "<AMS> C/PLACE(17)"},
        {"T5", "<AMS> C/STREET(35)"},
        {"U5", "<AMS> DESTINATION PORT(3)"},
        {"V5", "<AMS> COMMODITY (35)"},
        {"W5", "AgentCode"},
        {"X5", "CommodityItem"},
        {"Y5", "S/BusinessID(20)"},
        {"Z5", "eTrade(거래구분)(1)"},
        {"AA5", "HSCode(10)"},
        {"A6", ""},
        {"E6", ""},
        {"F6", "LICENSE SEQ(2)"},
        {"G6", "LICENSE NUMBER(20)"},
        {"H6", "LICENSE PCS(8)"},
        {"I6", "LICENSE W/T(11)"},
        {"J6", "LICENSE 동시포장 구분(1)"},
        {"K6", "LICENSE 동시포장 개수(8)"},
        {"L6", ""},
        {"M6", "LICENSE 분할선적여부(1)"},
        {"N6", "LICENSE 분할선적차수(1)"},
        {"O6", ""},
        {"A7", ""},
    };
    for (const auto& c : cells) {
        const CellRange at = CellRange::parse(QString::fromLatin1(c.ref));
        EXPECT_EQ(sheet.cell(at.firstRow, at.firstCol).text, QString::fromUtf8(c.text)) << c.ref;
    }

    const xlsx::Look look(path);
    EXPECT_EQ(look.sheetNames(), QStringList{"Report_MOKROK_2024-03-05"});
    // In the heading only columns A to E span rows 5 and 6. The columns from F onward use row 6
    // for separate sub-headings.
    EXPECT_EQ(look.merges(1), (QStringList{"A5:A6", "B5:B6", "C5:C6", "D5:D6", "E5:E6"}));
    // A to C 15, D 12, E 13, F to H 15, I to L 5, M 13, N 15, O and P the default, Q to Y 5,
    // Z and AA 12.
    const std::optional<double> widths[] = {
        15,           15,           15, 12, 13, 15, 15, 15, 5, 5, 5, 5,  13, 15,
        std::nullopt, std::nullopt, 5,  5,  5,  5,  5,  5,  5, 5, 5, 12, 12};
    // widths is indexed from 0, so column c reads widths[c - 1]. std::nullopt means no width is
    // set and the default applies.
    for (int c = 1; c <= 27; ++c)
        EXPECT_EQ(look.columnWidth(1, c), widths[c - 1]) << c;
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(look.rowHeight(1, r), 12) << r;
    for (const char* ref : {"B1", "B4", "A5", "N5", "AA5"})
        EXPECT_EQ(look.cell(1, ref).fill, QStringLiteral("FFFFFF00")) << ref;
    for (const char* ref : {"A1", "C1", "A6", "AA6"})
        EXPECT_EQ(look.cell(1, ref).fill, QString()) << ref;
    for (const char* ref : {"A5", "L6", "AA6", "O5"})
        EXPECT_EQ(look.cell(1, ref).border, QStringLiteral("thin")) << ref;
    // No rows: the lines end with row 6.
    EXPECT_EQ(look.cell(1, "A7").bottom, QString());
    EXPECT_EQ(look.cell(1, "AA6").fontName, QStringLiteral("Arial"));
    EXPECT_EQ(look.cell(1, "AA6").fontSize, 9);
}

TEST_F(ListDeclarationTest, RowsCarryThePiecesTheShipperAndTheTradeType) {
    // The first row has two HS codes separated by ';', and only the first, 6109.10, is written.
    // The third row has empty text columns and must leave its cells empty.
    const QString path = save({
        {"SG7700123", "JX1", "3", "0.54", "45", "T-shirt", "Rachel Lim", "391 Orchard Road",
         "6109.10;6204.62", "Y", "Hanbit"},
        {"", "JX2", "1200", "1234.5", "1234.56", "Linen shirt", "Tan Wei Ming", "8 Marina View",
         "620520", "N", "Nuri"},
        {"MY55", "JX3", "1", "2", "22.5", "", "Nur Aisyah", "23 Jalan Bukit Bintang", "", "", ""},
    });
    const Sheet sheet = WorkbookReader::open(path).readSheet(0);
    using Row = std::map<QString, QString>;
    // Column Z is "C" on every row, whatever SEEGAN holds: Y, N or empty.
    const Row shipper{{"G", "KALVO LOGISTICS CO., LTD."},
                      {"H", "247 GONGHANG-DAERO GANGSEO-GU SEOUL"},
                      {"Z", "C"}};
    // insert() does not overwrite keys that are already present, so a row's own columns stay as
    // given.
    auto with = [&](Row row) {
        row.insert(shipper.begin(), shipper.end());
        return row;
    };
    const std::vector<Row> rows{
        with({{"A", "SG7700123"},
              {"B", "3"},
              {"C", "0.54"},
              {"E", "45"},
              {"F", "T-shirt"},
              {"M", "Rachel Lim"},
              {"N", "391 Orchard Road"},
              {"AA", "6109.10"}}),
        // No carrier's number: A stays empty, never the waybill number.
        with({{"B", "1,200"},
              {"C", "1,234.50"},
              {"E", "1,234.56"},
              {"F", "Linen shirt"},
              {"M", "Tan Wei Ming"},
              {"N", "8 Marina View"},
              {"AA", "620520"}}),
        with({{"A", "MY55"},
              {"B", "1"},
              {"C", "2.00"},
              {"E", "22.5"},
              {"M", "Nur Aisyah"},
              {"N", "23 Jalan Bukit Bintang"}}),
    };
    // Nine rows: six heading rows and then the three data rows from row 7.
    EXPECT_EQ(sheet.rows(), 9);
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 1; c <= 27; ++c) {
            const QString letters = ColumnLetters(c);
            const auto it = rows[i].find(letters);
            // Every one of the 27 columns is compared, so a cell missing from the map must be
            // empty on the sheet.
            EXPECT_EQ(sheet.cell(7 + int(i), c).text, it == rows[i].end() ? QString() : it->second)
                << letters.toStdString() << 7 + i;
        }
    const xlsx::Look look(path);
    EXPECT_EQ(look.cell(1, "AA9").border, QStringLiteral("thin"));
    EXPECT_EQ(look.cell(1, "A10").bottom, QString());
    // The piece count is stored as a string cell, keeping the grouped text rather than a number.
    EXPECT_EQ(look.cell(1, "B8").type, QStringLiteral("s"));
}

// The demo's waybills of 4 November 2025 through the EDI list's statement.
class ListDeclarationWriteTest : public ListDeclarationTest {
protected:
    // The from date is always 4 November 2025 and only the to date varies. The callback counts how
    // often write reports that no rows were found.
    QString write(const QString& country, const QString& to = QStringLiteral("20251104")) {
        DeclarationFilter filter;
        filter.fromDate = QStringLiteral("20251104");
        filter.toDate = to;
        const QString path = dir.filePath(country + QStringLiteral("-db.XLSX"));
        ListDeclaration::write(
            db(), filter, country, path, [this] { ++noRows; }, settings(), kToday);
        return path;
    }
    int noRows = 0;
};

TEST_F(ListDeclarationWriteTest, AnotherCountrysSheetDiffersOnlyInItsRows) {
    const Sheet us = WorkbookReader::open(write(QStringLiteral("US"))).readSheet(0);
    const Sheet th = WorkbookReader::open(write(QStringLiteral("TH"))).readSheet(0);
    // US fills three data rows and TH fills one, while heading rows 1 to 6 match cell by cell.
    EXPECT_EQ(us.rows(), 9);
    EXPECT_EQ(th.rows(), 7);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 27; ++c)
            EXPECT_EQ(th.cell(r, c).text, us.cell(r, c).text) << r << "," << c;
    // The demo's US waybills carry no carrier's number.
    EXPECT_EQ(us.cell(7, 1).text, QString());
    EXPECT_EQ(us.cell(7, 2).text, QStringLiteral("3"));
    EXPECT_EQ(us.cell(7, 27).text, QStringLiteral("6109.10"));
    EXPECT_EQ(th.cell(7, 7).text, QStringLiteral("KALVO LOGISTICS CO., LTD."));
    EXPECT_EQ(th.cell(7, 13).text, QStringLiteral("Somchai Wong"));
    EXPECT_EQ(noRows, 0);
}

TEST_F(ListDeclarationWriteTest, AnEmptyToDateGivesTheHeadingsOnly) {
    const Sheet sheet = WorkbookReader::open(write(QStringLiteral("SG"), QString())).readSheet(0);
    // An empty to date finds nothing: the callback runs once and only the six heading rows are
    // written.
    EXPECT_EQ(noRows, 1);
    EXPECT_EQ(sheet.rows(), 6);
    EXPECT_EQ(sheet.cell(5, 1).text, QStringLiteral("HAWB NO(16)"));
}

} // namespace
