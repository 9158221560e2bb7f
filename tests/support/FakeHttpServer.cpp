#include "tests/support/FakeHttpServer.h"

#include <chrono>
#include <stdexcept>

FakeHttpServer::FakeHttpServer() = default;

FakeHttpServer::~FakeHttpServer() {
    m_server.stop();
    if (m_thread.joinable()) m_thread.join();
}

void FakeHttpServer::start() {
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0) throw std::runtime_error("cannot bind the fake server");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // The socket listens from the bind on; this only waits for the accept loop.
    for (int i = 0; i < 500 && !m_server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

QString FakeHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}
