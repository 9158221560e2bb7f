#pragma once

// Statements for a test's own set-up and checks, on the data module's connection.

#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "tests/support/QueryRows.h"

#include <QStringList>

inline ExecResult exec(const QString& sql, const QList<SqlValue>& params = {}) {
    return fKDM->db.execute(sql, params);
}

// Every row of a query, its cells joined by "|".
inline QStringList rows(const QString& sql, const QList<SqlValue>& params = {}) {
    return queryRows(fKDM->db, sql, params);
}
