/*
 * Tests the workbook reader on fixture files from three writers and on .xlsx and .xls files built
 * here. For .xlsx, a map of part names to XML is written out as a zip by WorkbookFiles. For .xls,
 * BIFF records are assembled into a workbook stream that xls::compoundFile wraps, or a fixture's
 * bytes are patched in place, with records found by walking the stream from byte 512. Cells are
 * compared as one-line descriptions such as "Number:15", and damaged input must end in a
 * WorkbookError that names the file and whose problem text is matched by substring. The date and
 * escaped-text helpers are tested on their own at the end.
 */
#include "platform/WorkbookReader.h"
#include "platform/WorkbookFormats.h"
#include "tests/support/XlsFile.h"
#include "tests/support/ZipFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <charconv>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

// Builds a fixture's path under the directory the build supplies as VEL_FIXTURES, taking the name
// as UTF-8.
QString fixture(const char* name) {
    return QStringLiteral(VEL_FIXTURES "/") + QString::fromUtf8(name);
}

QString S(const char* text) {
    return QString::fromUtf8(text);
}

// std::to_chars without a precision writes the shortest text that reads back as the same double,
// so 0.0125 prints as 0.0125 rather than a long expansion. Thirty-two bytes hold any double, and
// the returned ptr marks where the text ends.
std::string shortest(double number) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
}

// One cell as a line of text, so tables of expectations read like the sheet.
std::string describe(const CellValue& v) {
    switch (v.type) {
    case CellValue::Type::Empty:
        return "Empty";
    case CellValue::Type::Text:
        return "Text:" + v.text.toStdString();
    case CellValue::Type::Number:
        return "Number:" + shortest(v.number);
    case CellValue::Type::Date:
        return "Date:" +
               v.dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
    case CellValue::Type::Boolean:
        // A Boolean keeps its value in the number field, so true reads Boolean:1 and false
        // Boolean:0.
        return "Boolean:" + QString::number(v.number).toStdString();
    case CellValue::Type::Error:
        return "Error:" + v.text.toStdString();
    }
    // Reached only for a type value outside the listed ones.
    return "?";
}

struct Expected {
    int row;
    int col;
    const char* value;
};

// Compares each listed cell's description, tracing its row and column so a failing expectation
// names the cell.
void expectCells(const Sheet& sheet, std::initializer_list<Expected> cells) {
    for (const Expected& e : cells) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << ", column " << e.col);
        EXPECT_EQ(describe(sheet.cell(e.row, e.col)), e.value);
    }
}

// Builds small .xlsx files part by part, for the damaged and odd ones.
using Parts = std::map<std::string, std::string>;

const char* const MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Wraps the given row elements in the sheetData of a worksheet in the main namespace, with no
// other elements.
std::string worksheet(const std::string& rows) {
    return std::string("<worksheet xmlns=\"") + MainNs + "\"><sheetData>" + rows +
           "</sheetData></worksheet>";
}

// Assembles the smallest package the reader opens: content types, the package relationship to
// xl/workbook.xml, a workbook whose one sheet S is under rId1, and that sheet's part. Tests then
// erase or replace single parts to damage it.
Parts workbook(const std::string& sheetXml, const std::string& sharedStrings = {},
               const std::string& styles = {}) {
    Parts parts;
    parts["[Content_Types].xml"] =
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    parts["_rels/.rels"] =
        std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                    "relationships\"><Relationship Id=\"rId1\" Type=\"") +
        RelNs + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    parts["xl/workbook.xml"] = std::string("<workbook xmlns=\"") + MainNs + "\" xmlns:r=\"" +
                               RelNs +
                               "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>"
                               "</sheets></workbook>";
    std::string rels = std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/"
                                   "package/2006/relationships\"><Relationship Id=\"rId1\" "
                                   "Type=\"") +
                       RelNs + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // The shared-string and style parts, and their relationships, are added only for non-empty
    // text. A call without them yields a workbook with no string table, which the "shared string
    // without a table" case relies on.
    if (!sharedStrings.empty()) {
        rels += std::string("<Relationship Id=\"rId2\" Type=\"") + RelNs +
                "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts["xl/sharedStrings.xml"] = sharedStrings;
    }
    if (!styles.empty()) {
        rels += std::string("<Relationship Id=\"rId3\" Type=\"") + RelNs +
                "/styles\" Target=\"styles.xml\"/>";
        parts["xl/styles.xml"] = styles;
    }
    parts["xl/_rels/workbook.xml.rels"] = rels + "</Relationships>";
    parts["xl/worksheets/sheet1.xml"] = sheetXml;
    return parts;
}

// Builds .xls workbook streams record by record, for what the .xls fixtures do not hold.
using xls::le16;
using xls::le32;
using xls::record;

// Copies the double's bit pattern and writes the low 32 bits first, giving its eight bytes
// little-endian.
QByteArray f64(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return le32(std::uint32_t(bits)) + le32(std::uint32_t(bits >> 32));
}

// Each UTF-16 code unit as two bytes, low byte first, with no terminator or byte-order mark.
QByteArray utf16(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text)
        bytes += le16(c.unicode());
    return bytes;
}

// A string as records hold it: its length, an option byte, and one byte a character when every
// character fits in one.
QByteArray xlText(const QString& text, bool lengthInOneByte = false) {
    // One character above 0xFF makes the whole string two bytes a character. é, at 0xE9, still
    // fits in one byte, so "Latin é" is written narrow.
    const bool wide =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
    // The length counts characters, not bytes. With lengthInOneByte, as sheet records use it, only
    // the low byte of the size is kept, so a name must stay under 256 characters.
    const QByteArray length =
        lengthInOneByte ? QByteArray(1, char(text.size())) : le16(unsigned(text.size()));
    return length + char(wide ? 1 : 0) + (wide ? utf16(text) : text.toLatin1());
}

// Row, column (both from 1) and cell style: how every cell record starts.
QByteArray at(int row, int col, int style = 0) {
    // Records number rows and columns from 0, so at(2, 3) writes 1 and 2 before the style.
    return le16(unsigned(row - 1)) + le16(unsigned(col - 1)) + le16(unsigned(style));
}

// A begin record holds the version, the kind and twelve zero bytes. workbookStream passes kind
// 0x0005 before the workbook's own records, 0x0010 before a worksheet's and 0x0020 before a chart
// sheet's.
QByteArray bof(unsigned kind, unsigned version = 0x0600) {
    return record(0x0809, le16(version) + le16(kind) + QByteArray(12, '\0'));
}

// An end record: its type and a zero length, with no body.
const QByteArray Eof = record(0x000A, {});

struct XlsSheet {
    QString name;
    // The sheet's own records without its begin and end records, which body() adds around them.
    QByteArray records;
    int kind = 0; // 0 worksheet, 2 chart
    bool hidden = false;
};

// The workbook's own records, then each sheet's, with the offsets that tie them together.
QByteArray workbookStream(const QByteArray& globals, const std::vector<XlsSheet>& sheets) {
    const auto body = [&](const XlsSheet& sheet) {
        return bof(sheet.kind == 2 ? 0x0020 : 0x0010) + sheet.records + Eof;
    };
    // Lays out the workbook's own records with one sheet record per sheet. Each holds the stream
    // offset of that sheet's begin record, its hidden flag, its kind and its name. firstSheet
    // grows by each sheet's full size, begin to end.
    const auto head = [&](qsizetype firstSheet) {
        QByteArray bytes = bof(0x0005) + globals;
        for (const XlsSheet& sheet : sheets) {
            bytes += record(0x0085, le32(std::uint32_t(firstSheet)) + char(sheet.hidden ? 1 : 0) +
                                        char(sheet.kind) + xlText(sheet.name, true));
            firstSheet += body(sheet).size();
        }
        return bytes + Eof;
    };
    // An offset takes four bytes whatever its value. A first pass from 0 therefore measures the
    // head, and a second pass from that size gives every sheet its true offset, with the sheets
    // following in the same order.
    QByteArray stream = head(head(0).size());
    for (const XlsSheet& sheet : sheets)
        stream += body(sheet);
    return stream;
}

