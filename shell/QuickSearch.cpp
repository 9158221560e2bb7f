/*
 * Keeps one text file per day of searched waybill numbers, one per line, read back newest first
 * and appended only with numbers not yet listed; TrimQuickSearchList keeps the search combo box
 * bounded.
 */
#include "shell/QuickSearch.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QString DayWaybillHistoryFile(const QString& homeDir, const QDate& day) {
    return homeDir + QStringLiteral("/temp/Velmorant") + day.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".tmp");
}

namespace {

QStringList readLines(const QString& path) {
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine();
        // Drops a carriage return left at the line end, so lines compare equal to typed numbers.
        if (line.endsWith('\r')) line.chop(1);
        lines << line;
    }
    return lines;
}

} // namespace

QStringList ReadDayWaybillHistory(const QString& path) {
    QStringList items;
    for (const QString& line : readLines(path))
        items.prepend(line);
    return items;
}

bool AppendDayWaybillHistory(const QString& path, const QString& number) {
    // A number already listed counts as written; the whole file is read on each call.
    if (readLines(path).contains(number)) return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) return false;
    QTextStream out(&file);
    out << number << '\n';
    return out.status() == QTextStream::Ok;
}

void TrimQuickSearchList(QComboBox* list, const QString& text) {
    // One removal per call: a list of 51 drops to 50 and then takes the new text, back to 51.
    if (list->count() > kQuickSearchListLimit) list->removeItem(0);
    if (list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) list->addItem(text);
}
