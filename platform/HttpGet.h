#pragma once

// Requests to outside services over HTTP or HTTPS: a GET, a HEAD, a DELETE, and a POST of a
// multipart form. The caller waits for the answer, but in a local event loop, so its windows
// keep painting and answering; a time-out ends the wait. All go through the same Qt client,
// which follows redirects.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

struct HttpGetReply {
    bool ok = false; // a 2xx answer arrived in time
    bool timedOut = false;
    int status = 0;  // the HTTP status, 0 when none arrived
    QByteArray body; // the answer's bytes, also of an error answer
    // Why it failed, for logs; empty when ok. It never holds the address's query or user
    // part, which may carry keys or tokens.
    QString error;
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// The fields of a multipart form, in the order they are sent: name and text (sent as UTF-8).
using HttpFormFields = QList<QPair<QString, QString>>;

// A file part of a multipart form, sent as application/octet-stream after the fields. Its name
// goes percent-encoded, so any name travels as plain ASCII.
struct HttpFormFile {
    QString field; // the part's name
    QString fileName;
    QByteArray content;
    // When set, the part is read from this file as it is sent, and content is not used.
    QString path;
};

// Needs a running QCoreApplication. A request still open after timeoutMs is aborted. Nothing is
// answered from or kept in a cache.
HttpGetReply HttpGet(const QUrl& url, const HttpHeaders& headers, int timeoutMs);
// A HEAD: whether the address is there (ok) and its status, without its body.
HttpGetReply HttpHead(const QUrl& url, int timeoutMs);
// A DELETE of the address, with the headers given.
HttpGetReply HttpDelete(const QUrl& url, const HttpHeaders& headers, int timeoutMs);
// A GET written into target: the answer goes into a temporary file beside it, which takes
// target's place only once a complete 2xx answer has arrived. An error answer, a broken
// transfer or a file that cannot be written leave target as it was; body stays empty.
HttpGetReply HttpGetToFile(const QUrl& url, const QString& target, int timeoutMs);
// base with its path made of the segments, each percent-encoded whole, so "#", "?", "%", "+"
// and "/" in a file name travel as part of that name.
QUrl HttpPathUrl(const QUrl& base, const QStringList& segments);
// A POST of the fields, and of the file when one is given, as "multipart/form-data", under the
// same rules as HttpGet.
HttpGetReply HttpPostForm(const QUrl& url, const HttpFormFields& fields, int timeoutMs,
                          const HttpFormFile* file = nullptr);
