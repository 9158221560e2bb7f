// The notice board without widgets, against the real data server: who sees which notices, the
// pages, the read count under two connections, the author's delete, and the attachments through
// the fixture's file paths.

#include "masters/Notices.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "tests/support/DeadlockTrap.h"
#include "tests/support/ResultRows.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/TcpRelay.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

const QString kHead = QStringLiteral("22300001");

QStringList rowsOf(const QString& sql) {
    return resultRows(admin().execute(sql));
}
const QString kBranch = QStringLiteral("41000001");

QUrl server() {
    return QUrl(TestEnv::baseUrl());
}

class NoticesDb : public ::testing::Test {
protected:
    // Empties S105 entirely but removes from L001 and L003 only the rows with the NT57 prefix that
    // these tests insert, so rows of other users and customers stay.
    void SetUp() override {
        admin().execute(QStringLiteral("DELETE FROM S105"));
        admin().execute(QStringLiteral("DELETE FROM L001 WHERE USERID LIKE 'NT57%'"));
        admin().execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'NT57%'"));
    }
    // Runs the same cleanup after each test, so no notice or test user is left for the next one.
    void TearDown() override { SetUp(); }
    // Writes a notice straight into S105 under a serial the caller chooses, bypassing
    // Notices::insert and its numbering. The title is built from the serial, the body is empty and
    // the date is 20260105.
    static void notice(int serial, const QString& author) {
        admin().execute(QStringLiteral("INSERT INTO S105 (BBSSER, SABUNN, USRTTL, CONTXT, REGDAT) "
                                       "VALUES (?, ?, ?, '', '20260105')"),
                        {serial, author, QStringLiteral("공지 %1").arg(serial)});
    }
};

// Worked example: 26 notices at 25 a page give 2 pages. Asking for page 0 returns page 1, listed
// newest first, so serial 26 leads and its stored 20260105 is shown as 2026-01-05.
TEST_F(NoticesDb, TwentySixNoticesMakeTwoPagesTheSecondNumberedTwentySix) {
    for (int i = 1; i <= 26; ++i)
        notice(i, kHead);
    const UserSession admin{.userId = QStringLiteral("admin"), .kind = UserKind::Super};
    const Notices::Page first = Notices::readPage(db(), admin, kHead, 0);
    EXPECT_EQ(first.page, 1);
    ASSERT_EQ(first.rows.size(), 25);
    EXPECT_EQ(first.rows.front().serial, 26);
    EXPECT_EQ(first.rows.front().date, QStringLiteral("2026-01-05"));
    // The totals line shows the count and the page out of the page count, here 1 of ceil(26 / 25)
    // = 2.
    EXPECT_EQ(Notices::totalsText(first.total, first.page),
              QStringLiteral("Total : 26   Page : 1/2"));
    const Notices::Page second = Notices::readPage(db(), admin, kHead, 2);
    ASSERT_EQ(second.rows.size(), 1);
    // The second page holds the one row left over. Its running number continues from the first
    // page (25 + 1 = 26), while its serial is the oldest, 1.
    EXPECT_EQ(second.rows.front().number, 26);
    EXPECT_EQ(second.rows.front().serial, 1);
}

// One user kind to check: the login's kind as text, the values written to L003.BIZSAB and
// L001.SABUNN for the test customer and login, and the serials the first page must list.
struct VisibilityCase {
    const char* name;
    const char* kind;
    const char* bizsab; // the customer's branch, for customer users
    const char* sabunn; // the login's staff number, for branch users
    QList<int> serials; // seen, newest first
};

// Each parameter runs on the NoticesDb fixture, so every case starts from emptied tables.
class Visibility : public NoticesDb, public ::testing::WithParamInterface<VisibilityCase> {};

