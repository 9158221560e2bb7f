/*
 * Hands out the next layout number of a customer from its highest number below 81, and accepts a
 * field's text as a layout number only when it is all digits.
 */
#include "intake/LayoutNumbers.h"

#include "platform/RemoteDataset.h"

int nextLayoutNumber(RemoteConnection& db, const QString& cuscde) {
    RemoteDataset q(&db);
    q.setSql(QStringLiteral("select max(CUSSLN) from J117 where CUSCDE = ? and CUSSLN < 81"));
    q.addParam(SqlValue(cuscde));
    q.open();
    if (q.isEmpty() || q.field(0).isNull()) return 1;
    return int(q.field(0).asInteger()) + 1;
}

std::optional<int> layoutNumberOf(const QString& text) {
    const QString t = text.trimmed();
    // At most nine digits keeps toInt within int range: 999999999 still fits.
    if (t.isEmpty() || t.size() > 9) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toInt();
}
