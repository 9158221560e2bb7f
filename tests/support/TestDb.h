#pragma once

// Statements for a test's own set-up and checks: on the data module's connection in a client test
// (ClientEnvironment), on the admin connection in a rules test (RulesEnvironment).

#include "platform/RemoteConnection.h"
#include "tests/support/TestDbConnection.h"

#include <QStringList>

inline ExecResult exec(const QString& sql, const QList<SqlValue>& params = {}) {
    return testDbConnection()->execute(sql, params);
}

// Every row of a query, its cells joined by "|".
inline QStringList rows(const QString& sql, const QList<SqlValue>& params = {}) {
    const ExecResult r = exec(sql, params);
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
