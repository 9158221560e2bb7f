/*
 * Runs a TCP relay on a loopback port that the kernel picks. The constructor starts a thread
 * running run(), which polls the listening socket, a wake eventfd and every client/server pair.
 * For each new client, run() opens a matching connection to the target port and then copies bytes
 * both ways. m_mutex guards m_pairs and the hold state, because dropAll() and holdTogether() are
 * called from the test's thread. The destructor sets m_quit and signals the eventfd so the blocked
 * poll returns, then joins the thread.
 */
#include "tests/support/TcpRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

// With port 0, bind lets the kernel choose any free port, which getsockname then reports.
sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Copies what is waiting on from to to; false when from has ended or either side failed.
bool pump(int from, int to) {
    // One recv per poll event; a result of 0 means the peer closed its side, which ends the pair.
    char buf[16384];
    const ssize_t n = ::recv(from, buf, sizeof buf, 0);
    if (n <= 0) return false;
    // send may accept only part of the buffer, so it loops until all n bytes are out.
    for (ssize_t sent = 0; sent < n;) {
        // MSG_NOSIGNAL makes a closed peer give an error instead of a SIGPIPE that would kill the
        // test program.
        const ssize_t k = ::send(to, buf + sent, std::size_t(n - sent), MSG_NOSIGNAL);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        sent += k;
    }
    return true;
}

} // namespace

TcpRelay::TcpRelay(int targetPort) : m_targetPort(targetPort) {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    // On any failure the constructor returns with m_port still 0 and no thread, so the destructor
    // skips the wake and join.
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(m_listenFd, 16) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return;
    m_port = ntohs(a.sin_port);
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_thread = std::thread([this] { run(); });
}

TcpRelay::~TcpRelay() {
    // m_quit alone is not enough: the thread sits in poll with no timeout until the eventfd write
    // wakes it.
    m_quit = true;
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
        m_thread.join();
    }
    dropAll();
    if (m_listenFd >= 0) ::close(m_listenFd);
    if (m_wakeFd >= 0) ::close(m_wakeFd);
}

int TcpRelay::dropAll() {
    std::lock_guard lock(m_mutex);
    const int n = int(m_pairs.size());
    for (const auto& [client, server] : m_pairs) {
        ::shutdown(client, SHUT_RDWR);
        ::shutdown(server, SHUT_RDWR);
    }
    // The relay's thread sees both ends finished and closes them.
    return n;
}

void TcpRelay::holdTogether(const std::string& requestStart, int count) {
    std::lock_guard lock(m_mutex);
    m_holdStart = requestStart;
    m_holdCount = count;
    m_held.clear();
}

// Peeks without consuming, so the bytes stay queued for pump. Example: with start "POST /" and
// count 2, a client showing "PO" gets true and is peeked again later. The first full match is
// held. The second match makes the held set reach 2, which clears it and returns false, so both go
// on. A client whose bytes differ goes into m_checked and is never peeked again.
bool TcpRelay::holds(int client) {
    if (m_held.contains(client)) return true;
    if (m_holdCount <= 0 || m_checked.contains(client)) return false;
    std::string first(m_holdStart.size(), '\0');
    const ssize_t n = ::recv(client, first.data(), first.size(), MSG_PEEK | MSG_DONTWAIT);
    if (n <= 0) return false; // its end: the pump finds it
    first.resize(std::size_t(n));
    if (m_holdStart.compare(0, first.size(), first) != 0) {
        m_checked.insert(client);
        return false;
    }
    if (first.size() < m_holdStart.size()) return true; // more of it to come
    m_checked.insert(client);
    m_held.insert(client);
    if (int(m_held.size()) < m_holdCount) return true;
    m_held.clear(); // all there: they go on together
    m_holdCount = 0;
    return false;
}

void TcpRelay::run() {
    while (!m_quit) {
        // Order matters: index 0 is the listener, 1 is the wake fd, then client 2+2i and server
        // 3+2i, which the loop below relies on.
        std::vector<pollfd> fds{{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        std::vector<std::pair<int, int>> pairs;
        {
            std::lock_guard lock(m_mutex);
            // Polling runs on a copy without the lock; pairs accepted in this round are first
            // polled in the next.
            pairs = m_pairs;
        }
        for (const auto& [client, server] : pairs) {
            bool held = false;
            {
                std::lock_guard lock(m_mutex);
                held = m_held.contains(client);
            }
            // A held client is polled with no events, so its bytes stay unread until the hold is
            // released.
            fds.push_back({client, short(held ? 0 : POLLIN), 0});
            fds.push_back({server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in target = loopback(m_targetPort);
            // The connect blocks. If it fails, the accepted client is closed, so the client sees
            // the connection end.
            if (client >= 0 && server >= 0 &&
                ::connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
                std::lock_guard lock(m_mutex);
                m_pairs.emplace_back(client, server);
            } else {
                if (client >= 0) ::close(client);
                if (server >= 0) ::close(server);
            }
        }
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto [client, server] = pairs[i];
            short fromClient = fds[2 + 2 * i].revents;
            const short fromServer = fds[3 + 2 * i].revents;
            if (fromClient) {
                std::lock_guard lock(m_mutex);
                if (holds(client)) fromClient = 0;
            }
            // When the client side fails, the server side is not pumped and the pair is dropped.
            // This is also how dropAll's shutdowns end up closed on this thread.
            const bool ok =
                (!fromClient || pump(client, server)) && (!fromServer || pump(server, client));
            if (ok) continue;
            std::lock_guard lock(m_mutex);
            std::erase(m_pairs, pairs[i]);
            m_held.erase(client);
            m_checked.erase(client);
            ::close(client);
            ::close(server);
        }
    }
}
