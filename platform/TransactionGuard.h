#pragma once

#include <QString>

class RemoteConnection;

// One unit of work on a connection that is saved whole or not at all: the guard begins a
// transaction and rolls it back when it goes out of scope without commit(), so an exception or
// an early return never leaves half a batch behind.
//
// Inside a transaction the connection already holds (as the server last reported it), a new
// one would commit that outer work. The guard then marks a savepoint instead: commit() releases
// it and leaving without commit() goes back to it, so only this unit's statements are undone and
// the outer transaction goes on.
class TransactionGuard {
public:
    // Begins the transaction or marks the savepoint; DataError when that fails.
    explicit TransactionGuard(RemoteConnection& connection);
    // Rolls back unless committed; never raises (a lost session has rolled back by itself).
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Commits the transaction, or releases the savepoint into the outer transaction. DataError
    // when that fails; the destructor then still rolls back.
    void commit();
    // Rolls back at once; its error reaches the caller.
    void rollback();

    bool isNested() const { return !m_savepoint.isEmpty(); }
    bool isOpen() const { return m_open; }

private:
    RemoteConnection& m_conn;
    QString m_savepoint; // empty for a transaction of its own
    bool m_open = false;
};
