// Prototype: the data server's POST services on GNU libmicrohttpd, one thread per connection.
// The connection's thread reads a request, runs its statement and writes the answer itself: no
// hand-off. MHD tells when a connection starts and closes (MHD_OPTION_NOTIFY_CONNECTION); the
// sessions a connection opened are closed then, and CloseWatch closes them (killing a running
// statement) while the thread is still blocked in MariaDB.
// Usage: mhd_server --config build/var/lab/dataserver.conf --port 23002

#include "bench/lab/LabSessions.h"

#include <microhttpd.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

LabService* service;
CloseWatch* closeWatch;

struct Connection {
    ConnectionSessions sessions;
    int fd = -1;
};

struct Request {
    std::string body;
};

void onConnection(void*, MHD_Connection* c, void** socketContext,
                  MHD_ConnectionNotificationCode code) {
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        auto* conn = new Connection;
        conn->fd = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
        *socketContext = conn;
        closeWatch->watch(
            conn->fd, [conn] { conn->sessions.closeAll(service->sessions, "connection closed"); });
    } else {
        auto* conn = static_cast<Connection*>(*socketContext);
        closeWatch->forget(conn->fd);
        conn->sessions.closeAll(service->sessions, "connection closed");
        delete conn;
    }
}

MHD_Result answer(MHD_Connection* c, unsigned status, const std::string& body) {
    MHD_Response* r = MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()),
                                                      MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(r, "Content-Type", "application/json");
    const MHD_Result ok = MHD_queue_response(c, status, r);
    MHD_destroy_response(r);
    return ok;
}

MHD_Result onRequest(void*, MHD_Connection* c, const char* url, const char* method, const char*,
                     const char* data, size_t* size, void** requestContext) {
    auto* req = static_cast<Request*>(*requestContext);
    if (!req) { // headers only so far
        req = new Request;
        *requestContext = req;
        return MHD_YES;
    }
    if (*size) {
        req->body.append(data, *size);
        *size = 0;
        return MHD_YES;
    }
    constexpr std::string_view prefix = "/Velmorant/";
    const std::string_view path = url;
    if (std::strcmp(method, "POST") != 0 || !path.starts_with(prefix))
        return answer(c, 404, "{\"error\":{\"kind\":\"request\",\"message\":\"unknown path\"}}");
    const std::string_view name = path.substr(prefix.size());
    auto* conn = static_cast<Connection*>(
        MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
    // The descriptor names the connection while it lives: the service binds sessions to it.
    std::string body;
    const int status = service->data.handle(name, req->body, {std::uint64_t(conn->fd) + 1}, body);
    if (status == 200) conn->sessions.noteAnswer(body, name);
    return answer(c, unsigned(status), body);
}

void onCompleted(void*, MHD_Connection*, void** requestContext, MHD_RequestTerminationCode) {
    delete static_cast<Request*>(*requestContext);
    *requestContext = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    LabServer lab(argc, argv);
    const Config& config = lab.config;
    service = &lab.service;
    closeWatch = &lab.watch;
    MHD_Daemon* d = MHD_start_daemon(
        MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL |
            MHD_USE_ERROR_LOG,
        uint16_t(config.port), nullptr, nullptr, &onRequest, nullptr, MHD_OPTION_NOTIFY_CONNECTION,
        &onConnection, nullptr, MHD_OPTION_NOTIFY_COMPLETED, &onCompleted, nullptr,
        MHD_OPTION_CONNECTION_TIMEOUT, 120u,
        // The connection's memory pool is cleared after every request: keep it at the default
        // 32 KiB (a 1 MiB pool made that clearing 30% of the server's time). Bodies do not
        // live in it; they reach onRequest in pieces.
        MHD_OPTION_LISTEN_BACKLOG_SIZE, 256u, MHD_OPTION_END);
    if (!d) {
        std::fprintf(stderr, "mhd_server: cannot listen on port %d\n", config.port);
        return 1;
    }
    std::fprintf(stderr, "mhd_server: listening on %d\n", config.port);
    pause();
    MHD_stop_daemon(d);
}
