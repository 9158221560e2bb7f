#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class RemoteConnection;

// A data server of our own beside the fixture's, for a test that needs other settings: it runs
// on the fixture's database and login (the fixture's configuration file) on a free port, with the
// given `--key value` settings on top, and stops when this goes out of scope. The constructor
// returns once the server listens, or once it has given up (running() tells).
//
// Its log goes to a file of its own, so a test can wait for what the server reports, such as a
// session it closed, instead of guessing how long that takes.
class ExtraDataServer {
public:
    explicit ExtraDataServer(const QStringList& settings = {});
    ~ExtraDataServer();
    ExtraDataServer(const ExtraDataServer&) = delete;
    ExtraDataServer& operator=(const ExtraDataServer&) = delete;

    bool running() const { return m_running; }
    // Why it did not start, with the end of its log.
    QString failure() const { return m_failure; }
    int port() const { return m_port; }
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    QString serviceUrl(const QString& service = QStringLiteral("Server1")) const;
    // The fixture's login on this server (not connected yet).
    void configure(RemoteConnection& conn, const QString& service = QStringLiteral("Server1"),
                   const QString& clientId = QStringLiteral("test")) const;

    // Waits until a log line after the last one matched matches pattern, and answers it; empty
    // when none came within timeoutMs (a bound against a hang, not a wait: on time the line is
    // there long before).
    QString waitForLog(const QRegularExpression& pattern, int timeoutMs = 30000);
    // Asks the server to stop (SIGTERM) and waits for it to end: its exit code, or -1 when it
    // did not end in time (it is killed then).
    int stop(int timeoutMs = 10000);

    // The log so far.
    QString log() const;

private:
    bool start(int port);

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    bool m_running = false;
    QString m_failure;
    qsizetype m_logRead = 0; // log characters up to the end of the last matched line
};
