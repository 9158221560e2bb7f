/*
 * Carries out the sales-agency work on L101 (department '701') and on its login tables.
 * listStatement builds the list query with bound parameters. save checks the values in a fixed
 * order, then inside a TransactionGuard draws a new code and calls the given RowWriter, of which
 * writeRow here is the plain SQL form. remove and saveLogin run their checks and writes inside
 * WholeOrNothing. Every refusal is an Outcome with done false, a message and the field to focus.
 */
#include "masters/Agencies.h"

#include "masters/FirstValue.h"
#include "masters/LoginAccounts.h"
#include "masters/WholeOrNothing.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/TextRoutines.h"

namespace Agencies {

using Masters::countOf;
using Masters::firstValue;

namespace {

// The code stays empty in a refusal.
Outcome refused(const QString& message, const QString& focus = QString()) {
    return {.message = message, .focus = focus};
}

} // namespace

// The department is fixed to '701' in the SQL. The name is a bound parameter, and LOCATE > 0
// matches it anywhere in KORNME. The E join gives one login per agency, the smallest USERID.
Staff::Statement listStatement(const QString& name) {
    Staff::Statement st;
    st.sql = QStringLiteral(
        "SELECT 0 AS COLCNT, A.*, B.DPTNME, C.CDENME AS JIKNME, D.CDENME AS GIINME, E.USERID, "
        "F.KORNME AS ENTNME, G.CDENME AS TRRNME FROM L101 A "
        "LEFT OUTER JOIN I102 B ON A.DPTCDE = B.DPTCDE "
        "LEFT OUTER JOIN J104 C ON (C.JOBCDE = 'I-010' AND C.CDEKEY = A.SABGBN) "
        "LEFT OUTER JOIN J104 D ON (D.JOBCDE = 'C-025' AND D.CDEKEY = A.GIIGBN) "
        "LEFT OUTER JOIN (SELECT SABUNN, MIN(USERID) AS USERID FROM L001 GROUP BY SABUNN) E "
        "ON E.SABUNN = A.SABUNN "
        "LEFT OUTER JOIN L101 F ON F.SABUNN = A.ENTCDE "
        "LEFT OUTER JOIN J104 G ON (G.JOBCDE = 'C-046' AND G.CDEKEY = A.TRRCDE) "
        "WHERE A.DPTCDE = '701'");
    if (!name.isEmpty()) {
        st.sql += QStringLiteral(" AND LOCATE(?, A.KORNME) > 0");
        st.params << name;
    }
    return st;
}

bool writeRow(RemoteConnection& db, const Agency& a, bool insert) {
    if (insert) {
        // Both the insert and the update write DPTCDE '701', so a saved row always lands in the
        // agency department.
        const ExecResult r = db.execute(
            QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, SINGUU, SABTEL, MODTEL, SABZIP, "
                           "SABADD, STRDAT, ENDDAT, ENTCDE, ENTTME, DPTCDE) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '701')"),
            {a.code, a.name, a.startCode, a.telephone, a.mobile, a.zip, a.address, a.startDate,
             a.endDate, a.enteredBy, a.enteredAt});
        return r.rowsAffected > 0;
    }
    db.execute(QStringLiteral("UPDATE L101 SET KORNME = ?, SINGUU = ?, SABTEL = ?, MODTEL = ?, "
                              "SABZIP = ?, SABADD = ?, STRDAT = ?, ENDDAT = ?, DPTCDE = '701' "
                              "WHERE SABUNN = ?"),
               {a.name, a.startCode, a.telephone, a.mobile, a.zip, a.address, a.startDate,
                a.endDate, a.code});
    // An unchanged row reports no change: the row's presence says it is saved.
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM L101 WHERE SABUNN = ?"), {a.code}) > 0;
}