// Each case writes four notices: one of the head office, one of the branch kBranch, one of staff
// number 30100011 and one with no author. It then adds a customer NT57C and its login NT57U, whose
// BIZSAB and SABUNN come from the case.
TEST_P(Visibility, ByUserKind) {
    const VisibilityCase& c = GetParam();
    notice(1, kHead);
    notice(2, kBranch);
    notice(3, QStringLiteral("30100011"));
    notice(4, QString()); // nobody's: never the head office's when the setting is empty
    admin().execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES ('NT57C', "
                                   "'공지거래처', ?)"),
                    {QString::fromUtf8(c.bizsab)});
    admin().execute(QStringLiteral("INSERT INTO L001 (USERID, USERNM, CUSCDE, SABUNN) VALUES "
                                   "('NT57U', '공지', 'NT57C', ?)"),
                    {QString::fromUtf8(c.sabunn)});
    const UserSession user{.userId = QStringLiteral("NT57U"), .kind = QString::fromUtf8(c.kind)};
    QList<int> seen;
    // Four notices fit on page 1, so the listed serials are everything the user may see, and the
    // total must equal their count.
    const Notices::Page page = Notices::readPage(db(), user, kHead, 1);
    for (const auto& row : page.rows)
        seen << row.serial;
    EXPECT_EQ(seen, c.serials);
    EXPECT_EQ(page.total, c.serials.size());
}

