#pragma once

// Screens place their controls at fixed pixel sizes, drawn for a narrower font than the Korean
// one the program runs with. This rule fits them to the font in use: a label, a radio or check
// caption and a masked edit (dates, months, postal codes) grow until their whole text shows,
// measured with the control's own font metrics. They never shrink below the size a screen gave.
// A control grows towards the side with room, so it keeps clear of its neighbours; a control in a
// layout is left to the layout.

#include <QString>

#include <functional>

class QAbstractItemView;
class QHeaderView;
class QModelIndex;
class QTableView;
class QWidget;

namespace TextFit {

// Pixels the control lacks to show its whole text; 0 when it shows it, or is not of a kind that
// carries one line of text (a word-wrapped label, a picture, a free-text edit).
int missingWidth(const QWidget* control);
// The text the control is measured by (a masked edit's full template).
QString shownText(const QWidget* control);
// Grows the control by what it lacks. True when it grew.
bool fit(QWidget* control);

// A list column's width: the width a screen gave it, or wider when its heading needs more in the
// header's font. A width of 0 (a hidden column) stays 0.
int columnWidth(const QHeaderView& header, const QString& heading, int width);

// A cell text that reads as a code, a number, an amount or a date ("100011", "QX00041",
// "2026-12-15", "1,234.50", "010-1234-5678"): words of Latin letters, digits and their marks,
// each with a digit. Names, addresses and other free texts are not.
bool isValueText(const QString& text);
// The width a list cell needs to show its whole text, in the cell's font, as the view draws it.
int cellWidth(const QAbstractItemView& view, const QModelIndex& index);
// The rows of a list's first page, the ones whose values size its columns.
constexpr int kFirstPageRows = 100;
// Widens the shown columns of a list that hold codes, numbers, dates or amounts until the widest
// value of the first page shows whole; a column of free texts keeps its width and ends a long
// text in "…". isValueColumn names the columns the list knows to hold such values; the others
// are judged by their texts (every text of the page a value). Never narrows a column.
void fitValueColumns(QTableView& view, const std::function<bool(int column)>& isValueColumn = {});

// Fits every control as it is shown and again when its text changes. Once per application;
// later calls do nothing.
void install();

} // namespace TextFit
