/*
 * Turns the command line and an optional settings file into a Config. loadConfig separates the
 * file name from the overrides, applyConfigText sends each file line to applySetting, and the
 * overrides then pass through applySetting in their given order. applySetting alone maps keys to
 * fields and checks integer ranges. Every failure surfaces as ConfigError.
 */
#include "dataserver/Config.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Strips only spaces, tabs, CR and LF, so CRLF line endings read like LF ones.
std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Accepts only a whole decimal number within min..max inclusive. 8080x fails because parsing stops
// before the x, +80 and a leading blank fail in from_chars, and a number beyond long long fails as
// out of range. All of them get the same message.
long long parseInteger(std::string_view key, std::string_view value, long long min, long long max) {
    long long v = 0;
    const char* end = value.data() + value.size();
    const auto [p, ec] = std::from_chars(value.data(), end, v);
    if (value.empty() || ec != std::errc() || p != end || v < min || v > max)
        throw ConfigError("setting '" + std::string(key) + "' needs a whole number from " +
                          std::to_string(min) + " to " + std::to_string(max) + ", not '" +
                          std::string(value) + "'");
    return v;
}

// Both spellings are accepted on the command line; the file uses underscores.
std::string canonicalKey(std::string_view key) {
    std::string k(key);
    for (char& c : k)
        if (c == '-') c = '_';
    return k;
}

} // namespace

// The error for an unknown key quotes it as typed, before hyphens became underscores. Text fields
// take the value as given, so an empty value clears them.
void applySetting(Config& c, std::string_view rawKey, std::string_view value) {
    const std::string key = canonicalKey(rawKey);
    constexpr long long maxInt = std::numeric_limits<int>::max();
    if (key == "listen")
        c.listen = value;
    else if (key == "port")
        c.port = int(parseInteger(key, value, 1, 65535));
    else if (key == "threads")
        c.threads = int(parseInteger(key, value, 1, 100000));
    else if (key == "client_connections")
        c.clientConnections = int(parseInteger(key, value, 1, 100000));
    else if (key == "db_socket")
        c.dbSocket = value;
    else if (key == "db_host")
        c.dbHost = value;
    else if (key == "db_port")
        c.dbPort = int(parseInteger(key, value, 1, 65535));
    else if (key == "db_user")
        c.dbUser = value;
    else if (key == "db_password")
        c.dbPassword = value;
    else if (key == "db_name")
        c.dbName = value;
    else if (key == "login_user")
        c.loginUser = value;
    else if (key == "login_password")
        c.loginPassword = value;
    else if (key == "update_dir")
        c.updateDir = value;
    else if (key == "upload_dir")
        c.uploadDir = value;
    else if (key == "idle_timeout")
        c.idleTimeout = std::chrono::seconds(parseInteger(key, value, 1, maxInt));
    else if (key == "held_lock_timeout")
        c.heldLockTimeout = std::chrono::seconds(parseInteger(key, value, 1, maxInt));
    else if (key == "reap_interval_ms")
        c.reapInterval = std::chrono::milliseconds(parseInteger(key, value, 10, 3600000));
    else if (key == "max_body")
        c.maxBody =
            std::size_t(parseInteger(key, value, 1024, std::numeric_limits<long long>::max()));
    else if (key == "log_file")
        c.logFile = value;
    else
        throw ConfigError("unknown setting '" + std::string(rawKey) + "'");
}

void applyConfigText(Config& config, std::string_view text, const std::string& origin) {
    int lineNo = 0;
    // Splits on LF only, and a last line without LF is still read. lineNo counts blank and comment
    // lines so messages point at the file's own line.
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view raw = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNo;

        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        // Splits at the first =, so a value may hold more = signs.
        const std::size_t eq = line.find('=');
        const std::string where = origin + ":" + std::to_string(lineNo) + ": ";
        if (eq == std::string_view::npos) throw ConfigError(where + "expected 'key = value'");
        const std::string_view key = trim(line.substr(0, eq));
        if (key.empty()) throw ConfigError(where + "expected 'key = value'");
        try {
            applySetting(config, key, trim(line.substr(eq + 1)));
        } catch (const ConfigError& e) {
            throw ConfigError(where + e.what());
        }
    }
}

Config loadConfig(const std::vector<std::string>& args) {
    std::string file;
    std::vector<std::pair<std::string, std::string>> overrides;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Accepts --name, --name=value, or --name followed by its value. A bare -- or a word
        // without dashes is refused.
        if (a.size() < 3 || a.compare(0, 2, "--") != 0)
            throw ConfigError("unexpected argument '" + a + "'");
        std::string key = a.substr(2);
        std::string value;
        if (const std::size_t eq = key.find('='); eq != std::string::npos) {
            value = key.substr(eq + 1);
            key.resize(eq);
        } else {
            // The next argument is taken as the value even when it starts with --.
            if (i + 1 >= args.size()) throw ConfigError("'" + a + "' needs a value");
            value = args[++i];
        }
        // A repeated --config keeps the last file, and an empty name reads no file.
        if (key == "config")
            file = value;
        else
            overrides.emplace_back(std::move(key), std::move(value));
    }

    Config config;
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ConfigError("cannot read configuration file '" + file + "'");
        std::ostringstream text;
        text << in.rdbuf();
        applyConfigText(config, text.str(), file);
    }
    // Overrides apply after the whole file, so --port 9000 beats port = 8000 whatever the argument
    // order. Among overrides, the later one of a key wins.
    for (const auto& [key, value] : overrides)
        applySetting(config, key, value);
    return config;
}

std::string configUsage() {
    // Names the same 19 keys that applySetting accepts, so a new key belongs in both.
    return "usage: dataserver [--config FILE] [--key value ...]\n"
           "keys: listen port threads client_connections db_socket db_host db_port db_user\n"
           "      db_password db_name"
           " login_user login_password update_dir upload_dir idle_timeout\n"
           "      held_lock_timeout reap_interval_ms max_body log_file\n";
}
