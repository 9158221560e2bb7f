#pragma once

// The update's rules apart from the window: which S100 rows to fetch, where a PROGID may go,
// the address of a file and the checked replacement of an installed file.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

class RemoteDataset;
class TIdHTTPProgress;

// One file of an update, as S100 names it.
struct TUpdateRow {
    QString PROGID;
    QString LSTVER;
};

// The rows of S100 to fetch for the installed version, in the order the server returns them:
// DOWNCK not "*" (a NULL DOWNCK is not selected either) and LSTVER newer by CompareVersions.
// Raises DataError when the statement fails.
std::vector<TUpdateRow> SelectNewerFiles(RemoteDataset& qry, const QString& installedVersion);

// The version an update brings: the highest LSTVER of its rows; empty for no rows.
QString HighestVersion(const std::vector<TUpdateRow>& rows);

// The installed file a PROGID names under appDir, or an empty text when it may not be written:
// not a plain relative path ("/", a drive, "\", "." or ".." parts, empty parts, control
// characters), a signature file, one of the protected files (the launcher, its settings), or a
// path through a symbolic link.
QString UpdateDestination(const QString& appDir, const QString& progId,
                          const QStringList& protectedFiles);

// baseUrl + PROGID, each part percent-encoded. baseUrl ends with "/".
QString UpdateFileUrl(const QString& baseUrl, const QString& progId);

// Fetches "<PROGID>.sig", downloads the file into a temporary file beside destination, checks
// the signature on it and then moves it over destination in one rename, with the run
// permission when it is a program or a library. Raises DownloadError (or a SignatureError) and
// leaves destination as it was on any failure.
void InstallUpdateFile(TIdHTTPProgress& http, const QString& url, const QString& progId,
                       const QString& destination, const QByteArray& publicKey);

// A file whose signature did not hold.
class SignatureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
