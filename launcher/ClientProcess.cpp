/*
 * Finds, ends and starts the launcher's client by reading the Linux /proc tree.
 * FindClientProcesses scans each numeric /proc entry and keeps processes that belong to the
 * current user, are still alive, and whose executable link matches one of the path forms built
 * from exeFile. EndClientProcesses sends SIGTERM, waits, and scans again before sending SIGKILL.
 * Its result comes from a final fresh scan, not from the processes it signalled.
 */
#include "launcher/ClientProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <signal.h>
#include <unistd.h>

#include <algorithm>

namespace {

QByteArray readProcFile(pid_t pid, const char* name) {
    // Empty when the process is gone or its file cannot be read; the callers then treat it as not
    // alive and not owned.
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Alive and not a zombie waiting to be reaped.
bool alive(pid_t pid) {
    const QByteArray stat = readProcFile(pid, "stat");
    // The command name in brackets may itself contain ")" or blanks, so the last ")" is used: in
    // "12 (a) b) S 1" the state "S" sits two characters after it.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0 || close + 2 >= stat.size()) return false;
    const char state = stat[close + 2];
    // Z is a zombie and X a process already dead.
    return state != 'Z' && state != 'X';
}

// The real user of the process, from its status.
bool ownedByCurrentUser(pid_t pid) {
    for (const QByteArray& line : readProcFile(pid, "status").split('\n')) {
        if (!line.startsWith("Uid:")) continue;
        // The line holds the real, effective, saved and filesystem ids separated by tabs;
        // simplified() turns the tabs into single blanks, so the real id comes first.
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        bool ok = false;
        const uint real = ids.value(0).toUInt(&ok);
        return ok && real == ::getuid();
    }
    return false;
}

QString executableOf(pid_t pid) {
    QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    const QLatin1String deleted(" (deleted)");
    // The kernel adds " (deleted)" to the link of a file removed or replaced after the start;
    // dropping it lets such a process still match.
    if (target.endsWith(deleted)) target.chop(deleted.size());
    return target;
}

// The forms the kernel may show for the file: through its folder's real path, and its own.
QStringList exeForms(const QString& exeFile) {
    const QFileInfo info(exeFile);
    QStringList forms;
    // Matches a link whose folder went through symlinks, even when the file itself no longer
    // exists.
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!dir.isEmpty()) forms << dir + '/' + info.fileName();
    if (info.exists()) forms << info.canonicalFilePath();
    // The cleaned plain path is always included, so forms is never empty.
    forms << QDir::cleanPath(info.absoluteFilePath());
    forms.removeDuplicates();
    return forms;
}

bool waitGone(const std::vector<pid_t>& pids, int ms) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Blocks the calling thread, polling every 20 ms until all pids are gone or ms has passed.
        if (std::none_of(pids.begin(), pids.end(), alive)) return true;
        if (clock.elapsed() >= ms) return false;
        QThread::msleep(20);
    }
}

} // namespace

std::vector<pid_t> FindClientProcesses(const QString& exeFile) {
    const QStringList forms = exeForms(exeFile);
    std::vector<pid_t> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& name : entries) {
        bool ok = false;
        const pid_t pid = static_cast<pid_t>(name.toInt(&ok));
        // Skips entries such as "self" or "sys", which are not numbers, and skips the launcher's
        // own process.
        if (!ok || pid <= 0 || pid == ::getpid()) continue;
        if (!ownedByCurrentUser(pid) || !alive(pid)) continue;
        if (forms.contains(executableOf(pid))) found.push_back(pid);
    }
    // Sorted so FindProcessId can take the lowest id with front().
    std::sort(found.begin(), found.end());
    return found;
}

pid_t FindProcessId(const QString& exeFile) {
    const std::vector<pid_t> pids = FindClientProcesses(exeFile);
    return pids.empty() ? 0 : pids.front();
}

bool EndClientProcesses(const QString& exeFile, int graceMs, int killWaitMs) {
    std::vector<pid_t> pids = FindClientProcesses(exeFile);
    if (pids.empty()) return true;
    // A chance to close cleanly first; the user was told their work will be lost.
    for (pid_t pid : pids)
        ::kill(pid, SIGTERM);
    // Even when every signalled process went, a fresh scan decides, so a client started in the
    // meantime counts as one left.
    if (waitGone(pids, graceMs)) return FindClientProcesses(exeFile).empty();
    // Looked up again, so that a number the system has handed on meanwhile is left alone.
    pids = FindClientProcesses(exeFile);
    for (pid_t pid : pids)
        ::kill(pid, SIGKILL);
    // The result is ignored; the scan below gives the answer.
    waitGone(pids, killWaitMs);
    return FindClientProcesses(exeFile).empty();
}

bool StartDetachedClient(const QString& program, const QStringList& arguments) {
    // False when the program cannot be started.
    return QProcess::startDetached(program, arguments);
}