// Reads a little-endian number of the file.
unsigned fileU16(const QByteArray& file, qsizetype at) {
    // Two bytes at at, low byte first. fileU32 joins two of these, low half first.
    return std::uint8_t(file[at]) | unsigned(std::uint8_t(file[at + 1])) << 8;
}

std::uint32_t fileU32(const QByteArray& file, qsizetype at) {
    return fileU16(file, at) | std::uint32_t(fileU16(file, at + 2)) << 16;
}

// Where the `nth` record of a type starts in an .xls fixture. xlwt writes the workbook stream in
// one run of sectors from the first, so its byte n is byte 512 + n of the file.
qsizetype recordAt(const QByteArray& file, unsigned type, int nth = 0) {
    // Steps over each four-byte header and the length it states. nth counts down past earlier
    // records of the type, so nth 1 finds the second.
    for (qsizetype at = 512; at + 4 <= file.size(); at += 4 + fileU16(file, at + 2))
        if (fileU16(file, at) == type && nth-- == 0) return at;
    // A missing record fails the test but still returns 0, so the caller's patch then lands near
    // the file's first byte.
    ADD_FAILURE() << "no record " << type;
    return 0;
}

class WorkbookFiles : public testing::Test {
protected:
    // Each call writes a new numbered file, book1.xlsx, book2.xlsx and so on, so the cases in one
    // test never share a path.
    QString write(const Parts& parts) {
        const QString path = m_dir.filePath(QStringLiteral("book%1.xlsx").arg(++m_count));
        writeZip(path, parts);
        return path;
    }

    QString writeBytes(const QByteArray& bytes, const char* name) {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        // A file that fails to open is reported, but its path is still returned for the case to
        // use.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray readAll(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // The problem the reader reports, opening the file and reading its every sheet.
    static std::string problemOf(const QString& path, const WorkbookLimits& limits = {}) {
        // Reads a file from disk, while xlsProblemOf below reads bytes held in memory under the
        // name upload.xls.
        return problemIn(path, [&] { return WorkbookReader::open(path, limits); });
    }
    static std::string xlsProblemOf(const QByteArray& bytes, const WorkbookLimits& limits = {}) {
        const QString name = QStringLiteral("upload.xls");
        return problemIn(name, [&] { return WorkbookReader::openXlsData(bytes, name, limits); });
    }
    // Opens the workbook and reads every sheet, so damage met only while reading a sheet is caught
    // as well as damage met on opening. A WorkbookError must name the file and start its message
    // with that name and a colon, and its problem text is returned. Any other exception escapes
    // and fails the test.
    static std::string problemIn(const QString& name, const std::function<WorkbookReader()>& open) {
        try {
            const WorkbookReader book = open();
            for (int i = 0; i < book.sheetCount(); ++i)
                book.readSheet(i);
        } catch (const WorkbookError& e) {
            EXPECT_EQ(e.file(), name);
            EXPECT_TRUE(e.message().startsWith(name + QStringLiteral(": ")));
            return e.problem().toStdString();
        }
        // The text the limit cases compare against for a workbook that opened and read in full.
        return "no error";
    }

    // Removed, with every file written into it, when the test's fixture object is destroyed.
    QTemporaryDir m_dir;
    int m_count = 0;
};

} // namespace

// The same order sheet as three other programs write it.
TEST(WorkbookReader, ReadsTheOrderSheetAsEachWriterSavedIt) {
    struct Case {
        const char* file;
        WorkbookReader::Format format;
        const char* amount;   // E2: C2*D2, whose result only some writers store
        const char* quantity; // C5: SUM(C2:C3)
    };
    // Each writer's file must give the same names, active sheet, cells and dates. Only the formula
    // results differ, and the first writer stores none, so its E2 and C5 read Empty.
    const Case cases[] = {
        {"orders-openpyxl.xlsx", WorkbookReader::Format::Xlsx, "Empty", "Empty"},
        {"orders-xlsxwriter.xlsx", WorkbookReader::Format::Xlsx, "Number:3751.5", "Number:15"},
        {"orders-xlwt.xls", WorkbookReader::Format::Xls, "Number:3751.5", "Number:15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const WorkbookReader book = WorkbookReader::open(fixture(c.file));
        EXPECT_EQ(book.format(), c.format);
        EXPECT_FALSE(book.uses1904Dates());
        ASSERT_EQ(book.sheetCount(), 2);
        EXPECT_EQ(book.sheetName(0), S("안내"));
        EXPECT_EQ(book.sheetName(1), S("주문서"));
        // The second sheet is the active one in every file.
        EXPECT_EQ(book.activeSheet(), 1);

        const Sheet notes = book.readSheet(0);
        EXPECT_EQ(notes.rows(), 1);
        EXPECT_EQ(notes.cols(), 1);
        expectCells(notes, {{1, 1, "Text:주문서 양식 안내"}});

        const Sheet orders = book.readActiveSheet();
        EXPECT_EQ(orders.name(), S("주문서"));
        EXPECT_EQ(orders.rows(), 5);
        EXPECT_EQ(orders.cols(), 8);
        // The list ends with coordinates past the last row and column, and at 0 or below, which
        // all read Empty rather than failing.
        expectCells(orders, {
                                {1, 1, "Text:주문번호"},
                                {1, 8, "Text:운송장"},
                                {2, 1, "Text:A-1001"},
                                {2, 2, "Text:홍길동"},
                                {2, 3, "Number:3"},
                                {2, 4, "Number:1250.5"},
                                {2, 5, c.amount},
                                {2, 6, "Date:2024-03-15 00:00:00.000"},
                                {2, 7, "Date:2024-03-15 14:30:00.000"},
                                {2, 8, "Text:00123"},
                                {3, 2, "Text:김 철수 & <주식회사>"},
                                {3, 4, "Number:0.125"},
                                {3, 6, "Date:2000-02-29 00:00:00.000"},
                                {3, 7, "Date:1999-12-31 23:59:59.000"},
                                {3, 8, "Number:6012345678901"},
                                {4, 1, "Empty"},
                                {5, 1, "Text:합계"},
                                {5, 3, c.quantity},
                                {6, 1, "Empty"},
                                {1, 9, "Empty"},
                                {0, 1, "Empty"},
                                {1, 0, "Empty"},
                                {-1, -1, "Empty"},
                            });
        // 2024-03-15 is day 45366 in the 1900 system.
        EXPECT_EQ(orders.cell(2, 6).number, 45366); // the day number stays available
    }
}

// Only this file stores results for the text and Boolean formulas in D5 and E5.
TEST(WorkbookReader, KeepsStoredTextAndBooleanFormulaResults) {
    const Sheet orders = WorkbookReader::open(fixture("orders-xlsxwriter.xlsx")).readActiveSheet();
    expectCells(orders, {{5, 4, "Text:많음"}, {5, 5, "Boolean:1"}});
}

// The file holds three sheets and marks the second one active.
TEST(WorkbookReader, TakesTheActiveSheetFromTheFileNotTheLastSheet) {
    const WorkbookReader book = WorkbookReader::open(fixture("tabs-xlwt.xls"));
    ASSERT_EQ(book.sheetCount(), 3);
    EXPECT_EQ(book.activeSheet(), 1);
    expectCells(book.readActiveSheet(), {{1, 1, "Text:둘"}});
}

// Three hundred rows of long addresses make a string table that continues past its first record,
// so strings late in the table, such as row 300's, come from the records that continue it.
TEST(WorkbookReader, ReadsAnXlsStringTableThatRunsOnAcrossRecords) {
    const Sheet sheet = WorkbookReader::open(fixture("long-strings-xlwt.xls")).readActiveSheet();
    EXPECT_EQ(sheet.rows(), 300);
    EXPECT_EQ(sheet.cols(), 2);
    expectCells(sheet, {{1, 1, "Text:서울특별시 강남구 테헤란로 0길 0"},
                        {150, 1, "Text:서울특별시 강남구 테헤란로 149길 1043"},
                        {150, 2, "Text:Seoul Gangnam-gu Teheran-ro 149-gil 1043"},
                        {300, 1, "Text:서울특별시 강남구 테헤란로 299길 2093"},
                        {300, 2, "Text:Seoul Gangnam-gu Teheran-ro 299-gil 2093"}});
}

// Written part by part: prefixed elements, cells and rows without an address, inline and rich
// strings, escapes, Booleans, errors, the 1904 date system, formats that only look like dates.
TEST(WorkbookReader, ReadsWhatLessCommonWritersProduce) {
    // The 1904 flag, the sheet names and the active index come from this file's workbook part.
    const WorkbookReader book = WorkbookReader::open(fixture("handmade.xlsx"));
    EXPECT_TRUE(book.uses1904Dates());
    ASSERT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.sheetName(0), S("첫째"));
    EXPECT_EQ(book.sheetName(1), S("둘째 시트"));
    EXPECT_EQ(book.activeSheet(), 1);

    const Sheet first = book.readSheet(0);
    EXPECT_EQ(first.rows(), 2); // not the A1:XFD1048576 the sheet claims
    EXPECT_EQ(first.cols(), 2);
    expectCells(first, {{2, 2, "Text:첫 시트"}});

    const Sheet sheet = book.readActiveSheet();
    EXPECT_EQ(sheet.rows(), 5);
    EXPECT_EQ(sheet.cols(), 9); // the formatted but empty J4 does not count
    expectCells(sheet, {
                           {1, 1, "Text:인라인 한글"},
                           {1, 2, "Text:공유 문자열"},
                           {1, 3, "Text:굵은 글씨"}, // runs joined, phonetic guide left out
                           {1, 4, "Text:첫 줄\r\n둘째 줄 _x0041_"},
                           {1, 5, "Text:리치 런"},
                           {2, 1, "Boolean:1"},
                           {2, 2, "Boolean:0"},
                           {2, 3, "Error:#DIV/0!"},
                           {2, 4, "Text:가나"},
                           {2, 5, "Empty"}, // a formula without a stored result
                           {2, 6, "Empty"},
                           {2, 8, "Number:6"},
                           {2, 9, "Number:-1500"}, // follows the addressed H2
                           {3, 1, "Empty"},
                           {4, 1, "Date:2024-03-14 00:00:00.000"}, // quoted text, [$-412]
                           {4, 2, "Number:43903"},                 // "day "0
                           {4, 3, "Number:43903"},                 // [Red]0.00
                           {4, 4, "Date:1904-01-01 00:00:00.000"}, // built-in 14, day 0 of 1904
                           {4, 5, "Date:1904-01-01 18:00:00.000"}, // hh:mm:ss
                           {4, 6, "Number:43903"},                 // built-in 11, 0.00E+00
                           {4, 7, "Number:7"},                     // style 99 does not exist
                           {4, 10, "Empty"},
                           {5, 3, "Number:42"},
                           {5, 4, "Number:43"},
                       });
}

