// The cargo manifests: every expected cell, merge, width, height and look is written here from
// the manifests' layout, and the workbook is read back from the file. The sheets are built from
// rows made here; the statement and the server's clock are checked on the real data server.

#include "customs/CargoManifest.h"
#include "platform/RangeSheet.h"
#include "platform/RemoteConnection.h"
#include "platform/WorkbookReader.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/XlsxLook.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Tests how CargoManifest lays out the cargo manifest for JP, MY, SG and US. Each sheet is saved
// with SaveRangeSheet and read back twice: WorkbookReader gives the cell texts and xlsx::Look
// gives fills, borders, fonts, merges, widths and heights. rowsOf and waybill build the input rows
// in kColumns order, settings supplies one distinct text per document role, and kToday fixes the
// date. CargoManifestWriteTest instead runs CargoManifest::write against db(), checking the flight
// time against the server clock, the no-rows callback, and that a failed query leaves no file. The
// RulesEnvironment registered here runs once around the whole test program.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// Passed as the "today" of every sheet and write; it appears in each expected sheet name.
const QDate kToday(2024, 3, 5);

// The order must match the fourteen values waybill returns, because rowsOf pairs cells with names
// by position only.
const QStringList kColumns{"DUNCDE", "CHNCDE", "WEIGHT", "ORDQTY", "ORDAMT", "SNDNME",  "SNDADD",
                           "MEMNME", "OWNADD", "OWNZIP", "OWNTEL", "OWNEML", "ITMSIN2", "CURDAT"};

