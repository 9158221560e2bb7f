/*
 * Reads the settlement rows of L111 for a date range, optionally narrowed to one agency or one
 * customer, and sorts them by date and customer. Each row is joined to J104 for the item kind and
 * service names, to L003 for the customer name and to R019 for the zone. Each row becomes a Row
 * whose weight and three fares come either from the actual-weight columns or from the
 * volume-weight columns, whichever weight is larger.
 */
#include "terminal/SettlementList.h"

#include "platform/RemoteConnection.h"
#include "shell/rules/PopupQuery.h"
#include "shell/rules/TextRoutines.h"

namespace SettlementList {

namespace {

// A missing or unparsable cell yields a default Decimal instead of failing the row.
Decimal number(const ResultSet& rs, int row, const char* name) {
    return Decimal::parse(rs.cellByName(row, name)).value_or(Decimal());
}

} // namespace

// Delegates to DateWithinDays, with kMaxDays as the span allowed from from to to.
bool withinRange(const QString& from, const QString& to) {
    return DateWithinDays(from, to, kMaxDays);
}

QList<Row> read(RemoteConnection& db, const Filter& filter) {
    // Left outer joins keep a shipment whose item kind, customer, service or zone has no match,
    // with those names empty. "between" includes both dates.
    SqlFragment sql(
        QStringLiteral(
            "select A.GIPDAT, K.CDENME as ITMNME, A.CHNCDE, A.ORDCDE, C.CUSNME, A.ORDQTY, "
            "A.SGAROO, A.SSEROO, A.HEIGHT, A.WEIGHT, A.WEIGH2, S.CDENME as SERNME, A.GUKGAA, "
            "Z.GUNYOK, A.WONAMT, A.AIRAMT, A.CHUAMT, A.WONAM2, A.DOOAMT, A.CHUAM2, A.DAAJNG, "
            "A.GWANSE, A.HALRAT from L111 A "
            "left outer join J104 K on K.CDEKEY = A.ITMGBN and K.JOBCDE = 'W-005' "
            "left outer join L003 C on C.CUSCDE = A.CUSCDE "
            "left outer join J104 S on S.CDEKEY = A.SERGBN and S.JOBCDE = 'W-001' "
            "left outer join R019 Z on Z.SERGBN = A.SERGBN and Z.GUKGAA = A.GUKGAA "
            "where A.GIPDAT between ? and ? "),
        {filter.from, filter.to});
    // An empty agency or customer filter adds no condition.
    if (!filter.agency.isEmpty())
        sql += SqlFragment(QStringLiteral("and C.BIZSAB = ? "), {filter.agency});
    if (!filter.customer.isEmpty())
        sql += SqlFragment(QStringLiteral("and A.CUSCDE = ? "), {filter.customer});
    sql += SqlFragment(QStringLiteral("order by A.GIPDAT, A.CUSCDE"));
    const ExecResult r = db.execute(sql.text, sql.params);
    QList<Row> rows;
    const ResultSet* rs = r.firstSet();
    // Without a result set the list is empty.
    if (rs == nullptr) return rows;
    rows.reserve(rs->rowCount);
    for (int i = 0; i < rs->rowCount; ++i) {
        const Decimal actual = number(*rs, i, "WEIGHT");
        const Decimal volume = number(*rs, i, "WEIGH2");
        // The larger weight picks the fare columns. Actual 2.0 against volume 3.5 takes WEIGH2
        // with WONAM2, DOOAMT and CHUAM2. A tie also takes the volume columns.
        const bool byActual = actual > volume;
        rows.append({.date = rs->cellByName(i, "GIPDAT"),
                     .itemKind = rs->cellByName(i, "ITMNME"),
                     .carrierNumber = rs->cellByName(i, "CHNCDE"),
                     .orderNumber = rs->cellByName(i, "ORDCDE"),
                     .customerName = rs->cellByName(i, "CUSNME"),
                     .pieces = number(*rs, i, "ORDQTY"),
                     .width = number(*rs, i, "SGAROO"),
                     .length = number(*rs, i, "SSEROO"),
                     .height = number(*rs, i, "HEIGHT"),
                     .weight = byActual ? actual : volume,
                     .serviceName = rs->cellByName(i, "SERNME"),
                     .country = rs->cellByName(i, "GUKGAA"),
                     .zone = rs->cellByName(i, "GUNYOK"),
                     .baseFare = number(*rs, i, byActual ? "WONAMT" : "WONAM2"),
                     .discountedFare = number(*rs, i, byActual ? "AIRAMT" : "DOOAMT"),
                     .surcharge = number(*rs, i, byActual ? "CHUAMT" : "CHUAM2"),
                     .currency = rs->cellByName(i, "DAAJNG"),
                     .customs = rs->cellByName(i, "GWANSE"),
                     .discountRate = number(*rs, i, "HALRAT")});
    }
    return rows;
}

} // namespace SettlementList
