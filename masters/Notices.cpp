/*
 * Reads and writes notice board rows in S105, joined to L101 for the author's name. Visibility is
 * decided by visibleAuthors: nullopt means every notice, an empty list means none, otherwise only
 * those authors. condition turns that into a WHERE clause and its parameters, and both the page
 * query and the count use it. insert draws the next serial inside RunAgainOnClash. update and
 * remove change a row only when its author equals the given agency. Bodies are stored with CRLF
 * line ends and shown with LF.
 */
#include "masters/Notices.h"

#include "masters/WholeOrNothing.h"
#include "platform/ClashRetry.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"

namespace Notices {

namespace {

QString firstCell(RemoteConnection& db, const QString& sql, const QList<SqlValue>& params) {
    const ExecResult r = db.execute(sql, params);
    const ResultSet* rs = r.firstSet();
    // An empty string when there is no result set or no row.
    return rs && rs->rowCount > 0 ? rs->cell(0, 0) : QString();
}

// The condition on S105 A and its parameters for the user's visible notices.
QString condition(const std::optional<QStringList>& authors, QList<SqlValue>& params) {
    // nullopt filters nothing and an empty list matches nothing; {"A","B"} gives "A.SABUNN IN
    // (?,?)" with A and B appended to params in that order.
    if (!authors) return QStringLiteral("1 = 1");
    if (authors->isEmpty()) return QStringLiteral("1 = 0");
    QStringList marks;
    for (const QString& a : *authors) {
        marks << QStringLiteral("?");
        params << a;
    }
    return QStringLiteral("A.SABUNN IN (") + marks.join(u',') + u')';
}

QString listDate(const QString& yyyymmdd) {
    // Shorter values come back as they are; 'yyyyMMdd' becomes 'yyyy-MM-dd'.
    if (yyyymmdd.size() < 8) return yyyymmdd;
    return yyyymmdd.left(4) + u'-' + yyyymmdd.mid(4, 2) + u'-' + yyyymmdd.mid(6, 2);
}

} // namespace

bool postsNotices(const QString& department) {
    // Only department codes 103 and 701 return true.
    return department == QLatin1String("103") || department == QLatin1String("701");
}

std::optional<QStringList> visibleAuthors(RemoteConnection& db, const UserSession& user,
                                          const QString& headOfficeAuthor) {
    QString own;
    // A customer sees its customer's BIZSAB and a branch user its own SABUNN; any other kind gets
    // nullopt, which shows every notice.
    if (user.kind == UserKind::Customer)
        own = firstCell(db,
                        QStringLiteral("SELECT C.BIZSAB FROM L001 U JOIN L003 C ON C.CUSCDE = "
                                       "U.CUSCDE WHERE U.USERID = ?"),
                        {user.userId});
    else if (user.kind == UserKind::Branch)
        own = firstCell(db,
                        QStringLiteral("SELECT U.SABUNN FROM L001 U JOIN L101 S ON S.SABUNN = "
                                       "U.SABUNN WHERE U.USERID = ?"),
                        {user.userId});
    else
        return std::nullopt;
    QStringList authors;
    // Both are trimmed, empties are dropped and a duplicate is kept once; if both are empty the
    // list is empty and no notice is visible.
    for (const QString& a : {headOfficeAuthor.trimmed(), own.trimmed()})
        if (!a.isEmpty() && !authors.contains(a)) authors << a;
    return authors;
}

Page readPage(RemoteConnection& db, const UserSession& user, const QString& headOfficeAuthor,
              int page) {
    Page result;
    // Any page below 1 is read as page 1.
    result.page = std::max(page, 1);
    const std::optional<QStringList> authors = visibleAuthors(db, user, headOfficeAuthor);
    QList<SqlValue> params;
    const QString where = condition(authors, params);
    // The copy gets LIMIT and OFFSET added; the count below reuses params without them.
    QList<SqlValue> pageParams = params;
    // The offset is (page − 1) × kPageSize, so page 1 starts at row 0.
    pageParams << kPageSize << (result.page - 1) * kPageSize;
    const ExecResult r = db.execute(
        QStringLiteral("SELECT A.BBSSER, A.USRTTL, A.SABUNN, IFNULL(B.KORNME, ''), A.ADFILE, "
                       "A.REGDAT, A.SCHCNT FROM S105 A LEFT OUTER JOIN L101 B ON B.SABUNN = "
                       "A.SABUNN WHERE ") +
            where + QStringLiteral(" ORDER BY A.BBSSER DESC LIMIT ? OFFSET ?"),
        pageParams);
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i)
            result.rows << Row{(result.page - 1) * kPageSize + i + 1,
                               rs->cell(i, 0).toInt(),
                               rs->cell(i, 1),
                               rs->cell(i, 2),
                               rs->cell(i, 3),
                               rs->cell(i, 4),
                               listDate(rs->cell(i, 5)),
                               rs->cell(i, 6).toInt()};
    // A failed count leaves the rows already read and reports -1 as the total.
    try {
        result.total =
            firstCell(db, QStringLiteral("SELECT COUNT(*) FROM S105 A WHERE ") + where, params)
                .toInt();
    } catch (const DataError&) {
        result.total = -1;
    }
    return result;
}

int pageCount(int total) {
    // Rounds up: with a page size of 10, 25 gives 2 + 1 = 3 and 20 gives 2.
    return total / kPageSize + (total % kPageSize ? 1 : 0);
}

QString totalsText(int total, int page) {
    return QStringLiteral("Total : %1   Page : %2/%3").arg(total).arg(page).arg(pageCount(total));
}

