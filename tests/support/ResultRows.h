#pragma once

// The rows of a statement's first result as texts, for a test's checks.

#include "platform/RemoteConnection.h"

#include <QStringList>

// Every row, its cells joined by "|".
inline QStringList resultRows(const ExecResult& r) {
    QStringList out;
    if (r.resultSets.empty()) return out;
    const ResultSet& rs = r.resultSets.front();
    for (int row = 0; row < rs.rowCount; ++row) {
        QStringList cells;
        for (int col = 0; col < rs.columnCount(); ++col)
            cells << rs.cell(row, col);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
