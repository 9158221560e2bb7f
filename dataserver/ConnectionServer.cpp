/*
 * Serves each accepted client socket on the calling thread. process_and_close_socket tunes
 * keep-alive and asks Connections to admit the peer address. It then either runs the HTTP request
 * loop through a buffered SocketStream, or writes a 429 or 503 JSON refusal and drains the
 * client's bytes. Every path shuts down and closes the socket. While serve runs, the connection's
 * id and socket sit in thread-local variables that currentConnection and currentSocket read.
 */
#include "dataserver/ConnectionServer.h"

#include "dataserver/Connections.h"
#include "dataserver/JsonText.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

// Thread-local, so code running inside serve can tell which connection it belongs to. Outside
// serve they read 0 and -1.
thread_local std::uint64_t t_connection = 0;
thread_local int t_socket = -1;

// A client whose machine went away without a word (power cut, pulled cable) is found within
// about 30 s: probes after 10 idle seconds, every 5 s, four unanswered ones end it; unacknowledged
// answers give up after the same 30 s. The probes also keep idle connections alive through
// firewalls and NAT that forget quiet ones.
constexpr int kKeepIdleSeconds = 10;
constexpr int kKeepIntervalSeconds = 5;
constexpr int kKeepCount = 4;
constexpr unsigned kUserTimeoutMs = 30000;
// How long a refused client's request is read after the refusal: closing with bytes unread would
// reset the connection and could lose the answer.
constexpr int kRefusalDrainMs = 1000;

// Runs before admission, so refused sockets get the same settings. TCP_NODELAY sends small answers
// at once instead of holding them back to merge.
void tune(int sock) {
    const int on = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(sock, IPPROTO_TCP, TCP_KEEPIDLE, &kKeepIdleSeconds, sizeof kKeepIdleSeconds);
    ::setsockopt(sock, IPPROTO_TCP, TCP_KEEPINTVL, &kKeepIntervalSeconds,
                 sizeof kKeepIntervalSeconds);
    ::setsockopt(sock, IPPROTO_TCP, TCP_KEEPCNT, &kKeepCount, sizeof kKeepCount);
    ::setsockopt(sock, IPPROTO_TCP, TCP_USER_TIMEOUT, &kUserTimeoutMs, sizeof kUserTimeoutMs);
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// The address alone: every connection from one machine counts against the same limit.
std::string peerAddress(int sock) {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    // Every socket whose address cannot be read reports ?, so all of them share one per-client
    // limit.
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&a), &len) != 0) return "?";
    char text[INET6_ADDRSTRLEN] = "?";
    if (a.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&a)->sin_addr, text, sizeof text);
    else if (a.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&a)->sin6_addr, text, sizeof text);
    return text;
}

