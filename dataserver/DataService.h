#pragma once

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

    // Never throws: every failure becomes an error answer.
    Answer handle(std::string_view service, const std::string& requestBody);

    // Constant-time comparison, so the time taken tells nothing of how much matched.
    static bool sameSecret(std::string_view given, std::string_view expected);

private:
    Answer dispatch(std::string_view service, const std::string& requestBody);

    const Config& m_config;
    SessionManager& m_sessions;
    Log& m_log;
};
