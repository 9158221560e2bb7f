#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

// The client connections the HTTP front holds open. Each live connection keeps one worker of
// the pool for as long as it lasts, so the number one client address may hold is limited, and
// the pool always keeps some workers for answering refusals.
//
// Each admitted connection is kept under a duplicate of its socket, so that it can be hung up
// from another thread (its last session closed by a time-out, the server stopping) without
// racing the worker that closes the socket itself.
class Connections {
public:
    // perClient: live connections one client address may hold; total: live connections overall.
    Connections(std::size_t perClient, std::size_t total);
    ~Connections();
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    enum class Admission { Admitted, ClientFull, ServerFull, Stopping };
    struct Ticket {
        Admission admission = Admission::Stopping;
        std::uint64_t id = 0; // set when admitted, never 0 then
    };

    // Counts a new connection from peer on socket fd, or says why it is refused.
    Ticket admit(int fd, const std::string& peer);
    // The connection has ended (before its worker closes the socket).
    void remove(std::uint64_t id);

    // Ends a live connection: its worker sees the client gone. Unknown ids are ignored.
    void hangUp(std::uint64_t id);
    // Ends every live connection and refuses new ones from now on.
    void hangUpAll();

    std::size_t perClient() const { return m_perClient; }

private:
    struct Entry {
        int watchFd;
        std::string peer;
    };

    const std::size_t m_perClient;
    const std::size_t m_total;
    std::mutex m_mutex;
    std::unordered_map<std::uint64_t, Entry> m_live;
    std::unordered_map<std::string, std::size_t> m_perPeer;
    std::uint64_t m_nextId = 1;
    bool m_stopping = false;
};
