#include "dataserver/Config.h"
#include "dataserver/DataServer.h"
#include "dataserver/Log.h"

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <mysql.h>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(configUsage().c_str(), stdout);
            return 0;
        }
    }

    Config config;
    try {
        config = loadConfig(args);
    } catch (const ConfigError& e) {
        std::fprintf(stderr, "dataserver: %s\n%s", e.what(), configUsage().c_str());
        return 2;
    }

    Log log;
    try {
        log.open(config.logFile);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dataserver: %s\n", e.what());
        return 2;
    }

    // A client that hangs up mid-answer must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Termination signals are taken by one thread; every other thread inherits the block.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (mysql_library_init(0, nullptr, nullptr)) {
        log.write("cannot initialise the MariaDB client library");
        return 1;
    }

    int rc = 0;
    {
        DataServer server(config, log);
        std::mutex doneMutex;
        std::condition_variable doneChanged;
        bool done = false;
        std::thread signals([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            {
                std::lock_guard lock(doneMutex);
                if (done) // woken by ourselves once the server ended by itself
                    return;
            }
            log.write("signal " + std::to_string(sig) + ": stopping");
            server.stop();
            // stop() hangs up every connection and ends the sessions; should a worker still
            // be caught up past that, there is nothing left worth waiting for.
            std::unique_lock lock(doneMutex);
            if (!doneChanged.wait_for(lock, std::chrono::seconds(3), [&] { return done; })) {
                log.write("stopped with idle connections open");
                std::_Exit(0);
            }
        });
        if (!server.run()) rc = 1;
        {
            std::lock_guard lock(doneMutex);
            done = true;
        }
        doneChanged.notify_all();
        pthread_kill(signals.native_handle(), SIGTERM);
        signals.join();
    }
    mysql_library_end();
    log.write("stopped");
    return rc;
}
