#include "platform/RemoteConnection.h"

#include "platform/DataError.h"

#include <QByteArray>
#include <QUrl>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>

using json = nlohmann::json;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

std::string utf8(const QString& s) {
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

QString qstr(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

json paramJson(const SqlValue& v) {
    switch (v.type()) {
    case SqlValue::Type::Null:
        return {{"type", "null"}};
    case SqlValue::Type::Text:
        return {{"type", "text"}, {"value", utf8(v.text())}};
    case SqlValue::Type::Integer:
        return {{"type", "int"}, {"value", v.integer()}};
    case SqlValue::Type::Decimal:
        return {{"type", "decimal"}, {"value", utf8(v.text())}};
    case SqlValue::Type::Float:
        return {{"type", "float"}, {"value", v.floating()}};
    case SqlValue::Type::DateTime:
        return {{"type", "datetime"}, {"value", utf8(v.text())}};
    }
    return {{"type", "null"}};
}

ResultSet::ColumnType columnType(const std::string& t) {
    using CT = ResultSet::ColumnType;
    if (t == "int") return CT::Int;
    if (t == "decimal") return CT::Decimal;
    if (t == "float") return CT::Float;
    if (t == "date") return CT::Date;
    if (t == "datetime") return CT::DateTime;
    if (t == "time") return CT::Time;
    if (t == "binary") return CT::Binary;
    return CT::Text;
}

DataError::Kind errorKind(const std::string& k) {
    using K = DataError::Kind;
    if (k == "login") return K::Login;
    if (k == "session") return K::Session;
    if (k == "statement") return K::Statement;
    if (k == "server") return K::Server;
    return K::Request;
}

[[noreturn]] void unreachable(const QString& uri, const char* step, const std::string& why) {
    throw DataError(DataError::Kind::Transport,
                    QStringLiteral("The data server at %1 cannot be reached (%2: %3)")
                        .arg(uri, QLatin1String(step), qstr(why)));
}

timeval timeoutOf(int seconds) {
    timeval tv{};
    tv.tv_sec = std::max(seconds, 0);
    return tv;
}

// Beast's synchronous read and write over the connected socket, bare: one sendmsg per request
// (header and body gathered) and one recv per read. Asio's own blocking calls cannot time out
// (they wait in poll without limit once the socket's time-out fires), so the time-outs are the
// socket's SO_RCVTIMEO / SO_SNDTIMEO and surface here as timed_out.
class BlockingStream {
public:
    explicit BlockingStream(int fd) : fd_(fd) {}

    template <class Buffers>
    std::size_t read_some(const Buffers& buffers, boost::system::error_code& ec) {
        const asio::mutable_buffer b = *asio::buffer_sequence_begin(buffers);
        for (;;) {
            const ssize_t n = ::recv(fd_, b.data(), b.size(), 0);
            if (n > 0) {
                ec = {};
                return std::size_t(n);
            }
            if (n == 0) {
                ec = asio::error::eof;
                return 0;
            }
            if (errno == EINTR) continue;
            ec = failure();
            return 0;
        }
    }

    template <class Buffers>
    std::size_t write_some(const Buffers& buffers, boost::system::error_code& ec) {
        iovec iov[16];
        int count = 0;
        for (auto it = asio::buffer_sequence_begin(buffers);
             it != asio::buffer_sequence_end(buffers) && count < 16; ++it) {
            const asio::const_buffer b = *it;
            if (b.size() == 0) continue;
            iov[count].iov_base = const_cast<void*>(b.data());
            iov[count].iov_len = b.size();
            ++count;
        }
        msghdr msg{};
        msg.msg_iov = iov;
        msg.msg_iovlen = size_t(count);
        for (;;) {
            const ssize_t n = ::sendmsg(fd_, &msg, MSG_NOSIGNAL);
            if (n >= 0) {
                ec = {};
                return std::size_t(n);
            }
            if (errno == EINTR) continue;
            ec = failure();
            return 0;
        }
    }

    template <class Buffers> std::size_t read_some(const Buffers& buffers) {
        boost::system::error_code ec;
        const std::size_t n = read_some(buffers, ec);
        if (ec) throw boost::system::system_error(ec);
        return n;
    }

    template <class Buffers> std::size_t write_some(const Buffers& buffers) {
        boost::system::error_code ec;
        const std::size_t n = write_some(buffers, ec);
        if (ec) throw boost::system::system_error(ec);
        return n;
    }

private:
    static boost::system::error_code failure() {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return asio::error::timed_out;
        return {errno, boost::system::system_category()};
    }

    int fd_;
};

// The one TCP connection a session lives on. The data server ends the session when it closes.
class Wire {
public:
    bool isOpen() const { return socket_.is_open(); }

    void close() {
        boost::system::error_code ignored;
        socket_.close(ignored);
        buffer_.clear();
    }

    void open(const QString& uri, const std::string& host, const std::string& port,
              int connectSeconds, int readSeconds) {
        close();
        tcp::resolver resolver(io_);
        boost::system::error_code ec;
        const auto endpoints = resolver.resolve(host, port, ec);
        if (ec) unreachable(uri, "resolve", ec.message());
        for (const auto& entry : endpoints) {
            ec = connectTo(entry.endpoint(), connectSeconds);
            if (!ec) break;
            close();
        }
        if (ec) unreachable(uri, "connect", ec.message());
        const int fd = socket_.native_handle();
        // Keep-alive probes hold the connection open through firewalls that forget quiet ones,
        // and find a server that went away within about 30 s, as the server does for us.
        const int on = 1, idle = 10, interval = 5, count = 4;
        const unsigned userTimeoutMs = 30000;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
        ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
        ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
        ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
        ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeoutMs, sizeof userTimeoutMs);
        setReadTimeout(readSeconds);
    }

    // Bounds each read and write; 0 waits without limit. Applies to the open connection too.
    void setReadTimeout(int seconds) {
        if (!isOpen()) return;
        const timeval tv = timeoutOf(seconds);
        ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    }

    enum class Failure { None, Write, Read };

    // Sends the request in one write and reads the answer into response. On a failure the
    // connection is closed; Failure::Read with nothing of the answer read sets nothingRead.
    Failure roundTrip(const http::request<http::string_body>& request,
                      http::response<http::string_body>& response, std::string& why,
                      bool& nothingRead) {
        BlockingStream stream(socket_.native_handle());
        boost::system::error_code ec;
        nothingRead = false;
        http::write(stream, request, ec);
        if (ec) {
            why = ec.message();
            close();
            return Failure::Write;
        }
        http::response_parser<http::string_body> parser;
        // Result sets are as large as the statement makes them.
        parser.body_limit(std::numeric_limits<std::uint64_t>::max());
        http::read(stream, buffer_, parser, ec);
        if (ec) {
            why = ec.message();
            nothingRead = !parser.got_some() && buffer_.size() == 0 &&
                          (ec == asio::error::eof || ec == asio::error::connection_reset ||
                           ec == http::error::end_of_stream);
            close();
            return Failure::Read;
        }
        response = parser.release();
        // A server that refuses the connection (429, 503) or shuts down closes it after this.
        if (!response.keep_alive()) close();
        return Failure::None;
    }

private:
    boost::system::error_code connectTo(const tcp::endpoint& endpoint, int seconds) {
        boost::system::error_code ec;
        socket_.open(endpoint.protocol(), ec);
        if (ec) return ec;
        const int fd = socket_.native_handle();
        const int flags = ::fcntl(fd, F_GETFL);
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        if (::connect(fd, endpoint.data(), endpoint.size()) != 0) {
            if (errno != EINPROGRESS) return {errno, boost::system::system_category()};
            pollfd pfd{fd, POLLOUT, 0};
            int ready;
            do {
                ready = ::poll(&pfd, 1, seconds > 0 ? seconds * 1000 : -1);
            } while (ready < 0 && errno == EINTR);
            if (ready == 0) return asio::error::timed_out;
            if (ready < 0) return {errno, boost::system::system_category()};
            int error = 0;
            socklen_t len = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
            if (error != 0) return {error, boost::system::system_category()};
        }
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        return {};
    }

    asio::io_context io_;
    tcp::socket socket_{io_};
    beast::flat_buffer buffer_;
};

ResultSet readResultSet(const json& r) {
    ResultSet rs;
    for (const auto& c : r.at("columns")) {
        rs.columnNames.append(qstr(c.at("name").get_ref<const std::string&>()));
        rs.columnTypes.append(columnType(c.value("type", std::string("text"))));
    }
    const auto& rows = r.at("rows");
    const size_t cols = size_t(rs.columnCount());
    rs.rowCount = int(rows.size());
    rs.cells.reserve(rows.size() * cols);
    rs.nulls.reserve(rows.size() * cols);
    for (const auto& row : rows) {
        if (row.size() != cols)
            throw DataError(DataError::Kind::Transport,
                            QStringLiteral("The data server sent a row of the wrong width"));
        for (const auto& v : row) {
            if (v.is_null()) {
                rs.cells.emplace_back();
                rs.nulls.push_back(true);
            } else {
                rs.cells.push_back(qstr(v.get_ref<const std::string&>()));
                rs.nulls.push_back(false);
            }
        }
    }
    return rs;
}

} // namespace

