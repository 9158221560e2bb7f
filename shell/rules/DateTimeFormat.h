#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The process-wide date settings the data module sets at start: every date the client formats or
// parses "with the process defaults" uses these.
namespace ProcessDateSettings {
inline constexpr QChar DateSeparator = u'-';
inline const QString ShortDateFormat = QStringLiteral("yyyy-mm-dd");
QString FormatShortDate(const QDate& date); // 2024-01-31
QDate ParseShortDate(const QString& text);  // invalid when the text is not such a date
} // namespace ProcessDateSettings

// Formats by the classic date-time pattern rules: letters in either case; y/yy two-digit year,
// yyy/yyyy four digits; m/mm month (minutes when it follows an hour: "HH:MM", "hhmm"); mmm/mmmm
// month names; d/dd day, ddd/dddd day names, ddddd the short date; h/hh hour; n/nn minutes; s/ss
// seconds; z/zzz milliseconds; t/tt time; c date and time; am/pm and a/p switch to 12 hours;
// "/" and ":" are the date and time separators; text in single or double quotes is copied;
// any other character is copied as it is.
QString FormatDateTime(const QString& pattern, const QDateTime& when);
