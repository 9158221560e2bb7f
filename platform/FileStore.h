#pragma once

// The data server's store of uploaded files, one folder a month ("YYYYMM"), reached over HTTP at
// base (its scheme and host): the attachments of notices and of customer-service lines. The store
// never replaces a file: a record names its file for good, and a new upload of a taken name is
// kept under a free one.

#include <QString>
#include <QUrl>

namespace FileStore {

struct Upload {
    bool ok = false;
    QString name;    // the name the file is kept under in the month's folder
    QString discard; // what takes the file back off the server, for a short while
    QString error;   // why it was not stored, for the message; empty when ok
};

// The file at path into the month's folder, under name (the file's own name when empty). A name
// already taken in the month becomes "name (2).ext", "(3)"..., so no upload replaces a file
// another record names: also when another upload of the name got there first after the name
// was asked for (the server refuses it, 409, and the next name is tried).
Upload upload(const QUrl& base, const QString& path, const QString& month, int timeoutMs,
              const QString& name = {});
// Takes the file just uploaded off the server again; false when the server would not.
bool discard(const QUrl& base, const QString& month, const Upload& file, int timeoutMs);

// A file uploaded for a record not written yet. Unless kept once the record that names it is
// stored, it is taken off the server when this ends, so a record that could not be written
// (refused, or a statement failed) leaves no file behind that nothing names.
class PendingUpload {
public:
    PendingUpload(const QUrl& base, const QString& month, const Upload& file, int timeoutMs);
    ~PendingUpload();
    PendingUpload(const PendingUpload&) = delete;
    PendingUpload& operator=(const PendingUpload&) = delete;
    void keep() { m_kept = true; }

private:
    QUrl m_base;
    QString m_month;
    Upload m_file;
    int m_timeoutMs;
    bool m_kept = false;
};

// The address of a stored file.
QUrl fileUrl(const QUrl& base, const QString& month, const QString& name);
// Into target only after a complete answer; a failure leaves target as it was.
bool download(const QUrl& base, const QString& month, const QString& name, const QString& target,
              int timeoutMs);

} // namespace FileStore