struct RemoteConnection::Impl {
    QString uri;
    QString userName;
    QString password;
    QString clientId;
    int connectSeconds = 10;
    int readSeconds = 600;

    Wire wire;
    std::string host, port, target;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
    std::string session;
    bool tx = false;
    bool locked = false;

    void parseUri() {
        const QUrl url(uri);
        // The data server speaks plain HTTP only.
        if (!url.isValid() || url.host().isEmpty() || url.scheme() != QLatin1String("http"))
            throw DataError(DataError::Kind::Transport,
                            QStringLiteral("Invalid data server address '%1'").arg(uri));
        host = utf8(url.host());
        port = std::to_string(url.port(80));
        const QString servicePath = url.path(QUrl::FullyEncoded);
        target = utf8(servicePath.isEmpty() ? QStringLiteral("/") : servicePath);
        request = {};
        request.method(http::verb::post);
        request.target(target);
        request.version(11);
        request.set(http::field::host, url.port(80) == 80 ? host : host + ':' + port);
        request.set(http::field::content_type, "application/json");
    }

    // One persistent connection: the server binds the session to it, so it stays open for as
    // long as the session lives.
    void ensureOpen() {
        if (target.empty()) parseUri();
        if (!wire.isOpen()) wire.open(uri, host, port, connectSeconds, readSeconds);
    }

