/*
 * Starts a data server process of the fixture's kind on a port of its own and watches its log
 * file. The constructor picks a free port, removes any earlier log and builds the command line:
 * the fixture's configuration, then port and log file, then the caller's settings. It then calls
 * start, up to five times, until one start sees the server listen. start and waitForLog both read
 * the log through m_logRead, so each wait resumes after the last whole line already read. stop and
 * the destructor ask the process to end, then kill it if it has not ended in time.
 */
#include "tests/support/ExtraDataServer.h"

#include "platform/RemoteConnection.h"
#include "tests/support/TestEnv.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>

namespace {

// A port nobody listens on just now. Another program may take it before the server binds it;
// the server then reports that it cannot listen and the start is tried again on another port.
int freePort() {
    // Port 0 lets the system choose. The probe closes when it goes out of scope, which frees the
    // port again; 0 when even the probe cannot listen.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

QString tempTemplate() {
    // QTemporaryDir replaces the XXXXXX with characters of its own, so each server gets a fresh
    // folder.
    const QString var = TestEnv::varDir();
    return (var.isEmpty() ? QStringLiteral("/tmp") : var) + QStringLiteral("/extra-server-XXXXXX");
}

constexpr int kStartAttempts = 5;
// Bounds against a hang only: a server on a busy machine is up long before.
constexpr int kStartTimeoutMs = 30000;
constexpr int kStopTimeoutMs = 10000;
// How often the log file is looked at while waiting.
constexpr int kLogPollMs = 10;

} // namespace

ExtraDataServer::ExtraDataServer(const QStringList& settings) : m_dir(tempTemplate()) {
    const QString binary = TestEnv::dataserverBinary();
    // m_running stays false, so running() reports the failure and failure() gives this text.
    if (binary.isEmpty() || !m_dir.isValid()) {
        m_failure =
            QStringLiteral("no data server binary (VEL_DATASERVER_BIN) or no scratch folder");
        return;
    }
    m_process.setProgram(binary);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The loop ends at the first start that returns true; after five failures m_failure holds only
    // the last attempt's reason.
    for (int attempt = 0; attempt < kStartAttempts && !m_running; ++attempt) {
        m_port = freePort();
        // Removing the old log and resetting m_logRead keeps a failed attempt's "cannot listen on"
        // line from being read as this attempt's answer.
        QFile::remove(m_dir.filePath(QStringLiteral("dataserver.log")));
        m_logRead = 0;
        m_process.setArguments(QStringList{QStringLiteral("--config"),
                                           TestEnv::varDir() + QStringLiteral("/dataserver.conf"),
                                           QStringLiteral("--port"), QString::number(m_port),
                                           QStringLiteral("--log_file"),
                                           m_dir.filePath(QStringLiteral("dataserver.log"))} +
                               settings);
        m_running = start(m_port);
    }
}

bool ExtraDataServer::start(int port) {
    m_process.start();
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        m_failure = QStringLiteral("the data server did not start: ") + m_process.errorString();
        return false;
    }
    const QRegularExpression listening(QStringLiteral("listening on .*:%1\\b").arg(port));
    // Waits for either outcome in one pass; the answer is empty when the server ended or time ran
    // out, and then the check below fails too.
    const QString line =
        waitForLog(QRegularExpression(listening.pattern() + QStringLiteral("|cannot listen on")),
                   kStartTimeoutMs);
    // The line matched the alternation, so this tells listening apart from refusal.
    if (listening.match(line).hasMatch()) return true;
    m_failure =
        QStringLiteral("the data server on port %1 did not come up:\n%2").arg(port).arg(log());
    // A server that reported it cannot listen may still be running; it is killed so the next
    // attempt can start the same QProcess again.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kStopTimeoutMs);
    }
    return false;
}

ExtraDataServer::~ExtraDataServer() {
    // Nothing to end when the server never started or a failed start already killed it.
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(kStopTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(kStopTimeoutMs);
    }
}

int ExtraDataServer::stop(int timeoutMs) {
    // Already ended, for example after an earlier stop: answers that run's exit code again.
    if (m_process.state() == QProcess::NotRunning) return m_process.exitCode();
    m_process.terminate();
    // A crash or a signal counts like a timeout: the process is killed and the answer is -1.
    if (m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit)
        return m_process.exitCode();
    m_process.kill();
    m_process.waitForFinished(kStopTimeoutMs);
    return -1;
}

QString ExtraDataServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString ExtraDataServer::serviceUrl(const QString& service) const {
    return baseUrl() + QStringLiteral("/Velmorant/") + service;
}

void ExtraDataServer::configure(RemoteConnection& conn, const QString& service,
                                const QString& clientId) const {
    // The fixture's login and client id are kept; only the address changes to this server's port.
    TestEnv::configure(conn, service, clientId);
    conn.setServerUri(serviceUrl(service));
}

QString ExtraDataServer::log() const {
    QFile f(m_dir.filePath(QStringLiteral("dataserver.log")));
    // The whole file is read on each call; the answer is empty while the server has not yet
    // created it.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString ExtraDataServer::waitForLog(const QRegularExpression& pattern, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Only whole lines count: the server may be half-way through writing the last one.
        const QString text = log();
        // m_logRead moves past every whole line read here, matched or not. For "a\nb\nc" it passes
        // "a" and "b" and leaves "c" until its newline is written.
        for (qsizetype end = text.indexOf(u'\n', m_logRead); end >= 0;
             end = text.indexOf(u'\n', m_logRead)) {
            const QString line = text.mid(m_logRead, end - m_logRead);
            m_logRead = end + 1;
            if (pattern.match(line).hasMatch()) return line;
        }
        // The check comes after the scan, so lines written just before the server ended are still
        // read.
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) return QString();
        // Wakes at once when the server ends.
        m_process.waitForFinished(kLogPollMs);
    }
}