void addressOf(int sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    const int rc = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&a), &len)
                        : ::getsockname(sock, reinterpret_cast<sockaddr*>(&a), &len);
    // On failure, ip and port stay as the caller passed them. An unknown family sets ip empty and
    // leaves port alone.
    if (rc != 0) return;
    char text[INET6_ADDRSTRLEN] = "";
    if (a.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<sockaddr_in*>(&a);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<sockaddr_in6*>(&a);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// Returns more than 0 when ready, 0 on timeout and less than 0 on error. A signal restarts the
// wait with the full timeout, and -1 waits without limit.
int waitFor(int sock, short events, int timeoutMs) {
    pollfd p{sock, events, 0};
    int n;
    do {
        n = ::poll(&p, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    return n;
}

// Caps the timeout at one day so it fits in an int: 5 s and 500000 us give 5500 ms.
int toMs(time_t sec, time_t usec) {
    return int(std::min<long long>(sec * 1000LL + usec / 1000, 24LL * 3600 * 1000));
}

// One connection's bytes, read through a buffer: the library reads a request's head a byte at
// a time.
class SocketStream : public httplib::Stream {
public:
    SocketStream(int sock, int readTimeoutMs, int writeTimeoutMs)
        : m_sock(sock), m_readMs(readTimeoutMs), m_writeMs(writeTimeoutMs), m_buffer(4096) {}

    bool is_readable() const override {
        // Buffered bytes count as readable, since poll sees only what is still in the socket.
        return m_begin < m_end || waitFor(m_sock, POLLIN, m_readMs) > 0;
    }
    bool is_writable() const override { return waitFor(m_sock, POLLOUT, m_writeMs) > 0; }

    ssize_t read(char* ptr, size_t size) override {
        if (m_begin == m_end) {
            if (waitFor(m_sock, POLLIN, m_readMs) <= 0) return -1;
            // A large read with nothing buffered goes straight into the caller's memory. Smaller
            // reads, like the head's single bytes, fill up to 4096 bytes once and are then served
            // by memcpy without a system call.
            if (size >= m_buffer.size()) return recvSome(ptr, size);
            const ssize_t n = recvSome(m_buffer.data(), m_buffer.size());
            if (n <= 0) return n;
            m_begin = 0;
            m_end = std::size_t(n);
        }
        const std::size_t n = std::min(size, m_end - m_begin);
        std::memcpy(ptr, m_buffer.data() + m_begin, n);
        m_begin += n;
        return ssize_t(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do {
            // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising
            // SIGPIPE. A short send is returned as it is.
            n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        addressOf(m_sock, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        addressOf(m_sock, false, ip, port);
    }
    socket_t socket() const override { return m_sock; }

    // Waits without limit for the next request, or for the connection's end.
    bool waitForRequest() const { return m_begin < m_end || waitFor(m_sock, POLLIN, -1) > 0; }

private:
    ssize_t recvSome(char* ptr, size_t size) {
        ssize_t n;
        do {
            n = ::recv(m_sock, ptr, size, 0);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    int m_sock;
    int m_readMs;
    int m_writeMs;
    std::vector<char> m_buffer;
    // m_begin..m_end is the unread part of m_buffer; the two are equal when nothing is buffered.
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

void sendAll(int sock, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Each wait for room lasts up to kRefusalDrainMs. A timeout, an error or a closed peer
        // ends the send without a word.
        if (waitFor(sock, POLLOUT, kRefusalDrainMs) <= 0) return;
        const ssize_t n = ::send(sock, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += std::size_t(n);
    }
}

// Answers whatever the client sends first with the refusal and lets it go.
void refuse(int sock, int status, const char* reason, const std::string& message) {
    const std::string body = JsonText::error("server", message);
    sendAll(sock, "HTTP/1.1 " + std::to_string(status) + " " + reason +
                      "\r\nContent-Type: application/json\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    ::shutdown(sock, SHUT_WR);
    // Writing was shut first so the client sees the answer end. The reads after it last up to one
    // second in all and stop early at the peer's close or an error.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kRefusalDrainMs);
    char scratch[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0 || waitFor(sock, POLLIN, int(left)) <= 0) break;
        if (::recv(sock, scratch, sizeof scratch, 0) <= 0) break;
    }
}

} // namespace

ConnectionServer::ConnectionServer(Connections& connections, Closed closed)
    : m_connections(connections), m_closed(std::move(closed)) {}

// Calling listen again on the listening server socket sets its queue of pending connections to
// 256.
void ConnectionServer::widenBacklog() {
    ::listen(svr_sock_, 256);
}

std::uint64_t ConnectionServer::currentConnection() {
    return t_connection;
}

int ConnectionServer::currentSocket() {
    return t_socket;
}

bool ConnectionServer::process_and_close_socket(socket_t sock) {
    tune(sock);
    const std::string peer = peerAddress(sock);
    // The ticket id is what remove and the closed callback take later.
    const Connections::Ticket ticket = m_connections.admit(sock, peer);
    switch (ticket.admission) {
    case Connections::Admission::Admitted:
        serve(sock, ticket.id);
        m_connections.remove(ticket.id);
        break;
    case Connections::Admission::ClientFull:
        refuse(sock, 429, "Too Many Requests",
               "too many connections from " + peer + ": at most " +
                   std::to_string(m_connections.perClient()) + " per client");
        break;
    case Connections::Admission::ServerFull:
        refuse(sock, 503, "Service Unavailable",
               "the data server has no room for another connection");
        break;
    // A stopping server sends nothing and only closes.
    case Connections::Admission::Stopping:
        break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    // Runs after the ticket is removed and the socket is closed, and only for admitted
    // connections.
    if (ticket.admission == Connections::Admission::Admitted && m_closed) m_closed(ticket.id);
    return true;
}

void ConnectionServer::serve(socket_t sock, std::uint64_t id) {
    SocketStream stream(sock, toMs(read_timeout_sec_, read_timeout_usec_),
                        toMs(write_timeout_sec_, write_timeout_usec_));
    t_connection = id;
    t_socket = sock;
    // Keeps serving one connection until the server socket is gone, the peer closes, a request
    // fails, or an answer closes the connection.
    while (svr_sock_ != INVALID_SOCKET && stream.waitForRequest()) {
        bool closed = false;
        if (!process_request(stream, false, closed, [](httplib::Request&) {}) || closed) break;
    }
    // Cleared so later work on this thread does not see this connection.
    t_connection = 0;
    t_socket = -1;
}
