#pragma once

// Sales agencies (L101 rows of department "701") and each agency's one login, free of widgets:
// the list, the save with its checks in order, the delete with the agency's login, and the login
// save through the login accounts, each one transaction.

#include "masters/Staff.h"

#include <QDate>
#include <QString>

#include <functional>

class RemoteConnection;

namespace Agencies {

inline const QString kNameTooLong = QStringLiteral("글자크기는 10자를 넘을수 없습니다. ");
inline const QString kNameMissing = QStringLiteral("사원명을 입력하세요 ");
inline const QString kStartCodeLength =
    QStringLiteral("마스터 시작코드는 영문자또는 영문+숫자조합  2글자로 까지 만등록해 주세요. ");
inline const QString kStartCodeTaken =
    QStringLiteral("중복된 마스터 시작코드가 있습니다. 다른 코드롤 지정해 주세요. ");
inline const QString kTelephoneMissing =
    QStringLiteral("전화번호 은(는) 필수 입력항목입니다.\r재입력 하십시요");
inline const QString kDone = QStringLiteral(" 데이터 처리가 완료 되었습니다.");
inline const QString kInUse = QStringLiteral("거래처나 사원이 등록된 대리점은 삭제할 수 없습니다.");
inline const QString kLoginIdMissing = QStringLiteral("아이디를 입력하세요.");
inline const QString kIdTakenSuffix =
    QStringLiteral("에 중복된 ID가  있습니다. 다른 이름으로 등록하세요 ");
inline const QString kLoginSaved = QStringLiteral("저장되었습니다. ");
inline const QString kLoginTemplate = QStringLiteral("시스템영업대리점");

// The agency list: department "701" with the names and one login id per agency; a part of the
// name narrows it (empty: all).
Staff::Statement listStatement(const QString& name);

// The record area's values as saved.
struct Agency {
    QString code; // SABUNN; empty for a new agency
    QString name;
    QString startCode; // SINGUU
    QString telephone;
    QString mobile;
    QString zip; // "-" is dropped
    QString address;
    QString startDate;
    QString endDate;
    QString enteredBy; // ENTCDE, set at insert
    QString enteredAt; // ENTTME, the server's time at insert
};

// What the save knows of the session: the user's agency code, stored as the entering staff code.
struct Session {
    QString agencyCode; // gDAESAB
};

struct Outcome {
    bool done = false;
    QString message;
    QString focus; // the field the message concerns (KORNME, SINGUU, STRDAT, ENDDAT, SABTEL)
    QString code;  // the agency's code after a save
};

// The checks of the save in order, then in one transaction: a new agency takes the staff code and
// the entering code and server time; writeRow writes the row (insert or update by the code) and a
// false answer rolls everything back. An insert is given the new code in agency.code.
using RowWriter = std::function<bool(const Agency& agency, bool insert)>;
Outcome save(RemoteConnection& db, Agency agency, bool insert, const Session& session,
             const QDate& day, const RowWriter& writeRow);
// The framework-free row write the screen and the tests use.
bool writeRow(RemoteConnection& db, const Agency& agency, bool insert);

// Refused while customers or active agency staff name the agency; else its logins (by SABUNN)
// with their L002 and J131 rows and the agency row, together.
Outcome remove(RemoteConnection& db, const QString& code);

// The id of the agency's login, or empty.
QString loginOf(RemoteConnection& db, const QString& code);

// The agency's login: created with the template's rights (a password of 6 or more characters),
// or renamed and its password changed (an empty password keeps it); an id another user holds is
// refused with the id before the message.
Outcome saveLogin(RemoteConnection& db, const QString& code, const QString& userId,
                  const QString& password);

} // namespace Agencies
