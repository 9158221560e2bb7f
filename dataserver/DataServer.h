#pragma once

#include "dataserver/Config.h"

#include <memory>

class Log;

// The HTTP front: routes, limits and error answers around the data and file services.
class DataServer {
public:
    DataServer(const Config& config, Log& log);
    ~DataServer();
    DataServer(const DataServer&) = delete;
    DataServer& operator=(const DataServer&) = delete;

    // Binds and serves until stop(); false when the address cannot be bound.
    bool run();
    // Safe from another thread: stops accepting, ends the sessions, and lets run() return.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
