/*
 * Reads and writes a customer's L004 intake options and J108 service aliases, and checks the texts
 * the options screen saves. Loading fills an IntakeOptions from the first row found. Saving writes
 * one row by insert-or-update and, in the same transaction, removes sender matchings when the
 * stored SONPRN is not "1". The phone, service-code and alias checks touch no database and return
 * a text or flag for the screen to act on.
 */
#include "intake/IntakeOptions.h"

#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"

#include <QRegularExpression>

namespace {} // namespace

// Only the six listed choices get values; every other field stays empty.
IntakeOptions StartingIntakeOptions() {
    IntakeOptions o;
    o.sonprn = QStringLiteral("0");
    o.ordprn = QStringLiteral("0");
    o.multii = QStringLiteral("0");
    o.opnbat = QStringLiteral("Y");
    o.spncde = QStringLiteral("N");
    o.kpackt = QStringLiteral("N");
    return o;
}

// The LEFT JOIN keeps the customer's row even when J104 has no C-026 name for its LAYTYP. Only row
// 0 is read.
std::optional<IntakeOptions> LoadIntakeOptions(RemoteConnection& db, const QString& cuscde) {
    const ExecResult r =
        db.execute(QStringLiteral("SELECT A.*, B.CDENME AS LAYTYPDSC FROM L004 A LEFT JOIN J104 B "
                                  "ON B.JOBCDE = 'C-026' AND B.CDEKEY = A.LAYTYP "
                                  "WHERE A.CUSCDE = ?"),
                   {cuscde});
    if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return std::nullopt;
    const ResultSet& rs = r.resultSets.front();
    IntakeOptions o;
    o.cuscde = cuscde;
    o.laytyp = rs.cellByName(0, "LAYTYP");
    o.laytypName = rs.cellByName(0, "LAYTYPDSC");
    o.sonprn = rs.cellByName(0, "SONPRN");
    o.ordprn = rs.cellByName(0, "ORDPRN");
    o.multii = rs.cellByName(0, "MULTII");
    o.opnbat = rs.cellByName(0, "OPNBAT");
    o.spncde = rs.cellByName(0, "SPNCDE");
    o.kpackt = rs.cellByName(0, "KPACKT");
    o.sinitm = rs.cellByName(0, "SINITM");
    o.hscode = rs.cellByName(0, "HSCODE");
    o.itmsin = rs.cellByName(0, "ITMSIN");
    o.koritm = rs.cellByName(0, "KORITM");
    return o;
}

void SaveIntakeOptions(RemoteConnection& db, const IntakeOptions& o, bool withHiddenChoices) {
    // A replace of the whole row would reset the columns order creation reads (CHKBUL, MUKAMT,
    // MUKOPT); an insert-or-update of the screen's own columns keeps them.
    const IntakeOptions start = StartingIntakeOptions();
    // Without hidden choices, the starting values are bound only for a new row's insert, since
    // those columns are then left out of the update list.
    const IntakeOptions& hidden = withHiddenChoices ? o : start;
    // AMTPRN, GAEPRN and EXLGBN are in the update list with the literals of the VALUES clause.
    // Each save therefore sets them to '0', '0' and '1' on an existing row too.
    QStringList updated{
        QStringLiteral("LAYTYP"), QStringLiteral("AMTPRN"), QStringLiteral("GAEPRN"),
        QStringLiteral("EXLGBN"), QStringLiteral("MULTII"), QStringLiteral("SINITM"),
        QStringLiteral("HSCODE"), QStringLiteral("ITMSIN"), QStringLiteral("KORITM")};
    if (withHiddenChoices)
        updated << QStringLiteral("SONPRN") << QStringLiteral("ORDPRN") << QStringLiteral("OPNBAT")
                << QStringLiteral("SPNCDE") << QStringLiteral("KPACKT");
    QStringList assignments;
    for (const QString& c : updated)
        assignments << QStringLiteral("%1 = VALUES(%1)").arg(c);

    // The commit comes only after the delete, so the insert, the read back and the delete share
    // one transaction.
    TransactionGuard tx(db);
    db.execute(
        QStringLiteral("INSERT INTO L004 (CUSCDE, LAYTYP, SONPRN, ORDPRN, AMTPRN, GAEPRN, EXLGBN, "
                       "MULTII, OPNBAT, SPNCDE, KPACKT, SINITM, HSCODE, ITMSIN, KORITM) VALUES "
                       "(?, ?, ?, ?, '0', '0', '1', ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON DUPLICATE KEY UPDATE ") +
            assignments.join(QStringLiteral(", ")),
        {o.cuscde, o.laytyp, hidden.sonprn, hidden.ordprn, o.multii, hidden.opnbat, hidden.spncde,
         hidden.kpackt, o.sinitm, o.hscode, o.itmsin, o.koritm});
    // The sender matchings follow the SONPRN that is now stored, not the screen's idea of it.
    const ExecResult stored =
        db.execute(QStringLiteral("SELECT SONPRN FROM L004 WHERE CUSCDE = ?"), {o.cuscde});
    // A missing row or any value other than "1" counts as not from order data, and the matchings
    // are deleted.
    const bool fromOrderData = !stored.resultSets.empty() &&
                               stored.resultSets.front().rowCount > 0 &&
                               stored.resultSets.front().cell(0, 0) == QLatin1String("1");
    if (!fromOrderData)
        db.execute(QStringLiteral("DELETE FROM J118 WHERE CUSCDE = ? AND EXLNME LIKE '송화%'"),
                   {o.cuscde});
    tx.commit();
}

