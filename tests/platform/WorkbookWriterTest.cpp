// The workbook writer: what it writes is read back from the file, the values through
// WorkbookReader and the looks from the workbook's XML; failures carry libxlsxwriter's text
// and leave no file.

#include "platform/WorkbookWriter.h"
#include "platform/WorkbookReader.h"
#include "tests/support/XlsxLook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <xlsxwriter.h>

namespace {

// Lists the folder's plain files, hidden ones included, so any temporary or side file left next to
// the workbook shows up in the checks.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Each test gets a fresh temporary folder, which is removed with the fixture, so files from one
// test never reach another.
class WorkbookWriterTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// Sheets are numbered from 1 in xlsx::Look and from 0 in WorkbookReader, while rows and columns
// given to the writer start at 1.
TEST_F(WorkbookWriterTest, WritesSheetsStylesAndCellsThatReadBack) {
    const QString file = path("book.xlsx");
    const QDateTime when(QDate(2026, 12, 14), QTime(9, 30, 15));
    {
        // The writer lives in an inner block so that it is destroyed before the file is read back.
        WorkbookWriter book(file);
        CellStyle heading;
        heading.fontName = QStringLiteral("Arial");
        heading.fontSize = 14;
        heading.fontColor = 0xFF0000;
        heading.bold = true;
        heading.fill = 0xFFFF00;
        heading.border = CellStyle::Border::Medium;
        heading.hAlign = CellStyle::HAlign::Center;
        heading.vAlign = CellStyle::VAlign::Center;
        heading.wrap = true;
        const WorkbookWriter::Style title = book.addStyle(heading);
        CellStyle boxed;
        boxed.fontColor = 0x000000;
        boxed.border = CellStyle::Border::Thin;
        // A style can be made before any sheet exists; the later styles are made at the call that
        // uses them, and both ways must end up in the file.
        const WorkbookWriter::Style thin = book.addStyle(boxed);
        CellStyle dashed;
        dashed.border = CellStyle::Border::DashDot;
        CellStyle money;
        money.numberFormat = QStringLiteral("#,##0.00");
        CellStyle day;
        day.numberFormat = QStringLiteral("yyyy-mm-dd hh:mm:ss");

        WorkbookWriter::Sheet first = book.addSheet(QStringLiteral("주문 목록"));
        first.setColumnWidth(1, 30);
        // Sets columns 2 through 3 to width 12; the checks below find column 3 at 12 and column 4
        // with no width.
        first.setColumnWidths(2, 3, 12);
        first.setRowHeight(1, 40);
        // Rows 1 to 1 and columns 1 to 3 come back as the merge A1:C1, and the newline in the text
        // stays, as the wrap style asks.
        first.mergeRange(1, 1, 1, 3, QStringLiteral("주문서\n양식"), title);
        first.writeText(2, 1, QStringLiteral("수화인"), thin);
        first.writeText(2, 2, QStringLiteral("점선"), book.addStyle(dashed));
        first.writeNumber(3, 1, 1234.5, book.addStyle(money));
        first.writeDateTime(3, 2, when, book.addStyle(day));
        first.writeText(4, 3, QStringLiteral("省市区"));
        // A second sheet with nothing written on it still appears by name and reads back with 0
        // rows.
        book.addSheet(QStringLiteral("国家"));
        book.save();
    }

    // Colours come back as eight hex digits with a leading FF alpha, so 0xFF0000 is read as
    // FFFF0000.
    xlsx::Look look(file);
    EXPECT_EQ(look.sheetNames(),
              (QStringList{QStringLiteral("주문 목록"), QStringLiteral("国家")}));
    const xlsx::CellLook a1 = look.cell(1, "A1");
    EXPECT_EQ(a1.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(a1.fontSize, 14);
    EXPECT_EQ(a1.fontColor, QStringLiteral("FFFF0000"));
    EXPECT_TRUE(a1.bold);
    EXPECT_EQ(a1.fill, QStringLiteral("FFFFFF00"));
    EXPECT_EQ(a1.border, QStringLiteral("medium"));
    EXPECT_TRUE(a1.wrap);
    EXPECT_EQ(a1.vertical, QStringLiteral("center"));
    EXPECT_EQ(a1.horizontal, QStringLiteral("center"));
    const xlsx::CellLook a2 = look.cell(1, "A2");
    EXPECT_EQ(a2.border, QStringLiteral("thin"));
    EXPECT_EQ(a2.fontColor, QStringLiteral("FF000000")); // black is written, not left out
    EXPECT_FALSE(a2.bold);
    // A style with no fill set writes no fill, which Look gives as an empty string.
    EXPECT_TRUE(a2.fill.isEmpty());
    EXPECT_EQ(look.cell(1, "B2").border, QStringLiteral("dashDot"));
    EXPECT_EQ(look.cell(1, "A3").numberFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(look.merges(1), QStringList{QStringLiteral("A1:C1")});
    EXPECT_DOUBLE_EQ(look.columnWidth(1, 1).value_or(0), 30);
    EXPECT_DOUBLE_EQ(look.columnWidth(1, 3).value_or(0), 12);
    // Columns and rows never sized have no entry, so the optional is empty.
    EXPECT_FALSE(look.columnWidth(1, 4));
    EXPECT_DOUBLE_EQ(look.rowHeight(1, 1).value_or(0), 40);
    EXPECT_FALSE(look.rowHeight(1, 2));

    const WorkbookReader reader = WorkbookReader::open(file);
    const Sheet sheet = reader.readSheet(0);
    EXPECT_EQ(sheet.cell(1, 1).text, QStringLiteral("주문서\n양식"));
    EXPECT_EQ(sheet.cell(2, 1).text, QStringLiteral("수화인"));
    EXPECT_EQ(sheet.cell(3, 1).type, CellValue::Type::Number);
    EXPECT_DOUBLE_EQ(sheet.cell(3, 1).number, 1234.5);
    ASSERT_EQ(sheet.cell(3, 2).type, CellValue::Type::Date);
    // The time is written without a zone and read back as UTC with the same date and clock time.
    EXPECT_EQ(sheet.cell(3, 2).dateTime, QDateTime(when.date(), when.time(), Qt::UTC));
    EXPECT_EQ(sheet.cell(4, 3).text, QStringLiteral("省市区"));
    EXPECT_EQ(reader.readSheet(1).rows(), 0);
    // Nothing but the workbook is left in the folder.
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("book.xlsx")});
}

// Rows go to disk as they are finished: a large sheet written top to bottom reads back whole,
// and a cell of a finished row is refused with the library's text.
TEST_F(WorkbookWriterTest, TheConstantMemoryModeWritesRowByRow) {
    const QString file = path("large.xlsx");
    const int rows = 20000;
    {
        // With constantMemory each row goes to disk once a later row is begun, so only rows in
        // top-to-bottom order can be written.
        WorkbookWriter book(file, {.constantMemory = true});
        WorkbookWriter::Sheet sheet = book.addSheet(QStringLiteral("주문"));
        for (int r = 1; r <= rows; ++r) {
            sheet.writeText(r, 1, QStringLiteral("주문 %1").arg(r));
            sheet.writeNumber(r, 2, r);
        }
        // Row 5 has long been flushed, so the library refuses the cell; the writer turns that into
        // a WorkbookWriteError with lxw_strerror's text and stays usable, since save still works
        // and row 5 keeps its first text.
        try {
            sheet.writeText(5, 1, QStringLiteral("late"));
            ADD_FAILURE() << "an earlier row was written";
        } catch (const WorkbookWriteError& e) {
            EXPECT_EQ(e.message(),
                      QString::fromUtf8(lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)));
        }
        book.save();
    }
    const Sheet sheet = WorkbookReader::open(file).readSheet(0);
    ASSERT_EQ(sheet.rows(), rows);
    EXPECT_EQ(sheet.cell(1, 1).text, QStringLiteral("주문 1"));
    EXPECT_EQ(sheet.cell(5, 1).text, QStringLiteral("주문 5"));
    EXPECT_EQ(sheet.cell(rows, 1).text, QStringLiteral("주문 %1").arg(rows));
    EXPECT_DOUBLE_EQ(sheet.cell(rows, 2).number, rows);
}

