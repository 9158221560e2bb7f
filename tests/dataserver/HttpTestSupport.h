#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Plain HTTP access to the data server the "dbenv" fixture started, as the client and the
// launcher see it. A second server with other settings comes from tests/support/ExtraDataServer.
namespace HttpTest {

struct Env {
    std::string host = "127.0.0.1";
    int port = 22001;
    std::string user;
    std::string password;
    std::string updateDir;
    std::string uploadDir;
};

// Read once from the test's environment.
const Env& env();

// A keep-alive client of the fixture's server (or of another port).
std::unique_ptr<httplib::Client> client(int port = 0);

struct Answer {
    int status = 0; // 0: no answer at all
    nlohmann::json body;
    std::string raw;
};

Answer post(httplib::Client& c, const std::string& service, const nlohmann::json& body);
Answer postRaw(httplib::Client& c, const std::string& service, const std::string& body,
               const char* contentType = "application/json");

// Opens a session with the fixture's login; fails the test when it cannot.
std::string open(httplib::Client& c, const std::string& service = "Server1");

// Runs one statement on a session.
Answer exec(httplib::Client& c, const std::string& session, const std::string& sql,
            const nlohmann::json& params = nullptr, const std::string& service = "Server1");

// Sends bytes exactly as given (no URL encoding, no checks) and answers the status code of
// the reply, or 0 when the server closed without one.
int rawStatus(const std::string& request, int port = 0);

// One TCP connection driven byte by byte: requests go out exactly as given, in as many writes
// as the test makes, and answers are read one at a time.
class RawConnection {
public:
    explicit RawConnection(int port = 0);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return m_fd >= 0; }
    // One write of bytes; false when the connection would not take them.
    bool send(std::string_view bytes);

    struct Reply {
        int status = 0;   // 0: the connection ended before a whole answer
        std::string head; // status line and header fields
        std::string body;
        nlohmann::json json; // the body parsed, discarded when it is not JSON
        // A header field's value ("" when missing); the name is matched without case.
        std::string field(std::string_view name) const;
    };
    // Reads the next answer (of a HEAD when `head`: no body follows its header).
    Reply read(bool head = false);
    // Whether the server closed the connection: reading finds its end (within a bound).
    bool closedByServer();

private:
    int m_fd = -1;
    std::string m_pending; // bytes read past the last answer
};

// A data request as the client writes it.
std::string dataRequest(const std::string& service, const std::string& body);

// The JSON error kind of an answer, or "" when it carries none.
std::string errorKind(const Answer& a);

} // namespace HttpTest
