#pragma once

#include <httplib.h>

#include <cstdint>
#include <functional>

class Connections;

// The HTTP server with each client connection's life in our hands. The library's own loop
// closes a keep-alive connection after a few idle seconds or requests, and a session lives on
// its connection, so here a connection stays open for as long as its client keeps it; it ends
// when the client closes it, when TCP keep-alive finds the client's machine gone, or when the
// server hangs it up (Connections).
//
// Each connection is counted in Connections first; one it refuses is answered with the
// refusal and closed.
class ConnectionServer : public httplib::Server {
public:
    // Called on the connection's worker once it has ended, with its Connections id.
    using Closed = std::function<void(std::uint64_t connection)>;

    ConnectionServer(Connections& connections, Closed closed);

    // The library listens with a backlog of 5; a morning's worth of desktops starting together
    // would see refused connections and one-second retries.
    void widenBacklog();

    // The connection whose request runs on this thread (id 0 and fd -1 elsewhere).
    static std::uint64_t currentConnection();
    static int currentSocket();

private:
    bool process_and_close_socket(socket_t sock) override;
    void serve(socket_t sock, std::uint64_t id);

    Connections& m_connections;
    Closed m_closed;
};
