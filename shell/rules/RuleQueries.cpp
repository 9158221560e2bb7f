/*
 * Wraps RemoteDataset so each helper opens one statement, reads its first row and lets the dataset
 * close when the OpenedQuery leaves scope. The first-value helpers pass statement errors on; only
 * serverDateTime catches them.
 */
#include "shell/rules/RuleQueries.h"

#include "platform/DataError.h"
#include "shell/rules/DateTimeFormat.h"

namespace RuleQueries {

OpenedQuery::OpenedQuery(RemoteConnection& connection, const QString& sql,
                         const QList<SqlValue>& params)
    : m_ds(&connection) {
    // The statement and its values are set before open, so the query runs at construction and
    // hasRow can be read at once.
    m_ds.setSql(sql);
    m_ds.setParams(params);
    m_ds.open();
}

Decimal decimalOf(const RemoteField& f) {
    if (f.isNull()) return {};
    // A text that does not parse gives a zero Decimal, the same as NULL.
    return Decimal::parse(f.asString()).value_or(Decimal());
}

qint64 wholeWon(const Decimal& amount) {
    // Half-up rounding: 12.5 becomes 13, 12.4 becomes 12.
    return amount.toInt64(Decimal::Rounding::HalfUp);
}

std::optional<Decimal> firstDecimal(RemoteConnection& connection, const QString& sql,
                                    const QList<SqlValue>& params) {
    OpenedQuery q(connection, sql, params);
    if (!q.hasRow()) return std::nullopt;
    return decimalOf(q.field(0));
}

std::optional<QString> firstText(RemoteConnection& connection, const QString& sql,
                                 const QList<SqlValue>& params) {
    OpenedQuery q(connection, sql, params);
    if (!q.hasRow()) return std::nullopt;
    return q.field(0).asString();
}

bool anyRow(RemoteConnection& connection, const QString& sql, const QList<SqlValue>& params) {
    OpenedQuery q(connection, sql, params);
    return q.hasRow();
}

QString serverDateTime(RemoteConnection& connection, const QString& format) {
    try {
        OpenedQuery q(connection, QStringLiteral("select now()"));
        const QDateTime now = q.hasRow() ? q.field(0).asDateTime() : QDateTime();
        return now.isValid() ? FormatDateTime(format, now) : QString();
    } catch (const DataError&) {
        return {};
    }
}

} // namespace RuleQueries
