#include "platform/HttpGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

HttpGetReply HttpGet(const QUrl& url, const HttpHeaders& headers, int timeoutMs) {
    HttpGetReply out;
    if (!url.isValid() || url.host().isEmpty()) {
        out.error = QStringLiteral("no valid address: ") + url.toString();
        return out;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));

    return AwaitHttpReply(*reply, timeoutMs);
}

HttpGetReply AwaitHttpReply(QNetworkReply& reply, int timeoutMs) {
    HttpGetReply out;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        out.timedOut = true;
        reply.abort();
    });
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply.isFinished()) loop.exec();
    timer.stop();

    out.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply.isOpen()) out.body = reply.readAll();
    if (out.timedOut) {
        out.error = QStringLiteral("no answer within %1 ms").arg(timeoutMs);
    } else if (reply.error() != QNetworkReply::NoError) {
        out.error = reply.errorString();
    } else {
        out.ok = true;
    }
    return out;
}
