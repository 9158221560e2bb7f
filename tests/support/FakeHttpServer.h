#pragma once

// A small HTTP server on 127.0.0.1 in a thread of its own, for the answers and failures of
// outside services that tests need: the handlers go in first, then start().

#include <QString>

#include <httplib.h>

#include <thread>

class FakeHttpServer {
public:
    FakeHttpServer();
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    httplib::Server& server() { return m_server; }
    void start();            // after the handlers are in place
    QString baseUrl() const; // "http://127.0.0.1:<port>/"

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};
