#pragma once

// The one place where work areas and grids send their statements. It never raises: a missing
// connection, an empty statement or the server's refusal is logged (the server's error text only,
// never parameter values) and answered as a failure.

#include "framework/LibType.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/rules/PopupQuery.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;

// Sees every statement a work area, a grid or the pop-edit code check is about to send, with its
// parameters, after the quote rewrite. Lets tests read the exact statements; empty by default.
class TkcStatementSeam {
public:
    using Observer = std::function<void(const QString& sql, const QList<SqlValue>& params)>;

    // Returns the observer installed before; an empty one switches observing off.
    static Observer install(Observer observer);
    static void notify(const QString& sql, const QList<SqlValue>& params);
};

namespace StatementRunner {

// Where given, refusal receives the database's refusal of the statement, so that a caller that
// runs a whole unit can tell a deadlock (its transaction is gone) from any other failure.

// What the server answered; empty when the statement did not run or failed.
std::optional<ExecResult> Execute(const QObject* who, RemoteConnection* db, const SqlFragment& SQL,
                                  std::optional<DataError>* refusal = nullptr);
// 1 when the statement found a row, 0 when it found none, -1 when it did not run.
int RowTest(const QObject* who, RemoteConnection* db, const SqlFragment& SQL,
            std::optional<DataError>* refusal = nullptr);
// The opened result set; null when the statement did not run or failed.
std::unique_ptr<RemoteDataset> Query(const QObject* who, RemoteConnection* db,
                                     const SqlFragment& SQL);
void LogFailure(const QObject* who, const char* what, const QString& message);

// RunSQL of the work areas and the grid: executes the statement of tmInsert, tmUpdate and
// tmDelete, answers for tmDupCheck whether its statement finds a row, and runs nothing for
// tmSelect. False without a connection, for any other mode and on any failure. rowsAffected is
// the executed statement's count, -1 when none was executed.
bool RunForMode(const QObject* who, RemoteConnection* db, const SqlFragment& SQL,
                TTransactionMode mode, qint64& rowsAffected,
                std::optional<DataError>* refusal = nullptr);
// RunSelect of both: opens the statement of tmSelect or tmDupCheck; none for any other mode, and
// none on failure.
std::unique_ptr<RemoteDataset> QueryForMode(const QObject* who, RemoteConnection* db,
                                            const SqlFragment& SQL, TTransactionMode mode);

} // namespace StatementRunner
