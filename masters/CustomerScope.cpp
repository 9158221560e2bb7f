/*
 * Limits customer-related queries to what a user may see: a customer user sees only the own
 * customer, a branch user only customers whose L003 agency is the own, any other user everything.
 * of gives that limit as a condition for a list, customerFor the customer a typed value stands
 * for, and reaches the same check for one code. ServiceAliases::listQuery puts of's condition
 * right after its WHERE.
 */
#include "masters/CustomerScope.h"

namespace CustomerScope {

Condition of(const UserSession& user, const QString& column, const QString& typed) {
    // A customer user's typed text is ignored and the column must equal the own code.
    if (user.kind == UserKind::Customer) return {column + QStringLiteral(" = ?"), {user.customer}};
    // Other users match any part of the trimmed text: " AB " becomes "%AB%", and empty text
    // matches every non-null value.
    Condition c{column + QStringLiteral(" LIKE ?"), {u'%' + typed.trimmed() + u'%'}};
    if (user.kind == UserKind::Branch) {
        // An empty agency key is nobody's.
        c.sql += QStringLiteral(" AND ") + column +
                 QStringLiteral(" IN (SELECT CUSCDE FROM L003 WHERE BIZSAB = ? AND BIZSAB <> '')");
        c.params << user.agency;
    }
    return c;
}

QString customerFor(const UserSession& user, const QString& typed) {
    return user.kind == UserKind::Customer ? user.customer : typed.trimmed();
}

bool reaches(RemoteConnection& db, const UserSession& user, const QString& code) {
    QString sql = QStringLiteral("SELECT COUNT(*) FROM L003 WHERE CUSCDE = ?");
    QList<SqlValue> params{code};
    if (user.kind == UserKind::Customer) {
        sql += QStringLiteral(" AND CUSCDE = ?");
        params << user.customer;
    } else if (user.kind == UserKind::Branch) {
        // An empty agency key is nobody's.
        sql += QStringLiteral(" AND BIZSAB = ? AND BIZSAB <> ''");
        params << user.agency;
    } else {
        // Users who are neither customers nor branches reach every code without a query.
        return true;
    }
    const ExecResult r = db.execute(sql, params);
    const ResultSet* rs = r.firstSet();
    // The code must exist and pass the user's condition, so the count must be above zero.
    return rs && rs->rowCount > 0 && rs->cell(0, 0).toInt() > 0;
}

} // namespace CustomerScope

namespace ServiceAliases {

Query listQuery(const UserSession& user, const QString& country, const QString& customer) {
    const CustomerScope::Condition scope =
        CustomerScope::of(user, QStringLiteral("A.CUSCDE"), customer);
    Query q{QStringLiteral(" SELECT 0 AS COLCNT, A.*, B.GUKNME, C.CUSNME, D.CDENME AS SERNME "
                           " FROM R003 A LEFT OUTER JOIN R001 B ON B.GUKGAA = A.GUKGAA "
                           " LEFT OUTER JOIN L003 C ON C.CUSCDE = A.CUSCDE "
                           " LEFT OUTER JOIN J104 D ON D.JOBCDE = 'W-001' AND D.CDEKEY = A.SERGBN "
                           " WHERE ") +
                scope.sql,
            scope.params};
    // A blank country adds no condition; a given one is trimmed and matched exactly.
    if (!country.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND A.GUKGAA = ?");
        q.params << country.trimmed();
    }
    q.sql += QStringLiteral(" ORDER BY A.CUSCDE, A.GUKGAA, A.SERGBN");
    return q;
}

} // namespace ServiceAliases
