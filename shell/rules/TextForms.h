#pragma once

// Phone numbers, spreadsheet column letters and the EMS item text: plain functions of values.

#include "platform/Decimal.h"

#include <QString>

namespace TextForms {

// Drops "/", ".", ",", " ", ":" and "-" and puts a leading "0" where there is none.
QString cleanPhoneNumber(const QString& number);
// The dash forms of 8 ("1588-1234"), 9, 10 and 11 digits; `original` for other lengths.
QString dashedPhoneNumber(const QString& number, const QString& original);
// The dash forms of 9, 10 and 11 digits; the number itself for other lengths.
QString dashedPhoneNumber(const QString& number);
// The last eight characters.
QString phoneTail(const QString& number);

// Spreadsheet column letters: 1 to 702 ("A" to "ZZ"); "" outside that range.
QString columnLetters(int column);
// "A" 1 to "ZZ" 702; 0 for "", a letter that is no capital counts 0.
int columnNumber(const QString& letters);

bool isEnglish(const QString& text);
// True when every character may go on an EMS declaration: letters, digits, "." and the symbols.
bool isEmsItemText(const QString& text);

// The text of a number edit or a grid cell as an exact number: "," and blanks skipped, 0 for a
// text that is no number.
Decimal NumberOf(const QString& text);

} // namespace TextForms
