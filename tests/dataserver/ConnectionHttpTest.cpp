// The data server's connections at the byte level: requests cut into pieces or sent back to
// back, what happens to a body past the limit, and a shutdown with clients still connected.
#include "HttpTestSupport.h"
#include "tests/support/ExtraDataServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

using nlohmann::json;
using namespace HttpTest;

namespace {

// The JSON body of an open request, logging in with the test environment's user and password.
std::string openBody() {
    return json{{"op", "open"},
                {"user", env().user},
                {"password", env().password},
                {"client", "dataserver-connection-test"}}
        .dump();
}

// The JSON body of an exec request that runs `sql` in the given session.
std::string execBody(const std::string& session, const std::string& sql) {
    return json{{"op", "exec"}, {"session", session}, {"sql", sql}}.dump();
}

// Opens a session on the connection; "" when it could not.
std::string openOn(RawConnection& c) {
    // When the send fails, no reply is read and the empty id goes back. Every caller asserts on
    // it, so the test stops there.
    if (!c.send(dataRequest("Server1", openBody()))) return {};
    const RawConnection::Reply r = c.read();
    EXPECT_EQ(r.status, 200) << r.head << r.body;
    // A non-200 reply both fails the check and returns "". A 200 without a "session" field also
    // gives "" through value's default.
    return r.status == 200 ? r.json.value("session", std::string()) : std::string();
}

std::string firstCell(const RawConnection::Reply& r) {
    // Returns a marker rather than indexing a missing field, so a reply without results fails the
    // comparison with readable text. The indexing below expects at least one result set with a row
    // whose first cell is a string.
    if (!r.json.is_object() || !r.json.contains("results")) return "(no result)";
    return r.json["results"][0]["rows"][0][0].get<std::string>();
}

// Frames `body` in chunked transfer encoding after `head`, which must already end with a
// CRLF-terminated header line and carry no Content-Length. For example, a 12-byte body with chunk
// 5 gives pieces of 5, 5 and 2 bytes, then the zero-size chunk and the final blank line.
std::string chunked(const std::string& head, const std::string& body, std::size_t chunk) {
    std::string out = head + "Transfer-Encoding: chunked\r\n\r\n";
    // substr clamps the last piece to what is left. An empty body writes no data chunk, only the
    // terminating "0\r\n\r\n".
    for (std::size_t at = 0; at < body.size(); at += chunk) {
        const std::string piece = body.substr(at, chunk);
        char size[32];
        // Chunk sizes are written in hex, so a 26-byte piece is announced as "1a".
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        out += size + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Request line and fixed headers without the blank line. Callers add Content-Length or
// Transfer-Encoding and then the CRLF that ends the head.
const std::string kPostHead =
    "POST /Velmorant/Server1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";

// A data request with extra header lines (each ending in CRLF).
std::string withHeaders(const std::string& extra, const std::string& body) {
    // Content-Length counts the body's bytes, so multi-byte UTF-8 in the body is counted per byte.
    return kPostHead + extra + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A connection of the fixture's server with a session open on it.
class DataServerWire : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, so no test body runs without an open session on `c`.
    void SetUp() override {
        ASSERT_TRUE(c.connected());
        session = openOn(c);
        ASSERT_FALSE(session.empty());
    }

    // The next answer is a 200 whose first cell is `cell`.
    void expectCell(const char* cell) {
        const RawConnection::Reply r = c.read();
        ASSERT_EQ(r.status, 200) << r.head << r.body;
        EXPECT_EQ(firstCell(r), cell);
    }

    // Default-constructed, this is the socket to the fixture's server. Each test sends all its
    // requests on this one connection, so the session opened in SetUp stays reachable.
    RawConnection c;
    std::string session;
};

TEST_F(DataServerWire, ARequestInManyWritesIsOneRequest) {
    const std::string body = execBody(session, "select 'pieces' as v");
    const std::string whole = dataRequest("Server1", body);
    // Index just past the blank line that ends the head, which is the first byte of the body. The
    // + 4 skips "\r\n\r\n".
    const std::size_t headEnd = whole.find("\r\n\r\n") + 4;

    struct Case {
        const char* what;
        std::vector<std::string> writes;
    };
    std::vector<std::string> byteByByte;
    for (const char ch : whole)
        byteByByte.emplace_back(1, ch);
    // Each case carries the same request, split into writes in a different way. The server must
    // join the writes and answer exactly once.
    const Case cases[] = {
        {"header and body apart", {whole.substr(0, headEnd), whole.substr(headEnd)}},
        {"cut inside the request line", {whole.substr(0, 7), whole.substr(7)}},
        {"cut inside the blank line",
         {whole.substr(0, headEnd - 2), whole.substr(headEnd - 2, 1), whole.substr(headEnd - 1)}},
        {"byte by byte", byteByByte},
        {"chunked body", {chunked(kPostHead, body, 5)}},
        {"chunked, header and chunks apart",
         [&] {
             // With 9-byte chunks, each full chunk is "9\r\n", nine data bytes and "\r\n", 14
             // bytes in all.
             const std::string all = chunked(kPostHead, body, 9);
             const std::size_t end = all.find("\r\n\r\n") + 4;
             // The 11-byte middle write holds the 3-byte size line and the first 8 data bytes, so
             // the cut falls inside a chunk's data.
             return std::vector<std::string>{all.substr(0, end), all.substr(end, 11),
                                             all.substr(end + 11)};
         }()},
    };
    // Cases run in order on one connection. Bytes left over from one case would be read as the
    // start of the next case's request and spoil its answer.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const std::string& w : k.writes)
            ASSERT_TRUE(c.send(w));
        expectCell("pieces");
    }
}

// The last one also shows that a query after the service's path changes nothing.
TEST_F(DataServerWire, PipelinedRequestsAreAnsweredInOrder) {
    // All five requests go out in a single write. The server must split them and answer them one
    // after another.
    std::string all;
    for (const char* sql : {"select 1", "select 2"})
        all += dataRequest("Server1", execBody(session, sql));
    // The body is JSON cut off after the key. Only this request is refused, and the ones behind it
    // must still be framed correctly.
    all += dataRequest("Server1", "{\"op\":");
    // A GET to an unknown path, with no body.
    all += "GET /Velmorant/nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // The same exec as the others, but with a query string after the service name.
    all += dataRequest("Server1?trace=1", execBody(session, "select 3"));
    ASSERT_TRUE(c.send(all));

    struct Expected {
        int status;
        const char* cell;
    };
    // The order matches the writes above. A null cell means only the status and the JSON shape of
    // the answer are checked.
    const Expected expected[] = {
        {200, "1"}, {200, "2"}, {400, nullptr}, {404, nullptr}, {200, "3"}};
    for (const Expected& e : expected) {
        const RawConnection::Reply r = c.read();
        ASSERT_EQ(r.status, e.status) << r.head << r.body;
        if (e.cell) {
            EXPECT_EQ(firstCell(r), e.cell);
        }
        // Refusals as well as results must come back as JSON objects.
        EXPECT_TRUE(r.json.is_object()) << r.body;
    }
}

TEST_F(DataServerWire, ExpectContinueGetsTheGoAhead) {
    const std::string body = execBody(session, "select 'after continue'");
    // Only the head goes out here; the body is held back until the interim answer arrives.
    ASSERT_TRUE(c.send(kPostHead + "Expect: 100-continue\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n"));
    // The 100 status must come back while the server holds only the head.
    const RawConnection::Reply go = c.read(true);
    ASSERT_EQ(go.status, 100) << go.head;
    ASSERT_TRUE(c.send(body));
    expectCell("after continue");
}

TEST_F(DataServerWire, AnswersKeepTheConnectionUnlessAskedToClose) {
    // The request asks for the connection to be closed after its answer.
    ASSERT_TRUE(c.send(withHeaders("Connection: close\r\n", execBody(session, "select 1"))));
    const RawConnection::Reply r = c.read();
    EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.field("Connection"), "close");
    // After answering, the server ends the socket instead of keeping it open.
    EXPECT_TRUE(c.closedByServer());

    // HTTP/1.0 without keep-alive is one request per connection as well.
    RawConnection old;
    const std::string open = openBody();
    // An HTTP/1.0 request with no Host and no Connection header, on a fresh connection to the
    // fixture's server.
    ASSERT_TRUE(old.send("POST /Velmorant/Server1 HTTP/1.0\r\nContent-Length: " +
                         std::to_string(open.size()) + "\r\n\r\n" + open));
    EXPECT_EQ(old.read().status, 200);
    EXPECT_TRUE(old.closedByServer());
}

TEST(DataServerOwnInstance, BodiesPastTheLimitAreReadPastAndTheConnectionGoesOn) {
    // A server of its own with a 4096-byte body limit, so the fixture's server keeps its settings.
    ExtraDataServer server({"--max_body", "4096"});
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    RawConnection c(server.port());
    const std::string session = openOn(c);
    ASSERT_FALSE(session.empty());
    // A body of more than 100000 bytes, far past the limit.
    const std::string big = execBody(session, "select '" + std::string(100000, 'x') + "'");
    struct Case {
        const char* what;
        std::string request;
    };
    // The same oversized body is framed three ways: by length, in 1000-byte chunks, and as a
    // multipart upload to the Upload path. In each case the server must consume the whole body so
    // that the next request is parsed from its own first byte.
    const Case cases[] = {
        {"with a length", dataRequest("Server1", big)},
        {"chunked", chunked(kPostHead, big, 1000)},
        {"an upload",
         "POST /Velmorant/Upload HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=b\r\n"
         "Content-Length: " +
             std::to_string(big.size()) + "\r\n\r\n" + big},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(c.send(k.request));
        const RawConnection::Reply r = c.read();
        EXPECT_EQ(r.status, 400) << r.head << r.body;
        EXPECT_EQ(r.json["error"]["kind"], "request") << r.body;
        // The same connection, and so the same session, goes on.
        ASSERT_TRUE(c.send(dataRequest("Server1", execBody(session, "select 'still here'"))));
        const RawConnection::Reply next = c.read();
        ASSERT_EQ(next.status, 200) << next.body;
        EXPECT_EQ(firstCell(next), "still here");
    }
    // The refused upload left no temporary file behind.
    for (const auto& e : std::filesystem::recursive_directory_iterator(env().uploadDir))
        EXPECT_EQ(e.path().filename().string().rfind(".upload-", 0), std::string::npos) << e.path();
}

TEST(DataServerOwnInstance, StopsPromptlyWithClientsConnected) {
    // A server of its own, so stopping it leaves the fixture's server running.
    ExtraDataServer server;
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    // One client idle with its session open, one waiting on a long statement, one connected
    // without a request yet.
    RawConnection idle(server.port());
    const std::string idleSession = openOn(idle);
    ASSERT_FALSE(idleSession.empty());
    RawConnection busy(server.port());
    const std::string busySession = openOn(busy);
    ASSERT_FALSE(busySession.empty());
    // The statement runs far longer than the test waits, so it is still running when the server is
    // stopped.
    ASSERT_TRUE(busy.send(dataRequest("Server1", execBody(busySession, "select sleep(120)"))));
    RawConnection silent(server.port());
    ASSERT_TRUE(silent.connected());
    // Counts the processlist entries whose text starts with that statement; a result of 1 means it
    // is running.
    const QString running = QStringLiteral("select count(*) from information_schema.processlist "
                                           "where info like 'select sleep(120)%'");
    // The statement is running before the stop (seen from the fixture's server).
    {
        // The probe uses the fixture's server, whose database is the one the sleeping statement
        // runs on.
        const auto probe = client();
        const std::string s = open(*probe);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            const Answer a = exec(*probe, s, running.toStdString());
            ASSERT_EQ(a.status, 200) << a.raw;
            // The loop polls without pausing, bounded by the 30-second deadline.
            if (a.body["results"][0]["rows"][0][0] == "1") break;
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the statement never ran";
        }
        // The probe's session is closed so that it does not outlive this block.
        post(*probe, "Server1", {{"op", "close"}, {"session", s}});
    }

    // stop() must return 0; on failure the server's log is printed.
    EXPECT_EQ(server.stop(), 0) << server.log().toStdString();
    const QString log = server.log();
    // Two shutdown closes are expected, matching the sessions opened by `idle` and `busy`;
    // `silent` opened none.
    EXPECT_EQ(log.count(QStringLiteral("reason=shutdown")), 2) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral(" stopped\n"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("stopped with idle connections open")))
        << log.toStdString();
    // Every client sees its connection end.
    EXPECT_TRUE(idle.closedByServer());
    EXPECT_TRUE(silent.closedByServer());
    const RawConnection::Reply cut = busy.read();
    // The interrupted request may end without an answer (status 0) or with any error status, but
    // never with a success.
    EXPECT_TRUE(cut.status == 0 || cut.status >= 400) << cut.head;
}

} // namespace
