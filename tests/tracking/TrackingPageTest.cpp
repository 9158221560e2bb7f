// The carrier's page inside the tracking screen, from a fake carrier on 127.0.0.1: the number
// travels percent-encoded, the page's text shows, and a page that fails leaves the panel blank.

#include "tests/support/ClientEnvironment.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/tracking/TrackingTestSupport.h"
#include "tracking/TrackingPageView.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <mutex>

namespace {

// The browser shares its graphics context with the windows; that must be said before the
// application exists.
class PageEnvironment : public ClientEnvironment {
public:
    void SetUp() override {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        // The attribute is set first and the base set-up runs second, because the base set-up is
        // where the application comes into being.
        ClientEnvironment::SetUp();
    }
};

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PageEnvironment);

const QString kCus = QStringLiteral("ZTC0071");
// The dash, '#' and blank make the page address show which characters get percent-encoded.
const QString kWaybill = QStringLiteral("ZTR-A#1 2");

// toPlainText answers through a callback on the event loop. qWaitFor spins that loop for up to 30
// s, and a timeout gives a marker text so that the comparison fails with a readable value.
QString plainText(QWebEngineView* view) {
    QString text;
    bool done = false;
    view->page()->toPlainText([&](const QString& t) {
        text = t;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 30000)) return QStringLiteral("<no answer>");
    return text;
}

class TrackingPageTest : public TrackingScreenTest {
protected:
    void SetUp() override {
        TrackingScreenTest::SetUp();
        TrackingRows::addCustomer(kCus, QStringLiteral("ZTA0071"));
        TrackingRows::addWaybill(kWaybill, kCus, QStringLiteral("20261201"));
        // The handler runs on the fake server's own thread, so targets is written under the mutex.
        // req.target keeps the query still encoded, while the page body names only req.path,
        // without the query.
        carrier.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                targets << QString::fromStdString(req.target);
            }
            res.set_content("<html><body><p>Carrier page for " + req.path + "</p></body></html>",
                            "text/html; charset=utf-8");
        });
        carrier.start();
    }
    // The carrier's page prefix as the main window reads it at start.
    void useCarrier(const QString& prefix) {
        // The window reads the prefix from J114 at start. Because that start has already happened,
        // the test also sets gWEBURL directly from what was stored.
        exec(QStringLiteral("INSERT INTO J114 (TAKCDE, WEBURL) VALUES ('Z9', ?)"), {prefix});
        gWEBURL = rows(QStringLiteral("SELECT WEBURL FROM J114 WHERE TAKCDE = 'Z9'")).value(0);
    }
    QStringList requested() {
        // This returns a copy taken under the lock, so the test thread never reads the list while
        // the server thread appends to it.
        const std::lock_guard<std::mutex> lock(mutex);
        return targets;
    }

    FakeHttpServer carrier;
    std::mutex mutex;
    QStringList targets;
};

} // namespace

TEST_F(TrackingPageTest, TheNumberTravelsEncodedAndThePageShows) {
    useCarrier(carrier.baseUrl() + QStringLiteral("track?no="));
    TfLI5126& f = open();
    // The browser view is created by the first lookup, not when the screen opens.
    EXPECT_EQ(f.WebBrowser1->view(), nullptr) << "no browser before the first page";
    lookUp(kWaybill);
    ASSERT_EQ(f.RecordEdit(QStringLiteral("DUNCDE"))->text(), kWaybill);
    ASSERT_NE(f.WebBrowser1->view(), nullptr);
    // The spy is made after the lookup but before any wait, so the pageLoaded signal, which is
    // emitted from the event loop, cannot be missed. Its first argument is true when the load
    // succeeded.
    QSignalSpy loaded(f.WebBrowser1, &TrackingPageView::pageLoaded);
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_TRUE(loaded.first().first().toBool());
    // '#' becomes %23 and the blank becomes %20, while the dash stays as it is.
    EXPECT_EQ(f.WebBrowser1->requestedUrl().toString(QUrl::FullyEncoded),
              carrier.baseUrl() + QStringLiteral("track?no=ZTR-A%231%202"));
    EXPECT_TRUE(requested().contains(QStringLiteral("/track?no=ZTR-A%231%202")))
        << requested().join(u',').toStdString();
    // The shown text ends at /track because the fake page names the path without the query.
    EXPECT_EQ(plainText(f.WebBrowser1->view()), QStringLiteral("Carrier page for /track"));
}

TEST_F(TrackingPageTest, APageThatFailsLeavesThePanelBlank) {
    // A port nobody listens on.
    QTcpServer probe;
    // Binding to port 0 lets the system pick a free port. Closing the probe right away leaves
    // nobody listening there, so the load is refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    useCarrier(QStringLiteral("http://127.0.0.1:%1/track?no=").arg(port));
    TfLI5126& f = open();
    lookUp(kWaybill);
    ASSERT_NE(f.WebBrowser1->view(), nullptr);
    QSignalSpy loaded(f.WebBrowser1, &TrackingPageView::pageLoaded);
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_FALSE(loaded.first().first().toBool());
    // QTRY keeps polling, because the panel may only turn blank after pageLoaded(false) has been
    // emitted.
    QTRY_COMPARE_WITH_TIMEOUT(plainText(f.WebBrowser1->view()), QString(), 30000);

    // Without a carrier prefix nothing is asked for.
    gWEBURL.clear();
    lookUp(kWaybill);
    // The earlier request went to the closed port, not to the fake carrier. An empty list
    // therefore means that this lookup sent nothing either.
    EXPECT_TRUE(f.WebBrowser1->requestedUrl().isEmpty());
    EXPECT_TRUE(requested().isEmpty());
}
