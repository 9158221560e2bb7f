#pragma once

// Screens place their controls at fixed pixel sizes, drawn for a narrower font than the Korean
// one the program runs with. This rule fits them to the font in use: a label, a radio or check
// caption and a masked edit (dates, months, postal codes) grow until their whole text shows,
// measured with the control's own font metrics. They never shrink below the size a screen gave.
// A control grows towards the side with room, so it keeps clear of its neighbours; a control in a
// layout is left to the layout.

#include <QFont>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QAbstractItemView;
class QHeaderView;
class QLineEdit;
class QModelIndex;
class QTableView;
class QWidget;

namespace TextFit {

// Pixels the control lacks to show its whole text; 0 when it shows it, or is not of a kind that
// carries one line of text (a word-wrapped label, a picture, a free-text edit).
int missingWidth(const QWidget* control);
// The text the control is measured by (a masked edit's full template).
QString shownText(const QWidget* control);
// Whether a line edit's text is wider than the room it shows text in, whatever the text.
bool cutsText(const QLineEdit* edit);
// Grows the control by what it lacks. True when it grew.
bool fit(QWidget* control);

// A list column's width: the width a screen gave it, or wider when its heading needs more in the
// header's font. A width of 0 (a hidden column) stays 0.
int columnWidth(const QHeaderView& header, const QString& heading, int width);

// A cell text that reads as a code, a number, an amount or a date ("100011", "QX00041",
// "2026-12-15", "1,234.50", "010-1234-5678"): words of Latin letters, digits and their marks,
// each with a digit. Names, addresses and other free texts are not.
bool isValueText(QStringView text);
// The width a list cell needs to show its whole text, in the cell's font, as the view draws it.
int cellWidth(const QAbstractItemView& view, const QModelIndex& index);

// Finds, in one pass over a column's texts, the ones that may take the most room, without shaping
// each: a text counts the advances of its characters, read from a table made once for the font.
// Only the texts found are then measured as their cells show them, so a column of thousands of
// rows costs a few measures.
class WidestValue {
public:
    // What a column holds, which says how its texts are compared.
    enum class Column {
        Judged,  // codes or free texts: every text must read as a value (isValueText)
        Codes,   // codes whatever they read, each counted by its characters' advances
        Numbers, // numbers a cell shows as they are or through a picture that rounds, groups
                 // and pads them: every text whose form no other text's form outdoes is kept
        Uniform, // texts of one form (dates): the longest is the widest
    };
    explicit WidestValue(const QFont& font);
    void begin(Column kind);
    // False once a judged column shows a free text: it keeps its width.
    bool add(QStringView text, int row);
    // The rows to measure: the widest value's, or for numbers the few that may show widest.
    // None for an empty column or a column of free texts.
    std::vector<int> rows() const;

    // What decides how wide a number shows, whichever way its cell shows it: one count a byte
    // (its sign, places before the point without and with leading zeros, group separators,
    // decimals without and with trailing zeros, below how many decimals rounding carries it into
    // one more place), the decimals it keeps rounded to 1, 2 .. 8 places, and its characters'
    // advances in 1/64 pixel. A form no smaller in every count shows at least as wide.
    struct NumberForm {
        quint64 counts = 0;
        quint64 rounded = 0;
        qint32 advance = 0;
    };

private:
    NumberForm numberForm(QStringView text) const;
    qint32 advanceOf(QStringView text) const;
    void addNumber(const NumberForm& form, int row);

    std::array<qreal, 128> m_advance{};
    std::array<qint32, 128> m_units{};
    bool m_figuresAlike = false; // the font's digits share one advance
    qreal m_wide = 0;
    Column m_kind = Column::Judged;
    bool m_free = false;
    qreal m_best = -1;
    int m_row = -1;
    // The numbers' forms no other form outdoes, each with the first row that has it.
    std::vector<std::pair<NumberForm, int>> m_numbers;
    size_t m_outdoing = 0; // the kept form that outdid the last text outdone
};

// Widens the shown columns of a list that hold codes, numbers, dates or amounts until the widest
// value of rows firstRow to lastRow (all rows when -1) shows whole; a column of free texts keeps
// its width and ends a long text in "…". isValueColumn names the columns the list knows to hold
// numbers; the others are judged by their texts (every text a value). Never narrows a column.
void fitValueColumns(QTableView& view, const std::function<bool(int column)>& isValueColumn = {},
                     int firstRow = 0, int lastRow = -1);
// Widens the column to show the cells of the rows whole; never narrows it.
void widenToCells(QTableView& view, int column, const std::vector<int>& rows);

// Fits every control as it is shown and again when its text changes. Once per application;
// later calls do nothing.
void install();

} // namespace TextFit
