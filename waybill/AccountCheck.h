#pragma once

// The customer's account and the client version, checked before anything prints: the
// single-waybill screen, the print run of the print list and its reprint all go through here, so
// the three refuse and clear alike.

#include <QString>

#include <functional>

class RemoteConnection;

namespace AccountCheck {

inline const QString kStoppedText =
    QStringLiteral("서비스 사용이 중지되었습니다. 영업부로 문의 하여 주십시요....");

// The refusal for a customer's end date ENDDAT and the installed version, "" to go on. Only
// customer users are checked, and only when ENDDAT holds something: a real date stops the
// account; any other text sends the user through the version check, which latestVersion answers
// (read only then). clearEndDate runs when both pass: such a text is a one-time reminder to update.
QString Decide(bool customerUser, const QString& endDate, const QString& installedVersion,
               const std::function<QString()>& latestVersion,
               const std::function<void()>& clearEndDate);

// "최신 버전이 아닙니다." with the version to update to.
QString OutdatedText(const QString& latest);

// LSTVER of the first S100 row, "" without a row.
QString LatestClientVersion(RemoteConnection& db);

// Decide on the customer's L003 row: ENDDAT read by CUSCDE, and cleared (UPDATE L003) when the
// check passes. Statement failures raise DataError.
QString Check(RemoteConnection& db, bool customerUser, const QString& customer,
              const QString& installedVersion);

} // namespace AccountCheck
