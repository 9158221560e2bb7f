#pragma once

#include "ServiceLogin.h"

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Settings of one data server process: defaults, then a `key = value` file, then `--key value`
// arguments, each overriding what came before.
struct Config {
    std::string listen = "127.0.0.1";
    int port = 2001;
    // Live client connections, each with a thread of its own for as long as it lasts (a session
    // lives on its connection); past that many, connections are refused.
    int threads = 256;
    // Live connections one client address may hold; more are refused. Far below `threads`, so
    // that one client gone wrong cannot take every worker.
    int clientConnections = 64;

    std::string dbSocket; // set: connect over this unix socket instead of TCP
    std::string dbHost = "127.0.0.1";
    int dbPort = 3306;
    std::string dbUser = "root";
    std::string dbPassword;
    std::string dbName = "velmorant";

    std::string loginUser = kServiceLoginUser;
    std::string loginPassword = kServiceLoginPassword;

    std::string updateDir;
    std::string uploadDir;

    std::chrono::seconds idleTimeout{7200};
    std::chrono::seconds heldLockTimeout{300};
    // How often idle sessions are looked for: a session outlives its time-out by up to this much.
    std::chrono::milliseconds reapInterval{1000};
    std::size_t maxBody = 64u * 1024u * 1024u;
    std::string logFile; // empty: stderr
};

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sets one key from its text form; throws ConfigError for an unknown key or a bad value.
void applySetting(Config& config, std::string_view key, std::string_view value);

// Applies the lines of a configuration file: `key = value`, blank lines, and lines whose first
// non-blank character is `#`. A `#` later in a line belongs to the value (passwords use it).
void applyConfigText(Config& config, std::string_view text, const std::string& origin);

// The whole command line (without the program name): `--config FILE` read first, then every
// `--key value` / `--key=value` on top, whatever their order.
Config loadConfig(const std::vector<std::string>& args);

// The command line's usage text.
std::string configUsage();
