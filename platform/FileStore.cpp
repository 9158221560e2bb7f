#include "platform/FileStore.h"

#include "platform/HttpGet.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace FileStore {

namespace {

// Names tried before the upload gives up: each taken one means a file kept in the month already.
constexpr int kVariants = 1000;

QString failure(const HttpGetReply& reply) {
    return reply.error.isEmpty() ? QString::fromUtf8(reply.body) : reply.error;
}

} // namespace

QUrl fileUrl(const QUrl& base, const QString& month, const QString& name) {
    return HttpPathUrl(base,
                       {QStringLiteral("Velmorant"), QStringLiteral("FileUpload"), month, name});
}

Upload upload(const QUrl& base, const QString& path, const QString& month, int timeoutMs,
              const QString& name) {
    const QFileInfo info(path);
    if (!info.isFile()) return {.error = QStringLiteral("no such file: ") + path};
    const QFileInfo wanted(name.isEmpty() ? info.fileName() : name);
    const QString stem = wanted.completeBaseName();
    const QString suffix = wanted.suffix().isEmpty() ? QString() : u'.' + wanted.suffix();
    QString tried = wanted.fileName();
    for (int n = 2; n <= kVariants; ++n) {
        const HttpGetReply head = HttpHead(fileUrl(base, month, tried), timeoutMs);
        if (head.status == 404) {
            const HttpFormFile part{QStringLiteral("UploadFile"), tried, {}, path};
            const HttpGetReply reply = HttpPostForm(
                HttpPathUrl(base, {QStringLiteral("Velmorant"), QStringLiteral("Upload")}),
                {{QStringLiteral("UploadDate"), month}}, timeoutMs, &part);
            // 409: another upload took the name since it was asked for; the next one.
            if (reply.status != 409) {
                if (!reply.ok) return {.error = failure(reply)};
                const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
                const QString stored = answer.value(QStringLiteral("stored")).toString();
                if (stored.isEmpty()) return {.error = failure(reply)};
                return {.ok = true,
                        .name = stored.section(u'/', -1),
                        .discard = answer.value(QStringLiteral("discard")).toString()};
            }
        } else if (!head.ok) {
            // Neither there nor missing: the server cannot be asked, so nothing is sent.
            return {.error = failure(head)};
        }
        tried = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
    }
    return {.error = QStringLiteral("no free name for ") + wanted.fileName()};
}

bool discard(const QUrl& base, const QString& month, const Upload& file, int timeoutMs) {
    if (!file.ok || file.discard.isEmpty()) return false;
    return HttpDelete(fileUrl(base, month, file.name),
                      {{QByteArrayLiteral("X-Upload-Discard"), file.discard.toLatin1()}}, timeoutMs)
        .ok;
}

PendingUpload::PendingUpload(const QUrl& base, const QString& month, const Upload& file,
                             int timeoutMs)
    : m_base(base), m_month(month), m_file(file), m_timeoutMs(timeoutMs) {}

PendingUpload::~PendingUpload() {
    // A file the server keeps all the same is only an unused file, never a lost record.
    if (!m_kept && m_file.ok) discard(m_base, m_month, m_file, m_timeoutMs);
}

bool download(const QUrl& base, const QString& month, const QString& name, const QString& target,
              int timeoutMs) {
    if (name.isEmpty() || month.isEmpty()) return false;
    return HttpGetToFile(fileUrl(base, month, name), target, timeoutMs).ok;
}

} // namespace FileStore
