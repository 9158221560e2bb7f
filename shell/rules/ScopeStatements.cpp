/*
 * Builds the SQL that limits what a user may pick or list: customers, departments, staff kinds,
 * carrier groups and delivery rows. Each builder reads only the UserSession and returns a
 * PopupQuery, an SqlFragment (text plus bound parameters) or plain condition text. Callers append
 * the fragments to their own statements. An empty fragment means no limit. customerCondition is
 * the base for rowCustomerCondition, ownRowCondition and customerAllowed. The department builders
 * use the rights level as an escaped LIKE prefix, and the two allowed-checks run a query only when
 * the session alone cannot settle the answer.
 */
#include "shell/rules/ScopeStatements.h"

#include "shell/rules/RuleQueries.h"

namespace ScopeStatements {

namespace {

// The level as a LIKE pattern that matches the text itself, not its wildcards.
QString likeLiteral(const QString& s) {
    QString out = s;
    // The backslash is escaped first, so the backslashes added for % and _ are not doubled
    // afterwards; "2_1" becomes "2\_1".
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'%', QStringLiteral("\\%"));
    out.replace(u'_', QStringLiteral("\\_"));
    return out;
}

// Escaped level plus a trailing %, so level "21" matches every code that begins with "21".
QString levelPattern(const UserSession& session) {
    return likeLiteral(session.level) + u'%';
}

} // namespace

PopupQuery customerPopup(const UserSession& session) {
    // By department, not user kind: every user of the branches' department and no customer.
    if (session.department == kBranchDepartment)
        return PopupQuery(QStringLiteral("Select CUSCDE[거래처코드], CUSNME[거래처명] from L003 "
                                         "WHERE ((ENDDAT = '' OR ENDDAT IS NULL) AND BIZSAB = ?) "),
                          {session.agency});
    // No WHERE clause: every L003 row, ended customers included.
    return PopupQuery(QStringLiteral("Select CUSCDE[거래처코드], CUSNME[거래처명] from L003 "));
}

SqlFragment customerCondition(const UserSession& session, const QString& alias) {
    if (session.department != kBranchDepartment) return {};
    // The alias is joined with a dot in front of each column, so alias "SC" gives "SC.ENDDAT" and
    // "SC.BIZSAB". The agency is bound as a parameter.
    const QString p = alias + u'.';
    return SqlFragment(
        QStringLiteral("AND ((%1ENDDAT = '' OR %1ENDDAT IS NULL) AND %1BIZSAB = ?) ").arg(p),
        {session.agency});
}

SqlFragment rowCustomerCondition(const UserSession& session, const QString& column) {
    // The alias "SC" is fixed because the subquery below names L003 as SC. With column "A.CUSCDE",
    // the result reads " AND EXISTS (SELECT 1 FROM L003 SC WHERE SC.CUSCDE = A.CUSCDE AND
    // ((SC.ENDDAT = '' …) AND SC.BIZSAB = ?) ) ".
    const SqlFragment scope = customerCondition(session, QStringLiteral("SC"));
    if (scope.isEmpty()) return {};
    return SqlFragment(QStringLiteral(" AND EXISTS (SELECT 1 FROM L003 SC WHERE SC.CUSCDE = ") +
                       column + u' ') +
           scope + SqlFragment(QStringLiteral(") "));
}

SqlFragment ownRowCondition(const UserSession& session, const QString& column) {
    // A customer user is checked before any department, so such a user is bound to the own code
    // even if the department is the branches'.
    if (session.kind == UserKind::Customer)
        return SqlFragment(QStringLiteral(" AND ") + column + QStringLiteral(" = ? "),
                           {session.customer});
    return rowCustomerCondition(session, column);
}

bool customerAllowed(RemoteConnection& db, const UserSession& session, const QString& cuscde) {
    // A customer user is decided in memory, with no query. Everyone else goes through the alias
    // "C" that customerInScope's statement uses.
    if (session.kind == UserKind::Customer) return cuscde == session.customer;
    return customerInScope(db, customerCondition(session, QStringLiteral("C")), cuscde);
}

bool customerInScope(RemoteConnection& db, const SqlFragment& scope, const QString& cuscde) {
    // An empty scope is true without a query, so a non-branch user never reaches the server here.
    if (scope.isEmpty()) return true;
    return RuleQueries::anyRow(
        db, QStringLiteral("select C.CUSCDE from L003 C where C.CUSCDE = ? ") + scope.text,
        QList<SqlValue>{cuscde} + scope.params);
}

QString carrierGroupCondition(const UserSession& session, const QString& column) {
    if (session.customer != QLatin1String("000")) return {};
    // Returns plain text with no bound parameters; carrierList is placed after IN as it stands.
    return QStringLiteral("AND (") + column + QStringLiteral(" IN ") + session.carrierList + u')';
}

