/*
 * Decides whether a customer user may print, based on the customer's L003 end date and the client
 * version. Check reads ENDDAT and hands Decide two callbacks: one reads the latest version from
 * S100 and the other blanks ENDDAT. Each statement therefore runs only when Decide needs it.
 */
#include "waybill/AccountCheck.h"

#include "platform/RemoteConnection.h"
#include "shell/rules/TextRoutines.h"
#include "shell/rules/Version.h"

namespace AccountCheck {

QString OutdatedText(const QString& latest) {
    return QStringLiteral("최신 버전이 아닙니다.") + latest +
           QStringLiteral(" 버전으로 업데이트 해주세요.");
}

QString Decide(bool customerUser, const QString& endDate, const QString& installedVersion,
               const std::function<QString()>& latestVersion,
               const std::function<void()>& clearEndDate) {
    if (!customerUser || endDate.isEmpty()) return {};
    // Any text that IsValidYmd accepts stops the account, whatever the version.
    if (IsValidYmd(endDate)) return kStoppedText;
    const QString latest = latestVersion();
    // As numbers per part: "2.0.10" is newer than "2.0.9".
    if (CompareVersions(installedVersion, latest) < 0) return OutdatedText(latest);
    // Reached only when the installed version is not older; an outdated user keeps ENDDAT and is
    // refused again on the next check.
    clearEndDate();
    return {};
}

QString LatestClientVersion(RemoteConnection& db) {
    const ExecResult r = db.execute(QStringLiteral(" SELECT LSTVER FROM S100 "));
    if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return {};
    return r.resultSets.front().cell(0, 0);
}

QString Check(RemoteConnection& db, bool customerUser, const QString& customer,
              const QString& installedVersion) {
    if (!customerUser) return {};
    const ExecResult r =
        db.execute(QStringLiteral("SELECT ENDDAT FROM L003 WHERE CUSCDE = ?"), {customer});
    QString endDate;
    if (!r.resultSets.empty() && r.resultSets.front().rowCount > 0)
        endDate = r.resultSets.front().cell(0, 0);
    return Decide(
        customerUser, endDate, installedVersion, [&db] { return LatestClientVersion(db); },
        [&db, &customer] {
            db.execute(QStringLiteral("UPDATE L003 SET ENDDAT = '' WHERE CUSCDE = ?"), {customer});
        });
}

} // namespace AccountCheck
