#pragma once

// Screens place their controls at fixed pixel sizes, drawn for a narrower font than the Korean
// one the program runs with. This rule fits them to the font in use: a label, a radio or check
// caption and a masked edit (dates, months, postal codes) grow until their whole text shows,
// measured with the control's own font metrics. They never shrink below the size a screen gave.
// A control grows towards the side with room, so it keeps clear of its neighbours; a control in a
// layout is left to the layout.

#include <QString>

class QHeaderView;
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

// Fits every control as it is shown and again when its text changes. Once per application;
// later calls do nothing.
void install();

} // namespace TextFit
