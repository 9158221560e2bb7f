/*
 * Carries out GET, HEAD, DELETE, a GET streamed into a file and a multipart POST, each by giving
 * exchange a lambda that starts the request on exchange's own QNetworkAccessManager. exchange
 * waits in a local QEventLoop under a single-shot timer, can hand arriving bytes to a sink, and
 * builds the HttpGetReply with the address's query and user part kept out of any error text. Every
 * request is built by uncached.
 */
#include "platform/HttpGet.h"

#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The address as it may appear in a log: no query, no user or password.
QString loggable(const QUrl& url) {
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

// Qt's error texts quote the whole address; the query goes out of them.
QString withoutAddress(QString text, const QUrl& url) {
    const QString safe = loggable(url);
    // Whichever of these spellings Qt's text quotes is replaced by the loggable one; an empty
    // spelling is skipped so only real address text is touched.
    for (const QString& form :
         {url.toString(), url.toDisplayString(), QString::fromUtf8(url.toEncoded())})
        if (!form.isEmpty()) text.replace(form, safe);
    return text;
}

// Every request goes to the server itself: no cache on the way may answer it or keep it.
QNetworkRequest uncached(const QUrl& url) {
    QNetworkRequest request(url);
    // AlwaysNetwork bypasses Qt's local cache, the false save attribute keeps the answer out of
    // it, and the no-cache header asks caches on the way to revalidate with the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    return request;
}

// Sends the request that start() makes and waits for its answer in a local event loop. sink,
// when given, takes the answer's bytes as they arrive (the body then stays empty) and answers
// false when it cannot keep them, which ends the request.
HttpGetReply exchange(const QUrl& url, int timeoutMs,
                      const std::function<QNetworkReply*(QNetworkAccessManager&)>& start,
                      const std::function<bool(const QByteArray&)>& sink = {}) {
    HttpGetReply out;
    // A relative or hostless address fails here, before any request starts, with only its loggable
    // form in the error.
    if (!url.isValid() || url.host().isEmpty()) {
        out.error = QStringLiteral("no valid address: ") + loggable(url);
        return out;
    }
    QNetworkAccessManager manager;
    // Declared after the manager, so the reply is deleted first, while the manager that made it
    // still exists.
    const std::unique_ptr<QNetworkReply> reply(start(manager));

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // abort() makes the reply emit finished, which quits the loop; timedOut is set first so the
    // error below names the time-out.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        out.timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    bool sinkFailed = false;
    // Status 0 means no headers yet, so early bytes are passed on; a known non-2xx status leaves
    // the bytes in the reply, where they end up in body as the server's error text.
    const auto drain = [&] {
        if (!sink || sinkFailed || !reply->isOpen()) return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 0 && (status < 200 || status > 299)) return; // an error answer stays out
        if (!sink(reply->readAll())) {
            sinkFailed = true;
            reply->abort();
        }
    };
    if (sink) QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, drain);
    timer.start(timeoutMs);
    // A reply already finished before the connect above would never emit finished again, so the
    // loop runs only while it is open.
    if (!reply->isFinished()) loop.exec();
    timer.stop();
    // Picks up bytes that arrived after the last readyRead, or all of them when the loop was
    // skipped.
    drain();

    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // After an abort the reply is closed and body stays empty; with a sink a 2xx answer was
    // already read out, so body holds only an error answer.
    if (reply->isOpen()) out.body = reply->readAll();
    // Time-out and sink failure are checked before the reply's error because both end in abort(),
    // whose cancel error would hide the cause.
    if (out.timedOut) {
        out.error = QStringLiteral("no answer within %1 ms").arg(timeoutMs);
    } else if (sinkFailed) {
        out.error = QStringLiteral("the answer could not be written");
    } else if (reply->error() != QNetworkReply::NoError) {
        out.error = withoutAddress(reply->errorString(), url);
    } else {
        out.ok = true;
    }
    return out;
}

} // namespace

namespace {

QNetworkRequest withHeaders(const QUrl& url, const HttpHeaders& headers) {
    QNetworkRequest request = uncached(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

} // namespace

HttpGetReply HttpGet(const QUrl& url, const HttpHeaders& headers, int timeoutMs) {
    return exchange(url, timeoutMs, [&](QNetworkAccessManager& manager) {
        return manager.get(withHeaders(url, headers));
    });
}

HttpGetReply HttpDelete(const QUrl& url, const HttpHeaders& headers, int timeoutMs) {
    return exchange(url, timeoutMs, [&](QNetworkAccessManager& manager) {
        return manager.deleteResource(withHeaders(url, headers));
    });
}

HttpGetReply HttpHead(const QUrl& url, int timeoutMs) {
    return exchange(url, timeoutMs,
                    [&](QNetworkAccessManager& manager) { return manager.head(uncached(url)); });
}

HttpGetReply HttpGetToFile(const QUrl& url, const QString& target, int timeoutMs) {
    QSaveFile file(target);
    // Opened before any request, so an unwritable target costs no network traffic.
    if (!file.open(QIODevice::WriteOnly)) {
        HttpGetReply out;
        out.error = file.errorString();
        return out;
    }
    HttpGetReply out = exchange(
        url, timeoutMs, [&](QNetworkAccessManager& manager) { return manager.get(uncached(url)); },
        [&](const QByteArray& bytes) { return file.write(bytes) == bytes.size(); });
    if (!out.ok) {
        file.cancelWriting();
        return out;
    }
    // Commit moves the finished temporary file over target; if that fails the whole download
    // counts as failed.
    if (!file.commit()) {
        out.ok = false;
        out.error = file.errorString();
    }
    return out;
}

QUrl HttpPathUrl(const QUrl& base, const QStringList& segments) {
    QByteArray path;
    for (const QString& segment : segments)
        path += '/' + QUrl::toPercentEncoding(segment);
    QUrl url(base);
    url.setQuery(QString());
    url.setFragment(QString());
    url.setPath(QString::fromLatin1(path), QUrl::StrictMode);
    return url;
}

HttpGetReply HttpPostForm(const QUrl& url, const HttpFormFields& fields, int timeoutMs,
                          const HttpFormFile* file) {
    // Once sent, the form lives as long as the reply that reads it.
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setHeader(QNetworkRequest::ContentTypeHeader,
                       QStringLiteral("text/plain; charset=utf-8"));
        part.setBody(value.toUtf8());
        form->append(part);
    }
    if (file) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + file->field.toUtf8() +
                                                     "\"; filename=\"" +
                                                     QUrl::toPercentEncoding(file->fileName) + '"');
        part.setHeader(QNetworkRequest::ContentTypeHeader,
                       QByteArrayLiteral("application/octet-stream"));
        if (file->path.isEmpty()) {
            part.setBody(file->content);
        } else {
            // Read as it goes out, so a large file never sits in memory whole.
            auto* source = new QFile(file->path, form.get());
            if (!source->open(QIODevice::ReadOnly)) {
                HttpGetReply out;
                out.error = source->errorString();
                return out;
            }
            part.setBodyDevice(source);
        }
        form->append(part);
    }
    return exchange(url, timeoutMs, [&](QNetworkAccessManager& manager) {
        QNetworkReply* reply = manager.post(uncached(url), form.get());
        // The reply takes over the form; when exchange rejects the address this lambda never runs
        // and form still frees it on return.
        form.release()->setParent(reply);
        return reply;
    });
}
