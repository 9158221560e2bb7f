/*
 * Holds the statement's SQL and the plain steps around it. StatementQuery builds the filtered and
 * grouped count, Read runs it and places a totals row first, RowDays and DetailQuery turn a listed
 * row back into the waybills it counts, and SaveRows writes cell texts to a workbook. Every value
 * reaches SQL as a ? parameter, in the order of its placeholders.
 */
#include "tracking/PickupStatement.h"

#include "platform/RemoteConnection.h"
#include "platform/WorkbookWriter.h"

namespace PickupStatement {

// The parameters follow the placeholders: from, to, agency, then the customer only when one is
// given; a date without a calendar row still gets its "()" because of COALESCE.
SqlFragment StatementQuery(const Filter& filter) {
    SqlFragment q(
        QStringLiteral("SELECT A.GIPDAT, A.CUSCDE, CONCAT(A.GIPDAT, '(', COALESCE(C.KSYOIL, ''), "
                       "')') AS GIPDAT1, COUNT(*) AS ITMCNT, B.CUSNME "
                       "FROM L111 A LEFT OUTER JOIN L003 B ON B.CUSCDE = A.CUSCDE "
                       "LEFT OUTER JOIN J107 C ON C.CALDAT = A.GIPDAT "
                       "WHERE A.GIPDAT BETWEEN ? AND ? AND A.PIKCHK = '1' AND B.BIZSAB = ? "),
        {filter.fromDate, filter.toDate, filter.agency});
    if (!filter.customer.isEmpty())
        q += SqlFragment(QStringLiteral("AND B.CUSCDE = ? "), {filter.customer});
    // Per customer, the date shown is any one of the group's and is hidden.
    q += SqlFragment(filter.perDay
                         ? QStringLiteral("GROUP BY A.GIPDAT, A.CUSCDE ORDER BY A.GIPDAT, B.CUSNME")
                         : QStringLiteral("GROUP BY A.CUSCDE ORDER BY B.CUSNME"));
    return q;
}

// Runs StatementQuery and numbers the result rows, summing ITMCNT into a totals row placed first.
QList<Row> Read(RemoteConnection& db, const Filter& filter) {
    const SqlFragment q = StatementQuery(filter);
    const ExecResult r = db.execute(q.text, q.params);
    const ResultSet* rs = r.firstSet();
    QList<Row> rows;
    // No rows gives an empty list, without even a totals row.
    if (!rs || rs->rowCount == 0) return rows;
    qint64 total = 0;
    // A blank row is placed first and filled after the loop, once the total is known.
    rows << Row{};
    for (int i = 0; i < rs->rowCount; ++i) {
        const auto cell = [&](const char* name) { return rs->cellByName(i, name); };
        total += cell("ITMCNT").toLongLong();
        // Three rows with ITMCNT 2, 5 and 1 are numbered "1" to "3", and the totals row gets "8".
        rows << Row{QString::number(i + 1), cell("GIPDAT"),  cell("CUSCDE"),
                    cell("CUSNME"),         cell("GIPDAT1"), cell("ITMCNT")};
    }
    Row& totals = rows.first();
    (filter.perDay ? totals.GIPDAT : totals.CUSNME) = kTotals;
    totals.ITMCNT = QString::number(total);
    return rows;
}

PopupQuery CustomerPopup(const QString& agency) {
    return PopupQuery(QStringLiteral("Select CUSCDE[거래처코드], CUSNME[거래처명] from L003 where "
                                     "(ENDDAT = '' or ENDDAT is null) and BIZSAB = ? "),
                      {agency});
}

// Per day a row counts its own date as both bounds; per customer it counts the whole listed range.
Days RowDays(const Filter& listed, const QString& rowDay) {
    if (listed.perDay) return {rowDay, rowDay};
    return {listed.fromDate, listed.toDate};
}

// The parameters are customer, from and to; the date range and PIKCHK condition repeat the
// statement's, while the agency condition is not repeated.
SqlFragment DetailQuery(const QString& customer, const Days& days) {
    return SqlFragment(
        QStringLiteral(
            "SELECT 0 AS COLCNT, A.CUSCDE, B.CUSNME, A.ADDDAT, A.ADMCHH, A.ADMSER, "
            "CASE WHEN COALESCE(A.INNEND, '') = '' THEN '미등록' ELSE '등록' END AS INNENDDSC, "
            "E.CDENME AS WIPGBNDSC, F.CDENME AS PIKCHKDSC, G.CDENME AS AIRGBNDSC, D.LAYNME, "
            "A.ORDNME, A.DUNCDE, A.ORDCDE, A.ITMLST, A.ITMOPT, A.ORDQTY, A.ORDAMT, A.MEMNME, "
            "A.OWNAD1, A.OWNAD2, A.OWNADD, A.OWNTEL, A.MODTEL, H.KORNME AS GIPSABDSC "
            "FROM L111 A LEFT OUTER JOIN L003 B ON B.CUSCDE = A.CUSCDE "
            "LEFT OUTER JOIN J117 D ON D.CUSCDE = A.CUSCDE AND D.CUSSLN = A.CUSSLN "
            "LEFT OUTER JOIN J104 E ON E.JOBCDE = 'C-010' AND E.CDEKEY = A.WIPGBN "
            "LEFT OUTER JOIN J104 F ON F.JOBCDE = 'C-008' AND F.CDEKEY = A.PIKCHK "
            "LEFT OUTER JOIN J104 G ON G.JOBCDE = 'C-010' AND G.CDEKEY = A.AIRGBN "
            "LEFT OUTER JOIN L101 H ON H.SABUNN = A.GIPSAB "
            "WHERE A.CUSCDE = ? AND A.GIPDAT BETWEEN ? AND ? AND A.PIKCHK = '1' "
            "ORDER BY A.CUSCDE, A.ADDDAT, A.ADMCHH, A.ADMSER"),
        {customer, days.from, days.to});
}

// Cells go from row 1 and column 1 onward; empty texts are skipped. With 200 rows, progress
// reports 0 after the first row, 1 after the second and 100 after the last; an empty list saves a
// sheet with no cells and reports nothing.
void SaveRows(const QString& path, const QList<QStringList>& rows,
              const std::function<void(int)>& progress) {
    WorkbookWriter book(path);
    WorkbookWriter::Sheet sheet = book.addSheet(QStringLiteral("Sheet1"));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty()) sheet.writeText(int(r) + 1, int(c) + 1, rows[r][c]);
        if (progress) progress(int((r + 1) * 100 / rows.size()));
    }
    book.save();
}

} // namespace PickupStatement
