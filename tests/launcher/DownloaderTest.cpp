// The downloader's contract against a small server on 127.0.0.1: progress from 0 to 100 with
// halves to even and 100 at the end of every transfer, the failures that must reach the caller,
// the read time-out, and a window that keeps running while a transfer waits.

#include "LauncherTestSupport.h"
#include "launcher/IdHTTPProgress.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Collects the Progress() value seen at each change notification, in arrival order, so a test can
// check the whole sequence once the transfer returns.
struct Recorded {
    std::vector<int> values;
};

// Hooks the change callback so that every notification appends http.Progress() to r.values and
// also checks that the sender is this same downloader. Both objects are captured by reference, so
// they must outlive every download that can fire the callback.
void record(TIdHTTPProgress& http, Recorded& r) {
    http.SetOnChange([&http, &r](QObject* sender) {
        EXPECT_EQ(sender, &http);
        r.values.push_back(http.Progress());
    });
}

// Builds a body whose bytes cycle through 'a' to 'z' (byte 27 is 'b'), so a shifted, repeated or
// dropped chunk changes the content and fails the byte-for-byte comparison.
QByteArray pattern(int size) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>('a' + i % 26);
    return b;
}

} // namespace

// Each case is count/total × 100, rounded half to even: 1/8 = 12.5 → 12, 3/8 = 37.5 → 38, 5/8 =
// 62.5 → 62, 3/200 = 1.5 → 2, 5/200 = 2.5 → 2, 7/200 = 3.5 → 4, 199/200 = 99.5 → 100. A count
// above the total clamps to 100, and a zero total or a negative count gives 0.
TEST(ProgressPercent, RoundsHalvesToEvenAndStaysWithinZeroToHundred) {
    struct Case {
        qint64 count, total;
        int expected;
    };
    const Case cases[] = {
        {0, 100, 0},     {1, 8, 12},      {3, 8, 38}, {5, 8, 62},  {1, 200, 0},     {3, 200, 2},
        {5, 200, 2},     {7, 200, 4},     {1, 3, 33}, {2, 3, 67},  {199, 200, 100}, {397, 400, 99},
        {200, 200, 100}, {300, 200, 100}, {10, 0, 0}, {-1, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressPercent(c.count, c.total), c.expected) << c.count << "/" << c.total;
}

// A fresh downloader starts with a 30000 ms read time-out and progress 0, before any transfer has
// reported anything.
TEST(TIdHTTPProgress, ReadsWithThirtySecondsTimeOut) {
    TIdHTTPProgress http;
    EXPECT_EQ(http.ReadTimeoutMs(), 30000);
    EXPECT_EQ(http.Progress(), 0);
}

// A 3 MiB body with an announced length is sent in pieces of at most 64 KiB, so the client sees
// many partial reads and the bar has room for values strictly between 0 and 100.
TEST(TIdHTTPProgress, AnnouncedLengthMovesTheBarFromZeroToHundred) {
    const QByteArray body = pattern(3 * 1024 * 1024);
    FakeHttpServer fake;
    fake.server().Get("/file", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(static_cast<size_t>(body.size()), "application/octet-stream",
                                 [&](size_t offset, size_t length, httplib::DataSink& sink) {
                                     // The provider may be asked for more than 64 KiB at once;
                                     // writing only n bytes keeps each step small.
                                     const size_t n = std::min<size_t>(length, 64 * 1024);
                                     sink.write(body.constData() + offset, n);
                                     return true;
                                 });
    });
    fake.start();
    QTemporaryDir dir;
    TIdHTTPProgress http;
    Recorded r;
    record(http, r);
    // The destination sits in folders that do not exist yet, so the download must create the
    // missing parents before it writes the file.
    const QString dest = dir.path() + QStringLiteral("/sub/folder/file.bin");
    http.DownloadFile(fake.baseUrl() + "file", dest);

    EXPECT_EQ(ReadAll(dest), body);
    // At least three values are needed: the first 0, one in between and the final 100. is_sorted
    // also requires that the bar never moves backwards.
    ASSERT_GE(r.values.size(), 3u);
    EXPECT_EQ(r.values.front(), 0);
    EXPECT_EQ(r.values.back(), 100);
    EXPECT_TRUE(std::is_sorted(r.values.begin(), r.values.end()));
    EXPECT_TRUE(
        std::any_of(r.values.begin(), r.values.end(), [](int v) { return v > 0 && v < 100; }));
}

