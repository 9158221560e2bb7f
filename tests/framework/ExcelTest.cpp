// The Excel exchange component: a workbook's active sheet into a string grid, a string grid out
// as tab-separated text, and the messages when either cannot be done.

#include "framework/Excel.h"
#include "framework/Navigator.h"
#include "framework/grid/Grid.h"
#include "framework/kit/FileChoice.h"
#include "shell/MsgDlg.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/ZipFile.h"

#include <QFile>
#include <QProgressBar>
#include <QStringConverter>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString fixture(const char* name) {
    return QStringLiteral(VEL_FIXTURES "/") + QString::fromUtf8(name);
}

using ZipMembers = std::vector<std::pair<std::string, std::string>>;

// The parts of one sheet whose cells are inline texts, given as {address, text}.
ZipMembers xlsxWithCells(const std::vector<std::pair<const char*, const char*>>& cells) {
    std::string data;
    for (const auto& [ref, text] : cells)
        data += std::string("<row><c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text +
                "</t></is></c></row>";
    return ZipMembers{
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
             data + "</sheetData></worksheet>"},
    };
}

class ExcelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        excel.setSTringGrd(&grid);
        previous = FileChoiceSeam::install([this](const FileChoice& choice) {
            asked.push_back({choice.save, choice.filter, choice.suffix});
            return answer;
        });
    }
    void TearDown() override { FileChoiceSeam::install(std::move(previous)); }

    QString write(const QByteArray& bytes, const char* name) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString writeZipped(const ZipMembers& members, const char* name) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        writeZip(path, members);
        return path;
    }

    // Grid rows as "a|b|c", row by row.
    std::vector<QString> gridRows() const {
        std::vector<QString> rows;
        for (int r = 0; r < grid.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.columnCount(); ++c)
                cells << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
            rows.push_back(cells.join(u'|'));
        }
        return rows;
    }

    void fillGrid(const std::vector<QStringList>& rows) {
        grid.setRowCount(static_cast<int>(rows.size()));
        grid.setColumnCount(static_cast<int>(rows.front().size()));
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < grid.columnCount(); ++c)
                grid.setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }

    struct Asked {
        bool save;
        QString filter;
        QString ext;
    };

    QTemporaryDir dir;
    QTableWidget grid;
    TkcExcel excel;
    QString answer;
    std::vector<Asked> asked;
    FileChoiceSeam::Handler previous;
};