    // Sends one request; answers the decoded body of a 200 or raises the server's error.
    json post(const json& body) {
        ensureOpen();
        request.body() = body.dump();
        request.prepare_payload();
        std::string why;
        bool nothingRead = false;
        Wire::Failure failure = wire.roundTrip(request, response, why, nothingRead);
        // A kept connection the server has since closed fails on write, or answers the request
        // with its end before a byte of an answer: nothing ran. The repeat goes out on a new
        // connection, where the server no longer knows a session of the old one: onSession
        // then decides whether the session may be reopened.
        if (failure == Wire::Failure::Write || (failure == Wire::Failure::Read && nothingRead)) {
            ensureOpen();
            failure = wire.roundTrip(request, response, why, nothingRead);
        }
        if (failure != Wire::Failure::None)
            unreachable(uri, failure == Wire::Failure::Write ? "write" : "read", why);
        json answer = json::parse(response.body(), nullptr, false);
        const int status = int(response.result_int());
        if (answer.is_discarded() || !answer.is_object())
            throw DataError(DataError::Kind::Transport,
                            QStringLiteral("The data server at %1 answered HTTP %2 with no data")
                                .arg(uri)
                                .arg(status));
        if (status != 200) {
            const json e = answer.value("error", json::object());
            throw DataError(errorKind(e.value("kind", std::string())),
                            qstr(e.value("message", std::string("HTTP error"))), e.value("code", 0),
                            qstr(e.value("sqlstate", std::string())));
        }
        if (auto st = answer.find("state"); st != answer.end() && st->is_object()) {
            tx = st->value("tx", false);
            locked = st->value("locked", false);
        }
        return answer;
    }

