#include "platform/RemoteConnection.h"

#include "platform/ClashRetry.h"
#include "platform/DataError.h"
#include "platform/DataServerJson.h"

#include <QByteArray>
#include <QUrl>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/read.hpp>
#include <fcntl.h>
#include <locale.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Every statement is one round trip, so the client's own work per request counts next to the
// server's: the request is written straight into a buffer the connection keeps, and the answer
// is read in one pass straight into the ResultSet (platform/DataServerJson.h).

using namespace datajson;

namespace {

std::string utf8(const QString& s) {
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

// ---- The connection ------------------------------------------------------------------------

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

boost::system::error_code socketFailure() {
    if (errno == EAGAIN || errno == EWOULDBLOCK) return asio::error::timed_out;
    return {errno, boost::system::system_category()};
}

// Beast's synchronous read over the connected socket, bare: one recv per read. Asio's own
// blocking calls cannot time out (they wait in poll without limit once the socket's time-out
// fires), so the time-outs are the socket's SO_RCVTIMEO / SO_SNDTIMEO and surface here as
// timed_out.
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
            ec = socketFailure();
            return 0;
        }
    }

    template <class Buffers> std::size_t read_some(const Buffers& buffers) {
        boost::system::error_code ec;
        const std::size_t n = read_some(buffers, ec);
        if (ec) throw boost::system::system_error(ec);
        return n;
    }

private:
    int fd_;
};

// Reads an answer's status, whether the connection stays, and its body into a string the
// connection keeps; header fields are not stored.
class AnswerParser : public http::basic_parser<false> {
public:
    explicit AnswerParser(std::string& body) : body_(body) {
        body_.clear();
        // Result sets are as large as the statement makes them.
        body_limit(std::numeric_limits<std::uint64_t>::max());
    }

    int status() const { return status_; }

private:
    void on_request_impl(http::verb, beast::string_view, beast::string_view, int,
                         boost::system::error_code&) override {}
    void on_response_impl(int code, beast::string_view, int, boost::system::error_code&) override {
        status_ = code;
    }
    void on_field_impl(http::field, beast::string_view, beast::string_view,
                       boost::system::error_code&) override {}
    void on_header_impl(boost::system::error_code&) override {}
    void on_body_init_impl(const boost::optional<std::uint64_t>& length,
                           boost::system::error_code&) override {
        if (length && *length < (std::uint64_t(1) << 31)) body_.reserve(size_t(*length));
    }
    std::size_t on_body_impl(beast::string_view s, boost::system::error_code&) override {
        body_.append(s.data(), s.size());
        return s.size();
    }
    void on_chunk_header_impl(std::uint64_t, beast::string_view,
                              boost::system::error_code&) override {}
    std::size_t on_chunk_body_impl(std::uint64_t, beast::string_view s,
                                   boost::system::error_code&) override {
        body_.append(s.data(), s.size());
        return s.size();
    }
    void on_finish_impl(boost::system::error_code&) override {}

    std::string& body_;
    int status_ = 0;
};

// The one TCP connection a session lives on. The data server ends the session when it closes.
class Wire {
public:
    bool isOpen() const { return socket_.is_open(); }

