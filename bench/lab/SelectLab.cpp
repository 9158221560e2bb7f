// Lab measurement of the bench's one-row SELECT round trip, to see where the time goes. Each
// round measures, one after the other, several clients against the same data server:
//   remote  - RemoteConnection + RemoteDataset, the client the application uses;
//   httplib - a bare cpp-httplib Client posting a request body built once (no Qt, no JSON build);
//   raw     - a blocking socket: the request built once and sent in one write, the answer read
//             until its Content-Length is in; the floor any HTTP client can reach;
//   direct  - the statement straight through Connector/C (the bench's reference).
// Rounds alternate the modes so that a busy machine spreads over all of them alike. Besides
// the rate it prints the CPU time per round trip of the client thread and, with --server-pid
// and --db-pid, of the data server and the database processes.
// Usage: select_lab --url http://127.0.0.1:23001 --socket /path/my.sock [--seconds 2]
//                   [--rounds 3] [--modes remote,httplib,raw,direct] [--server-pid N]
//                   [--db-pid N] [--service Server1]

#include "bench/BenchSupport.h"
#include "bench/DirectSelect.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <mysql.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using json = nlohmann::json;

const char* kSelect = "select TAKCDE, TAKCD1, CURNUM from J110 where TAKCDE = ? and TAKCD1 = ?";

struct Options : ServerOptions {
    std::string socket;
    std::string db = "velmorant";
    std::string service = "Server1";
    std::string modes = "remote,httplib,raw,direct";
    double seconds = 2;
    int rounds = 3;
    int serverPid = 0;
    int dbPid = 0;
};

// CPU seconds (user + system) a process has used so far, from /proc.
double processCpu(int pid) {
    if (pid <= 0) return 0;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stoull(f);
        if (i == 15) stime = std::stoull(f);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double threadCpu() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figure {
    double rate = 0;
    double clientUs = 0, serverUs = 0, dbUs = 0;
};

// Runs once() for the given seconds after a warm-up and measures it.
template <class F> Figure measure(const Options& o, F once) {
    for (int i = 0; i < 200; ++i)
        once();
    const double c0 = threadCpu(), s0 = processCpu(o.serverPid), d0 = processCpu(o.dbPid);
    long n = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(o.seconds);
    while (Clock::now() < end) {
        once();
        ++n;
    }
    const double secs = std::chrono::duration<double>(Clock::now() - start).count();
    Figure f;
    f.rate = double(n) / secs;
    f.clientUs = (threadCpu() - c0) * 1e6 / double(n);
    f.serverUs = (processCpu(o.serverPid) - s0) * 1e6 / double(n);
    f.dbUs = (processCpu(o.dbPid) - d0) * 1e6 / double(n);
    return f;
}

// host and port of an http:// address.
std::pair<std::string, int> hostPort(const std::string& url) {
    const std::string rest = url.substr(url.find("//") + 2);
    const auto colon = rest.find(':');
    return {rest.substr(0, colon), std::stoi(rest.substr(colon + 1))};
}

std::string servicePath(const Options& o) {
    return "/Velmorant/" + o.service;
}

std::string openSession(httplib::Client& http, const Options& o) {
    const json req = {
        {"op", "open"}, {"user", o.user}, {"password", o.password}, {"client", "lab"}};
    auto res = http.Post(servicePath(o).c_str(), req.dump(), "application/json");
    if (!res || res->status != 200) throw std::runtime_error("cannot open a session");
    return json::parse(res->body).at("session").get<std::string>();
}

std::string execBody(const std::string& session) {
    return json{
        {"op", "exec"},
        {"sql", kSelect},
        {"params", {{{"type", "text"}, {"value", "BX"}}, {{"type", "text"}, {"value", "3"}}}},
        {"session", session}}
        .dump();
}

void checkAnswer(const std::string& body) {
    // The one row's key, as the answer carries it; a cheap check that the statement ran.
    if (body.find("\"BX\"") == std::string::npos)
        throw std::runtime_error("unexpected answer: " + body.substr(0, 200));
}

Figure remoteMode(const Options& o) {
    RemoteConnection conn;
    configure(conn, o, o.service.c_str());
    RemoteDataset ds(&conn);
    ds.setSql(QString::fromLatin1(kSelect));
    ds.setParams({QStringLiteral("BX"), QStringLiteral("3")});
    return measure(o, [&] {
        ds.open();
        if (ds.recordCount() != 1) throw std::runtime_error("the bench row is missing");
    });
}

Figure httplibMode(const Options& o) {
    const auto [host, port] = hostPort(o.url);
    httplib::Client http(host, port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    const std::string session = openSession(http, o);
    const std::string body = execBody(session);
    const std::string path = servicePath(o);
    const Figure f = measure(o, [&] {
        auto res = http.Post(path.c_str(), body, "application/json");
        if (!res || res->status != 200) throw std::runtime_error("exec failed");
        checkAnswer(res->body);
    });
    http.Post(path.c_str(), json{{"op", "close"}, {"session", session}}.dump(), "application/json");
    return f;
}

// One HTTP exchange on a blocking socket: the request in one write, the answer read until its
// Content-Length is in. Answers the whole answer, status line to body.
class RawHttp {
public:
    RawHttp(const std::string& host, int port) : m_host(host) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(port));
        inet_pton(AF_INET, host.c_str(), &addr.sin_addr);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            throw std::runtime_error("raw connect failed");
        const int one = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        m_in.reserve(65536);
    }
    ~RawHttp() { ::close(m_fd); }

    std::string request(const std::string& path, const std::string& body) const {
        return "POST " + path + " HTTP/1.1\r\nHost: " + m_host +
               "\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    const std::string& exchange(const std::string& request) {
        if (::send(m_fd, request.data(), request.size(), 0) != ssize_t(request.size()))
            throw std::runtime_error("raw send failed");
        m_in.clear();
        std::size_t headerEnd = std::string::npos, total = 0;
        for (;;) {
            const ssize_t n = ::recv(m_fd, m_buf, sizeof m_buf, 0);
            if (n <= 0) throw std::runtime_error("raw recv failed");
            m_in.append(m_buf, std::size_t(n));
            if (headerEnd == std::string::npos) {
                headerEnd = m_in.find("\r\n\r\n");
                if (headerEnd == std::string::npos) continue;
                auto cl = m_in.find("Content-Length: ");
                if (cl == std::string::npos) cl = m_in.find("content-length: ");
                if (cl == std::string::npos || cl > headerEnd)
                    throw std::runtime_error("raw answer without Content-Length");
                total = headerEnd + 4 + std::stoul(m_in.substr(cl + 16));
            }
            if (m_in.size() >= total) break;
        }
        if (m_in.compare(9, 3, "200") != 0) throw std::runtime_error("raw: " + m_in.substr(0, 300));
        return m_in;
    }

private:
    std::string m_host;
    int m_fd = -1;
    std::string m_in;
    char m_buf[65536];
};

