#include "customs/EdiList.h"
#include "platform/RangeSheet.h"
#include "platform/WorkbookReader.h"
#include "tests/support/XlsxLook.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

ResultSet rowsOf(const QStringList& columns, const QList<QStringList>& rows) {
    ResultSet rs;
    rs.columnNames = columns;
    for (int i = 0; i < columns.size(); ++i)
        rs.columnTypes << ResultSet::ColumnType::Text;
    rs.rowCount = int(rows.size());
    for (const QStringList& r : rows)
        for (const QString& v : r) {
            rs.cells.push_back(v);
            rs.nulls.push_back(false);
        }
    return rs;
}

const QStringList kColumns{"DUNCDE", "CHNCDE", "GUKGAA", "WEIGHT", "ORDAMT", "ITMSIN2",
                           "SEEGAN", "SNDNME", "SNDADD", "ZIPENG", "CUSNUM", "REMAR4",
                           "REMARJ", "REMAR2", "REMAR3", "MEMNME", "OWNADD", "HSCOD2"};

TEST(EdiList, UsRowsAsTheDocumentLaysThemOut) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const ResultSet rows =
        rowsOf(kColumns,
               {{"JX1US", "", "US", "2.000", "1234.50", "T-shirt", "Y", "Hanbit", "Seoul 70",
                 "SEOUL", "107-86-12345", "KALVO", "247 GONGHANG", "SEOUL C", "109-81", "Emily",
                 "1458 Maple", "6109.10;6204.62"},
                {"JX2US", "", "US", "0.480", "12.00", "", "N", "Nuri", "Gangnam", "GANGNAM", "220",
                 "KALVO", "247 GONGHANG", "SEOUL C", "109-81", "Daniel", "2050 Center", ""}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edi.XLSX"));
    const RangeSheet sheet =
        EdiList::sheet(rows, QStringLiteral("US"), QStringLiteral("20251104"), QDate(2025, 11, 15));
    SaveRangeSheets(path, {&sheet});

    const WorkbookReader book = WorkbookReader::open(path);
    ASSERT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.sheetName(0), QStringLiteral("Report_EDI2025-11-15"));
    EXPECT_EQ(book.sheetName(1), QStringLiteral("Sheet1"));
    const Sheet s = book.readSheet(0);
    const struct {
        int row, col;
        const char* text;
    } cells[] = {
        {1, 1, "DATE"},
        {1, 2, "2025.11.04"},
        {2, 2, "JL090"},
        {3, 2, "SEL/NYC"},
        {5, 2, "PSC(8)"},
        {5, 6, "DESCRITPION(200)"},
        {6, 10, "LICENSE 동시포장 구분(1)"},
        {7, 1, "JX1US"},
        {7, 2, "1"},
        {7, 3, "2.00"},
        {7, 4, "USD"},
        {7, 5, "1,234.5"},
        {7, 6, "T-shirt"},
        {7, 7, "Hanbit"},
        {7, 8, "Seoul 70"},
        {7, 9, "KR"},
        {7, 10, "SEOUL"},
        {7, 13, "Emily"},
        {7, 25, "107-86-12345"},
        {7, 26, "65"},
        {7, 27, "6109.10"},
        {8, 3, "0.48"},
        {8, 5, "12"},
        {8, 7, "KALVO"},
        {8, 8, "247 GONGHANG"},
        {8, 10, "SEOUL C"},
        {8, 25, "109-81"},
        {8, 27, ""},
        {7, 11, ""},
    };
    for (const auto& c : cells) {
        const CellValue v = s.cell(c.row, c.col);
        EXPECT_EQ(v.text, QString::fromUtf8(c.text)) << c.row << "," << c.col;
        if (*c.text) {
            EXPECT_EQ(v.type, CellValue::Type::Text) << c.row << "," << c.col;
        }
    }
    const xlsx::Look look(path);
    EXPECT_EQ(look.cell(1, "B1").fill, QStringLiteral("FFFFA6FF"));
    EXPECT_EQ(look.cell(1, "A5").fill, QStringLiteral("FFFFA6FF"));
    EXPECT_EQ(look.cell(1, "A7").fontName, QStringLiteral("Arial"));
    EXPECT_EQ(look.cell(1, "A7").fontSize, 9);
    EXPECT_EQ(look.cell(1, "A7").border, QStringLiteral("thin"));
    EXPECT_EQ(look.columnWidth(1, 8), 28);
    EXPECT_EQ(look.columnWidth(1, 1), 15);
    EXPECT_EQ(look.rowHeight(1, 1), 12);
}

TEST(EdiList, OtherCountriesAndTheCarriersNumber) {
    const ResultSet rows = rowsOf(kColumns, {{"JX6SG", "", "SG", "1", "1", "", "N", "", "", "", "",
                                              "", "", "", "", "", "", ""}});
    const RangeSheet sg =
        EdiList::sheet(rows, QStringLiteral("SG"), QStringLiteral("20251104"), QDate(2025, 11, 15));
    EXPECT_EQ(sg.text(7, 1), QString());
    EXPECT_EQ(sg.text(3, 2), QStringLiteral("SEL/SIN"));
    const RangeSheet th = EdiList::sheet(ResultSet(), QStringLiteral("TH"),
                                         QStringLiteral("20251104"), QDate(2025, 11, 15));
    EXPECT_EQ(th.text(3, 2), QString());
    EXPECT_EQ(th.text(2, 2), QStringLiteral("JL090"));
    const RangeSheet jp = EdiList::sheet(ResultSet(), QStringLiteral("JP"),
                                         QStringLiteral("20251104"), QDate(2025, 11, 15));
    EXPECT_EQ(jp.text(2, 2), QStringLiteral("JL0094"));
}

} // namespace
