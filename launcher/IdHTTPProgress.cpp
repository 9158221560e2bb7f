/*
 * Downloads over HTTP or HTTPS with cpp-httplib on a worker thread while a local QEventLoop keeps
 * the caller's thread running. The worker computes the progress itself and queues HTTPWorkBegin
 * and HTTPWork calls back to the object's thread; those update FProgress and fire FOnChange.
 * DownloadFile and FetchSmall both go through transfer with a sink: the first writes into a file
 * with progress, the second gathers a capped body in memory. Abort sets a flag and stops the
 * running client through m_stopRunning. When the loop ends, transfer turns the outcome into a
 * DownloadError, checking abort, sink refusal, status, network error and length in that order.
 */
#include "launcher/IdHTTPProgress.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <httplib.h>

#include <thread>

int ProgressPercent(qint64 count, qint64 total) {
    // An unknown or empty total shows 0.
    if (total <= 0 || count <= 0) return 0;
    if (count >= total) return 100;
    // Whole-number arithmetic: no rounding error decides a half.
    const qint64 scaled = count * 100;
    qint64 q = scaled / total;
    const qint64 twiceRest = (scaled % total) * 2;
    // Rounds half to even: 1 of 8 is 12.5, with q 12 and twiceRest 8 equal to total, so it stays
    // 12; 3 of 8 is 37.5 and becomes 38.
    if (twiceRest > total || (twiceRest == total && q % 2 == 1)) ++q;
    return static_cast<int>(q);
}

TIdHTTPProgress::TIdHTTPProgress(QObject* owner) : QObject(owner) {}

TIdHTTPProgress::~TIdHTTPProgress() = default;

void TIdHTTPProgress::SetProgress(int Value) {
    FProgress = Value;
    if (FOnChange) FOnChange(this);
}

void TIdHTTPProgress::HTTPWorkBegin(qint64 AWorkCountMax) {
    FBytesToTransfer = AWorkCountMax;
}

void TIdHTTPProgress::HTTPWork(qint64 AWorkCount) {
    if (FBytesToTransfer == 0) return; // no length announced: the bar waits for the end
    const int p = ProgressPercent(AWorkCount, FBytesToTransfer);
    // FOnChange fires only when the whole percent actually changes.
    if (p != FProgress) SetProgress(p);
}

void TIdHTTPProgress::HTTPWorkEnd() {
    // Cleared so that stray HTTPWork calls before the next HTTPWorkBegin do nothing.
    FBytesToTransfer = 0;
    // transfer calls this before it checks for failure, so the bar reaches 100 even when a
    // DownloadError follows.
    SetProgress(100);
}

void TIdHTTPProgress::Abort() {
    m_abort = true;
    // m_stopRunning is set only while a transfer runs; otherwise only the flag is set, and the
    // next transfer clears it at its start.
    if (m_stopRunning) m_stopRunning();
}

void TIdHTTPProgress::DownloadFile(const QString& aFileUrl, const QString& aDestinationFile) {
    SetProgress(0);
    FBytesToTransfer = 0;
    const QFileInfo info(aDestinationFile);
    if (!QDir().mkpath(info.absolutePath()))
        throw DownloadError(QStringLiteral("cannot create the folder %1").arg(info.absolutePath()));
    QFile file(aDestinationFile);
    // An existing file is emptied before the request goes out, so after a failure it holds only
    // the bytes that arrived.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DownloadError(
            QStringLiteral("cannot write %1: %2").arg(aDestinationFile, file.errorString()));
    bool writeFailed = false;
    try {
        transfer(
            aFileUrl,
            [&](const char* data, size_t size) {
                // A short write refuses the chunk, which stops the transfer; the catch below then
                // reports the file's own error text instead of the generic refusal.
                if (file.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
                    writeFailed = true;
                    return false;
                }
                return true;
            },
            true);
    } catch (...) {
        file.close();
        if (writeFailed)
            throw DownloadError(
                QStringLiteral("cannot write %1: %2").arg(aDestinationFile, file.errorString()));
        // Other failures pass on unchanged once the file is closed.
        throw;
    }
    // QFile buffers its writes, so a disk error can first show here.
    if (!file.flush()) {
        file.close();
        throw DownloadError(QStringLiteral("cannot write %1").arg(aDestinationFile));
    }
    file.close();
}

QByteArray TIdHTTPProgress::FetchSmall(const QString& url, qint64 maxBytes) {
    QByteArray body;
    transfer(
        url,
        [&](const char* data, size_t size) {
            // With maxBytes 1000, a body of 900 bytes and a chunk of 200, the chunk is refused and
            // transfer throws "the answer could not be kept".
            if (body.size() + static_cast<qint64>(size) > maxBytes) return false;
            body.append(data, static_cast<qsizetype>(size));
            return true;
        },
        false);
    return body;
}

