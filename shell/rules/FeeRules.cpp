/*
 * Prices a shipment from the rate tables. feeByCustomer picks by service code between R002 by
 * country and weight and the zone or country columns of R102, R103 and R104. It then applies the
 * customer's EMS discount from L003 and reads the R106 surcharge. feeByWaybill finds the waybill
 * customer's grade through L111, L003 and J104 'W-002' and reads the matching R002 column. Both
 * take the weight as text or as a decimal and report the rate, discount and message through the
 * caller's FeeDetails.
 */
#include "shell/rules/FeeRules.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "shell/rules/RateColumns.h"
#include "shell/rules/RuleQueries.h"
#include "shell/rules/TableColumns.h"
#include "shell/rules/TextRoutines.h"

#include <optional>

using RuleQueries::anyRow;
using RuleQueries::decimalOf;
using RuleQueries::firstDecimal;
using RuleQueries::firstText;
using RuleQueries::OpenedQuery;

namespace FeeRules {

const QString& noRateMessage() {
    static const QString text = QStringLiteral("해당 중량값에 대한 요금내역이 없습니다.");
    return text;
}

const QString& dataErrorMessage() {
    static const QString text = QStringLiteral("요금 데이터 등록 중에 에러가 발생하였습니다.");
    return text;
}

namespace {

// A zone or country column ("03YOGM", "USYOGM") of R102, R103, R104 or R106, quoted for the
// statement; DataError when the table has no such rate column.
QString rateColumn(RemoteConnection& db, const QString& table, const QString& name) {
    // The name ends up in the statement text, so it is first matched against the table's real
    // columns; an empty match goes to refuseColumn, and the backquotes keep the name one
    // identifier.
    const QString real = RateColumns::realRateColumn(db, table, name);
    if (real.isEmpty()) TableColumns::refuseColumn(table, name);
    return u'`' + real + u'`';
}

// A price-grade column of R002 named by J104 'W-002'; the key columns are no rates.
QString gradeColumn(RemoteConnection& db, const QString& name) {
    static const QStringList keys = {QStringLiteral("SERGBN"), QStringLiteral("GUKGAA"),
                                     QStringLiteral("WEIGHT")};
    // The key names are refused even though R002 has them, so a grade name can never select
    // SERGBN, GUKGAA or WEIGHT as a rate; the match is trimmed and ignores case.
    const QString real = keys.contains(name.trimmed().toUpper())
                             ? QString()
                             : TableColumns::realColumn(db, QStringLiteral("R002"), name.trimmed());
    if (real.isEmpty()) TableColumns::refuseColumn(QStringLiteral("R002"), name);
    return u'`' + real + u'`';
}

Decimal weightOf(const QString& awei) {
    const std::optional<Decimal> w = Decimal::parse(awei);
    if (!w)
        throw ConvertError(awei,
                           QStringLiteral("'%1' is not a valid floating point value").arg(awei));
    return *w;
}

// The EMS discount: the smallest whole won not below rate − rate × percent / 100.
Decimal discounted(const Decimal& rate, const Decimal& percent) {
    // E.g. 33,000 at 15 percent gives 33000 − 4950 = 28050; 33,333 at 12.5 percent gives 33333 −
    // 4166.625 = 29166.375, raised to 29167.
    return (rate - rate * percent / Decimal(100)).ceil(0);
}

bool isUsTerritory(const QString& country) {
    // These territory codes price as US in the zone lookups and the R102 and R106 lookups; the
    // R002 lookup still takes the code as given.
    static const QStringList territories = {QStringLiteral("MH"), QStringLiteral("PR"),
                                            QStringLiteral("PW"), QStringLiteral("VI"),
                                            QStringLiteral("WS"), QStringLiteral("GU")};
    return territories.contains(country);
}

bool hasCode(RemoteConnection& db, const char* jobcde, const QString& key) {
    return anyRow(db, QStringLiteral("select CDEKEY from J104 where JOBCDE = ? and CDEKEY = ?"),
                  {QString::fromLatin1(jobcde), key});
}

std::optional<QString> zoneOf(RemoteConnection& db, const char* service, const QString& country) {
    const std::optional<QString> zone =
        firstText(db, QStringLiteral("select GUNYOK from R019 where SERGBN = ? and GUKGAA = ?"),
                  {QString::fromLatin1(service), country});
    // No R019 row answers no zone; a found zone is trimmed of blanks.
    if (!zone) return std::nullopt;
    return zone->trimmed();
}

} // namespace

Decimal feeByCustomer(RemoteConnection& db, const QString& acus, const QString& aguk,
                      const QString& awei, const QString& aser, FeeDetails& details) {
    details.errmsg.clear();
    return feeByCustomer(db, acus, aguk, weightOf(awei), aser, details);
}

Decimal feeByCustomer(RemoteConnection& db, const QString& acus, const QString& aguk,
                      const Decimal& weight, const QString& aser, FeeDetails& details) {
    Decimal& gWONAMT = details.wonamt;
    Decimal& gCHUAMT = details.chuamt;
    Decimal& gHALRAT = details.halrat;
    QString& gERRMSG = details.errmsg;
    gERRMSG.clear();
    // A zero weight answers 0 with the no-rate message and leaves chuamt alone.
    if (weight.isZero()) {
        gWONAMT = Decimal();
        gHALRAT = Decimal();
        gERRMSG = noRateMessage();
        return {};
    }
    const SqlValue w = weight.toSqlValue();
    // Services 04, 05 and 06 price from R102, R103 and R104; every other code prices from R002
    // without filtering on the service.
    const bool ems = aser == QLatin1String("04");
    const QString country = isUsTerritory(aguk) ? QStringLiteral("US") : aguk;
    std::optional<Decimal> rate;
    if (!ems && aser != QLatin1String("05") && aser != QLatin1String("06")) {
        // The rate is the first row whose WEIGHT is at least the weight; e.g. with steps at 2.0
        // and 2.5, a weight of 2.3 prices at the 2.5 row.
        rate = firstDecimal(
            db,
            QStringLiteral(
                "select YOOGUM from R002 where GUKGAA = ? and WEIGHT >= ? order by WEIGHT limit 1"),
            {aguk, w});
    } else {
        const QString table = ems                           ? QStringLiteral("R102")
                              : aser == QLatin1String("05") ? QStringLiteral("R103")
                                                            : QStringLiteral("R104");
        QString column;
        if (aser == QLatin1String("05")) {
            const std::optional<QString> zone = zoneOf(db, "05", country);
            // Without a zone the lookup answers 0 with an empty message and every other side value
            // untouched.
            if (!zone) return {};
            // E.g. zone 3 gives the column 03YOGM; a zone already two characters long stays as it
            // is.
            column = zone->rightJustified(2, u'0') + QStringLiteral("YOGM");
        } else if (hasCode(db, "R-102", country)) {
            // Countries listed under J104 'R-102' have their own column, e.g. USYOGM, for EMS and
            // for service 06.
            column = country + QStringLiteral("YOGM");
        } else if (!ems) {
            return {}; // K-Packet goes only to the listed countries
        } else {
            const std::optional<QString> zone = zoneOf(db, "04", country);
            if (!zone) return {};
            // Otherwise EMS uses its zone with a leading 0; e.g. zone 5 gives 05YOGM.
            column = u'0' + *zone + QStringLiteral("YOGM");
        }
        const QString rateCol = rateColumn(db, table, column);
        rate = firstDecimal(
            db,
            QStringLiteral("select %1 from %2 where WEIGHT >= ? order by WEIGHT limit 1")
                .arg(rateCol, table),
            {w});
    }
    // No row or a zero rate gives 0 with the no-rate message; wonamt, chuamt and halrat keep the
    // caller's values.
    if (!rate || rate->isZero()) {
        gERRMSG = noRateMessage();
        return {};
    }
    // Only EMS takes the customer's discount, so only EMS reads it.
    const Decimal halrat =
        ems ? firstDecimal(db, QStringLiteral("select HALRAT from L003 where CUSCDE = ?"), {acus})
                  .value_or(Decimal())
            : Decimal();
    // From here on all three side values are set: chuamt is reset, halrat holds the discount (0
    // outside EMS) and wonamt holds the undiscounted rate.
    gCHUAMT = Decimal();
    gHALRAT = halrat;
    gWONAMT = *rate;
    if (!ems) return *rate;
    // A zero discount returns the rate exactly as read; any other discount is rounded up to whole
    // won.
    const Decimal result = halrat.isZero() ? *rate : discounted(*rate, halrat);
    // The surcharge goes only into chuamt and is not added to the returned fee. A country without
    // the 'R-106' code, or with no row, keeps chuamt at 0.
    if (hasCode(db, "R-106", country)) {
        const QString extraCol =
            rateColumn(db, QStringLiteral("R106"), country + QStringLiteral("YOGM"));
        gCHUAMT = firstDecimal(db,
                               QStringLiteral("select %1 from R106 where WEIGHT >= ? "
                                              "order by WEIGHT limit 1")
                                   .arg(extraCol),
                               {w})
                      .value_or(Decimal());
    }
    return result;
}

// The older lookups: R002 by the waybill's customer grade.
Decimal feeByWaybill(RemoteConnection& db, const QString& adun, const QString& aguk,
                     const QString& awei, const QString& aser, FeeDetails& details) {
    return feeByWaybill(db, adun, aguk, weightOf(awei), aser, details);
}

Decimal feeByWaybill(RemoteConnection& db, const QString& adun, const QString& aguk,
                     const Decimal& weight, const QString& aser, FeeDetails& details) {
    Decimal& gWONAMT = details.wonamt;
    Decimal& gHALRAT = details.halrat;
    QString& gERRMSG = details.errmsg;
    // The message is cleared only after the zero-weight check, which sets it anyway.
    if (weight.isZero()) {
        gWONAMT = Decimal();
        gHALRAT = Decimal();
        gERRMSG = noRateMessage();
        return {};
    }
    gERRMSG.clear();
    try {
        QString dangbn;
        Decimal halrat;
        {
            // The block ends the query's scope before the next statements run. No L111 row leaves
            // the grade empty and the discount at 0.
            OpenedQuery q(db,
                          QStringLiteral("select B.DANGBN, B.HALRAT from L111 A "
                                         "join L003 B on B.CUSCDE = A.CUSCDE where A.DUNCDE = ?"),
                          {adun});
            if (q.hasRow()) {
                dangbn = q.field(0).asString().trimmed();
                halrat = decimalOf(q.field(1));
            }
        }
        QString grade;
        if (!dangbn.isEmpty()) {
            const std::optional<QString> name = firstText(
                db, QStringLiteral("select JOBNME from J104 where JOBCDE = 'W-002' and CDEKEY = ?"),
                {dangbn});
            // A blank J104 name, or none, leaves the grade unset, so the lookup reads YOOGUM.
            if (name && !name->trimmed().isEmpty()) grade = gradeColumn(db, *name);
        }
        const QString sql = QStringLiteral(
            "select B.%1 from R001 A join R002 B on B.GUKGAA = A.GUKGAA "
            "where A.GUKGAA = ? and B.WEIGHT >= ? and B.SERGBN = ?%2 order by B.WEIGHT limit 1");
        const QList<SqlValue> params = {aguk, weight.toSqlValue(), aser};
        std::optional<Decimal> rate;
        // With a grade, only rows whose grade column is above 0 count, so the first priced row at
        // or above the weight is taken.
        if (!grade.isEmpty())
            rate = firstDecimal(
                db, sql.arg(grade, QStringLiteral(" and B.") + grade + QStringLiteral(" > 0")),
                params);
        else
            rate = firstDecimal(db, sql.arg(QStringLiteral("YOOGUM"), QString()), params);
        // When the first try finds nothing or 0, YOOGUM is read again skipping zero rows, so a
        // zero price step falls through to the next nonzero step above the weight.
        if (!rate || rate->isZero())
            rate = firstDecimal(
                db, sql.arg(QStringLiteral("YOOGUM"), QStringLiteral(" and B.YOOGUM <> 0")),
                params);
        const Decimal found = rate.value_or(Decimal());
        Decimal result = found;
        gWONAMT = found;
        gHALRAT = Decimal();
        // Only EMS (04) reports and applies the customer's discount; every other service leaves
        // halrat at 0.
        if (aser == QLatin1String("04")) {
            gHALRAT = halrat;
            if (!found.isZero() && !halrat.isZero()) result = discounted(found, halrat);
        }
        // A result of 0 after both tries sets the no-rate message.
        if (result.isZero()) gERRMSG = noRateMessage();
        return result;
    } catch (const DataError&) {
        gERRMSG = dataErrorMessage();
        return {};
    }
}

} // namespace FeeRules