    void open() {
        const json answer = post({{"op", "open"},
                                  {"user", utf8(userName)},
                                  {"password", utf8(password)},
                                  {"client", utf8(clientId)}});
        session = answer.at("session").get<std::string>();
        tx = locked = false;
    }

    void forgetSession() {
        session.clear();
        tx = locked = false;
    }

    // Runs a request on the session. A session the server dropped while it held nothing is
    // opened again and the request repeated; otherwise the caller learns its work is gone.
    json onSession(json body) {
        if (session.empty()) open();
        body["session"] = session;
        try {
            return post(body);
        } catch (const DataError& e) {
            if (e.kind() != DataError::Kind::Session) throw;
            const bool heldWork = tx || locked;
            forgetSession();
            if (heldWork) throw;
        }
        open();
        body["session"] = session;
        return post(body);
    }
};

RemoteConnection::RemoteConnection() : d(std::make_unique<Impl>()) {}

RemoteConnection::~RemoteConnection() {
    disconnect();
}

void RemoteConnection::setServerUri(const QString& uri) {
    if (uri == d->uri) return;
    disconnect();
    d->uri = uri;
    d->wire.close();
    d->target.clear();
}

const QString& RemoteConnection::serverUri() const {
    return d->uri;
}

void RemoteConnection::setUserName(const QString& name) {
    d->userName = name;
}

const QString& RemoteConnection::userName() const {
    return d->userName;
}

void RemoteConnection::setPassword(const QString& password) {
    d->password = password;
}

void RemoteConnection::setClientId(const QString& id) {
    d->clientId = id;
}

const QString& RemoteConnection::clientId() const {
    return d->clientId;
}

void RemoteConnection::setTimeouts(int connectSeconds, int readSeconds) {
    d->connectSeconds = connectSeconds;
    d->readSeconds = readSeconds;
    // Applied to the open connection: dropping it would end the session with it.
    d->wire.setReadTimeout(readSeconds);
}

void RemoteConnection::connect() {
    if (!d->session.empty()) return;
    d->open();
}

void RemoteConnection::disconnect() {
    if (d->session.empty()) return;
    try {
        d->post({{"op", "close"}, {"session", d->session}});
    } catch (...) {
        // The server closes a session whose connection is gone by itself.
    }
    d->forgetSession();
    // Without a session the connection would only keep one of the server's workers.
    d->wire.close();
}

bool RemoteConnection::isConnected() const {
    return !d->session.empty();
}

void RemoteConnection::beginTransaction() {
    d->onSession({{"op", "begin"}});
}

void RemoteConnection::commit() {
    if (d->session.empty())
        throw DataError(DataError::Kind::Usage, QStringLiteral("Commit without a connection"));
    d->onSession({{"op", "commit"}});
}

void RemoteConnection::rollback() {
    if (d->session.empty()) return;
    try {
        d->onSession({{"op", "rollback"}});
    } catch (const DataError& e) {
        // A session the server already closed has rolled back with it.
        if (e.kind() != DataError::Kind::Session) throw;
    }
}

bool RemoteConnection::inTransaction() const {
    return d->tx;
}

bool RemoteConnection::holdsLocks() const {
    return d->locked;
}

ExecResult RemoteConnection::execute(const QString& sql, const QList<SqlValue>& params) {
    json body = {{"op", "exec"}, {"sql", utf8(sql)}};
    if (!params.isEmpty()) {
        json list = json::array();
        for (const SqlValue& p : params)
            list.push_back(paramJson(p));
        body["params"] = std::move(list);
    }
    const json answer = d->onSession(std::move(body));

    ExecResult result;
    try {
        if (auto rs = answer.find("results"); rs != answer.end())
            for (const auto& r : *rs)
                result.resultSets.push_back(readResultSet(r));
        result.rowsAffected = answer.value("affected", qint64(0));
        result.lastInsertId = answer.value("insertId", qint64(0));
    } catch (const json::exception& e) {
        throw DataError(DataError::Kind::Transport,
                        QStringLiteral("The data server sent a malformed answer (%1)")
                            .arg(QString::fromUtf8(e.what())));
    }
    return result;
}