    // The other end closed or reset the connection since the last answer. Nothing is sent.
    bool closedByPeer() {
        if (!isOpen()) return false;
        pollfd pfd{socket_.native_handle(), POLLIN | POLLRDHUP, 0};
        if (::poll(&pfd, 1, 0) <= 0) return false;
        if (pfd.revents & (POLLRDHUP | POLLHUP | POLLERR)) return true;
        char c;
        return ::recv(pfd.fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }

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

    // Sends header and body in one write and reads the answer's body into body. On a failure
    // the connection is closed; Failure::Read with nothing of the answer read sets nothingRead.
    Failure roundTrip(std::string_view header, std::string_view request, std::string& body,
                      int& status, std::string& why, bool& nothingRead) {
        nothingRead = false;
        if (const auto ec = send(header, request)) {
            why = ec.message();
            close();
            return Failure::Write;
        }
        BlockingStream stream(socket_.native_handle());
        boost::system::error_code ec;
        AnswerParser parser(body);
        http::read(stream, buffer_, parser, ec);
        if (ec) {
            why = ec.message();
            nothingRead = !parser.got_some() && buffer_.size() == 0 &&
                          (ec == asio::error::eof || ec == asio::error::connection_reset ||
                           ec == http::error::end_of_stream);
            close();
            return Failure::Read;
        }
        status = parser.status();
        // A server that refuses the connection (429, 503) or shuts down closes it after this.
        if (!parser.keep_alive()) close();
        return Failure::None;
    }

private:
    boost::system::error_code send(std::string_view header, std::string_view request) {
        iovec iov[2] = {{const_cast<char*>(header.data()), header.size()},
                        {const_cast<char*>(request.data()), request.size()}};
        msghdr msg{};
        msg.msg_iov = iov;
        msg.msg_iovlen = 2;
        while (msg.msg_iovlen > 0) {
            const ssize_t n = ::sendmsg(socket_.native_handle(), &msg, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR) continue;
                return socketFailure();
            }
            // A large request may go out in several writes.
            size_t done = size_t(n);
            while (msg.msg_iovlen > 0 && done >= msg.msg_iov->iov_len) {
                done -= msg.msg_iov->iov_len;
                ++msg.msg_iov;
                --msg.msg_iovlen;
            }
            if (msg.msg_iovlen > 0) {
                msg.msg_iov->iov_base = static_cast<char*>(msg.msg_iov->iov_base) + done;
                msg.msg_iov->iov_len -= done;
            }
        }
        return {};
    }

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

} // namespace

namespace {

void appendParams(std::string& body, const QList<SqlValue>& params) {
    if (params.isEmpty()) return;
    body += R"(,"params":[)";
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (i > 0) body += ',';
        appendParam(body, params[i]);
    }
    body += ']';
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
    std::string host, port;
    // The request line and fields up to the length, which is all that changes per request.
    std::string headerStart;
    std::string session;
    bool tx = false;
    bool locked = false;
    // Work waiting for the session's next request, where the session's server takes it so: a
    // transaction begun but not yet sent, statements whose answers nobody waits for.
    bool sendsAhead = false;
    bool beginPending = false;
    struct Ahead {
        QString sql;
        QList<SqlValue> params;
        bool retryOnDuplicate;
        std::shared_ptr<ExecResult> answer; // where its answer is wanted
    };
    std::vector<Ahead> ahead;
    Observer observer;

    // Kept for the connection's life, so that a request allocates nothing it can do without.
    std::string header;
    std::string body;      // a request on the session
    std::string loginBody; // the open request, built while body waits for the session
    std::string answerBody;
    std::string scratch;
    std::vector<char> stack;

    void parseUri() {
        const QUrl url(uri);
        // The data server speaks plain HTTP only.
        if (!url.isValid() || url.host().isEmpty() || url.scheme() != QLatin1String("http"))
            throw DataError(DataError::Kind::Transport,
                            QStringLiteral("Invalid data server address '%1'").arg(uri));
        host = utf8(url.host());
        port = std::to_string(url.port(80));
        const QString servicePath = url.path(QUrl::FullyEncoded);
        headerStart = "POST " + utf8(servicePath.isEmpty() ? QStringLiteral("/") : servicePath) +
                      " HTTP/1.1\r\nHost: " + (url.port(80) == 80 ? host : host + ':' + port) +
                      "\r\nContent-Type: application/json\r\nContent-Length: ";
    }

    // One persistent connection: the server binds the session to it, so it stays open for as
    // long as the session lives.
    void ensureOpen() {
        if (headerStart.empty()) parseUri();
        if (!wire.isOpen()) wire.open(uri, host, port, connectSeconds, readSeconds);
    }

