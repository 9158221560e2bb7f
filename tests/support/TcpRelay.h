#pragma once

#include <atomic>
#include <mutex>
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

private:
    void run();

    int m_targetPort;
    int m_listenFd = -1;
    int m_port = 0;
    int m_wakeFd = -1;
    std::mutex m_mutex;
    std::vector<std::pair<int, int>> m_pairs; // client side, server side
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};
