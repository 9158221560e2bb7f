// The two export declaration workbooks written from the export statement over real rows and
// read back: the sheet, every header, the cell texts and patterns (the list's computed amounts,
// NULL as 0), one row per item line with the list's numbers running on, widths and the header's
// look, and a save that fails leaving no file.

#include "terminal/OutboundWorkbooks.h"
#include "platform/RemoteConnection.h"
#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "terminal/OutboundScans.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/XlsxLook.h"
#include "tests/terminal/OutboundTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The environment is registered at static initialisation so it is in force before any test runs.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using namespace OutboundRows;

// Every scan in this file is dated kDay, and the export statement is filtered to that day.
const QString kDay = QStringLiteral("20261130");

// The e-commerce sheet's first row, in column order, is compared whole against this list.
const char* const kEcommerceHeaders[] = {"INVOICE번호",
                                         "구매자명",
                                         "신고자상호",
                                         "수출대행회사명",
                                         "수출화주상호",
                                         "수출화주명",
                                         "수출자사업번호",
                                         "수출화주통관부호",
                                         "수출화주소재지",
                                         "수출화주주소",
                                         "제조사명",
                                         "제조자통관고유부호",
                                         "제조사우편번호",
                                         "해외공급자번호",
                                         "신고구분",
                                         "거래구분",
                                         "결재방법",
                                         "목적국",
                                         "물품소재지우편번호",
                                         "물품소재지주소",
                                         "보세구역번호",
                                         "환급신청인",
                                         "총중량",
                                         "인도조건",
                                         "통화단위",
                                         "총결재금액",
                                         "순중량",
                                         "원산지",
                                         "HSCODE",
                                         "상품명",
                                         "수량",
                                         "단위",
                                         "단가",
                                         "금액",
                                         "란포장개수",
                                         "란포장개수단위",
                                         "적재항",
                                         "총포장개수단위",
                                         "기타명1",
                                         "기타명2"};

// The first header really holds a tab between its two words and is compared verbatim.
const char* const kListHeaders[] = {"건수일련번호\t고객",
                                    "고객명",
                                    "주문번호",
                                    "주문일자",
                                    "송장번호",
                                    "수출대행자상호",
                                    "수출대행자통관고유번호",
                                    "수출자 상호",
                                    "수출자 대표자명",
                                    "수출자 주소",
                                    "수출자 우편번호",
                                    "수출자 사업자등록번호",
                                    "수출자 통관고유번호",
                                    "건/중량",
                                    "한국HS CODE",
                                    "품목/모델",
                                    "목적국",
                                    "구매자 영문",
                                    "총포장갯수",
                                    "수량",
                                    "통화단위",
                                    "단가",
                                    "금액",
                                    "건당 아이템  조정금액",
                                    "판매합계",
                                    "총 조정금액합계",
                                    "운송운임",
                                    "결재금액",
                                    "결재방법",
                                    "제조자상호",
                                    "제조자사업자등록번호",
                                    "제조자통관고유번호",
                                    "환급신청인",
                                    "출항일시",
                                    "항공편명"};

