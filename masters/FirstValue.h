#pragma once

// The first value a statement answers, for the masters' counts and single look-ups.

#include "platform/RemoteConnection.h"

namespace Masters {

inline QString firstValue(RemoteConnection& db, const QString& sql,
                          const QList<SqlValue>& params = {}) {
    const ExecResult r = db.execute(sql, params);
    const ResultSet* rs = r.firstSet();
    return rs && rs->rowCount > 0 ? rs->cell(0, 0) : QString();
}

inline int countOf(RemoteConnection& db, const QString& sql, const QList<SqlValue>& params) {
    return firstValue(db, sql, params).toInt();
}

} // namespace Masters