    // Sends one request; reads what want asks of the answer of a 200 into answer, or raises
    // the server's error.
    void post(const std::string& request, Want want, Answer& answer) {
        ensureOpen();
        header.assign(headerStart);
        appendNumber(header, request.size());
        header += "\r\n\r\n";
        std::string why;
        bool nothingRead = false;
        int status = 0;
        Wire::Failure failure =
            wire.roundTrip(header, request, answerBody, status, why, nothingRead);
        // A kept connection the server has since closed fails on write, or answers the request
        // with its end before a byte of an answer: nothing ran. The repeat goes out on a new
        // connection, where the server no longer knows a session of the old one: onSession
        // then decides whether the session may be reopened.
        if (failure == Wire::Failure::Write || (failure == Wire::Failure::Read && nothingRead)) {
            ensureOpen();
            failure = wire.roundTrip(header, request, answerBody, status, why, nothingRead);
        }
        if (failure != Wire::Failure::None)
            unreachable(uri, failure == Wire::Failure::Write ? "write" : "read", why);
        const bool read =
            readAnswer(answerBody, status == 200 ? want : Want::Error, answer, scratch, stack);
        // A large answer's buffer is not worth keeping for the connection's life.
        if (!read || !answer.isObject)
            throw DataError(DataError::Kind::Transport,
                            QStringLiteral("The data server at %1 answered HTTP %2 with no data")
                                .arg(uri)
                                .arg(status));
        if (status != 200) {
            if (!answer.malformed.isEmpty())
                throw DataError(DataError::Kind::Transport, answer.malformed);
            throw DataError(errorKind(answer.errorKind), answer.errorMessage, answer.errorCode,
                            answer.sqlState);
        }
        if (answer.hasState) {
            tx = answer.tx;
            locked = answer.locked;
        }
        if (!answer.malformed.isEmpty())
            throw DataError(DataError::Kind::Transport, answer.malformed);
    }

    void open() {
        loginBody.assign(R"({"op":"open","user":)");
        appendJson(loginBody, userName);
        loginBody += R"(,"password":)";
        appendJson(loginBody, password);
        loginBody += R"(,"client":)";
        appendJson(loginBody, clientId);
        loginBody += '}';
        Answer answer;
        post(loginBody, Want::Session, answer);
        if (!answer.hasSession)
            throw DataError(DataError::Kind::Transport,
                            QStringLiteral("The data server sent a malformed answer (session)"));
        session = std::move(answer.session);
        sendsAhead = answer.sendsAhead;
        tx = locked = false;
    }

    void forgetSession() {
        session.clear();
        tx = locked = beginPending = false;
        ahead.clear();
    }

    // Starts a request in body: {"op":"<op>" and the caller's fields follow.
    void start(std::string_view op) {
        body.assign(R"({"op":")");
        body += op;
        body += '"';
    }

    // Ends the request in body, from its fields' end on, with the session it runs on.
    void endWithSession(size_t fieldsEnd) {
        body.resize(fieldsEnd);
        body += R"(,"session":)";
        appendJson(body, session);
        body += '}';
    }

    // Runs the request started in body on the session. A session the server dropped while it
    // held nothing is opened again and the request repeated; otherwise the caller learns its
    // work is gone.
    void onSession(Want want, Answer& answer) {
        const size_t fieldsEnd = body.size();
        if (session.empty()) open();
        endWithSession(fieldsEnd);
        try {
            return post(body, want, answer);
        } catch (const DataError& e) {
            if (e.kind() != DataError::Kind::Session) throw;
            const bool heldWork = tx || locked;
            forgetSession();
            if (heldWork) throw;
        }
        open();
        endWithSession(fieldsEnd);
        answer = Answer();
        post(body, want, answer);
    }

    // A large request's or answer's buffer is not worth keeping for the connection's life.
    void trimBuffers() {
        for (std::string* s : {&body, &answerBody, &scratch})
            if (s->capacity() > (1u << 20)) std::string().swap(*s);
    }

    void run(std::string_view op) {
        start(op);
        Answer answer;
        onSession(Want::State, answer);
    }

    // What went with one request ahead of its own work.
    struct Carried {
        bool begin = false;
        std::vector<Ahead> statements;
    };

    // Adds the waiting work to the request in body.
    Carried carry() {
        Carried c;
        if (std::exchange(beginPending, false)) {
            c.begin = true;
            body += R"(,"begin":true)";
        }
        c.statements = std::exchange(ahead, {});
        if (c.statements.empty()) return c;
        body += R"(,"before":[)";
        for (size_t i = 0; i < c.statements.size(); ++i) {
            const Ahead& s = c.statements[i];
            body += i == 0 ? R"({"sql":)" : R"(,{"sql":)";
            appendJson(body, s.sql);
            appendParams(body, s.params);
            if (s.retryOnDuplicate) body += R"(,"retryOnDuplicate":true)";
            body += '}';
        }
        body += ']';
        return c;
    }

