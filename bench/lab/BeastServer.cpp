// Prototype: the data server's POST services on Boost.Beast (header-only, over Boost.Asio),
// one thread per connection with blocking reads and writes. The thread owns its connection's
// whole life: it reads a request, runs the statement and writes the answer (header and body in
// one gathered write) itself, and learns of the close from its own read; CloseWatch covers a
// close while the thread is blocked in MariaDB. Buffers live as long as the connection.
// Usage: beast_server --config build/var/lab/dataserver.conf --port 23003

#include "bench/lab/LabSessions.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <optional>
#include <thread>

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {

void serve(LabService& svc, CloseWatch& watch, tcp::socket sock) {
    sock.set_option(tcp::no_delay(true));
    ConnectionSessions sessions;
    const int fd = sock.native_handle();
    static std::atomic<std::uint64_t> connections{0};
    const DataService::ClientConnection from{++connections};
    watch.watch(fd, [&svc, &sessions] { sessions.closeAll(svc.sessions, "connection closed"); });
    boost::beast::flat_buffer buffer(64 * 1024);
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> res;
    res.version(11);
    res.set(http::field::content_type, "application/json");
    constexpr std::string_view prefix = "/Velmorant/";
    for (;;) {
        boost::system::error_code ec;
        parser.emplace(); // Beast's parsers serve one message each
        parser->body_limit(256 * 1024 * 1024);
        http::read(sock, buffer, *parser, ec);
        if (ec) break; // the client closed (or sent garbage): the connection ends here
        http::request<http::string_body>& req = parser->get();
        const std::string_view target(req.target().data(), req.target().size());
        if (req.method() == http::verb::post && target.starts_with(prefix)) {
            const std::string_view name = target.substr(prefix.size());
            const int status = svc.data.handle(name, req.body(), from, res.body());
            if (status == 200) sessions.noteAnswer(res.body(), name);
            res.result(unsigned(status));
        } else {
            res.result(http::status::not_found);
            res.body() = R"({"error":{"kind":"request","message":"unknown path"}})";
        }
        res.keep_alive(req.keep_alive());
        res.prepare_payload();
        http::write(sock, res, ec);
        if (ec || !res.keep_alive()) break;
    }
    watch.forget(fd);
    sessions.closeAll(svc.sessions, "connection closed");
    boost::system::error_code ignored;
    sock.shutdown(tcp::socket::shutdown_both, ignored);
}

} // namespace

int main(int argc, char** argv) {
    LabServer lab(argc, argv);
    const Config& config = lab.config;
    asio::io_context io;
    tcp::acceptor acceptor(io, {asio::ip::make_address(config.listen), uint16_t(config.port)});
    acceptor.listen(256);
    std::fprintf(stderr, "beast_server: listening on %d\n", config.port);
    for (;;) {
        tcp::socket sock(io);
        acceptor.accept(sock);
        std::thread(serve, std::ref(lab.service), std::ref(lab.watch), std::move(sock)).detach();
    }
}
