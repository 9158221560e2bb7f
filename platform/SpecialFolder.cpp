/*
 * Knows only the desktop number: asks Qt for the user's desktop, adds a trailing slash, then
 * converts separators.
 */
#include "platform/SpecialFolder.h"

#include <QDir>
#include <QStandardPaths>

QString SpecialFolderPath(int folder) {
    if (folder != kDesktopFolder) return {};
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (path.isEmpty()) return {};
    return QDir::toNativeSeparators(path.endsWith(u'/') ? path : path + u'/');
}
