/*
 * Reads the department tree and derives each row's parent from the codes alone. Also applies the
 * insert, update and delete of I102, each wrapped in WholeOrNothing so the checks and the write
 * run as one unit. readTree hands the rows to place, which relies on them arriving in code order
 * as the tree statement sorts them. companyName supplies the root's text separately. The local
 * countOf reads the first cell of the first result as an int, and gives 0 when there is no row.
 */
#include "masters/Departments.h"

#include "masters/WholeOrNothing.h"
#include "platform/RemoteConnection.h"

#include <array>

namespace Departments {

namespace {

int countOf(RemoteConnection& db, const QString& sql, const QList<SqlValue>& params) {
    const ExecResult r = db.execute(sql, params);
    const ResultSet* rs = r.firstSet();
    return rs && rs->rowCount > 0 ? rs->cell(0, 0).toInt() : 0;
}

std::array<QString, 4> segments(const QString& code) {
    // mid past the end of the string gives an empty string, so '10102' splits into '101', '02', ''
    // and ''.
    return {code.mid(0, 3), code.mid(3, 2), code.mid(5, 2), code.mid(7, 2)};
}

} // namespace

bool isFixedCode(const QString& code) {
    return code == QLatin1String("701") || code == QLatin1String("102") ||
           code == QLatin1String("103");
}

QString nodeText(const QString& code, const QString& name) {
    return code + QStringLiteral("-[ ") + name + QStringLiteral(" ]");
}

void place(QList<Department>& rows) {
    std::array<QString, 4> previous;
    std::array<int, 4> last = {-1, -1, -1, -1}; // the last row placed on levels 1 to 4
    for (int i = 0; i < rows.size(); ++i) {
        const std::array<QString, 4> s = segments(rows[i].code);
        int level = 4; // no segment differs: under the level-4 row
        // The first segment that differs from the previous row's sets the level. Worked example:
        // after '101' comes '10101'; segment 1 differs ('01' against ''), so the level is 1 and
        // the parent is last[0], the '101' row.
        for (int k = 0; k < 4; ++k)
            if (s[k] != previous[k]) {
                level = k;
                break;
            }
        // A level-0 row hangs under the root. A deeper row with no row yet placed one level up
        // also gets -1 and hangs under the root.
        rows[i].parent = level == 0 ? -1 : last[level - 1];
        // A repeated code (level 4) becomes a child of the last level-4 row but is never recorded
        // as a parent, since last has no slot past index 3.
        if (level < 4) last[level] = i;
        previous = s;
    }
}

QList<Department> readTree(RemoteConnection& db) {
    const ExecResult r = db.execute(kTreeStatement);
    QList<Department> rows;
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i)
            rows << Department{rs->cell(i, 0), rs->cell(i, 1), rs->cell(i, 2)};
    place(rows);
    return rows;
}

QString companyName(RemoteConnection& db) {
    try {
        const ExecResult r = db.execute(QStringLiteral("SELECT BUBNME FROM J101 LIMIT 1"));
        const ResultSet* rs = r.firstSet();
        // An empty name counts as no row, and a DataError is swallowed, so the root always has
        // text.
        if (rs && rs->rowCount > 0 && !rs->cell(0, 0).isEmpty()) return rs->cell(0, 0);
    } catch (const DataError&) {
    }
    return kNoCompany;
}

Outcome insert(RemoteConnection& db, const QString& code, const QString& name,
               const QString& remark) {
    if (code.trimmed().isEmpty()) return {.done = false, .message = kCodeMissing};
    return WholeOrNothing<Outcome>(db, [&] {
        // The duplicate check runs in the same unit as the insert, so a refused code leaves I102
        // unchanged.
        if (countOf(db, QStringLiteral("SELECT COUNT(*) FROM I102 WHERE DPTCDE = ?"), {code}) > 0)
            return Outcome{.done = false, .message = kDuplicate};
        db.execute(QStringLiteral("INSERT INTO I102 (DPTCDE, DPTNME, REMARK) VALUES (?, ?, ?)"),
                   {code, name, remark});
        return Outcome{.done = true};
    });
}

Outcome update(RemoteConnection& db, const QString& code, const QString& name,
               const QString& remark) {
    if (code.trimmed().isEmpty()) return {.done = false, .message = kCodeMissing};
    return WholeOrNothing<Outcome>(db, [&] {
        // There is no existence check: a code missing from I102 updates no row and still reports
        // done.
        db.execute(QStringLiteral("UPDATE I102 SET DPTNME = ?, REMARK = ? WHERE DPTCDE = ?"),
                   {name, remark, code});
        return Outcome{.done = true};
    });
}

Outcome remove(RemoteConnection& db, const QString& code) {
    // Fixed codes are refused before any statement runs.
    if (isFixedCode(code)) return {.done = false, .message = kInUse};
    return WholeOrNothing<Outcome>(db, [&] {
        // A department still named by a staff row (L101 DPTCDE) or by a login (L001 LVLCDE) is
        // kept. Both counts run in the same unit as the delete.
        if (countOf(db, QStringLiteral("SELECT COUNT(*) FROM L101 WHERE DPTCDE = ?"), {code}) > 0 ||
            countOf(db, QStringLiteral("SELECT COUNT(*) FROM L001 WHERE LVLCDE = ?"), {code}) > 0)
            return Outcome{.done = false, .message = kInUse};
        db.execute(QStringLiteral("DELETE FROM I102 WHERE DPTCDE = ?"), {code});
        return Outcome{.done = true};
    });
}

} // namespace Departments
