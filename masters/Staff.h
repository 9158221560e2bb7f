#pragma once

// Staff (L101) free of widgets: the staff code shared by employees and agencies, the employee
// screen's find and organisation tree, and the employee row's save and delete with the agency-staff
// mirror row (G101) of department "601", each whole or not at all.

#include "platform/SqlValue.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class RemoteConnection;

namespace Staff {

inline const QString kCodesExhausted = QStringLiteral("사번이 모두 사용되었습니다.");
inline const QString kRowNotSaved = QStringLiteral("데이타가 저장이 안되었습니다");
inline const QString kSaveError = QStringLiteral("데이타 저장중 에러 발생.");
inline const QString kInUse = QStringLiteral("사용중인 사원코드는 삭제할 수 없습니다.");
inline const QString kRebuildTree = QStringLiteral("조직도를 다시 구성 하세요.");
// The department whose employees are agency staff too, and the agencies' department.
inline const QString kMirrorDepartment = QStringLiteral("601");
inline const QString kAgencyDepartment = QStringLiteral("701");

// The year's first digit and its last two digits: "226" in 2026.
QString codePrefix(const QDate& day);

struct Proposal {
    QString code; // empty when refused
    QString message;
};
// The greatest code of the prefix plus 1, or the prefix and "00001"; only codes that are the
// prefix and exactly five digits count, so an overtyped code does not break the sequence.
// DataError when the statement fails.
Proposal proposeCode(RemoteConnection& db, const QDate& day);
// The same rule over another column of codes: a three-character prefix and a five-digit serial.
Proposal nextCode(RemoteConnection& db, const QString& table, const QString& column,
                  const QString& prefix);

struct Statement {
    QString sql;
    QList<SqlValue> params;
};
// The employee grid's rows: the department code's prefix and a part of the name (empty: all).
Statement findStatement(const QString& department, const QString& name);

// One node of the organisation tree: a department (staff empty) or an employee under it.
struct Node {
    QString department; // DPTCDE
    QString departmentName;
    QString sort; // BUNRUU
    QString staff;
    QString staffName;
    int parent = -1; // index of the parent node, -1 under the root
};

// "code[ name ]", as the tree shows an employee.
QString employeeText(const QString& code, const QString& name);

// Places departments given in code order by the segments 1-3, 5-6, 7-8 and 9-10: the first
// segment that differs from the previous code's decides the level; a level whose parent level has
// no node yet hangs under the nearest level above that has one (the root at the top).
void placeDepartments(QList<Node>& rows);

// The departments in code order, placed.
QList<Node> departmentTree(RemoteConnection& db);
// Every staff row with its department as I102 knows it (empty when I102 has none), unplaced.
QList<Node> employees(RemoteConnection& db);
// The departments, placed, then every employee under its department's node; employees whose
// department has no node are left out. DataError when a statement fails.
QList<Node> readTree(RemoteConnection& db);
// The departments under the root in code order, their running number as sort code: the tree
// shown when the placed one could not be built.
QList<Node> flatDepartments(RemoteConnection& db);

// A row of the grid as it is saved; the old code and department as they were before editing
// (empty for a new row).
struct Row {
    QString code;
    QString name;
    QString department;
    QString oldCode;
    QString oldDepartment;
};

struct Outcome {
    bool done = false;
    QString message;
};

// The mirror row kept in step (removed on a department change, replaced for "601") and the row
// written by writeRow, in one transaction: a false writeRow or a failed statement undoes both.
Outcome saveRow(RemoteConnection& db, const Row& row, const std::function<bool()>& writeRow);

// Refused for an agency and a code that logins, customers or other agency staff name; else the
// mirror row and the L101 row go together.
Outcome remove(RemoteConnection& db, const QString& code);

} // namespace Staff
