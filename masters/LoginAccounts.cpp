/*
 * Writes login accounts: L001 rows, their J131 rights rows, and on removal their L002 rows. Each
 * public write first trims the id and checks the password in memory, and it returns a refused
 * Outcome naming the field to focus. Only after those checks does it run its statements through
 * WholeOrNothing on the connection. The id-in-use check runs inside that call, before any write.
 * Passwords reach the table only through MakePasswordHash in storePassword. An empty password
 * writes nothing, so a new login keeps the '' that insertLogin stores.
 */
#include "masters/LoginAccounts.h"

#include "masters/WholeOrNothing.h"
#include "platform/RemoteConnection.h"
#include "shell/rules/PasswordHash.h"

#include <optional>

namespace LoginAccounts {

namespace {

Outcome refused(const QString& message, const QString& focus) {
    return {.done = false, .message = message, .focus = focus};
}

std::optional<Outcome> checkPassword(const QString& password) {
    // An empty password passes (it means no password or no change); 1 to 5 characters are refused,
    // e.g. "abc" (size 3) is refused while "" goes through.
    if (!password.isEmpty() && password.size() < 6)
        return refused(kPasswordTooShort, QStringLiteral("PASSWD"));
    return std::nullopt;
}

void storePassword(RemoteConnection& db, const QString& userId, const QString& password) {
    // Empty means keep what is stored; for a login just inserted that is the '' of insertLogin.
    if (password.isEmpty()) return;
    db.execute(QStringLiteral("UPDATE L001 SET PASSWD = ? WHERE USERID = ?"),
               {MakePasswordHash(password), userId});
}

void insertLogin(RemoteConnection& db, const Account& a, const QString& id) {
    // PASSWD starts as ''; storePassword afterwards replaces it with the hash only when a password
    // was typed.
    db.execute(QStringLiteral("INSERT INTO L001 (USERID, USERNM, PASSWD, CUSCDE, SABUNN, LVLCDE) "
                              "VALUES (?, ?, '', ?, ?, ?)"),
               {id, a.name, a.customer, a.staff, a.level});
}

void moveKey(RemoteConnection& db, const QString& oldId, const QString& newId) {
    // L001 and J131 are the only tables rekeyed here, so the rights follow the login to its new
    // id.
    db.execute(QStringLiteral("UPDATE L001 SET USERID = ? WHERE USERID = ?"), {newId, oldId});
    db.execute(QStringLiteral("UPDATE J131 SET USERID = ? WHERE USERID = ?"), {newId, oldId});
}

} // namespace

Statement listStatement(const Search& search) {
    Statement st;
    // COLCNT is a 0 placeholder for the grid's auto row-number column; rows whose USERCK is
    // non-empty are left out, and an empty name prefix matches every non-null name.
    st.sql = QStringLiteral(
        "SELECT 0 AS COLCNT, A.USERID, A.USERNM, A.USERCK AS USERCK1, A.CUSCDE, B.CUSNME, "
        "A.SABUNN, C.KORNME, A.LVLCDE, D.DPTNME AS LVLCDEDSC FROM L001 A "
        "LEFT OUTER JOIN L003 B ON A.CUSCDE = B.CUSCDE "
        "LEFT OUTER JOIN L101 C ON A.SABUNN = C.SABUNN "
        "LEFT OUTER JOIN I102 D ON A.LVLCDE = D.DPTCDE "
        "WHERE A.USERNM LIKE CONCAT(?, '%') AND (A.USERCK = '' OR A.USERCK IS NULL)");
    st.params << search.name;
    // customersOnly wins: when it is set, the department is ignored even if given.
    if (search.customersOnly) {
        st.sql += QStringLiteral(" AND A.CUSCDE <> ''");
    } else if (!search.department.isEmpty()) {
        st.sql += QStringLiteral(" AND C.DPTCDE = ?");
        st.params << search.department;
    }
    return st;
}

bool idInUse(RemoteConnection& db, const QString& userId, const QString& own) {
    // With own given, that login's own row is excluded, so saving a login under its current id
    // does not count as a clash.
    const ExecResult r =
        own.isEmpty()
            ? db.execute(QStringLiteral("SELECT COUNT(*) FROM L001 WHERE USERID = ?"), {userId})
            : db.execute(
                  QStringLiteral("SELECT COUNT(*) FROM L001 WHERE USERID = ? AND USERID <> ?"),
                  {userId, own});
    // No result set or no row counts as not in use.
    return !r.resultSets.empty() && r.resultSets.front().rowCount > 0 &&
           r.resultSets.front().cell(0, 0).toInt() > 0;
}

Outcome create(RemoteConnection& db, const Account& account, const QString& password,
               const QString& templateUser) {
    const QString id = account.userId.trimmed();
    if (id.isEmpty()) return refused(kIdMissing, QStringLiteral("USERID"));
    if (auto refusal = checkPassword(password)) return *refusal;
    return WholeOrNothing<Outcome>(db, [&] {
        // Checked inside the transaction, before the insert.
        if (idInUse(db, id)) return refused(kIdInUse, QStringLiteral("USERID"));
        insertLogin(db, account, id);
        storePassword(db, id, password);
        // Any J131 rows already under the new id are cleared so the copy does not add to them; a
        // template user with no rows leaves the new login with none.
        db.execute(QStringLiteral("DELETE FROM J131 WHERE USERID = ?"), {id});
        db.execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) "
                                  "SELECT ?, PRDLVL, PRDNME FROM J131 WHERE USERID = ?"),
                   {id, templateUser});
        return Outcome{.done = true};
    });
}