// A customer sees the head office's notices plus its branch's, or only the head office's when its
// BIZSAB is empty. A branch login sees the head office's plus those under its own SABUNN, or only
// the head office's when no notice has that SABUNN. An employee sees all four, the authorless one
// included. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Visibility,
    ::testing::Values(VisibilityCase{"CustomerWithBranch", "거래처", "41000001", "", {2, 1}},
                      VisibilityCase{"CustomerWithoutBranch", "거래처", "", "", {1}},
                      VisibilityCase{"Branch", "지사", "", "30100011", {3, 1}},
                      VisibilityCase{"BranchUnknownToStaff", "지사", "", "NT57X", {1}},
                      VisibilityCase{"Employee", "사원", "", "", {4, 3, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The authorless notice must stay hidden even when the head-office argument is itself empty: an
// empty author never counts as matching an empty head office.
TEST_F(NoticesDb, AnEmptyHeadOfficeAuthorMatchesNoNotice) {
    notice(1, QString());
    const UserSession user{.userId = QStringLiteral("cust01"), .kind = UserKind::Customer};
    EXPECT_TRUE(Notices::readPage(db(), user, QString(), 1).rows.isEmpty());
}

// The department must equal a posting code exactly: "1031" is refused although it starts with
// "103", and an empty code is refused.
TEST(NoticeRules, NavigatorOnlyForPostingDepartments) {
    for (const auto& [dept, posts] : std::initializer_list<std::pair<const char*, bool>>{
             {"103", true}, {"701", true}, {"102", false}, {"", false}, {"1031", false}})
        EXPECT_EQ(Notices::postsNotices(QString::fromUtf8(dept)), posts) << dept;
}

// Each break form (LF, CRLF or lone CR) is stored as one CRLF, and an existing CRLF is not
// doubled. shownText turns all three back into single LFs.
TEST(NoticeRules, LineBreaksStoredAsCrLfAndShownFromEveryForm) {
    EXPECT_EQ(Notices::storedText(QStringLiteral("a\nb\r\nc\rd")),
              QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(Notices::shownText(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a\nb\nc\nd"));
}

// countRead adds one and returns the new count, so the third open of a fresh notice returns 3. A
// serial with no row returns 0.
TEST_F(NoticesDb, ThreeOpensAddThreeAndTwoConnectionsLoseNothing) {
    notice(7, kHead);
    Notices::countRead(db(), 7);
    Notices::countRead(db(), 7);
    EXPECT_EQ(Notices::countRead(db(), 7), 3);
    // Forty more opens race on two connections: 20 through trans() on a second thread and 20
    // through db() here. That gives 3 + 40 = 43, and the checking call adds one more, so 44 shows
    // no increment was lost.
    std::thread other([] {
        for (int i = 0; i < 20; ++i)
            Notices::countRead(trans(), 7);
    });
    for (int i = 0; i < 20; ++i)
        Notices::countRead(db(), 7);
    other.join();
    EXPECT_EQ(Notices::countRead(db(), 7), 44);
    EXPECT_EQ(Notices::countRead(db(), 99), 0);
}

// Two desks entering notices at once: every notice stored, each under a number of its own.
TEST_F(NoticesDb, TwoRacingEntriesGetDistinctSerials) {
    // Builds an entry with only author, title and date set; there is no body, file or folder
    // month.
    auto entry = [](const char* title) {
        return Notices::Entry{.author = kHead,
                              .title = QString::fromUtf8(title),
                              .body = {},
                              .file = {},
                              .folderMonth = {},
                              .date = QStringLiteral("20260105")};
    };
    // Each thread appends only to its own list, so the lists need no lock, and both are read only
    // after join.
    QList<int> a, b;
    std::thread other([&] {
        for (int i = 0; i < 15; ++i)
            a << Notices::insert(trans(), entry("갑"));
    });
    for (int i = 0; i < 15; ++i)
        b << Notices::insert(db(), entry("을"));
    other.join();
    // Once sorted, no two neighbours are equal, so every serial is distinct. The table then holds
    // exactly 30 rows numbered 1 to 30, which shows that numbering starts at 1 on an empty table
    // and leaves no gap.
    QList<int> all = a + b;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*), MIN(BBSSER), MAX(BBSSER) FROM S105")),
              QStringList{QStringLiteral("30|1|30")});
}

// A notice whose entry the database chose as a deadlock's victim is entered all the same.
TEST_F(NoticesDb, ADeadlockedEntryIsDrawnAgain) {
    // The trap is set on S105 for rows written under the same staff number as kHead, and is armed
    // before the insert it is meant to catch.
    DeadlockTrap trap(admin(), QStringLiteral("S105"), QStringLiteral("NEW.SABUNN = '22300001'"));
    trap.arm();
    const int serial = Notices::insert(db(), {.author = kHead,
                                              .title = QStringLiteral("교착"),
                                              .body = {},
                                              .file = {},
                                              .folderMonth = {},
                                              .date = QStringLiteral("20260105")});
    // The trap must have sprung, so a deadlock really happened. The serial 1 and the single row
    // then show that the retried insert drew its number again and the failed attempt left nothing
    // behind.
    EXPECT_TRUE(trap.sprung()) << trap.failure().toStdString();
    EXPECT_EQ(serial, 1);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT BBSSER, USRTTL FROM S105")),
              QStringList{QStringLiteral("1|교착")});
}

// In remove, the second string is the author named and the third is the caller. The branch's
// notice deleted by the head office is refused, and so is an empty caller.
TEST_F(NoticesDb, OnlyTheAuthorDeletes) {
    notice(1, kHead);
    notice(2, kBranch);
    const Notices::Outcome refused = Notices::remove(db(), 2, kBranch, kHead);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.message, QStringLiteral("작업권한이 없습니다"));
    EXPECT_FALSE(Notices::remove(db(), 1, kHead, QString()).done);
    // Only the call whose named author and caller both match notice 1's author deletes it; notice
    // 2 stays.
    EXPECT_TRUE(Notices::remove(db(), 1, kHead, kHead).done);
    EXPECT_FALSE(Notices::read(db(), 1));
    EXPECT_TRUE(Notices::read(db(), 2));
    // The author the caller names is not taken on trust, and a notice gone is not deleted again.
    for (const int serial : {1, 2}) {
        // Serial 1 no longer exists, and serial 2 belongs to kBranch rather than the named kHead.
        // Both therefore come back with the not-found message, not the permission refusal.
        const Notices::Outcome none = Notices::remove(db(), serial, kHead, kHead);
        EXPECT_FALSE(none.done);
        EXPECT_EQ(none.message, QStringLiteral("해당 자료가 없습니다."));
    }
    EXPECT_TRUE(Notices::read(db(), 2));
}

// Quotes, an apostrophe, a question mark and a backslash must come back unchanged in both title
// and body.
TEST_F(NoticesDb, TitleAndBodyStoredAsTyped) {
    const QString title = QStringLiteral("\"긴급\" 공지 '필독' 맞나요?");
    const int serial = Notices::insert(
        db(),
        {kHead, title, QStringLiteral("첫 줄\n둘째 줄 \\ 끝"), {}, {}, QStringLiteral("20260301")});
    EXPECT_EQ(serial, 1);
    const auto n = Notices::read(db(), serial);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->title, title);
    EXPECT_EQ(n->body, QStringLiteral("첫 줄\n둘째 줄 \\ 끝"));
    // The entry gave no folder month, so read reports one taken from the date: 20260301 gives
    // 202603.
    EXPECT_EQ(n->folderMonth, QStringLiteral("202603"));
    // Read straight from the column, the body holds CRLF where the entry had LF, so read is what
    // turns it back.
    const ExecResult raw =
        admin().execute(QStringLiteral("SELECT CONTXT FROM S105 WHERE BBSSER = ?"), {serial});
    EXPECT_EQ(raw.firstSet()->cell(0, 0), QStringLiteral("첫 줄\r\n둘째 줄 \\ 끝"));
    // An entry with no date is still written, and the serial after 1 is 2.
    EXPECT_EQ(Notices::insert(db(), {kHead, QStringLiteral("둘"), {}, {}, {}, {}}), 2);
}

// Titles are limited to 200 characters counted as code points, not UTF-16 units. 199 letters and
// one emoji are 201 units yet pass, and 200 emoji are 400 units yet pass. 201 Hangul, or 200
// letters plus an emoji, are refused. Blank spaces count as no title when one is required, and an
// empty title passes when it is not required.
TEST(NoticeRules, ATitleFitsItsColumnCountedInCharacters) {
    const QString emoji = QString::fromUcs4(U"\U0001F4E6");
    struct Case {
        QString title;
        bool required;
        QString refusal; // "" when it fits
    };
    const Case cases[] = {
        {QString(200, u'가'), true, {}},
        {QString(199, u'a') + emoji, true, {}}, // 201 UTF-16 units, 200 characters
        {emoji.repeated(200), false, {}},
        {QString(201, u'가'), true, QStringLiteral("제목은 200자 이내로 넣어 주세요")},
        {QString(200, u'a') + emoji, false, QStringLiteral("제목은 200자 이내로 넣어 주세요")},
        {QStringLiteral("  "), true, QStringLiteral("제목을 넣어 주세요")},
        {QString(), false, {}}, // a change may clear the title
    };
    // done must be true exactly when no refusal is expected, and the message must match, empty
    // when the title fits.
    for (const Case& c : cases) {
        // Labels a failure with the case's length in UTF-16 units, which tells the cases apart.
        SCOPED_TRACE(c.title.size());
        const Notices::Outcome o = Notices::checkTitle(c.title, c.required);
        EXPECT_EQ(o.done, c.refusal.isEmpty());
        EXPECT_EQ(o.message, c.refusal);
    }
    // What fits is what the column takes.
    admin().execute(QStringLiteral("DELETE FROM S105"));
    // Two hundred characters outside the Basic Multilingual Plane, accepted above at 400 UTF-16
    // units, are stored and read back whole.
    const int serial =
        Notices::insert(db(), {kHead, emoji.repeated(200), {}, {}, {}, QStringLiteral("20260301")});
    EXPECT_EQ(Notices::read(db(), serial)->title, emoji.repeated(200));
    admin().execute(QStringLiteral("DELETE FROM S105"));
}

// One caller trying to change notice 1: the caller's agency, the author notice 1 has, and the
// refusal expected.
struct ChangeCase {
    const char* name;
    const char* agency;  // the caller's gDAESAB
    const char* author;  // the notice's SABUNN; nullptr: no such notice
    const char* refusal; // "" when the change is made
};

class Changes : public NoticesDb, public ::testing::WithParamInterface<ChangeCase> {};

// Only the author's own notice changes; another's, or one no longer there, is refused and
// nothing is written.
TEST_P(Changes, OnlyTheAuthorsOwnNotice) {
    const ChangeCase& c = GetParam();
    if (c.author) notice(1, QString::fromLatin1(c.author));
    // Notice 2 belongs to the caller but is not the one changed, so the test can see that a
    // successful change touches no other row.
    notice(2, QString::fromLatin1(c.agency)); // the caller's own, which stays as it is
    // A snapshot of every column of every row, ordered by serial, to compare against after the
    // call.
    const QStringList before = rowsOf(QStringLiteral("SELECT * FROM S105 ORDER BY BBSSER"));
    // The entry names the caller's agency as author and changes title, body, file, folder month
    // and date all at once.
    const Notices::Outcome o = Notices::update(
        db(), 1, QString::fromLatin1(c.agency),
        {QString::fromLatin1(c.agency), QStringLiteral("바뀜"), QStringLiteral("새 본문"),
         QStringLiteral("x.txt"), QStringLiteral("209901"), QStringLiteral("20990105")});
    const QString refusal = QString::fromUtf8(c.refusal);
    EXPECT_EQ(o.done, refusal.isEmpty());
    EXPECT_EQ(o.message, refusal);
    if (refusal.isEmpty()) {
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT USRTTL, CONTXT, ADFILE, ADFYMM, REGDAT FROM S105 "
                                        "WHERE BBSSER = 1")),
                  QStringList{QStringLiteral("바뀜|새 본문|x.txt|209901|20990105")});
        // Rows are ordered by serial, so dropping the first snapshot row leaves notice 2's row as
        // it was before.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM S105 WHERE BBSSER = 2")), before.mid(1));
    } else {
        // On refusal the table must match the snapshot exactly, notice 1 included.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM S105 ORDER BY BBSSER")), before);
    }
}

