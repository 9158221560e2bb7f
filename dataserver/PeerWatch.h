#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

// Notices a client hanging up while one of its statements runs and stops that statement, so
// that a dead client's `lock tables` still waiting in the queue never takes the lock, and its
// half-done work is rolled back with its session instead of running on to the end.
//
// One thread waits in epoll on every client connection for the peer's hang-up (EPOLLRDHUP,
// EPOLLHUP) without reading: each connection's own thread reads its requests. A connection is
// registered once for its whole life, so a request costs no system call and no wake-up here;
// it only notes, under a mutex, which database thread runs its statement. Once a peer is gone
// its statement is stopped, and stopped again every little while until the request ends: a
// stop that reaches the database between two statements of a request is forgotten there.
class PeerWatch {
public:
    // Stops the statement running on a database thread; called on the watch's thread, with
    // `again` set for the repeats.
    using Stop = std::function<void(unsigned long dbThread, const std::string& label, bool again)>;

    explicit PeerWatch(Stop stop);
    ~PeerWatch();
    PeerWatch(const PeerWatch&) = delete;
    PeerWatch& operator=(const PeerWatch&) = delete;

    // Watches client connection `connection` on socket fd until forget(); ids are never 0.
    void watch(std::uint64_t connection, int fd);
    // Before the connection's socket is closed (and its number reused).
    void forget(std::uint64_t connection);

    // While it lives, the statement on dbThread belongs to the request of `connection`; once
    // it is gone no stop for it runs or follows. `sessionId` must outlive it.
    class Scope {
    public:
        Scope(PeerWatch& watch, std::uint64_t connection, unsigned long dbThread,
              std::string_view sessionId);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PeerWatch& m_watch;
        std::uint64_t m_connection;
    };

private:
    struct Entry {
        int fd;
        unsigned long dbThread = 0; // of the statement running now, 0 between requests
        std::string_view sessionId;
        bool hungUp = false;
        bool stopped = false; // the running statement was stopped once already
    };

    void wake();
    void run();
    void stopRunning(); // under m_mutex

    Stop m_stop;
    int m_epoll = -1;
    int m_wakeFd = -1;
    std::mutex m_mutex; // held while stopping, so a Scope's end waits for a stop in progress
    std::unordered_map<std::uint64_t, Entry> m_entries;
    bool m_quit = false;
    std::thread m_thread;
};
