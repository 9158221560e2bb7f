/*
 * Covers each step of an update apart from the window. It picks the S100 rows newer than the
 * installed version and checks that a PROGID may be written under the folder. It builds each
 * file's address. InstallUpdateFile then fetches the signature first and downloads into a
 * temporary file beside the target. Only after the signature holds, the permissions are set and
 * the data is synced does a single rename replace the installed file.
 */
#include "launcher/UpdateFiles.h"

#include "launcher/IdHTTPProgress.h"
#include "launcher/UpdateSignature.h"
#include "platform/RemoteDataset.h"
#include "shell/rules/Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

std::vector<TUpdateRow> SelectNewerFiles(RemoteDataset& qry, const QString& installedVersion) {
    // Versions are compared here, not by the server: as texts "1.10" would sort before "1.9".
    qry.close();
    qry.setSql(QStringLiteral("select PROGID, LSTVER from S100 where DOWNCK <> '*'"));
    qry.clearParams();
    qry.open();
    std::vector<TUpdateRow> rows;
    for (qry.first(); !qry.eof(); qry.next()) {
        TUpdateRow row{qry.fieldByName(QStringLiteral("PROGID")).asString(),
                       qry.fieldByName(QStringLiteral("LSTVER")).asString()};
        // Rows with an equal or older LSTVER are skipped, so reinstalling one version fetches
        // nothing.
        if (CompareVersions(row.LSTVER, installedVersion) > 0) rows.push_back(std::move(row));
    }
    qry.close();
    return rows;
}

QString HighestVersion(const std::vector<TUpdateRow>& rows) {
    QString best;
    for (const TUpdateRow& row : rows)
        if (CompareVersions(row.LSTVER, best) > 0) best = row.LSTVER;
    return best;
}

namespace {

// Refuses "a//b" and a trailing "/" through their empty parts, and "C:x" as a drive.
bool plainRelativePath(const QString& progId) {
    if (progId.isEmpty() || progId.startsWith('/')) return false;
    if (progId.size() >= 2 && progId[1] == ':' && progId[0].isLetter()) return false; // a drive
    for (QChar c : progId)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == '\\') return false;
    for (const QString& part : progId.split('/'))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

// The path the kernel would resolve, for comparing with the protected files.
QString resolved(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    // For a file not yet created, the parent folder is resolved and the name is kept. A missing
    // parent falls back to the cleaned absolute path.
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    return dir.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : dir + '/' + info.fileName();
}

// The mode a new file gets under the process's umask; programs and libraries may run.
mode_t permissionsFor(bool program) {
    // umask can only be read by setting it, so the old mask is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With umask 022, programs get 0755 and other files 0644.
    return (program ? 0777 : 0666) & ~mask;
}

bool isProgram(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // Libraries start with the same four bytes as programs, so they get the run permission as
    // well.
    const QByteArray head = f.read(4);
    return head == QByteArrayLiteral("\x7F"
                                     "ELF");
}

// The content reaches the disk before the rename makes it the installed file.
bool syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

QString UpdateDestination(const QString& appDir, const QString& progId,
                          const QStringList& protectedFiles) {
    if (!plainRelativePath(progId)) return {};
    if (progId.endsWith(kSignatureSuffix, Qt::CaseInsensitive)) return {};

    const QString root = QDir(appDir).canonicalPath();
    if (root.isEmpty()) return {};
    // No part of the way may be a link: it could lead out of the folder.
    QString walk = root;
    // The walk stops at the first part that does not exist yet, since nothing below it can be a
    // link.
    for (const QString& part : progId.split('/')) {
        walk += '/' + part;
        const QFileInfo step(walk);
        if (step.isSymLink()) return {};
        if (!step.exists()) break;
    }
    const QString destination = root + '/' + progId;
    // A folder at the destination cannot be replaced by a rename of a file.
    if (QFileInfo(destination).isDir()) return {};
    const QString target = resolved(destination);
    for (const QString& p : protectedFiles)
        if (!p.isEmpty() && (resolved(p) == target || QDir::cleanPath(p) == destination)) return {};
    return destination;
}

QString UpdateFileUrl(const QString& baseUrl, const QString& progId) {
    QStringList parts;
    for (const QString& part : progId.split('/'))
        parts << QString::fromLatin1(QUrl::toPercentEncoding(part));
    // For "lib/a b.so" the base gets "lib/a%20b.so" appended, with the separators kept.
    return baseUrl + parts.join('/');
}

void InstallUpdateFile(TIdHTTPProgress& http, const QString& url, const QString& progId,
                       const QString& destination, const QByteArray& publicKey) {
    // The signature is fetched first and limited to 4096 bytes, so a missing signature stops the
    // update before any download.
    const QByteArray signature = http.FetchSmall(url + kSignatureSuffix, 4096);

    const QFileInfo dest(destination);
    if (!QDir().mkpath(dest.absolutePath()))
        throw DownloadError(QStringLiteral("cannot create the folder %1").arg(dest.absolutePath()));
    // In the destination's own folder, so that the rename replaces the file in one step.
    QTemporaryFile temp(dest.absolutePath() + QStringLiteral("/.TavroUpdate-XXXXXX.part"));
    if (!temp.open())
        throw DownloadError(
            QStringLiteral("cannot write in %1: %2").arg(dest.absolutePath(), temp.errorString()));
    const QString tempPath = temp.fileName();
    // Closed so that DownloadFile can write by path. Until autoRemove is turned off, the object
    // still deletes the file when a throw leaves this function.
    temp.close();

    http.DownloadFile(url, tempPath);
    if (!VerifyUpdateFile(tempPath, progId, signature, publicKey))
        throw SignatureError("the signature of " + progId.toStdString() + " does not hold");

    const QByteArray tempName = QFile::encodeName(tempPath);
    // chmod runs before the sync and the rename, so the file appears at its final name already
    // with its final mode.
    if (::chmod(tempName.constData(), permissionsFor(isProgram(tempPath))) != 0 ||
        !syncFile(tempPath) ||
        std::rename(tempName.constData(), QFile::encodeName(destination).constData()) != 0)
        throw DownloadError(QStringLiteral("cannot replace %1").arg(destination));
    // After the rename the file lives under the destination's name, so the object must not delete
    // anything at the temporary path.
    temp.setAutoRemove(false);
}
