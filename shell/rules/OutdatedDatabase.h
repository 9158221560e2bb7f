#pragma once

// A database made by an earlier version of the programs lacks what this version added to its
// tables until it is upgraded (scripts/upgrade-db.sh). Work that needs those columns refuses with
// this error, whose message names what is missing and the command to run, rather than fail with
// a generic message or hand out an empty result.

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

class DataError;
class RemoteConnection;

class OutdatedDatabase : public std::runtime_error {
public:
    explicit OutdatedDatabase(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

namespace DatabaseUpgrade {

// The message for a table that lacks the columns.
QString missingColumnsMessage(const QString& table, const QStringList& missing);

// After an unknown-column error: the message when the table lacks any of the columns, none when
// it has them all (the error had another cause) or the look itself fails.
std::optional<QString> lacking(RemoteConnection& connection, const QString& table,
                               const QStringList& columns);

// For a reader of columns that a later version added: after its statement on table failed with
// error, the message when that was an unknown column and the table lacks any of columns; none
// otherwise.
std::optional<QString> outdatedBy(RemoteConnection& connection, const DataError& error,
                                  const QString& table, const QStringList& columns);

// The same for a reader that throws: throws OutdatedDatabase with the message; returns otherwise,
// for the caller to pass the error on.
void throwIfLacking(RemoteConnection& connection, const DataError& error, const QString& table,
                    const QStringList& columns);

} // namespace DatabaseUpgrade
