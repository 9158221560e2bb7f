// The form POST beside the GET, and the marketplace gateway, against small servers on 127.0.0.1:
// the fields arrive as a multipart form, a time-out aborts the request, failures never quote the
// address's query (it carries keys), and the gateway takes absolute http(s) addresses only.

#include "platform/MarketplaceGateway.h"
#include "platform/HttpGet.h"
#include "tests/support/CoreAppEnvironment.h"
#include "tests/support/FakeHttpServer.h"

#include <QCoreApplication>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Registered during static initialisation, so gtest sets this environment up before any test in
// the file runs.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new CoreAppEnvironment);

// Put into the query of every address that is meant to fail; each failure text is then checked for
// not containing it.
const QString kSecret = QStringLiteral("tok-SECRET-42");

// Each test gets a fresh fake server whose handlers run on the server's threads; mutex guards
// everything those handlers share with the test body.
class WebServices : public ::testing::Test {
protected:
    void SetUp() override {
        httplib::Server& s = fake.server();
        // Records the Content-Type and every multipart part under the lock, then answers with a
        // fixed text that the test compares byte for byte.
        s.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            contentType = req.get_header_value("Content-Type");
            // Only multipart parts land in req.files. If a field name is repeated, the later part
            // overwrites the earlier one in the map.
            for (const auto& [name, part] : req.files)
                fields[name] = part.content;
            res.set_content("Y,2,20261214", "text/plain");
        });
        s.Get("/answer", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"orders\":[\"가\"]}", "application/json");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("down", "text/plain");
        });
        // Points back to /answer, so a followed redirect can be recognised by the same body as a
        // direct fetch.
        s.Get("/moved",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/answer"); });
        // Blocks the handler until TearDown sets closing. A request to /slow therefore gets no
        // answer during the test, and only the client's own time-out can end it.
        const auto hold = [this](const httplib::Request&, httplib::Response&) {
            std::unique_lock lock(mutex);
            released.wait(lock, [this] { return closing; });
        };
        s.Get("/slow", hold);
        s.Post("/slow", hold);
        fake.start();
    }
    // Wakes every held handler before fake, the last member, is destroyed, so the server's stop
    // does not meet handlers still waiting on released.
    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            // Set under the lock so that a handler between its predicate check and its wait cannot
            // miss the notify.
            closing = true;
        }
        released.notify_all();
    }
    QString url(const QString& path) const { return fake.baseUrl() + path; }

    std::mutex mutex;
    std::condition_variable released;
    bool closing = false;
    std::string contentType;
    std::map<std::string, std::string> fields;
    FakeHttpServer fake; // last: stops before what its handlers use goes
};

// The empty gukgaa value must still arrive as a part. The &, % and Korean text must arrive
// unescaped.
TEST_F(WebServices, APostSendsItsFieldsAsAMultipartFormAndReadsTheAnswer) {
    const HttpGetReply reply =
        HttpPostForm(QUrl(url(QStringLiteral("form"))),
                     {{QStringLiteral("data"), QStringLiteral("{\"name\":\"김 & 100%\"}")},
                      {QStringLiteral("cuscde"), QStringLiteral("ZQM1")},
                      {QStringLiteral("gukgaa"), QString()}},
                     5000);
    ASSERT_TRUE(reply.ok) << reply.error.toStdString();
    EXPECT_EQ(reply.body, QByteArray("Y,2,20261214"));
    std::lock_guard lock(mutex);
    // rfind at position 0 is a starts-with test, because the header also carries a boundary
    // parameter after the media type.
    EXPECT_EQ(contentType.rfind("multipart/form-data", 0), 0u) << contentType;
    EXPECT_EQ(fields,
              (std::map<std::string, std::string>{
                  {"data", "{\"name\":\"김 & 100%\"}"}, {"cuscde", "ZQM1"}, {"gukgaa", ""}}));
}

// Both calls allow 200 ms against a handler that never answers, so each must report timedOut
// rather than a server status.
TEST_F(WebServices, ATimeOutAbortsEitherRequestAndFailuresNeverQuoteTheQuery) {
    const QUrl slow(url(QStringLiteral("slow?token=")) + kSecret);
    for (const HttpGetReply& reply :
         {HttpGet(slow, {}, 200), HttpPostForm(slow, {{QStringLiteral("a"), kSecret}}, 200)}) {
        EXPECT_FALSE(reply.ok);
        EXPECT_TRUE(reply.timedOut);
        EXPECT_FALSE(reply.error.contains(kSecret));
    }
    // Qt's own error texts quote the address; the query goes out of them.
    const HttpGetReply broken =
        HttpGet(QUrl(url(QStringLiteral("broken?token=")) + kSecret), {}, 5000);
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.status, 500);
    EXPECT_FALSE(broken.error.isEmpty());
    EXPECT_FALSE(broken.error.contains(kSecret)) << broken.error.toStdString();

    // Listens, reads the port, then closes it, which leaves a local port that refuses the POST's
    // connection.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const HttpGetReply refused = HttpPostForm(
        QUrl(QStringLiteral("http://127.0.0.1:%1/x?sessid=%2").arg(port).arg(kSecret)), {}, 5000);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.contains(kSecret)) << refused.error.toStdString();
}

TEST_F(WebServices, TheGatewayFetchesHttpAddressesAndRaisesForOthersAndForFailures) {
    // The /slow entry below can only end because the gateway gives up by itself. The held handler
    // answers nothing until TearDown.
    const MarketplaceGateway gateway(300);
    EXPECT_EQ(gateway.GetResponse(url(QStringLiteral("answer?sign=")) + kSecret),
              QStringLiteral("{\"orders\":[\"가\"]}"));
    EXPECT_EQ(gateway.GetResponse(url(QStringLiteral("moved"))),
              QStringLiteral("{\"orders\":[\"가\"]}"))
        << "redirects are followed";
    // Covers non-http schemes, a relative path, an empty string, a 500 answer and a time-out.
    // Every one must raise MarketplaceError without the token in its text.
    const QString refused[] = {
        QStringLiteral("ftp://127.0.0.1/orders?token=") + kSecret,
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("/api/orders?token=") + kSecret,
        QString(),
        url(QStringLiteral("broken?token=")) + kSecret,
        url(QStringLiteral("slow?token=")) + kSecret,
    };
    for (const QString& request : refused) {
        SCOPED_TRACE(request.toStdString());
        // Any exception other than MarketplaceError escapes the catch and fails the test.
        try {
            gateway.GetResponse(request);
            ADD_FAILURE() << "no error raised";
        } catch (const MarketplaceError& e) {
            EXPECT_FALSE(QString::fromStdString(e.what()).contains(kSecret)) << e.what();
        }
    }
}

} // namespace
