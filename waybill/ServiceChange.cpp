/*
 * Turns a typed service word or code into a W-001 service code and sets it on waybills not yet
 * received. ResolveService checks the rows from aliasesOf in their order, then the keys from
 * serviceNames. apply writes the result to each waybill under a row lock inside one transaction.
 */
#include "waybill/ServiceChange.h"

#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/TextRoutines.h"

#include <algorithm>

QStringList wf_SplitAt(const QString& text, const QString& separator) {
    return text.split(separator, Qt::KeepEmptyParts);
}

// Only the parts are trimmed: typed "EMS" matches the part " EMS ", but typed " EMS" does not.
bool MatchesServiceAlias(const QString& typed, const QStringList& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const QString& part) { return part.trimmed() == typed; });
}

std::optional<QString> ResolveService(const QString& typed, const QList<ServiceAlias>& aliases,
                                      const QHash<QString, QString>& serviceNames) {
    if (typed.trimmed().isEmpty()) return std::nullopt;
    // The first alias row with a matching word wins, so with the SERGBN order from aliasesOf, a
    // word given to two services resolves to the lower code.
    for (const ServiceAlias& alias : aliases)
        if (MatchesServiceAlias(typed, wf_SplitAt(alias.remark, QStringLiteral(","))))
            return alias.service;
    // The database compares codes without case and trailing blanks; the code must be exact.
    const QString code = ZeroPad(typed, 2);
    if (serviceNames.contains(code)) return code;
    return std::nullopt;
}

namespace ServiceChange {

QList<ServiceAlias> aliasesOf(RemoteConnection& db, const QString& customer) {
    // The join with L003 leaves out the rows of a customer who has no L003 row. No result set at
    // all gives an empty list.
    const ExecResult r = db.execute(
        QStringLiteral("SELECT A.SERGBN, A.REMARK FROM J108 A JOIN L003 B ON B.CUSCDE = A.CUSCDE "
                       "WHERE A.CUSCDE = ? ORDER BY A.SERGBN"),
        {customer});
    QList<ServiceAlias> out;
    if (r.resultSets.empty()) return out;
    const ResultSet& rs = r.resultSets.front();
    for (int i = 0; i < rs.rowCount; ++i)
        out.push_back({rs.cell(i, 0), rs.cell(i, 1)});
    return out;
}

QHash<QString, QString> serviceNames(RemoteConnection& db) {
    const ExecResult r =
        db.execute(QStringLiteral("SELECT CDEKEY, CDENME FROM J104 WHERE JOBCDE = 'W-001'"));
    QHash<QString, QString> out;
    if (r.resultSets.empty()) return out;
    const ResultSet& rs = r.resultSets.front();
    for (int i = 0; i < rs.rowCount; ++i)
        out.insert(rs.cell(i, 0), rs.cell(i, 1));
    return out;
}

QStringList apply(RemoteConnection& db, const QString& service, const QStringList& waybills) {
    QStringList changed;
    TransactionGuard transaction(db);
    for (const QString& waybill : waybills) {
        // Locked until the commit, so the terminal's receipt comes either before (and the
        // waybill keeps its service) or after the change.
        const ExecResult open = db.execute(
            QStringLiteral("SELECT DUNCDE FROM L111 WHERE DUNCDE = ? AND INNEND = '' FOR UPDATE"),
            {waybill});
        // A waybill already received or not found is skipped and left out of the answer. A number
        // listed twice is updated and answered twice.
        if (open.resultSets.empty() || open.resultSets.front().rowCount == 0) continue;
        db.execute(QStringLiteral("UPDATE L111 SET SERGBN = ? WHERE DUNCDE = ? AND INNEND = ''"),
                   {service, waybill});
        changed << waybill;
    }
    transaction.commit();
    return changed;
}

} // namespace ServiceChange
