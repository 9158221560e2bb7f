#pragma once

// Which customers' rows a user's lists, saves and uploads reach: a customer user its own code
// only (equality, so 'QX0001' never reaches 'QX00010'), a branch user the customers of its own
// agency (L003.BIZSAB), also with an empty search, and staff any code containing the typed text.

#include "platform/RemoteConnection.h"
#include "shell/rules/UserSession.h"

#include <QList>
#include <QString>

namespace CustomerScope {

struct Condition {
    QString sql; // a condition over the column, to join with AND
    QList<SqlValue> params;
};

Condition of(const UserSession& user, const QString& column, const QString& typed);

// The customer a user's new rows and uploads take: a customer user's own, else what was typed.
QString customerFor(const UserSession& user, const QString& typed);

// True when the user's rows may name the stored customer: a customer user's own, a branch user's
// agency's (L003.BIZSAB), as the lists above reach them; any customer for the other users, unasked.
// DataError when the statement fails.
bool reaches(RemoteConnection& db, const UserSession& user, const QString& code);

} // namespace CustomerScope

namespace ServiceAliases {

// The per-country service alias list (R003) within the user's customers, with the country given.
struct Query {
    QString sql;
    QList<SqlValue> params;
};
Query listQuery(const UserSession& user, const QString& country, const QString& customer);

} // namespace ServiceAliases
