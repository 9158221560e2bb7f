/*
 * Shared helpers for the HTTP tests: settings read once from the environment, httplib clients with
 * keep-alive and timeouts, and JSON posts that open a session and run SQL. RawConnection writes
 * bytes to a loopback socket exactly as given and splits the answers itself by their head and
 * Content-Length. It keeps any bytes received past one answer in m_pending, so several answers on
 * one connection are read in order.
 */
#include "HttpTestSupport.h"
#include "ServiceLogin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace HttpTest {

namespace {

// Returns fallback when the variable is unset or set to an empty string.
std::string var(const char* name, const char* fallback = "") {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

const Env& env() {
    static const Env e = [] {
        Env e;
        const std::string url = var("VEL_TEST_URL", "http://127.0.0.1:22001");
        // http://host:port
        const std::size_t hostStart = url.find("//") == std::string::npos ? 0 : url.find("//") + 2;
        const std::size_t colon = url.rfind(':');
        if (colon != std::string::npos && colon > hostStart) {
            e.host = url.substr(hostStart, colon - hostStart);
            e.port = std::atoi(url.c_str() + colon + 1);
        }
        e.user = var("VEL_TEST_LOGIN_USER", kServiceLoginUser);
        e.password = var("VEL_TEST_LOGIN_PASSWORD", kServiceLoginPassword);
        e.updateDir = var("VEL_TEST_UPDATE_DIR");
        e.uploadDir = var("VEL_TEST_UPLOAD_DIR");
        return e;
    }();
    return e;
}

std::unique_ptr<httplib::Client> client(int port) {
    // A port of 0 means the port from the settings.
    auto c = std::make_unique<httplib::Client>(env().host, port ? port : env().port);
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    c->set_connection_timeout(5, 0);
    c->set_read_timeout(60, 0);
    return c;
}

Answer postRaw(httplib::Client& c, const std::string& service, const std::string& body,
               const char* contentType) {
    // When no answer arrives, the default Answer is returned. A non-JSON body becomes a discarded
    // value while raw keeps the text.
    Answer a;
    const auto res = c.Post(("/Velmorant/" + service).c_str(), body, contentType);
    if (!res) return a;
    a.status = res->status;
    a.raw = res->body;
    a.body = nlohmann::json::parse(res->body, nullptr, false);
    return a;
}

Answer post(httplib::Client& c, const std::string& service, const nlohmann::json& body) {
    return postRaw(c, service, body.dump());
}

std::string open(httplib::Client& c, const std::string& service) {
    const Answer a = post(c, service,
                          {{"op", "open"},
                           {"user", env().user},
                           {"password", env().password},
                           {"client", "dataserver-http-test"}});
    // Records a failure but goes on, returning an empty session so the caller's later steps fail
    // visibly.
    EXPECT_EQ(a.status, 200) << a.raw;
    if (a.status != 200 || !a.body.contains("session")) return {};
    return a.body["session"].get<std::string>();
}

Answer exec(httplib::Client& c, const std::string& session, const std::string& sql,
            const nlohmann::json& params, const std::string& service) {
    nlohmann::json body = {{"op", "exec"}, {"session", session}, {"sql", sql}};
    // params is sent only when it is not null.
    if (!params.is_null()) body["params"] = params;
    return post(c, service, body);
}

// Gives 0 when the connection, the send or the read of a full head fails.
int rawStatus(const std::string& request, int port) {
    RawConnection c(port);
    if (!c.connected() || !c.send(request)) return 0;
    return c.read().status;
}

RawConnection::RawConnection(int port) : m_fd(connectTo(port ? port : env().port)) {
    // A hung server fails the test instead of hanging it.
    const timeval bound{60, 0};
    if (m_fd >= 0) ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
}

RawConnection::~RawConnection() {
    if (m_fd >= 0) ::close(m_fd);
}

bool RawConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // Loops over partial sends. MSG_NOSIGNAL turns a write to a closed peer into an error
        // instead of SIGPIPE, and any error or zero-byte send gives false.
        const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// Skips the status line and scans each header line. The name matches case-insensitively, and only
// when the colon falls right after it. Leading blanks of the value are dropped, and a missing
// field gives an empty string. On the last line end is npos, so the substring runs to the end and
// the loop stops.
std::string RawConnection::Reply::field(std::string_view name) const {
    std::size_t at = head.find("\r\n");
    while (at != std::string::npos) {
        const std::size_t start = at + 2;
        const std::size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon == name.size() &&
            std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            std::size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ')
                ++v;
            return line.substr(v);
        }
        at = end;
    }
    return {};
}

// Fills m_pending until a blank line ends the head, then reads Content-Length bytes of body
// without chunk decoding. Bytes beyond that stay for the next read. If the peer closes early, the
// reply comes back with status 0.
RawConnection::Reply RawConnection::read(bool head) {
    Reply r;
    char buf[65536];
    const auto fill = [&] {
        const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        m_pending.append(buf, std::size_t(n));
        return true;
    };
    std::size_t end;
    while ((end = m_pending.find("\r\n\r\n")) == std::string::npos)
        if (!fill()) return r;
    r.head = m_pending.substr(0, end);
    m_pending.erase(0, end + 4);
    const std::size_t length =
        head ? 0 : std::size_t(std::atoll(r.field("Content-Length").c_str()));
    while (m_pending.size() < length)
        if (!fill()) return r;
    r.body = m_pending.substr(0, length);
    m_pending.erase(0, length);
    r.json = nlohmann::json::parse(r.body, nullptr, false);
    // The status is the number after the first space, so "HTTP/1.1 200 OK" gives 200. A head of 12
    // characters or fewer gives 0.
    r.status = r.head.size() > 12 ? std::atoi(r.head.c_str() + r.head.find(' ') + 1) : 0;
    return r;
}

bool RawConnection::closedByServer() {
    char c;
    // True only when nothing is buffered and recv reports an orderly close. On an open connection
    // it waits up to the receive timeout.
    return m_pending.empty() && ::recv(m_fd, &c, 1, 0) == 0;
}

std::string dataRequest(const std::string& service, const std::string& body) {
    // Builds the POST with a JSON content type and the exact body length.
    return "POST /Velmorant/" + service +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string errorKind(const Answer& a) {
    // Returns error.kind, or an empty string when the body has no error object.
    if (!a.body.is_object() || !a.body.contains("error") || !a.body["error"].is_object()) return {};
    return a.body["error"].value("kind", std::string());
}

} // namespace HttpTest
