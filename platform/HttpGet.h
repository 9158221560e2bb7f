#pragma once

// A GET to an outside service over HTTP or HTTPS. The caller waits for the answer, but in a
// local event loop, so its windows keep painting and answering; a time-out ends the wait.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

struct HttpGetReply {
    bool ok = false; // a 2xx answer arrived in time
    bool timedOut = false;
    int status = 0;  // the HTTP status, 0 when none arrived
    QByteArray body; // the answer's bytes, also of an error answer
    QString error;   // why it failed, for logs; empty when ok
};

class QNetworkReply;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Needs a running QCoreApplication. A request still open after timeoutMs is aborted.
HttpGetReply HttpGet(const QUrl& url, const HttpHeaders& headers, int timeoutMs);

// Waits in a local event loop until the request's reply finished, aborting it after timeoutMs.
HttpGetReply AwaitHttpReply(QNetworkReply& reply, int timeoutMs);
