/*
 * Answers customer questions from the remote tables: a month-to-date balance built from K120,
 * K110, K113 and the waybill charges, the agency check, and single-column lookups in L003, L005,
 * L101 and I102. Two private helpers read one L003 column of a customer, either as a whole-won
 * amount or as a "Y" flag. The balance and the agency check catch failures and turn them into
 * their failure values; the other lookups catch nothing here.
 */
#include "shell/rules/CustomerRules.h"

#include "platform/DataError.h"
#include "shell/rules/RuleQueries.h"
#include "shell/rules/TextRoutines.h"
#include "shell/rules/WaybillCharges.h"

using RuleQueries::anyRow;
using RuleQueries::firstDecimal;
using RuleQueries::firstText;
using RuleQueries::wholeWon;

namespace CustomerRules {

namespace {

// The column name is spliced into the statement text, so only fixed column names may be passed. An
// empty answer from firstDecimal gives 0, and a value is rounded through wholeWon.
qint64 amount(RemoteConnection& db, const char* column, const QString& customer) {
    const std::optional<Decimal> a = firstDecimal(
        db, QStringLiteral("select %1 from L003 where CUSCDE = ?").arg(QLatin1String(column)),
        {customer});
    return a ? wholeWon(*a) : 0;
}

// True only when the column holds exactly "Y"; no row, any other value or a lowercase "y" give
// false.
bool flag(RemoteConnection& db, const char* column, const QString& customer) {
    return firstText(
               db,
               QStringLiteral("select %1 from L003 where CUSCDE = ?").arg(QLatin1String(column)),
               {customer})
               .value_or(QString()) == QLatin1String("Y");
}

} // namespace

qint64 balance(RemoteConnection& db, const QString& customer, const QString& day) {
    return balanceIfKnown(db, customer, day).value_or(-1);
}

std::optional<qint64> balanceIfKnown(RemoteConnection& db, const QString& customer,
                                     const QString& day) {
    try {
        // The month is the first six characters of the day; e.g. day 20240315 gives month 202403
        // and the range 20240301 to 20240315. The opening amount is K120's STKAMT for the month
        // that AddMonthsYm returns one month back.
        const QString month = day.left(6);
        const QString previous = AddMonthsYm(month, -1);
        const QString from = month + QStringLiteral("01");
        const Decimal opening =
            firstDecimal(db,
                         QStringLiteral("select STKAMT from K120 where CUSCDE = ? and SUBYMM = ?"),
                         {customer, previous})
                .value_or(Decimal());
        // Every sum is the customer's own: deposits and charges of others never count.
        const QList<SqlValue> range = {customer, from, day};
        // Deposits and other charges are summed from the first of the month through the day
        // itself; between includes both ends.
        const Decimal in =
            firstDecimal(db,
                         QStringLiteral("select SUM(INNAMT) from K110 "
                                        "where CUSCDE = ? and INNDAT between ? and ?"),
                         range)
                .value_or(Decimal());
        const qint64 shipped = WaybillCharges::ofPeriod(db, customer, from, day);
        const Decimal other = firstDecimal(db,
                                           QStringLiteral("select SUM(OUTAMT) from K113 "
                                                          "where CUSCDE = ? and OUTDAT between ? "
                                                          "and ?"),
                                           range)
                                  .value_or(Decimal());
        // Each amount is rounded to whole won on its own before the sum. A missing opening amount,
        // deposit sum or charge sum counts as 0.
        return wholeWon(opening) + wholeWon(in) - shipped - wholeWon(other);
    } catch (const DataError&) {
        return std::nullopt;
    } catch (const ConvertError&) {
        return std::nullopt; // a day that is no date fails like a statement
    }
}

bool agencyHasCustomers(RemoteConnection& db, const UserSession& session) {
    // The super user passes without any statement.
    if (session.isSuper()) return true;
    try {
        // Also true when either of the two fixed customer codes exists in L003, whatever the
        // agency; limit 1 stops at the first match.
        return anyRow(db,
                      QStringLiteral("select CUSCDE from L003 where GIPCDE = ? "
                                     "or CUSCDE = '개인집화' or CUSCDE = '미등록' limit 1"),
                      {session.agency});
    } catch (const DataError&) {
        return false;
    }
}

bool printsBranchName(RemoteConnection& db, const QString& customer) {
    return flag(db, "PRNJUM", customer);
}

bool printsAddress(RemoteConnection& db, const QString& customer) {
    return flag(db, "PRNADD", customer);
}

bool hasFixedCarrier(RemoteConnection& db, const QString& customer) {
    return anyRow(db, QStringLiteral("select CUSCDE from L005 where CUSCDE = ?"), {customer});
}

qint64 pickupCharge(RemoteConnection& db, const QString& customer) {
    return amount(db, "PIKAMT", customer);
}

qint64 deliveryCharge(RemoteConnection& db, const QString& customer) {
    return amount(db, "CUSDAN", customer);
}

qint64 chargeOfKind(RemoteConnection& db, const QString& customer, const QString& wipgbn) {
    // Only the exact kind "2" selects the pickup charge; an empty kind or any other kind gives the
    // delivery charge.
    return wipgbn == QLatin1String("2") ? pickupCharge(db, customer) : deliveryCharge(db, customer);
}

QString staffDepartment(RemoteConnection& db, const UserSession& session, const QString& sabunn) {
    const std::optional<QString> dpt =
        firstText(db, QStringLiteral("select DPTCDE from L101 where SABUNN = ?"), {sabunn});
    // A found department is cut to its first six characters; no row falls back to the session's
    // department.
    return dpt ? dpt->left(6) : session.department;
}

QString shortCodeDepartment(RemoteConnection& db, const UserSession& session,
                            const QString& shtcde) {
    const std::optional<QString> dpt =
        firstText(db, QStringLiteral("select DPTCDE from I102 where SHTCDE = ?"), {shtcde});
    return dpt ? dpt->left(6) : session.department;
}

QString shortCodeCarrier(RemoteConnection& db, const QString& shtcde) {
    // No row answers an empty text.
    return firstText(db, QStringLiteral("select TAKCDE from I102 where SHTCDE = ?"), {shtcde})
        .value_or(QString());
}

} // namespace CustomerRules
