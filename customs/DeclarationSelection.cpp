/*
 * Builds and runs the parametrised selects of the customs declarations over L111: a per-country
 * count for the search area and the rows of one country for a document. Both add the same
 * conditions for customer, service, courier and master. Both go through run, which connects when
 * needed and returns the first result set.
 */
#include "customs/DeclarationSelection.h"

#include "platform/RemoteConnection.h"
#include "shell/rules/TextRoutines.h"

namespace {

// The filters of the search area that apply alike to the count and the documents.
SqlFragment conditions(const DeclarationFilter& f) {
    SqlFragment s;
    // An empty filter value adds no condition, so an empty search field matches every row.
    auto equal = [&s](const QString& column, const QString& value) {
        if (value.isEmpty()) return;
        s += SqlFragment(QStringLiteral(" AND A.%1 = ?").arg(column), {value});
    };
    equal(QStringLiteral("CUSCDE"), f.customer);
    equal(QStringLiteral("SERGBN"), f.service);
    equal(QStringLiteral("TAKCDE"), f.courier);
    // The master filter keeps waybills listed under that master number in M010.
    if (!f.master.isEmpty())
        s += SqlFragment(QStringLiteral(" AND EXISTS (SELECT 1 FROM M010 M WHERE M.DUNCDE = "
                                        "A.DUNCDE AND M.MSTNUM = ?)"),
                         {f.master});
    return s;
}

ResultSet run(RemoteConnection& db, const SqlFragment& statement) {
    if (!db.isConnected()) db.connect();
    const ExecResult result = db.execute(statement.text, statement.params);
    // A statement that returns no result set yields an empty ResultSet.
    return result.firstSet() ? *result.firstSet() : ResultSet();
}

} // namespace

namespace DeclarationSelection {

SqlFragment countStatement(const DeclarationFilter& f) {
    // The count filters on the receipt or the registration date, while documentStatement always
    // filters on GIPDAT.
    const QString dateColumn = f.byReceipt ? QStringLiteral("ADDDAT") : QStringLiteral("GIPDAT");
    // GIPQTY counts rows with a non-empty GIPDAT, since NULLIF turns '' into NULL, and GICQTY
    // counts rows whose TAKCDE is neither '02' nor empty; the to-date is first padded to 8
    // characters by PadRightFill.
    SqlFragment s(
        QStringLiteral("SELECT A.GUKGAA, MIN(R.GUKNME) AS GUKNME, "
                       "COUNT(NULLIF(A.GIPDAT, '')) AS GIPQTY, MAX(A.GIPDAT) AS GIPDAT, "
                       "SUM(CASE WHEN A.TAKCDE NOT IN ('02', '') THEN 1 ELSE 0 END) AS GICQTY "
                       "FROM L111 A LEFT JOIN R001 R ON R.GUKGAA = A.GUKGAA "
                       "WHERE A.%1 BETWEEN ? AND ? AND A.PIKCHK = '1' AND R.GIKBAE = 'Y'")
            .arg(dateColumn),
        {f.fromDate, PadRightFill(f.toDate, 8)});
    // An empty country counts every country, one row each.
    if (!f.country.isEmpty()) s += SqlFragment(QStringLiteral(" AND A.GUKGAA = ?"), {f.country});
    s += conditions(f);
    s += SqlFragment(QStringLiteral(" GROUP BY A.GUKGAA ORDER BY A.GUKGAA"));
    return s;
}

ResultSet count(RemoteConnection& db, const DeclarationFilter& filter) {
    return run(db, countStatement(filter));
}

SqlFragment documentStatement(const DeclarationFilter& f, const QString& country,
                              const DocumentPart& part) {
    // The computed columns come first: L111 has an HSCOD2 of its own, and a name finds the
    // first column that bears it.
    SqlFragment s(
        QStringLiteral(
            "SELECT (SELECT L.ITMSIN FROM L109 L WHERE L.DUNCDE = A.DUNCDE AND L.ITMSIN <> '' "
            "ORDER BY L.ADMSLN LIMIT 1) AS ITMSIN2, "
            "(SELECT L.HSCODE FROM L109 L WHERE L.DUNCDE = A.DUNCDE AND L.HSCODE <> '' "
            "ORDER BY L.ADMSLN LIMIT 1) AS HSCOD2%1, A.* "
            "FROM L111 A LEFT JOIN L003 C ON C.CUSCDE = A.CUSCDE%2 "
            "WHERE A.GIPDAT BETWEEN ? AND ? AND A.GUKGAA = ? AND A.PIKCHK = '1'")
            .arg(part.columns, part.joins.isEmpty() ? QString() : u' ' + part.joins),
        {f.fromDate, f.toDate, country});
    s += conditions(f);
    s += SqlFragment(QStringLiteral(" ORDER BY A.GIPDAT, A.DUNCDE"));
    return s;
}

ResultSet select(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
                 const DocumentPart& part) {
    return run(db, documentStatement(filter, country, part));
}

} // namespace DeclarationSelection