// One waybill by the columns above.
ResultSet rowsOf(const std::vector<QStringList>& rows) {
    // Cells are stored row-major with one nulls flag per cell, so a row shorter or longer than
    // kColumns shifts every later row's cells; rowCount counts rows, not cells.
    ResultSet r;
    r.columnNames = kColumns;
    for (int i = 0; i < kColumns.size(); ++i)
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

// Only the key, weight, piece count and postal code vary between waybills; the amount "1234.5" is
// what shows as "1,234.50" under the US English locale set in SetUp.
QStringList waybill(const char* duncde, const char* chncde, const char* weight,
                    const char* ordqty = "1", const char* zip = "10001") {
    return {duncde,           chncde,
            weight,           ordqty,
            "1234.5",         "Hanbit Trading",
            "70 Seonyu-ro",   "Emily Johnson",
            "1458 Maple Ave", zip,
            "555-0101",       "emily@example.com",
            "T-shirt",        "2024-03-05 14:05:59"};
}

// Every role gets its own text, so an expected cell shows which role a country reads, for instance
// JP's shipper using manifestShipperNameJP while the others use manifestShipperName.
DocumentSettings settings() {
    DocumentSettings s;
    s.manifestShipperName = QStringLiteral("KALVO LOGISTICS CO., LTD.");
    s.manifestShipperNameJP = QStringLiteral("KALVO LOGISTICS JAPAN DESK");
    s.manifestShipperAddress = QStringLiteral("247 GONGHANG-DAERO SEOUL TEL 02-2660-1234");
    s.manifestConsigneeNameJP = QStringLiteral("NIPPON CARGO AGENT");
    s.manifestConsigneeAddressJP = QStringLiteral("1-1 HANEDA TOKYO");
    s.manifestConsigneeNameMY = QStringLiteral("KL AIR FREIGHT SDN BHD");
    s.manifestConsigneeAddressMY = QStringLiteral("KLIA SEPANG ATTN MR LEE");
    s.manifestConsigneeNameSG = QStringLiteral("CHANGI CARGO PTE LTD");
    s.manifestConsigneeAddressSG = QStringLiteral("9 AIRLINE ROAD SINGAPORE");
    s.manifestConsigneeNameUS = QStringLiteral("JFK BROKERS INC");
    s.manifestConsigneeAddressUS = QStringLiteral("BLDG 75 JAMAICA NY");
    s.manifestMasterAwbMY = QStringLiteral("18012345675");
    return s;
}

class CargoManifestTest : public ::testing::Test {
protected:
    // Number formatting follows the default locale, so it is pinned to US English for the
    // "1,234.50" and "1,200" groupings, then set back to the system locale so later tests are
    // unaffected.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The file name is the country code, so each country saved in one test gets its own file in
    // the fixture's temporary directory.
    QString save(const QString& country, const std::vector<QStringList>& rows) {
        const QString path = dir.filePath(country + QStringLiteral(".XLSX"));
        SaveRangeSheet(path, CargoManifest::sheet(rowsOf(rows), country, settings(), kToday));
        return path;
    }
    // The texts of the named cells; "" expected where the text is empty.
    static void expectCells(const QString& path, const std::map<std::string, QString>& cells) {
        const xlsx::Look look(path);
        const Sheet sheet = WorkbookReader::open(path).readSheet(0);
        for (const auto& [ref, text] : cells) {
            // Only the top-left cell of the parsed reference is read, so a merged range's text is
            // checked at its anchor.
            const CellRange at = CellRange::parse(QString::fromStdString(ref));
            EXPECT_EQ(sheet.cell(at.firstRow, at.firstCol).text, text) << ref;
        }
    }
    // A new directory is made for each test, so files written by one test never meet another's.
    QTemporaryDir dir;
};

TEST_F(CargoManifestTest, SheetNamesHeaderBlockAndTableHeadersPerCountry) {
    const struct {
        const char *country, *sheet, *masterAwb, *airport, *flight, *shipper, *consignee, *address,
            *pageCell, *coveredCell;
    } cases[] = {
        {"JP", "Report_MainFest_2024-03-05", "", "HND", "JL090", "KALVO LOGISTICS JAPAN DESK",
         "NIPPON CARGO AGENT", "1-1 HANEDA TOKYO", "K5", "J5"},
        {"MY", "Report_MainFest2024-03-05", "18012345675", "KUL", "JL094/ ",
         "KALVO LOGISTICS CO., LTD.", "KL AIR FREIGHT SDN BHD", "KLIA SEPANG ATTN MR LEE", "L5",
         "K5"},
        {"SG", "Report_MainFest_2024-03-05", "", "SIN", "", "KALVO LOGISTICS CO., LTD.",
         "CHANGI CARGO PTE LTD", "9 AIRLINE ROAD SINGAPORE", "L5", "K5"},
        {"US", "Report_MainFest_2024-03-05", "", "JFK", "", "KALVO LOGISTICS CO., LTD.",
         "JFK BROKERS INC", "BLDG 75 JAMAICA NY", "L5", "K5"},
    };
    // Each country is saved with no waybills, so the header block is checked without any data rows
    // after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        const QString path = save(QString::fromLatin1(c.country), {});
        const xlsx::Look look(path);
        // MY's sheet name lacks the underscore before the date that the other three have.
        EXPECT_EQ(look.sheetNames(), QStringList{QString::fromLatin1(c.sheet)});
        expectCells(path, {{"A2", "MASTER AWB NO"},
                           {"B2", "Airport of Destination"},
                           {"A3", c.masterAwb},
                           {"B3", c.airport},
                           {"E2", "CARGO MANIFEST"},
                           {"A5", "M/AWB Shipper"},
                           {"B5", c.shipper},
                           {"B6", "247 GONGHANG-DAERO SEOUL TEL 02-2660-1234"},
                           {"A8", "FLIGHT/DATE NO"},
                           {"B8", c.flight},
                           {"A10", "M/AWB Consignee"},
                           {"B10", c.consignee},
                           {"B11", c.address},
                           {c.pageCell, "PAGE 1/1"},
                           {c.coveredCell, ""},
                           {"A13", "HAWB NO"},
                           {"D13", "COMMODITY"}});
        // The master number's box, the yellow cells and the title's and consignee's fonts.
        EXPECT_EQ(look.cell(1, "A3").fill, QStringLiteral("FFFFFF00"));
        EXPECT_EQ(look.cell(1, "D8").fill, QStringLiteral("FFFFFF00"));
        EXPECT_EQ(look.cell(1, "E8").fill, QString());
        EXPECT_EQ(look.cell(1, "D3").border, QStringLiteral("thin"));
        // The title is checked at E2, the anchor of its E2:G3 merge.
        EXPECT_EQ(look.cell(1, "E2").fontSize, 15);
        EXPECT_EQ(look.cell(1, "E2").horizontal, QStringLiteral("center"));
        EXPECT_EQ(look.cell(1, "B10").fontSize, 11);
        EXPECT_TRUE(look.cell(1, "B10").bold);
        EXPECT_EQ(look.cell(1, "C2").fontSize, 8);
        EXPECT_EQ(look.cell(1, "B8").bottom, QStringLiteral("thin"));
        EXPECT_EQ(look.cell(1, "F8").bottom, QStringLiteral("thin"));
        EXPECT_EQ(look.cell(1, "G8").bottom, QString());
        EXPECT_EQ(look.rowHeight(1, 1), 20);
        EXPECT_TRUE(look.merges(1).contains("B2:D2"));
        EXPECT_TRUE(look.merges(1).contains("B3:D3"));
        EXPECT_TRUE(look.merges(1).contains("E2:G3"));
        EXPECT_TRUE(look.merges(1).contains("B10:K10"));
        // No data: the grid ends with row 14.
        EXPECT_EQ(look.cell(1, "A14").bottom, QStringLiteral("thin"));
        EXPECT_EQ(look.cell(1, "A13").horizontal, QStringLiteral("center"));
    }
}

