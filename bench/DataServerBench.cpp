// Figures of the data server, one per line:
//   a) round trips per second of a parameterised one-row SELECT through the data server, the same
//      statement straight through MariaDB Connector/C on one connection, and their ratio;
//   b) numbers of one counter reserved under "lock tables" by one session alone and then by 8
//      sessions at once: both rates, the duplicates, and the 8 sessions' rate against the one's
//      (aim: at least half of it);
//   c) the same through the rule behind the data module's gm_LastSongJangNumber, one lock
//      connection per session.
// Usage: dataserver_bench --url http://127.0.0.1:22001 --socket /path/my.sock
//                         [--db velmorant] [--user NAME] [--password ...] [--seconds 3]
//                         [--parts all|select]   (select: a) only, for repeated measurements)

#include "bench/BenchSupport.h"
#include "bench/DirectSelect.h"
#include "platform/LockedSection.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/rules/NumberRules.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options : ServerOptions {
    std::string socket;
    std::string db = "velmorant";
    double seconds = 3;
    int sessions = 8;
    int reservations = 500;
    bool selectOnly = false;
};

// The most the select may cost through the data server, against Connector/C.
constexpr double kRatioAim = 1.5;

const char* kSelect = "select TAKCDE, TAKCD1, CURNUM from J110 where TAKCDE = ? and TAKCD1 = ?";

// Round trips per second of `once` over o.seconds, after a warm-up (connection, prepared
// statement).
template <class Once> double roundTrips(const Options& o, Once&& once) {
    for (int i = 0; i < 200; ++i)
        once();
    long n = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(o.seconds);
    while (Clock::now() < end) {
        once();
        ++n;
    }
    return n / std::chrono::duration<double>(Clock::now() - start).count();
}

double serverRoundTrips(const Options& o) {
    RemoteConnection conn;
    configure(conn, o, "Server1");
    RemoteDataset ds(&conn);
    ds.setSql(QString::fromLatin1(kSelect));
    ds.setParams({QStringLiteral("BX"), QStringLiteral("3")});
    return roundTrips(o, [&ds] {
        ds.open();
        if (ds.recordCount() != 1) throw std::runtime_error("the bench row is missing");
    });
}

double directRoundTrips(const Options& o) {
    DirectSelect direct(o.socket, o.db, kSelect);
    return roundTrips(o, [&direct] { direct.once(); });
}

// A fresh counter of J110 for the reservations, numbers from 1 up to `last`.
void prepareCounter(const Options& o, const QString& takcde, qint64 last) {
    RemoteConnection conn;
    configure(conn, o, "Server1");
    conn.execute(QStringLiteral("delete from J110 where TAKCDE = ?"), {takcde});
    conn.execute(QStringLiteral("insert into J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, "
                                "CURNUM) values (?, '3', 1, 'Y', 0, ?, 0)"),
                 {takcde, last});
}

// Runs session(s) for every session s, each on a thread of its own and all at once; a session
// that fails is said on standard error. The seconds they took together.
double runSessions(const Options& o, const std::function<void(std::size_t s)>& session) {
    std::vector<std::string> errors(size_t(o.sessions));
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (std::size_t s = 0; s < size_t(o.sessions); ++s) {
        threads.emplace_back([&, s] {
            try {
                session(s);
            } catch (const std::exception& e) {
                errors[s] = e.what();
            }
        });
    }
    for (auto& t : threads)
        t.join();
    const double secs = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& e : errors)
        if (!e.empty()) std::fprintf(stderr, "session failed: %s\n", e.c_str());
    return secs;
}

// The numbers the sessions got: how many in all, and how many of them an earlier one had too.
template <class Number>
std::pair<long, long> countNumbers(const std::vector<std::vector<Number>>& got) {
    std::set<Number> seen;
    long total = 0, duplicates = 0;
    for (const auto& v : got)
        for (const Number& n : v) {
            ++total;
            duplicates += seen.insert(n).second ? 0 : 1;
        }
    return {total, duplicates};
}

// What a reservation run gave: numbers in all, duplicates among them, numbers per second.
struct Reserved {
    long total = 0;
    long duplicates = 0;
    double perSecond = 0;
};

