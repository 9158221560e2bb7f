// The data server's HTTP layer, on Boost.Beast over blocking sockets. The only file that
// includes Beast: it is heavy to compile.
#include "dataserver/DataServer.h"

#include "dataserver/Connections.h"
#include "dataserver/DataService.h"
#include "dataserver/FileService.h"
#include "dataserver/JsonText.h"
#include "dataserver/Log.h"
#include "dataserver/SessionManager.h"
#include "dataserver/Sockets.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using error_code = boost::system::error_code;

namespace {

constexpr std::string_view kServicePrefix = "/Velmorant/";
constexpr std::string_view dataServices[] = {"Server1", "LockServer", "MainLogin"};

// A morning's worth of desktops starting together must not see refused connections.
constexpr int kBacklog = 256;
// Once a request has begun, each further read of it may wait this long; between requests a
// connection waits for its client without limit.
constexpr int kRequestReadSeconds = 30;
// Refusals in progress at once; past that a refused connection is closed without an answer.
constexpr int kMaxRefusing = 32;
// Body pieces of uploads, downloads and dropped bodies.
constexpr std::size_t kPieceSize = 64 * 1024;
// The most of a connection's input held at once, read but not yet parsed: a request's header
// (at most 8 KiB, Beast's default) and whatever came after it; bodies leave it in pieces.
constexpr std::size_t kInputLimit = 64 * 1024;

// A connected socket as Beast's synchronous stream: one recv per read, one sendmsg per write
// (header and body gathered). Reads of a request after its first are bounded in time, so a
// client that stops half-way through a request does not hold its thread for ever; arming the
// bound costs a system call, which a request that arrives in one piece never pays.
class SocketStream {
public:
    explicit SocketStream(int fd) : m_fd(fd) {}

    // The next read is the first of a request: it waits without limit.
    void beginRequest() {
        m_readsThisRequest = 0;
        if (m_bounded) {
            Sockets::setReadTimeout(m_fd, 0);
            m_bounded = false;
        }
    }

