#pragma once

// Which shipments a label form reads and in which order: the caller's conditions on L111 and its
// sort order, and the lists of numbers the forms are handed. Columns come from a fixed list and
// every value travels as a statement parameter, so nothing a caller holds becomes statement text.

#include "platform/SqlValue.h"

#include <QList>
#include <QString>
#include <QStringList>

// A text cut at every separator, blank parts dropped, the others kept as they stand; a text
// without the separator is a list of that one text, an empty one included.
QStringList SplitPrintList(const QString& text, QChar separator);

class PrintSelection {
public:
    enum class Op { Equal, NotEqual, Between, NotIn };

    // The L111 columns a selection may name.
    static const QStringList& columns();

    // Each raises std::invalid_argument for a column outside the list.
    PrintSelection& equal(const QString& column, const SqlValue& value);
    PrintSelection& notEqual(const QString& column, const SqlValue& value);
    PrintSelection& between(const QString& column, const SqlValue& low, const SqlValue& high);
    // An empty list excludes nothing and adds no condition.
    PrintSelection& notIn(const QString& column, const QList<SqlValue>& values);
    PrintSelection& orderBy(const QString& column, bool descending = false);

    bool isEmpty() const { return m_conditions.isEmpty() && m_order.isEmpty(); }

    // The conditions joined by AND, each column after "alias." when an alias is given; "" when
    // there are none.
    QString conditionSql(const QString& alias = {}) const;
    // The sort order, "" when there is none.
    QString orderSql(const QString& alias = {}) const;
    // " WHERE <conditions> ORDER BY <order>", each part only when it has something.
    QString clause(const QString& alias = {}) const;
    // The values of the conditions in their order.
    QList<SqlValue> params() const;

private:
    struct Condition {
        QString column;
        Op op;
        QList<SqlValue> values;
    };
    struct Sort {
        QString column;
        bool descending;
    };
    PrintSelection& add(const QString& column, Op op, const QList<SqlValue>& values);

    QList<Condition> m_conditions;
    QList<Sort> m_order;
};
