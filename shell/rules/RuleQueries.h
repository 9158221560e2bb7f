#pragma once

// Reading helpers the rules share: one statement on a connection, its first row or first value.

#include "platform/Decimal.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"

#include <optional>

namespace RuleQueries {

// A statement run and open for reading; the dataset closes with it, also when reading throws.
class OpenedQuery {
public:
    OpenedQuery(RemoteConnection& connection, const QString& sql,
                const QList<SqlValue>& params = {});
    OpenedQuery(const OpenedQuery&) = delete;
    OpenedQuery& operator=(const OpenedQuery&) = delete;

    bool hasRow() const { return !m_ds.eof(); }
    RemoteField field(int column) const { return m_ds.field(column); }
    RemoteField field(const QString& name) const { return m_ds.fieldByName(name); }
    RemoteDataset& dataset() { return m_ds; }

private:
    RemoteDataset m_ds;
};

// A number column: NULL, empty or a text that is no number count as 0.
Decimal decimalOf(const RemoteField& f);
// Whole won, as the balance and the per-customer charges read their amounts.
qint64 wholeWon(const Decimal& amount);

// The first column of the first row; nothing without a row. Statement errors reach the caller.
std::optional<Decimal> firstDecimal(RemoteConnection& connection, const QString& sql,
                                    const QList<SqlValue>& params = {});
std::optional<QString> firstText(RemoteConnection& connection, const QString& sql,
                                 const QList<SqlValue>& params = {});
bool anyRow(RemoteConnection& connection, const QString& sql, const QList<SqlValue>& params = {});

// The server's clock in the date-time pattern ("YYYYMMDDHHNN"); "" when the statement fails.
QString serverDateTime(RemoteConnection& connection, const QString& format);

} // namespace RuleQueries