Figure rawMode(const Options& o) {
    const auto [host, port] = hostPort(o.url);
    auto http = std::make_unique<RawHttp>(host, port);
    const std::string path = servicePath(o);
    // The session is opened on the same connection: a server may bind it to the connection.
    const std::string opened = http->exchange(http->request(
        path, json{{"op", "open"}, {"user", o.user}, {"password", o.password}, {"client", "lab"}}
                  .dump()));
    const std::string session =
        json::parse(opened.substr(opened.find("\r\n\r\n") + 4)).at("session").get<std::string>();
    const std::string request = http->request(path, execBody(session));
    return measure(o, [&] { checkAnswer(http->exchange(request)); });
}

Figure directMode(const Options& o) {
    DirectSelect direct(o.socket, o.db, kSelect);
    return measure(o, [&] { direct.once(); });
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        out.push_back(part);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    OptionSetters setters = serverOptionSetters(o);
    setters["--socket"] = [&o](const std::string& v) { o.socket = v; };
    setters["--seconds"] = [&o](const std::string& v) { o.seconds = std::stod(v); };
    setters["--rounds"] = [&o](const std::string& v) { o.rounds = std::stoi(v); };
    setters["--modes"] = [&o](const std::string& v) { o.modes = v; };
    setters["--service"] = [&o](const std::string& v) { o.service = v; };
    setters["--server-pid"] = [&o](const std::string& v) { o.serverPid = std::stoi(v); };
    setters["--db-pid"] = [&o](const std::string& v) { o.dbPid = std::stoi(v); };
    if (!parseOptions(argc, argv, setters)) return 2;
    return runReportingFailure([&o] {
        const std::map<std::string, Figure (*)(const Options&)> modes = {{"remote", remoteMode},
                                                                         {"httplib", httplibMode},
                                                                         {"raw", rawMode},
                                                                         {"direct", directMode}};
        std::map<std::string, std::vector<Figure>> got;
        const auto names = split(o.modes);
        for (int r = 0; r < o.rounds; ++r)
            for (const std::string& m : names) {
                const Figure f = modes.at(m)(o);
                got[m].push_back(f);
                std::printf(
                    "round %d %-8s %8.0f/s  cpu us/req client %5.1f server %5.1f db %5.1f\n", r + 1,
                    m.c_str(), f.rate, f.clientUs, f.serverUs, f.dbUs);
                std::fflush(stdout);
            }
        // Best of the rounds: the figure least disturbed by the rest of the machine.
        std::map<std::string, double> best;
        for (const auto& [m, figures] : got)
            for (const Figure& f : figures)
                best[m] = std::max(best[m], f.rate);
        for (const std::string& m : names)
            std::printf("best %-8s %8.0f/s  %6.1f us\n", m.c_str(), best[m], 1e6 / best[m]);
        if (best.count("direct"))
            for (const std::string& m : names)
                if (m != "direct")
                    std::printf("ratio direct/%s: %.2f\n", m.c_str(), best["direct"] / best[m]);
    });
}
