/*
 * Builds the country list's query and guards two changes with one lookup: inUse asks L111 and then
 * R003 for a row naming the code, and both checkKeyChange and remove refuse while it answers true.
 */
#include "masters/Countries.h"

#include "masters/WholeOrNothing.h"

namespace Countries {

namespace {

// True when the first result set holds any row; no result set counts as none.
bool any(RemoteConnection& db, const QString& sql, const QString& code) {
    const ExecResult r = db.execute(sql, {code});
    const ResultSet* rs = r.firstSet();
    return rs && rs->rowCount > 0;
}

} // namespace

Query listQuery(const QString& code) {
    Query q{QStringLiteral(" SELECT A.*, 0 AS COLCNT, B.CDENME AS TAKNME FROM R001 A "
                           " LEFT OUTER JOIN J104 B ON (B.JOBCDE = 'C-025' AND "
                           "B.CDEKEY = A.TAKCDE AND B.REMAR2 = 'T') "),
            {}};
    if (!code.isEmpty()) {
        q.sql += QStringLiteral(" WHERE A.GUKGAA = ? ");
        q.params << code;
    }
    return q;
}

bool inUse(RemoteConnection& db, const QString& code) {
    return any(db, QStringLiteral("SELECT 1 FROM L111 WHERE GUKGAA = ? LIMIT 1"), code) ||
           any(db, QStringLiteral("SELECT 1 FROM R003 WHERE GUKGAA = ? LIMIT 1"), code);
}

Outcome checkKeyChange(RemoteConnection& db, const QString& oldCode, const QString& newCode) {
    // A new row (no old code) or an unchanged key needs no lookup.
    if (oldCode.isEmpty() || oldCode == newCode) return {.done = true};
    try {
        if (inUse(db, oldCode)) return {.done = false, .message = kInUse};
    } catch (const DataError&) {
        return {.done = false, .message = kSaveError};
    }
    return {.done = true};
}

Outcome remove(RemoteConnection& db, const QString& code) {
    return WholeOrNothing<Outcome>(db, [&] {
        // The check comes first, so a code in use is refused before any row is deleted.
        if (inUse(db, code)) return Outcome{.done = false, .message = kInUse};
        db.execute(QStringLiteral("DELETE FROM R001 WHERE GUKGAA = ?"), {code});
        return Outcome{.done = true};
    });
}

} // namespace Countries