// The agency is taken by value, so the zip cleanup and the new code change only this copy.
Outcome save(RemoteConnection& db, Agency agency, bool insert, const Session& session,
             const QDate& day, const RowWriter& write) {
    // "123-456" is stored as "123456".
    agency.zip.remove(u'-');
    // Length is tested before emptiness, and both point at KORNME.
    if (agency.name.size() > 10) return refused(kNameTooLong, QStringLiteral("KORNME"));
    if (agency.name.isEmpty()) return refused(kNameMissing, QStringLiteral("KORNME"));
    // Exactly two characters: "A1" passes, "A" and "A12" are refused.
    if (agency.startCode.size() != 2) return refused(kStartCodeLength, QStringLiteral("SINGUU"));
    if (const QString m = TypedDateRefusal(agency.startDate, QStringLiteral("입사일자"));
        !m.isEmpty())
        return refused(m, QStringLiteral("STRDAT"));
    if (const QString m = TypedDateRefusal(agency.endDate, QStringLiteral("퇴사일자"));
        !m.isEmpty())
        return refused(m, QStringLiteral("ENDDAT"));
    try {
        // For an update the agency's own row is left out, so keeping its own start code is no
        // clash.
        const QString own = insert ? QString() : agency.code;
        if (countOf(db,
                    QStringLiteral("SELECT COUNT(*) FROM L101 WHERE SINGUU = ? AND SABUNN <> ?"),
                    {agency.startCode, own}) > 0)
            return refused(kStartCodeTaken, QStringLiteral("SINGUU"));
        if (agency.telephone.trimmed().isEmpty())
            return refused(kTelephoneMissing, QStringLiteral("SABTEL"));
        // Only the commit below makes the code and row permanent; any return or exception before
        // it leaves the transaction uncommitted.
        TransactionGuard transaction(db);
        if (insert) {
            // The staff code is drawn for the given day; an empty code means refusal with the
            // proposal's own message.
            const Staff::Proposal proposal = Staff::proposeCode(db, day);
            if (proposal.code.isEmpty()) return refused(proposal.message);
            agency.code = proposal.code;
            agency.enteredBy = session.agencyCode;
            // The entry time is the database server's clock to the minute, not the client's.
            agency.enteredAt =
                firstValue(db, QStringLiteral("SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i')"), {});
        }
        if (!write(agency, insert)) return refused(kNotCompleted);
        transaction.commit();
        return {.done = true, .message = kDone, .code = agency.code};
    } catch (const DataError&) {
        return refused(kNotCompleted);
    }
}

Outcome remove(RemoteConnection& db, const QString& code) {
    return WholeOrNothing<Outcome>(db, [&] {
        // Customers in L003 and staff in G101 who have not left are added together, and any total
        // above zero refuses the delete.
        if (countOf(db, QStringLiteral("SELECT COUNT(*) FROM L003 WHERE BIZSAB = ?"), {code}) +
                countOf(db,
                        QStringLiteral("SELECT COUNT(*) FROM G101 WHERE SABUNN = ? AND "
                                       "(ENDDAT = '' OR ENDDAT IS NULL)"),
                        {code}) >
            0)
            return refused(kInUse);
        // These deletes find users through L001, so they must run before L001's rows are deleted
        // below.
        for (const char* table : {"J131", "L002"})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE USERID IN (SELECT USERID FROM L001 "
                                      "WHERE SABUNN = ?)")
                           .arg(QLatin1String(table)),
                       {code});
        db.execute(QStringLiteral("DELETE FROM L001 WHERE SABUNN = ?"), {code});
        db.execute(QStringLiteral("DELETE FROM L101 WHERE SABUNN = ?"), {code});
        return Outcome{.done = true};
    });
}

// The first id the query finds, or empty when the agency has no login.
QString loginOf(RemoteConnection& db, const QString& code) {
    return firstValue(db, QStringLiteral("SELECT USERID FROM L001 WHERE SABUNN = ? LIMIT 1"),
                      {code});
}

Outcome saveLogin(RemoteConnection& db, const QString& code, const QString& userId,
                  const QString& password) {
    // The id is trimmed, but the id-taken message below shows it as typed.
    const QString id = userId.trimmed();
    if (id.isEmpty()) return refused(kLoginIdMissing, QStringLiteral("USERID"));
    // Turns a login-accounts outcome into this namespace's Outcome; its code stays empty.
    const auto fromAccounts = [](const LoginAccounts::Outcome& o) {
        return Outcome{.done = o.done, .message = o.message, .focus = o.focus};
    };
    return WholeOrNothing<Outcome>(db, [&] {
        // Another staff member's login, or a login with no SABUNN at all, blocks the id.
        if (countOf(db,
                    QStringLiteral("SELECT COUNT(*) FROM L001 WHERE USERID = ? AND "
                                   "(SABUNN <> ? OR SABUNN IS NULL)"),
                    {id, code}) > 0)
            return refused(userId + kIdTakenSuffix, QStringLiteral("USERID"));
        const QString current = loginOf(db, code);
        // With no login yet one is created, and that needs a password of at least 6 characters.
        if (current.isEmpty()) {
            if (password.size() < 6)
                return refused(LoginAccounts::kPasswordTooShort, QStringLiteral("PASSWD"));
            LoginAccounts::Account account{.userId = id, .name = id, .staff = code};
            return fromAccounts(LoginAccounts::create(db, account, password, kLoginTemplate));
        }
        // A changed id is renamed first; if that fails its outcome is returned and no password is
        // set.
        if (current != id) {
            const Outcome moved = fromAccounts(LoginAccounts::rename(db, current, id));
            if (!moved.done) return moved;
        }
        return fromAccounts(LoginAccounts::setPassword(db, id, password));
    });
}

} // namespace Agencies
