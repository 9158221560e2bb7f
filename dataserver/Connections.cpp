/*
 * Counts and ends the front's live connections under one mutex. admit checks the overall and
 * per-address limits and keeps a close-on-exec duplicate of each admitted socket. remove undoes
 * that count and closes the duplicate, and hangUp and hangUpAll shut the duplicate down.
 */
#include "dataserver/Connections.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

Connections::Connections(std::size_t perClient, std::size_t total)
    : m_perClient(perClient), m_total(total) {}

Connections::~Connections() {
    for (const auto& [id, e] : m_live)
        ::close(e.watchFd);
}

Connections::Ticket Connections::admit(int fd, const std::string& peer) {
    std::lock_guard lock(m_mutex);
    if (m_stopping) return {Admission::Stopping, 0};
    if (m_live.size() >= m_total) return {Admission::ServerFull, 0};
    std::size_t& fromPeer = m_perPeer[peer];
    if (fromPeer >= m_perClient) {
        // With perClient 0, operator[] has just made this entry; erasing it keeps refusals from
        // leaving zero counts behind.
        if (fromPeer == 0) m_perPeer.erase(peer);
        return {Admission::ClientFull, 0};
    }
    const int watchFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (watchFd < 0) {
        if (fromPeer == 0) m_perPeer.erase(peer);
        return {Admission::ServerFull, 0};
    }
    ++fromPeer;
    const std::uint64_t id = m_nextId++;
    m_live.emplace(id, Entry{watchFd, peer});
    return {Admission::Admitted, id};
}

void Connections::remove(std::uint64_t id) {
    std::lock_guard lock(m_mutex);
    const auto it = m_live.find(id);
    if (it == m_live.end()) return;
    ::close(it->second.watchFd);
    const auto peer = m_perPeer.find(it->second.peer);
    if (peer != m_perPeer.end() && --peer->second == 0) m_perPeer.erase(peer);
    m_live.erase(it);
}

void Connections::hangUp(std::uint64_t id) {
    std::lock_guard lock(m_mutex);
    if (const auto it = m_live.find(id); it != m_live.end())
        ::shutdown(it->second.watchFd, SHUT_RDWR);
}

void Connections::hangUpAll() {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    for (const auto& [id, e] : m_live)
        ::shutdown(e.watchFd, SHUT_RDWR);
}
