#pragma once

// The quick waybill search's history: the day's file of searched numbers that the tracking
// screen writes and the main window reads at start, and the rule that keeps the drop-down list
// short.

#include <QDate>
#include <QString>
#include <QStringList>

class QComboBox;

// The prompt the search box starts with.
inline const QString kQuickSearchPrompt = QStringLiteral("송장번호");
// The tracking screen the search shows its waybill in.
inline const QString kTrackingClass = QStringLiteral("TfLI5126");
inline const QString kTrackingFormName = QStringLiteral("fLI5126");
inline const QString kTrackingCaption = QStringLiteral("배송추적조회");
// Entries the list keeps before a search trims its oldest one.
inline constexpr int kQuickSearchListLimit = 50;

// homeDir + "/temp/Velmorant" + day as "YYYYMMDD" + ".tmp".
QString DayWaybillHistoryFile(const QString& homeDir, const QDate& day = QDate::currentDate());

// The file's lines, the last line first (the order of the drop-down list). A missing or
// unreadable file gives what could be read, without a message.
QStringList ReadDayWaybillHistory(const QString& path);

// Appends the number unless the file lists it already; creates the folder when missing. False
// when the file could not be written.
bool AppendDayWaybillHistory(const QString& path, const QString& number);

// After a search: drops the oldest entry of a list longer than the limit, then appends the text
// unless it is listed.
void TrimQuickSearchList(QComboBox* list, const QString& text);
