#pragma once

// The statements and conditions that scope what a user may see: customers, departments, staff
// kinds and carrier groups, by the user's kind, department, agency and rights level. They carry
// the user's values as parameters.

#include "shell/rules/PopupQuery.h"
#include "shell/rules/UserSession.h"

class RemoteConnection;

namespace ScopeStatements {

// A branch user (department "701") sees the active customers of the own agency, everyone else
// every customer.
PopupQuery customerPopup(const UserSession& session);
// The same customers as a condition beginning with AND on the L003 table `alias`, for lists
// that must hold no customer the popup would not offer; empty for everyone but the branches.
SqlFragment customerCondition(const UserSession& session, const QString& alias);
// The same customers as " AND EXISTS (...)", for rows that only carry a customer code: the
// `column` (a fixed text such as "A.CUSCDE") read through its L003 row; empty for everyone but
// the branches.
SqlFragment rowCustomerCondition(const UserSession& session, const QString& column);
// The rows a user may change by their customer code `column` (a fixed text naming its table,
// such as "A.CUSCDE": the branches' condition reads it inside a query of L003), as a condition
// beginning with AND: a customer user's own customer's, a branch user's those of the customers
// his popup offers; empty for everyone else.
SqlFragment ownRowCondition(const UserSession& session, const QString& column);
// True when the user's rows may belong to the customer: a customer user's own code, a branch
// user's customers of his popup, any code for everyone else. Statement errors reach the caller.
bool customerAllowed(RemoteConnection& db, const UserSession& session, const QString& cuscde);
// True when the customer's L003 row, read under the alias C, meets `scope` (customerCondition's
// with alias "C"); true for an empty scope. Statement errors reach the caller.
bool customerInScope(RemoteConnection& db, const SqlFragment& scope, const QString& cuscde);
// The carrier-group condition of the "000" customer on column `column`; "" for everyone else.
QString carrierGroupCondition(const UserSession& session, const QString& column);
// A condition beginning with AND, or empty; waybill and order are table aliases.
SqlFragment deliveryClubCondition(const UserSession& session, const QString& waybill,
                                  const QString& order);

// Department and staff-kind popups scoped by the rights level.
PopupQuery terminalAndBranchDepartmentPopup();
PopupQuery departmentPopup(const UserSession& session);
// A condition beginning with AND on A.DPTCDE, empty for the super user.
SqlFragment departmentCondition(const UserSession& session);
PopupQuery terminalDepartmentPopup(const UserSession& session);
// True when the user may use the department; statement errors reach the caller.
bool departmentAllowed(RemoteConnection& db, const UserSession& session, const QString& dptcde);
PopupQuery staffKindPopup(const UserSession& session);
PopupQuery branchStaffKindPopup(const UserSession& session);

} // namespace ScopeStatements
