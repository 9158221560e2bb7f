/*
 * Checks data-built rate column names by form first and only then asks TableColumns for the
 * table's own spelling, so a name reaches a statement only after both checks pass.
 */
#include "shell/rules/RateColumns.h"

#include "platform/DataError.h"
#include "shell/rules/TableColumns.h"

namespace RateColumns {

QString columnOf(const QString& key) {
    return key + QStringLiteral("YOGM");
}

bool hasRateForm(const QString& name) {
    if (name.size() != 6 || !name.endsWith(QLatin1String("YOGM"), Qt::CaseInsensitive))
        return false;
    // Only the first two characters need checking; the length test and the case-insensitive YOGM
    // suffix cover the rest, e.g. "jpyogm" passes and "J-YOGM" fails.
    for (int i = 0; i < 2; ++i) {
        const QChar c = name[i];
        const bool asciiLetterOrDigit =
            (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!asciiLetterOrDigit) return false;
    }
    return true;
}

QString realRateColumn(RemoteConnection& db, const QString& table, const QString& name) {
    return hasRateForm(name) ? TableColumns::realColumn(db, table, name) : QString();
}

bool isRateColumn(RemoteConnection& db, const QString& table, const QString& name) {
    try {
        return !realRateColumn(db, table, name).isEmpty();
    } catch (const DataError&) {
        return false;
    }
}

} // namespace RateColumns