// For a caller with no agency, permission is judged before existence: the empty agency is refused
// even when notice 1 is missing. A caller with an agency gets not-found for a missing notice, a
// refusal for another author's notice, and the change for its own.
INSTANTIATE_TEST_SUITE_P(
    Callers, Changes,
    ::testing::Values(
        // A customer user acts for no agency.
        ChangeCase{"CustomerUserHeadOffices", "", "22300001", "작업권한이 없습니다"},
        ChangeCase{"CustomerUserMissing", "", nullptr, "작업권한이 없습니다"},
        ChangeCase{"BranchUserHeadOffices", "41000001", "22300001", "작업권한이 없습니다"},
        ChangeCase{"BranchUserMissing", "41000001", nullptr, "해당 자료가 없습니다."},
        ChangeCase{"BranchUserOwn", "41000001", "41000001", ""},
        ChangeCase{"StaffBranchs", "22300001", "41000001", "작업권한이 없습니다"},
        ChangeCase{"StaffMissing", "22300001", nullptr, "해당 자료가 없습니다."},
        ChangeCase{"StaffOwn", "22300001", "22300001", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A change with a 201-character title is refused with the title message, and neither the title nor
// the date is touched.
TEST_F(NoticesDb, AChangeWithATitleTooLongWritesNothing) {
    notice(1, kHead);
    const Notices::Outcome o = Notices::update(
        db(), 1, kHead, {kHead, QString(201, u'가'), {}, {}, {}, QStringLiteral("20990105")});
    EXPECT_FALSE(o.done);
    EXPECT_EQ(o.message, QStringLiteral("제목은 200자 이내로 넣어 주세요"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT USRTTL, REGDAT FROM S105")),
              QStringList{QStringLiteral("공지 1|20260105")});
}

class Attachments : public NoticesDb {
protected:
    // Writes the bytes to a file of that name in the temporary folder and returns its path. A
    // failed open is recorded as a test failure, but the path is still returned.
    QString local(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Returns an empty array when the file cannot be opened, so a missing download compares
    // unequal to any expected content.
    static QByteArray contentOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Removes the server's upload folders for 209901 and 209902, the months these tests upload to
    // or name, before the table cleanup.
    void TearDown() override {
        QDir(TestEnv::uploadDir() + QStringLiteral("/209901")).removeRecursively();
        QDir(TestEnv::uploadDir() + QStringLiteral("/209902")).removeRecursively();
        NoticesDb::TearDown();
    }
    // Two notices of the month, with the files uploaded as "one" and "two": each downloads its own.
    void eachNoticeGetsItsOwnFile(const Notices::Upload& first, const Notices::Upload& second) {
        // Both notices are written with the same folder month and the file names their uploads
        // returned.
        const int a = Notices::insert(
            db(),
            {kHead, QStringLiteral("하나"), {}, first.name, kMonth, QStringLiteral("20990105")});
        const int b = Notices::insert(
            db(),
            {kHead, QStringLiteral("둘"), {}, second.name, kMonth, QStringLiteral("20990106")});
        // Each notice is read back and its file downloaded to a target of its own, so swapped
        // names would show up as swapped content.
        for (const auto& [serial, bytes] :
             {std::pair{a, QByteArray("one")}, {b, QByteArray("two")}}) {
            const auto n = Notices::read(db(), serial);
            ASSERT_TRUE(n);
            const QString target = m_dir.filePath(QStringLiteral("got%1").arg(serial));
            ASSERT_TRUE(Notices::download(server(), n->folderMonth, n->file, target, kTimeout));
            EXPECT_EQ(contentOf(target), bytes);
        }
    }
    // Holds the local files and the downloads; QTemporaryDir removes the folder when the fixture
    // is destroyed.
    QTemporaryDir m_dir;
    const QString kMonth = QStringLiteral("209901");
    // The timeout given to every upload, download and discard in this suite.
    const int kTimeout = 30000;
};

// Names with spaces, Hangul, '#', '%' and '+' must be stored under the same name and come back
// byte for byte.
TEST_F(Attachments, AwkwardNamesComeBackByteIdentical) {
    for (const QString& name : {QStringLiteral("3월 공지 사항.pdf"), QStringLiteral("a#1.txt"),
                                QStringLiteral("50%+.txt")}) {
        // The length 13 keeps the NUL and the bytes after it: "%PDF\r\n" is 6 bytes, the NUL 1 and
        // "binary" 6. Appending the name makes each file's content differ.
        QByteArray bytes("%PDF\r\n\0binary", 13);
        bytes += name.toUtf8();
        const Notices::Upload up = Notices::upload(server(), local(name, bytes), kMonth, kTimeout);
        ASSERT_TRUE(up.ok) << name.toStdString();
        EXPECT_EQ(up.name, name);
        // The same target is reused for every name, so each download overwrites the last one.
        const QString target = m_dir.filePath(QStringLiteral("back"));
        ASSERT_TRUE(Notices::download(server(), kMonth, up.name, target, kTimeout));
        EXPECT_EQ(contentOf(target), bytes) << name.toStdString();
    }
}

// A second upload of an existing name in the same month is stored as "안내 (2).txt", with the
// counter placed before the extension. The first upload keeps the plain name.
TEST_F(Attachments, OneNameTwiceInAMonthKeepsBothFiles) {
    const QString name = QStringLiteral("안내.txt");
    const Notices::Upload first = Notices::upload(server(), local(name, "one"), kMonth, kTimeout);
    const Notices::Upload second = Notices::upload(server(), local(name, "two"), kMonth, kTimeout);
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_EQ(first.name, name);
    EXPECT_EQ(second.name, QStringLiteral("안내 (2).txt"));
    eachNoticeGetsItsOwnFile(first, second);
}

// A change that gives no file and no folder month keeps the attachment. The date moves to February
// while the file still downloads from January's folder.
TEST_F(Attachments, ANoticeChangedInALaterMonthStillDownloads) {
    const Notices::Upload up =
        Notices::upload(server(), local(QStringLiteral("월보.txt"), "report"), kMonth, kTimeout);
    ASSERT_TRUE(up.ok);
    const int serial = Notices::insert(
        db(), {kHead, QStringLiteral("월보"), {}, up.name, kMonth, QStringLiteral("20990120")});
    EXPECT_TRUE(Notices::update(db(), serial, kHead,
                                {kHead,
                                 QStringLiteral("월보 수정"),
                                 QStringLiteral("고침"),
                                 {},
                                 {},
                                 QStringLiteral("20990203")})
                    .done);
    const auto n = Notices::read(db(), serial);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->date, QStringLiteral("2099-02-03"));
    EXPECT_EQ(n->file, up.name);
    const QString target = m_dir.filePath(QStringLiteral("got"));
    ASSERT_TRUE(Notices::download(server(), n->folderMonth, n->file, target, kTimeout));
    EXPECT_EQ(contentOf(target), QByteArray("report"));
}

// An older row is written without ADFYMM. Across two changes, to February and then March, its
// folder month stays 209901, the month of its original date 20990115, and its file keeps
// downloading.
TEST_F(Attachments, AnOlderNoticeWithoutItsFolderMonthKeepsItsFileAcrossAChange) {
    const Notices::Upload up =
        Notices::upload(server(), local(QStringLiteral("옛 월보.txt"), "old"), kMonth, kTimeout);
    ASSERT_TRUE(up.ok);
    admin().execute(QStringLiteral("INSERT INTO S105 (BBSSER, SABUNN, USRTTL, CONTXT, ADFILE, "
                                   "REGDAT) VALUES (5, ?, '옛 공지', '', ?, '20990115')"),
                    {kHead, up.name});
    for (const char* date : {"20990203", "20990310"}) {
        ASSERT_TRUE(
            Notices::update(db(), 5, kHead,
                            {kHead, QStringLiteral("고침"), {}, {}, {}, QString::fromLatin1(date)})
                .done);
        const auto n = Notices::read(db(), 5);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->folderMonth, kMonth) << date;
        const QString target = m_dir.filePath(QStringLiteral("old"));
        ASSERT_TRUE(Notices::download(server(), n->folderMonth, n->file, target, kTimeout));
        EXPECT_EQ(contentOf(target), QByteArray("old"));
    }
}

// Two notices of one month with one file name, written at once: both uploads find the name
// free, and both reach the server together. Each notice keeps a file of its own.
TEST_F(Attachments, TwoUploadsOfOneNameAtOnceKeepBothFiles) {
    // The relay sits in front of the server's port. Holding the upload POSTs until two have
    // arrived makes both reach the server together.
    TcpRelay relay(TestEnv::port());
    ASSERT_NE(relay.port(), 0);
    relay.holdTogether("POST /Velmorant/Upload", 2);
    const QUrl through(QStringLiteral("http://127.0.0.1:%1").arg(relay.port()));
    const QString name = QStringLiteral("동시 안내.txt");
    // The second local file lives in a subfolder so that both files can carry the same name.
    QDir(m_dir.path()).mkdir(QStringLiteral("two"));
    const QString one = local(name, "one");
    const QString two = local(QStringLiteral("two/") + name, "two");
    Notices::Upload first, second;
    // The second upload runs on its own thread and writes to second, which is read only after wait
    // returns. The wait is bounded by four timeouts.
    std::unique_ptr<QThread> other(
        QThread::create([&] { second = Notices::upload(through, two, kMonth, kTimeout); }));
    other->start();
    first = Notices::upload(through, one, kMonth, kTimeout);
    ASSERT_TRUE(other->wait(kTimeout * 4));
    ASSERT_TRUE(first.ok && second.ok);
    // Which upload keeps the plain name is not fixed, so the names are sorted before the check:
    // one plain, one with " (2)".
    QStringList names{first.name, second.name};
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("동시 안내 (2).txt"), name}));

    eachNoticeGetsItsOwnFile(first, second);
}

