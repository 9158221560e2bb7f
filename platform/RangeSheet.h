#pragma once

// A worksheet written the way a spreadsheet program is driven through ranges: values, fonts,
// fills, borders, merges, widths, heights, alignment and the text format are recorded in the
// order they are given and resolved per cell when the sheet is written, so a later operation
// wins over an earlier one on the cells they share. Every value is a text cell; an empty text
// leaves the cell blank. Ranges are addressed as the spreadsheet does ("A1", "A5:AA6"); rows and
// columns count from 1.

#include "platform/WorkbookWriter.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

struct CellRange {
    int firstRow = 1, firstCol = 1, lastRow = 1, lastCol = 1;

    // "B3" or "A5:AA6"; std::invalid_argument on anything else.
    static CellRange parse(const QString& ref);
    bool contains(int row, int col) const {
        return firstRow <= row && row <= lastRow && firstCol <= col && col <= lastCol;
    }
};

// The column's letters: 1 gives "A", 27 "AA".
QString ColumnLetters(int col);

class RangeSheet {
public:
    enum class Edge { Top, Bottom, Left, Right };

    explicit RangeSheet(const QString& name) : m_name(name) {}
    const QString& name() const { return m_name; }

    // A text of "'" first keeps the rest as text under the spreadsheet's text mark; a text with a
    // line feed wraps.
    void setValue(int row, int col, const QString& text);
    void setValue(const QString& ref, const QString& text);
    void setFont(const QString& ref, const QString& name, double size);
    void setFontSize(const QString& ref, double size);
    void setBold(const QString& ref);
    void setFill(const QString& ref, std::uint32_t rgb);
    // A thin line along one side of the range's outline; the neighbouring cells share it.
    void setEdge(const QString& ref, Edge edge);
    // Thin lines on every edge and every inner line of the range.
    void setAllLines(const QString& ref);
    // The first cell's text stays; the others' is dropped.
    void merge(const QString& ref);
    void setColumnWidth(int firstCol, int lastCol, double width);
    void setRowHeight(int firstRow, int lastRow, double points);
    void setAlignment(const QString& ref, CellStyle::HAlign h, CellStyle::VAlign v);
    // The number format "@": the cells show what they hold as text.
    void setTextFormat(const QString& ref);

    // Resolves the operations and writes the sheet into the workbook.
    void writeTo(WorkbookWriter& book) const;

    // The text a cell holds once merges are resolved; "" for a blank one.
    QString text(int row, int col) const;

private:
    struct Cell {
        QString text;
        CellStyle style;
        bool touched = false; // has a look of its own, so it is written even when blank
    };
    Cell& cell(int row, int col);
    const Cell* find(int row, int col) const;
    template <typename F> void each(const CellRange& range, F f);
    void edgeOf(int row, int col, Edge edge);

    QString m_name;
    // By row, then column, from 0; grown as cells are touched.
    std::vector<std::vector<Cell>> m_cells;
    std::vector<CellRange> m_merges;
    std::map<int, double> m_widths;
    std::map<int, double> m_heights;
};

// Writes sheets into one workbook as the late-bound way leaves it: the named sheets first, the
// first one active, then one empty "Sheet1".
void SaveRangeSheets(const QString& path, const std::vector<const RangeSheet*>& sheets);
// Writes one sheet as the only one of its workbook, as a workbook made from the single-worksheet
// template leaves it.
void SaveRangeSheet(const QString& path, const RangeSheet& sheet);
