#pragma once

// The real columns of a table, for statements whose column name is built from data: a name enters
// a statement only in the table's own spelling, after this check.

#include <QString>
#include <QStringList>

class RemoteConnection;

namespace TableColumns {

// The table's own spelling of the column (letter case ignored); "" when it has no such column.
// The columns are read once per server and table; a name that is missing makes one fresh read
// before it is refused, so a column added on the server is found without a restart. Statement
// errors reach the caller.
QString realColumn(RemoteConnection& connection, const QString& table, const QString& name);

// False also when the check itself fails.
bool hasColumn(RemoteConnection& connection, const QString& table, const QString& column);

// Of the given columns, those the table lacks, read afresh from the server (and kept for
// realColumn), in the given order. Statement errors reach the caller.
QStringList missingColumns(RemoteConnection& connection, const QString& table,
                           const QStringList& columns);

// Throws the error the server gives for a column the table lacks (1054, "42S22").
[[noreturn]] void refuseColumn(const QString& table, const QString& name);

} // namespace TableColumns
