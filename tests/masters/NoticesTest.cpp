// The notice board without widgets, against the real data server: who sees which notices, the
// pages, the read count under two connections, the author's delete, and the attachments through
// the fixture's file paths.

#include "masters/Notices.h"
#include "platform/RemoteConnection.h"
#include "tests/support/RulesEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

const QString kHead = QStringLiteral("22300001");
const QString kBranch = QStringLiteral("41000001");

QUrl server() {
    return QUrl(TestEnv::baseUrl());
}

class NoticesDb : public ::testing::Test {
protected:
    void SetUp() override {
        admin().execute(QStringLiteral("DELETE FROM S105"));
        admin().execute(QStringLiteral("DELETE FROM L001 WHERE USERID LIKE 'NT57%'"));
        admin().execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'NT57%'"));
    }
    void TearDown() override { SetUp(); }
    static void notice(int serial, const QString& author) {
        admin().execute(QStringLiteral("INSERT INTO S105 (BBSSER, SABUNN, USRTTL, CONTXT, REGDAT) "
                                       "VALUES (?, ?, ?, '', '20260105')"),
                        {serial, author, QStringLiteral("공지 %1").arg(serial)});
    }
};

TEST_F(NoticesDb, TwentySixNoticesMakeTwoPagesTheSecondNumberedTwentySix) {
    for (int i = 1; i <= 26; ++i)
        notice(i, kHead);
    const UserSession admin{.userId = QStringLiteral("admin"), .kind = UserKind::Super};
    const Notices::Page first = Notices::readPage(db(), admin, kHead, 0);
    EXPECT_EQ(first.page, 1);
    ASSERT_EQ(first.rows.size(), 25);
    EXPECT_EQ(first.rows.front().serial, 26);
    EXPECT_EQ(first.rows.front().date, QStringLiteral("2026-01-05"));
    EXPECT_EQ(Notices::totalsText(first.total, first.page),
              QStringLiteral("Total : 26   Page : 1/2"));
    const Notices::Page second = Notices::readPage(db(), admin, kHead, 2);
    ASSERT_EQ(second.rows.size(), 1);
    EXPECT_EQ(second.rows.front().number, 26);
    EXPECT_EQ(second.rows.front().serial, 1);
}

struct VisibilityCase {
    const char* name;
    const char* kind;
    const char* bizsab; // the customer's branch, for customer users
    const char* sabunn; // the login's staff number, for branch users
    QList<int> serials; // seen, newest first
};

