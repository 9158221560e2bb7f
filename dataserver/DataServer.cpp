#include "dataserver/DataServer.h"

#include "dataserver/ConnectionServer.h"
#include "dataserver/Connections.h"
#include "dataserver/DataService.h"
#include "dataserver/FileService.h"
#include "dataserver/JsonText.h"
#include "dataserver/Log.h"
#include "dataserver/SessionManager.h"

#include <httplib.h>

#include <algorithm>

namespace {

constexpr std::string_view dataServices[] = {"Server1", "LockServer", "MainLogin"};

// What the answers' Keep-Alive header tells: the server itself never closes a connection
// between requests (ConnectionServer), so a session's connection lasts as long as its client.
constexpr std::size_t keepAliveRequests = 1000000000;
constexpr time_t keepAliveSeconds = 24 * 3600;

// Live connections the pool takes before it refuses: the rest of its workers stay free to
// answer refusals.
std::size_t connectionRoom(int threads) {
    const std::size_t n = std::size_t(std::max(threads, 1));
    return n > 1 ? n - std::max<std::size_t>(1, n / 16) : 1;
}

void setJson(httplib::Response& res, int status, std::string body) {
    res.status = status;
    res.body = std::move(body);
    res.set_header("Content-Type", "application/json");
}

} // namespace

struct DataServer::Impl {
    Impl(const Config& c, Log& l)
        : config(c), log(l), sessions(c, l), data(c, sessions, l),
          files(c.updateDir, c.uploadDir, l),
          connections(std::size_t(c.clientConnections), connectionRoom(c.threads)),
          http(connections, [this](std::uint64_t id) { sessions.closeConnection(id); }) {
        sessions.setHangUp([this](std::uint64_t id) { connections.hangUp(id); });
    }

    const Config& config;
    Log& log;
    SessionManager sessions;
    DataService data;
    FileService files;
    Connections connections;
    ConnectionServer http;
};

DataServer::DataServer(const Config& config, Log& log) : d(std::make_unique<Impl>(config, log)) {
    httplib::Server& svr = d->http;
    const int threads = config.threads;
    svr.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
    svr.set_tcp_nodelay(true);
    svr.set_keep_alive_max_count(keepAliveRequests);
    svr.set_keep_alive_timeout(keepAliveSeconds);
    svr.set_payload_max_length(config.maxBody);

    for (const std::string_view service : dataServices) {
        const std::string path = "/Velmorant/" + std::string(service);
        svr.Post(path, [this, service](const httplib::Request& req, httplib::Response& res) {
            DataService::Answer a = d->data.handle(
                service, req.body,
                {ConnectionServer::currentConnection(), ConnectionServer::currentSocket()});
            setJson(res, a.status, std::move(a.body));
        });
    }
    svr.Post("/Velmorant/Upload", [this](const httplib::Request& req, httplib::Response& res,
                                         const httplib::ContentReader& reader) {
        d->files.postUpload(req, res, reader);
    });

    // File GETs are matched on the raw target before the library decodes and routes it: the
    // checks must see %2F, %00 and the like as sent.
    svr.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "GET" && req.method != "HEAD")
            return httplib::Server::HandlerResponse::Unhandled;
        const std::string_view target = req.target;
        if (target.starts_with(FileService::updatePrefix))
            d->files.getUpdateFile(target.substr(FileService::updatePrefix.size()), res);
        else if (target.starts_with(FileService::downloadPrefix))
            d->files.getUpload(target.substr(FileService::downloadPrefix.size()), res);
        else
            return httplib::Server::HandlerResponse::Unhandled;
        return httplib::Server::HandlerResponse::Handled;
    });

    // Errors the library raises itself (no route, body too large, a broken request) get the
    // same JSON shape as ours; answers that already carry a body are left alone.
    svr.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty() || res.content_length_ > 0)
                return httplib::Server::HandlerResponse::Unhandled;
            switch (res.status) {
            case 404:
                setJson(res, 404, JsonText::error("request", "unknown path"));
                break;
            case 413:
                setJson(res, 400, JsonText::error("request", "the body is too large"));
                break;
            default:
                if (res.status >= 500)
                    setJson(res, res.status, JsonText::error("server", "internal error"));
                else
                    setJson(res, res.status, JsonText::error("request", "malformed request"));
            }
            return httplib::Server::HandlerResponse::Handled;
        }));

    svr.set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            std::string what = "unknown exception";
            try {
                if (ep) std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            d->log.write("internal error on " + req.method + " " + req.path + ": " + what);
            setJson(res, 500, JsonText::error("server", "internal error"));
        });
}

DataServer::~DataServer() {
    stop();
}

bool DataServer::run() {
    if (!d->http.bind_to_port(d->config.listen, d->config.port)) {
        d->log.write("cannot listen on " + d->config.listen + ":" + std::to_string(d->config.port));
        return false;
    }
    d->http.widenBacklog();
    d->sessions.startReaper();
    const Config& c = d->config;
    d->log.write("listening on " + c.listen + ":" + std::to_string(c.port) + ", database " +
                 c.dbName + " at " +
                 (c.dbSocket.empty() ? c.dbHost + ":" + std::to_string(c.dbPort) : c.dbSocket) +
                 " as " + c.dbUser);
    const bool ok = d->http.listen_after_bind();
    d->sessions.shutdown();
    return ok;
}

void DataServer::stop() {
    // Sessions first, so requests waiting on locks end and the worker pool can drain; then
    // the connections, whose workers would otherwise wait for their clients for ever.
    d->sessions.shutdown();
    d->http.stop();
    d->connections.hangUpAll();
}
