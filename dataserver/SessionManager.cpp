#include "dataserver/SessionManager.h"

#include "dataserver/Errors.h"
#include "dataserver/Log.h"
#include "dataserver/Session.h"

#include <errmsg.h>
#include <fcntl.h>
#include <mysql.h>
#include <mysqld_error.h>
#include <sys/random.h>
#include <vector>

namespace {

// 128 bits from the kernel's random source, in hex.
std::string newSessionId() {
    unsigned char bytes[16];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0)
            got += std::size_t(n);
        else if (errno != EINTR)
            throw std::runtime_error("no random source for session ids");
    }
    static const char hex[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (const unsigned char b : bytes) {
        id.push_back(hex[b >> 4]);
        id.push_back(hex[b & 15]);
    }
    return id;
}

// Client-supplied text goes into the log on one line, shortened.
std::string printable(std::string_view s) {
    std::string out;
    for (const char c : s.substr(0, 120))
        out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
    return out;
}

// Enough of a session id to follow it through the log, too little to use it.
std::string_view shortId(const std::string& id) {
    return std::string_view(id).substr(0, 8);
}

// What the client's rules rely on, whatever the database server's defaults: a value too long
// for its column (or out of range, or a division by zero) is an error, never cut or made NULL;
// a transaction reads one snapshot and locks the ranges its locking reads cover. The other modes
// are MariaDB's own defaults, kept so a server set up otherwise behaves as the tests found it.
constexpr const char* kSqlMode =
    "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,"
    "NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION'";
constexpr const char* kIsolation = "SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ";

MYSQL* connectDatabase(const Config& config) {
    MYSQL* c = mysql_init(nullptr);
    if (!c) throw DbError(CR_OUT_OF_MEMORY, "HY000", "cannot start a database connection", true);
    const unsigned connectTimeout = 10;
    const my_bool reportTruncation = 1;
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(c, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(c, MYSQL_REPORT_DATA_TRUNCATION, &reportTruncation);
    // Run on connecting; a refused one fails the connect.
    mysql_options(c, MYSQL_INIT_COMMAND, kSqlMode);
    mysql_options(c, MYSQL_INIT_COMMAND, kIsolation);
    const bool overSocket = !config.dbSocket.empty();
    if (!overSocket) {
        const unsigned tcp = MYSQL_PROTOCOL_TCP;
        mysql_options(c, MYSQL_OPT_PROTOCOL, &tcp);
    }
    const unsigned long flags = CLIENT_MULTI_RESULTS | CLIENT_PS_MULTI_RESULTS;
    if (!mysql_real_connect(c, overSocket ? "localhost" : config.dbHost.c_str(),
                            config.dbUser.c_str(), config.dbPassword.c_str(), config.dbName.c_str(),
                            overSocket ? 0 : unsigned(config.dbPort),
                            overSocket ? config.dbSocket.c_str() : nullptr, flags)) {
        DbError e(mysql_errno(c), mysql_sqlstate(c), mysql_error(c), true);
        mysql_close(c);
        throw e;
    }
    // With a connect timeout set, Connector/C leaves the socket non-blocking and reads each
    // answer as recv, EAGAIN, poll, recv: two system calls more per statement than a blocking
    // read, which waits just the same (no read timeout is set; a killed connection ends it).
    if (const int fd = int(mysql_get_socket(c)); fd >= 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && (flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return c;
}

} // namespace

SessionManager::SessionManager(const Config& config, Log& log)
    : m_config(config), m_log(log),
      m_watch(std::make_unique<PeerWatch>(
          [this](unsigned long dbThread, const std::string& label, bool again) {
              stopStatement(dbThread, label, again);
          })) {}

SessionManager::~SessionManager() {
    shutdown();
    m_watch.reset();
    if (m_admin) mysql_close(m_admin);
}

void SessionManager::setHangUp(std::function<void(std::uint64_t)> hangUp) {
    std::lock_guard lock(m_mutex);
    m_hangUp = std::move(hangUp);
}

std::string SessionManager::open(std::string_view service, std::string_view client,
                                 std::uint64_t clientConnection) {
    MYSQL* c = connectDatabase(m_config);
    std::shared_ptr<Session> s;
    try {
        s = std::make_shared<Session>(newSessionId(), std::string(service), printable(client),
                                      clientConnection, c);
    } catch (...) {
        mysql_close(c);
        throw;
    }
    {
        std::lock_guard lock(m_mutex);
        m_sessions.emplace(s->id(), s);
    }
    m_log.write("open session=" + std::string(shortId(s->id())) + " service=" + s->service() +
                " client=\"" + s->client() + "\" db-thread=" + std::to_string(s->threadId()) +
                " connection=" + std::to_string(clientConnection));
    return s->id();
}

SessionManager::Lease::Lease(SessionManager& manager, std::string_view id, std::string_view service,
                             std::uint64_t clientConnection)
    : m_manager(manager) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(manager.m_mutex);
        const auto it = manager.m_sessions.find(id);
        // A session on another connection is as unknown here as one of another service: its
        // own connection may already be gone, and with it the session.
        if (it == manager.m_sessions.end() || it->second->service() != service ||
            it->second->clientConnection() != clientConnection)
            throw SessionGone("unknown or expired session");
        m_session = it->second;
        ++m_session->users;
        ticket = m_session->drawTicket();
    }
    m_session->waitTurn(ticket);
    if (m_session->closed) {
        // No destructor runs for a constructor that throws: the turn is given back here.
        m_manager.release(*m_session);
        m_session->endTurn();
        throw SessionGone("the session was closed");
    }
}

