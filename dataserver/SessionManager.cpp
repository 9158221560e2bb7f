#include "dataserver/SessionManager.h"

#include "dataserver/Errors.h"
#include "dataserver/Log.h"
#include "dataserver/Session.h"

#include <errmsg.h>
#include <mysql.h>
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

MYSQL* connectDatabase(const Config& config) {
    MYSQL* c = mysql_init(nullptr);
    if (!c) throw DbError(CR_OUT_OF_MEMORY, "HY000", "cannot start a database connection", true);
    const unsigned connectTimeout = 10;
    const my_bool reportTruncation = 1;
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(c, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(c, MYSQL_REPORT_DATA_TRUNCATION, &reportTruncation);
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
    return c;
}

} // namespace

SessionManager::SessionManager(const Config& config, Log& log) : m_config(config), m_log(log) {}

SessionManager::~SessionManager() {
    shutdown();
}

std::string SessionManager::open(std::string_view service, std::string_view client) {
    MYSQL* c = connectDatabase(m_config);
    std::shared_ptr<Session> s;
    try {
        s = std::make_shared<Session>(newSessionId(), std::string(service), printable(client), c);
    } catch (...) {
        mysql_close(c);
        throw;
    }
    {
        std::lock_guard lock(m_mutex);
        m_sessions.emplace(s->id(), s);
    }
    m_log.write("open session=" + std::string(shortId(s->id())) + " service=" + s->service() +
                " client=\"" + s->client() + "\" db-thread=" + std::to_string(s->threadId()));
    return s->id();
}

SessionManager::Lease::Lease(SessionManager& manager, std::shared_ptr<Session> session,
                             std::uint64_t ticket)
    : m_manager(manager), m_session(std::move(session)) {
    m_session->waitTurn(ticket);
}

SessionManager::Lease::~Lease() {
    m_manager.release(*m_session);
    m_session->endTurn();
}

std::unique_ptr<SessionManager::Lease> SessionManager::acquire(std::string_view id,
                                                               std::string_view service) {
    std::shared_ptr<Session> s;
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_sessions.find(std::string(id));
        if (it == m_sessions.end() || it->second->service() != service)
            throw SessionGone("unknown or expired session");
        s = it->second;
        ++s->users;
        ticket = s->drawTicket();
    }
    auto lease = std::make_unique<Lease>(*this, std::move(s), ticket);
    if ((*lease)->closed) throw SessionGone("the session was closed");
    return lease;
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
    const auto it = m_sessions.find(std::string(id));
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
        const auto it = m_sessions.find(std::string(id));
        if (it == m_sessions.end() || it->second->service() != service) return false;
        s = removeLocked(id);
        running = s->users > 0;
    }
    logClose(*s, reason);
    if (running) killRunning(*s);
    return true; // the connection closes when the last request lets go of it
}

void SessionManager::discard(Session& session, std::string_view reason) {
    std::shared_ptr<Session> s;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_sessions.find(session.id());
        if (it == m_sessions.end() || it->second.get() != &session) return;
        s = removeLocked(session.id());
    }
    logClose(*s, reason);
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

void SessionManager::logClose(const Session& s, std::string_view reason) {
    m_log.write("close session=" + std::string(shortId(s.id())) + " service=" + s.service() +
                " client=\"" + s.client() + "\" reason=" + std::string(reason));
}

void SessionManager::reapIdle() {
    std::vector<std::pair<std::shared_ptr<Session>, const char*>> expired;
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
    }
    // Connections close here, outside the lock, as the last references go.
    for (auto& [s, reason] : expired)
        logClose(*s, reason);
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
    for (const auto& s : all) {
        logClose(*s, "shutdown");
        bool running;
        {
            std::lock_guard lock(m_mutex);
            running = s->users > 0;
        }
        if (running) killRunning(*s);
    }
}

std::size_t SessionManager::count() const {
    std::lock_guard lock(m_mutex);
    return m_sessions.size();
}
