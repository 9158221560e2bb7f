#pragma once

// A multipart/form-data POST: text fields and one file part, as upload stores take them. The
// caller waits in a local event loop, as for HttpGet, and gets the same kind of reply.

#include "platform/HttpGet.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

struct MultipartFile {
    QString field;    // the part's name
    QString fileName; // sent percent-encoded, so any name travels as plain ASCII
    QByteArray content;
};

// Needs a running QCoreApplication. A request still open after timeoutMs is aborted.
HttpGetReply HttpPostMultipart(const QUrl& url, const QList<QPair<QString, QString>>& fields,
                               const MultipartFile& file, int timeoutMs);
