#pragma once

// Departments (I102) and the organisation tree under the company's name (J101), free of widgets:
// the list and tree statements, the tree's placement by code segments, and the saves and the
// delete, each refused in the system's words before anything changes.

#include <QList>
#include <QString>

class RemoteConnection;

namespace Departments {

inline const QString kDuplicate = QStringLiteral("지점코드가 중복되었습니다 다시 입력 하세요");
inline const QString kInUse = QStringLiteral("사용중인 부서코드는 삭제할 수 없습니다.");
inline const QString kCodeMissing =
    QStringLiteral("부서코드 은(는) 필수 입력항목입니다.\r재입력 하십시요");
// The root's text when J101 names no company.
inline const QString kNoCompany = QStringLiteral("법인");

// The list of the screen's grid.
inline const QString kListStatement = QStringLiteral(
    " SELECT 0 as COLCNT,A.*,B.CDENME AS TAKCDEDSC  FROM I102 A  LEFT OUTER JOIN J104 B "
    "ON(A.TAKCDE = B.CDEKEY AND B.JOBCDE = 'C-025') order by DPTCDE ");
// The rows of the organisation tree, in code order.
inline const QString kTreeStatement = QStringLiteral(
    " select A.dptcde, A.dptnme, A.bunruu  from I102 A        LEFT OUTER JOIN J104 B "
    "ON(A.TAKCDE = B.CDEKEY AND B.JOBCDE = 'C-025') order by A.DPTCDE ");

// The codes the rules of the system name: never deleted.
bool isFixedCode(const QString& code);

struct Department {
    QString code;    // DPTCDE
    QString name;    // DPTNME
    QString sort;    // BUNRUU
    int parent = -1; // index of the parent row in the tree, -1 under the root
};

// "code-[ name ]", as the tree shows a department.
QString nodeText(const QString& code, const QString& name);

// Places rows given in code order: a row goes under the last row placed on the level of the first
// of its segments (characters 1-3, 4-5, 6-7, 8-9) that differs from the previous row's, so a code
// hangs under the nearest preceding code that shares its earlier segments.
void place(QList<Department>& rows);

// The tree's rows, placed; DataError when the statement fails.
QList<Department> readTree(RemoteConnection& db);
// The first company name of J101, or "법인".
QString companyName(RemoteConnection& db);

struct Outcome {
    bool done = false;
    QString message;
};

// A new department (code, name, remark); an empty code or one in use is refused.
Outcome insert(RemoteConnection& db, const QString& code, const QString& name,
               const QString& remark);
// The name and remark of a department; its code is its key and stays.
Outcome update(RemoteConnection& db, const QString& code, const QString& name,
               const QString& remark);
// Refused for the fixed codes and for a code that staff (L101) or logins (L001 LVLCDE) name.
Outcome remove(RemoteConnection& db, const QString& code);

} // namespace Departments
