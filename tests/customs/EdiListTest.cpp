// The EDI list against the demo's waybills picked up on 4 November 2025, on the real data
// server: every expected cell and look is written here from the document's layout, and the
// workbook is read back from the file.

#include "customs/EdiList.h"
#include "platform/WorkbookReader.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/XlsxLook.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Registers the shared rules environment; gtest takes ownership of it and runs its setup before
// any test in the binary.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// Passed to the writer as today's date; only the sheet name is expected to carry it, while B1
// shows the separate date text given to write.
const QDate kToday(2025, 11, 15);

class EdiListTest : public ::testing::Test {
protected:
    // The US English default keeps grouped values such as 1,234.5 independent of the machine, and
    // the system locale is restored afterwards.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Writes the list of the country; the number of "no rows" notices in noRows.
    QString write(const QString& country, const QString& from = QStringLiteral("20251104"),
                  const QString& to = QStringLiteral("20251104")) {
        DeclarationFilter filter;
        filter.fromDate = from;
        filter.toDate = to;
        const QString path = dir.filePath(country + QStringLiteral(".XLSX"));
        // The fourth argument is the same date text in every test, so B1 reads the same whatever
        // range the filter covers.
        EdiList::write(
            db(), filter, country, QStringLiteral("20251104"), path, [this] { ++noRows; }, kToday);
        return path;
    }
    // Row 7 on, column letter to text; "" for every cell not named.
    using Rows = std::vector<std::map<QString, QString>>;
    // Data starts at row 7, below the two heading rows 5 and 6, so the expected row count is 6
    // plus the waybills. Unlike the document sheets helper, an unnamed cell must be truly empty,
    // not an empty text, and a named one must be a text cell.
    static void expectRows(const QString& path, const Rows& rows) {
        const Sheet sheet = WorkbookReader::open(path).readSheet(0);
        EXPECT_EQ(sheet.rows(), 6 + int(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            for (int c = 1; c <= 27; ++c) {
                // Only 27 columns are needed, so A to Z come from letter arithmetic and column 27
                // is written as AA by hand.
                const QString letters = c <= 26 ? QString(QChar(u'A' + c - 1)) : "AA";
                const auto it = rows[i].find(letters);
                const QString expected = it == rows[i].end() ? QString() : it->second;
                const CellValue v = sheet.cell(7 + int(i), c);
                EXPECT_EQ(v.text, expected) << letters.toStdString() << 7 + i;
                EXPECT_EQ(v.type,
                          expected.isEmpty() ? CellValue::Type::Empty : CellValue::Type::Text)
                    << letters.toStdString() << 7 + i;
            }
    }
    // Checks text only: the four labelled head rows, with flight and port varying by country and
    // the MAWB number in B4 empty, and the two heading rows, where row 6 under A, E, O and AA is
    // blank.
    static void expectHead(const QString& path, const char* flight, const char* port) {
        const Sheet sheet = WorkbookReader::open(path).readSheet(0);
        const struct {
            int row, col;
            const char* text;
        } cells[] = {
            {1, 1, "DATE"},
            {2, 1, "FNT NO."},
            {3, 1, "PORT"},
            {4, 1, "MAWB NO"},
            {1, 2, "2025.11.04"},
            {2, 2, flight},
            {3, 2, port},
            {4, 2, ""},
            {5, 1, "HAWB NO(16)"},
            {5, 2, "PSC(8)"},
            {5, 3, "W'T(11)"},
            {5, 4, "CUR(3)"},
            {5, 5, "VALUE(12)"},
            {5, 6, "DESCRITPION(200)"},
            {5, 7, "SHIPPER(35)"},
            {5, 8, "S/ADDRESS(105)"},
            {5, 9, "<AMS> S/NATIONALITY(2)"},
            {5, 10, "<AMS> S/PLACE(17)"},
            {5, 11, "<AMS> S/STREET(35)"},
            {5, 12, "<AMS> S/ZIPCode(9)"},
            {5, 13, "CONSIGNEE(35)"},
            {5, 14, "C/ADDRESS(105)"},
            {5, 15, "N/ NAME(35)"},
            {5, 16, "N/ADDRESS(105)"},
            {5, 17, "<AMS> C/NATIONALITY(2)"},
            {5, 18, "<AMS> C/STATES(2)"},
            {5, 19, "<AMS> C/PLACE(17)"},
            {5, 20, "<AMS> C/STREET(35)"},
            {5, 21, "<AMS> DESTINATION PORT(3)"},
            {5, 22, "<AMS> COMMODITY (35)"},
            {5, 23, "AgentCode"},
            {5, 24, "CommodityItem"},
            {5, 25, "S/BusinessID(20)"},
            {5, 26, "eTrade(거래구분)(1)"},
            {5, 27, "HSCode(10)"},
            {6, 1, ""},
            {6, 5, ""},
            {6, 6, "LICENSE SEQ(2)"},
            {6, 7, "LICENSE NUMBER(20)"},
            {6, 8, "LICENSE PCS(8)"},
            {6, 9, "LICENSE W/T(11)"},
            {6, 10, "LICENSE 동시포장 구분(1)"},
            {6, 11, "LICENSE 동시포장 개수(8)"},
            {6, 12, "<AMS> S/ZIPCode(9)"},
            {6, 13, "LICENSE 분할선적여부(1)"},
            {6, 14, "LICENSE 분할선적차수(1)"},
            {6, 15, ""},
            {6, 27, ""},
        };
        for (const auto& c : cells)
            EXPECT_EQ(sheet.cell(c.row, c.col).text, QString::fromUtf8(c.text))
                << c.row << "," << c.col;
    }
    QTemporaryDir dir;
    int noRows = 0;
};

TEST_F(EdiListTest, UnitedStatesWithAndWithoutTheCustomersOwnName) {
    const QString path = write(QStringLiteral("US"));
    EXPECT_EQ(noRows, 0);
    expectHead(path, "JL090", "SEL/NYC");
    expectRows(path, {
                         {{"A", "JX3000500011US"},
                          {"B", "1"},
                          {"C", "2.00"},
                          {"D", "USD"},
                          {"E", "1,234.5"},
                          {"F", "T-shirt, cotton"},
                          {"G", "(주)한빛무역"},
                          {"H", "서울 영등포구 선유로 70 우리벤처타운 1205호"},
                          {"I", "KR"},
                          {"J", "YEONGDEUNGPO-GU SEOUL"},
                          {"M", "Emily Johnson"},
                          {"N", "1458 Maple Ave Los Angeles CA"},
                          {"Y", "107-86-12345"},
                          {"Z", "65"},
                          {"AA", "6109.10"}},
                         // Not under its own name: the fixed exporter, its sender filled or not.
                         {{"A", "JX3000500022US"},
                          {"B", "1"},
                          {"C", "0.48"},
                          {"D", "USD"},
                          {"E", "12"},
                          {"F", "Knitted cardigan"},
                          {"G", "KALVO LOGISTICS CO., LTD."},
                          {"H", "247 GONGHANG-DAERO GANGSEO-GU"},
                          {"I", "KR"},
                          {"J", "SEOUL"},
                          {"M", "Daniel Kim"},
                          {"N", "2050 Center Ave Fort Lee NJ"},
                          {"Y", "109-81-52347"},
                          {"Z", "65"}},
                         // A sender postal code without an area.
                         {{"A", "JX3000500033US"},
                          {"B", "1"},
                          {"C", "0.31"},
                          {"D", "USD"},
                          {"E", "22.5"},
                          {"F", "Skin toner"},
                          {"G", "(주)한빛무역 물류센터"},
                          {"H", "제주 서귀포시 중문관광로 72"},
                          {"I", "KR"},
                          {"M", "Olivia Martinez"},
                          {"N", "301 Congress Ave Austin TX"},
                          {"Y", "107-86-12345"},
                          {"Z", "65"},
                          {"AA", "330499"}},
                     });

    const xlsx::Look look(path);
    // The data sheet comes first and an empty Sheet1 second; the first is active, as Look counts
    // sheets from 1, and the head has no merged cells.
    EXPECT_EQ(look.sheetNames(), (QStringList{"Report_EDI2025-11-15", "Sheet1"}));
    EXPECT_EQ(look.activeSheet(), 1);
    EXPECT_TRUE(look.merges(1).isEmpty());
    // Columns A to G 15, H 28, I to M 15, N 28, O to AA 12; rows 1 to 4 12 points.
    const double widths[] = {15, 15, 15, 15, 15, 15, 15, 28, 15, 15, 15, 15, 15, 28,
                             12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12};
    for (int c = 1; c <= 27; ++c)
        EXPECT_EQ(look.columnWidth(1, c), widths[c - 1]) << c;
    // Only the four head rows have a set height; row 5, the first heading row, keeps the default,
    // which Look reports as nullopt.
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(look.rowHeight(1, r), 12) << r;
    EXPECT_EQ(look.rowHeight(1, 5), std::nullopt);

    // Each entry gives the fill and the four borders expected on one cell; an empty text means no
    // fill or no line.
    const struct {
        const char* ref;
        const char* fill;
        const char *top, *bottom, *left, *right;
    } looks[] = {
        {"A1", "", "", "", "", ""},
        {"B1", "FFFFA6FF", "", "", "", ""},
        // the headings' top edge is the bottom of row 4
        {"B4", "FFFFA6FF", "", "thin", "", ""},
        {"C4", "", "", "thin", "", ""},
        // the outline of the headings and the right edges of their columns
        {"A5", "FFFFA6FF", "thin", "", "thin", "thin"},
        {"A6", "", "", "thin", "thin", "thin"},
        {"B5", "FFFFA6FF", "thin", "", "thin", "thin"},
        {"E6", "", "", "thin", "thin", "thin"},
        // F to N: every line
        {"F5", "FFFFA6FF", "thin", "thin", "thin", "thin"},
        {"N6", "", "thin", "thin", "thin", "thin"},
        // V has none on its right, U's right is its left
        {"V5", "FFFFA6FF", "thin", "", "thin", ""},
        {"V6", "", "", "thin", "thin", ""},
        {"W5", "FFFFA6FF", "thin", "", "", "thin"},
        {"AA5", "FFFFA6FF", "thin", "", "thin", "thin"},
        {"AA6", "", "", "thin", "thin", "thin"},
        // the data rows: every line
        {"A7", "", "thin", "thin", "thin", "thin"},
        {"K8", "", "thin", "thin", "thin", "thin"},
        {"AA9", "", "thin", "thin", "thin", "thin"},
        {"A10", "", "thin", "", "", ""},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.ref);
        const xlsx::CellLook cell = look.cell(1, l.ref);
        EXPECT_EQ(cell.fill, QString::fromLatin1(l.fill));
        EXPECT_EQ(cell.top, QString::fromLatin1(l.top));
        EXPECT_EQ(cell.bottom, QString::fromLatin1(l.bottom));
        EXPECT_EQ(cell.left, QString::fromLatin1(l.left));
        EXPECT_EQ(cell.right, QString::fromLatin1(l.right));
    }
    // Arial 9 runs from the head through the last data row, while A10, below the data, keeps
    // Calibri.
    for (const char* ref : {"A1", "B3", "A5", "AA6", "M8", "AA9"}) {
        EXPECT_EQ(look.cell(1, ref).fontName, QStringLiteral("Arial")) << ref;
        EXPECT_EQ(look.cell(1, ref).fontSize, 9) << ref;
    }
    EXPECT_EQ(look.cell(1, "A10").fontName, QStringLiteral("Calibri"));
    // Both the waybill number and the weight are stored as shared strings, type s, without the
    // quote prefix, which is why they read back as text cells.
    EXPECT_EQ(look.cell(1, "A7").type, QStringLiteral("s"));
    EXPECT_EQ(look.cell(1, "C7").type, QStringLiteral("s"));
    EXPECT_FALSE(look.cell(1, "A7").quotePrefix);
}

// The second Singapore waybill has an empty carrier's number, so A stays empty instead of falling
// back to another number, while the first row shows the carrier's number in A.
TEST_F(EdiListTest, SingaporeTakesTheCarriersNumberEvenWhenEmpty) {
    const QString path = write(QStringLiteral("SG"));
    expectHead(path, "JL090", "SEL/SIN");
    expectRows(path, {{{"A", "SG7700123"},
                       {"B", "1"},
                       {"C", "0.54"},
                       {"D", "SGD"},
                       {"E", "45"},
                       {"F", "T-shirt, cotton"},
                       {"G", "KALVO LOGISTICS CO., LTD."},
                       {"H", "247 GONGHANG-DAERO GANGSEO-GU"},
                       {"I", "KR"},
                       {"J", "SEOUL"},
                       {"M", "Rachel Lim"},
                       {"N", "391 Orchard Road Singapore"},
                       {"Y", "109-81-52347"},
                       {"Z", "65"},
                       {"AA", "610910"}},
                      {{"B", "1"},
                       {"C", "0.30"},
                       {"D", "SGD"},
                       {"E", "35"},
                       {"F", "Linen shirt"},
                       {"G", "KALVO LOGISTICS CO., LTD."},
                       {"H", "247 GONGHANG-DAERO GANGSEO-GU"},
                       {"I", "KR"},
                       {"J", "SEOUL"},
                       {"M", "Tan Wei Ming"},
                       {"N", "8 Marina View Singapore"},
                       {"Y", "109-81-52347"},
                       {"Z", "65"},
                       {"AA", "620520"}}});
}

TEST_F(EdiListTest, JapanFliesItsOwnFlight) {
    const QString path = write(QStringLiteral("JP"));
    // Japan's head shows its own flight number in B2, where the other countries show the common
    // one, and the port pairs the fixed origin with the destination.
    expectHead(path, "JL0094", "SEL/HND");
    expectRows(path, {{{"A", "JX3000500099JP"},
                       {"B", "1"},
                       {"C", "1.00"},
                       {"D", "JPY"},
                       {"E", "66"},
                       {"F", "Skin essence"},
                       {"G", "KALVO LOGISTICS CO., LTD."},
                       {"H", "247 GONGHANG-DAERO GANGSEO-GU"},
                       {"I", "KR"},
                       {"J", "SEOUL"},
                       {"M", "Yuki Tanaka"},
                       {"N", "2-14-5 Jingumae Shibuya-ku Tokyo"},
                       {"Y", "109-81-52347"},
                       {"Z", "65"},
                       {"AA", "330499"}}});
}

TEST_F(EdiListTest, AnotherCountryHasNoPortOrCurrency) {
    const QString path = write(QStringLiteral("TH"));
    // A country without a known port and currency leaves B3 and column D empty; the rest of the
    // row is filled as for the other countries.
    expectHead(path, "JL090", "");
    expectRows(path, {{{"A", "JX3000500105TH"},
                       {"B", "1"},
                       {"C", "0.25"},
                       {"E", "30"},
                       {"F", "Scarf, silk"},
                       {"G", "KALVO LOGISTICS CO., LTD."},
                       {"H", "247 GONGHANG-DAERO GANGSEO-GU"},
                       {"I", "KR"},
                       {"J", "SEOUL"},
                       {"M", "Somchai Wong"},
                       {"N", "99 Sukhumvit Road Bangkok"},
                       {"Y", "109-81-52347"},
                       {"Z", "65"},
                       {"AA", "621410"}}});
}

TEST_F(EdiListTest, NothingSelectedGivesTheHeadingsOnly) {
    // An empty end date as the documents take it: up to an empty text, so nothing.
    const QString path = write(QStringLiteral("US"), QStringLiteral("20251104"), QString());
    // The callback runs once, yet the head and headings are still written in full.
    EXPECT_EQ(noRows, 1);
    expectHead(path, "JL090", "SEL/NYC");
    expectRows(path, {});
    const xlsx::Look look(path);
    // With no data an empty framed row 7 is still written: these cells in rows 6 and 7 carry all
    // four lines, while row 8 below gets no bottom line.
    for (const char* ref : {"A6", "A7", "AA7", "M7"}) {
        SCOPED_TRACE(ref);
        const xlsx::CellLook cell = look.cell(1, ref);
        EXPECT_EQ(cell.top, QStringLiteral("thin"));
        EXPECT_EQ(cell.bottom, QStringLiteral("thin"));
        EXPECT_EQ(cell.left, QStringLiteral("thin"));
        EXPECT_EQ(cell.right, QStringLiteral("thin"));
    }
    EXPECT_EQ(look.cell(1, "A8").bottom, QString());
}

TEST_F(EdiListTest, AFailedQueryWritesNoFile) {
    DeclarationFilter filter;
    filter.fromDate = QStringLiteral("20251104");
    filter.toDate = QStringLiteral("20251104");
    const QString path = dir.filePath(QStringLiteral("none.xlsx"));
    // The connection points at a local port where no server is expected, so the query fails and
    // write throws before a file is created.
    RemoteConnection broken;
    broken.setServerUri(QStringLiteral("http://127.0.0.1:9/Velmorant/Server1"));
    broken.setTimeouts(2, 2);
    EXPECT_ANY_THROW(EdiList::write(broken, filter, QStringLiteral("US"),
                                    QStringLiteral("20251104"), path, {}, kToday));
    // The file must not exist even as an empty workbook after the throw.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