// SetUp runs the export statement once over three scanned waybills. The result set is shared by
// all the tests, and each workbook is written into the temporary folder.
class OutboundWorkbooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        clear();
        addCustomer(kCustomer);
        // Three item lines, three more, and none; scanned in this order, the first on a flight.
        for (const char* n : {"ZOGW0001", "ZOGW0002", "ZOGW0003"})
            addWaybill(QString::fromLatin1(n));
        // ZOGW0001 has three lines, ZOGW0002 has three, and ZOGW0003 has none but still gets a
        // row: 7 data rows under the header.
        addItem("ZOGW0001", 1, "100.10", 3, "0.7");
        addItem("ZOGW0001", 2, "10", 1, "0");
        addItem("ZOGW0001", 3, "20", 2, "1.5");
        for (int line = 1; line <= 3; ++line)
            addItem("ZOGW0002", line, "5", 1, "0");
        // addScan stamps any scan with a flight with CHLAIR "202612011200", which the list shows
        // in column 34.
        addScan(QStringLiteral("ZOGW0001"), kDay, 1, QStringLiteral("KE 703"));
        addScan(QStringLiteral("ZOGW0002"), kDay, 2);
        addScan(QStringLiteral("ZOGW0003"), kDay, 3);
        // Only the dates and customer are set; the other filter fields keep their defaults.
        const SqlFragment sql = OutboundScans::exportStatement(
            OutboundFilter{.fromDate = kDay, .toDate = kDay, .customer = kCustomer});
        result = db().execute(sql.text, sql.params);
        // The tests dereference firstSet(), so a missing set must stop the test here.
        ASSERT_NE(result.firstSet(), nullptr);
    }
    void TearDown() override { clear(); }
    static void addItem(const char* duncde, int line, const char* ordamt, int ordqty,
                        const char* halamt) {
        // Only the order amount, quantity and adjustment vary between lines. ITMAMT 33.4, WEIGHT
        // 0.5 and WEIGH2 0.75 are the same on every line, and they show up as unit price and
        // weights in the sheets.
        exec(QStringLiteral("INSERT INTO L109 (DUNCDE, ADMSLN, ORDCDE, ORDQTY, ORDAMT, ITMAMT, "
                            "HALAMT, WEIGHT, WEIGH2, POOQTY, HSCODE, ITMSIN, ITMOP1) VALUES "
                            "(?, ?, 'ORD-1', ?, ?, 33.4, ?, 0.5, 0.75, 1, '330499', 'Skin "
                            "cream', 'Cream 50ml')"),
             {QString::fromLatin1(duncde), line, ordqty, QString::fromLatin1(ordamt),
              QString::fromLatin1(halamt)});
    }
    // Every cell of the sheet as text; a cell that is not text fails.
    static std::vector<QStringList> cells(const QString& path) {
        // Rows and columns are read from 1. A text cell or an empty cell is accepted; a numeric
        // cell fails, because the writers store every value as text.
        const WorkbookReader book = WorkbookReader::open(path);
        const Sheet sheet = book.readSheet(0);
        EXPECT_EQ(sheet.name(), QStringLiteral("Sheet1_V4"));
        std::vector<QStringList> out;
        for (int r = 1; r <= sheet.rows(); ++r) {
            QStringList row;
            for (int c = 1; c <= sheet.cols(); ++c) {
                const CellValue v = sheet.cell(r, c);
                EXPECT_TRUE(v.isEmpty() || v.type == CellValue::Type::Text)
                    << "row " << r << " column " << c;
                row << v.text;
            }
            out.push_back(row);
        }
        return out;
    }
    // Both workbooks share this look: a yellow, wrapped, bordered header row and bordered,
    // unfilled data cells. Column 1 is 20 wide, columns 2 to 35 are 40 wide, and column 36 has no
    // width set.
    static void expectLook(const QString& path) {
        const xlsx::Look look(path);
        EXPECT_EQ(look.sheetNames(), QStringList{QStringLiteral("Sheet1_V4")});
        const xlsx::CellLook header = look.cell(1, "A1");
        EXPECT_EQ(header.fontName, QStringLiteral("굴림"));
        EXPECT_EQ(header.fontSize, 9);
        EXPECT_EQ(header.fontColor, QStringLiteral("FF000000"));
        EXPECT_EQ(header.fill, QStringLiteral("FFFFFF00"));
        EXPECT_TRUE(header.wrap);
        EXPECT_EQ(header.vertical, QStringLiteral("center"));
        EXPECT_EQ(header.border, QStringLiteral("thin"));
        const xlsx::CellLook data = look.cell(1, "B2");
        EXPECT_EQ(data.fontName, QStringLiteral("굴림"));
        EXPECT_EQ(data.fill, QString());
        EXPECT_EQ(data.border, QStringLiteral("thin"));
        EXPECT_TRUE(data.wrap);
        EXPECT_EQ(look.columnWidth(1, 1), 20.0);
        EXPECT_EQ(look.columnWidth(1, 2), 40.0);
        EXPECT_EQ(look.columnWidth(1, 35), 40.0);
        EXPECT_EQ(look.columnWidth(1, 36), std::nullopt);
    }

    ExecResult result;
    QTemporaryDir dir;
};

// The template takes the array by reference, so N is the header count and no count is passed.
template <size_t N> QStringList headers(const char* const (&names)[N]) {
    QStringList out;
    for (const char* n : names)
        out << QString::fromUtf8(n);
    return out;
}

} // namespace