// An unrelated file of the same name is overwritten whole, and nothing else stays beside it.
TEST_F(WorkbookWriterTest, ASaveReplacesAnOlderFile) {
    const QString file = path("book.xlsx");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    WorkbookWriter book(file);
    book.addSheet(QStringLiteral("새")).writeText(1, 1, QStringLiteral("새 내용"));
    book.save();
    EXPECT_EQ(WorkbookReader::open(file).readSheet(0).cell(1, 1).text, QStringLiteral("새 내용"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("book.xlsx")});
}

// Every failure carries the library's own text; none leaves a file behind, and a file that was
// there before stays as it was.
TEST_F(WorkbookWriterTest, FailuresCarryTheLibrarysTextAndLeaveNoFile) {
    // A folder that cannot exist, whatever the user's rights: its parent is a plain file.
    QFile plain(path("plain"));
    // With a plain file named plain, the folder plain/ cannot be made, so the first case fails
    // when the workbook is created on disk.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Each case pairs a label, a target, the steps to run on a new writer and the library error
    // whose text must come back.
    struct Case {
        const char* what;
        QString target;
        std::function<void(WorkbookWriter&)> work;
        lxw_error expected;
    };
    const Case cases[] = {
        {"unwritable folder", path("plain/book.xlsx"),
         [](WorkbookWriter& book) {
             // This case fails only at save; the others throw from addSheet or a write, before any
             // save.
             book.addSheet(QStringLiteral("a")).writeText(1, 1, QStringLiteral("x"));
             book.save();
         },
         LXW_ERROR_CREATING_XLSX_FILE},
        {"sheet name too long", path("book.xlsx"),
         [](WorkbookWriter& book) { book.addSheet(QString(32, QChar(u'가'))); },
         LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED},
        {"sheet name with a bracket", path("book.xlsx"),
         [](WorkbookWriter& book) { book.addSheet(QStringLiteral("주문[1]")); },
         LXW_ERROR_INVALID_SHEETNAME_CHARACTER},
        {"sheet name twice", path("book.xlsx"),
         [](WorkbookWriter& book) {
             book.addSheet(QStringLiteral("주문"));
             book.addSheet(QStringLiteral("주문"));
         },
         LXW_ERROR_SHEETNAME_ALREADY_USED},
        {"text too long", path("book.xlsx"),
         [](WorkbookWriter& book) {
             book.addSheet(QStringLiteral("a")).writeText(1, 1, QString(40000, QLatin1Char('x')));
         },
         LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED},
        {"row 0", path("book.xlsx"),
         [](WorkbookWriter& book) { book.addSheet(QStringLiteral("a")).writeNumber(0, 1, 1); },
         LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE},
    };
    // SCOPED_TRACE names the case in any failing check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The writer is destroyed during unwinding, and the check after the catch shows it
            // leaves no file, whether the failure came from save or earlier.
            WorkbookWriter book(c.target);
            c.work(book);
            ADD_FAILURE() << "no error";
        } catch (const WorkbookWriteError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(lxw_strerror(c.expected)));
        }
        // Only the plain file made above may remain after every case.
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("plain")});
    }
}

