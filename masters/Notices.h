#pragma once

// The notice board (S105), free of widgets: who sees which notices, the pages of the board, the
// read count, the entry, change and delete of a notice, and the transfer of its attachment
// through the data server's file paths.

#include "platform/FileStore.h"
#include "shell/rules/UserSession.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class RemoteConnection;

namespace Notices {

inline const QString kNoRight = QStringLiteral("작업권한이 없습니다");
inline const QString kNoTitle = QStringLiteral("제목을 넣어 주세요");
inline const QString kTitleTooLong = QStringLiteral("제목은 200자 이내로 넣어 주세요");
inline const QString kGone = QStringLiteral("해당 자료가 없습니다.");
inline const QString kUploadFailed =
    QStringLiteral("파일 업로드를 실패하였습니다. 다시 시도해 주세요.");
inline const QString kDownloadFailed =
    QStringLiteral("파일 다운로드를 실패하였습니다. 다시 시도해 주세요.");
inline const QString kUpdated = QStringLiteral(" 자료가 수정 되었습니다.");
inline const QString kNoAttachment = QStringLiteral(" 첨부 파일이 없습니다.");
inline const QString kDownloaded = QStringLiteral("다운로드를 완료하였습니다.");
inline const QString kDeleteQuestion = QStringLiteral("자료를 삭제 하시겠습니까..?");
inline const QString kFirstTotals = QStringLiteral("총 게시글 수 :0     페이지 : 0/0");

inline constexpr int kPageSize = 25;
// What S105.USRTTL holds, in characters.
inline constexpr int kTitleLength = 200;

// Departments that post notices: they get the board's navigator and the view's changes.
bool postsNotices(const QString& department);

// The authors (S105.SABUNN) whose notices the user sees; nullopt: every notice. A customer sees
// the head office's author and its customer's branch (L003.BIZSAB), a branch user the head
// office's author and its own staff number when L101 knows it. Empty keys match nobody.
std::optional<QStringList> visibleAuthors(RemoteConnection& db, const UserSession& user,
                                          const QString& headOfficeAuthor);

struct Row {
    int number = 0; // running number over all pages
    int serial = 0; // BBSSER
    QString title;
    QString author;     // SABUNN
    QString authorName; // KORNME
    QString file;       // ADFILE
    QString date;       // 'YYYY-MM-DD'
    int reads = 0;
};

struct Page {
    int page = 1;
    QList<Row> rows;
    int total = -1; // -1 when the count could not be read
};

// Newest first, kPageSize to a page; a page below 1 is page 1.
Page readPage(RemoteConnection& db, const UserSession& user, const QString& headOfficeAuthor,
              int page);
int pageCount(int total);
// "Total : 26   Page : 1/2"
QString totalsText(int total, int page);

// One more read of the notice, counted in the database; the count after it (0 when the notice is
// gone).
int countRead(RemoteConnection& db, int serial);

struct Outcome {
    bool done = false;
    QString message;
};

// Only the author (agency = gDAESAB) deletes a notice; an empty agency is nobody's.
Outcome mayChange(const QString& noticeAuthor, const QString& agency);
// Deletes the agency's own notice; refused (kGone), nothing deleted, when no notice of that serial
// is the agency's.
Outcome remove(RemoteConnection& db, int serial, const QString& noticeAuthor,
               const QString& agency);

struct Notice {
    int serial = 0;
    QString author, authorName, title, body, file, folderMonth, date; // date 'YYYY-MM-DD'
};
std::optional<Notice> read(RemoteConnection& db, int serial);

// A title the notice can be stored with: one that fits its column, and for a new notice one
// that is not empty. Checked before the attachment goes to the server.
Outcome checkTitle(const QString& title, bool required);

// Line breaks as stored (CR LF), and as shown (LF) from CR LF, LF or a lone CR.
QString storedText(const QString& text);
QString shownText(const QString& text);

// A new notice as typed; its number is drawn as the highest + 1, again when another entry took
// it meanwhile. file and folderMonth are the attachment's stored name and month, or empty.
struct Entry {
    QString author, title, body, file, folderMonth, date; // date 'YYYYMMDD'
};
int insert(RemoteConnection& db, const Entry& entry);
// The author's change: title and body, the date, and the attachment when a new one was stored.
// Refused, nothing written, when the notice is gone (kGone), is another's (kNoRight) or its
// title does not fit.
Outcome update(RemoteConnection& db, int serial, const QString& agency, const Entry& entry);

// The attachments live in the data server's file store, under the notice's folder month: a name
// already taken in the month is kept as "name (2).ext"..., and a notice that could not be written
// takes its attachment back.
using FileStore::discard;
using FileStore::download;
using FileStore::upload;
using Upload = FileStore::Upload;
using PendingAttachment = FileStore::PendingUpload;

} // namespace Notices