TEST_F(CargoManifestTest, TableHeadingsPerCountry) {
    using Cells = std::map<std::string, QString>;
    // JP's heading row differs from the other three: HAWB NO, PCS and weight are merged over two
    // rows, K13 is empty, and the grid ends at column J, not L or M.
    const Cells jp{{"A13", "HAWB NO"},      {"B13", "PCS"},  {"C13", "WT. in \nKgs"},
                   {"E13", "CONSIGNOR"},    {"E14", "NAME"}, {"F14", "ADDRESS"},
                   {"G13", "CONSIGNEE"},    {"G14", "NAME"}, {"H14", "ADDRESS"},
                   {"I13", "TOTAL\nVALUE"}, {"J13", "Cur"},  {"K13", ""}};
    const Cells my{{"B13", "WT. in \nKgs"}, {"C13", "PCS"},           {"E13", "CONSIGNOR"},
                   {"G13", "CONSIGNEE"},    {"G14", "NAME"},          {"H14", "Postal Code"},
                   {"I14", "ADDRESS"},      {"J14", "Contact numer"}, {"K13", ""},
                   {"K14", "Email"},        {"L13", "TOTAL\nVALUE"},  {"M13", "Cur"}};
    const Cells sg{{"B13", "WT. in \nKgs"},
                   {"C13", "PCS"},
                   {"J14", "Contact numer"},
                   {"H14", "Postal Code"},
                   {"K13", "TOTAL\nVALUE"},
                   {"L13", "Cur"},
                   {"M13", ""}};
    // US puts consignor and consignee each in one column pair (E13:F14, G14:I14), joining name and
    // address, and adds a ZIP Code column at J.
    const Cells us{{"B13", "WT. in \nKgs"},
                   {"E13", "CONSIGNOR"},
                   {"E14", ""},
                   {"G13", "CONSIGNEE"},
                   {"G14", "NAME AND ADDRESS"},
                   {"J14", "ZIP Code"},
                   {"K13", "TOTAL\nVALUE"},
                   {"L13", "Cur"}};
    const struct {
        const char* country;
        const Cells& cells;
        QStringList merges;
        const char *lastHeading, *outside;
    } cases[] = {
        {"JP",
         jp,
         {"A13:A14", "C13:C14", "E13:F13", "G13:H13", "I13:I14", "J13:J14"},
         "J14",
         "K14"},
        {"MY", my, {"G13:J13", "L13:L14", "M13:M14"}, "M14", "N14"},
        {"SG", sg, {"G13:J13", "K13:K14", "L13:L14"}, "L14", "M14"},
        {"US", us, {"E13:F14", "G13:J13", "G14:I14", "K13:K14"}, "L14", "M14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        const QString path = save(QString::fromLatin1(c.country), {});
        expectCells(path, c.cells);
        const xlsx::Look look(path);
        for (const QString& m : c.merges)
            EXPECT_TRUE(look.merges(1).contains(m)) << m.toStdString();
        // The last heading cell must carry a right border, while the column after it must have
        // none, neither right nor top.
        EXPECT_EQ(look.cell(1, c.lastHeading).right, QStringLiteral("thin"));
        // The grid's right edge is also the left of the column beyond; nothing more there.
        EXPECT_EQ(look.cell(1, c.outside).right, QString());
        EXPECT_EQ(look.cell(1, c.outside).top, QString());
    }
}

TEST_F(CargoManifestTest, ColumnWidths) {
    const struct {
        const char* country;
        // Thirteen columns are checked; nullopt means no width was written, so JP sets columns 1
        // to 10 and the others 1 to 12.
        std::optional<double> widths[13];
    } cases[] = {
        {"JP", {18, 10, 10, 18, 13, 22, 17, 22, 25, 8, std::nullopt, std::nullopt, std::nullopt}},
        {"MY", {18, 10, 10, 18, 13, 22, 17, 10, 25, 10, 10, 10, std::nullopt}},
        {"SG", {18, 10, 10, 18, 13, 22, 17, 10, 25, 10, 10, 10, std::nullopt}},
        {"US", {18, 10, 10, 18, 13, 22, 17, 10, 25, 10, 10, 10, std::nullopt}},
    };
    for (const auto& c : cases) {
        const xlsx::Look look(save(QString::fromLatin1(c.country), {}));
        for (int col = 1; col <= 13; ++col)
            EXPECT_EQ(look.columnWidth(1, col), c.widths[col - 1]) << c.country << " " << col;
    }
}

TEST_F(CargoManifestTest, JapanRowsAndTheirTotals) {
    // Three waybills fill rows 15 to 17 and the totals go on row 18: weights 1.5 + 2 + 0.25 give
    // "3.75" under the weight column, and three one-piece waybills give "3.00" under PCS.
    const QString path =
        save(QStringLiteral("JP"), {waybill("JX1", "C1", "1.5"), waybill("JX2", "C2", "2"),
                                    waybill("JX3", "C3", "0.25")});
    expectCells(path, {{"A15", "JX1"},
                       {"B15", "1"},
                       {"C15", "1.50"},
                       {"D15", "T-shirt"},
                       {"E15", "Hanbit Trading"},
                       {"F15", "70 Seonyu-ro"},
                       {"G15", "Emily Johnson"},
                       {"H15", "1458 Maple Ave"},
                       {"I15", "1,234.50"},
                       {"J15", "JPY"},
                       {"C16", "2.00"},
                       {"A17", "JX3"},
                       {"C17", "0.25"},
                       {"A18", ""},
                       {"B18", "3.00"},
                       {"C18", "3.75"},
                       {"D18", ""}});
    const xlsx::Look look(path);
    EXPECT_EQ(look.cell(1, "J17").bottom, QStringLiteral("thin"));
    // The totals row has no lines of its own: only the grid's bottom edge above it.
    EXPECT_EQ(look.cell(1, "B18").top, QStringLiteral("thin"));
    EXPECT_EQ(look.cell(1, "B18").bottom, QString());
    EXPECT_EQ(look.cell(1, "B18").left, QString());
    // The totals row keeps the default Calibri font, while the data cells are Arial 9.
    EXPECT_EQ(look.cell(1, "B18").fontName, QStringLiteral("Calibri"));
    EXPECT_EQ(look.cell(1, "J17").fontName, QStringLiteral("Arial"));
    EXPECT_EQ(look.cell(1, "J17").fontSize, 9);
    EXPECT_EQ(look.cell(1, "H16").horizontal, QStringLiteral("left"));
    // Type "s" means the key is written as a string cell, not a number.
    EXPECT_EQ(look.cell(1, "A15").type, QStringLiteral("s"));
}

TEST_F(CargoManifestTest, Edges) {
    const struct {
        const char* what;
        const char* country;
        std::vector<QStringList> rows;
        std::map<std::string, QString> cells;
    } cases[] = {
        // A floating sum gives 0.92499... and "0.92".
        {"exact total",
         "JP",
         {waybill("JX1", "", "0.7"), waybill("JX2", "", "0.225")},
         {{"C15", "0.70"}, {"C16", "0.23"}, {"B17", "2.00"}, {"C17", "0.93"}}},
        {"empty JP", "JP", {}, {{"B15", "0.00"}, {"C15", "0.00"}, {"A15", ""}}},
        {"empty MY", "MY", {}, {{"B8", "JL094/ "}, {"A15", ""}}},
        {"MY pieces and flight time",
         "MY",
         {waybill("JX1", "MY55", "2.4", "12", "55100")},
         {{"B8", "JL094/ 14:05 05 Mar"},
          {"A15", "MY55"},
          {"B15", "2.40"},
          {"C15", "12"},
          {"H15", "55100"},
          {"J15", "555-0101"},
          {"K15", "emily@example.com"},
          {"L15", "1,234.50"},
          {"M15", "MYR"}}},
        {"MY thousand pieces", "MY", {waybill("JX1", "", "1", "1200")}, {{"C15", "1,200"}}},
        {"SG one piece",
         "SG",
         {waybill("JX1", "SG77", "0.54", "12", "079903")},
         {{"A15", "SG77"},
          {"C15", "1"},
          {"G15", "Emily Johnson"},
          {"H15", "079903"},
          {"I15", "1458 Maple Ave"},
          {"K15", "1,234.50"},
          {"L15", "SGD"},
          {"M15", ""}}},
        {"US",
         "US",
         {waybill("JX1", "US11", "2", "3", "02134"), waybill("JX2", "", "0.5")},
         {{"A15", "[US11]"},
          {"C15", "1"},
          {"E15", "Hanbit Trading\n70 Seonyu-ro"},
          {"G15", "Emily Johnson\n1458 Maple Ave"},
          {"J15", "02134"},
          {"K15", "1,234.50"},
          {"L15", "USD"},
          {"A16", "[]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectCells(save(QString::fromLatin1(c.country), c.rows), c.cells);
    }
}

TEST_F(CargoManifestTest, MalaysiasCurrencyKeepsTheDefaultFont) {
    const xlsx::Look look(save(QStringLiteral("MY"), {waybill("JX1", "MY55", "2.4", "12")}));
    EXPECT_EQ(look.cell(1, "L15").fontName, QStringLiteral("Arial"));
    EXPECT_EQ(look.cell(1, "M15").fontName, QStringLiteral("Calibri"));
    EXPECT_EQ(look.cell(1, "M15").right, QStringLiteral("thin"));
    // Column 13 gets no width, although MY's table reaches column M.
    EXPECT_EQ(look.columnWidth(1, 13), std::nullopt);
    EXPECT_EQ(look.cell(1, "J15").horizontal, QStringLiteral("left"));
    // Left-aligned far below the data, whatever the count.
    EXPECT_EQ(look.cell(1, "J1000").horizontal, QStringLiteral("left"));
    EXPECT_EQ(look.cell(1, "J1001").horizontal, QString());
}

TEST_F(CargoManifestTest, UnitedStatesMergesPerRowAndTallRows) {
    const xlsx::Look look(
        save(QStringLiteral("US"), {waybill("JX1", "US11", "2", "1", "02134"),
                                    waybill("JX2", "US12", "1"), waybill("JX3", "US13", "1")}));
    for (const char* m : {"E15:F15", "G15:I15", "E17:F17", "G17:I17"})
        EXPECT_TRUE(look.merges(1).contains(QString::fromLatin1(m))) << m;
    EXPECT_FALSE(look.merges(1).contains(QStringLiteral("E18:F18")));
    // Rows 15 to 18 (three data rows and the totals) are 40 high so the two-line cells show; row
    // 19 keeps the default height.
    for (int r = 15; r <= 18; ++r)
        EXPECT_EQ(look.rowHeight(1, r), 40) << r;
    EXPECT_EQ(look.rowHeight(1, 19), std::nullopt);
    EXPECT_EQ(look.cell(1, "J15").type, QStringLiteral("s"));
    // The quote prefix keeps the ZIP "02134" as text, so the leading zero stays.
    EXPECT_TRUE(look.cell(1, "J15").quotePrefix);
    // The two lines of a cell show.
    for (const char* ref : {"E15", "G15", "B13", "K13"})
        EXPECT_TRUE(look.cell(1, ref).wrap) << ref;
    EXPECT_FALSE(look.cell(1, "A15").wrap);
}

// Against the demo's Malaysian waybill of 4 November 2025.
class CargoManifestWriteTest : public CargoManifestTest {
protected:
    // The from-date is fixed and the to-date defaults to the same day, so one day of demo waybills
    // is selected; the callback counts how often write reports that there are no rows.
    QString write(const QString& country, const QString& to = QStringLiteral("20251104")) {
        DeclarationFilter filter;
        filter.fromDate = QStringLiteral("20251104");
        filter.toDate = to;
        const QString path = dir.filePath(country + QStringLiteral("-db.XLSX"));
        CargoManifest::write(
            db(), filter, country, path, [this] { ++noRows; }, settings(), kToday);
        return path;
    }
    // NOW() is read on the same db() that write uses, so the expected time comes from the server's
    // clock rather than the local one.
    static QString serverTime() {
        const ExecResult r =
            db().execute(QStringLiteral("SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s')"), {});
        return r.firstSet()->cell(0, 0);
    }
    int noRows = 0;
};

TEST_F(CargoManifestWriteTest, MalaysiasFlightTimeIsTheServersInEnglish) {
    for (const char* language : {"en_US", "ko_KR"}) {
        SCOPED_TRACE(language);
        // The session's month-name language is switched to show that B8's month stays English
        // whichever language the server uses for dates.
        db().execute(QStringLiteral("SET lc_time_names = ?"), {QString::fromLatin1(language)});
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        auto flight = [&](const QString& server) {
            const QDateTime t =
                QDateTime::fromString(server, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return QStringLiteral("JL094/ ") + english.toString(t, QStringLiteral("hh:mm dd MMM"));
        };
        const QString before = flight(serverTime());
        const QString path = write(QStringLiteral("MY"));
        const QString after = flight(serverTime());
        const QString b8 = WorkbookReader::open(path).readSheet(0).cell(8, 2).text;
        // Reading the clock before and after the write allows for the minute turning over while
        // the write runs.
        EXPECT_TRUE(b8 == before || b8 == after) << b8.toStdString();
        EXPECT_EQ(WorkbookReader::open(path).readSheet(0).cell(15, 1).text,
                  QStringLiteral("MY5500088"));
    }
    // The session is set back to English month names so that later tests do not inherit ko_KR.
    db().execute(QStringLiteral("SET lc_time_names = 'en_US'"), {});
    EXPECT_EQ(noRows, 0);
}

TEST_F(CargoManifestWriteTest, AnEmptyToDateSelectsNothing) {
    // An empty to-date selects no waybills, so the callback runs once and the sheet holds only the
    // zero totals row at row 15.
    const QString path = write(QStringLiteral("JP"), QString());
    EXPECT_EQ(noRows, 1);
    const Sheet sheet = WorkbookReader::open(path).readSheet(0);
    EXPECT_EQ(sheet.cell(15, 1).text, QString());
    EXPECT_EQ(sheet.cell(15, 2).text, QStringLiteral("0.00"));
}

TEST_F(CargoManifestWriteTest, AFailedQueryWritesNoFile) {
    DeclarationFilter filter;
    filter.fromDate = QStringLiteral("20251104");
    filter.toDate = QStringLiteral("20251104");
    const QString path = dir.filePath(QStringLiteral("none.xlsx"));
    RemoteConnection broken;
    // Nothing is expected to answer at this local port, and the two-second timeouts keep the
    // failure short.
    broken.setServerUri(QStringLiteral("http://127.0.0.1:9/Velmorant/Server1"));
    broken.setTimeouts(2, 2);
    EXPECT_ANY_THROW(
        CargoManifest::write(broken, filter, QStringLiteral("US"), path, {}, settings(), kToday));
    // write must throw before it creates the file, so no part-written workbook is left at the
    // path.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
