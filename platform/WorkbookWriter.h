#pragma once

// Writes .xlsx workbooks through libxlsxwriter: sheets, styles, widths, heights, merges and
// text, number and date cells. Rows and columns count from 1, as WorkbookReader counts them.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

// A workbook that could not be written. message() is libxlsxwriter's own text for the failure
// (or the system's, when the finished file cannot be moved into place).
class WorkbookWriteError : public std::runtime_error {
public:
    explicit WorkbookWriteError(const QString& message);

    // The name this error goes by in messages to the user.
    static QString typeName() { return QStringLiteral("WorkbookWriteError"); }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// How a cell looks. Colours are 0xRRGGBB; 0x000000 is black.
struct CellStyle {
    enum class Border {
        None,
        Thin,
        Medium,
        Dashed,
        Dotted,
        Thick,
        Double,
        Hair,
        MediumDashed,
        DashDot,
        MediumDashDot,
        DashDotDot,
        MediumDashDotDot,
        SlantDashDot,
    };
    enum class HAlign { General, Left, Center, Right };
    enum class VAlign { Bottom, Top, Center };

    QString fontName; // empty: the workbook's default font
    double fontSize = 0;
    std::optional<std::uint32_t> fontColor;
    bool bold = false;
    std::optional<std::uint32_t> fill; // a solid fill of this colour
    Border border = Border::None;      // the same on all four sides
    // One side each; a side set here wins over border.
    std::optional<Border> top, bottom, left, right;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    QString numberFormat; // an Excel format such as "#,##0.00" or "yyyy-mm-dd"
    // The spreadsheet's text mark ("'" typed before a value): the cell keeps what it holds as
    // text, leading zeros and all, even when it is edited.
    bool quotePrefix = false;
};

class WorkbookWriter {
public:
    struct Options {
        // libxlsxwriter's constant-memory mode: each row goes to disk when a later row is
        // started, so large sheets must be written row by row, top to bottom, and a cell of an
        // earlier row can no longer be written.
        bool constantMemory = false;
    };

    // A style added to the workbook; an empty handle is the default look.
    class Style {
    public:
        Style() : m_format(nullptr) {}

    private:
        friend class WorkbookWriter;
        explicit Style(lxw_format* format) : m_format(format) {}
        lxw_format* m_format;
    };

    class Sheet {
    public:
        void setColumnWidth(int col, double width);
        void setColumnWidths(int firstCol, int lastCol, double width);
        void setRowHeight(int row, double points);
        void writeText(int row, int col, const QString& text, Style style = {});
        void writeNumber(int row, int col, double number, Style style = {});
        // A date and time cell; the style should carry a date format, or the cell shows the
        // serial number.
        void writeDateTime(int row, int col, const QDateTime& dateTime, Style style = {});
        void mergeRange(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text,
                        Style style = {});

    private:
        friend class WorkbookWriter;
        explicit Sheet(lxw_worksheet* sheet) : m_sheet(sheet) {}
        lxw_worksheet* m_sheet;
    };

    // Prepares a workbook to be saved to target. Nothing is written before save().
    explicit WorkbookWriter(const QString& target);
    WorkbookWriter(const QString& target, Options options);
    // A workbook never saved is discarded and leaves no file.
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Sheets keep the order they are added in. Excel's rules on names apply (at most 31
    // characters, none of []:*?/\, unique).
    Sheet addSheet(const QString& name);
    Style addStyle(const CellStyle& style);

    // Writes the workbook to a temporary file beside the target and then renames it to the
    // target, replacing an older file, so a failure never leaves a partial workbook under the
    // target's name. The writer is spent afterwards, saved or not.
    void save();

    const QString& target() const { return m_target; }

private:
    lxw_workbook* openBook() const;

    QString m_target;
    QString m_temp; // where libxlsxwriter writes before the rename
    lxw_workbook* m_book = nullptr;
    bool m_quoted = false; // some style carries the quote prefix
};
