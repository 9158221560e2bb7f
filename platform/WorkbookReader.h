#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// A workbook that cannot be read: not a workbook at all, damaged, protected by a password, or
// beyond the limits below. message() names the file and the problem.
class WorkbookError : public std::runtime_error {
public:
    WorkbookError(const QString& file, const QString& problem);

    const QString& file() const { return m_file; }
    const QString& problem() const { return m_problem; }
    QString message() const { return m_file + QStringLiteral(": ") + m_problem; }

private:
    QString m_file;
    QString m_problem;
};

// One cell as the spreadsheet program last saved it. A formula cell holds its stored result
// (text, number, date, Boolean or error); a formula whose result was never stored reads Empty.
struct CellValue {
    enum class Type {
        Empty,
        Text,
        Number,
        Date, // a number shown through a date or time format
        Boolean,
        Error, // #DIV/0!, #N/A ...
    };

    Type type = Type::Empty;
    QString text;       // Text: the text; Error: the error code; otherwise empty
    double number = 0;  // Number; Date: the day number (serial) in the workbook's date system;
                        // Boolean: 1 or 0
    QDateTime dateTime; // Date only: the wall-clock date and time, to the millisecond, in UTC so
                        // that no daylight-saving rule moves it

    bool isEmpty() const { return type == Type::Empty; }
};

// Bounds on what one workbook may make us read and hold, so a damaged or hostile file ends in a
// WorkbookError instead of exhausting memory. The defaults are far above any real order sheet
// (50,000 rows of 40 columns is 2 million cells and some 80 MB of sheet XML).
struct WorkbookLimits {
    std::int64_t maxPartBytes = 256ll << 20; // .xlsx: uncompressed bytes of any one part
    std::int64_t maxFileBytes = 512ll << 20; // .xls: the whole file
    std::int64_t maxCells = 10'000'000;      // cells holding a value in one sheet
    std::int64_t maxStrings = 10'000'000;    // entries of the shared-string table
};

// One sheet, read whole into memory. Rows and columns count from 1 as the sheet shows them
// (A1 is row 1, column 1).
class Sheet {
public:
    const QString& name() const { return m_name; }
    // The last row and column that hold a value (0 for an empty sheet). Formatted but empty
    // cells do not count, and neither does the sheet's own claim of its size.
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Any address may be asked; one outside the sheet, or below 1, reads Empty.
    CellValue cell(int row, int col) const;

private:
    friend class SheetBuilder;

    enum class Kind : std::uint8_t { Number, Date, Boolean, SharedText, OwnText, Error };
    struct Cell {
        std::uint32_t row;
        std::uint16_t col;
        Kind kind;
        union {
            double number;      // Number, Date, Boolean
            std::uint32_t text; // index into the shared or the sheet's own texts
        };
    };

    QString m_name;
    int m_rows = 0;
    int m_cols = 0;
    bool m_dates1904 = false;
    std::vector<Cell> m_cells;          // ordered by row, then column
    std::vector<std::uint32_t> m_rowAt; // m_rowAt[r] is the first cell of row r; size rows + 2
    std::vector<QString> m_texts;       // inline texts and error codes
    std::shared_ptr<const std::vector<QString>> m_sharedTexts;
};

// Reads .xlsx (Office Open XML) and .xls (Excel 97-2003) workbooks, told apart by their content,
// not their name. Nothing is ever written.
//
// .xlsx: shared and inline strings (rich text runs joined, phonetic guides left out), stored
// formula results, numbers, Booleans, errors, dates recognised from their number format, the 1904
// date system, cells and rows without an address, any namespace prefix on the elements.
//
// .xls (Excel 97-2003, BIFF8), read by our own code: shared and in-cell strings (formatting runs
// and phonetic guides left out), numbers, Booleans, errors, stored formula results, dates
// recognised from their number format, the 1904 date system. Hidden sheets are listed; chart,
// macro and module sheets are not. Excel 5.0/95 and older files are refused. Every length,
// offset and index in the file is checked before it is used, so a damaged or deliberately
// malformed file ends in a WorkbookError.
//
// Every failure, including a sheet that turns out damaged when it is read, is a WorkbookError.
class WorkbookReader {
public:
    enum class Format { Xlsx, Xls };
    class Book; // what each format implements

    static WorkbookReader open(const QString& path, const WorkbookLimits& limits = {});
    // An .xlsx workbook held in memory; `name` stands for the file in messages.
    static WorkbookReader openXlsxData(const QByteArray& data, const QString& name,
                                       const WorkbookLimits& limits = {});
    // The same for an .xls workbook.
    static WorkbookReader openXlsData(const QByteArray& data, const QString& name,
                                      const WorkbookLimits& limits = {});

    WorkbookReader(WorkbookReader&&) noexcept;
    WorkbookReader& operator=(WorkbookReader&&) noexcept;
    ~WorkbookReader();

    Format format() const;
    const QString& fileName() const;
    bool uses1904Dates() const;

    int sheetCount() const;             // at least 1: a workbook without sheets does not open
    QString sheetName(int index) const; // index from 0, in tab order
    // The sheet that was selected when the file was saved (0 when the file does not say).
    int activeSheet() const;

    // Reads and parses the sheet each time it is called: keep the result.
    Sheet readSheet(int index) const;
    Sheet readActiveSheet() const { return readSheet(activeSheet()); }

private:
    explicit WorkbookReader(std::unique_ptr<Book> book);
    std::unique_ptr<Book> m_book;
};
