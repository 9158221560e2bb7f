#pragma once

// The session values of one kind of user for a screen test, the previous ones put back
// afterwards.

#include "shell/Session.h"

struct UserValues {
    QString kind, department, agency, agencyName, customer, customerName;
};

// A user of the branches' department acting for the agency.
inline UserValues branchUser(const QString& agency) {
    return {.kind = UserKind::Branch, .department = kBranchDepartment, .agency = agency};
}

class ScopedUser {
public:
    explicit ScopedUser(const UserValues& user)
        : m_saved{gUserKind, gDPTCDE, gDAESAB, gKORNM1, gCUSCDE, gCUSNME} {
        set(user);
    }
    ~ScopedUser() { set(m_saved); }
    ScopedUser(const ScopedUser&) = delete;
    ScopedUser& operator=(const ScopedUser&) = delete;

private:
    static void set(const UserValues& u) {
        gUserKind = u.kind;
        gDPTCDE = u.department;
        gDAESAB = u.agency;
        gKORNM1 = u.agencyName;
        gCUSCDE = u.customer;
        gCUSNME = u.customerName;
    }

    UserValues m_saved;
};
