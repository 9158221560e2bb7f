/*
 * Holds the window-free checks and text routines of single-waybill entry. These are the own number
 * built from service, block and country, the sender telephone and digit checks, the EMS country
 * check against R001_BA, and the splitting and bracket-removal helpers. Apart from ServiceServed,
 * which reads the database, each routine works only on its arguments.
 */
#include "waybill/SingleWaybillRules.h"

#include "platform/RemoteConnection.h"
#include "shell/rules/TextRoutines.h"

namespace SingleWaybill {

QString OwnNumberPrefix(const QString& service) {
    // rightJustified pads but never cuts: "4" becomes "04" and gives "JC", while "004" stays as it
    // is and gives "".
    const QString s = service.rightJustified(2, QLatin1Char('0'));
    if (s == QLatin1String("01") || s == QLatin1String("04")) return QStringLiteral("JC");
    if (s == QLatin1String("02") || s == QLatin1String("05")) return QStringLiteral("JR");
    if (s == QLatin1String("03") || s == QLatin1String("06")) return QStringLiteral("JN");
    if (s == QLatin1String("08")) return QStringLiteral("JX");
    return {};
}

QString OwnNumber(const QString& service, const QString& blockNumber, const QString& country) {
    // A service without a prefix yields the block number and country alone, e.g. service "07",
    // block B and country "kr" give "BKR".
    return OwnNumberPrefix(service) + blockNumber + country.toUpper();
}

bool SenderPhoneAccepted(const QString& phone) {
    if (phone.isEmpty()) return true;
    const QString bare = DeleteAllOf(phone, QStringLiteral("-"));
    // One digit or point anywhere is enough: "--" leaves "" and is refused, while "1-2" gives "12"
    // and passes. The length counts after the dashes are gone.
    bool digitOrDot = false;
    for (const QChar c : bare)
        if (c.isDigit() || c == QLatin1Char('.')) digitOrDot = true;
    return digitOrDot && bare.size() < 20;
}

bool wf_chk_IsNumeric(const QString& text) {
    // An empty text passes, and only ASCII digits count.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool ServiceServed(RemoteConnection& db, const QString& country, const QString& service) {
    const bool ems04 = service == QLatin1String("04");
    // The service is compared unpadded, so "4" is not limited.
    if (!ems04 && service != QLatin1String("05")) return true;
    // The column comes from this fixed pair, never from the typed service.
    const ExecResult r = db.execute(ems04 ? QStringLiteral("SELECT SERG04 FROM R001_BA WHERE "
                                                           "GUKGAA = ?")
                                          : QStringLiteral("SELECT SERG05 FROM R001_BA WHERE "
                                                           "GUKGAA = ?"),
                                    {country});
    if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return false;
    return r.resultSets.front().cell(0, 0).toUpper() != QLatin1String("X");
}

QStringList wf_Rtn_StringList(const QString& text, const QString& separator) {
    if (separator.isEmpty()) return {text};
    return text.split(separator, Qt::KeepEmptyParts);
}

QString wm_rtn_CaseString(const QString& text, int n) {
    if (text.isEmpty() || n < 0) return {};
    QStringList fields;
    QString current;
    for (const QChar c : text) {
        if (QStringLiteral("+,.:;").contains(c)) {
            fields << current;
            current.clear();
        } else {
            current += c;
        }
    }
    fields << current;
    // "A+B.C" with n 1 gives "B" and with n 5 gives "C". "A," with n 1 gives the empty last field.
    return n < fields.size() ? fields.at(n) : fields.last();
}

namespace {

QString removeGroup(const QString& text, QChar open, QChar close, bool& removed) {
    const qsizetype from = text.indexOf(open);
    const qsizetype to = text.indexOf(close);
    removed = from >= 0 && to >= 0 && from < to;
    if (!removed) return text;
    QString out = text;
    // Removing the matched text removes each copy of it: "a(b)c(b)" gives "ac".
    out.replace(text.mid(from, to - from + 1), QString());
    return out;
}

} // namespace

QString wf_remove_garoCharacter(const QString& address) {
    bool removed = false;
    const QString round = removeGroup(address, QLatin1Char('('), QLatin1Char(')'), removed);
    if (removed) return round;
    return removeGroup(address, QLatin1Char('['), QLatin1Char(']'), removed);
}

} // namespace SingleWaybill