// Even in constant memory mode, where rows are flushed as they go, a writer destroyed without save
// leaves the folder empty.
TEST_F(WorkbookWriterTest, AWorkbookNeverSavedLeavesNoFile) {
    {
        WorkbookWriter book(path("book.xlsx"), {.constantMemory = true});
        book.addSheet(QStringLiteral("a")).writeText(1, 1, QStringLiteral("x"));
    }
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

// Side borders are set one by one or over a whole border, and text keeps its leading quote mark.
TEST_F(WorkbookWriterTest, SidesOfTheBorderAndTheQuotePrefixReadBack) {
    const QString file = path("sides.xlsx");
    {
        WorkbookWriter book(file);
        WorkbookWriter::Sheet sheet = book.addSheet(QStringLiteral("s"));
        CellStyle sides;
        sides.top = CellStyle::Border::Thin;
        sides.right = CellStyle::Border::Medium;
        CellStyle over;
        over.border = CellStyle::Border::Thin;
        // The bottom side overrides the thin border, while the other three sides keep thin, as row
        // B1 below expects.
        over.bottom = CellStyle::Border::Double;
        CellStyle quoted;
        quoted.quotePrefix = true;
        quoted.fontName = QStringLiteral("Arial");
        CellStyle plain;
        plain.fontName = QStringLiteral("Arial");
        sheet.writeText(1, 1, QStringLiteral("a"), book.addStyle(sides));
        sheet.writeText(1, 2, QStringLiteral("b"), book.addStyle(over));
        sheet.writeText(2, 1, QStringLiteral("007"), book.addStyle(quoted));
        // The same look but the prefix: a style of its own.
        sheet.writeText(2, 2, QStringLiteral("008"), book.addStyle(plain));
        book.save();
    }
    // Nothing but the workbook is left in the folder after save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sides.xlsx"});
    const xlsx::Look look(file);
    // Each row gives a cell's expected side borders, empty where no side is written, and whether
    // it carries the quote prefix.
    const struct {
        const char* ref;
        const char *top, *bottom, *left, *right;
        bool quoted;
    } cases[] = {
        {"A1", "thin", "", "", "medium", false},
        {"B1", "thin", "double", "thin", "thin", false},
        {"A2", "", "", "", "", true},
        {"B2", "", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ref);
        const xlsx::CellLook cell = look.cell(1, c.ref);
        EXPECT_EQ(cell.top, QString::fromLatin1(c.top));
        EXPECT_EQ(cell.bottom, QString::fromLatin1(c.bottom));
        EXPECT_EQ(cell.left, QString::fromLatin1(c.left));
        EXPECT_EQ(cell.right, QString::fromLatin1(c.right));
        EXPECT_EQ(cell.quotePrefix, c.quoted);
        // Every cell, "007" included, is kept as a shared string, not as a number.
        EXPECT_EQ(cell.type, QStringLiteral("s"));
    }
    // The quote prefix does not drop the font set in the same style.
    EXPECT_EQ(look.cell(1, "A2").fontName, QStringLiteral("Arial"));
    const Sheet sheet = WorkbookReader::open(file).readSheet(0);
    // The leading zeros survive the read back, since the value stays text.
    EXPECT_EQ(sheet.cell(2, 1).text, QStringLiteral("007"));
}

} // namespace
