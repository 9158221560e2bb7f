/*
 * Builds the weight list's statements as SqlFragments with their values bound. conditions() makes
 * the WHERE clause that both countStatement and rowStatement append, so a count and its rows cover
 * the same parcels. rowStatement adds the order, and page() appends the limit to a row statement.
 * parcelStatement reuses the same column list for a single waybill number.
 */
#include "terminal/WeighedList.h"

#include "shell/rules/ScopeStatements.h"
#include "shell/rules/TextRoutines.h"

namespace {

// The columns and joins that every row statement reads. Every join is a left join, so a parcel
// missing from any joined table still gives its row, with those columns empty. The alias TAKNME is
// what orderBy case 2 sorts on.
const QString kColumns = QStringLiteral(
    "SELECT A.ADDDAT, A.GIPDAT, A.DUNCDE, A.CUSCDE, B.CUSNME, A.CHNCDE, A.GUKGAA, C.GUKNME, "
    "A.SERGBN, D.CDENME AS SERNME, A.WEIGHT, A.AIRAMT, A.CHUAMT, A.SGAROO, A.SSEROO, A.HEIGHT, "
    "A.ORDQTY, A.WEIGH2, A.DOOAMT, A.CHUAM2, A.ORDAMT, A.MEMNME, A.OWNZIP, A.OWNAD1, A.OWNAD2, "
    "A.OWNADD, A.OWNTEL, A.MODTEL, U.MEMO, T.CDENME AS TAKNME FROM L111 A "
    "LEFT JOIN L003 B ON B.CUSCDE = A.CUSCDE "
    "LEFT JOIN R001 C ON C.GUKGAA = A.GUKGAA "
    "LEFT JOIN J104 D ON D.JOBCDE = 'W-001' AND D.CDEKEY = A.SERGBN "
    "LEFT JOIN J104 T ON T.JOBCDE = 'C-025' AND T.CDEKEY = A.TAKCDE "
    "LEFT JOIN L111_USPS U ON U.DUNCDE = A.DUNCDE "
    // Joined as the list always was, but left: a parcel whose postal code the table lacks
    // stays in the list.
    "LEFT JOIN J708 Z ON Z.ZIPCDE = A.OWNZIP");

// Every order ends with A.DUNCDE as a tie-break, so LIMIT/OFFSET pages of one search stay stable.
// Any value outside 0..5, such as the default -1, falls to the customer code, receipt date, ADMSER
// order. Case 2 names the TAKNME alias, so it only works after kColumns.
QString orderBy(int order) {
    switch (order) {
    case 0:
        return QStringLiteral(" ORDER BY B.CUSNME, A.DUNCDE");
    case 1:
        return QStringLiteral(" ORDER BY A.GUKGAA, A.DUNCDE");
    case 2:
        return QStringLiteral(" ORDER BY TAKNME, A.DUNCDE");
    case 3:
        return QStringLiteral(" ORDER BY A.ORDAMT, A.DUNCDE");
    case 4:
        return QStringLiteral(" ORDER BY A.WEIGHT, A.DUNCDE");
    case 5:
        return QStringLiteral(" ORDER BY A.SERGBN, A.DUNCDE");
    default:
        return QStringLiteral(" ORDER BY A.CUSCDE, A.GIPDAT, A.ADMSER, A.DUNCDE");
    }
}

} // namespace

namespace WeighedList {

SqlFragment conditions(const WeighedListFilter& f) {
    // Rows with ADMCHH 900 are left out of every search, a search by waybill number included.
    SqlFragment where(QStringLiteral(" WHERE A.ADMCHH <> 900"));
    if (!f.scopeCustomer.isEmpty())
        where += SqlFragment(QStringLiteral(" AND A.CUSCDE = ?"), {f.scopeCustomer});
    where += ScopeStatements::rowCustomerCondition(f.user, QStringLiteral("A.CUSCDE"));
    // A waybill number search returns here, without the date range and the customer, service and
    // country filters. The scope conditions added above still apply to it.
    if (!f.number.trimmed().isEmpty()) {
        where += SqlFragment(QStringLiteral(" AND A.DUNCDE = ?"),
                             {NormalizeScanCode(f.number.trimmed())});
        return where;
    }
    where += SqlFragment(QStringLiteral(" AND A.GIPDAT BETWEEN ? AND ?"),
                         {f.fromDate, PadRightFill(f.toDate, 8)});
    if (!f.customer.isEmpty())
        where += SqlFragment(QStringLiteral(" AND A.CUSCDE = ?"), {f.customer});
    if (!f.service.isEmpty())
        where += SqlFragment(QStringLiteral(" AND A.SERGBN = ?"), {f.service});
    if (!f.country.isEmpty())
        where += SqlFragment(QStringLiteral(" AND A.GUKGAA = ?"), {f.country});
    return where;
}

SqlFragment countStatement(const WeighedListFilter& filter) {
    return SqlFragment(QStringLiteral("SELECT COUNT(*) FROM L111 A")) + conditions(filter);
}

SqlFragment rowStatement(const WeighedListFilter& filter) {
    return SqlFragment(kColumns) + conditions(filter) + SqlFragment(orderBy(filter.order));
}

SqlFragment parcelStatement(const QString& duncde) {
    return SqlFragment(kColumns + QStringLiteral(" WHERE A.DUNCDE = ?"), {duncde});
}

SqlFragment page(const SqlFragment& rows, int offset) {
    // Appends kPageSize (5000) rows from offset. For example, offset 10000 reads rows 10001 to
    // 15000 of the ordered row statement.
    return rows + SqlFragment(QStringLiteral(" LIMIT ? OFFSET ?"), {kPageSize, offset});
}

} // namespace WeighedList
