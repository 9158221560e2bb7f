#pragma once

// Every row of a query on a connection, its cells joined by "|": the tests' way to compare what
// was stored.

#include "platform/RemoteConnection.h"

#include <QStringList>

inline QStringList queryRows(RemoteConnection& connection, const QString& sql,
                             const QList<SqlValue>& params = {}) {
    const ExecResult r = connection.execute(sql, params);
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
