#pragma once

#include <string>

// The plain socket work around the HTTP layer: listening, tuning a client's connection, and
// turning away one the server has no room for.
namespace Sockets {

// A listening socket on host:port with the given backlog, or -1 (errno set).
int listenOn(const std::string& host, int port, int backlog);

// Keep-alive probes, a bound on unacknowledged data, a bound on writes, and Nagle off.
void tune(int fd);

// The peer's address alone (no port): every connection from one machine counts against the
// same limit.
std::string peerAddress(int fd);

// Bounds each read of fd to `seconds` (0: no bound).
void setReadTimeout(int fd, int seconds);

// Answers whatever the client sends first with a JSON refusal and lets it go; does not close fd.
void refuse(int fd, int status, const char* reason, const std::string& message);

} // namespace Sockets
