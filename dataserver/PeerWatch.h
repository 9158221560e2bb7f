#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// Notices a client hanging up while one of its statements runs and stops that statement, so
// that a dead client's `lock tables` still waiting in the queue never takes the lock, and its
// half-done work is rolled back with its session instead of running on to the end.
//
// One thread polls the sockets of the requests in progress for the peer's hang-up. Once a
// peer is gone its statement is stopped, and stopped again every little while until the request
// ends: a stop that reaches the database between two statements of a request is forgotten
// there.
class PeerWatch {
public:
    // Stops the statement running on a database thread; called on the watch's thread, with
    // `again` set for the repeats.
    using Stop = std::function<void(unsigned long dbThread, const std::string& label, bool again)>;

    explicit PeerWatch(Stop stop);
    ~PeerWatch();
    PeerWatch(const PeerWatch&) = delete;
    PeerWatch& operator=(const PeerWatch&) = delete;

    // Watches socket fd for as long as it lives; once it is gone no stop for it runs or follows.
    class Scope {
    public:
        Scope(PeerWatch& watch, int fd, unsigned long dbThread, std::string label);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PeerWatch& m_watch;
        std::uint64_t m_id;
    };

private:
    struct Entry {
        int fd;
        unsigned long dbThread;
        std::string label;
        bool hungUp = false;
        bool stopped = false;
    };

    std::uint64_t add(Entry entry);
    void remove(std::uint64_t id);
    void wake();
    void run();

    Stop m_stop;
    int m_wakeFd = -1;
    std::mutex m_mutex; // held while stopping, so a Scope's end waits for a stop in progress
    std::map<std::uint64_t, Entry> m_entries;
    std::uint64_t m_nextId = 1;
    bool m_quit = false;
    std::thread m_thread;
};
