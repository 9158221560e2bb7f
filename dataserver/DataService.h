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

    // The client connection a request came on: a session belongs to the one it was opened on,
    // and a statement stops when that connection's client hangs up (SessionManager watches it).
    struct ClientConnection {
        std::uint64_t id = 0;
    };

    // Writes the JSON answer into `answer` (replacing what it held, keeping its storage, which
    // the connection reuses from request to request) and returns its HTTP status. Never throws:
    // every failure becomes an error answer.
    int handle(std::string_view service, std::string_view requestBody, ClientConnection from,
               std::string& answer);

    // Constant-time comparison, so the time taken tells nothing of how much matched.
    static bool sameSecret(std::string_view given, std::string_view expected);

private:
    int dispatch(std::string_view service, std::string_view requestBody, ClientConnection from,
                 std::string& answer);

    const Config& m_config;
    SessionManager& m_sessions;
    Log& m_log;
};
