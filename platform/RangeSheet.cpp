/*
 * Keeps a sheet as a grid of cells that grows on first use, each with text, a style and a touched
 * flag, plus merged ranges, column widths and row heights. Setters take references such as "B2" or
 * "B2:D4", parsed by CellRange::parse, and act on every cell in the range. writeTo hands
 * everything to a WorkbookWriter sheet, one workbook style per distinct look, and
 * SaveRangeSheet(s) write and save the file.
 */
#include "platform/RangeSheet.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace {

// "AA12" into its row and column.
std::pair<int, int> cellRef(const QString& ref) {
    // Letters count in base 26 with no zero digit: "AA12" gives col 1*26+1 = 27, row 12. A letter
    // outside A–Z, no letters, no digits, a sign or space before the digits, or a row below 1 each
    // throw.
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref.at(i).isLetter(); ++i) {
        const char16_t c = ref.at(i).toUpper().unicode();
        if (c < u'A' || c > u'Z') throw std::invalid_argument("bad cell reference");
        col = col * 26 + (c - u'A' + 1);
    }
    bool ok = false;
    const int row = ref.mid(i).toInt(&ok);
    if (col == 0 || !ok || row < 1 || i == ref.size() || !ref.at(i).isDigit())
        throw std::invalid_argument("bad cell reference: " + ref.toStdString());
    return {row, col};
}

// What tells looks apart, so each look becomes one workbook style.
auto styleKey(const CellStyle& s) {
    // -1 stands for an absent side or fill, so no fill differs from a fill of 0; the tuple
    // compares member by member, which lets it key a std::map.
    auto side = [](const std::optional<CellStyle::Border>& b) { return b ? int(*b) : -1; };
    return std::make_tuple(s.fontName, s.fontSize, s.fill ? qint64(*s.fill) : qint64(-1),
                           side(s.top), side(s.bottom), side(s.left), side(s.right), int(s.hAlign),
                           int(s.vAlign), s.numberFormat, s.quotePrefix, s.bold, s.wrap);
}
using StyleKey = decltype(styleKey(CellStyle()));

} // namespace