Outcome rename(RemoteConnection& db, const QString& oldId, const QString& newId) {
    const QString from = oldId.trimmed();
    const QString to = newId.trimmed();
    if (from.isEmpty() || to.isEmpty()) return refused(kIdMissing, QStringLiteral("USERID"));
    // The same id after trimming succeeds without touching the database.
    if (from == to) return {.done = true};
    return WholeOrNothing<Outcome>(db, [&] {
        if (idInUse(db, to, from)) return refused(kIdInUse, QStringLiteral("USERID"));
        moveKey(db, from, to);
        return Outcome{.done = true};
    });
}

Outcome setPassword(RemoteConnection& db, const QString& userId, const QString& password) {
    const QString id = userId.trimmed();
    if (id.isEmpty()) return refused(kIdMissing, QStringLiteral("USERID"));
    if (auto refusal = checkPassword(password)) return *refusal;
    return WholeOrNothing<Outcome>(db, [&] {
        storePassword(db, id, password);
        return Outcome{.done = true};
    });
}

Outcome remove(RemoteConnection& db, const QString& userId, bool keepL002) {
    const QString id = userId.trimmed();
    if (id.isEmpty()) return refused(kIdMissing, QStringLiteral("USERID"));
    return WholeOrNothing<Outcome>(db, [&] {
        // Rows that hang off the login go first and the L001 row last.
        for (const char* table : {"J131", "L002", "L001"}) {
            if (keepL002 && qstrcmp(table, "L002") == 0) continue;
            db.execute(QStringLiteral("DELETE FROM %1 WHERE USERID = ?").arg(QLatin1String(table)),
                       {id});
        }
        return Outcome{.done = true};
    });
}

Outcome saveRow(RemoteConnection& db, const Account& account, const QString& oldId,
                const QString& password) {
    const QString id = account.userId.trimmed();
    const QString from = oldId.trimmed();
    if (id.isEmpty()) return refused(kIdMissing, QStringLiteral("USERID"));
    if (auto refusal = checkPassword(password)) return *refusal;
    return WholeOrNothing<Outcome>(db, [&] {
        // An empty oldId means a new row; otherwise the login is updated, after being rekeyed if
        // the id changed.
        if (from.isEmpty()) {
            if (idInUse(db, id)) return refused(kIdInUse, QStringLiteral("USERID"));
            insertLogin(db, account, id);
        } else {
            if (id != from) {
                if (idInUse(db, id, from)) return refused(kIdInUse, QStringLiteral("USERID"));
                moveKey(db, from, id);
            }
            // Keyed by the new id, because moveKey has already moved the row when the id changed.
            db.execute(QStringLiteral("UPDATE L001 SET USERNM = ?, CUSCDE = ?, SABUNN = ?, "
                                      "LVLCDE = ? WHERE USERID = ?"),
                       {account.name, account.customer, account.staff, account.level, id});
        }
        // Runs after both insert and update, so the hash is written onto the row under its final
        // id.
        storePassword(db, id, password);
        return Outcome{.done = true};
    });
}

} // namespace LoginAccounts
