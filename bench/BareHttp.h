#pragma once

// The floor under every data-server figure: one HTTP request on a kept-alive connection that the
// server answers without the database (closing a session it does not know), so its round trips
// are what HTTP on the loopback costs with nothing behind it. Sent and read with plain blocking
// socket calls, one send and (mostly) one receive each, as the client's own connection does.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

class BareHttp {
public:
    // url: "http://127.0.0.1:port"
    explicit BareHttp(const std::string& url) {
        const std::string rest = url.substr(url.find("//") + 2);
        const auto colon = rest.find(':');
        const std::string host = rest.substr(0, colon);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<uint16_t>(std::stoi(rest.substr(colon + 1))));
        if (inet_pton(AF_INET, host.c_str(), &at.sin_addr) != 1)
            throw std::runtime_error("the bare request needs a numeric address: " + host);
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0)
            throw std::runtime_error("the bare request cannot connect to " + url);
        const int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        const std::string body = R"({"op":"close","session":"bench-none"})";
        m_request =
            "POST /Velmorant/Server1 HTTP/1.1\r\nHost: " + host +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n\r\n" + body;
    }
    ~BareHttp() {
        if (m_fd >= 0) ::close(m_fd);
    }
    BareHttp(const BareHttp&) = delete;
    BareHttp& operator=(const BareHttp&) = delete;

    // One request and its whole answer; throws unless the answer is 200.
    void once() {
        if (::send(m_fd, m_request.data(), m_request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(m_request.size()))
            throw std::runtime_error("the bare request could not be sent");
        m_answer.clear();
        size_t end = std::string::npos;
        size_t length = 0;
        for (;;) {
            char chunk[4096];
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n <= 0) throw std::runtime_error("the bare request's answer broke off");
            m_answer.append(chunk, size_t(n));
            if (end == std::string::npos) {
                end = m_answer.find("\r\n\r\n");
                if (end == std::string::npos) continue;
                if (m_answer.compare(0, 12, "HTTP/1.1 200") != 0)
                    throw std::runtime_error("the bare request was refused");
                const auto field = m_answer.find("Content-Length: ");
                if (field == std::string::npos || field > end)
                    throw std::runtime_error("the bare answer has no length");
                length = std::strtoul(m_answer.c_str() + field + 16, nullptr, 10);
            }
            if (m_answer.size() >= end + 4 + length) return;
        }
    }

private:
    int m_fd = -1;
    std::string m_request;
    std::string m_answer;
};