// Example: "02-12 " loses its "-" to become "0212 ", trims to 4 characters, and "0212" passes. A
// text without "-" is refused first, whatever else it holds.
QString IntakePhoneRefusal(const QString& phone) {
    if (!phone.contains(QLatin1Char('-')))
        return QStringLiteral("전화번호 형식이 아닙니다. 가운데에  - 를 넣어 주세요..");
    QString digits = phone;
    digits.remove(QLatin1Char('-'));
    const QString notDigits = QStringLiteral("해당 문자열이 숫자가 아닌 글자가 있습니다.");
    if (digits.isEmpty()) return notDigits;
    const int examined = static_cast<int>(digits.trimmed().size());
    if (examined == 0) return notDigits;
    for (int i = 0; i < examined; ++i)
        if (digits[i] < QLatin1Char('0') || digits[i] > QLatin1Char('9')) return notDigits;
    return {};
}

QString ServiceCodeOfItem(const QString& item) {
    // Example: "01:Parcel" gives "01". An item with no separator is returned whole, and an empty
    // item gives "".
    static const QRegularExpression separators(QStringLiteral("[+,.:;]"));
    return item.split(separators).value(0);
}

// Example: aliases "1,AB" against codes {"01"}: "1" pads to "01" and matches. Pieces of two or
// more characters are compared unchanged.
bool AliasesShadowServiceCode(const QString& aliases, const QStringList& serviceCodes) {
    for (const QString& piece : aliases.split(QLatin1Char(',')))
        if (serviceCodes.contains(piece.rightJustified(2, QLatin1Char('0')))) return true;
    return false;
}

void SaveCustomerPhone(RemoteConnection& db, const QString& cuscde, const QString& phone) {
    db.execute(QStringLiteral("UPDATE L003 SET CUSTEL = ? WHERE CUSCDE = ?"), {phone, cuscde});
}

// Whether a second alias of the service is refused rests on the table's key, as no check is made
// here.
void AddServiceAlias(RemoteConnection& db, const QString& cuscde, const QString& service,
                     const QString& alias) {
    db.execute(QStringLiteral("INSERT INTO J108 (CUSCDE, SERGBN, REMARK) VALUES (?, ?, ?)"),
               {cuscde, service, alias});
}

// Removes every alias row of that service for the customer.
void RemoveServiceAlias(RemoteConnection& db, const QString& cuscde, const QString& service) {
    db.execute(QStringLiteral("DELETE FROM J108 WHERE CUSCDE = ? AND SERGBN = ?"),
               {cuscde, service});
}
