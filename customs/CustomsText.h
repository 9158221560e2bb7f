#pragma once

// The text functions the customs papers share: the parts of a delimited text, the first of
// several HS codes, the check of allowed characters and numbers as the
// workbooks carry them (texts in the workstation's separators).

#include "platform/Decimal.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// The parts between the delimiters, empty ones included: "a;" gives "a" and "". An empty text
// gives one empty part.
QStringList SplitByDelimiter(const QString& text, const QString& delimiter);
// The text before the first ";", or all of it.
QString FirstListItem(const QString& text);
// True when every character is a Hangul syllable, one of the allowed signs, a digit or a code
// from 'A' to 'z'; an empty text is allowed.
bool am_remove_SpecialChr(const QString& text);

namespace NumberText {
inline const QString Count = QStringLiteral("#,##0");
inline const QString Amount = QStringLiteral("#,##0.00");
inline const QString Value = QStringLiteral("#,##0.##");

// A value from the database in one of the patterns, with the locale's separators; a text that
// is no number counts as 0.
QString format(const QString& pattern, const QString& value, const QLocale& locale = QLocale());
} // namespace NumberText