    template <class Buffers> std::size_t read_some(const Buffers& buffers, error_code& ec) {
        if (m_readsThisRequest++ > 0 && !m_bounded) {
            Sockets::setReadTimeout(m_fd, kRequestReadSeconds);
            m_bounded = true;
        }
        const asio::mutable_buffer b = *asio::buffer_sequence_begin(buffers);
        for (;;) {
            const ssize_t n = ::recv(m_fd, b.data(), b.size(), 0);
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

    template <class Buffers> std::size_t write_some(const Buffers& buffers, error_code& ec) {
        iovec iov[16];
        std::size_t count = 0;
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
        msg.msg_iovlen = count;
        for (;;) {
            const ssize_t n = ::sendmsg(m_fd, &msg, MSG_NOSIGNAL);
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
        error_code ec;
        const std::size_t n = read_some(buffers, ec);
        if (ec) throw boost::system::system_error(ec);
        return n;
    }

    template <class Buffers> std::size_t write_some(const Buffers& buffers) {
        error_code ec;
        const std::size_t n = write_some(buffers, ec);
        if (ec) throw boost::system::system_error(ec);
        return n;
    }

private:
    static error_code failure() {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return asio::error::timed_out;
        return {errno, boost::system::system_category()};
    }

    int m_fd;
    int m_readsThisRequest = 0;
    bool m_bounded = false;
};

// Memory for the header fields of a connection's requests and answers, recycled on its own
// thread: Beast allocates each field of each message, and a connection's messages have the same
// few fields request after request, so after the first few requests none of them calls malloc.
class RecycledBlocks {
public:
    ~RecycledBlocks() {
        for (std::size_t i = 0; i < m_count; ++i)
            ::operator delete(m_free[i].block);
    }

    void* take(std::size_t size) {
        size = rounded(size);
        for (std::size_t i = 0; i < m_count; ++i) {
            if (m_free[i].size != size) continue;
            void* block = m_free[i].block;
            m_free[i] = m_free[--m_count];
            return block;
        }
        return ::operator new(size);
    }

    void give(void* block, std::size_t size) noexcept {
        if (m_count == kKept) {
            ::operator delete(block);
            return;
        }
        m_free[m_count++] = {block, rounded(size)};
    }

    static RecycledBlocks& ofThisThread() {
        thread_local RecycledBlocks blocks;
        return blocks;
    }

private:
    static constexpr std::size_t kKept = 64;
    static std::size_t rounded(std::size_t size) { return (size + 63) & ~std::size_t(63); }

    struct Free {
        void* block;
        std::size_t size;
    };
    Free m_free[kKept];
    std::size_t m_count = 0;
};

template <class T> struct RecycledAllocator {
    using value_type = T;
    using is_always_equal = std::true_type;
    RecycledAllocator() = default;
    template <class U> RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        return static_cast<T*>(RecycledBlocks::ofThisThread().take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        RecycledBlocks::ofThisThread().give(p, n * sizeof(T));
    }
    template <class U> bool operator==(const RecycledAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const RecycledAllocator<U>&) const noexcept { return false; }
};

using Fields = http::basic_fields<RecycledAllocator<char>>;
using RequestParser = http::request_parser<http::buffer_body, RecycledAllocator<char>>;

// What a connection's requests reach.
struct Services {
    const Config& config;
    Log& log;
    DataService& data;
    FileService& files;
};

bool isDataService(std::string_view name) {
    for (const std::string_view s : dataServices)
        if (s == name) return true;
    return false;
}

} // namespace

struct DataServer::Impl {
    Impl(const Config& c, Log& l)
        : config(c), log(l), sessions(c, l), data(c, sessions, l),
          files(c.updateDir, c.uploadDir, l),
          connections(std::size_t(c.clientConnections), std::size_t(std::max(c.threads, 1))) {
        sessions.setHangUp([this](std::uint64_t id) { connections.hangUp(id); });
    }

    void acceptLoop(int listenFd);
    void admit(int fd);
    // Runs body on a thread of its own, counted so that run() waits for it; false when no
    // thread could be had.
    template <class Body> bool spawn(Body body);
    void waitForThreads();

    const Config& config;
    Log& log;
    SessionManager sessions;
    DataService data;
    FileService files;
    Connections connections;

    std::mutex mutex;
    std::condition_variable threadsChanged;
    std::size_t threads = 0; // connection and refusal threads still running
    int refusing = 0;
    int listenFd = -1;
    bool stopping = false;
};

namespace {

// One client connection, served on its own thread from its first request to its end: reads a
// request, runs it, writes the answer, and again. Everything it needs lives as long as it does,
// so a request allocates nothing of its own here.
class Connection {
public:
    Connection(const Services& server, int fd, std::uint64_t id)
        : m_server(server), m_id(id), m_stream(fd), m_buffer(kInputLimit), m_piece(kPieceSize) {
        m_answer.set(http::field::content_type, "application/json");
    }

    void run() {
        while (serveOne()) {
        }
    }

private:
    // False when the connection is to end.
    bool serveOne();
    // Reads the request's body, handing it over piece by piece; false when the connection broke.
    template <class Piece> bool readBody(Piece&& piece);
    // Reads the body into m_body; false when the connection broke. `tooLarge` when it passed
    // the configured limit (the rest was read and dropped).
    bool readBodyWhole(bool& tooLarge);
    bool writeAnswer(int status);
    bool writeJson(int status, std::string_view kind, std::string_view message);
    bool writeReply(Reply& reply, bool head);
    bool route(std::string_view target, http::verb method);

    const Services& m_server;
    std::uint64_t m_id;
    SocketStream m_stream;
    beast::flat_buffer m_buffer;
    std::optional<RequestParser> m_parser;
    http::response<http::string_body, Fields> m_answer;
    std::string m_body;
    std::vector<char> m_piece;
    unsigned m_version = 11;
    bool m_keepAlive = true;
};

bool Connection::serveOne() {
    m_stream.beginRequest();
    m_parser.emplace(); // a parser serves one message
    // Bodies are limited here, piece by piece, so that one too large can be read past and the
    // connection kept. (Beast 1.74 takes boost::none here as a limit of 0.)
    m_parser->body_limit(std::numeric_limits<std::uint64_t>::max());
    error_code ec;
    http::read_header(m_stream, m_buffer, *m_parser, ec);
    if (ec) {
        // The client closed between requests, or its connection broke: the end. A request the
        // parser refused is answered, then the connection ends: nothing after it can be trusted.
        if (ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message) {
            m_version = 11;
            m_keepAlive = false;
            writeJson(400, "request", "malformed request: " + ec.message());
        }
        return false;
    }
    const auto& req = m_parser->get();
    m_version = req.version();
    m_keepAlive = req.keep_alive();
    const std::string_view target(req.target().data(), req.target().size());
    try {
        if (!route(target, req.method())) return false;
    } catch (const std::exception& e) {
        m_server.log.write("internal error on " + std::string(req.method_string()) + " " +
                           std::string(target.substr(0, target.find('?'))) + ": " + e.what());
        m_keepAlive = false; // the request may be half read
        writeJson(500, "server", "internal error");
        return false;
    }
    return m_keepAlive;
}

bool Connection::route(std::string_view target, http::verb method) {
    // The services are routed on the path alone: a query after it changes nothing.
    const std::string_view path = target.substr(0, target.find('?'));
    if (method == http::verb::post && path.starts_with(kServicePrefix) &&
        isDataService(path.substr(kServicePrefix.size()))) {
        bool tooLarge = false;
        if (!readBodyWhole(tooLarge)) return false;
        if (tooLarge) return writeJson(400, "request", "the body is too large");
        const int status = m_server.data.handle(path.substr(kServicePrefix.size()), m_body, {m_id},
                                                m_answer.body());
        return writeAnswer(status);
    }
    if (method == http::verb::post && path == FileService::uploadPath) {
        const auto& req = m_parser->get();
        const auto type = req[http::field::content_type];
        std::unique_ptr<FileService::Upload> upload =
            m_server.files.startUpload(std::string_view(type.data(), type.size()));
        std::uint64_t total = 0;
        const std::uint64_t limit = m_server.config.maxBody;
        if (!readBody([&](std::string_view piece) {
                total += piece.size();
                if (total <= limit) upload->feed(piece);
            }))
            return false;
        if (total > limit) {
            upload.reset(); // its temporary file goes with it
            return writeJson(400, "request", "the body is too large");
        }
        Reply reply = upload->finish();
        return writeReply(reply, false);
    }
    // File paths are matched on the raw target: the checks must see %2F, %00 and the like as
    // they were sent.
    if (method == http::verb::get || method == http::verb::head) {
        std::optional<Reply> reply;
        if (target.starts_with(FileService::updatePrefix))
            reply = m_server.files.getUpdateFile(target.substr(FileService::updatePrefix.size()));
        else if (target.starts_with(FileService::downloadPrefix))
            reply = m_server.files.getUpload(target.substr(FileService::downloadPrefix.size()));
        if (reply) {
            if (!readBody([](std::string_view) {})) return false;
            return writeReply(*reply, method == http::verb::head);
        }
    }
    if (method == http::verb::delete_ && target.starts_with(FileService::downloadPrefix)) {
        if (!readBody([](std::string_view) {})) return false;
        const auto token = m_parser->get()[beast::string_view(FileService::discardHeader.data(),
                                                              FileService::discardHeader.size())];
        Reply reply =
            m_server.files.discardUpload(target.substr(FileService::downloadPrefix.size()),
                                         std::string_view(token.data(), token.size()));
        return writeReply(reply, false);
    }
    // A known path asked with the wrong method is as unknown as any other.
    if (!readBody([](std::string_view) {})) return false;
    return writeJson(404, "request", "unknown path");
}

template <class Piece> bool Connection::readBody(Piece&& piece) {
    auto& parser = *m_parser;
    if (parser.is_done()) return true;
    const auto expect = parser.get()[http::field::expect];
    if (beast::iequals(expect, "100-continue")) {
        http::response<http::empty_body> go(http::status::continue_, m_version);
        error_code ec;
        http::write(m_stream, go, ec);
        if (ec) return false;
    }
    while (!parser.is_done()) {
        auto& body = parser.get().body();
        body.data = m_piece.data();
        body.size = m_piece.size();
        error_code ec;
        http::read(m_stream, m_buffer, parser, ec);
        if (ec == http::error::need_buffer) ec = {};
        if (ec) return false;
        const std::size_t got = m_piece.size() - body.size;
        if (got > 0) piece(std::string_view(m_piece.data(), got));
    }
    return true;
}

bool Connection::readBodyWhole(bool& tooLarge) {
    m_body.clear();
    const std::size_t limit = m_server.config.maxBody;
    tooLarge = false;
    return readBody([&](std::string_view piece) {
        if (tooLarge) return;
        if (m_body.size() + piece.size() > limit) {
            tooLarge = true;
            return;
        }
        m_body.append(piece);
    });
}

bool Connection::writeAnswer(int status) {
    m_answer.result(unsigned(status));
    m_answer.version(m_version);
    m_answer.keep_alive(m_keepAlive);
    m_answer.content_length(m_answer.body().size());
    error_code ec;
    http::write(m_stream, m_answer, ec);
    return !ec;
}

bool Connection::writeJson(int status, std::string_view kind, std::string_view message) {
    m_answer.body().clear();
    JsonText::appendError(m_answer.body(), kind, message);
    return writeAnswer(status);
}

bool Connection::writeReply(Reply& reply, bool head) {
    const bool isFile = reply.file.valid();
    if (head) {
        // The header of the answer a GET would have had, without its body.
        http::response<http::empty_body> res(http::status(reply.status), m_version);
        res.set(http::field::content_type,
                isFile ? "application/octet-stream" : "application/json");
        res.keep_alive(m_keepAlive);
        res.content_length(isFile ? reply.fileSize : reply.body.size());
        error_code ec;
        http::write(m_stream, res, ec);
        return !ec;
    }
    if (!isFile) {
        m_answer.body() = std::move(reply.body);
        return writeAnswer(reply.status);
    }
    // The header goes out with the file's first piece.
    http::response<http::buffer_body> res(http::status::ok, m_version);
    res.set(http::field::content_type, "application/octet-stream");
    res.keep_alive(m_keepAlive);
    res.content_length(reply.fileSize);
    http::response_serializer<http::buffer_body> serializer(res);
    std::uint64_t sent = 0;
    do {
        const std::size_t want =
            std::size_t(std::min<std::uint64_t>(m_piece.size(), reply.fileSize - sent));
        ssize_t n = 0;
        if (want > 0) {
            do {
                n = ::pread(reply.file.get(), m_piece.data(), want, off_t(sent));
            } while (n < 0 && errno == EINTR);
            // The file shrank or broke: the answer cannot be whole, so the connection is cut
            // short and the client sees it.
            if (n <= 0) return false;
        }
        sent += std::uint64_t(n);
        res.body().data = n > 0 ? m_piece.data() : nullptr;
        res.body().size = std::size_t(n);
        res.body().more = sent < reply.fileSize;
        error_code ec;
        http::write(m_stream, serializer, ec);
        if (ec == http::error::need_buffer) ec = {};
        if (ec) return false;
    } while (sent < reply.fileSize);
    return true;
}

} // namespace

template <class Body> bool DataServer::Impl::spawn(Body body) {
    {
        std::lock_guard lock(mutex);
        ++threads;
    }
    try {
        std::thread([this, body = std::move(body)]() mutable {
            body();
            // The last this thread does with the server: run() may return right after.
            std::lock_guard lock(mutex);
            --threads;
            threadsChanged.notify_all();
        }).detach();
        return true;
    } catch (const std::system_error&) {
        std::lock_guard lock(mutex);
        --threads;
        return false;
    }
}

void DataServer::Impl::waitForThreads() {
    std::unique_lock lock(mutex);
    threadsChanged.wait(lock, [this] { return threads == 0; });
}

void DataServer::Impl::admit(int fd) {
    Sockets::tune(fd);
    const std::string peer = Sockets::peerAddress(fd);
    const Connections::Ticket ticket = connections.admit(fd, peer);
    if (ticket.admission == Connections::Admission::Admitted) {
        const std::uint64_t id = ticket.id;
        const bool started = spawn([this, fd, id] {
            sessions.watchConnection(id, fd);
            {
                const Services services{config, log, data, files};
                Connection connection(services, fd, id);
                connection.run();
            }
            sessions.forgetConnection(id);
            connections.remove(id);
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
            // Its sessions end with it, rolled back and unlocked before the close is logged.
            sessions.closeConnection(id);
        });
        if (!started) {
            log.write("no thread for a connection from " + peer);
            connections.remove(id);
            ::close(fd);
        }
        return;
    }
    if (ticket.admission == Connections::Admission::Stopping) {
        ::close(fd);
        return;
    }
    {
        std::lock_guard lock(mutex);
        if (refusing >= kMaxRefusing) {
            ::close(fd);
            return;
        }
        ++refusing;
    }
    const bool started = spawn([this, fd, peer, admission = ticket.admission] {
        if (admission == Connections::Admission::ClientFull)
            Sockets::refuse(fd, 429, "Too Many Requests",
                            "too many connections from " + peer + ": at most " +
                                std::to_string(connections.perClient()) + " per client");
        else
            Sockets::refuse(fd, 503, "Service Unavailable",
                            "the data server has no room for another connection");
        ::close(fd);
        std::lock_guard lock(mutex);
        --refusing;
    });
    if (!started) {
        ::close(fd);
        std::lock_guard lock(mutex);
        --refusing;
    }
}

void DataServer::Impl::acceptLoop(int fd) {
    for (;;) {
        const int client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            admit(client);
            continue;
        }
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
            break;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            // Out of descriptors or memory for now: connections that end will free some.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            break;
        default:
            log.write(std::string("accept failed: ") + std::strerror(errno));
            return;
        }
    }
}

DataServer::DataServer(const Config& config, Log& log) : d(std::make_unique<Impl>(config, log)) {}

DataServer::~DataServer() {
    stop();
}

bool DataServer::run() {
    const Config& c = d->config;
    const int fd = Sockets::listenOn(c.listen, c.port, kBacklog);
    if (fd < 0) {
        d->log.write("cannot listen on " + c.listen + ":" + std::to_string(c.port));
        return false;
    }
    {
        std::lock_guard lock(d->mutex);
        if (d->stopping) {
            ::close(fd);
            return true;
        }
        d->listenFd = fd;
    }
    d->sessions.startReaper();
    d->log.write("listening on " + c.listen + ":" + std::to_string(c.port) + ", database " +
                 c.dbName + " at " +
                 (c.dbSocket.empty() ? c.dbHost + ":" + std::to_string(c.dbPort) : c.dbSocket) +
                 " as " + c.dbUser);
    d->acceptLoop(fd);
    {
        std::lock_guard lock(d->mutex);
        d->listenFd = -1;
    }
    ::close(fd);
    // Every connection has been hung up (stop()); their threads end once their requests do.
    d->sessions.shutdown();
    d->connections.hangUpAll();
    d->waitForThreads();
    return true;
}

void DataServer::stop() {
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
        // Wakes the accept loop; run() closes the socket.
        if (d->listenFd >= 0) ::shutdown(d->listenFd, SHUT_RDWR);
    }
    // Sessions first, so requests waiting on locks end; then the connections, whose threads
    // would otherwise wait for their clients for ever.
    d->sessions.shutdown();
    d->connections.hangUpAll();
}
