/*
 * Opens .xls and .xlsx workbooks by their first bytes, stores each sheet's cells in a compact
 * sorted form, and converts between spreadsheet day numbers and dates. WorkbookReader::open picks
 * the format reader, which returns a Book, and readSheet asks that Book for a sheet. The format
 * readers fill a SheetBuilder cell by cell. Its finish() sorts the cells by row and column, keeps
 * the last write for each address and builds a row index. Sheet::cell then finds a cell through
 * that index and a binary search, turning date-formatted numbers into dates with serialToDateTime.
 */
#include "platform/WorkbookReader.h"

#include "platform/WorkbookFormats.h"

#include <QFile>

#include <algorithm>
#include <cmath>

// what() carries "file: problem", while the file and the problem are also kept apart so they can
// be shown separately.
WorkbookError::WorkbookError(const QString& file, const QString& problem)
    : std::runtime_error((file + QStringLiteral(": ") + problem).toStdString()), m_file(file),
      m_problem(problem) {}

// ---------------------------------------------------------------------------------------------
// Sheet

CellValue Sheet::cell(int row, int col) const {
    CellValue value;
    // Rows and columns count from 1; an address outside the used range, or a gap inside it,
    // answers a default CellValue.
    if (row < 1 || row > m_rows || col < 1 || col > m_cols) return value;
    // m_rowAt[row] is the first cell of that row or a later one, and m_rowAt[row + 1] the first of
    // a later row, so the row's cells lie between them. Cells at (1,1), (1,3) and (3,2) give
    // m_rowAt 0,0,2,2,3, so row 2 has an empty range.
    const auto first = m_cells.begin() + m_rowAt[row];
    const auto last = m_cells.begin() + m_rowAt[row + 1];
    const auto it =
        std::lower_bound(first, last, col, [](const Cell& cell, int c) { return cell.col < c; });
    if (it == last || it->col != col) return value;
    switch (it->kind) {
    case Kind::Number:
        value.type = CellValue::Type::Number;
        value.number = it->number;
        break;
    case Kind::Date:
        // The serial is kept in number even when a date is given, so a caller can still read the
        // raw value.
        value.number = it->number;
        if (const auto dt = serialToDateTime(it->number, m_dates1904)) {
            value.type = CellValue::Type::Date;
            value.dateTime = *dt;
        } else {
            value.type = CellValue::Type::Number; // a date format on a number no date can have
        }
        break;
    case Kind::Boolean:
        value.type = CellValue::Type::Boolean;
        value.number = it->number;
        break;
    case Kind::SharedText:
        value.type = CellValue::Type::Text;
        // Shared texts sit in the table handed to the builder and held by pointer; own texts and
        // error codes sit in the sheet's m_texts.
        value.text = (*m_sharedTexts)[it->text];
        break;
    case Kind::OwnText:
        value.type = CellValue::Type::Text;
        value.text = m_texts[it->text];
        break;
    case Kind::Error:
        value.type = CellValue::Type::Error;
        value.text = m_texts[it->text];
        break;
    }
    return value;
}

// ---------------------------------------------------------------------------------------------
// SheetBuilder

SheetBuilder::SheetBuilder(const QString& file, const QString& sheetName, bool dates1904,
                           std::int64_t maxCells,
                           std::shared_ptr<const std::vector<QString>> sharedTexts)
    : m_file(file), m_maxCells(maxCells) {
    m_sheet.m_name = sheetName;
    m_sheet.m_dates1904 = dates1904;
    m_sheet.m_sharedTexts = std::move(sharedTexts);
}

