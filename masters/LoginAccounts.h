#pragma once

// Login accounts (L001 with their rights in J131 and their L002 rows): create, rename, set the
// password, remove, and the user screen's row save. Each is one transaction on the connection;
// ids are trimmed, and a password is stored only in the form the login verifies.

#include "platform/SqlValue.h"

#include <QList>
#include <QString>

class RemoteConnection;

namespace LoginAccounts {

inline const QString kIdInUse = QStringLiteral("이미 사용하는 ID 입니다.");
inline const QString kPasswordTooShort = QStringLiteral("암호는 6자 이상이어야 합니다.");
inline const QString kIdMissing =
    QStringLiteral("USERID 은(는) 필수 입력항목입니다.\r재입력 하십시요");

// The columns of a login the screens write; the password is given apart.
struct Account {
    QString userId;
    QString name;     // USERNM
    QString customer; // CUSCDE
    QString staff;    // SABUNN
    QString level;    // LVLCDE
};

// Done, or refused with the message and the field (USERID, PASSWD) it concerns.
struct Outcome {
    bool done = false;
    QString message;
    QString focus;
};

// A new login with a copy of the template user's rights. An empty password leaves the login
// unable to log in (the login refuses an empty password), as the template users are kept.
Outcome create(RemoteConnection& db, const Account& account, const QString& password,
               const QString& templateUser);
// The key changed in place, the password kept and the rights moved along; an id in use is
// refused before anything changes.
Outcome rename(RemoteConnection& db, const QString& oldId, const QString& newId);
// An empty password is no change; a shorter one than 6 characters is refused.
Outcome setPassword(RemoteConnection& db, const QString& userId, const QString& password);
// The login with its J131 rows and, unless kept, its L002 rows.
Outcome remove(RemoteConnection& db, const QString& userId, bool keepL002 = false);

// The user screen's row: a new login (oldId empty) or the update of the login oldId, renamed in
// place when the id changed; a typed password is stored with it, an empty one keeps the stored
// one. Rights are not copied here: the screen grants them one by one.
Outcome saveRow(RemoteConnection& db, const Account& account, const QString& oldId,
                const QString& password);

// The user screen's list: logins other than super users whose name begins with the text, with the
// customer's, the employee's and the rights level's names; customers only, or the employees of a
// department. The password is never read.
struct Search {
    QString name;
    bool customersOnly = false;
    QString department;
};
struct Statement {
    QString sql;
    QList<SqlValue> params;
};
Statement listStatement(const Search& search);

// True when a login other than `own` holds the id. Ids compare as the L001 key does, without
// letter case, so a login renamed by case alone is in nobody's way. DataError when the statement
// fails.
bool idInUse(RemoteConnection& db, const QString& userId, const QString& own = QString());

} // namespace LoginAccounts