TEST_F(OutboundWorkbooksTest, TheExportListNumbersItsRowsAndShowsTheComputedAmounts) {
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    ExportListWorkbook::write(*result.firstSet(), path);
    const auto rows = cells(path);
    // One header row plus 3 + 3 + 1 data rows.
    ASSERT_EQ(rows.size(), 8u) << "a header and one row per item line";
    EXPECT_EQ(rows[0], headers(kListHeaders));
    ASSERT_EQ(rows[0].size(), 35);
    QStringList numbers;
    for (size_t r = 1; r < rows.size(); ++r)
        numbers << rows[r][0];
    // The first column numbers the item lines across waybills, 1 to 7, rather than restarting for
    // each waybill.
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    const QStringList& first = rows[1];
    struct Case {
        int col; // from 1
        const char* text;
    };
    const Case firstLine[] = {
        {2, "수취인"},     {3, "ORD-1"},
        {4, "2026-12-01"}, {5, "ZOGW0001"},
        {6, "대행회사"},   {8, "출고시험 ZOC0001"},
        {13, "TCD-1"},     {14, "0.75"},
        {15, "330499"},    {16, "Cream 50ml"},
        {17, "JP"},        {18, "BUYER"},
        {19, "1"},         {20, "3"},
        {21, "USD"},       {22, "33.4"},
        {23, "100.1"},     {24, "0.7"},
        {25, "98"},        {26, "2.1"},
        {27, "12,500"},    {28, "12,598"},
        {29, "TT"},        {30, " "},
        {31, " "},         {32, " "},
        {33, "환급인"},    {34, "202612011200"},
        {35, "KE 703"},
    };
    for (const Case& c : firstLine)
        EXPECT_EQ(first[c.col - 1], QString::fromUtf8(c.text)) << "column " << c.col;
    // The waybill's values repeat on each of its lines.
    EXPECT_EQ(rows[5][4], QStringLiteral("ZOGW0002"));
    EXPECT_EQ(rows[6][4], QStringLiteral("ZOGW0002"));
    EXPECT_EQ(rows[6][34], QString()) << "no flight yet";
    // A waybill without item lines: one row, its numbers 0 through their patterns.
    const QStringList& bare = rows[7];
    EXPECT_EQ(bare[4], QStringLiteral("ZOGW0003"));
    // Column 14 keeps its two-decimal pattern even when empty, hence "0.00".
    EXPECT_EQ(bare[13], QStringLiteral("0.00"));
    // The amount paid of no item line is NULL in the query too, and shows 0 like the rest.
    for (int col : {19, 20, 22, 23, 24, 25, 26, 28})
        EXPECT_EQ(bare[col - 1], QStringLiteral("0")) << "column " << col;
    // The freight comes from the waybill, not from any item line, so it survives without item
    // lines.
    EXPECT_EQ(bare[26], QStringLiteral("12,500"));
    expectLook(path);
}

TEST_F(OutboundWorkbooksTest, TheEcommerceSheetHasItsFortyColumnsAndConstants) {
    const QString path = dir.filePath(QStringLiteral("ecommerce.xlsx"));
    EcommerceExportWorkbook::write(*result.firstSet(), path);
    const auto rows = cells(path);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], headers(kEcommerceHeaders));
    const QStringList& first = rows[1];
    struct Case {
        int col;
        const char* text;
    };
    const Case firstLine[] = {
        {1, "ZOGW0001"},    {2, "수취인"}, {3, "신고상호"}, {7, "1234567890"}, {8, "TON-1"},
        {9, "22382"},       {11, ""},      {16, ""},        {17, "TT"},        {18, "JP"},
        {19, "22383"},      {21, "B-07"},  {22, "환급인"},  {23, "0.75"},      {24, "FOB"},
        {25, "USD"},        {26, "100.1"}, {27, "0.5"},     {28, "KR"},        {29, "330499"},
        {30, "Skin cream"}, {31, "3"},     {32, "EA"},      {33, "33.4"},      {34, "100.1"},
        {35, "1"},          {36, "CT"},    {37, "ICN"},     {38, "CT"},
    };
    // value() yields an empty string past the end, so a short row fails on the compared text
    // instead of reading out of range.
    for (const Case& c : firstLine)
        EXPECT_EQ(first.value(c.col - 1), QString::fromUtf8(c.text)) << "column " << c.col;
    // Column 26, the total amount, shows 0 for ZOGW0003's bare row.
    EXPECT_EQ(rows[7][25], QStringLiteral("0")) << "no item line: its amount shows 0";
    expectLook(path);
}

TEST_F(OutboundWorkbooksTest, ASaveThatFailsLeavesNoFile) {
    // The subfolder does not exist, so the write must fail.
    const QString path = dir.filePath(QStringLiteral("missing/list.xlsx"));
    EXPECT_THROW(ExportListWorkbook::write(*result.firstSet(), path), WorkbookWriteError);
    EXPECT_FALSE(QFile::exists(path));
    // The failed write left no file in the folder, either under the name or as a temporary file.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "no temporary file left";
}
