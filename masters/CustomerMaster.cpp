/*
 * Turns the customer screen's records into statements on L003 and its side tables. The search and
 * row statements share one joined select and differ only in their conditions. save, remove and
 * saveLogin each run their reads, checks and writes in one WholeOrNothing call; the checks that
 * need no database (dates, id, password length, department) are made before it starts.
 * writeCustomer builds the insert or update from editableColumns, so keys outside that list never
 * reach the table, and new codes are "QX" serials that nextCode counts over the stored codes.
 */
#include "masters/CustomerMaster.h"

#include "masters/CustomerScope.h"
#include "masters/LoginAccounts.h"
#include "masters/WholeOrNothing.h"
#include "platform/RemoteConnection.h"
#include "shell/rules/PasswordHash.h"
#include "shell/rules/TextRoutines.h"

#include <QRegularExpression>

#include <utility>

namespace CustomerMaster {

namespace {

const QString kPrefix = QStringLiteral("QX");

Outcome refused(const QString& message, const QString& focus = QString()) {
    return {.done = false, .message = message, .focus = focus};
}

// The first column of every row of the first result set, in row order; empty when there is no
// result set.
QStringList column(RemoteConnection& db, const QString& sql, const QList<SqlValue>& params) {
    QStringList values;
    const ExecResult r = db.execute(sql, params);
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i)
            values << rs->cell(i, 0);
    return values;
}

bool isBranch(const UserSession& session) {
    return session.kind == UserKind::Branch;
}

// Only the keys of record that are in editableColumns are written, in that list's order; CUSCDE is
// kept out of the loop and added as the insert's first column or as the update's key.
void writeCustomer(RemoteConnection& db, const QMap<QString, QString>& record, bool inserting) {
    QStringList names;
    QList<SqlValue> values;
    for (const QString& c : editableColumns()) {
        if (!record.contains(c) || c == QLatin1String("CUSCDE")) continue;
        names << c;
        const QString v = record.value(c);
        const bool numeric = c == QLatin1String("HALRAT") || c == QLatin1String("HALRA2");
        // The two rate columns get "0" when blank, so a blank rate is stored as 0.
        values << SqlValue(numeric && v.trimmed().isEmpty() ? QStringLiteral("0") : v);
    }
    const QString code = record.value(QStringLiteral("CUSCDE"));
    if (inserting) {
        names.prepend(QStringLiteral("CUSCDE"));
        values.prepend(code);
        db.execute(
            QStringLiteral("INSERT INTO L003 (%1) VALUES (%2)")
                .arg(names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')),
            values);
        return;
    }
    QStringList sets;
    for (const QString& n : names)
        sets << n + QStringLiteral(" = ?");
    // The key goes last to match the WHERE placeholder that follows the SET list's ones.
    values << code;
    db.execute(QStringLiteral("UPDATE L003 SET %1 WHERE CUSCDE = ?").arg(sets.join(u',')), values);
}

} // namespace

const QStringList& editableColumns() {
    static const QStringList columns = {
        "CUSCDE", "CUSNME", "CUSZIP", "CUSADD", "CUSAD1", "CUSCTY", "TAXMAN", "CUSTEL",
        "CUSMOD", "CUSFAX", "EUBTAE", "JONMOK", "OPNDAT", "ENDDAT", "CUSMAL", "HALRAT",
        "HALRA2", "WUNTYP", "SINGBN", "TAKCDE", "BIZSAB", "CJADD1", "CJADDR", "TAXNME",
        "CUSNUM", "TAXDAT", "DEFZIP", "DEFADD", "DEFAD1", "TONCDE", "TONNUM", "SINCUS",
        "SUUDAE", "GULJAE", "BOOSAE", "HANGUP", "INNDOO", "JUPORT", "MULZIP", "MULADD",
        "REMARK", "ITMNME", "CTCBAE", "JPSANG", "BISGBN", "SERBUL", "SEEGAN", "JPCHUL",
        "JUNSNG", "ITMCHK", "JP_KIX", "AUTOKP", "BOOSIN", "BOOJUN", "SINITM"};
    return columns;
}

QString nextCode(const QStringList& codes) {
    // Only codes that are QX followed by digits alone count: "QX12A" or "qx5" are skipped, as is a
    // number too long for toLongLong, where ok stays false.
    static const QRegularExpression serial(QStringLiteral("^QX([0-9]+)$"));
    qint64 highest = 0;
    for (const QString& code : codes) {
        const auto m = serial.match(code);
        if (!m.hasMatch()) continue;
        bool ok = false;
        const qint64 n = m.captured(1).toLongLong(&ok);
        if (ok && n > highest) highest = n;
    }
    // Zero-padded to at least five digits: for codes QX00007 and QX12 the highest is 12 and the
    // result QX00013; a number of six or more digits keeps all of them.
    return kPrefix + QStringLiteral("%1").arg(highest + 1, 5, 10, QLatin1Char('0'));
}

QString nextCodeOf(RemoteConnection& db) {
    // LIKE 'QX%' only narrows the rows read; nextCode still checks each code's shape.
    return nextCode(
        column(db, QStringLiteral("SELECT CUSCDE FROM L003 WHERE CUSCDE LIKE 'QX%'"), {}));
}

void settleOptions(QMap<QString, QString>& record) {
    // Absent options are inserted as N too, so writeCustomer writes every option of the list.
    for (const QString& option : kOptionsNOnSave)
        if (record.value(option) != QLatin1String("Y")) record.insert(option, QStringLiteral("N"));
}

namespace {

// The list's columns with the joined names, for a condition to follow.
const QString kListSelect = QStringLiteral(
    "SELECT 0 AS COLCNT, A.*, B.CUSNME AS CUSCD1DSC, C.KORNME AS GIPSABDSC, "
    "D.CDENME AS TAKNME, E.KORNME AS BIZSABDSC, F.CDENME AS BOOJUNDSC, "
    "G.CDENME AS BOOSINDSC, H.KORNME AS BAESABDSC, I.BANTME AS BANTRRDSC, "
    "J.BANTME AS CHLNME, K.CDENME AS PRNNME, M.CDENME AS WUNTYPDSC, N.CDENME AS DANNME, "
    "O.CDENME AS SINGBNDSC FROM L003 A "
    "LEFT OUTER JOIN L003 B ON B.CUSCDE = A.CUSCD1 "
    "LEFT OUTER JOIN G101 C ON C.SABUN1 = A.GIPSAB "
    "LEFT OUTER JOIN J104 D ON D.JOBCDE = 'C-025' AND D.REMAR2 = 'T' AND D.CDEKEY = A.TAKCDE "
    "LEFT OUTER JOIN L101 E ON E.SABUNN = A.BIZSAB "
    "LEFT OUTER JOIN J104 F ON F.JOBCDE = 'C-038' AND F.CDEKEY = A.BOOJUN "
    "LEFT OUTER JOIN J104 G ON G.JOBCDE = 'C-038' AND G.CDEKEY = A.BOOSIN "
    "LEFT OUTER JOIN L101 H ON H.SABUNN = A.BAESAB "
    "LEFT OUTER JOIN L225 I ON I.BANCDE = A.BANCDE "
    "LEFT OUTER JOIN L225 J ON J.BANCDE = A.CHLCDE "
    "LEFT OUTER JOIN J104 K ON K.JOBCDE = 'J-104' AND K.CDEKEY = A.PRNITM "
    "LEFT OUTER JOIN J104 M ON M.JOBCDE = 'W-001' AND M.CDEKEY = A.WUNTYP "
    "LEFT OUTER JOIN J104 N ON N.JOBCDE = 'W-002' AND N.CDEKEY = A.DANGBN "
    "LEFT OUTER JOIN J104 O ON O.JOBCDE = 'W-007' AND O.CDEKEY = A.SINGBN ");

} // namespace

Statement searchStatement(const Search& search, const UserSession& session) {
    Statement st;
    st.sql = kListSelect +
             QStringLiteral("WHERE A.CUSCDE LIKE CONCAT(?, '%') AND A.CUSNME LIKE CONCAT('%', "
                            "?, '%')");
    st.params << search.code << search.name;
    if (search.activeOnly) st.sql += QStringLiteral(" AND A.ENDDAT = ''");
    // A branch user's own agency replaces the typed one and is always applied; other users are
    // filtered only when they typed an agency.
    const QString agency = isBranch(session) ? session.agency : search.agency;
    if (isBranch(session) || !agency.isEmpty()) {
        st.sql += QStringLiteral(" AND A.BIZSAB = ?");
        st.params << agency;
    }
    st.sql += QStringLiteral(" ORDER BY A.CUSCDE");
    return st;
}

Statement rowStatement(const QString& code, const UserSession& session) {
    // The same select as the search, so the single row carries the grid's columns.
    Statement st{kListSelect + QStringLiteral("WHERE A.CUSCDE = ?"), {code}};
    if (isBranch(session)) {
        st.sql += QStringLiteral(" AND A.BIZSAB = ?");
        st.params << session.agency;
    }
    return st;
}

Outcome save(RemoteConnection& db, const UserSession& session, QMap<QString, QString> record,
             bool inserting, bool invoiceUpload) {
    // The code is trimmed and written back, so the duplicate check, the writes and the side rows
    // all use one value.
    const QString code = record.value(QStringLiteral("CUSCDE")).trimmed();
    record.insert(QStringLiteral("CUSCDE"), code);
    record.insert(QStringLiteral("CUSZIP"), record.value(QStringLiteral("CUSZIP")).remove(u'-'));
    settleOptions(record);
    // Set before the writes, so a branch user's customer is always stored under the own agency.
    if (isBranch(session)) record.insert(QStringLiteral("BIZSAB"), session.agency);
    // Both dates are checked before the transaction starts; the first refusal returns with its
    // field as the focus.
    for (const auto& [field, title] :
         {std::pair{"OPNDAT", "서비스 개시일"}, std::pair{"ENDDAT", "서비스 종료일"}}) {
        const QString m =
            TypedDateRefusal(record.value(QLatin1String(field)), QString::fromUtf8(title));
        if (!m.isEmpty()) return refused(m, QLatin1String(field));
    }
    return WholeOrNothing<Outcome>(db, [&] {
        // One read serves both checks: any row means the code exists, and its BIZSAB is the stored
        // agency.
        const QStringList stored =
            column(db, QStringLiteral("SELECT BIZSAB FROM L003 WHERE CUSCDE = ?"), {code});
        if (inserting && !stored.isEmpty()) return refused(kDuplicate, QStringLiteral("CUSNME"));
        // A branch user's update of a customer whose stored agency differs is refused before
        // anything is written.
        if (!inserting && isBranch(session) && !stored.isEmpty() &&
            stored.first() != session.agency)
            return refused(kOtherAgency, QStringLiteral("CUSNME"));
        writeCustomer(db, record, inserting);
        // Only a new customer gets its L005 row for carrier '03' and its L004 row holding just the
        // code.
        if (inserting) {
            db.execute(QStringLiteral("INSERT INTO L005 (CUSCDE, TAKCDE) VALUES (?, '03')"),
                       {code});
            db.execute(QStringLiteral("INSERT INTO L004 (CUSCDE) VALUES (?)"), {code});
        }
        // Runs on insert and update alike whenever invoice upload is off.
        if (!invoiceUpload)
            db.execute(QStringLiteral("DELETE FROM J118 WHERE CUSCDE = ? AND MATCDE = '36-1'"),
                       {code});
        return Outcome{.done = true, .message = kSaved, .focus = QString()};
    });
}

Outcome remove(RemoteConnection& db, const UserSession& session, const QString& code) {
    // The department check needs no database and comes before the transaction.
    if (session.department != kDeleteDepartment) return refused(kDeleteNotAllowed);
    return WholeOrNothing<Outcome>(db, [&] {
        if (!column(db, QStringLiteral("SELECT CUSCDE FROM L111 WHERE CUSCDE = ? LIMIT 1"), {code})
                 .isEmpty())
            return refused(kHasShipments, QStringLiteral("ENDDAT"));
        // The logins are read before any delete, because their L001, L002 and J131 rows are
        // removed by user id further down.
        const QStringList logins =
            column(db, QStringLiteral("SELECT USERID FROM L001 WHERE CUSCDE = ?"), {code});
        db.execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = ?"), {code});
        for (const char* table : {"L009", "L005", "L004"})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE CUSCDE = ?").arg(QLatin1String(table)),
                       {code});
        for (const QString& id : logins)
            for (const char* table : {"L001", "L002", "J131"})
                db.execute(
                    QStringLiteral("DELETE FROM %1 WHERE USERID = ?").arg(QLatin1String(table)),
                    {id});
        for (const char* table : {"L010", "J118", "J119", "J117"})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE CUSCDE = ?").arg(QLatin1String(table)),
                       {code});
        return Outcome{.done = true, .message = QString(), .focus = QString()};
    });
}

