#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Config;
class Log;
class SessionManager;

// The JSON requests of the data services (/Velmorant/Server1, LockServer, MainLogin): reads
// one request body, runs it, and gives the status and JSON body of the answer.
class DataService {
public:
    DataService(const Config& config, SessionManager& sessions, Log& log);

    struct Answer {
        int status = 200;
        std::string body;
    };

    // The client connection a request came on: a session belongs to the one it was opened on,
    // and a statement stops when that connection's client hangs up (its socket shows it).
    struct ClientConnection {
        std::uint64_t id = 0;
        int fd = -1;
    };

    // Never throws: every failure becomes an error answer.
    Answer handle(std::string_view service, const std::string& requestBody, ClientConnection from);

    // Constant-time comparison, so the time taken tells nothing of how much matched.
    static bool sameSecret(std::string_view given, std::string_view expected);

private:
    Answer dispatch(std::string_view service, const std::string& requestBody,
                    ClientConnection from);

    const Config& m_config;
    SessionManager& m_sessions;
    Log& m_log;
};
