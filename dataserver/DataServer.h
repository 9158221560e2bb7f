#pragma once

#include "dataserver/Config.h"

#include <memory>

class Log;

// The HTTP front: routes, limits and error answers around the data and file services. Each
// client connection has a thread of its own from its first request to its end: a session lives
// on its connection, and a statement waiting minutes for a lock holds up only its own client.
class DataServer {
public:
    DataServer(const Config& config, Log& log);
    ~DataServer();
    DataServer(const DataServer&) = delete;
    DataServer& operator=(const DataServer&) = delete;

    // Binds and serves until stop(), then waits for every connection's thread to end; false
    // when the address cannot be bound.
    bool run();
    // Safe from another thread: stops accepting, ends the sessions, and lets run() return.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
