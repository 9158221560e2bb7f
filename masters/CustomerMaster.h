#pragma once

// Customers (L003) with their carrier row (L005), order-intake options (L004) and their one
// login, free of widgets: the search statement, the next code, the save, the delete cascade and
// the login save. Each save is one transaction on the connection: a refusal or a failed statement
// leaves every table as it was.

#include "platform/SqlValue.h"
#include "shell/rules/UserSession.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class RemoteConnection;

namespace CustomerMaster {

inline const QString kDuplicate = QStringLiteral("거래처코드가 중복되었습니다 다시 입력 하세요");
inline const QString kSaved = QStringLiteral("데이터가 저장되었습니다. ");
inline const QString kDeleteNotAllowed = QStringLiteral("데이터 삭제는 전산팀에게 문의해 주세요.");
inline const QString kHasShipments =
    QStringLiteral("출고 자료가 있는 거래처는 삭제할 수 없습니다. 서비스 종료일을 입력하세요.");
inline const QString kOtherAgency = QStringLiteral("다른 대리점의 거래처는 저장할 수 없습니다.");
inline const QString kIdInUseSuffix =
    QStringLiteral("에 중복된 ID가  있습니다. 다른 이름으로 등록하세요 ");
inline const QString kIdMissing = QStringLiteral("아이디를 입력하세요.");
inline const QString kSaveFirst =
    QStringLiteral("코드 등록은 반드시 추가 버튼을 이용하여 마스터 저장후 이용하여 주세요");
// The template whose rights a new customer login receives.
inline const QString kLoginTemplate = QStringLiteral("시스템코드");
// Only this department deletes customers.
inline const QString kDeleteDepartment = QStringLiteral("103");

// The options written as 'N' on save unless they hold 'Y'; the other options stay as they stand.
inline const QStringList kOptionsNOnSave = {QStringLiteral("CTCBAE"), QStringLiteral("AUTOKP"),
                                            QStringLiteral("SERBUL"), QStringLiteral("SEEGAN"),
                                            QStringLiteral("JPCHUL"), QStringLiteral("JPSANG"),
                                            QStringLiteral("BISGBN"), QStringLiteral("JUNSNG"),
                                            QStringLiteral("ITMCHK"), QStringLiteral("JP_KIX")};

// The L003 columns the customer screen writes; any other key of a record is not written.
const QStringList& editableColumns();

// "QX" and the greatest number among the codes that are "QX" plus digits only, plus 1, with at
// least five digits; "QX00001" when there is none.
QString nextCode(const QStringList& codes);
// The same over the codes stored in L003; DataError on a failure. Read without a lock: of two
// users who press New at once, the duplicate check refuses the second save.
QString nextCodeOf(RemoteConnection& db);

// The options of kOptionsNOnSave that do not hold 'Y' become 'N'.
void settleOptions(QMap<QString, QString>& record);

struct Search {
    QString code; // beginning of CUSCDE
    QString name; // any part of CUSNME
    bool activeOnly = false;
    QString agency; // BIZSAB
};
struct Statement {
    QString sql;
    QList<SqlValue> params;
};
// The list of the screen's grid with the joined names; a branch user's list is always limited to
// the own agency, whatever the search agency says.
Statement searchStatement(const Search& search, const UserSession& session);
// The screen's list row of one customer, as the search reads it; none for a branch user when the
// customer is another agency's.
Statement rowStatement(const QString& code, const UserSession& session);

struct Outcome {
    bool done = false;
    QString message;
    QString focus;
};

// A new customer (with its L005 row for carrier '03' and its L004 row) or the update of the
// stored one; without invoice upload the customer's '36-1' matchings (J118) are removed. A
// branch user's customer carries the own agency, and a customer of another agency is refused.
Outcome save(RemoteConnection& db, const UserSession& session, QMap<QString, QString> record,
             bool inserting, bool invoiceUpload);

// The customer with its rows in L009, L005, L004, L010, J118, J119, J117, and its logins (the
// L001 rows naming it) with their L002 and J131 rows. Department 103 only; a customer that
// shipments (L111) still name is kept.
Outcome remove(RemoteConnection& db, const UserSession& session, const QString& code);

// The customer's login shown on the screen: the lowest id of the L001 rows naming it.
QString loginOf(RemoteConnection& db, const QString& code);

// The customer's one login: created with the template's rights, or renamed with its rights and
// re-passworded. An empty password keeps the stored one; a new login needs one. A customer the
// user's list would not hold (CustomerScope::reaches) is refused before anything is read.
Outcome saveLogin(RemoteConnection& db, const UserSession& session, const QString& code,
                  const QString& userId, const QString& password);

} // namespace CustomerMaster