// The same bytes opened from memory take the name given in place of a path, and a copy cut in half
// fails with a WorkbookError carrying that name.
TEST_F(WorkbookFiles, ReadsAWorkbookHeldInMemory) {
    const QByteArray bytes = readAll(fixture("orders-xlsxwriter.xlsx"));
    const WorkbookReader book = WorkbookReader::openXlsxData(bytes, QStringLiteral("upload"));
    EXPECT_EQ(book.fileName(), QStringLiteral("upload"));
    expectCells(book.readActiveSheet(), {{2, 2, "Text:홍길동"}});
    try {
        WorkbookReader::openXlsxData(bytes.left(bytes.size() / 2), QStringLiteral("upload"));
        FAIL() << "a cut-short workbook opened";
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.file(), QStringLiteral("upload"));
    }
}

TEST_F(WorkbookFiles, RefusesFilesThatAreNoWorkbookOrDamaged) {
    const QByteArray xls = readAll(fixture("orders-xlwt.xls"));
    // The .xls fixture with bytes of its structure changed.
    const auto patched = [&](qsizetype at, const QByteArray& bytes, const char* name) {
        QByteArray copy = xls;
        copy.replace(at, bytes.size(), bytes);
        return writeBytes(copy, name);
    };
    struct Case {
        QString path;
        const char* problem; // a part of the message
    };
    // Each case needs only part of its problem text to appear. The empty file, the web page and
    // the cut .xls copies are written here, the missing path is never created, and two zips are
    // built from parts to look like other spreadsheet formats.
    const Case cases[] = {
        {fixture("truncated.xlsx"), "its zip directory is missing"},
        {fixture("not-a-workbook.xlsx"), "not an Excel workbook"},
        {m_dir.filePath(QStringLiteral("missing.xlsx")), "does not exist"},
        {writeBytes({}, "empty.xlsx"), "is empty"},
        {writeBytes("<html><table><tr><td>1</td></tr></table></html>", "page.xls"),
         "web page or XML file"},
        {writeBytes(xls.left(xls.size() / 2), "half.xls"), "cut short"},
        {writeBytes(xls.left(600), "header-only.xls"), "cut short"},
        {write({{"hello.txt", "hello"}}), "not an Excel workbook (no part xl/workbook.xml)"},
        {patched(0x407, "\xFF\xFF", "format.xls"), "workbook stream is damaged at byte 513"},
        {patched(0x1440, "\x20\x20", "directory.xls"), "directory is damaged"},
        {patched(0x648, "\xFF\xFF\xFF\x0F", "strings.xls"), "string table at byte 1088"},
        {write({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                {"content.xml", "<office:document-content/>"}}),
         "OpenDocument spreadsheet (.ods)"},
        {write({{"_rels/.rels", "<Relationships><Relationship Type=\"x/officeDocument\" "
                                "Target=\"xl/workbook.bin\"/></Relationships>"},
                {"xl/workbook.bin", "\x83\x01"}}),
         "binary .xlsb format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The streamed text is built only when the check fails, and it reads the file a second
        // time to show the whole problem.
        EXPECT_NE(problemOf(c.path).find(c.problem), std::string::npos) << problemOf(c.path);
    }
}

TEST_F(WorkbookFiles, RefusesDamagedPartsWithTheirName) {
    const std::string row = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    // Each copy of the minimal workbook loses or replaces one part: the workbook relationships,
    // the sheet part, the sheet list, a second sheet that also points at rId1, and a workbook.xml
    // whose sheets element is never closed.
    Parts noWorkbookRels = workbook(worksheet(row));
    noWorkbookRels.erase("xl/_rels/workbook.xml.rels");
    Parts noSheetPart = workbook(worksheet(row));
    noSheetPart.erase("xl/worksheets/sheet1.xml");
    Parts noSheets = workbook(worksheet(row));
    noSheets["xl/workbook.xml"] = std::string("<workbook xmlns=\"") + MainNs + "\"/>";
    Parts sharedPart = workbook(worksheet(row));
    sharedPart["xl/workbook.xml"] = std::string("<workbook xmlns=\"") + MainNs + "\" xmlns:r=\"" +
                                    RelNs +
                                    "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>"
                                    "<sheet name=\"T\" sheetId=\"2\" r:id=\"rId1\"/>"
                                    "</sheets></workbook>";
    Parts badWorkbook = workbook(worksheet(row));
    badWorkbook["xl/workbook.xml"] = "<workbook><sheets></workbook>";
    // The sheet ends in the 24 characters "</sheetData></worksheet>". Cutting 20 leaves "</sh", so
    // the part ends inside a tag, while cutting at "</row>" leaves the row open.
    const std::string cut = worksheet(row);

    struct Case {
        const char* what;
        Parts parts;
        const char* problem;
    };
    // The shared-string messages give the index and the table's size: index 1 of a one-entry
    // table, and index 0 of no table at all.
    const Case cases[] = {
        {"no workbook relationships", noWorkbookRels,
         "the part xl/_rels/workbook.xml.rels is missing"},
        {"no sheet part", noSheetPart, "the sheet \"S\" has no part"},
        {"no sheets", noSheets, "the workbook has no sheets"},
        {"two sheets in one part", sharedPart,
         "the sheet \"T\" shares its part with another sheet"},
        {"malformed workbook", badWorkbook, "the part xl/workbook.xml is not well-formed XML"},
        {"sheet cut short", workbook(cut.substr(0, cut.size() - 20)),
         "xl/worksheets/sheet1.xml is not well-formed XML (the part ends early"},
        {"row never closed", workbook(cut.substr(0, cut.find("</row>"))),
         "an element is not closed"},
        {"sheet not XML", workbook("PK\x03\x04 binary"), "(no element"},
        {"malformed cell", workbook(worksheet("<row><c><v>1</c></row>")), "not well-formed XML"},
        {"document type", workbook("<!DOCTYPE x [<!ENTITY a \"b\">]>" + worksheet(row)),
         "document type declarations"},
        {"text as number", workbook(worksheet("<row><c><v>12abc</v></c></row>")),
         "damaged cell at row 1, column 1 (\"12abc\" is not a number)"},
        {"shared string beyond the table",
         workbook(worksheet("<row><c t=\"s\"><v>1</v></c></row>"),
                  std::string("<sst xmlns=\"") + MainNs + "\"><si><t>a</t></si></sst>"),
         "shared string \"1\" of 1"},
        {"shared string without a table", workbook(worksheet("<row><c t=\"s\"><v>0</v></c></row>")),
         "shared string \"0\" of 0"},
        {"column beyond XFD", workbook(worksheet("<row><c r=\"XFE1\"><v>1</v></c></row>")),
         "cell address \"XFE1\""},
        {"row beyond the last", workbook(worksheet("<row r=\"1048577\"><c><v>1</v></c></row>")),
         "row number \"1048577\""},
        {"row zero", workbook(worksheet("<row r=\"0\"/>")), "row number \"0\""},
        {"unknown cell type", workbook(worksheet("<row><c t=\"q\"><v>1</v></c></row>")),
         "unknown cell type \"q\""},
        {"Boolean neither 0 nor 1", workbook(worksheet("<row><c t=\"b\"><v>2</v></c></row>")),
         "\"2\" is not a Boolean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = problemOf(write(c.parts));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST_F(WorkbookFiles, EnforcesItsLimits) {
    // 40 MB of blanks inflate from a few kilobytes.
    const std::string bomb = worksheet("<row><c><v>1</v></c></row>" + std::string(40 << 20, ' '));
    // One row of n cells, each holding 1, to probe the cell cap from both sides.
    const auto cells = [](int n) {
        std::string row = "<row>";
        for (int i = 0; i < n; ++i)
            row += "<c><v>1</v></c>";
        return worksheet(row + "</row>");
    };
    const auto strings = [](int n) {
        std::string sst = std::string("<sst xmlns=\"") + MainNs + "\">";
        for (int i = 0; i < n; ++i)
            sst += "<si><t>x</t></si>";
        return sst + "</sst>";
    };
    // Pads an empty worksheet with spaces to exactly 1000 bytes, the size the part cap is then set
    // to. atCap is therefore at the cap, and atCap plus one space is one byte over.
    const std::string atCap = worksheet(std::string(1000 - worksheet("").size(), ' '));

    WorkbookLimits small;
    // The cap applies to each part uncompressed, so the 40 MB sheet is refused however small it is
    // in the zip. Every other part of the built workbook must stay under 1000 bytes, or the at-cap
    // cases would not read.
    small.maxPartBytes = std::int64_t(atCap.size());
    small.maxCells = 10;
    small.maxStrings = 10;
    struct Case {
        const char* what;
        Parts parts;
        const char* problem;
    };
    const Case cases[] = {
        {"part inflating beyond the cap", workbook(bomb),
         "the part xl/worksheets/sheet1.xml is larger than 1000 bytes uncompressed"},
        {"part one byte beyond the cap", workbook(atCap + " "), "is larger than 1000 bytes"},
        {"part at the cap", workbook(atCap), "no error"},
        {"cells beyond the cap", workbook(cells(11)), "sheet \"S\" has more than 10 cells"},
        {"cells at the cap", workbook(cells(10)), "no error"},
        {"strings beyond the cap", workbook(worksheet(""), strings(11)),
         "the shared-string table has more than 10 entries"},
        {"strings at the cap", workbook(worksheet(""), strings(10)), "no error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = problemOf(write(c.parts), small);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST_F(WorkbookFiles, EnforcesItsLimitsOnXls) {
    // The order sheet holds 26 cells, the string table 15 strings, the file 5632 bytes.
    const auto limited = [](std::int64_t cells, std::int64_t strings, std::int64_t bytes) {
        WorkbookLimits limits;
        limits.maxCells = cells;
        limits.maxStrings = strings;
        limits.maxFileBytes = bytes;
        return limits;
    };
    struct Case {
        const char* what;
        WorkbookLimits limits;
        const char* problem;
    };
    const Case cases[] = {
        {"at every cap", limited(26, 15, 5632), "no error"},
        {"cells beyond the cap", limited(25, 15, 5632), "sheet \"주문서\" has more than 25 cells"},
        {"strings beyond the cap", limited(26, 14, 5632),
         "the shared-string table has more than 14 entries"},
        {"file beyond the cap", limited(26, 15, 5000), "the file is larger than 5000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An exact match: at the fixture's own counts every cap passes, and one below any of them
        // gives that cap's message.
        EXPECT_EQ(problemOf(fixture("orders-xlwt.xls"), c.limits), c.problem);
    }
}

// Every kind of cell record, each way BIFF8 stores strings, numbers and results, in a workbook
// that also holds a hidden sheet, a chart sheet and an embedded chart.
TEST(WorkbookReader, ReadsEveryKindOfXlsCellRecord) {
    // A style record whose second field is the number format. Styles are numbered in the order
    // written, so xf(0) through xf(165) below become styles 0 to 4.
    const auto xf = [](unsigned format) {
        return record(0x00E0, le16(0) + le16(format) + QByteArray(16, '\0'));
    };
    const auto sstString = [](const QString& text) { return xlText(text); };
    // A string with two formatting runs and six bytes of phonetic guide, both to be skipped.
    const QByteArray rich = le16(5) + char(0x0D) + le16(2) + le32(6) + utf16(S("굵은 글씨")) +
                            QByteArray(8, 'r') + QByteArray(6, 'p');
    // "ABC" one byte a character, then, in the next record, "한글" two: a fresh option byte
    // starts the CONTINUE. The string's one formatting run straddles the next CONTINUE.
    const QByteArray table =
        record(0x00FC, le32(9) + le32(5) + sstString(S("공유")) + sstString(S("plain")) + rich +
                           le16(5) + char(0x08) + le16(1) + "ABC") +
        record(0x003C, char(0x01) + utf16(S("한글")) + "rr") +
        record(0x003C, QByteArray("rr") + sstString(S("끝")));
    // Format 14 is redefined here as 0.00, so style 1 shows plain numbers although 14 is a
    // built-in date format. 164 wraps date codes in quoted text, and 165 puts a quoted d after
    // 0.00, which keeps it a number format.
    const QByteArray globals =
        record(0x0022, le16(1)) +                                              // DATEMODE: 1904
        record(0x003D, QByteArray(10, '\0') + le16(2) + QByteArray(6, '\0')) + // WINDOW1: tab 3
        record(0x041E, le16(164) + xlText(S("yyyy\"년\" m\"월\""))) +
        record(0x041E, le16(165) + xlText(S("0.00\"d\""))) +
        record(0x041E, le16(14) + xlText(S("0.00"))) + // wins over the built-in date format
        xf(0) + xf(14) + xf(22) + xf(164) + xf(165) + table;

    // A formula record: cell header, the eight result bytes, then options, a reserved field and an
    // empty expression, all zero.
    const auto formula = [](int row, int col, const QByteArray& result, int style = 0) {
        return record(0x0006, at(row, col, style) + result + le16(0) + le32(0) + le16(0));
    };
    // Eight result bytes whose last two are 0xFFFF mark a result that is not a plain double. The
    // first byte picks the kind, as row 5's expectations show: 0 text, 1 Boolean, 2 error, 3 empty
    // text.
    const auto marked = [](char kind, char value) {
        const char bytes[] = {kind, 0, value, 0, 0, 0, char(0xFF), char(0xFF)};
        return QByteArray(bytes, 8);
    };
    // An RK cell: the cell header and four bytes holding a compacted number.
    const auto rk = [](int row, int col, std::uint32_t value, int style = 0) {
        return record(0x027E, at(row, col, style) + le32(value));
    };
    const auto number = [](int row, int col, double value, int style = 0) {
        return record(0x0203, at(row, col, style) + f64(value));
    };
    QByteArray cells;
    for (int i = 0; i < 5; ++i)
        cells += record(0x00FD, at(1, i + 1) + le32(std::uint32_t(i)));
    cells += record(0x0204, at(1, 6) + xlText(QString::fromLatin1("Latin \xE9")));
    cells += record(0x00D6, at(1, 7) + xlText(S("서식")) + le16(1) + QByteArray(4, 'r'));
    // The low two bits of an RK value set its form. With bit 1 set, the rest is a whole number, so
    // 42 << 2 | 2 reads 42, and bit 0 divides by 100, so -1234 with both bits reads -12.34.
    // Without bit 1, the value is the top half of a double, so 0x3FE00000 reads 0.5, and
    // 0x3FF40000, which is 1.25, with bit 0 reads 0.0125.
    cells += number(2, 1, 1250.5) + rk(2, 2, 42 << 2 | 2) +
             rk(2, 3, std::uint32_t(-1234) << 2 | 3) + rk(2, 4, 0x3FE00000) +
             rk(2, 5, 0x3FF40000 | 1);
    // A run of RK values on row 2, columns 6 to 8: 1 and 2 in style 0, then 43903 in style 3, the
    // 164 date format, so only the last reads as a date.
    cells += record(0x00BD, le16(1) + le16(5) + le16(0) + le32(1 << 2 | 2) + le16(0) +
                                le32(2 << 2 | 2) + le16(3) + le32(43903 << 2 | 2) + le16(7));
    // Row 3 tries each style on the same day number. Style 1 uses the redefined format 14 and
    // stays a number, style 2 is built-in format 22 and shows 18:00 from the .75, style 3 is a
    // date, style 4's quoted d is only text, and style 99 is past the five styles written.
    cells += number(3, 1, 43903, 1) + number(3, 2, 43903.75, 2) + rk(3, 3, 43903 << 2 | 2, 3) +
             number(3, 4, 43903, 4) + number(3, 5, 7, 99);
    // A Boolean-or-error cell: a value byte, then a flag that row 4's expectations show picks
    // Boolean at 0 and error at 1.
    cells += record(0x0205, at(4, 1) + char(1) + char(0)) +
             record(0x0205, at(4, 2) + char(0) + char(0)) +
             record(0x0205, at(4, 3) + char(0x07) + char(1)) +
             record(0x0205, at(4, 4) + char(0x2A) + char(1));
    // A chart-kind begin record inside the sheet, with its own end record. The number at row 6
    // inside it must not land in the sheet.
    cells += bof(0x0020) + number(6, 1, 99) + Eof; // an embedded chart's own records
    // B5's text result arrives in the STRING record. Its length of 3 counts the "!" that the
    // CONTINUE after it supplies, under that record's own option byte of 0 for one byte a
    // character.
    cells += formula(5, 1, f64(3751.5)) + formula(5, 2, marked(0, 0)) +
             record(0x04BC, QByteArray(10, '\0')) + // a shared formula comes before the text
             record(0x0207, le16(3) + char(0x01) + utf16(S("많음"))) +
             record(0x003C, char(0x00) + QByteArray("!"));
    // F5 claims a text result, but a number cell follows it, so no STRING belongs to F5. The later
    // STRING is stray and fills no cell, and H5's result in date style 3 reads as a date.
    cells += formula(5, 3, marked(1, 1)) + formula(5, 4, marked(2, 0x0F)) +
             formula(5, 5, marked(3, 0)) + formula(5, 6, marked(0, 0)) + number(5, 7, 5) +
             record(0x0207, xlText(S("stray"))) + formula(5, 8, f64(43903), 3);
    // A blank cell and a run of styled blanks on row 6, columns 2 to 4, neither of which makes the
    // sheet six rows high.
    cells += record(0x0201, at(6, 1)) +
             record(0x00BE, le16(5) + le16(1) + le16(0) + le16(0) + le16(0) + le16(3));

    // A hidden worksheet, a chart sheet and the cell sheet, in that order.
    const QByteArray stream = workbookStream(
        globals, {{S("숨은 시트"), record(0x0204, at(1, 1) + xlText(S("숨김"))), 0, true},
                  {S("차트"), number(1, 1, 1), 2},
                  {S("셀"), cells}});
    const WorkbookReader book =
        WorkbookReader::openXlsData(xls::compoundFile(stream), QStringLiteral("built.xls"));
    EXPECT_TRUE(book.uses1904Dates());
    // The chart sheet is not listed but the hidden one is, so the third tab that WINDOW1 names
    // becomes sheet index 1.
    ASSERT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.sheetName(0), S("숨은 시트"));
    EXPECT_EQ(book.sheetName(1), S("셀"));
    EXPECT_EQ(book.activeSheet(), 1);
    expectCells(book.readSheet(0), {{1, 1, "Text:숨김"}});

    const Sheet sheet = book.readActiveSheet();
    EXPECT_EQ(sheet.rows(), 5); // the embedded chart's cell is not the sheet's
    EXPECT_EQ(sheet.cols(), 8);
    expectCells(sheet, {
                           {1, 1, "Text:공유"},
                           {1, 2, "Text:plain"},
                           {1, 3, "Text:굵은 글씨"},
                           {1, 4, "Text:ABC한글"},
                           {1, 5, "Text:끝"},
                           {1, 6, "Text:Latin é"},
                           {1, 7, "Text:서식"},
                           {2, 1, "Number:1250.5"},
                           {2, 2, "Number:42"},
                           {2, 3, "Number:-12.34"},
                           {2, 4, "Number:0.5"},
                           {2, 5, "Number:0.0125"},
                           {2, 6, "Number:1"},
                           {2, 7, "Number:2"},
                           {2, 8, "Date:2024-03-14 00:00:00.000"}, // its own style in the run
                           {3, 1, "Number:43903"},
                           {3, 2, "Date:2024-03-14 18:00:00.000"},
                           {3, 3, "Date:2024-03-14 00:00:00.000"},
                           {3, 4, "Number:43903"},
                           {3, 5, "Number:7"}, // style 99 does not exist
                           {4, 1, "Boolean:1"},
                           {4, 2, "Boolean:0"},
                           {4, 3, "Error:#DIV/0!"},
                           {4, 4, "Error:#N/A"},
                           {5, 1, "Number:3751.5"},
                           {5, 2, "Text:많음!"},
                           {5, 3, "Boolean:1"},
                           {5, 4, "Error:#VALUE!"},
                           {5, 5, "Empty"}, // an empty text result
                           {5, 6, "Empty"}, // a text result whose STRING never came
                           {5, 7, "Number:5"},
                           {5, 8, "Date:2024-03-14 00:00:00.000"},
                           {6, 1, "Empty"},
                       });
}

TEST_F(WorkbookFiles, RefusesDamagedXls) {
    // Overwrite two or four bytes in place, little-endian.
    const auto put16 = [](QByteArray& file, qsizetype at, unsigned value) {
        file.replace(at, 2, le16(value));
    };
    const auto put32 = [](QByteArray& file, qsizetype at, std::uint32_t value) {
        file.replace(at, 4, le32(value));
    };
    // The `nth` record of a type given another length, or another 32-bit value in its body.
    const auto setLength = [put16](unsigned type, int nth, unsigned length) {
        return [=](QByteArray& f) { put16(f, recordAt(f, type, nth) + 2, length); };
    };
    const auto setBody32 = [put32](unsigned type, int nth, int offset, std::uint32_t value) {
        return [=](QByteArray& f) { put32(f, recordAt(f, type, nth) + 4 + offset, value); };
    };
    // The directory's second entry, the workbook stream, under another name.
    const auto renameStream = [](const char* name) {
        return [name](QByteArray& file) {
            // The header field at 0x30 gives the directory's first sector. Sector n starts at byte
            // (n + 1) × 512, after the 512-byte header, and entries are 128 bytes long, so this is
            // the second entry.
            const qsizetype entry = (fileU32(file, 0x30) + 1) * 512 + 128;
            const QString text = QString::fromLatin1(name);
            file.replace(entry, 64, utf16(text) + QByteArray(64 - 2 * text.size(), '\0'));
            // The name field is 64 bytes of UTF-16 padded with zeros, followed by its length in
            // bytes with the terminator: 10 for "Book".
            file.replace(entry + 64, 2, le16(unsigned(text.size() + 1) * 2));
        };
    };
    struct Case {
        const char* what;
        const char* fixture;
        std::function<void(QByteArray&)> change;
        const char* problem; // a part of the message
    };
    const char* const orders = "orders-xlwt.xls";
    // Most cases rewrite a record's length or one 32-bit body value. The shared-string case writes
    // 15 as the index of the second sheet's first string cell, six bytes into the body, while the
    // table holds 15 strings. Other cases overwrite a record's type: the first CONTINUE's, so the
    // string table ends early, and the second end record's, so the first sheet never ends. The
    // Excel 5.0 records case overwrites the first record's version field.
    const Case cases[] = {
        {"record longer than the stream", orders, setLength(0x00FC, 0, 0xFFFF),
         "workbook stream is damaged at byte 1088 (a record runs past its end)"},
        {"cell record shortened", orders, setLength(0x00FD, 1, 4), "a cell record is 4 bytes long"},
        {"formula record shortened", orders, setLength(0x0006, 0, 12),
         "a cell record is 12 bytes long"},
        {"string table shortened", orders, setLength(0x00FC, 0, 100),
         "the string table at byte 1088 is damaged"},
        {"sheet name longer than its record", orders, setLength(0x0085, 0, 9),
         "damaged at byte 1054 (a sheet name runs past its record)"},
        {"run of numbers shortened", orders, setLength(0x00BD, 0, 17),
         "a run of numbers does not fill its record"},
        {"string table claiming four billion strings", orders, setBody32(0x00FC, 0, 4, 0xFFFFFFFF),
         "the string table at byte 1088 is damaged (it claims 4294967295 strings"},
        {"string table claiming one string more than it holds", orders, setBody32(0x00FC, 0, 4, 16),
         "the string table at byte 1088 is damaged"},
        {"shared string past the end of the table", orders, setBody32(0x00FD, 1, 6, 15),
         "the sheet \"주문서\" has a damaged cell at row 1, column 1 (shared string 15 of 15)"},
        {"CONTINUE record missing", "long-strings-xlwt.xls",
         [&](QByteArray& f) { put16(f, recordAt(f, 0x003C), 0x00EF); }, "the string table at byte"},
        {"sheet offset past the stream", orders, setBody32(0x0085, 1, 0, 0x100000),
         "the sheet \"주문서\" is missing"},
        {"two sheets at one offset", orders,
         [&](QByteArray& f) {
             // Gives the second sheet record the same stream offset as the first.
             put32(f, recordAt(f, 0x0085, 1) + 4, fileU32(f, recordAt(f, 0x0085) + 4));
         },
         "the sheet \"주문서\" starts where another sheet does"},
        {"sheet without its end record", orders,
         [&](QByteArray& f) { put16(f, recordAt(f, 0x000A, 1), 0); },
         "the sheet \"안내\" is cut short"},
        {"loop in the sector allocation table", orders,
         [&](QByteArray& f) {
             const std::uint32_t directory = fileU32(f, 0x30);
             // The header field at 0x4C names the allocation table's first sector, whose four-byte
             // entries each give a sector's next one. The directory sector's entry is set to point
             // at itself, a chain with no end.
             put32(f, (fileU32(f, 0x4C) + 1) * 512 + 4 * directory, directory);
         },
         "sector chain is damaged"},
        {"formula result of an unknown kind", orders,
         [&](QByteArray& f) {
             // Ten bytes in is past the record header and the six-byte cell header, at the result.
             // It becomes kind 7, which no result uses, under the 0xFFFF mark.
             f.replace(recordAt(f, 0x0006) + 10, 8, QByteArray("\x07\0\0\0\0\0\xFF\xFF", 8));
         },
         "row 2, column 5 (unknown kind of result 7)"},
        {"password", orders, [&](QByteArray& f) { put16(f, recordAt(f, 0x00E1), 0x002F); },
         "the workbook is protected by a password"},
        {"Excel 5.0 stream", orders, renameStream("Book"), "Excel 5.0/95 format"},
        {"Excel 5.0 records", orders, [&](QByteArray& f) { put16(f, 512 + 4, 0x0500); },
         "Excel 5.0/95 format"},
        {"other Office document", orders, renameStream("WordDocument"),
         "the file holds no Excel workbook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case patches a fresh copy of its fixture and reads it from memory.
        QByteArray file = readAll(fixture(c.fixture));
        c.change(file);
        const std::string problem = xlsProblemOf(file);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// Altered record lengths are what crashed the library this reader replaced: every record of the
// fixture with every kind of wrong length must read or be refused, nothing else.
TEST_F(WorkbookFiles, SurvivesAnyLengthInAnyXlsRecord) {
    const QByteArray xls = readAll(fixture("orders-xlwt.xls"));
    // The walk goes up to and including the third end record, whose four bytes are all header.
    const qsizetype end = recordAt(xls, 0x000A, 2) + 4;
    int refused = 0;
    for (qsizetype at = 512; at < end; at += 4 + fileU16(xls, at + 2)) {
        const unsigned length = fileU16(xls, at + 2);
        // For a zero length, length - 1 wraps past 0xFFFF, and for 0xFFFF, length + 1 does too.
        // Both are skipped, as is any value equal to the true length.
        for (const unsigned wrong : {0u, length - 1, length + 1, 0xFFFFu}) {
            if (wrong == length || wrong > 0xFFFF) continue;
            QByteArray file = xls;
            file.replace(at + 2, 2, le16(wrong));
            SCOPED_TRACE(testing::Message() << "record at " << at << " of length " << wrong);
            // Read or refused both pass, but a crash or any exception other than WorkbookError
            // fails the test, and at least one change must be refused.
            refused += xlsProblemOf(file) != "no error";
        }
    }
    EXPECT_GT(refused, 0);
}

// However little of the workbook stream is left, the rest zeros, it is refused rather than read
// as a smaller workbook.
TEST_F(WorkbookFiles, RefusesAnXlsStreamCutAnywhere) {
    const QByteArray xls = readAll(fixture("orders-xlwt.xls"));
    const qsizetype end = recordAt(xls, 0x000A, 2) + 4;
    ASSERT_EQ(xlsProblemOf(xls), "no error");
    for (qsizetype cut = 512; cut < end; ++cut) {
        QByteArray file = xls;
        // Every byte from the cut to byte 4608, which is 512 + 4096, turns to zero, leaving the
        // file's size unchanged.
        file.replace(cut, 512 + 4096 - cut, QByteArray(512 + 4096 - cut, '\0'));
        if (file == xls) continue; // the end record's own zeros
        EXPECT_NE(xlsProblemOf(file), "no error") << "cut at byte " << cut - 512;
    }
}

TEST_F(WorkbookFiles, TrustsNoSizeTheFileClaims) {
    // A tiny sheet that claims the largest range, and a string table that claims four billion
    // entries, read as what they hold.
    const std::string sst = std::string("<sst xmlns=\"") + MainNs +
                            "\" count=\"4294967295\" uniqueCount=\"4294967295\">"
                            "<si><t>only</t></si></sst>";
    const std::string sheetXml = std::string("<worksheet xmlns=\"") + MainNs +
                                 "\"><dimension ref=\"A1:XFD1048576\"/><sheetData>"
                                 "<row r=\"1\" spans=\"1:16384\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                 "</row></sheetData></worksheet>";
    // The dimension claims the full sheet and the row spans all 16384 columns, while the table
    // claims 4294967295 entries yet holds one.
    const Sheet sheet = WorkbookReader::open(write(workbook(sheetXml, sst))).readSheet(0);
    EXPECT_EQ(sheet.rows(), 1);
    EXPECT_EQ(sheet.cols(), 1);
    // The last cell of the claimed range reads Empty, outside the one row and column held.
    expectCells(sheet, {{1, 1, "Text:only"}, {1048576, 16384, "Empty"}});
}

TEST_F(WorkbookFiles, TellsDatesByTheFormatTheCellShows) {
    // A format the file defines wins over the built-in one of the same number.
    const std::string styles = std::string("<styleSheet xmlns=\"") + MainNs +
                               "\"><numFmts><numFmt numFmtId=\"14\" formatCode=\"0.00\"/>"
                               "<numFmt numFmtId=\"164\" formatCode=\"yyyy&quot;년&quot;\"/>"
                               "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                               "<xf numFmtId=\"22\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>";
    // Styles 0 to 3 use format 0, format 14 as redefined, built-in 22 and date format 164. Cells
    // of type d hold ISO text and read as dates even under style 1, while -1 under a date style
    // stays a number.
    const std::string rows = "<row><c><v>45366</v></c><c s=\"1\"><v>45366</v></c>"
                             "<c s=\"2\"><v>45366.5</v></c><c s=\"3\"><v>45366</v></c>"
                             "<c t=\"d\"><v>2024-03-15T14:30:00</v></c>"
                             "<c t=\"d\" s=\"1\"><v>2024-03-15</v></c>"
                             "<c s=\"2\"><v>-1</v></c></row>";
    const Sheet sheet =
        WorkbookReader::open(write(workbook(worksheet(rows), {}, styles))).readSheet(0);
    expectCells(sheet, {{1, 1, "Number:45366"},
                        {1, 2, "Number:45366"},
                        {1, 3, "Date:2024-03-15 12:00:00.000"},
                        {1, 4, "Date:2024-03-15 00:00:00.000"},
                        {1, 5, "Date:2024-03-15 14:30:00.000"},
                        {1, 6, "Date:2024-03-15 00:00:00.000"},
                        {1, 7, "Number:-1"}}); // no date has a negative day number
}

TEST_F(WorkbookFiles, ReadsPartsStoredInUtf16) {
    // Encodes the XML as UTF-16 behind its byte-order mark, taking the text from UTF-8 through
    // QString. The worksheet has no XML declaration, while the string table also declares UTF-16.
    const auto utf16 = [](const std::string& xml, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : QString::fromStdString(xml).toStdU16String()) {
            const char hi = char(unit >> 8);
            const char lo = char(unit & 0xFF);
            bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        return bytes;
    };
    const std::string sst =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?><sst xmlns=\"") + MainNs +
        "\"><si><t>받는분</t></si></sst>";
    const std::string rows =
        "<row><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>주소</t></is></c>"
        "</row>";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        // Only the sheet and string-table parts are encoded; every other part stays UTF-8.
        const Sheet sheet = WorkbookReader::open(write(workbook(utf16(worksheet(rows), bigEndian),
                                                                utf16(sst, bigEndian))))
                                .readSheet(0);
        expectCells(sheet, {{1, 1, "Text:받는분"}, {1, 2, "Text:주소"}});
    }
}

TEST_F(WorkbookFiles, PlacesCellsByAddressInWhateverOrderTheyCome) {
    // Rows out of order and a cell written twice: the last one written stands.
    const std::string rows = "<row r=\"3\"><c r=\"B3\"><v>32</v></c><c r=\"A3\"><v>31</v></c></row>"
                             "<row r=\"1\"><c r=\"A1\"><v>11</v></c><c r=\"A1\"><v>12</v></c></row>"
                             "<row><c r=\"C2\"><v>23</v></c><c><v>24</v></c></row>";
    // The row without r comes after row 1 in the file, and its first cell's address C2 puts it on
    // row 2. The next cell, with no address, follows into D2, giving four columns.
    const Sheet sheet = WorkbookReader::open(write(workbook(worksheet(rows)))).readSheet(0);
    EXPECT_EQ(sheet.rows(), 3);
    EXPECT_EQ(sheet.cols(), 4);
    expectCells(sheet, {{1, 1, "Number:12"},
                        {2, 3, "Number:23"},
                        {2, 4, "Number:24"},
                        {3, 1, "Number:31"},
                        {3, 2, "Number:32"},
                        {2, 1, "Empty"}});
}

TEST_F(WorkbookFiles, ReadsAWorkbookOfFiftyThousandRows) {
    std::string sst = std::string("<sst xmlns=\"") + MainNs + "\">";
    for (int i = 0; i < 1000; ++i)
        sst += "<si><t>받는분 " + std::to_string(i) + "</t></si>";
    sst += "</sst>";
    std::string rows;
    // About 60 MB for 50000 rows of 20 cells, reserved once before the loop appends them.
    rows.reserve(60 << 20);
    for (int r = 1; r <= 50000; ++r) {
        const std::string n = std::to_string(r);
        rows += "<row r=\"" + n + "\">";
        // Twenty columns, A to T. Even ones hold shared string r % 1000 and odd ones the number
        // r.c, so row 49999, column 20 (c = 19) holds 49999.19, and row 50000, column 1 holds
        // string 0.
        for (int c = 0; c < 20; ++c) {
            const std::string address = std::string(1, char('A' + c)) + n;
            if (c % 2 == 0)
                rows +=
                    "<c r=\"" + address + "\" t=\"s\"><v>" + std::to_string(r % 1000) + "</v></c>";
            else
                rows += "<c r=\"" + address + "\"><v>" + n + "." + std::to_string(c) + "</v></c>";
        }
        rows += "</row>";
    }
    const Sheet sheet =
        WorkbookReader::open(write(workbook(worksheet(rows), sst))).readActiveSheet();
    EXPECT_EQ(sheet.rows(), 50000);
    EXPECT_EQ(sheet.cols(), 20);
    expectCells(sheet, {{1, 1, "Text:받는분 1"},
                        {50000, 1, "Text:받는분 0"},
                        {49999, 20, "Number:49999.19"},
                        {12345, 2, "Number:12345.1"}});
}

TEST(WorkbookReader, RefusesASheetThatDoesNotExist) {
    const WorkbookReader book = WorkbookReader::open(fixture("orders-openpyxl.xlsx"));
    // The fixture's sheets are 0 and 1, so reading any other index throws, while sheetName() just
    // gives an empty name for it.
    EXPECT_THROW(book.readSheet(2), WorkbookError);
    EXPECT_THROW(book.readSheet(-1), WorkbookError);
    EXPECT_EQ(book.sheetName(2), QString());
}

TEST(WorkbookDates, RecognisesDateFormats) {
    struct Case {
        const char* code;
        bool date;
    };
    // Date and time codes pass even behind locale tags, quoted text and escapes. Codes whose d, m
    // or s is quoted, escaped, a spacer, a fill character or inside a bracket tag do not make a
    // date.
    const Case cases[] = {
        {"yyyy-mm-dd", true},
        {"m/d/yy h:mm", true},
        {"hh:mm:ss", true},
        {"[h]:mm", true},
        {"[ss]", true},
        {"[$-412]yyyy\"년\" m\"월\" d\"일\"", true},
        {"dd\\-mmm", true},
        {"General", false},
        {"0.00", false},
        {"#,##0\"원\"", false},
        {"\"day \"0", false},
        {"[Red]0.00;[Blue]\\-0.00", false},
        {"0.00E+00", false},
        {"@", false},
        {"#,##0_);\\(#,##0\\)", false},
        {"0\\d", false}, // an escaped d is literal text
        {"0_m", false},  // a space as wide as m
        {"*s0", false},  // s repeated to fill
        {"[DBNum1]General", false},
        {"\"unclosed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(isDateFormatCode(S(c.code)), c.date);
    }
    // Of the built-in formats these show a date or time, and no other.
    const std::set<int> builtInDates = {14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28,
                                        29, 30, 31, 32, 33, 34, 35, 36, 45, 46, 47,
                                        50, 51, 52, 53, 54, 55, 56, 57, 58};
    // Every built-in format number from 0 to 199 is checked against this set.
    for (int id = 0; id < 200; ++id)
        EXPECT_EQ(isBuiltInDateFormat(id), builtInDates.count(id) == 1) << id;
}

TEST(WorkbookDates, TurnsDayNumbersIntoDatesBothWays) {
    struct Case {
        double serial;
        bool dates1904;
        const char* shown; // nullptr: no date
    };
    // In the 1900 system, day 1 is 1900-01-01 and 0.5 is noon of the day before. 59 is February 28
    // and 61 March 1, because 60 stands for a February 29 that 1900 did not have. The last day,
    // 9999-12-31, is 2958465 in the 1900 system and 2957003 in 1904, 1462 days less. One day more,
    // a negative day or 1e300 gives no date.
    const Case cases[] = {
        {1, false, "1900-01-01 00:00:00.000"},
        {59, false, "1900-02-28 00:00:00.000"},
        {61, false, "1900-03-01 00:00:00.000"},
        {45366.604166666664, false, "2024-03-15 14:30:00.000"},
        {36525.999988425923, false, "1999-12-31 23:59:59.000"},
        {0.5, false, "1899-12-31 12:00:00.000"},
        {2958465, false, "9999-12-31 00:00:00.000"},
        {2958465.99999999, false, "9999-12-31 23:59:59.999"},
        {0, true, "1904-01-01 00:00:00.000"},
        {43903, true, "2024-03-14 00:00:00.000"},
        {2957003, true, "9999-12-31 00:00:00.000"},
        {2958466, false, nullptr},
        {2957004, true, nullptr},
        {-1, false, nullptr},
        {1e300, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.serial << (c.dates1904 ? " (1904)" : ""));
        const auto dt = serialToDateTime(c.serial, c.dates1904);
        if (!c.shown) {
            EXPECT_FALSE(dt.has_value());
            continue;
        }
        ASSERT_TRUE(dt.has_value());
        EXPECT_EQ(dt->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString(), c.shown);
        // Each date that reads must turn back into its day number within 1e-8.
        EXPECT_NEAR(dateTimeToSerial(*dt, c.dates1904), c.serial, 1e-8);
    }
    // The day that never was reads as the day before it and goes back as that day.
    EXPECT_EQ(serialToDateTime(60, false)->date(), QDate(1900, 2, 28));
}

TEST(WorkbookDates, ReadsIsoDatesAsTheWallClockShowsThem) {
    struct Case {
        const char* text;
        bool dates1904;
        double serial; // -1: no date
    };
    // A Z, +09:00 or -05:00 after the time changes nothing, since the wall-clock time is kept:
    // 14:30 is always 14.5/24 of a day. A time alone is a fraction of a day in either system.
    // 2024-03-14 is 43903 in 1904, and would be 45365 in 1900, 1462 more.
    const Case cases[] = {
        {"2024-03-15", false, 45366},
        {"2024-03-15T14:30:00", false, 45366 + 14.5 / 24},
        {"2024-03-15 14:30:00", false, 45366 + 14.5 / 24},
        {"2024-03-15T14:30:00.500Z", false, 45366 + (14.5 * 3600 + 0.5) / 86400},
        {"2024-03-15T14:30:00+09:00", false, 45366 + 14.5 / 24},
        {"2024-03-15T14:30:00-05:00", false, 45366 + 14.5 / 24},
        {"2024-03-31T02:30:00", false, 45382 + 2.5 / 24}, // in a daylight-saving gap elsewhere
        {"18:00:00", false, 0.75},
        {"18:00:00", true, 0.75},
        {"2024-03-14", true, 43903},
        {" 2024-03-15 ", false, 45366},
        {"", false, -1},
        {"2024-02-30", false, -1},
        {"25:00:00", false, -1},
        {"yesterday", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.dates1904 ? " (1904)" : ""));
        // Surrounding spaces are ignored, while an empty text, February 30, hour 25 or a word give
        // no value.
        const auto serial = parseDateTimeText(S(c.text), c.dates1904);
        if (c.serial < 0) {
            EXPECT_FALSE(serial.has_value());
            continue;
        }
        ASSERT_TRUE(serial.has_value());
        EXPECT_NEAR(*serial, c.serial, 1e-9);
    }
}

TEST(WorkbookText, DecodesEscapedCharacters) {
    struct Case {
        const char* stored;
        const char* text;
    };
    // _x followed by four hex digits and an underscore becomes that character, so _x000D_ is a
    // carriage return. _x005F_ is an underscore, which lets a literal _x0041_ be stored, and a
    // non-hex digit or a missing closing underscore leaves the text as it is.
    const Case cases[] = {
        {"plain", "plain"},           {"a_x000D_b", "a\rb"},  {"_x0009_", "\t"},
        {"_x005F_x0041_", "_x0041_"}, {"_x00G1_", "_x00G1_"}, {"_x004", "_x004"},
        {"한_x0041_글", "한A글"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(decodeEscapedText(c.stored), S(c.text));
    }
}