TEST_F(ExcelTest, ImportsTheActiveSheetAsEachWriterSavedIt) {
    // The formulas' results: openpyxl stores none, so they read empty.
    struct Case {
        const char* file;
        const char* amount2;
        const char* amount3;
        const char* quantity;
    };
    for (const Case& c : {Case{"orders-openpyxl.xlsx", "", "", ""},
                          Case{"orders-xlwt.xls", "3751.5", "1.5", "15"}}) {
        SCOPED_TRACE(c.file);
        ScopedMsgDlgAnswers messages;
        asked.clear();
        answer = fixture(c.file);
        excel.ImportToExcel();

        EXPECT_TRUE(messages.calls().empty());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_FALSE(asked[0].save);
        EXPECT_EQ(asked[0].filter, QStringLiteral("Excel File(*.xls)"));
        EXPECT_EQ(asked[0].ext, QStringLiteral("xls"));
        EXPECT_EQ(excel.FileName(), answer);
        const std::vector<QString> expected = {
            S("|주문번호|받는분|수량|단가|금액|주문일|접수시각|운송장"),
            S("1|A-1001|홍길동|3|1250.5|%1|2024-03-15|2024-03-15 14:30:00|00123").arg(c.amount2),
            S("2|A-1002|김 철수 & <주식회사>|12|0.125|%1|2000-02-29|1999-12-31 23:59:59|"
              "6012345678901")
                .arg(c.amount3),
            S("3||||||||"),
            S("4|합계||%1|||||").arg(c.quantity),
        };
        EXPECT_EQ(gridRows(), expected);
        // Title row and row numbers are the fixed cells.
        EXPECT_FALSE(grid.item(0, 3)->flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(grid.item(2, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(grid.item(2, 3)->flags() & Qt::ItemIsEditable);
    }
}

TEST_F(ExcelTest, EndsTheHeaderAtSixEmptyCellsInARow) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> cells;
        int columns; // of the grid: the last header column + 1
        int rows;
    };
    const std::vector<Case> cases = {
        {"no gap", {{"A1", "a"}, {"B1", "b"}, {"C1", "c"}}, 4, 1},
        {"five empty cells", {{"A1", "a"}, {"G1", "g"}, {"A2", "1"}}, 8, 2},
        {"six empty cells", {{"A1", "a"}, {"H1", "h"}, {"A2", "1"}}, 2, 2},
        {"blank cells count as empty", {{"A1", "a"}, {"B1", "   "}, {"H1", "h"}}, 2, 1},
        {"header starts late", {{"F1", "f"}, {"K1", "k"}}, 12, 1},
        {"header row empty", {{"A2", "x"}, {"B3", "y"}}, 1, 3},
        {"empty run before IV1 ends the walk", {{"IV1", "iv"}, {"IW1", "iw"}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = writeZipped(xlsxWithCells(c.cells), "header.xlsx");
        ScopedMsgDlgAnswers messages;
        excel.ImportToExcel();
        EXPECT_TRUE(messages.calls().empty());
        EXPECT_EQ(grid.columnCount(), c.columns);
        EXPECT_EQ(grid.rowCount(), c.rows);
    }

    answer = writeZipped(xlsxWithCells({{"A1", "a"}, {"E1", "e"}, {"A3", "x"}, {"E3", "y"}}),
                         "gap.xlsx");
    excel.ImportToExcel();
    EXPECT_EQ(gridRows(), (std::vector<QString>{"|a||||e", "1|||||", "2|x||||y"}));
}

TEST_F(ExcelTest, WalksRowOneToColumn256AtMost) {
    std::vector<std::pair<const char*, const char*>> cells;
    // A header filled from A1 to IW1 counts to IV1 only.
    std::vector<QByteArray> names;
    for (int c = 1; c <= 257; ++c) {
        QByteArray name;
        for (int n = c; n > 0; n = (n - 1) / 26)
            name.prepend(char('A' + (n - 1) % 26));
        names.push_back(name + "1");
    }
    for (const QByteArray& n : names)
        cells.emplace_back(n.constData(), "h");
    answer = writeZipped(xlsxWithCells(cells), "wide.xlsx");
    excel.ImportToExcel();
    EXPECT_EQ(grid.columnCount(), 257);
}

TEST_F(ExcelTest, RefusesWhatIsNoWorkbookWithTheMessage) {
    const QString before = S("|old");
    struct Case {
        const char* name;
        QString path;
    };
    const std::vector<Case> cases = {
        {"not a workbook", fixture("not-a-workbook.xlsx")},
        {"damaged", fixture("truncated.xlsx")},
        {"text file", write("주문번호\t받는분\r\n", "orders.xls")},
        {"empty file", write({}, "empty.xls")},
        {"zip without workbook", writeZipped({{"a.txt", "hello"}}, "zip.xlsx")},
        {"missing", dir.filePath(QStringLiteral("missing.xls"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillGrid({{QString(), QStringLiteral("old")}});
        ScopedMsgDlgAnswers messages;
        answer = c.path;
        excel.ImportToExcel();
        ASSERT_EQ(messages.calls().size(), 1u);
        EXPECT_EQ(messages.calls()[0].text, S("Excel File 이 Open 되지 않았습니다"));
        EXPECT_TRUE(messages.calls()[0].plain);
        EXPECT_TRUE(excel.LastError().startsWith(c.path + QStringLiteral(": ")))
            << excel.LastError().toStdString();
        EXPECT_EQ(gridRows(), std::vector<QString>{before});
    }
}

TEST_F(ExcelTest, ImportAsksForAGridAndStopsOnCancel) {
    fillGrid({{QString(), QStringLiteral("old")}});
    {
        ScopedMsgDlgAnswers messages;
        answer.clear(); // the dialog cancelled
        excel.ImportToExcel();
        EXPECT_TRUE(messages.calls().empty());
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_TRUE(excel.FileName().isEmpty());
        EXPECT_EQ(gridRows(), std::vector<QString>{QStringLiteral("|old")});
    }
    {
        TkcExcel bare;
        const ScopedFileAnswers files{fixture("orders-openpyxl.xlsx")};
        ScopedMsgDlgAnswers messages;
        bare.ImportToExcel();
        ASSERT_EQ(messages.calls().size(), 1u);
        EXPECT_EQ(messages.calls()[0].text,
                  S("StringGrid or tsGrid중 하나의 프로퍼티를 설정하여 주세요"));
        EXPECT_TRUE(files.asked().empty());

        // With only the data grid set the import runs and fills nothing.
        TktGrid data;
        bare.setKtGrid(&data);
        messages.clearCalls();
        bare.ImportToExcel();
        EXPECT_TRUE(messages.calls().empty());
        EXPECT_FALSE(files.asked().empty());
    }
}

TEST_F(ExcelTest, ProgressBarEndsAtItsStart) {
    QProgressBar bar;
    excel.setProgressBar(&bar);
    fillGrid({{"", "a"}, {"", "b"}, {"", "c"}, {"", "d"}});
    answer = fixture("orders-openpyxl.xlsx");
    excel.ImportToExcel();
    // The range comes from the grid's rows before the import: 1 to 4 - 1.
    EXPECT_EQ(bar.minimum(), 1);
    EXPECT_EQ(bar.maximum(), 3);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(grid.rowCount(), 5);
}

TEST_F(ExcelTest, ExportsTrimmedTabEndedLines) {
    fillGrid({
        {"", "번호", " 이름 ", "비고"},
        {"1", "A-1", "홍길동", ""},
        {"2", "A-2", "\t김철수  ", "x"},
    });
    struct Case {
        int col;
        int row;
        QString text;
    };
    const std::vector<Case> cases = {
        {0, 0, S("번호\t이름\t비고\t\r\nA-1\t홍길동\t\t\r\nA-2\t김철수\tx\t\r\n")},
        {1, 1, S("홍길동\t\t\r\n김철수\tx\t\r\n")},
        {-1, 2, S("2\tA-2\t김철수\tx\t\r\n")},
        {3, 0, S("\r\n\r\n\r\n")},
        {0, 3, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        answer = dir.filePath(QStringLiteral("out.xls"));
        asked.clear();
        ScopedMsgDlgAnswers messages;
        excel.ExportToExcel(c.col, c.row);
        EXPECT_TRUE(messages.calls().empty());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].save);
        EXPECT_EQ(asked[0].filter, QStringLiteral("Excel File(*.xls)"));
        EXPECT_EQ(asked[0].ext, QStringLiteral("xls"));
        QFile file(answer);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringDecoder decode(QStringConverter::System);
        EXPECT_EQ(QString(decode(file.readAll())), c.text);
    }
}

TEST_F(ExcelTest, ExportNeedsAGridAndAFile) {
    fillGrid({{"", "a"}});
    answer.clear();
    ScopedMsgDlgAnswers messages;
    excel.ExportToExcel(0, 0);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(asked.size(), 1u);

    TkcExcel bare;
    bare.ExportToExcel(0, 0);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.calls()[0].text, S("프로퍼티 설정을 하여 주세요"));

    TktGrid data;
    bare.setKtGrid(&data);
    bare.ExportToExcel(0, 0);
    EXPECT_EQ(messages.calls().size(), 1u); // the data-grid export says and does nothing

    answer = dir.filePath(QStringLiteral("no-such-folder/out.xls"));
    excel.ExportToExcel(0, 0);
    ASSERT_EQ(messages.calls().size(), 2u);
    EXPECT_TRUE(messages.calls()[1].text.startsWith(answer));
}

TEST(TkcExcelStatic, FindFileSwapsTheLastFourCharacters) {
    struct Case {
        const char* file;
        int flag;
        const char* expected;
    };
    const Case cases[] = {
        {"book.xls", 2, "book.txt"},
        {"C:/data/book.xls", 1, "book.xls"},
        {"/home/user/주문/발송.txt", 1, "발송.xls"},
        {"/tmp/orders.xlsx", 0, "orders..txt"},
        {"abc", 1, ".xls"},
        {"", 2, ".txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TkcExcel::FindFile(S(c.file), c.flag), S(c.expected)) << c.file;
}

TEST(TkcExcelStatic, ExcelCheckFindsTheReaderReady) {
    TkcExcel excel;
    EXPECT_TRUE(excel.ExcelCheck());
}

TEST(TkcExcelStatic, ShowsCellsAsTheSheetDoes) {
    const auto date = [](double serial, const QDateTime& at) {
        CellValue v;
        v.type = CellValue::Type::Date;
        v.number = serial;
        v.dateTime = at;
        return v;
    };
    const auto value = [](CellValue::Type type, double number, const char* text = "") {
        CellValue v;
        v.type = type;
        v.number = number;
        v.text = S(text);
        return v;
    };
    using T = CellValue::Type;
    const std::vector<std::pair<CellValue, const char*>> cases = {
        {CellValue{}, ""},
        {value(T::Text, 0, " 홍길동 "), " 홍길동 "},
        {value(T::Number, 3), "3"},
        {value(T::Number, -1250.5), "-1250.5"},
        {value(T::Number, 0.1 + 0.2), "0.3"},
        {value(T::Number, 6012345678901), "6012345678901"},
        {value(T::Number, 1e20), "1e+20"},
        {value(T::Boolean, 1), "TRUE"},
        {value(T::Boolean, 0), "FALSE"},
        {value(T::Error, 0, "#DIV/0!"), "#DIV/0!"},
        {date(45366, QDateTime(QDate(2024, 3, 15), QTime(0, 0), Qt::UTC)), "2024-03-15"},
        {date(45366.6, QDateTime(QDate(2024, 3, 15), QTime(14, 30), Qt::UTC)),
         "2024-03-15 14:30:00"},
        {date(0.5, QDateTime(QDate(1899, 12, 30), QTime(12, 0), Qt::UTC)), "12:00:00"},
    };
    for (const auto& [cell, expected] : cases)
        EXPECT_EQ(TkcExcel::CellText(cell), S(expected)) << expected;
}

} // namespace
