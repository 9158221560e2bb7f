// The range layer: operations recorded in order and resolved per cell, read back from the
// workbook written.

#include "platform/RangeSheet.h"
#include "platform/WorkbookReader.h"
#include "tests/support/XlsxLook.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace {

// save writes the one sheet to a temporary workbook and keeps its path in file, so the test can
// read it back through WorkbookReader as well as xlsx::Look.
class RangeSheetTest : public ::testing::Test {
protected:
    xlsx::Look save(const RangeSheet& sheet) {
        file = dir.filePath(QStringLiteral("ranges.xlsx"));
        SaveRangeSheets(file, {&sheet});
        return xlsx::Look(file);
    }
    QTemporaryDir dir;
    QString file;
};

// Columns count in base 26 with no zero digit: AA is 26+1=27 and AZ is 26+26=52. Reversed corners
// such as C4:A1 are normalised to first 1,1 and last 4,3.
TEST(CellRange, ReadsTheSpreadsheetsAddresses) {
    const struct {
        const char* ref;
        int r1, c1, r2, c2;
    } cases[] = {{"A1", 1, 1, 1, 1},       {"B3", 3, 2, 3, 2},    {"A5:AA6", 5, 1, 6, 27},
                 {"aa10", 10, 27, 10, 27}, {"C4:A1", 1, 1, 4, 3}, {"AZ2", 2, 52, 2, 52}};
    for (const auto& c : cases) {
        const CellRange r = CellRange::parse(QString::fromLatin1(c.ref));
        EXPECT_EQ((std::array{r.firstRow, r.firstCol, r.lastRow, r.lastCol}),
                  (std::array{c.r1, c.c1, c.r2, c.c2}))
            << c.ref;
    }
    // Each of these must throw: an empty string, a missing row or column, row 0, three corners, a
    // non-ASCII letter, or digits before letters.
    for (const char* bad : {"", "A", "1", "A0", "A1:B2:C3", "Ä1", "1A"})
        EXPECT_THROW(CellRange::parse(QString::fromUtf8(bad)), std::invalid_argument) << bad;
    EXPECT_EQ(ColumnLetters(1), QStringLiteral("A"));
    EXPECT_EQ(ColumnLetters(26), QStringLiteral("Z"));
    EXPECT_EQ(ColumnLetters(27), QStringLiteral("AA"));
    EXPECT_EQ(ColumnLetters(52), QStringLiteral("AZ"));
}

TEST_F(RangeSheetTest, TextsAreTextCellsAndAnEmptyOneIsBlank) {
    RangeSheet s(QStringLiteral("Named"));
    s.setValue(1, 1, QStringLiteral("0012"));
    s.setValue(1, 2, QStringLiteral("1,234.5"));
    // An empty text writes no cell at all, which is why C1 does not exist in the saved file.
    s.setValue(1, 3, QString());
    // A leading apostrophe becomes the cell's quote-prefix style and is not part of the text, so
    // it reads back as 0045.
    s.setValue(1, 4, QStringLiteral("'0045"));
    // Only a format is set on E1, with no value; the "@" number format marks it as text.
    s.setTextFormat(QStringLiteral("E1"));
    const xlsx::Look look = save(s);
    EXPECT_EQ(look.sheetNames(), (QStringList{"Named", "Sheet1"}));
    EXPECT_EQ(look.activeSheet(), 1);
    // Both digit-like texts are stored as string cells ("s"), so the leading zeros of 0012 and the
    // separators of 1,234.5 survive.
    EXPECT_EQ(look.cell(1, "A1").type, QStringLiteral("s"));
    EXPECT_EQ(look.cell(1, "B1").type, QStringLiteral("s"));
    EXPECT_FALSE(look.cell(1, "C1").exists);
    EXPECT_TRUE(look.cell(1, "D1").quotePrefix);
    EXPECT_FALSE(look.cell(1, "A1").quotePrefix);
    EXPECT_EQ(look.cell(1, "E1").numberFormat, QStringLiteral("@"));
    const Sheet sheet = WorkbookReader::open(file).readSheet(0);
    EXPECT_EQ(sheet.cell(1, 1).text, QStringLiteral("0012"));
    EXPECT_EQ(sheet.cell(1, 4).text, QStringLiteral("0045"));
    EXPECT_TRUE(sheet.cell(1, 3).isEmpty());
}

TEST_F(RangeSheetTest, AMergeKeepsTheFirstCellsText) {
    RangeSheet s(QStringLiteral("m"));
    s.setValue(2, 2, QStringLiteral("first"));
    s.setValue(2, 3, QStringLiteral("dropped"));
    s.merge(QStringLiteral("B2:D2"));
    s.setValue(3, 4, QStringLiteral("after"));
    // The merge clears the other cells of the range at once, before saving; the value set
    // afterwards outside the range is kept.
    EXPECT_EQ(s.text(2, 3), QString());
    const xlsx::Look look = save(s);
    EXPECT_EQ(look.merges(1), QStringList{"B2:D2"});
    const Sheet sheet = WorkbookReader::open(file).readSheet(0);
    EXPECT_EQ(sheet.cell(2, 2).text, QStringLiteral("first"));
    EXPECT_TRUE(sheet.cell(2, 3).isEmpty());
    EXPECT_EQ(sheet.cell(3, 4).text, QStringLiteral("after"));
}

