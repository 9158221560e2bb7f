#pragma once

#include "dataserver/StatementCache.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

typedef struct st_mysql MYSQL;

// One client session: its own MariaDB connection, on which its statements run one at a time
// in the order they arrived. It belongs to the client connection it was opened on and ends
// with it. SessionManager keeps the bookkeeping fields under its own mutex;
// everything else is touched only by the request that holds the session's turn.
class Session {
public:
    Session(std::string id, std::string service, std::string client, std::uint64_t clientConnection,
            MYSQL* connection);
    ~Session(); // rolls back and releases the table locks before it hangs up
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& id() const { return m_id; }
    const std::string& service() const { return m_service; }
    const std::string& client() const { return m_client; }
    // The client's HTTP connection the session was opened on (Connections' id).
    std::uint64_t clientConnection() const { return m_clientConnection; }
    MYSQL* connection() const { return m_connection; }
    unsigned long threadId() const { return m_threadId; }
    StatementCache& statements() { return m_statements; }

    // Whether the connection holds table locks, as its successful statements tell.
    bool locked = false;
    // Whether MariaDB reports an open transaction on the connection.
    bool inTransaction() const;

    // Turns: a ticket is drawn when a request arrives; waitTurn blocks until every earlier
    // ticket has finished.
    std::uint64_t drawTicket() { return m_nextTicket++; } // under the manager's mutex
    void waitTurn(std::uint64_t ticket);
    void endTurn();

    // Set once the session is closed; a request that was waiting its turn then gives up.
    std::atomic<bool> closed{false};

    // Manager bookkeeping (guarded by SessionManager's mutex).
    int users = 0; // requests holding or waiting for a turn
    std::chrono::steady_clock::time_point lastUsed;
    bool holdsWork = false; // open transaction or table locks after the last request

private:
    std::string m_id;
    std::string m_service;
    std::string m_client;
    std::uint64_t m_clientConnection;
    MYSQL* m_connection;
    unsigned long m_threadId;
    StatementCache m_statements;

    std::uint64_t m_nextTicket = 0;
    std::mutex m_turnMutex;
    std::condition_variable m_turnChanged;
    std::uint64_t m_serving = 0;
};
