#pragma once

// What the benchmark programs share: the data server's address and login, a command line of
// "--name value" pairs, and how a failed run is reported.

#include "ServiceLogin.h"
#include "bench/BenchTiming.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct ServerOptions {
    std::string url = "http://127.0.0.1:22001";
    std::string user = kServiceLoginUser;
    std::string password = kServiceLoginPassword;
};

// Points the connection at one service of the data server (not connected yet).
inline void configure(RemoteConnection& conn, const ServerOptions& o, const char* service) {
    conn.setServerUri(QString::fromStdString(o.url) + QStringLiteral("/Velmorant/") +
                      QString::fromLatin1(service));
    conn.setUserName(QString::fromStdString(o.user));
    conn.setPassword(QString::fromStdString(o.password));
    conn.setClientId(QStringLiteral("bench"));
}

// Each option name with what takes its value.
using OptionSetters = std::map<std::string, std::function<void(const std::string& value)>>;

// The setters for --url, --user and --password, to which a program adds its own.
inline OptionSetters serverOptionSetters(ServerOptions& o) {
    return {{"--url", [&o](const std::string& v) { o.url = v; }},
            {"--user", [&o](const std::string& v) { o.user = v; }},
            {"--password", [&o](const std::string& v) { o.password = v; }}};
}

// Hands each "--name value" pair to its setter; false, said on standard error, for a name
// without one.
inline bool parseOptions(int argc, char** argv, const OptionSetters& setters) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const auto setter = setters.find(argv[i]);
        if (setter == setters.end()) {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return false;
        }
        setter->second(argv[i + 1]);
    }
    return true;
}

// The setters plus --rows (the size of what is measured, at least minRows) and --repeat (how
// often, at least once); false, said on standard error, for anything else.
inline bool parseSizedOptions(int argc, char** argv, OptionSetters setters, int& rows, int minRows,
                              int& repeat) {
    setters["--rows"] = [&rows](const std::string& v) { rows = std::stoi(v); };
    setters["--repeat"] = [&repeat](const std::string& v) { repeat = std::stoi(v); };
    if (!parseOptions(argc, argv, setters)) return false;
    if (rows < minRows || repeat < 1) {
        std::fprintf(stderr, "--rows must be at least %d and --repeat positive\n", minRows);
        return false;
    }
    return true;
}

// Runs the measurements: 0, or 1 once their failure is said on standard error.
inline int runReportingFailure(const std::function<void()>& measure) {
    try {
        measure();
    } catch (const DataError& e) {
        std::fprintf(stderr, "bench failed: %s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench failed: %s\n", e.what());
        return 1;
    }
    return 0;
}

// The bench's own rows: removed before it makes them (a run that was stopped may have left some)
// and again when it ends, however it ends.
class BenchRows {
public:
    using Removal = std::function<void(RemoteConnection&)>;
    BenchRows(RemoteConnection& conn, Removal remove) : m_conn(conn), m_remove(std::move(remove)) {
        m_remove(m_conn);
    }
    ~BenchRows() {
        try {
            m_remove(m_conn);
        } catch (...) {
            std::fprintf(stderr, "could not remove the bench's rows\n");
        }
    }
    BenchRows(const BenchRows&) = delete;
    BenchRows& operator=(const BenchRows&) = delete;

private:
    RemoteConnection& m_conn;
    Removal m_remove;
};