SqlFragment deliveryClubCondition(const UserSession& session, const QString& waybill,
                                  const QString& order) {
    // Kind "D" gets a fixed condition with no parameters, kind "B" binds the carrier group, and
    // every other kind gets an empty fragment.
    if (session.kind == QLatin1String("D"))
        return SqlFragment(
            QStringLiteral("AND (((") + waybill + QStringLiteral(".GYEGBN = '02') OR (") + waybill +
            QStringLiteral(".GYEGBN = '01' AND ") + order + QStringLiteral(".TAKCDE <> '01')))"));
    if (session.kind == QLatin1String("B"))
        return SqlFragment(QStringLiteral("AND (") + order + QStringLiteral(".GIIGBN = ?)"),
                           {session.carrierGroup});
    return {};
}

PopupQuery terminalAndBranchDepartmentPopup() {
    // The same for every user: active six-character codes with one of the three listed prefixes.
    return PopupQuery(QStringLiteral(
        "select DPTCDE[코드],DPTNME[코드명] from I102 WHERE (SUBSTRING(DPTCDE,1,2) IN "
        "('20','30','40') AND  LENGTH(DPTCDE) = 6 and ENDDAT = '') "));
}

PopupQuery departmentPopup(const UserSession& session) {
    // A level that sees all gets every department; any other level gets only codes beginning with
    // its own level text.
    if (session.levelSeesAll())
        return PopupQuery(QStringLiteral("select DPTCDE[코드],DPTNME[코드명] from I102 "));
    return PopupQuery(
        QStringLiteral("select DPTCDE[코드],DPTNME[코드명] from I102 WHERE (DPTCDE LIKE ?) "),
        {levelPattern(session)});
}

SqlFragment departmentCondition(const UserSession& session) {
    // This checks isSuper rather than levelSeesAll. The fixed alias A means the caller's statement
    // must name its department table A.
    if (session.isSuper()) return {};
    return SqlFragment(QStringLiteral(" AND (A.DPTCDE LIKE ?) "), {levelPattern(session)});
}

PopupQuery terminalDepartmentPopup(const UserSession& session) {
    const PopupQuery all(QStringLiteral(
        "select DPTCDE[코드],DPTNME[코드명] from I102 WHERE (SUBSTRING(DPTCDE,1,2) = '20')  "));
    if (session.levelSeesAll()) return all;
    // The level prefix is appended to the terminal query, so the result lies within both limits.
    return all + SqlFragment(QStringLiteral("AND (DPTCDE LIKE ?) "), {levelPattern(session)});
}

bool departmentAllowed(RemoteConnection& db, const UserSession& session, const QString& dptcde) {
    if (session.isSuper()) return true;
    // The super user passes without a query. A level starting with "1" accepts any department that
    // exists in I102.
    if (session.level.startsWith(u'1'))
        return RuleQueries::anyRow(db, QStringLiteral("select DPTCDE from I102 where DPTCDE = ?"),
                                   {dptcde});
    // For level "21" and code "2105", n is 2, and the bound values are "21", 2 and "21".
    const int n = int(session.level.size());
    return RuleQueries::anyRow(db,
                               QStringLiteral("select DPTCDE from I102 where DPTCDE LIKE ? "
                                              "and SUBSTRING(DPTCDE, 1, ?) = ? limit 1"),
                               {likeLiteral(session.level), n, dptcde.left(n)});
}

PopupQuery staffKindPopup(const UserSession& session) {
    // This is keyed on the first two characters of the agency, not on the rights level. An agency
    // beginning with anything other than those two prefixes sees every I-010 code.
    const QString head = session.agency.left(2);
    if (head == QLatin1String("20"))
        return PopupQuery(QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                                         "(JOBCDE = 'I-010' AND CDEKEY = '99') "));
    if (head == QLatin1String("30"))
        return PopupQuery(QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                                         "(JOBCDE = 'I-010' AND SUBSTRING(CDEKEY,1,1) = '3')  "));
    return PopupQuery(
        QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE JOBCDE = 'I-010' "));
}

PopupQuery branchStaffKindPopup(const UserSession& session) {
    if (session.levelSeesAll())
        return PopupQuery(QStringLiteral(
            "select CDEKEY [코드],CDENME [코드명] from J104 WHERE JOBCDE = 'I-010' "));
    if (session.level.startsWith(u'2'))
        return PopupQuery(QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                                         "(JOBCDE = 'I-010' AND REMARK IN('공통')) "));
    if (session.level.startsWith(u'3'))
        return PopupQuery(QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                                         "(JOBCDE = 'I-010' AND REMARK IN('지점','공통')) "));
    // Any level other than see-all, "2…" or "3…" gets a default-constructed PopupQuery.
    return {};
}

} // namespace ScopeStatements
