/*
 * Reads how many waybill numbers are left in the active J110 block of each carrier and sub-code,
 * formatted as "#,##0". It also holds the list query, which joins J104's C-025 entries twice to
 * name both of a block's carrier codes.
 */
#include "masters/NumberBlocks.h"

#include "platform/Decimal.h"
#include "platform/DecimalFormat.h"
#include "platform/RemoteConnection.h"

namespace NumberBlocks {

const QString kListSql =
    QStringLiteral("select A.*, 0 COLCNT, B.CDENME TAKCDEDSC, C.CDENME TAKCD1DSC from J110 A "
                   "left outer join J104 B on B.JOBCDE = 'C-025' and B.CDEKEY = A.TAKCDE "
                   "left outer join J104 C on C.JOBCDE = 'C-025' and C.CDEKEY = A.TAKCD1 "
                   "order by A.TAKCDE, A.TAKCD1, A.FIXNUM");

namespace {

// Retired blocks stay in J110 with nothing left: only the active one counts.
QString left(RemoteConnection& db, const QString& carrier, const QString* sub) {
    // TOONUM − CURNUM is what the block has left. For example, 10000 − 8766 gives "1,234". When
    // several rows match, only the first row returned counts.
    QString sql =
        QStringLiteral("select TOONUM - CURNUM from J110 where TAKCDE = ? and USECHK = 'Y'");
    QList<SqlValue> params{carrier};
    if (sub) {
        sql += QStringLiteral(" and TAKCD1 = ?");
        params << *sub;
    }
    const ExecResult r = db.execute(sql, params);
    const ResultSet* set = r.firstSet();
    // A carrier without an active block gives an empty string, not "0".
    if (!set || set->rowCount == 0) return {};
    return FormatDecimal(QStringLiteral("#,##0"), Decimal(set->cell(0, 0).toLongLong()));
}

} // namespace

Remaining remaining(RemoteConnection& db) {
    const QString general = QStringLiteral("3");
    const QString returns = QStringLiteral("2");
    // The values follow Remaining's field order. Carrier "02" is read twice, once per sub-code,
    // and both sub-code strings outlive each call that points at them.
    return Remaining{
        left(db, QStringLiteral("05"), nullptr), left(db, QStringLiteral("03"), nullptr),
        left(db, QStringLiteral("02"), &general), left(db, QStringLiteral("02"), &returns)};
}

} // namespace NumberBlocks
