/*
 * Keeps staff codes, the employee search, the organisation tree and staff-row writes free of
 * widgets. A new code is the prefix from codePrefix plus a five-digit serial one above the
 * greatest matching code. The tree is one flat list: departments placed by placeDepartments come
 * first, then employees whose parent index points at their department's node. saveRow and remove
 * wrap every statement in a TransactionGuard and commit only at the end of the success path; any
 * DataError becomes kSaveError.
 */
#include "masters/Staff.h"

#include "masters/FirstValue.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"

#include <array>

namespace Staff {

using Masters::countOf;

namespace {

// This tree's own cut: character 4 belongs to no segment.
std::array<QString, 4> segments(const QString& code) {
    // "1234567890" gives "123", "56", "78" and "90", and the '4' is skipped. A short code such as
    // "601" gives "601" and three empty segments.
    return {code.mid(0, 3), code.mid(4, 2), code.mid(6, 2), code.mid(8, 2)};
}

} // namespace

QString codePrefix(const QDate& day) {
    const QString ymd = day.toString(QStringLiteral("yyyyMMdd"));
    // A day in 2031 gives "20310101".left(1) = "2" plus mid(2, 2) = "31", so the prefix is "231".
    return ymd.left(1) + ymd.mid(2, 2);
}

Proposal nextCode(RemoteConnection& db, const QString& table, const QString& column,
                  const QString& prefix) {
    // %1 is the table and %2 the column, so both are pasted into the SQL text; only the prefix is
    // bound. SUBSTRING from position 4 is the part after the three-character prefix, and MAX
    // compares text, which orders correctly because every counted serial has five digits.
    const ExecResult r = db.execute(QStringLiteral("SELECT MAX(%2) FROM %1 WHERE LEFT(%2, 3) = ? "
                                                   "AND SUBSTRING(%2, 4) REGEXP '^[0-9]{5}$'")
                                        .arg(table, column),
                                    {prefix});
    const ResultSet* rs = r.firstSet();
    // A missing result set, no row or an empty cell all start the sequence at "00001".
    const QString greatest = rs && rs->rowCount > 0 ? rs->cell(0, 0) : QString();
    if (greatest.isEmpty()) return {.code = prefix + QStringLiteral("00001")};
    // With "22600041" as the greatest, mid(3) gives "00041", which is 41, so the proposal is "226"
    // + "00042".
    const int serial = greatest.mid(3).toInt();
    if (serial >= 99999) return {.message = kCodesExhausted};
    return {.code = prefix + QString::number(serial + 1).rightJustified(5, u'0')};
}

Proposal proposeCode(RemoteConnection& db, const QDate& day) {
    return nextCode(db, QStringLiteral("L101"), QStringLiteral("SABUNN"), codePrefix(day));
}

Statement findStatement(const QString& department, const QString& name) {
    Statement st;
    // COLCNT is a zero placeholder for the grid's row-number column. The J104 joins add the
    // descriptions of categories I-010 and C-025, and a missing description leaves NULL.
    st.sql =
        QStringLiteral("SELECT 0 AS COLCNT, A.*, B.DPTNME AS DPTNME, C.CDENME AS SABGBNDSC, "
                       "D.CDENME AS GIIGBNDSC FROM L101 A "
                       "LEFT OUTER JOIN I102 B ON A.DPTCDE = B.DPTCDE "
                       "LEFT OUTER JOIN J104 C ON (C.JOBCDE = 'I-010' AND C.CDEKEY = A.SABGBN) "
                       "LEFT OUTER JOIN J104 D ON (D.JOBCDE = 'C-025' AND D.CDEKEY = A.GIIGBN "
                       "AND D.REMAR2 IN ('Y', 'Z', 'S')) "
                       "WHERE LEFT(A.DPTCDE, CHAR_LENGTH(?)) = ?");
    st.params << department << department;
    if (!name.isEmpty()) {
        // LOCATE finds the name text anywhere in KORNME, not only at its start.
        st.sql += QStringLiteral(" AND LOCATE(?, A.KORNME) > 0");
        st.params << name;
    }
    return st;
}

QString employeeText(const QString& code, const QString& name) {
    return code + QStringLiteral("[ ") + name + QStringLiteral(" ]");
}

void placeDepartments(QList<Node>& rows) {
    std::array<QString, 4> previous;
    std::array<int, 4> last = {-1, -1, -1, -1}; // the latest node of levels 1 to 4
    // Take "101", "101-01" and "102". "101" differs from the empty start at segment 0, so it is
    // level 0 with no parent. "101-01" first differs at segment 1, so it is level 1 under last[0]
    // = 0. "102" is level 0 again.
    for (int i = 0; i < rows.size(); ++i) {
        const std::array<QString, 4> s = segments(rows[i].department);
        // A repeated code keeps level 4: it hangs under the latest level-4 node or the nearest one
        // above it, and it is not recorded in last.
        int level = 4; // no segment differs: under the latest level-4 node
        for (int k = 0; k < 4; ++k)
            if (s[k] != previous[k]) {
                level = k;
                break;
            }
        int parent = -1;
        // The search goes up one level at a time, so a level-2 row whose level-1 slot is still -1
        // takes the level-0 node instead.
        for (int up = level - 1; up >= 0 && parent < 0; --up)
            parent = last[up];
        rows[i].parent = parent;
        if (level < 4) last[level] = i;
        previous = s;
    }
}

namespace {

QList<Node> readDepartments(RemoteConnection& db) {
    const ExecResult r = db.execute(
        QStringLiteral("select A.DPTCDE, A.DPTNME, A.BUNRUU from I102 A       order by A.DPTCDE"));
    QList<Node> rows;
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i)
            rows << Node{.department = rs->cell(i, 0),
                         .departmentName = rs->cell(i, 1),
                         .sort = rs->cell(i, 2)};
    return rows;
}

} // namespace