TEST_F(RangeSheetTest, TheLaterOperationWinsOnTheCellsTheyShare) {
    RangeSheet s(QStringLiteral("w"));
    // Operations apply in call order. B1 lies in both fills and takes the later yellow. C3 keeps
    // Arial from the font call and takes size 12 from the later size-only call.
    s.setFont(QStringLiteral("A1:C3"), QStringLiteral("Arial"), 9);
    s.setFill(QStringLiteral("A1:C1"), 0xFFA6FF);
    s.setFill(QStringLiteral("B1:B3"), 0xFFFF00);
    s.setFontSize(QStringLiteral("C3"), 12);
    // The arguments are first column, last column and width. Column 2 sits in both calls and gets
    // the later 28.
    s.setColumnWidth(1, 2, 15);
    s.setColumnWidth(2, 3, 28);
    s.setRowHeight(1, 2, 12);
    s.setAlignment(QStringLiteral("A2"), CellStyle::HAlign::Center, CellStyle::VAlign::Center);
    const xlsx::Look look = save(s);
    const struct {
        const char* ref;
        const char* fill;
        double size;
    } cases[] = {{"A1", "FFFFA6FF", 9}, {"B1", "FFFFFF00", 9}, {"C1", "FFFFA6FF", 9},
                 {"B3", "FFFFFF00", 9}, {"C3", "", 12},        {"A3", "", 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ref);
        EXPECT_EQ(look.cell(1, c.ref).fill, QString::fromLatin1(c.fill));
        EXPECT_EQ(look.cell(1, c.ref).fontSize, c.size);
        EXPECT_EQ(look.cell(1, c.ref).fontName, QStringLiteral("Arial"));
    }
    EXPECT_EQ(look.columnWidth(1, 1), 15);
    EXPECT_EQ(look.columnWidth(1, 2), 28);
    EXPECT_EQ(look.columnWidth(1, 3), 28);
    EXPECT_EQ(look.rowHeight(1, 2), 12);
    EXPECT_EQ(look.rowHeight(1, 3), std::nullopt);
    EXPECT_EQ(look.cell(1, "A2").horizontal, QStringLiteral("center"));
    EXPECT_EQ(look.cell(1, "A2").vertical, QStringLiteral("center"));
}

// A range edge is drawn on both sides of the line. The top of B2:C3 is also the bottom of B1 and
// C1, and its right is the left of D2 and D3. Inner cells such as B3 get nothing.
TEST_F(RangeSheetTest, EdgesAreSharedWithTheNeighboursAndInnerLinesDrawn) {
    RangeSheet s(QStringLiteral("e"));
    s.setEdge(QStringLiteral("B2:C3"), RangeSheet::Edge::Top);
    s.setEdge(QStringLiteral("B2:C3"), RangeSheet::Edge::Right);
    // Every cell of B6:C7 gets all four sides, and the outside neighbours get the matching side:
    // B5 its bottom, A7 its right.
    s.setAllLines(QStringLiteral("B6:C7"));
    const xlsx::Look look = save(s);
    const struct {
        const char* ref;
        const char *top, *bottom, *left, *right;
    } cases[] = {
        {"B2", "thin", "", "", ""},
        {"C2", "thin", "", "", "thin"},
        {"B1", "", "thin", "", ""},
        {"C1", "", "thin", "", ""},
        {"D2", "", "", "thin", ""},
        {"D3", "", "", "thin", ""},
        {"C3", "", "", "", "thin"},
        {"B3", "", "", "", ""},
        {"B6", "thin", "thin", "thin", "thin"},
        {"C7", "thin", "thin", "thin", "thin"},
        {"B5", "", "thin", "", ""},
        {"A7", "", "", "", "thin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ref);
        const xlsx::CellLook cell = look.cell(1, c.ref);
        EXPECT_EQ(cell.top, QString::fromLatin1(c.top));
        EXPECT_EQ(cell.bottom, QString::fromLatin1(c.bottom));
        EXPECT_EQ(cell.left, QString::fromLatin1(c.left));
        EXPECT_EQ(cell.right, QString::fromLatin1(c.right));
    }
}

TEST_F(RangeSheetTest, BoldOnItsRangeAndASheetSavedAlone) {
    RangeSheet s(QStringLiteral("Report_MainFest_2024-03-05"));
    s.setFont(QStringLiteral("A1:B2"), QStringLiteral("Arial"), 9);
    s.setValue(QStringLiteral("B2"), QStringLiteral("NIPPON CARGO"));
    // Bold applies only to B2 and leaves the rest of the A1:B2 font range unbolded.
    s.setBold(QStringLiteral("B2"));
    file = dir.filePath(QStringLiteral("alone.xlsx"));
    // Saving a single sheet this way leaves only that sheet in the workbook, unlike the Sheet1
    // seen after save in the fixture.
    SaveRangeSheet(file, s);
    const xlsx::Look look(file);
    EXPECT_EQ(look.sheetNames(), QStringList{"Report_MainFest_2024-03-05"});
    EXPECT_TRUE(look.cell(1, "B2").bold);
    EXPECT_EQ(look.cell(1, "B2").fontName, QStringLiteral("Arial"));
    EXPECT_FALSE(look.cell(1, "A2").bold);
    EXPECT_FALSE(look.cell(1, "B1").bold);
}

TEST_F(RangeSheetTest, ATextWithALineFeedWraps) {
    RangeSheet s(QStringLiteral("w"));
    s.setValue(QStringLiteral("A1"), QStringLiteral("WT. in \nKgs"));
    s.setValue(QStringLiteral("B1"), QStringLiteral("Kgs"));
    const xlsx::Look look = save(s);
    // Only a text that contains a line feed is given wrapping, and the line feed survives the
    // round trip.
    EXPECT_TRUE(look.cell(1, "A1").wrap);
    EXPECT_FALSE(look.cell(1, "B1").wrap);
    EXPECT_EQ(WorkbookReader::open(file).readSheet(0).cell(1, 1).text,
              QStringLiteral("WT. in \nKgs"));
}

} // namespace