namespace {

// What the transfer thread hands back.
struct Outcome {
    httplib::Error error = httplib::Error::Success;
    int status = 0;
    qint64 announced = -1; // Content-Length, -1 when none
    qint64 received = 0;
    // Set only when the sink refused a chunk while no Abort was pending.
    bool sinkRefused = false;
};

QString errorText(httplib::Error e) {
    switch (e) {
    case httplib::Error::Connection:
        return QStringLiteral("cannot connect");
    case httplib::Error::Read:
        return QStringLiteral("the transfer was cut or timed out");
    case httplib::Error::Write:
        return QStringLiteral("the request could not be sent");
    case httplib::Error::ExceedRedirectCount:
        return QStringLiteral("too many redirects");
    case httplib::Error::Canceled:
        return QStringLiteral("the transfer was stopped");
    case httplib::Error::SSLConnection:
    case httplib::Error::SSLLoadingCerts:
    case httplib::Error::SSLServerVerification:
        return QStringLiteral("the secure connection failed");
    default:
        // Any other error uses httplib's own wording.
        return QString::fromStdString(httplib::to_string(e));
    }
}

} // namespace

void TIdHTTPProgress::transfer(const QString& url, const Sink& sink, bool withProgress) {
    const QUrl u(url);
    // Only http and https addresses with a host are accepted.
    if (!u.isValid() || u.host().isEmpty() ||
        (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
        throw DownloadError(QStringLiteral("not a download address: %1").arg(url));
    const int port = u.port(u.scheme() == QLatin1String("https") ? 443 : 80);
    // httplib takes the scheme, host and port as the client base, and the encoded path and query
    // separately for each request.
    const std::string base =
        (u.scheme() + QStringLiteral("://") + u.host() + ':' + QString::number(port)).toStdString();
    QString target = u.path(QUrl::FullyEncoded);
    if (target.isEmpty()) target = QStringLiteral("/");
    if (u.hasQuery()) target += '?' + u.query(QUrl::FullyEncoded);
    const std::string path = target.toStdString();

    // Shared, so the stop callback and the worker hold the same client.
    auto client = std::make_shared<httplib::Client>(base);
    client->set_follow_location(true);
    // The one timeout is used for connecting, reading and writing alike.
    client->set_connection_timeout(std::chrono::milliseconds(m_readTimeoutMs));
    client->set_read_timeout(std::chrono::milliseconds(m_readTimeoutMs));
    client->set_write_timeout(std::chrono::milliseconds(m_readTimeoutMs));
    m_abort = false;
    m_stopRunning = [client] { client->stop(); };

    QEventLoop loop;
    Outcome out;
    // The worker captures the locals by reference; they stay valid because worker.join() runs
    // before transfer returns.
    std::thread worker([&, client] {
        const httplib::Headers headers = {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
        int lastPercent = -1;
        httplib::Result res = client->Get(
            path, headers,
            [&](const httplib::Response& r) {
                out.status = r.status;
                // Any status other than 200 cancels the body, but the status is kept for the error
                // thrown later.
                if (r.status != 200 || m_abort) return false;
                if (r.has_header("Content-Length")) {
                    try {
                        // A Content-Length that cannot be parsed counts as none.
                        out.announced = std::stoll(r.get_header_value("Content-Length"));
                    } catch (const std::exception&) {
                        out.announced = -1;
                    }
                }
                if (withProgress) {
                    // 0 tells HTTPWorkBegin that the length is unknown.
                    const qint64 max = out.announced > 0 ? out.announced : 0;
                    QMetaObject::invokeMethod(
                        this, [this, max] { HTTPWorkBegin(max); }, Qt::QueuedConnection);
                }
                return true;
            },
            [&](const char* data, size_t size) {
                if (m_abort || !sink(data, size)) {
                    // Keeps a refusal by the sink apart from a stop caused by Abort.
                    out.sinkRefused = !m_abort;
                    return false;
                }
                out.received += static_cast<qint64>(size);
                // Only a changed percent is handed over: the window needs no more.
                if (withProgress && out.announced > 0) {
                    const int p = ProgressPercent(out.received, out.announced);
                    if (p != lastPercent) {
                        lastPercent = p;
                        const qint64 count = out.received;
                        QMetaObject::invokeMethod(
                            this, [this, count] { HTTPWork(count); }, Qt::QueuedConnection);
                    }
                }
                return true;
            });
        out.error = res.error();
        // When there is no response at all, status stays at the value set by the header callback,
        // 0 if that never ran.
        if (res) out.status = res->status;
        // Queued after every progress call, so the loop ends once they have all run.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // Runs the queued progress calls and keeps the window responsive until the worker queues quit.
    loop.exec();
    worker.join();
    // Cleared so that a later Abort does not touch the finished client.
    m_stopRunning = nullptr;
    if (withProgress) HTTPWorkEnd();

    if (m_abort) throw DownloadError(QStringLiteral("the transfer was stopped"));
    if (out.sinkRefused)
        throw DownloadError(QStringLiteral("the answer could not be kept"), out.status);
    if (out.status != 0 && out.status != 200)
        throw DownloadError(QStringLiteral("the server answered %1").arg(out.status), out.status);
    if (out.error != httplib::Error::Success) throw DownloadError(errorText(out.error));
    // With 1000 bytes announced and 600 received this throws "the transfer was cut after 600 of
    // 1000 bytes".
    if (out.announced >= 0 && out.received != out.announced)
        throw DownloadError(QStringLiteral("the transfer was cut after %1 of %2 bytes")
                                .arg(out.received)
                                .arg(out.announced));
}
