#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A TCP relay on 127.0.0.1 in a thread of its own, standing for the network between a client
// and the data server: each connection it accepts is carried to 127.0.0.1:<target port>, and
// dropAll() breaks every connection carried so far, as a pulled cable or a restarted router
// would. Later connections are carried again.
class TcpRelay {
public:
    explicit TcpRelay(int targetPort);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int port() const { return m_port; } // 0 when it could not listen
    // Closes both ends of every carried connection; returns how many there were.
    int dropAll();
    // The next count connections whose first bytes begin with requestStart are held, nothing of
    // them sent on, until all count have come; then they go on together. So a race between
    // requests of several clients happens for sure, not by luck.
    void holdTogether(const std::string& requestStart, int count);

private:
    void run();
    // Whether the client side's bytes are to wait (under m_mutex).
    bool holds(int client);

    int m_targetPort;
    int m_listenFd = -1;
    int m_port = 0;
    int m_wakeFd = -1;
    std::mutex m_mutex;
    std::vector<std::pair<int, int>> m_pairs; // client side, server side
    std::string m_holdStart;
    int m_holdCount = 0;
    std::set<int> m_held;    // client sides held back
    std::set<int> m_checked; // client sides whose first bytes were looked at
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};
