/*
 * Looks up a ResultSet column by name, ignoring case; the first match wins.
 */
#include "platform/ResultSet.h"

int ResultSet::columnIndex(const QString& name) const {
    for (int i = 0; i < columnNames.size(); ++i)
        if (columnNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
