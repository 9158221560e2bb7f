#pragma once

// A Decimal in a display pattern of the kind the screens and workbooks give their numbers:
// "#,##0", "#,##0.##", "#,##0.00", "#,0.000", "#,#". Exact: the value is rounded as a decimal,
// never through a double, so 1234.565 in "#,##0.00" is "1,234.57".
//
// - A "," anywhere in the integer part groups the digits by three with ",".
// - The "0"s before the point are the least integer digits; with none, a zero integer part is
//   left out ("#,#" shows 0 as "", "#.##" shows 0.5 as ".5").
// - Behind the point, "0" is a digit always shown and "#" one shown when it is not a trailing
//   zero; the value is rounded half away from zero to that many decimals.
// - "-" stands before a value that is below zero after rounding.
// - An empty pattern gives the value's plain text without trailing zeros.
// The point is always "." and the group mark ",", whatever the locale.

#include "platform/Decimal.h"

#include <QString>

QString FormatDecimal(const QString& pattern, const Decimal& value);

class QLocale;

// The same text with the locale's decimal point and group mark in place of "." and ",", as a
// workstation shows numbers.
QString FormatDecimal(const QString& pattern, const Decimal& value, const QLocale& locale);
