#pragma once

// Customer balance and the single-customer and department lookups, free of widgets.

#include "shell/rules/UserSession.h"

#include <QString>

#include <optional>

class RemoteConnection;

namespace CustomerRules {

// The customer's balance in whole won at the end of day ("YYYYMMDD"): the previous month's
// closing plus the month's deposits, less its shipments and other charges; -1 on failure.
qint64 balance(RemoteConnection& db, const QString& customer, const QString& day);
// The same balance, with a failure told apart from the amount: -1 won is a balance like any
// other, so a check that refuses on it must not read a failed statement as an overdraft.
std::optional<qint64> balanceIfKnown(RemoteConnection& db, const QString& customer,
                                     const QString& day);
// True for the super user and when the user's agency has a customer; false when the statement
// fails.
bool agencyHasCustomers(RemoteConnection& db, const UserSession& session);

// The single-customer lookups answer their "not found" value without a row and let statement
// errors reach the caller.
bool printsBranchName(RemoteConnection& db, const QString& customer); // PRNJUM = "Y"
bool printsAddress(RemoteConnection& db, const QString& customer);    // PRNADD = "Y"
bool hasFixedCarrier(RemoteConnection& db, const QString& customer);  // a row of L005
qint64 pickupCharge(RemoteConnection& db, const QString& customer);   // PIKAMT
qint64 deliveryCharge(RemoteConnection& db, const QString& customer); // CUSDAN
// PIKAMT for the pickup kind "2", CUSDAN otherwise.
qint64 chargeOfKind(RemoteConnection& db, const QString& customer, const QString& wipgbn);

// The department of a staff member (L101) or a short code (I102), six characters; the session's
// department when there is none.
QString staffDepartment(RemoteConnection& db, const UserSession& session, const QString& sabunn);
QString shortCodeDepartment(RemoteConnection& db, const UserSession& session,
                            const QString& shtcde);
QString shortCodeCarrier(RemoteConnection& db, const QString& shtcde);

} // namespace CustomerRules