QString loginOf(RemoteConnection& db, const QString& code) {
    // value(0) gives an empty string when no login names the customer.
    return column(db,
                  QStringLiteral("SELECT USERID FROM L001 WHERE CUSCDE = ? ORDER BY USERID "
                                 "LIMIT 1"),
                  {code})
        .value(0);
}

Outcome saveLogin(RemoteConnection& db, const UserSession& session, const QString& code,
                  const QString& userId, const QString& password) {
    // Checks that need no database come first; a password is checked for length only when one is
    // given.
    if (code.trimmed().isEmpty()) return refused(kSaveFirst, QStringLiteral("CUSCDE"));
    const QString id = userId.trimmed();
    if (id.isEmpty()) return refused(kIdMissing, QStringLiteral("IDENME"));
    if (!password.isEmpty() && password.size() < 6)
        return refused(LoginAccounts::kPasswordTooShort, QStringLiteral("PASSWD"));
    return WholeOrNothing<Outcome>(db, [&]() -> Outcome {
        // An out-of-reach customer is refused with kOtherAgency for a branch user and kSaveFirst
        // for any other user.
        if (!CustomerScope::reaches(db, session, code))
            return refused(isBranch(session) ? kOtherAgency : kSaveFirst, QStringLiteral("CUSCDE"));
        // Ids and codes compare as the database does, without letter case.
        const ExecResult owner = db.execute(
            QStringLiteral("SELECT CUSCDE FROM L001 WHERE USERID = ? AND CUSCDE <> ?"), {id, code});
        // The message starts with the code of the customer that already owns the id.
        if (const ResultSet* rs = owner.firstSet(); rs && rs->rowCount > 0)
            return refused(rs->cell(0, 0) + kIdInUseSuffix, QStringLiteral("IDENME"));
        const QString oldId = loginOf(db, code);
        // Only a customer with no login yet must give a password; the earlier length check lets an
        // empty one through.
        if (oldId.isEmpty() && password.isEmpty())
            return refused(LoginAccounts::kPasswordTooShort, QStringLiteral("PASSWD"));
        // Rights an earlier login left under the new id go; the login's own stay, also when it is
        // renamed by letter case alone.
        db.execute(QStringLiteral("DELETE FROM J131 WHERE USERID = ? AND USERID <> ?"),
                   {id, oldId});
        if (oldId.isEmpty()) {
            // A new login's USERNM is the id itself, its password is stored hashed, and its rights
            // are copied row by row from kLoginTemplate's J131 rows.
            db.execute(QStringLiteral("INSERT INTO L001 (USERID, USERNM, PASSWD, CUSCDE) "
                                      "VALUES (?, ?, ?, ?)"),
                       {id, id, MakePasswordHash(password), code});
            db.execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) "
                                      "SELECT ?, PRDLVL, PRDNME FROM J131 WHERE USERID = ?"),
                       {id, kLoginTemplate});
        } else {
            // This comparison is case-sensitive, so a rename by letter case alone still updates
            // both tables.
            if (oldId != id) {
                db.execute(QStringLiteral("UPDATE L001 SET USERID = ? WHERE USERID = ?"),
                           {id, oldId});
                db.execute(QStringLiteral("UPDATE J131 SET USERID = ? WHERE USERID = ?"),
                           {id, oldId});
            }
            // Uses the new id, since any rename above has already happened.
            if (!password.isEmpty())
                db.execute(QStringLiteral("UPDATE L001 SET PASSWD = ? WHERE USERID = ?"),
                           {MakePasswordHash(password), id});
        }
        return Outcome{.done = true, .message = QString(), .focus = QString()};
    });
}

} // namespace CustomerMaster
