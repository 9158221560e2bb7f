#pragma once

// The sales agencies' staff (G101) free of widgets: the list, the staff code of the year, the save
// with its checks in order and the leavers' placeholder phone numbers, and the delete, each whole
// or not at all. Branch users act for their own agency only and delete nothing.

#include "masters/Staff.h"

#include <QDate>
#include <QString>

#include <functional>

class RemoteConnection;

namespace AgencyStaff {

inline const QString kAgencyMissing = QStringLiteral("조회 영역의 지사 코드를 입력하여 주세요. ");
inline const QString kNameTooLong = QStringLiteral("글자크기는 10자를 넘을수 없습니다. ");
inline const QString kNameMissing = QStringLiteral("사원명을 입력하세요 ");
inline const QString kPhoneTaken = QStringLiteral("중복된 스캔폰 번호 입니다..");
inline const QString kMemberNotFound = QStringLiteral("해당 사원이 없습니다. 다시 조회하세요..");
inline const QString kCodeBusy =
    QStringLiteral("다른 곳에서 사원코드를 만드는 중입니다.\r잠시 후 다시 저장하여 주세요..");
// Staff codes beginning with this are the employees' mirror rows, never listed here.
inline const QString kMirrorCodeStart = QStringLiteral("2");

// The user as this master sees it: a branch user ("지사", or the sub-kind "지사사원") works with
// the own agency whatever the search area holds.
struct Session {
    bool branch = false;
    QString agency;     // gDAESAB
    QString agencyName; // gKORNM1
};
bool isBranchUser(const QString& kind, const QString& subKind);

// The agency a list, a new record or a save works with.
struct Agency {
    QString code;
    QString name;
};
Agency agencyOf(const Session& session, const Agency& typed);

// The active staff, mirror rows left out, of the agency (none: every agency) whose name contains
// the text (empty: all), with the job grade's and the agency's names.
Staff::Statement listStatement(const Session& session, const QString& agency, const QString& name);

// The data server's day, and the staff code prefix of its year: "3" and the year's last two
// digits ("326" in 2026).
QDate serverDay(RemoteConnection& db);
QString codePrefix(const QDate& day);
// The greatest code of the year plus 1 whichever agency holds it, or the prefix and "00001".
Staff::Proposal proposeCode(RemoteConnection& db, const QDate& day);

// The record area's values as saved.
struct Member {
    QString agency;     // SABUNN
    QString agencyName; // KORNM1
    QString code;       // SABUN1; drawn again at insert
    QString name;
    QString phone; // SABTEL, the scanner phone
    QString grade; // JIKGUP
    QString resident;
    QString mobile;
    QString zip; // "-" is dropped
    QString address;
    QString startDate;
    QString endDate;
    QString stamp; // ENTTME, the data server's "yyyyMMdd hh:mm:ss" of the save
};

// What the record held when it was loaded: its key's agency (the update's key) and its phone.
struct Loaded {
    QString agency;
    QString phone;
};

struct Outcome {
    bool done = false;
    QString message;
    QString focus; // the field the message concerns (GIISAA, KORNME, STRDAT, ENDDAT, SABTEL)
    Member member; // as saved: the code drawn, the phone given to a leaver, the stamp
};

// The checks in order (agency, name, the start and leaving dates: none or a day of the
// calendar), then validate (the screen's own checks on the member as it will be written, with
// the code and placeholder as they stand, which tell their own message) may refuse; all of them
// before any lock or transaction. Then in one transaction: a leaver's phone becomes the agency's
// next "A" placeholder; a changed phone that another row of the agency holds is refused; an
// insert draws the year's next code; the row is written with the
// server's stamp. An update finds the member under its stored agency, a branch user's own for
// a branch user: another's member is refused as not found. The year's code is drawn one save at
// a time, so two saves at once never store one code; a save that cannot draw within a few
// seconds is refused (kCodeBusy). Anything refused or failed leaves the table as it was.
using Validation = std::function<bool(const Member& member)>;
Outcome save(RemoteConnection& db, const Session& session, Member member, const Loaded& loaded,
             bool insert, const Validation& validate = {});

// Refused for branch users (without a message: they have no delete); else the row goes.
Outcome remove(RemoteConnection& db, const Session& session, const QString& agency,
               const QString& code);

} // namespace AgencyStaff
