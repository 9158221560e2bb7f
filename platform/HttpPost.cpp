/*
 * Builds a form of UTF-8 text fields followed by one in-memory file part, sent as
 * application/octet-stream with its name percent-encoded, posts it, and leaves the waiting and the
 * reply's shape to AwaitHttpReply.
 */
#include "platform/HttpPost.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace {

QHttpPart formPart(const QByteArray& disposition, const QByteArray& body) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition", disposition);
    part.setBody(body);
    return part;
}

} // namespace

HttpGetReply HttpPostMultipart(const QUrl& url, const QList<QPair<QString, QString>>& fields,
                               const MultipartFile& file, int timeoutMs) {
    // Checked before the form is allocated, so a bad address leaves nothing to free.
    if (!url.isValid() || url.host().isEmpty()) {
        HttpGetReply out;
        out.error = QStringLiteral("no valid address: ") + url.toString();
        return out;
    }
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields)
        multi->append(formPart("form-data; name=\"" + name.toUtf8() + '"', value.toUtf8()));
    QHttpPart filePart = formPart("form-data; name=\"" + file.field.toUtf8() + "\"; filename=\"" +
                                      QUrl::toPercentEncoding(file.fileName) + '"',
                                  file.content);
    filePart.setHeader(QNetworkRequest::ContentTypeHeader,
                       QByteArrayLiteral("application/octet-stream"));
    multi->append(filePart);

    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(manager.post(QNetworkRequest(url), multi));
    // Reparented only after post, so deleting the reply at return also deletes the form.
    multi->setParent(reply.get()); // the body lives as long as the request

    return AwaitHttpReply(*reply, timeoutMs);
}
