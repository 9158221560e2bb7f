#include "HttpTestSupport.h"
#include "ServiceLogin.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace HttpTest {

namespace {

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
    auto c = std::make_unique<httplib::Client>(env().host, port ? port : env().port);
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    c->set_connection_timeout(5, 0);
    c->set_read_timeout(60, 0);
    return c;
}

Answer postRaw(httplib::Client& c, const std::string& service, const std::string& body,
               const char* contentType) {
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
    EXPECT_EQ(a.status, 200) << a.raw;
    if (a.status != 200 || !a.body.contains("session")) return {};
    return a.body["session"].get<std::string>();
}

Answer exec(httplib::Client& c, const std::string& session, const std::string& sql,
            const nlohmann::json& params, const std::string& service) {
    nlohmann::json body = {{"op", "exec"}, {"session", session}, {"sql", sql}};
    if (!params.is_null()) body["params"] = params;
    return post(c, service, body);
}

int rawStatus(const std::string& request, int port) {
    const int fd = connectTo(port ? port : env().port);
    if (fd < 0) return 0;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buf[4096];
    while (reply.find("\r\n") == std::string::npos) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        reply.append(buf, std::size_t(n));
    }
    ::close(fd);
    // "HTTP/1.1 403 Forbidden"
    if (reply.size() < 12 || reply.compare(0, 5, "HTTP/") != 0) return 0;
    return std::atoi(reply.c_str() + reply.find(' ') + 1);
}

std::string errorKind(const Answer& a) {
    if (!a.body.is_object() || !a.body.contains("error") || !a.body["error"].is_object()) return {};
    return a.body["error"].value("kind", std::string());
}

} // namespace HttpTest