CellRange CellRange::parse(const QString& ref) {
    // A single cell is a range whose two ends are the same; ends are swapped as needed, so "D4:B2"
    // gives rows 2–4 and columns 2–4.
    const QStringList ends = ref.trimmed().split(u':');
    if (ends.size() > 2) throw std::invalid_argument("bad range: " + ref.toStdString());
    const auto [r1, c1] = cellRef(ends.front());
    const auto [r2, c2] = cellRef(ends.back());
    return {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
}

QString ColumnLetters(int col) {
    // 28 gives (27)%26 = 1 → "B", then col (27)/26 = 1 gives "A", so "AB"; 0 or less gives an
    // empty string.
    QString letters;
    for (; col > 0; col = (col - 1) / 26)
        letters.prepend(QChar(u'A' + (col - 1) % 26));
    return letters;
}

RangeSheet::Cell& RangeSheet::cell(int row, int col) {
    // Grows the rows and that row's columns so the 1-based position exists; callers pass row and
    // col of at least 1, which edgeOf checks for its neighbours.
    if (size_t(row) > m_cells.size()) m_cells.resize(size_t(row));
    std::vector<Cell>& cells = m_cells[size_t(row) - 1];
    if (size_t(col) > cells.size()) cells.resize(size_t(col));
    return cells[size_t(col) - 1];
}

const RangeSheet::Cell* RangeSheet::find(int row, int col) const {
    if (row < 1 || col < 1 || size_t(row) > m_cells.size()) return nullptr;
    const std::vector<Cell>& cells = m_cells[size_t(row) - 1];
    return size_t(col) > cells.size() ? nullptr : &cells[size_t(col) - 1];
}

template <typename F> void RangeSheet::each(const CellRange& range, F f) {
    // Goes through cell, so styling a range fills the grid out to its last row and column.
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        for (int c = range.firstCol; c <= range.lastCol; ++c)
            f(cell(r, c));
}

void RangeSheet::setValue(int row, int col, const QString& text) {
    Cell& c = cell(row, col);
    // A leading apostrophe is kept out of the text and becomes the quote prefix: "'007" stores
    // "007".
    if (text.startsWith(u'\'')) {
        c.text = text.mid(1);
        c.style.quotePrefix = true;
        c.touched = true;
    } else {
        c.text = text;
    }
    // As the spreadsheet program does when a value with a line feed is put in: the cell wraps,
    // so the second line shows.
    if (text.contains(u'\n')) {
        c.style.wrap = true;
        c.touched = true;
    }
}

void RangeSheet::setValue(const QString& ref, const QString& text) {
    const CellRange r = CellRange::parse(ref);
    for (int row = r.firstRow; row <= r.lastRow; ++row)
        for (int col = r.firstCol; col <= r.lastCol; ++col)
            setValue(row, col, text);
}

void RangeSheet::setFont(const QString& ref, const QString& name, double size) {
    each(CellRange::parse(ref), [&](Cell& c) {
        c.style.fontName = name;
        c.style.fontSize = size;
        c.touched = true;
    });
}

void RangeSheet::setFontSize(const QString& ref, double size) {
    each(CellRange::parse(ref), [&](Cell& c) {
        c.style.fontSize = size;
        c.touched = true;
    });
}

void RangeSheet::setBold(const QString& ref) {
    each(CellRange::parse(ref), [&](Cell& c) {
        c.style.bold = true;
        c.touched = true;
    });
}

void RangeSheet::setFill(const QString& ref, std::uint32_t rgb) {
    each(CellRange::parse(ref), [&](Cell& c) {
        c.style.fill = rgb;
        c.touched = true;
    });
}

void RangeSheet::edgeOf(int row, int col, Edge edge) {
    // The line between two cells belongs to both: the neighbour shows it from its side.
    const auto thin = CellStyle::Border::Thin;
    auto set = [&](int r, int c, std::optional<CellStyle::Border> CellStyle::*side) {
        // Row 0 or column 0 lies outside the sheet, so an edge on the first row or column has no
        // neighbour to mark.
        if (r < 1 || c < 1) return;
        Cell& target = cell(r, c);
        target.style.*side = thin;
        target.touched = true;
    };
    switch (edge) {
    case Edge::Top:
        set(row, col, &CellStyle::top);
        set(row - 1, col, &CellStyle::bottom);
        break;
    case Edge::Bottom:
        set(row, col, &CellStyle::bottom);
        set(row + 1, col, &CellStyle::top);
        break;
    case Edge::Left:
        set(row, col, &CellStyle::left);
        set(row, col - 1, &CellStyle::right);
        break;
    case Edge::Right:
        set(row, col, &CellStyle::right);
        set(row, col + 1, &CellStyle::left);
        break;
    }
}

void RangeSheet::setEdge(const QString& ref, Edge edge) {
    const CellRange r = CellRange::parse(ref);
    switch (edge) {
    case Edge::Top:
    case Edge::Bottom:
        // Only the cells along that side are marked, plus their neighbours: a bottom edge on
        // "B2:D4" sets bottom on B4, C4, D4 and top on B5, C5, D5.
        for (int c = r.firstCol; c <= r.lastCol; ++c)
            edgeOf(edge == Edge::Top ? r.firstRow : r.lastRow, c, edge);
        break;
    case Edge::Left:
    case Edge::Right:
        for (int row = r.firstRow; row <= r.lastRow; ++row)
            edgeOf(row, edge == Edge::Left ? r.firstCol : r.lastCol, edge);
        break;
    }
}

void RangeSheet::setAllLines(const QString& ref) {
    const CellRange r = CellRange::parse(ref);
    // Each shared line is set from both of its cells; the second time leaves the same thin border.
    for (int row = r.firstRow; row <= r.lastRow; ++row)
        for (int col = r.firstCol; col <= r.lastCol; ++col)
            for (Edge e : {Edge::Top, Edge::Bottom, Edge::Left, Edge::Right})
                edgeOf(row, col, e);
}

void RangeSheet::merge(const QString& ref) {
    m_merges.push_back(CellRange::parse(ref));
}

void RangeSheet::setColumnWidth(int firstCol, int lastCol, double width) {
    for (int c = firstCol; c <= lastCol; ++c)
        m_widths[c] = width;
}

void RangeSheet::setRowHeight(int firstRow, int lastRow, double points) {
    for (int r = firstRow; r <= lastRow; ++r)
        m_heights[r] = points;
}

void RangeSheet::setAlignment(const QString& ref, CellStyle::HAlign h, CellStyle::VAlign v) {
    each(CellRange::parse(ref), [&](Cell& c) {
        c.style.hAlign = h;
        c.style.vAlign = v;
        c.touched = true;
    });
}

void RangeSheet::setTextFormat(const QString& ref) {
    each(CellRange::parse(ref), [&](Cell& c) {
        // "@" is the spreadsheet's text number format, so values such as long digit strings stay
        // as typed.
        c.style.numberFormat = QStringLiteral("@");
        c.touched = true;
    });
}

QString RangeSheet::text(int row, int col) const {
    for (const CellRange& m : m_merges)
        if (m.contains(row, col) && (row != m.firstRow || col != m.firstCol)) return {};
    const Cell* c = find(row, col);
    return c ? c->text : QString();
}

void RangeSheet::writeTo(WorkbookWriter& book) const {
    WorkbookWriter::Sheet sheet = book.addSheet(m_name);
    std::map<StyleKey, WorkbookWriter::Style> styles;
    auto styleOf = [&](const CellStyle& look) {
        StyleKey key = styleKey(look);
        auto it = styles.find(key);
        // Each distinct look is added to the workbook once and reused by every cell that has it.
        if (it == styles.end()) it = styles.emplace(std::move(key), book.addStyle(look)).first;
        return it->second;
    };
    for (const auto& [col, width] : m_widths)
        sheet.setColumnWidth(col, width);
    for (const auto& [row, height] : m_heights)
        sheet.setRowHeight(row, height);
    auto inMerge = [this](int row, int col) {
        for (const CellRange& m : m_merges)
            if (m.contains(row, col)) return true;
        return false;
    };
    for (size_t r = 0; r < m_cells.size(); ++r)
        for (size_t col = 0; col < m_cells[r].size(); ++col) {
            const Cell& c = m_cells[r][col];
            if (c.text.isEmpty() && !c.touched) continue;
            // Cells inside a merge are left to the merge loop below, which writes the top-left
            // cell's text over the whole range.
            if (!m_merges.empty() && inMerge(int(r) + 1, int(col) + 1)) continue;
            sheet.writeText(int(r) + 1, int(col) + 1, c.text, styleOf(c.style));
        }
    for (const CellRange& m : m_merges) {
        const Cell blank;
        const Cell* first = find(m.firstRow, m.firstCol);
        // A merge over cells never touched is still written, with a blank cell's empty text and
        // default look.
        const Cell& head = first ? *first : blank;
        sheet.mergeRange(m.firstRow, m.firstCol, m.lastRow, m.lastCol, head.text,
                         styleOf(head.style));
        // The merge wrote its other cells in the first one's look; each keeps its own borders.
        for (int r = m.firstRow; r <= m.lastRow; ++r)
            for (int col = m.firstCol; col <= m.lastCol; ++col) {
                if (r == m.firstRow && col == m.firstCol) continue;
                const Cell* other = find(r, col);
                // Only cells with a style of their own are rewritten, with empty text; the others
                // keep the first cell's look.
                if (other && other->touched)
                    sheet.writeText(r, col, QString(), styleOf(other->style));
            }
    }
}

void SaveRangeSheets(const QString& path, const std::vector<const RangeSheet*>& sheets) {
    WorkbookWriter book(path);
    for (const RangeSheet* s : sheets)
        s->writeTo(book);
    // An empty sheet named "Sheet1" is added after the given ones, and is the only sheet when the
    // list is empty.
    book.addSheet(QStringLiteral("Sheet1"));
    book.save();
}

void SaveRangeSheet(const QString& path, const RangeSheet& sheet) {
    WorkbookWriter book(path);
    sheet.writeTo(book);
    book.save();
}
