#pragma once

// The launcher's downloader: an HTTP GET into a file with a progress of 0 to 100. The transfer
// runs on a thread of its own while the caller's thread keeps processing events, so the window
// paints and answers during a download; the progress handlers run on the caller's thread.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <stdexcept>

// A failed transfer: the server's status, the network, the time-out, a cut answer or the file.
class DownloadError : public std::runtime_error {
public:
    explicit DownloadError(const QString& message, int status = 0)
        : std::runtime_error(message.toStdString()), m_status(status), m_message(message) {}
    int status() const { return m_status; } // the HTTP status when the server refused
    const QString& message() const { return m_message; }

private:
    int m_status;
    QString m_message;
};

// count of total as a whole percent, halves to even; 0 to 100.
int ProgressPercent(qint64 count, qint64 total);

class TIdHTTPProgress : public QObject {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    static constexpr int DefaultReadTimeoutMs = 30000;

    explicit TIdHTTPProgress(QObject* owner = nullptr);
    ~TIdHTTPProgress() override;

    int Progress() const { return FProgress; }
    void SetProgress(int Value);
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

    // GET of aFileUrl into aDestinationFile (its folders created, an existing file emptied).
    // Redirects are followed. Raises DownloadError; the file is closed in every case.
    void DownloadFile(const QString& aFileUrl, const QString& aDestinationFile);
    // GET of a small answer into memory, without progress; more than maxBytes fails.
    QByteArray FetchSmall(const QString& url, qint64 maxBytes);

    // A transfer that goes this long without data fails.
    int ReadTimeoutMs() const { return m_readTimeoutMs; }
    void SetReadTimeoutMs(int ms) { m_readTimeoutMs = ms; }

    // Ends the running transfer at once (it fails); later ones run normally.
    void Abort();

    // The work handlers: the announced length (0 = unknown), the bytes so far, the end.
    void HTTPWorkBegin(qint64 AWorkCountMax);
    void HTTPWork(qint64 AWorkCount);
    void HTTPWorkEnd();

private:
    using Sink = std::function<bool(const char* data, size_t size)>;
    void transfer(const QString& url, const Sink& sink, bool withProgress);

    int FProgress = 0;
    qint64 FBytesToTransfer = 0;
    TNotifyEvent FOnChange;
    int m_readTimeoutMs = DefaultReadTimeoutMs;
    std::atomic<bool> m_abort{false};
    std::function<void()> m_stopRunning; // stops the client of the running transfer
};
