#include "dataserver/PeerWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace {

// How often a statement whose client is gone is stopped again until its request ends.
constexpr int kRestopMs = 50;

} // namespace

PeerWatch::PeerWatch(Stop stop) : m_stop(std::move(stop)) {
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0) throw std::runtime_error("cannot create the peer watch's event");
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
}

PeerWatch::Scope::Scope(PeerWatch& watch, int fd, unsigned long dbThread, std::string label)
    : m_watch(watch), m_id(watch.add(Entry{fd, dbThread, std::move(label)})) {}

PeerWatch::Scope::~Scope() {
    m_watch.remove(m_id);
}

std::uint64_t PeerWatch::add(Entry entry) {
    std::uint64_t id;
    {
        std::lock_guard lock(m_mutex);
        id = m_nextId++;
        m_entries.emplace(id, std::move(entry));
    }
    wake();
    return id;
}

void PeerWatch::remove(std::uint64_t id) {
    {
        std::lock_guard lock(m_mutex);
        m_entries.erase(id);
    }
    wake();
}

void PeerWatch::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
}

void PeerWatch::run() {
    std::vector<pollfd> fds;
    std::vector<std::uint64_t> ids;
    for (;;) {
        fds.assign(1, pollfd{m_wakeFd, POLLIN, 0});
        ids.clear();
        bool anyGone = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_quit) return;
            for (const auto& [id, e] : m_entries) {
                if (e.hungUp) {
                    anyGone = true;
                    continue;
                }
                // Only the hang-up matters: a request's bytes are read by its own worker.
                fds.push_back(pollfd{e.fd, POLLRDHUP, 0});
                ids.push_back(id);
            }
        }
        const int n = ::poll(fds.data(), fds.size(), anyGone ? kRestopMs : -1);
        if (n < 0 && errno != EINTR) return;
        if (fds[0].revents) {
            std::uint64_t drained;
            [[maybe_unused]] const ssize_t r = ::read(m_wakeFd, &drained, sizeof drained);
        }
        std::lock_guard lock(m_mutex);
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))) continue;
            if (const auto it = m_entries.find(ids[i - 1]); it != m_entries.end())
                it->second.hungUp = true;
        }
        for (auto& [id, e] : m_entries) {
            if (!e.hungUp) continue;
            m_stop(e.dbThread, e.label, e.stopped);
            e.stopped = true;
        }
    }
}
