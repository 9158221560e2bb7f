#pragma once

// What the lab's prototype servers share: the data server's own request handling
// (DataService, sessions, statements) behind a different HTTP layer, sessions bound to the TCP
// connection that opened them, and a watcher that learns of a closed connection even while
// the connection's thread is blocked in a statement.

#include "dataserver/Config.h"
#include "dataserver/DataService.h"
#include "dataserver/Log.h"
#include "dataserver/SessionManager.h"

#include <mysql.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// The data server's handling, unchanged, as the prototypes call it.
struct LabService {
    LabService(const Config& c, Log& l) : config(c), sessions(c, l), data(c, sessions, l) {}
    const Config& config;
    SessionManager sessions;
    DataService data;
};

// The sessions one TCP connection opened; closed with the connection.
struct ConnectionSessions {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> opened; // id, service

    // Remembers the session an "open" answer names.
    void noteAnswer(std::string_view body, std::string_view service) {
        constexpr std::string_view key = "{\"session\":\"";
        if (!body.starts_with(key)) return;
        const auto end = body.find('"', key.size());
        std::lock_guard lock(mutex);
        opened.emplace_back(std::string(body.substr(key.size(), end - key.size())), service);
    }

    // Closes them all; one still running a statement has it killed (SessionManager::close).
    void closeAll(SessionManager& sessions, const char* why) {
        std::vector<std::pair<std::string, std::string>> ids;
        {
            std::lock_guard lock(mutex);
            ids.swap(opened);
        }
        for (const auto& [id, service] : ids)
            sessions.close(id, service, why);
    }
};

// One thread waiting on every connection for the peer's FIN or RST (EPOLLRDHUP, EPOLLHUP),
// without reading: the connection's own thread reads its requests. It is how a statement that
// waits minutes for a lock ends when its client goes away.
class CloseWatch {
public:
    CloseWatch() : m_epoll(epoll_create1(EPOLL_CLOEXEC)) {
        m_thread = std::thread([this] { run(); });
        m_thread.detach(); // lives as long as the process, as the lab servers do
    }

    void watch(int fd, std::function<void()> onClose) {
        {
            std::lock_guard lock(m_mutex);
            m_handlers[fd] = std::move(onClose);
        }
        epoll_event ev{};
        ev.events = EPOLLRDHUP | EPOLLHUP | EPOLLERR | EPOLLONESHOT;
        ev.data.fd = fd;
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev);
    }

    // Before the connection's fd is closed (and its number reused).
    void forget(int fd) {
        epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
        std::lock_guard lock(m_mutex);
        m_handlers.erase(fd);
    }

private:
    void run() {
        epoll_event events[64];
        for (;;) {
            const int n = epoll_wait(m_epoll, events, 64, -1);
            for (int i = 0; i < n; ++i) {
                std::function<void()> handler;
                {
                    std::lock_guard lock(m_mutex);
                    const auto it = m_handlers.find(events[i].data.fd);
                    if (it == m_handlers.end()) continue;
                    handler = std::move(it->second);
                    m_handlers.erase(it);
                }
                if (handler) handler();
            }
        }
    }

    int m_epoll;
    std::thread m_thread;
    std::mutex m_mutex;
    std::unordered_map<int, std::function<void()>> m_handlers;
};

// The lab servers' command line: the data server's (--config FILE ...) plus --port N.
inline Config labConfig(int argc, char** argv) {
    std::vector<std::string> args;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--port" && i + 1 < argc)
            port = std::stoi(argv[++i]);
        else
            args.emplace_back(argv[i]);
    }
    Config c = loadConfig(args);
    if (port) c.port = port;
    return c;
}

// What a lab server's main sets up before it listens: configuration, log on stderr, the
// service with its idle reaper, and the close watcher.
struct LabServer {
    LabServer(int argc, char** argv) : config(start(argc, argv)), service(config, log) {
        log.open("");
        service.sessions.startReaper();
    }

    static Config start(int argc, char** argv) {
        std::signal(SIGPIPE, SIG_IGN);
        mysql_library_init(0, nullptr, nullptr);
        return labConfig(argc, argv);
    }

    const Config config;
    Log log;
    LabService service;
    CloseWatch watch;
};
