/*
 * Runs one thread that waits in epoll on every watched client socket plus an eventfd used for
 * wake-ups. A hang-up event marks its entry, and stopRunning then calls m_stop for each marked
 * entry whose Scope has set a database thread. Scope sets and clears that thread under the same
 * mutex the watch thread holds while stopping. While any hung-up entry still has a running
 * statement, the wait times out every 50 ms to repeat the stop; otherwise it waits with no
 * timeout. The destructor sets m_quit, wakes the thread and joins it before closing both
 * descriptors.
 */
#include "dataserver/PeerWatch.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

// How often a statement whose client is gone is stopped again until its request ends.
constexpr int kRestopMs = 50;
// The epoll key of the wake-up event; connection ids start at 1.
constexpr std::uint64_t kWakeKey = 0;

} // namespace

PeerWatch::PeerWatch(Stop stop) : m_stop(std::move(stop)) {
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    // Non-blocking, so draining the counter in run() can never stall the watch thread.
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_epoll < 0 || m_wakeFd < 0) throw std::runtime_error("cannot create the peer watch");
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kWakeKey;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wakeFd, &ev);
    // The thread starts last, once both descriptors exist and the wake-up event is registered.
    m_thread = std::thread([this] { run(); });
}

PeerWatch::~PeerWatch() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    wake();
    m_thread.join();
    ::close(m_wakeFd);
    ::close(m_epoll);
}

void PeerWatch::watch(std::uint64_t connection, int fd) {
    {
        std::lock_guard lock(m_mutex);
        // The entry is in the map before the socket is armed, so an immediate hang-up finds it.
        m_entries[connection] = Entry{fd};
    }
    // One report is all it takes: after the hang-up the connection has nothing more to say.
    epoll_event ev{};
    // No EPOLLIN: requests arriving on the socket never wake this thread, and EPOLLONESHOT disarms
    // the socket after the first report.
    ev.events = EPOLLRDHUP | EPOLLHUP | EPOLLERR | EPOLLONESHOT;
    ev.data.u64 = connection;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev);
}

void PeerWatch::forget(std::uint64_t connection) {
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(connection);
    if (it == m_entries.end()) return;
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->second.fd, nullptr);
    m_entries.erase(it);
}

PeerWatch::Scope::Scope(PeerWatch& watch, std::uint64_t connection, unsigned long dbThread,
                        std::string_view sessionId)
    : m_watch(watch), m_connection(connection) {
    bool gone = false;
    {
        std::lock_guard lock(watch.m_mutex);
        const auto it = watch.m_entries.find(connection);
        // An unwatched connection leaves the Scope inert; its destructor then finds nothing
        // either.
        if (it == watch.m_entries.end()) return;
        it->second.dbThread = dbThread;
        it->second.sessionId = sessionId;
        // Resets stopped so the first stop for this statement is passed again = false.
        it->second.stopped = false;
        gone = it->second.hungUp;
    }
    // The client left before this statement began: the watch may be asleep, with nothing
    // it knew of left to stop.
    if (gone) watch.wake();
}

PeerWatch::Scope::~Scope() {
    std::lock_guard lock(m_watch.m_mutex);
    // Because stopping runs under this lock, once dbThread is 0 no stop can reach the next
    // statement on that database thread.
    if (const auto it = m_watch.m_entries.find(m_connection); it != m_watch.m_entries.end())
        it->second.dbThread = 0;
}

void PeerWatch::wake() {
    const std::uint64_t one = 1;
    // Adds one to the eventfd counter, which makes epoll_wait return with kWakeKey.
    [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
}

void PeerWatch::stopRunning() {
    for (auto& [id, e] : m_entries) {
        if (!e.hungUp || e.dbThread == 0) continue;
        // The label carries at most the first 8 characters of the session id.
        m_stop(e.dbThread, "session=" + std::string(e.sessionId.substr(0, 8)), e.stopped);
        e.stopped = true;
    }
}

void PeerWatch::run() {
    epoll_event events[64];
    bool restopping = false;
    for (;;) {
        const int n = ::epoll_wait(m_epoll, events, 64, restopping ? kRestopMs : -1);
        // On EINTR n is -1, so no event is handled but stopRunning and the timeout check still
        // run.
        if (n < 0 && errno != EINTR) return;
        std::lock_guard lock(m_mutex);
        // m_quit is read under the lock after each wake-up; the destructor sets it before waking.
        if (m_quit) return;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t key = events[i].data.u64;
            if (key == kWakeKey) {
                std::uint64_t drained;
                [[maybe_unused]] const ssize_t r = ::read(m_wakeFd, &drained, sizeof drained);
            } else if (const auto it = m_entries.find(key); it != m_entries.end()) {
                it->second.hungUp = true;
            }
        }
        stopRunning();
        restopping = false;
        // Recomputed on each pass, so the timeout ends once every hung-up entry's Scope has ended.
        for (const auto& [id, e] : m_entries)
            restopping = restopping || (e.hungUp && e.dbThread != 0);
    }
}
