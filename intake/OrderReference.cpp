#include "intake/OrderReference.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "shell/rules/TableColumns.h"
#include "shell/rules/TextRoutines.h"

#include <limits>

namespace {

const QString kServiceTable = QStringLiteral("R001_BA");

// Calls add for every row of the statement's first result set.
template <class Add>
void eachRow(RemoteConnection& db, const QString& sql, const QList<SqlValue>& params, Add add) {
    const ExecResult r = db.execute(sql, params);
    if (r.resultSets.empty()) return;
    const ResultSet& rs = r.resultSets.front();
    for (int row = 0; row < rs.rowCount; ++row)
        add(rs, row);
}

// The first row's first cell; none without a row.
std::optional<QString> singleValue(const ExecResult& r) {
    if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return std::nullopt;
    return r.resultSets.front().cell(0, 0);
}

} // namespace

OrderReference LoadOrderReference(RemoteConnection& db, const QString& cuscde) {
    OrderReference ref;
    ref.cuscde = cuscde;

    eachRow(db, QStringLiteral("SELECT GUKGAA, GUKNME, ENGNME, GUKBUL FROM R001 ORDER BY GUKGAA"),
            {}, [&](const ResultSet& rs, int row) {
                ref.countries.append({rs.cellByName(row, "GUKGAA"), rs.cellByName(row, "GUKNME"),
                                      rs.cellByName(row, "ENGNME"), rs.cellByName(row, "GUKBUL")});
            });

    eachRow(
        db, QStringLiteral("SELECT SERGBN, REMARK FROM J108 WHERE CUSCDE = ? ORDER BY SERGBN"),
        {cuscde}, [&](const ResultSet& rs, int row) {
            ref.serviceAliases.append({rs.cellByName(row, "SERGBN"), rs.cellByName(row, "REMARK")});
        });

    // Per-country aliases count only when the customer both switched them on and keeps some.
    const std::optional<QString> serbul = singleValue(
        db.execute(QStringLiteral("SELECT SERBUL FROM L003 WHERE CUSCDE = ?"), {cuscde}));
    if (serbul && *serbul == QLatin1String("Y"))
        ref.countryAliasOn =
            singleValue(
                db.execute(QStringLiteral("SELECT 1 FROM R003 WHERE CUSCDE = ? LIMIT 1"), {cuscde}))
                .has_value();

    if (const std::optional<IntakeOptions> options = LoadIntakeOptions(db, cuscde))
        ref.options = *options;
    else
        ref.options.cuscde = cuscde;

    eachRow(
        db,
        QStringLiteral("SELECT ITMLST, ITMSIN, HSCODE FROM E105 WHERE CUSCDE = ? ORDER BY ITMLST"),
        {cuscde}, [&](const ResultSet& rs, int row) {
            ref.declaredGoods.append({rs.cellByName(row, "ITMLST"), rs.cellByName(row, "ITMSIN"),
                                      rs.cellByName(row, "HSCODE")});
        });

    // Read from the tables themselves, so the checks follow their one definition.
    eachRow(db,
            QStringLiteral("SELECT UPPER(COLUMN_NAME) AS NAME, MIN(CHARACTER_MAXIMUM_LENGTH) AS "
                           "LEN FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                           "AND TABLE_NAME IN ('L111', 'L109') AND CHARACTER_MAXIMUM_LENGTH IS "
                           "NOT NULL GROUP BY UPPER(COLUMN_NAME)"),
            {}, [&](const ResultSet& rs, int row) {
                // A length past an int is no limit a cell reaches.
                const qlonglong length = rs.cellByName(row, "LEN").toLongLong();
                if (length > 0 && length <= std::numeric_limits<int>::max())
                    ref.columnLengths.insert(rs.cellByName(row, "NAME"), int(length));
            });
    return ref;
}

std::optional<QString> ServiceColumn(const QString& service) {
    const QString code = ZeroPad(service.trimmed(), 2);
    static const QStringList kCodes{QStringLiteral("01"), QStringLiteral("04"),
                                    QStringLiteral("05"), QStringLiteral("06")};
    if (!kCodes.contains(code)) return std::nullopt;
    return QStringLiteral("SERG") + code;
}

std::optional<QString> LookupServiceMark(RemoteConnection& db, const QString& country,
                                         const QString& service) {
    const std::optional<QString> name = ServiceColumn(service);
    if (!name)
        throw DataError(
            DataError::Kind::Usage,
            QStringLiteral("Service code %1 has no column in %2").arg(service, kServiceTable));
    // The name is one of four fixed ones, yet it still enters the statement only in the
    // table's own spelling: the rate masters maintain R001_BA and may lack a column.
    const QString column = TableColumns::realColumn(db, kServiceTable, *name);
    if (column.isEmpty()) TableColumns::refuseColumn(kServiceTable, *name);
    return singleValue(db.execute(
        QStringLiteral("SELECT `%1` FROM R001_BA WHERE GUKGAA = ?").arg(column), {country}));
}

// A ZIP code can lie in several cities (J771's key is ZIP and city); the first city decides, so
// the answer does not depend on the server's row order.
std::optional<QString> LookupZipState(RemoteConnection& db, const QString& zip) {
    return singleValue(db.execute(
        QStringLiteral("SELECT STATE FROM J771 WHERE ZIPCDE = ? ORDER BY CITY LIMIT 1"), {zip}));
}

std::optional<QString> OrderLookupCache::serviceMark(const QString& country,
                                                     const QString& service) {
    const std::optional<QString> name = ServiceColumn(service);
    const QString key = (name ? *name : service) + QLatin1Char('\n') + country;
    if (const auto it = m_marks.constFind(key); it != m_marks.cend()) return *it;
    const std::optional<QString> mark = LookupServiceMark(m_db, country, service);
    m_marks.insert(key, mark);
    return mark;
}

std::optional<QString> OrderLookupCache::zipState(const QString& zip) {
    if (const auto it = m_states.constFind(zip); it != m_states.cend()) return *it;
    const std::optional<QString> state = LookupZipState(m_db, zip);
    m_states.insert(zip, state);
    return state;
}
