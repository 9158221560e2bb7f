#pragma once

// The users of the scope tests and what a list must show them: a branch user sees the
// customers of his agency (as his popup offers them), a staff user every customer, whether the
// search names a customer or a waybill number.

#include "shell/rules/UserSession.h"

#include <QList>
#include <QStringList>

namespace ScopeCases {

inline UserSession branchOf(const QString& agency) {
    UserSession s;
    s.kind = UserKind::Branch;
    s.department = kBranchDepartment;
    s.agency = agency;
    return s;
}

inline UserSession staff() {
    UserSession s;
    s.department = QStringLiteral("102");
    return s;
}

struct Case {
    const char* what;
    UserSession user;
    QString customer, number; // typed in the search, or empty
    QStringList listed;
};

// `own` is a customer of `agency` with the one waybill ownWaybill, `other` another agency's
// with otherWaybill.
inline QList<Case> cases(const QString& agency, const QString& own, const QString& ownWaybill,
                         const QString& other, const QString& otherWaybill) {
    const UserSession branch = branchOf(agency);
    return {
        {"branch, own customer", branch, own, {}, {ownWaybill}},
        {"branch, another agency's customer", branch, other, {}, {}},
        {"branch, no customer", branch, {}, {}, {ownWaybill}},
        {"branch, another agency's number", branch, {}, otherWaybill, {}},
        {"staff, any customer", staff(), other, {}, {otherWaybill}},
    };
}

} // namespace ScopeCases
