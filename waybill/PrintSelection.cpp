/*
 * Builds the WHERE and ORDER BY text of a label query from conditions gathered by chained calls,
 * and splits the separated lists that the print forms are handed. Each condition keeps a checked
 * column name and its values. conditionSql emits one "?" per value, and params returns the values
 * in the same condition order. The SQL text and the parameters must therefore come from the same
 * selection.
 */
#include "waybill/PrintSelection.h"

#include <stdexcept>

QStringList SplitPrintList(const QString& text, QChar separator) {
    // Without the separator the text comes back as it stands, blank or empty included: "" gives
    // [""]. With it, blank parts go: "A$ $B" gives ["A", "B"].
    if (!text.contains(separator)) return {text};
    QStringList parts = text.split(separator);
    parts.removeIf([](const QString& part) { return part.trimmed().isEmpty(); });
    return parts;
}

namespace {

// A column outside the list is the caller's mistake and shows at once.
const QString& checkedColumn(const QString& column) {
    // The check runs before the column is stored, so a wrong name raises at the call rather than
    // when the statement runs.
    if (!PrintSelection::columns().contains(column))
        throw std::invalid_argument("not a column of a print selection: " + column.toStdString());
    return column;
}

QString qualified(const QString& alias, const QString& column) {
    // "L" and "DUNCDE" give "L.DUNCDE"; an empty alias leaves the bare column.
    return alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
}

} // namespace

const QStringList& PrintSelection::columns() {
    static const QStringList list = {
        QStringLiteral("CUSCDE"), QStringLiteral("ADDDAT"), QStringLiteral("ADMCHH"),
        QStringLiteral("ADMSER"), QStringLiteral("ORDSER"), QStringLiteral("DUNCDE"),
        QStringLiteral("SERGBN"), QStringLiteral("TAKCDE"), QStringLiteral("PIKPRN"),
        QStringLiteral("PIKCDE"), QStringLiteral("PIKCHK"), QStringLiteral("INNEND"),
        QStringLiteral("GIPDAT"), QStringLiteral("GUKGAA"), QStringLiteral("ORDCDE"),
        QStringLiteral("CHNCDE"), QStringLiteral("ENTTME"), QStringLiteral("BUNRUU"),
        QStringLiteral("MEMNME"), QStringLiteral("ITMLST")};
    return list;
}

PrintSelection& PrintSelection::add(const QString& column, Op op, const QList<SqlValue>& values) {
    m_conditions.append(Condition{checkedColumn(column), op, values});
    return *this;
}

PrintSelection& PrintSelection::equal(const QString& column, const SqlValue& value) {
    return add(column, Op::Equal, {value});
}

PrintSelection& PrintSelection::notEqual(const QString& column, const SqlValue& value) {
    return add(column, Op::NotEqual, {value});
}

PrintSelection& PrintSelection::between(const QString& column, const SqlValue& low,
                                        const SqlValue& high) {
    return add(column, Op::Between, {low, high});
}

PrintSelection& PrintSelection::notIn(const QString& column, const QList<SqlValue>& values) {
    // The column is checked even for an empty list, so a wrong name raises although no condition
    // is added.
    checkedColumn(column);
    return values.isEmpty() ? *this : add(column, Op::NotIn, values);
}

PrintSelection& PrintSelection::orderBy(const QString& column, bool descending) {
    m_order.append(Sort{checkedColumn(column), descending});
    return *this;
}

QString PrintSelection::conditionSql(const QString& alias) const {
    QStringList parts;
    for (const Condition& c : m_conditions) {
        const QString column = qualified(alias, c.column);
        switch (c.op) {
        case Op::Equal:
            parts << column + QStringLiteral(" = ?");
            break;
        case Op::NotEqual:
            parts << column + QStringLiteral(" <> ?");
            break;
        case Op::Between:
            parts << column + QStringLiteral(" BETWEEN ? AND ?");
            break;
        case Op::NotIn: {
            QStringList marks;
            // One mark per value: three values give "DUNCDE NOT IN (?, ?, ?)".
            for (qsizetype i = 0; i < c.values.size(); ++i)
                marks << QStringLiteral("?");
            parts << column + QStringLiteral(" NOT IN (") + marks.join(QStringLiteral(", ")) +
                         QLatin1Char(')');
            break;
        }
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

QString PrintSelection::orderSql(const QString& alias) const {
    QStringList parts;
    for (const Sort& s : m_order)
        parts << qualified(alias, s.column) + (s.descending ? QStringLiteral(" DESC") : QString());
    return parts.join(QStringLiteral(", "));
}

QString PrintSelection::clause(const QString& alias) const {
    QString sql;
    const QString conditions = conditionSql(alias);
    // A CUSCDE condition sorted by DUNCDE descending, with alias "a", gives " WHERE a.CUSCDE = ?
    // ORDER BY a.DUNCDE DESC". The leading space lets the clause append directly to a statement.
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions;
    const QString order = orderSql(alias);
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

QList<SqlValue> PrintSelection::params() const {
    QList<SqlValue> values;
    // Between contributes its low value, then its high one, matching its two marks.
    for (const Condition& c : m_conditions)
        values += c.values;
    return values;
}