// One session alone, then o.sessions at once: both rates and what the crowd's is of the one's.
void reportReservations(const char* what, const Options& o,
                        const std::function<Reserved(const Options&)>& reserve) {
    Options alone = o;
    alone.sessions = 1;
    const Reserved one = reserve(alone);
    const Reserved many = reserve(o);
    std::printf("%s, 1 session per second: %.0f\n", what, one.perSecond);
    std::printf("%s, %d sessions per second: %.0f (%ld of %d)\n", what, o.sessions, many.perSecond,
                many.total, o.sessions * o.reservations);
    std::printf("%s, duplicates: %ld\n", what, one.duplicates + many.duplicates);
    std::printf("%s, %d sessions against one: %.2f\n", what, o.sessions,
                many.perSecond / one.perSecond);
}

Reserved lockedReservations(const Options& o) {
    prepareCounter(o, QStringLiteral("BX"), 999999999);
    std::vector<std::vector<qint64>> got(size_t(o.sessions));
    const double secs = runSessions(o, [&](std::size_t s) {
        RemoteConnection conn;
        configure(conn, o, "LockServer");
        RemoteDataset read(&conn);
        read.setSql(QStringLiteral("select CURNUM from J110 A where A.TAKCDE = ? and "
                                   "A.TAKCD1 = ? and A.USECHK = 'Y'"));
        read.setParams({QStringLiteral("BX"), QStringLiteral("3")});
        for (int i = 0; i < o.reservations; ++i) {
            LockedSection section(conn, QStringLiteral("lock tables J110 write, J110 AS A READ "));
            read.open();
            const qint64 next = read.fieldByName("CURNUM").asInteger() + 1;
            conn.execute(QStringLiteral("update J110 set CURNUM = ? where TAKCDE = ? and "
                                        "TAKCD1 = ? and USECHK = 'Y'"),
                         {next, QStringLiteral("BX"), QStringLiteral("3")});
            section.unlock();
            got[s].push_back(next);
        }
    });

    const auto [total, duplicates] = countNumbers(got);
    return {total, duplicates, total / secs};
}

Reserved dataModuleReservations(const Options& o) {
    prepareCounter(o, QStringLiteral("BY"), 99999999);
    // The reservation rule the data module's gm_LastSongJangNumber forwards to, one lock
    // connection per session, made here and then used by its thread only.
    std::vector<std::unique_ptr<RemoteConnection>> locks;
    for (int s = 0; s < o.sessions; ++s) {
        auto conn = std::make_unique<RemoteConnection>();
        configure(*conn, o, "LockServer");
        locks.push_back(std::move(conn));
    }
    std::vector<std::vector<QString>> got(size_t(o.sessions));
    std::vector<long> empty(size_t(o.sessions), 0);
    const double secs = runSessions(o, [&](std::size_t s) {
        RemoteConnection& lock = *locks[s];
        for (int i = 0; i < o.reservations; ++i) {
            const QString n =
                NumberRules::reserveNumber(lock, QStringLiteral("BY"), QStringLiteral("3"), 1);
            if (n.isEmpty())
                ++empty[s];
            else
                got[s].push_back(n);
        }
    });

    const auto [total, duplicates] = countNumbers(got);
    long failed = 0;
    for (long e : empty)
        failed += e;
    if (failed > 0)
        std::fprintf(stderr, "gm_LastSongJangNumber: %ld reservations came back empty\n", failed);
    return {total, duplicates, total / secs};
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    OptionSetters setters = serverOptionSetters(o);
    setters["--socket"] = [&o](const std::string& v) { o.socket = v; };
    setters["--db"] = [&o](const std::string& v) { o.db = v; };
    setters["--seconds"] = [&o](const std::string& v) { o.seconds = std::stod(v); };
    setters["--parts"] = [&o](const std::string& v) { o.selectOnly = v == "select"; };
    if (!parseOptions(argc, argv, setters)) return 2;
    return runReportingFailure([&o] {
        prepareCounter(o, QStringLiteral("BX"), 999999999);
        const double server = serverRoundTrips(o);
        const double direct = directRoundTrips(o);
        std::printf("select round trips per second, data server: %.0f\n", server);
        std::printf("select round trips per second, Connector/C direct: %.0f\n", direct);
        std::printf("select ratio direct/data server: %.2f (aim: at most %.1f)\n", direct / server,
                    kRatioAim);
        if (o.selectOnly) return;
        reportReservations("locked reservations", o, lockedReservations);
        reportReservations("gm_LastSongJangNumber", o, dataModuleReservations);
    });
}
