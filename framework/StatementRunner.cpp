/*
 * Statements go through one path: runnable rejects a missing connection or blank text, double
 * quotes become single quotes, the seam observer sees the final text and parameters, and guarded
 * connects on demand and turns every exception into a logged false. Execute and Query share that
 * path. RowTest and RunForMode read Execute's result, and QueryForMode gates Query by mode. The
 * observer is a single static function object that install replaces as a whole.
 */
#include "framework/StatementRunner.h"

#include "platform/DataError.h"

#include <QObject>

namespace {

TkcStatementSeam::Observer& statementObserver() {
    static TkcStatementSeam::Observer observer;
    return observer;
}

} // namespace

TkcStatementSeam::Observer TkcStatementSeam::install(Observer observer) {
    // The old observer is moved out before the new one moves in, so the caller gets back exactly
    // what was installed and can restore it later.
    Observer previous = std::move(statementObserver());
    statementObserver() = std::move(observer);
    return previous;
}

void TkcStatementSeam::notify(const QString& sql, const QList<SqlValue>& params) {
    // An empty std::function tests false, so nothing is called while no observer is installed.
    if (const Observer& observer = statementObserver()) observer(sql, params);
}

namespace StatementRunner {

namespace {

// Statements travel with single quotes only.
QString rewriteQuotes(QString text) {
    // Every double quote in the text is replaced, including any inside literals; parameter values
    // are not touched.
    return text.replace(QLatin1Char('"'), QLatin1Char('\''));
}

// Runs step on a connected db; false (logged, the refusal kept where asked) when anything
// refuses.
template <class Step>
bool guarded(const QObject* who, RemoteConnection* db, const char* what, Step step,
             std::optional<DataError>* refusal = nullptr) {
    try {
        // The connection is made only when needed; a connect that throws lands in the same
        // handlers as a failing step.
        if (!db->isConnected()) db->connect();
        step();
        return true;
    } catch (const DataError& e) {
        LogFailure(who, what, e.message());
        // Only a DataError is handed back through refusal; any other exception is logged and
        // leaves refusal unchanged.
        if (refusal) *refusal = e;
    } catch (const std::exception& e) {
        LogFailure(who, what, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool runnable(const QObject* who, RemoteConnection* db, const SqlFragment& SQL) {
    if (!db) {
        LogFailure(who, "statement not run", QStringLiteral("no connection"));
        return false;
    }
    // Text made only of whitespace counts as no statement.
    if (SQL.text.trimmed().isEmpty()) {
        LogFailure(who, "statement refused",
                   QStringLiteral("no statement, or its key conditions leave out a key column"));
        return false;
    }
    return true;
}

} // namespace

void LogFailure(const QObject* who, const char* what, const QString& message) {
    qWarning("%s %s: %s: %s", who ? who->metaObject()->className() : "statement",
             who ? qPrintable(who->objectName()) : "", what, qPrintable(message));
}

std::optional<ExecResult> Execute(const QObject* who, RemoteConnection* db, const SqlFragment& SQL,
                                  std::optional<DataError>* refusal) {
    if (!runnable(who, db, SQL)) return std::nullopt;
    const QString text = rewriteQuotes(SQL.text);
    TkcStatementSeam::notify(text, SQL.params);
    ExecResult result;
    if (!guarded(
            who, db, "statement failed", [&] { result = db->execute(text, SQL.params); }, refusal))
        return std::nullopt;
    return result;
}

int RowTest(const QObject* who, RemoteConnection* db, const SqlFragment& SQL,
            std::optional<DataError>* refusal) {
    const std::optional<ExecResult> result = Execute(who, db, SQL, refusal);
    if (!result) return -1;
    // A result without any result set counts as no row; for example, one set with rowCount 3 gives
    // 1.
    return !result->resultSets.empty() && result->resultSets.front().rowCount > 0 ? 1 : 0;
}

std::unique_ptr<RemoteDataset> Query(const QObject* who, RemoteConnection* db,
                                     const SqlFragment& SQL) {
    if (!runnable(who, db, SQL)) return nullptr;
    auto data = std::make_unique<RemoteDataset>(db);
    data->setSql(rewriteQuotes(SQL.text));
    data->setParams(SQL.params);
    // The observer gets the dataset's stored text, which is the rewritten one.
    TkcStatementSeam::notify(data->sql(), SQL.params);
    if (!guarded(who, db, "query failed", [&] { data->open(); })) return nullptr;
    return data;
}

bool RunForMode(const QObject* who, RemoteConnection* db, const SqlFragment& SQL,
                TTransactionMode mode, qint64& rowsAffected, std::optional<DataError>* refusal) {
    rowsAffected = -1;
    if (!db) {
        LogFailure(who, "statement not run", QStringLiteral("no connection"));
        return false;
    }
    // tmSelect sends nothing here and reports success, with rowsAffected left at -1.
    if (mode == tmSelect) return true;
    // A duplicate check that did not run (-1) reads as false, the same as finding no row.
    if (mode == tmDupCheck) return RowTest(who, db, SQL, refusal) == 1;
    if (mode != tmInsert && mode != tmUpdate && mode != tmDelete) {
        // A mode carried as a number outside the list must not send a statement that changes rows.
        LogFailure(who, "statement refused", QStringLiteral("no transaction mode"));
        return false;
    }
    const std::optional<ExecResult> result = Execute(who, db, SQL, refusal);
    if (!result) return false;
    rowsAffected = result->rowsAffected;
    return true;
}

std::unique_ptr<RemoteDataset> QueryForMode(const QObject* who, RemoteConnection* db,
                                            const SqlFragment& SQL, TTransactionMode mode) {
    // Modes that change rows never open a dataset here.
    if (mode != tmSelect && mode != tmDupCheck) return nullptr;
    return Query(who, db, SQL);
}

} // namespace StatementRunner