// A chunked reply carries no Content-Length, so there is no total to divide by. The bar reports 0
// and then 100 at the end, with no notification in between.
TEST(TIdHTTPProgress, WithoutALengthTheBarWaitsForTheEnd) {
    FakeHttpServer fake;
    fake.server().Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            // Six 50000-byte chunks go out before offset reaches 300000, and done() then ends the
            // body, so the file must hold exactly 300000 bytes.
            if (offset >= 300000) {
                sink.done();
                return true;
            }
            const std::string part(50000, 'z');
            sink.write(part.data(), part.size());
            return true;
        });
    });
    fake.start();
    QTemporaryDir dir;
    TIdHTTPProgress http;
    Recorded r;
    record(http, r);
    http.DownloadFile(fake.baseUrl() + "chunked", dir.path() + "/f");
    EXPECT_EQ(ReadAll(dir.path() + "/f").size(), 300000);
    EXPECT_EQ(r.values, (std::vector<int>{0, 100}));
}

// Both server-side failures must surface as DownloadError: status 0 for a body that stops short
// and the HTTP code for an error reply. In each case the bar still has to finish at 100, so the
// window is not left at a partial value.
TEST(TIdHTTPProgress, FailuresReachTheCallerAndStillEndAtHundred) {
    struct Case {
        const char* name;
        const char* path;
        int status;
    };
    FakeHttpServer fake;
    fake.server().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(100000, "text/plain",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     // Only 40000 of the announced 100000 bytes go out, so the
                                     // client sees a body shorter than its length.
                                     if (offset > 0) return false; // the connection drops
                                     sink.write(std::string(40000, 'c').data(), 40000);
                                     return true;
                                 });
    });
    fake.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no", "text/plain");
    });
    fake.start();
    const Case cases[] = {
        {"cut halfway", "cut", 0},
        {"not found", "missing", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        TIdHTTPProgress http;
        Recorded r;
        record(http, r);
        try {
            http.DownloadFile(fake.baseUrl() + c.path, dir.path() + "/f");
            ADD_FAILURE() << "no error";
        } catch (const DownloadError& e) {
            EXPECT_EQ(e.status(), c.status);
        }
        ASSERT_FALSE(r.values.empty());
        EXPECT_EQ(r.values.back(), 100);
    }
    // A refused connection on a port with no listener must also throw DownloadError.
    TIdHTTPProgress http;
    EXPECT_THROW(http.DownloadFile(QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort()),
                                   QDir::tempPath() + "/launcher-test-unreached"),
                 DownloadError);
}

// The server sends five bytes and then stays silent. With the read time-out lowered, the download
// must throw after about that long, while a 20 ms QTimer on the same thread keeps counting ticks,
// which can only happen if the wait processes events.
TEST(TIdHTTPProgress, ATransferThatStallsTimesOutWhileTheWindowKeepsRunning) {
    std::atomic<bool> release{false};
    std::atomic<bool> stalledToTheEnd{false};
    FakeHttpServer fake;
    fake.server().Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "text/plain",
                                 [&](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) {
                                         sink.write("first", 5);
                                         return true;
                                     }
                                     // Silent until the test is done; the bound only keeps a
                                     // fault from hanging the run.
                                     for (int i = 0; i < 1500 && !release; ++i)
                                         std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                     // True only if the 1500 × 20 ms (30 s) bound ran out before
                                     // release, which means the client never gave up while the
                                     // test was running.
                                     stalledToTheEnd = !release;
                                     return false;
                                 });
    });
    fake.start();
    QTemporaryDir dir;
    TIdHTTPProgress http;
    // 400 ms instead of the 30000 default keeps the test short; the elapsed check below allows 50
    // ms of slack (350) for timer granularity.
    http.SetReadTimeoutMs(400);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(http.DownloadFile(fake.baseUrl() + "stall", dir.path() + "/f"), DownloadError);
    // The download gave up while the server still stalled, and not before its time-out.
    EXPECT_FALSE(stalledToTheEnd);
    EXPECT_GE(clock.elapsed(), 350);
    // Lets the stalled provider return, so the server is not held up for up to 30 s when fake is
    // destroyed.
    release = true;
    EXPECT_GT(ticks, 0); // events ran during the wait
}

// /moved answers with a redirect to /here, and the saved file must hold the target's body.
// FetchSmall returns a body that fits its limit ("arrived" is 7 bytes, limit 100) and throws
// DownloadError when the body exceeds it (7 > 3).
TEST(TIdHTTPProgress, FollowsRedirectsAndFetchesSmallAnswers) {
    FakeHttpServer fake;
    fake.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/here");
    });
    fake.server().Get("/here", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("arrived", "text/plain");
    });
    fake.start();
    QTemporaryDir dir;
    TIdHTTPProgress http;
    http.DownloadFile(fake.baseUrl() + "moved", dir.path() + "/f");
    EXPECT_EQ(ReadAll(dir.path() + "/f"), "arrived");
    EXPECT_EQ(http.FetchSmall(fake.baseUrl() + "here", 100), "arrived");
    EXPECT_THROW(http.FetchSmall(fake.baseUrl() + "here", 3), DownloadError);
}