// The list returned is in code order, and each parent index points at an earlier row.
QList<Node> departmentTree(RemoteConnection& db) {
    QList<Node> rows = readDepartments(db);
    placeDepartments(rows);
    return rows;
}

QList<Node> employees(RemoteConnection& db) {
    const ExecResult r = db.execute(
        QStringLiteral("SELECT A.SABUNN, A.KORNME, B.DPTCDE, B.DPTNME, B.BUNRUU FROM L101 A "
                       "LEFT OUTER JOIN I102 B ON A.DPTCDE = B.DPTCDE"));
    QList<Node> rows;
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i)
            rows << Node{.department = rs->cell(i, 2),
                         .departmentName = rs->cell(i, 3),
                         .sort = rs->cell(i, 4),
                         .staff = rs->cell(i, 0),
                         .staffName = rs->cell(i, 1)};
    return rows;
}

QList<Node> readTree(RemoteConnection& db) {
    QList<Node> rows = departmentTree(db);
    const int departments = static_cast<int>(rows.size());
    // Each employee is copied, so its parent can be set here; that parent starts at -1 from
    // employees().
    for (Node employee : employees(db)) {
        // The first department with an equal code wins. An empty department is never matched and
        // leaves the employee out.
        for (int d = 0; d < departments && !employee.department.isEmpty(); ++d)
            if (rows[d].department == employee.department) {
                employee.parent = d;
                break;
            }
        // Employees go after every department, so their parent indexes always fall below the
        // number of departments.
        if (employee.parent >= 0) rows << employee;
    }
    return rows;
}

QList<Node> flatDepartments(RemoteConnection& db) {
    QList<Node> rows = readDepartments(db);
    for (int i = 0; i < rows.size(); ++i)
        rows[i].sort = QString::number(i + 1).rightJustified(2, u'0');
    return rows;
}

Outcome saveRow(RemoteConnection& db, const Row& row, const std::function<bool()>& writeRow) {
    try {
        TransactionGuard transaction(db);
        // The old mirror row is removed, under the old code, only for a stored row whose
        // department changed.
        if (!row.oldCode.isEmpty() && row.oldDepartment != row.department)
            db.execute(QStringLiteral("DELETE FROM G101 WHERE SABUNN = ? AND SABUN1 = ?"),
                       {row.oldCode, row.oldCode});
        // REPLACE writes the mirror row of a "601" employee whether or not one exists already,
        // with SABTEL '1'.
        if (row.department == kMirrorDepartment)
            db.execute(QStringLiteral("REPLACE INTO G101 (SABUNN, SABUN1, KORNME, SABTEL) "
                                      "VALUES (?, ?, ?, '1')"),
                       {row.code, row.code, row.name});
        // A false writeRow returns before commit, so the guard leaves the mirror statements above
        // uncommitted too.
        if (!writeRow()) return {.message = kRowNotSaved};
        transaction.commit();
        return {.done = true};
    } catch (const DataError&) {
        return {.message = kSaveError};
    }
}

Outcome remove(RemoteConnection& db, const QString& code) {
    try {
        TransactionGuard transaction(db);
        const ExecResult r =
            db.execute(QStringLiteral("SELECT DPTCDE FROM L101 WHERE SABUNN = ?"), {code});
        const ResultSet* rs = r.firstSet();
        // An agency's row, department "701", is refused. A code missing from L101 passes this
        // check and the deletes below find nothing to remove.
        if (rs && rs->rowCount > 0 && rs->cell(0, 0) == kAgencyDepartment)
            return {.message = kInUse};
        // Logins in L001, customers naming the code as BIZSAB or BAESAB, and G101 rows linking it
        // to another code all count. The code's own mirror row does not count.
        const int named =
            countOf(db, QStringLiteral("SELECT COUNT(*) FROM L001 WHERE SABUNN = ?"), {code}) +
            countOf(db, QStringLiteral("SELECT COUNT(*) FROM L003 WHERE BIZSAB = ? OR BAESAB = ?"),
                    {code, code}) +
            countOf(db,
                    QStringLiteral("SELECT COUNT(*) FROM G101 WHERE SABUNN = ? AND SABUN1 <> ?"),
                    {code, code});
        if (named > 0) return {.message = kInUse};
        // The mirror row goes before the staff row, and both are committed together.
        db.execute(QStringLiteral("DELETE FROM G101 WHERE SABUNN = ? AND SABUN1 = ?"),
                   {code, code});
        db.execute(QStringLiteral("DELETE FROM L101 WHERE SABUNN = ?"), {code});
        transaction.commit();
        return {.done = true};
    } catch (const DataError&) {
        return {.message = kSaveError};
    }
}

} // namespace Staff