SessionManager::Lease::~Lease() {
    m_manager.release(*m_session);
    m_session->endTurn();
}

void SessionManager::release(Session& s) {
    // Still holding the turn, so the connection's state is this request's outcome.
    const bool work = !s.closed && (s.locked || s.inTransaction());
    std::lock_guard lock(m_mutex);
    --s.users;
    s.lastUsed = Clock::now();
    s.holdsWork = work;
}

std::shared_ptr<Session> SessionManager::removeLocked(std::string_view id) {
    const auto it = m_sessions.find(id);
    if (it == m_sessions.end()) return nullptr;
    std::shared_ptr<Session> s = std::move(it->second);
    m_sessions.erase(it);
    s->closed = true;
    return s;
}

bool SessionManager::close(std::string_view id, std::string_view service, std::string_view reason) {
    std::shared_ptr<Session> s;
    bool running = false;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_sessions.find(id);
        if (it == m_sessions.end() || it->second->service() != service) return false;
        s = removeLocked(id);
        running = s->users > 0;
    }
    if (running) killRunning(*s);
    // With a statement running, the connection closes when its request lets go of it.
    finish(std::move(s), running ? "running" : "", reason);
    return true;
}

void SessionManager::discard(Session& session, std::string_view reason) {
    std::shared_ptr<Session> s;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_sessions.find(session.id());
        if (it == m_sessions.end() || it->second.get() != &session) return;
        s = removeLocked(session.id());
    }
    m_log.write(closeLine(*s, "unknown", reason));
}

void SessionManager::watchConnection(std::uint64_t clientConnection, int fd) {
    m_watch->watch(clientConnection, fd);
}

void SessionManager::forgetConnection(std::uint64_t clientConnection) {
    m_watch->forget(clientConnection);
}

PeerWatch::Scope SessionManager::watchClient(const Session& session,
                                             std::uint64_t clientConnection) {
    return PeerWatch::Scope(*m_watch, clientConnection, session.threadId(), session.id());
}

void SessionManager::closeConnection(std::uint64_t clientConnection) {
    std::vector<std::shared_ptr<Session>> bound;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            if (it->second->clientConnection() == clientConnection) {
                it->second->closed = true;
                bound.push_back(std::move(it->second));
                it = m_sessions.erase(it);
            } else {
                ++it;
            }
        }
    }
    endRemoved(std::move(bound), "connection-closed");
}

void SessionManager::endRemoved(std::vector<std::shared_ptr<Session>> removed,
                                std::string_view reason) {
    for (auto& s : removed) {
        bool running;
        {
            std::lock_guard lock(m_mutex);
            running = s->users > 0;
        }
        if (running) killRunning(*s);
        finish(std::move(s), running ? "running" : "", reason);
    }
}

void SessionManager::stopStatement(unsigned long dbThread, const std::string& label, bool again) {
    // KILL QUERY ends the statement and leaves the session to be closed, rolled back and
    // unlocked by the end of its connection.
    const std::string kill = "KILL QUERY " + std::to_string(dbThread);
    std::lock_guard lock(m_adminMutex);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (!m_admin) m_admin = connectDatabase(m_config);
        } catch (const DbError& e) {
            m_log.write("stopping the statement of " + label + " failed: " + e.what());
            return;
        }
        if (mysql_real_query(m_admin, kill.data(), kill.size()) == 0) {
            if (!again) m_log.write("stopped the statement of " + label + ": its client hung up");
            return;
        }
        // The thread may have ended on its own; anything else is a broken admin connection.
        if (mysql_errno(m_admin) == ER_NO_SUCH_THREAD) return;
        mysql_close(m_admin);
        m_admin = nullptr;
    }
    m_log.write("stopping the statement of " + label + " failed");
}