// A file uploaded for a notice that could not be written is taken off the server again; the
// file of a notice that was written stays.
TEST_F(Attachments, ANoticeThatCannotBeWrittenLeavesNoFile) {
    // Lists the files the server holds in the month folder.
    const QString folder = TestEnv::uploadDir() + u'/' + kMonth;
    const auto stored = [&] { return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot); };
    // Uploads a one-byte file and expects a discard token with it, which PendingAttachment is
    // given.
    const auto attach = [&](const QString& name) {
        const Notices::Upload up = Notices::upload(server(), local(name, "x"), kMonth, kTimeout);
        EXPECT_TRUE(up.ok && !up.discard.isEmpty());
        return up;
    };

    // The row refused by the database (a title past its column, as no screen sends it).
    Notices::Upload up = attach(QStringLiteral("거부.txt"));
    // insert throws DataError for a title the column cannot take, so keep is never reached.
    // Leaving the block without keep takes the file off the server again.
    EXPECT_THROW(
        {
            Notices::PendingAttachment pending(server(), kMonth, up, kTimeout);
            Notices::insert(
                db(),
                {kHead, QString(201, u'가'), {}, up.name, kMonth, QStringLiteral("20990105")});
            pending.keep();
        },
        DataError);
    EXPECT_EQ(stored(), QStringList());

    // A change refused: the notice went meanwhile.
    up = attach(QStringLiteral("사라짐.txt"));
    {
        // Serial 9 was never written, so the update is not done and keep is not called; leaving
        // the block removes the file.
        Notices::PendingAttachment pending(server(), kMonth, up, kTimeout);
        const Notices::Outcome o = Notices::update(
            db(), 9, kHead,
            {kHead, QStringLiteral("t"), {}, up.name, kMonth, QStringLiteral("20990105")});
        ASSERT_FALSE(o.done);
        if (o.done) pending.keep();
    }
    EXPECT_EQ(stored(), QStringList());

    // Written: kept, and nothing but its own upload's token takes it back.
    up = attach(QStringLiteral("남음.txt"));
    {
        // Here the insert succeeds and keep is called, so the file outlives the block.
        Notices::PendingAttachment pending(server(), kMonth, up, kTimeout);
        Notices::insert(
            db(), {kHead, QStringLiteral("t"), {}, up.name, kMonth, QStringLiteral("20990105")});
        pending.keep();
    }
    EXPECT_EQ(stored(), QStringList{QStringLiteral("남음.txt")});
    // Discard with the upload's own token but another month fails, and so does discard in the
    // right month with a token other than the upload's. The file stays.
    EXPECT_FALSE(Notices::discard(server(), QStringLiteral("209902"), up, kTimeout));
    Notices::Upload guessed = up;
    guessed.discard = QStringLiteral("0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(Notices::discard(server(), kMonth, guessed, kTimeout));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("남음.txt")});
}