class Visibility : public NoticesDb, public ::testing::WithParamInterface<VisibilityCase> {};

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
    const Notices::Page page = Notices::readPage(db(), user, kHead, 1);
    for (const auto& row : page.rows)
        seen << row.serial;
    EXPECT_EQ(seen, c.serials);
    EXPECT_EQ(page.total, c.serials.size());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Visibility,
    ::testing::Values(VisibilityCase{"CustomerWithBranch", "거래처", "41000001", "", {2, 1}},
                      VisibilityCase{"CustomerWithoutBranch", "거래처", "", "", {1}},
                      VisibilityCase{"Branch", "지사", "", "30100011", {3, 1}},
                      VisibilityCase{"BranchUnknownToStaff", "지사", "", "NT57X", {1}},
                      VisibilityCase{"Employee", "사원", "", "", {4, 3, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoticesDb, AnEmptyHeadOfficeAuthorMatchesNoNotice) {
    notice(1, QString());
    const UserSession user{.userId = QStringLiteral("cust01"), .kind = UserKind::Customer};
    EXPECT_TRUE(Notices::readPage(db(), user, QString(), 1).rows.isEmpty());
}

TEST(NoticeRules, NavigatorOnlyForPostingDepartments) {
    for (const auto& [dept, posts] : std::initializer_list<std::pair<const char*, bool>>{
             {"103", true}, {"701", true}, {"102", false}, {"", false}, {"1031", false}})
        EXPECT_EQ(Notices::postsNotices(QString::fromUtf8(dept)), posts) << dept;
}

TEST(NoticeRules, LineBreaksStoredAsCrLfAndShownFromEveryForm) {
    EXPECT_EQ(Notices::storedText(QStringLiteral("a\nb\r\nc\rd")),
              QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(Notices::shownText(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a\nb\nc\nd"));
}

TEST_F(NoticesDb, ThreeOpensAddThreeAndTwoConnectionsLoseNothing) {
    notice(7, kHead);
    Notices::countRead(db(), 7);
    Notices::countRead(db(), 7);
    EXPECT_EQ(Notices::countRead(db(), 7), 3);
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

TEST_F(NoticesDb, OnlyTheAuthorDeletes) {
    notice(1, kHead);
    notice(2, kBranch);
    const Notices::Outcome refused = Notices::remove(db(), 2, kBranch, kHead);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.message, QStringLiteral("작업권한이 없습니다"));
    EXPECT_FALSE(Notices::remove(db(), 1, kHead, QString()).done);
    EXPECT_TRUE(Notices::remove(db(), 1, kHead, kHead).done);
    EXPECT_FALSE(Notices::read(db(), 1));
    EXPECT_TRUE(Notices::read(db(), 2));
}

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
    EXPECT_EQ(n->folderMonth, QStringLiteral("202603"));
    const ExecResult raw =
        admin().execute(QStringLiteral("SELECT CONTXT FROM S105 WHERE BBSSER = ?"), {serial});
    EXPECT_EQ(raw.firstSet()->cell(0, 0), QStringLiteral("첫 줄\r\n둘째 줄 \\ 끝"));
    EXPECT_EQ(Notices::insert(db(), {kHead, QStringLiteral("둘"), {}, {}, {}, {}}), 2);
}

class Attachments : public NoticesDb {
protected:
    QString local(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray contentOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void TearDown() override {
        QDir(TestEnv::uploadDir() + QStringLiteral("/209901")).removeRecursively();
        QDir(TestEnv::uploadDir() + QStringLiteral("/209902")).removeRecursively();
        NoticesDb::TearDown();
    }
    QTemporaryDir m_dir;
    const QString kMonth = QStringLiteral("209901");
    const int kTimeout = 30000;
};

TEST_F(Attachments, AwkwardNamesComeBackByteIdentical) {
    for (const QString& name : {QStringLiteral("3월 공지 사항.pdf"), QStringLiteral("a#1.txt"),
                                QStringLiteral("50%+.txt")}) {
        QByteArray bytes("%PDF\r\n\0binary", 13);
        bytes += name.toUtf8();
        const Notices::Upload up = Notices::upload(server(), local(name, bytes), kMonth, kTimeout);
        ASSERT_TRUE(up.ok) << name.toStdString();
        EXPECT_EQ(up.name, name);
        const QString target = m_dir.filePath(QStringLiteral("back"));
        ASSERT_TRUE(Notices::download(server(), kMonth, up.name, target, kTimeout));
        EXPECT_EQ(contentOf(target), bytes) << name.toStdString();
    }
}

TEST_F(Attachments, OneNameTwiceInAMonthKeepsBothFiles) {
    const QString name = QStringLiteral("안내.txt");
    const Notices::Upload first = Notices::upload(server(), local(name, "one"), kMonth, kTimeout);
    const Notices::Upload second = Notices::upload(server(), local(name, "two"), kMonth, kTimeout);
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_EQ(first.name, name);
    EXPECT_EQ(second.name, QStringLiteral("안내 (2).txt"));
    const int a = Notices::insert(
        db(), {kHead, QStringLiteral("하나"), {}, first.name, kMonth, QStringLiteral("20990105")});
    const int b = Notices::insert(
        db(), {kHead, QStringLiteral("둘"), {}, second.name, kMonth, QStringLiteral("20990106")});
    for (const auto& [serial, bytes] : {std::pair{a, QByteArray("one")}, {b, QByteArray("two")}}) {
        const auto n = Notices::read(db(), serial);
        ASSERT_TRUE(n);
        const QString target = m_dir.filePath(QStringLiteral("got%1").arg(serial));
        ASSERT_TRUE(Notices::download(server(), n->folderMonth, n->file, target, kTimeout));
        EXPECT_EQ(contentOf(target), bytes);
    }
}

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

TEST_F(Attachments, ARefusedNameStoresNothing) {
    const QString path = local(QStringLiteral("plain.txt"), "x");
    const QString bad = m_dir.filePath(QStringLiteral("a\\b.txt"));
    QFile::copy(path, bad);
    EXPECT_FALSE(Notices::upload(server(), bad, kMonth, kTimeout).ok);
    EXPECT_TRUE(QDir(TestEnv::uploadDir() + u'/' + kMonth)
                    .entryList(QDir::Files | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST_F(Attachments, AMissingFileWritesNothingAndKeepsAnExistingOne) {
    const QString target = m_dir.filePath(QStringLiteral("keep.txt"));
    EXPECT_FALSE(Notices::download(server(), kMonth, QStringLiteral("없음.txt"), target, kTimeout));
    EXPECT_FALSE(QFile::exists(target));
    local(QStringLiteral("keep.txt"), "mine");
    EXPECT_FALSE(Notices::download(server(), kMonth, QStringLiteral("없음.txt"), target, kTimeout));
    EXPECT_EQ(contentOf(target), QByteArray("mine"));
}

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