int countRead(RemoteConnection& db, int serial) {
    // Increments first, then reads back the count including this read.
    db.execute(QStringLiteral("UPDATE S105 SET SCHCNT = SCHCNT + 1 WHERE BBSSER = ?"), {serial});
    return firstCell(db, QStringLiteral("SELECT SCHCNT FROM S105 WHERE BBSSER = ?"), {serial})
        .toInt();
}

Outcome mayChange(const QString& noticeAuthor, const QString& agency) {
    // An empty agency is refused even when the notice's author is empty.
    if (agency.isEmpty() || noticeAuthor != agency) return {.done = false, .message = kNoRight};
    return {.done = true};
}

Outcome remove(RemoteConnection& db, int serial, const QString& noticeAuthor,
               const QString& agency) {
    Outcome allowed = mayChange(noticeAuthor, agency);
    if (!allowed.done) return allowed;
    // The author is held in the statement: a notice gone or written by another deletes nothing,
    // and is not reported as deleted.
    const ExecResult r = db.execute(
        QStringLiteral("DELETE FROM S105 WHERE BBSSER = ? AND SABUNN = ?"), {serial, agency});
    // Zero affected rows means the serial is gone or the author differs, and either way it is
    // reported as kGone.
    if (r.rowsAffected == 0) return {.done = false, .message = kGone};
    return {.done = true};
}

std::optional<Notice> read(RemoteConnection& db, int serial) {
    const ExecResult r = db.execute(
        QStringLiteral("SELECT A.BBSSER, A.SABUNN, IFNULL(B.KORNME, ''), A.USRTTL, A.CONTXT, "
                       "A.ADFILE, A.ADFYMM, A.REGDAT FROM S105 A LEFT OUTER JOIN L101 B ON "
                       "B.SABUNN = A.SABUNN WHERE A.BBSSER = ?"),
        {serial});
    const ResultSet* rs = r.firstSet();
    if (!rs || rs->rowCount == 0) return std::nullopt;
    // The body is converted to LF line ends for display.
    Notice n{rs->cell(0, 0).toInt(),    rs->cell(0, 1), rs->cell(0, 2), rs->cell(0, 3),
             shownText(rs->cell(0, 4)), rs->cell(0, 5), rs->cell(0, 6), listDate(rs->cell(0, 7))};
    // Rows written before the folder month was kept: the month of their date.
    if (n.folderMonth.isEmpty()) n.folderMonth = rs->cell(0, 7).left(6);
    return n;
}

Outcome checkTitle(const QString& title, bool required) {
    if (required && title.trimmed().isEmpty()) return {.done = false, .message = kNoTitle};
    // The column counts characters, not UTF-16 units.
    if (title.toUcs4().size() > kTitleLength) return {.done = false, .message = kTitleTooLong};
    return {.done = true};
}

QString shownText(const QString& text) {
    QString s = text;
    // CRLF is replaced before lone CR, so "\r\n" becomes one "\n" rather than two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

QString storedText(const QString& text) {
    // Normalised first so existing CRLF is not doubled: "a\r\nb" gives "a\nb", then "a\r\nb".
    return shownText(text).replace(u'\n', QStringLiteral("\r\n"));
}

int insert(RemoteConnection& db, const Entry& e) {
    // Another entry took the number, or the two met in a deadlock: draw again.
    return RunAgainOnClash(db, [&] {
        // MAX + 1, which is 1 on an empty table.
        const int serial =
            firstCell(db, QStringLiteral("SELECT IFNULL(MAX(BBSSER), 0) + 1 FROM S105"), {})
                .toInt();
        // New rows start with SCHCNT 0 and an empty BIZSAB.
        db.execute(QStringLiteral("INSERT INTO S105 (BBSSER, SABUNN, USRTTL, CONTXT, ADFILE, "
                                  "ADFYMM, REGDAT, SCHCNT, BIZSAB) VALUES (?, ?, ?, ?, ?, ?, "
                                  "?, 0, '')"),
                   {serial, e.author, e.title, storedText(e.body), e.file, e.folderMonth, e.date});
        return serial;
    });
}

Outcome update(RemoteConnection& db, int serial, const QString& agency, const Entry& e) {
    if (agency.isEmpty()) return {.done = false, .message = kNoRight};
    // The title may be empty on update, but its length is still checked.
    if (Outcome title = checkTitle(e.title, false); !title.done) return title;
    return WholeOrNothing<Outcome>(db, [&]() -> Outcome {
        const QString own = firstCell(
            db,
            QStringLiteral("SELECT IF(SABUNN = ?, 'Y', 'N') FROM S105 WHERE BBSSER = ? FOR UPDATE"),
            {agency, serial});
        if (own.isEmpty()) return {.done = false, .message = kGone};
        if (own != QLatin1String("Y")) return {.done = false, .message = kNoRight};
        // With no new file, ADFILE is left as stored.
        if (e.file.isEmpty())
            // A row written before the folder month was kept takes its date's month now, before
            // the date moves on (the assignments run left to right).
            db.execute(QStringLiteral("UPDATE S105 SET USRTTL = ?, CONTXT = ?, ADFYMM = "
                                      "IF(IFNULL(ADFYMM, '') = '', LEFT(REGDAT, 6), ADFYMM), "
                                      "REGDAT = ?, BIZSAB = '' WHERE BBSSER = ? AND SABUNN = ?"),
                       {e.title, storedText(e.body), e.date, serial, agency});
        else
            db.execute(
                QStringLiteral("UPDATE S105 SET USRTTL = ?, CONTXT = ?, ADFILE = ?, ADFYMM = ?, "
                               "REGDAT = ?, BIZSAB = '' WHERE BBSSER = ? AND SABUNN = ?"),
                {e.title, storedText(e.body), e.file, e.folderMonth, e.date, serial, agency});
        return {.done = true};
    });
}

} // namespace Notices
