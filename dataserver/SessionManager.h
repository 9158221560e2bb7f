#pragma once

#include "dataserver/Config.h"
#include "dataserver/PeerWatch.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

class Log;
class Session;

// Owns the open sessions: opens their connections, hands a session to one request at a time,
// and closes sessions on request, when their client's connection ends, when idle too long, and
// at shutdown.
//
// A session is bound to the client connection (Connections' id) it was opened on: only requests
// on that connection reach it, and it ends when that connection does.
class SessionManager {
public:
    SessionManager(const Config& config, Log& log);
    ~SessionManager();
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    // Connects a new session for `service`; answers its id. Throws DbError when MariaDB
    // cannot be reached or refuses the connection.
    std::string open(std::string_view service, std::string_view client,
                     std::uint64_t clientConnection);

    // A request's hold on a session: construction waits for the session's turn, destruction
    // ends it and restarts the idle clock. It lives on the request's stack: a request costs
    // no allocation for it.
    class Lease {
    public:
        // Throws SessionGone for an unknown id, one of another service or another client
        // connection, or one closed while the request waited for its turn.
        Lease(SessionManager& manager, std::string_view id, std::string_view service,
              std::uint64_t clientConnection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Session& operator*() const { return *m_session; }
        Session* operator->() const { return m_session.get(); }

    private:
        SessionManager& m_manager;
        std::shared_ptr<Session> m_session;
    };

    // A client connection's socket is watched for its peer's hang-up from its start to its
    // end (before the socket closes).
    void watchConnection(std::uint64_t clientConnection, int fd);
    void forgetConnection(std::uint64_t clientConnection);

    // While it lives, a statement of the session is stopped as soon as the client connection
    // the request came on shows its client gone.
    PeerWatch::Scope watchClient(const Session& session, std::uint64_t clientConnection);

    // Ends every session of a client connection that has closed: each is rolled back and
    // unlocked before this returns.
    void closeConnection(std::uint64_t clientConnection);

    // Called with a client connection none of whose sessions are left after the reaper closed
    // one: the server hangs it up, so it does not keep a worker for nothing.
    void setHangUp(std::function<void(std::uint64_t clientConnection)> hangUp);

    // Ends a session at once: a statement still running on it is killed. Answers whether the
    // session existed.
    bool close(std::string_view id, std::string_view service, std::string_view reason);

    // Ends a session from inside its own request (its connection broke).
    void discard(Session& session, std::string_view reason);

    // Closes the sessions that stayed idle past their timeout.
    void reapIdle();

    // Starts the thread that calls reapIdle every reap interval.
    void startReaper();

    // Stops the reaper and closes every session.
    void shutdown();

    std::size_t count() const;

private:
    using Clock = std::chrono::steady_clock;

    void release(Session& session);
    void killRunning(const Session& session);
    void stopStatement(unsigned long dbThread, const std::string& label, bool again);
    std::string closeLine(const Session& session, std::string_view held, std::string_view reason);
    void finish(std::shared_ptr<Session> session, std::string_view held, std::string_view reason);
    // Ends sessions already taken out of the map, stopping a statement still running on one.
    void endRemoved(std::vector<std::shared_ptr<Session>> removed, std::string_view reason);
    std::shared_ptr<Session> removeLocked(std::string_view id);

    const Config& m_config;
    Log& m_log;

    mutable std::mutex m_mutex;
    // Looked up by the request's id as it stands, without copying it into a string first.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const {
            return std::hash<std::string_view>{}(id);
        }
    };
    std::unordered_map<std::string, std::shared_ptr<Session>, IdHash, std::equal_to<>> m_sessions;

    std::mutex m_shutdownMutex; // shutdown may be called from the signal thread and main
    std::mutex m_reaperMutex;
    std::condition_variable m_reaperWake;
    bool m_stopping = false;
    std::thread m_reaper;

    std::function<void(std::uint64_t)> m_hangUp;

    std::mutex m_adminMutex;
    struct st_mysql* m_admin = nullptr; // for stopping statements; opened when first needed
    // Stopped first in the destructor, while the admin connection it uses still lives.
    std::unique_ptr<PeerWatch> m_watch;
};