// The returned reference holds only until the next add, since emplace_back may move the vector.
Sheet::Cell& SheetBuilder::add(int row, int col, Sheet::Kind kind) {
    if (row < 1 || row > MaxRow || col < 1 || col > MaxCol)
        throw WorkbookError(m_file, QStringLiteral("sheet \"%1\" has a cell outside the largest "
                                                   "possible sheet (row %2, column %3)")
                                        .arg(m_sheet.m_name)
                                        .arg(row)
                                        .arg(col));
    auto& cells = m_sheet.m_cells;
    // The limit counts every added cell, duplicates included, before finish() merges them.
    if (std::int64_t(cells.size()) >= m_maxCells)
        throw WorkbookError(m_file, QStringLiteral("sheet \"%1\" has more than %2 cells")
                                        .arg(m_sheet.m_name)
                                        .arg(m_maxCells));
    if (!cells.empty()) {
        const Sheet::Cell& last = cells.back();
        // A cell at or before the last address, a repeat included, marks the list for sorting in
        // finish().
        if (std::uint32_t(row) < last.row || (std::uint32_t(row) == last.row && col <= last.col))
            m_ordered = false;
    }
    Sheet::Cell& cell = cells.emplace_back();
    cell.row = std::uint32_t(row);
    // MaxCol is 16384, so the column fits the 16-bit field.
    cell.col = std::uint16_t(col);
    cell.kind = kind;
    return cell;
}

void SheetBuilder::addNumber(int row, int col, double value, bool isDate) {
    add(row, col, isDate ? Sheet::Kind::Date : Sheet::Kind::Number).number = value;
}

void SheetBuilder::addBoolean(int row, int col, bool value) {
    add(row, col, Sheet::Kind::Boolean).number = value ? 1 : 0;
}

void SheetBuilder::addText(int row, int col, const QString& text) {
    // The index is the text's position before it is pushed.
    add(row, col, Sheet::Kind::OwnText).text = std::uint32_t(m_sheet.m_texts.size());
    m_sheet.m_texts.push_back(text);
}

void SheetBuilder::addSharedText(int row, int col, std::uint32_t index) {
    add(row, col, Sheet::Kind::SharedText).text = index;
}

void SheetBuilder::addError(int row, int col, const QString& code) {
    add(row, col, Sheet::Kind::Error).text = std::uint32_t(m_sheet.m_texts.size());
    m_sheet.m_texts.push_back(code);
}

Sheet SheetBuilder::finish() {
    auto& cells = m_sheet.m_cells;
    if (!m_ordered) {
        const auto before = [](const Sheet::Cell& a, const Sheet::Cell& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        };
        // A stable sort keeps cells of one address in the order they were written, so the last of
        // each run is the latest.
        std::stable_sort(cells.begin(), cells.end(), before);
        // Of cells at one address the last written stands, as the spreadsheet program keeps it.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // A cell followed by one at the same address is dropped: writing 5 and then 7 to (2,2)
            // keeps only 7.
            if (i + 1 < cells.size() && cells[i + 1].row == cells[i].row &&
                cells[i + 1].col == cells[i].col)
                continue;
            cells[kept++] = cells[i];
        }
        cells.resize(kept);
    }
    cells.shrink_to_fit();
    // Once sorted, the last cell holds the highest row; columns need a scan.
    m_sheet.m_rows = cells.empty() ? 0 : int(cells.back().row);
    m_sheet.m_cols = 0;
    for (const Sheet::Cell& cell : cells)
        m_sheet.m_cols = std::max(m_sheet.m_cols, int(cell.col));
    auto& rowAt = m_sheet.m_rowAt;
    // Two more slots than rows: index 0 goes unused, and index m_rows + 1 is the end marker that
    // cell() reads for the last row.
    rowAt.assign(std::size_t(m_sheet.m_rows) + 2, 0);
    std::size_t i = 0;
    for (std::size_t r = 0; r < rowAt.size(); ++r) {
        while (i < cells.size() && cells[i].row < r)
            ++i;
        rowAt[r] = std::uint32_t(i);
    }
    // The builder's sheet is moved out, so finish() is called once.
    return std::move(m_sheet);
}

// ---------------------------------------------------------------------------------------------
// Dates and number formats

namespace {

constexpr qint64 MsPerDay = 86'400'000;
constexpr double LastSerial1900 = 2958465; // 9999-12-31

QDate epochFor(qint64 day, bool dates1904) {
    if (dates1904) return QDate(1904, 1, 1);
    // Day 60 is the fictitious 29 February 1900: days before it count from one day later.
    return day < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
}

} // namespace