    // Sends the request in body with what it carries.
    void sendCarrying(Want want, Answer& answer, const Carried& c) {
        try {
            onSession(want, answer);
        } catch (const DataError&) {
            // The server began the transaction before what failed (a refused begin is ended by
            // the rollback that follows all the same).
            if (c.begin && !session.empty()) tx = true;
            throw;
        }
        for (size_t i = 0; i < c.statements.size(); ++i) {
            ExecResult r;
            if (i < answer.ahead.size()) r = std::move(answer.ahead[i]);
            if (observer) observer(c.statements[i].sql, r);
            if (c.statements[i].answer) *c.statements[i].answer = std::move(r);
        }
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
    d->headerStart.clear();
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
        d->start("close");
        d->endWithSession(d->body.size());
        Answer answer;
        d->post(d->body, Want::State, answer);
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
    // The begin rides on the transaction's first statement. It goes at once where it has an
    // effect of its own: it ends an open transaction and releases table locks. Statements sent
    // ahead go first, as they would have run before it.
    if (d->tx || d->locked || d->beginPending || !d->sendsAhead) {
        d->beginPending = false;
        d->start("begin");
        const Impl::Carried carried = d->carry();
        Answer answer;
        d->sendCarrying(Want::State, answer, carried);
        return;
    }
    d->beginPending = true;
}

void RemoteConnection::commit() {
    // Nothing ran since the begin: there is nothing to commit.
    if (d->ahead.empty() && std::exchange(d->beginPending, false)) return;
    if (d->session.empty())
        throw DataError(DataError::Kind::Usage, QStringLiteral("Commit without a connection"));
    d->start("commit");
    const Impl::Carried carried = d->carry();
    Answer answer;
    d->sendCarrying(Want::State, answer, carried);
}

void RemoteConnection::rollback() {
    // Statements sent ahead never reached the server: there is nothing of theirs to undo.
    d->ahead.clear();
    if (std::exchange(d->beginPending, false)) return;
    if (d->session.empty()) return;
    try {
        d->run("rollback");
    } catch (const DataError& e) {
        // A session the server already closed has rolled back with it.
        if (e.kind() != DataError::Kind::Session) throw;
    }
}

bool RemoteConnection::inTransaction() const {
    return d->tx || d->beginPending;
}

bool RemoteConnection::sessionBroken() const {
    return !d->session.empty() && d->wire.closedByPeer();
}

bool RemoteConnection::holdsLocks() const {
    return d->locked;
}

ExecResult RemoteConnection::execute(const QString& sql, const QList<SqlValue>& params) {
    d->start("exec");
    d->body += R"(,"sql":)";
    appendJson(d->body, sql);
    appendParams(d->body, params);
    const Impl::Carried carried = d->carry();
    Answer answer;
    d->sendCarrying(Want::Results, answer, carried);
    d->trimBuffers();
    if (d->observer) d->observer(sql, answer.result);
    return std::move(answer.result);
}

void RemoteConnection::executeLater(const QString& sql, const QList<SqlValue>& params,
                                    Retry retry) {
    if (inTransaction() && d->sendsAhead) {
        d->ahead.push_back({sql, params, retry == Retry::OnDuplicateKey, nullptr});
        return;
    }
    if (retry == Retry::Never) {
        execute(sql, params);
        return;
    }
    // On its own the statement is its whole unit: a deadlock runs it again as well.
    RunAgainOnClash(*this, [&] { execute(sql, params); });
}

std::shared_ptr<const ExecResult> RemoteConnection::readLater(const QString& sql,
                                                              const QList<SqlValue>& params) {
    if (inTransaction() && d->sendsAhead) {
        auto answer = std::make_shared<ExecResult>();
        d->ahead.push_back({sql, params, false, answer});
        return answer;
    }
    return std::make_shared<const ExecResult>(execute(sql, params));
}

void RemoteConnection::setObserver(Observer observer) {
    d->observer = std::move(observer);
}
