#pragma once

// The logged-in user as the rules see it: a small value the data module fills from the session
// the login wrote, so that a rule takes it as an argument and a test simply builds one.

#include <QString>

// User kinds (UserSession::kind) and the branch employee's sub-kind.
namespace UserKind {
inline const QString Super = QStringLiteral("슈퍼");
inline const QString Customer = QStringLiteral("거래처");
inline const QString Branch = QStringLiteral("지사");
inline const QString Terminal = QStringLiteral("터미널");
inline const QString PickupPoint = QStringLiteral("집하점");
inline const QString Employee = QStringLiteral("사원");
inline const QString BranchEmployee = QStringLiteral("지사사원");
} // namespace UserKind

// The department of the branches.
inline const QString kBranchDepartment = QStringLiteral("701");

struct UserSession {
    QString userId;       // gUSERID
    QString kind;         // gUserKind
    QString subKind;      // gUserSubKind
    QString customer;     // gCUSCDE
    QString department;   // gDPTCDE
    QString agency;       // gDAESAB: the agency (or staff number) the user acts for
    QString level;        // gLVLCDE: the rights level, a department code prefix
    QString carrierGroup; // gGIIGBN
    QString carrierList;  // gGiigbnList: "('01','02')", read for the "000" customer
    // Company options the login read from J100.
    QString defaultCarrier; // gDEFTAK
    QString pickupPostal;   // gPIKPST: "Y" sends every pickup but "1" to the post
    QString postalUse;      // gPSTUSE

    bool isSuper() const { return kind == UserKind::Super; }
    // The super user and level "1..." see every department.
    bool levelSeesAll() const { return isSuper() || level.startsWith(u'1'); }
};