std::optional<QDateTime> serialToDateTime(double serial, bool dates1904) {
    // The 1904 system counts 1462 days fewer for the same date, so its last serial is lower by
    // that much.
    const double last = dates1904 ? LastSerial1900 - 1462 : LastSerial1900;
    if (!std::isfinite(serial) || serial < 0 || serial >= last + 1) return std::nullopt;
    // Rounding to whole milliseconds before splitting off the day makes 0.99999999999 midnight of
    // day 1 rather than a time near 24:00; 1.5 gives day 1 and 43,200,000 ms, which is 1900-01-01
    // 12:00.
    qint64 ms = std::llround(serial * double(MsPerDay));
    qint64 day = ms / MsPerDay;
    ms %= MsPerDay;
    // In the 1900 system, days 59 and 60 both give 1900-02-28 and day 61 gives 1900-03-01.
    const QDate date = epochFor(day, dates1904).addDays(day);
    // A serial just below the limit can round up into year 10000, which this check catches.
    if (!date.isValid() || date.year() > 9999) return std::nullopt;
    // UTC keeps the wall clock exact, with no local daylight-saving gap to shift it.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

double dateTimeToSerial(const QDateTime& dateTime, bool dates1904) {
    qint64 day;
    if (dates1904) {
        day = QDate(1904, 1, 1).daysTo(dateTime.date());
    } else {
        day = QDate(1899, 12, 30).daysTo(dateTime.date());
        // 1900-03-01 stays 61 and 1900-02-28 becomes 59, the inverse of epochFor.
        if (day < 61) --day; // before 1 March 1900 the count skips the day that never was
    }
    return double(day) + double(dateTime.time().msecsSinceStartOfDay()) / double(MsPerDay);
}

std::optional<double> parseDateTimeText(QStringView text, bool dates1904) {
    text = text.trimmed();
    QStringView datePart;
    QStringView timePart;
    // A 'T' wins over a blank; text with neither is a time alone when it holds ':', else a date
    // alone.
    qsizetype separator = text.indexOf(u'T');
    if (separator < 0) separator = text.indexOf(u' ');
    if (separator >= 0) {
        datePart = text.left(separator);
        timePart = text.mid(separator + 1);
    } else if (text.contains(u':')) {
        timePart = text;
    } else {
        datePart = text;
    }
    // Only a '+' or '-' after the first character is taken as a zone offset: "14:30:00+02:00"
    // keeps "14:30:00", and "14:30:00Z" drops the Z.
    if (timePart.endsWith(u'Z'))
        timePart.chop(1);
    else if (const qsizetype zone =
                 std::max(timePart.lastIndexOf(u'+'), timePart.lastIndexOf(u'-'));
             zone > 0)
        timePart = timePart.left(zone);
    if (datePart.isEmpty() && timePart.isEmpty()) return std::nullopt;
    // A time alone falls on the date of day 0, 1899-12-31 or 1904-01-01, so "12:00" gives 0.5.
    const QDate date = datePart.isEmpty() ? epochFor(0, dates1904)
                                          : QDate::fromString(datePart.toString(), Qt::ISODate);
    const QTime time = timePart.isEmpty()
                           ? QTime(0, 0)
                           : QTime::fromString(timePart.toString(), Qt::ISODateWithMs);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return dateTimeToSerial(QDateTime(date, time, Qt::UTC), dates1904);
}

bool isBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// Scans left to right and answers true on the first date letter: "[Red]0.00" and "General" are not
// dates, while "[$-412]yyyy" and "[h]:mm" are.
bool isDateFormatCode(QStringView code) {
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = code[i];
        switch (c.unicode()) {
        case u'"': { // literal text
            const qsizetype close = code.indexOf(u'"', i + 1);
            // An unclosed quote or bracket answers false.
            if (close < 0) return false;
            i = close;
            break;
        }
        case u'\\': // an escaped character, "_x" a space as wide as x, "*x" x repeated
        case u'_':
        case u'*':
            // Skipping the next character keeps "\d" or "_m" from counting as a date letter.
            ++i;
            break;
        case u'[': { // colour, condition, locale; only elapsed time ([h], [mm], [ss]) is a time
            const qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0) return false;
            const QStringView inside = code.mid(i + 1, close - i - 1);
            if (!inside.isEmpty() && std::all_of(inside.begin(), inside.end(), [](QChar x) {
                    const char16_t l = x.toLower().unicode();
                    return l == u'h' || l == u'm' || l == u's';
                }))
                return true;
            i = close;
            break;
        }
        default:
            switch (c.toLower().unicode()) {
            case u'y':
            case u'm':
            case u'd':
            case u'h':
            case u's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

QString decodeEscapedText(std::string_view utf8) {
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // Text without "_x" needs no decoding.
    if (utf8.find("_x") == std::string_view::npos) return text;
    QString out;
    out.reserve(text.size());
    const auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') return int(u - u'0');
        if (u >= u'a' && u <= u'f') return int(u - u'a' + 10);
        if (u >= u'A' && u <= u'F') return int(u - u'A' + 10);
        return -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a complete _xHHHH_ with four hex digits is decoded: "A_x000D_B" gives A, a carriage
        // return and B; anything else is copied as it stands.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int code = 0;
            bool ok = true;
            for (int k = 2; k < 6 && ok; ++k) {
                const int h = hex(text[i + k]);
                ok = h >= 0;
                code = code * 16 + h;
            }
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// WorkbookReader

WorkbookReader::WorkbookReader(std::unique_ptr<Book> book) : m_book(std::move(book)) {}
// Defaulted here, where Book is a complete type, as std::unique_ptr needs in order to move and
// destroy it.
WorkbookReader::WorkbookReader(WorkbookReader&&) noexcept = default;
WorkbookReader& WorkbookReader::operator=(WorkbookReader&&) noexcept = default;
WorkbookReader::~WorkbookReader() = default;

// The first eight bytes choose the reader; the file is closed again before the format reader opens
// it by its path.
WorkbookReader WorkbookReader::open(const QString& path, const WorkbookLimits& limits) {
    QFile file(path);
    if (!file.exists()) throw WorkbookError(path, QStringLiteral("the file does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(
            path, QStringLiteral("the file cannot be opened (%1)").arg(file.errorString()));
    const QByteArray head = file.read(8);
    file.close();

    std::unique_ptr<Book> book;
    // A ZIP local header or an empty-archive record marks .xlsx; the full eight-byte compound file
    // signature marks .xls.
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        book = openXlsxFile(path, limits);
    else if (head == QByteArray(CompoundFileSignature, 8))
        book = openXlsFile(path, limits);
    else if (head.isEmpty())
        throw WorkbookError(path, QStringLiteral("the file is empty"));
    else if (head.trimmed().startsWith('<') || head.startsWith("\xEF\xBB\xBF<"))
        // Web pages and XML spreadsheets saved under a workbook's name: common from shop sites.
        throw WorkbookError(path, QStringLiteral("the file is a web page or XML file, not an "
                                                 "Excel workbook (.xlsx or .xls)"));
    else
        throw WorkbookError(path,
                            QStringLiteral("the file is not an Excel workbook (.xlsx or .xls)"));
    return WorkbookReader(std::move(book));
}

WorkbookReader WorkbookReader::openXlsxData(const QByteArray& data, const QString& name,
                                            const WorkbookLimits& limits) {
    return WorkbookReader(::openXlsxData(data, name, limits));
}

WorkbookReader WorkbookReader::openXlsData(const QByteArray& data, const QString& name,
                                           const WorkbookLimits& limits) {
    return WorkbookReader(::openXlsData(data, name, limits));
}

WorkbookReader::Format WorkbookReader::format() const {
    return m_book->format;
}

const QString& WorkbookReader::fileName() const {
    return m_book->file;
}

bool WorkbookReader::uses1904Dates() const {
    return m_book->dates1904;
}

int WorkbookReader::sheetCount() const {
    return int(m_book->sheetNames.size());
}

QString WorkbookReader::sheetName(int index) const {
    // Indexes count from 0; one out of range gives an empty name.
    if (index < 0 || index >= sheetCount()) return {};
    return m_book->sheetNames[std::size_t(index)];
}

int WorkbookReader::activeSheet() const {
    return m_book->activeSheet;
}

Sheet WorkbookReader::readSheet(int index) const {
    // The message counts from 1: index 3 of a three-sheet book reads "there is no sheet 4; the
    // workbook has 3".
    if (index < 0 || index >= sheetCount())
        throw WorkbookError(m_book->file, QStringLiteral("there is no sheet %1; the workbook "
                                                         "has %2")
                                              .arg(index + 1)
                                              .arg(sheetCount()));
    return m_book->readSheet(index);
}