// A file name holding a backslash is refused by upload, and nothing lands in the month folder.
TEST_F(Attachments, ARefusedNameStoresNothing) {
    const QString path = local(QStringLiteral("plain.txt"), "x");
    const QString bad = m_dir.filePath(QStringLiteral("a\\b.txt"));
    QFile::copy(path, bad);
    EXPECT_FALSE(Notices::upload(server(), bad, kMonth, kTimeout).ok);
    EXPECT_TRUE(QDir(TestEnv::uploadDir() + u'/' + kMonth)
                    .entryList(QDir::Files | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// A failed download creates no file where none existed, and leaves an existing file's contents as
// they were.
TEST_F(Attachments, AMissingFileWritesNothingAndKeepsAnExistingOne) {
    const QString target = m_dir.filePath(QStringLiteral("keep.txt"));
    EXPECT_FALSE(Notices::download(server(), kMonth, QStringLiteral("없음.txt"), target, kTimeout));
    EXPECT_FALSE(QFile::exists(target));
    local(QStringLiteral("keep.txt"), "mine");
    EXPECT_FALSE(Notices::download(server(), kMonth, QStringLiteral("없음.txt"), target, kTimeout));
    EXPECT_EQ(contentOf(target), QByteArray("mine"));
}

// Pins the exact texts the user sees; kFirstTotals is the totals line with every count at zero.
TEST(NoticeMessages, AsTheUserReadsThem) {
    EXPECT_EQ(Notices::kNoTitle, QStringLiteral("제목을 넣어 주세요"));
    EXPECT_EQ(Notices::kUploadFailed,
              QStringLiteral("파일 업로드를 실패하였습니다. 다시 시도해 주세요."));
    EXPECT_EQ(Notices::kDownloadFailed,
              QStringLiteral("파일 다운로드를 실패하였습니다. 다시 시도해 주세요."));
    EXPECT_EQ(Notices::kDeleteQuestion, QStringLiteral("자료를 삭제 하시겠습니까..?"));
    EXPECT_EQ(Notices::kFirstTotals, QStringLiteral("총 게시글 수 :0     페이지 : 0/0"));
}

} // namespace
