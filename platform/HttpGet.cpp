#include "platform/HttpGet.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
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
    for (const QString& form :
         {url.toString(), url.toDisplayString(), QString::fromUtf8(url.toEncoded())})
        if (!form.isEmpty()) text.replace(form, safe);
    return text;
}

// Sends the request that start() makes and waits for its answer in a local event loop.
HttpGetReply exchange(const QUrl& url, int timeoutMs,
                      const std::function<QNetworkReply*(QNetworkAccessManager&)>& start) {
    HttpGetReply out;
    if (!url.isValid() || url.host().isEmpty()) {
        out.error = QStringLiteral("no valid address: ") + loggable(url);
        return out;
    }
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(start(manager));

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        out.timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished()) loop.exec();
    timer.stop();

    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen()) out.body = reply->readAll();
    if (out.timedOut) {
        out.error = QStringLiteral("no answer within %1 ms").arg(timeoutMs);
    } else if (reply->error() != QNetworkReply::NoError) {
        out.error = withoutAddress(reply->errorString(), url);
    } else {
        out.ok = true;
    }
    return out;
}

} // namespace

HttpGetReply HttpGet(const QUrl& url, const HttpHeaders& headers, int timeoutMs) {
    return exchange(url, timeoutMs, [&](QNetworkAccessManager& manager) {
        QNetworkRequest request(url);
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        return manager.get(request);
    });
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
        part.setBody(file->content);
        form->append(part);
    }
    return exchange(url, timeoutMs, [&](QNetworkAccessManager& manager) {
        QNetworkReply* reply = manager.post(QNetworkRequest(url), form.get());
        form.release()->setParent(reply);
        return reply;
    });
}
