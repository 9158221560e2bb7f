#include "shell/rules/WaybillCharges.h"

#include "shell/rules/RuleQueries.h"

namespace WaybillCharges {

QString exactSumSql(const QString& alias) {
    const QString p = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("SUM(GREATEST(IFNULL(%1AIRAMT, 0), IFNULL(%1DOOAMT, 0)))").arg(p);
}

QString wholeWonSumSql(const QString& alias) {
    // ROUND of an exact DECIMAL rounds halves away from zero, as Decimal's HalfUp does: the sum
    // stays exact until this one rounding.
    return QStringLiteral("ROUND(%1, 0)").arg(exactSumSql(alias));
}

qint64 ofPeriod(RemoteConnection& db, const QString& customer, const QString& from,
                const QString& to) {
    const std::optional<Decimal> sum = RuleQueries::firstDecimal(
        db,
        QStringLiteral("select %1 from L111 where CUSCDE = ? and GIPDAT between ? and ?")
            .arg(wholeWonSumSql()),
        {customer, from, to});
    return sum ? RuleQueries::wholeWon(*sum) : 0;
}

} // namespace WaybillCharges
