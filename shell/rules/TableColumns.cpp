/*
 * Maps a column name, in any letter case, to the table's own spelling as the server lists it in
 * information_schema. The answers are kept in one process-wide cache keyed by server and table.
 * realColumn serves from that cache and rereads on a miss. missingColumns always rereads and
 * refreshes the cache. hasColumn turns errors into false, and refuseColumn throws a server-style
 * unknown-column error.
 */
#include "shell/rules/TableColumns.h"

#include "platform/DataError.h"
#include "shell/rules/RuleQueries.h"

#include <QHash>

namespace TableColumns {

namespace {

// By server and table: upper-cased name to the table's own spelling.
QHash<QString, QHash<QString, QString>> gColumns;

QHash<QString, QString> readColumns(RemoteConnection& connection, const QString& table) {
    QHash<QString, QString> columns;
    RuleQueries::OpenedQuery q(connection,
                               QStringLiteral("select COLUMN_NAME from information_schema.COLUMNS "
                                              "where TABLE_SCHEMA = database() and TABLE_NAME = ?"),
                               {table});
    for (RemoteDataset& ds = q.dataset(); !ds.eof(); ds.next()) {
        const QString name = ds.field(0).asString();
        // The key is upper-cased and the value keeps the server's spelling, so "cusCde" finds
        // "CUSCDE".
        columns.insert(name.toUpper(), name);
    }
    return columns;
}

} // namespace

QString realColumn(RemoteConnection& connection, const QString& table, const QString& name) {
    // The key joins the server and the table name as given, so "L003" and "l003" are cached
    // separately.
    const QString key = connection.serverUri() + u'|' + table;
    const QString upper = name.toUpper();
    const auto it = gColumns.constFind(key);
    // A miss, whether the table is uncached or only the name is absent, rereads the whole table
    // and replaces its entry.
    if (it != gColumns.constEnd() && it->contains(upper)) return it->value(upper);
    const QHash<QString, QString> columns = readColumns(connection, table);
    gColumns.insert(key, columns);
    return columns.value(upper);
}

QStringList missingColumns(RemoteConnection& connection, const QString& table,
                           const QStringList& columns) {
    const QHash<QString, QString> present = readColumns(connection, table);
    // The fresh read also refreshes the cache for realColumn.
    gColumns.insert(connection.serverUri() + u'|' + table, present);
    QStringList missing;
    for (const QString& c : columns)
        if (!present.contains(c.toUpper())) missing << c;
    return missing;
}

bool hasColumn(RemoteConnection& connection, const QString& table, const QString& column) {
    try {
        return !realColumn(connection, table, column).isEmpty();
    } catch (const DataError&) {
        return false;
    }
}

void refuseColumn(const QString& table, const QString& name) {
    throw DataError(DataError::Kind::Statement,
                    QStringLiteral("Unknown column '%1' in '%2'").arg(name, table), 1054,
                    QStringLiteral("42S22"));
}

} // namespace TableColumns