void SessionManager::killRunning(const Session& session) {
    // Ending the server side of the connection stops a statement waiting on a lock and lets
    // go of everything the session held; the request running it then fails.
    try {
        MYSQL* c = connectDatabase(m_config);
        const std::string kill = "KILL CONNECTION " + std::to_string(session.threadId());
        if (mysql_real_query(c, kill.data(), kill.size()))
            m_log.write("kill of db-thread " + std::to_string(session.threadId()) +
                        " failed: " + mysql_error(c));
        mysql_close(c);
    } catch (const DbError& e) {
        m_log.write(std::string("kill of a running session failed: ") + e.what());
    }
}

std::string SessionManager::closeLine(const Session& s, std::string_view held,
                                      std::string_view reason) {
    return "close session=" + std::string(shortId(s.id())) + " service=" + s.service() +
           " client=\"" + s.client() + "\" held=" + std::string(held) +
           " reason=" + std::string(reason);
}

void SessionManager::finish(std::shared_ptr<Session> s, std::string_view held,
                            std::string_view reason) {
    // What the session held, as its last request left it; no request runs on it now unless
    // `held` says so already.
    std::string what(held);
    if (what.empty()) {
        const bool tx = s->inTransaction();
        what = s->locked && tx ? "locks,tx" : s->locked ? "locks" : tx ? "tx" : "nothing";
    }
    const std::string line = closeLine(*s, what, reason);
    // The last reference rolls back and unlocks on the way out (unless a request still holds
    // it), so the line comes once the tables are free.
    s.reset();
    m_log.write(line);
}

void SessionManager::reapIdle() {
    std::vector<std::pair<std::shared_ptr<Session>, const char*>> expired;
    std::vector<std::uint64_t> idleConnections;
    std::function<void(std::uint64_t)> hangUp;
    {
        std::lock_guard lock(m_mutex);
        const auto now = Clock::now();
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            Session& s = *it->second;
            const auto limit = s.holdsWork ? m_config.heldLockTimeout : m_config.idleTimeout;
            if (s.users == 0 && now - s.lastUsed >= limit) {
                s.closed = true;
                expired.emplace_back(std::move(it->second),
                                     s.holdsWork ? "idle-holding-locks" : "idle");
                it = m_sessions.erase(it);
            } else {
                ++it;
            }
        }
        // A client connection left without sessions is hung up too: its client learns at once
        // that the session is gone, and the worker it held is free.
        for (const auto& [s, reason] : expired) {
            const std::uint64_t c = s->clientConnection();
            bool stillUsed = false;
            for (const auto& [id, other] : m_sessions)
                stillUsed = stillUsed || other->clientConnection() == c;
            if (!stillUsed) idleConnections.push_back(c);
        }
        hangUp = m_hangUp;
    }
    // Connections close here, outside the lock, as the last references go.
    for (auto& [s, reason] : expired)
        finish(std::move(s), "", reason);
    if (hangUp)
        for (const std::uint64_t c : idleConnections)
            hangUp(c);
}

void SessionManager::startReaper() {
    m_reaper = std::thread([this] {
        std::unique_lock lock(m_reaperMutex);
        while (!m_stopping) {
            m_reaperWake.wait_for(lock, m_config.reapInterval);
            if (m_stopping) break;
            lock.unlock();
            reapIdle();
            lock.lock();
        }
    });
}

void SessionManager::shutdown() {
    std::lock_guard once(m_shutdownMutex);
    {
        std::lock_guard lock(m_reaperMutex);
        m_stopping = true;
    }
    m_reaperWake.notify_all();
    if (m_reaper.joinable()) m_reaper.join();

    std::vector<std::shared_ptr<Session>> all;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [id, s] : m_sessions) {
            s->closed = true;
            all.push_back(std::move(s));
        }
        m_sessions.clear();
    }
    endRemoved(std::move(all), "shutdown");
}

std::size_t SessionManager::count() const {
    std::lock_guard lock(m_mutex);
    return m_sessions.size();
}
