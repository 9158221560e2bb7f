#pragma once

// The one place where work areas and grids send their statements. It never raises: a missing
// connection, an empty statement or the server's refusal is logged (the server's error text only,
// never parameter values) and answered as a failure.

#include "shell/rules/PopupQuery.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"

#include <memory>
#include <optional>

class QObject;

namespace StatementRunner {

// What the server answered; empty when the statement did not run or failed.
std::optional<ExecResult> Execute(const QObject* who, RemoteConnection* db, const SqlFragment& SQL);
// 1 when the statement found a row, 0 when it found none, -1 when it did not run.
int RowTest(const QObject* who, RemoteConnection* db, const SqlFragment& SQL);
// The opened result set; null when the statement did not run or failed.
std::unique_ptr<RemoteDataset> Query(const QObject* who, RemoteConnection* db,
                                     const SqlFragment& SQL);
void LogFailure(const QObject* who, const char* what, const QString& message);

} // namespace StatementRunner
