// The notice board's entry and view windows offscreen, against the real data server and its upload
// folder: a new notice as typed, its attachment there and back byte for byte, the author's change
// and its rights, and the messages of a refused upload and a failed download.

#include "framework/Navigator.h"
#include "framework/grid/Grid.h"
#include "framework/kit/FileChoice.h"
#include "masters/LE5401.h"
#include "masters/LE5401_1.h"
#include "masters/LE5401_2.h"
#include "masters/Notices.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestEnv.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// As in the board tests, gtest owns the registered environment and the variable is kept only for
// its side effect.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// kAuthor is the user every test runs as, set into gDAESAB by SetUp; kOther authors notices that
// user does not own.
const QString kAuthor = QStringLiteral("22300001");
// How long a dialog may take to become active on a busy machine; the wait ends once it is.
constexpr int kDialogWaitMs = 60000;
const QString kOther = QStringLiteral("41000001");
// Files these tests put into the month's folder; none of them may be there before.
const QStringList kOwnFiles = {QStringLiteral("3월 공지 사항.pdf"),
                               QStringLiteral("a#1.txt"),
                               QStringLiteral("50%+.txt"),
                               QStringLiteral("안내57.txt"),
                               QStringLiteral("안내57 (2).txt"),
                               QStringLiteral("안내57 (3).txt"),
                               QStringLiteral("new.txt")};

// Today as yyyyMMdd, the form REGDAT is stored in; its first six characters name the month's
// upload folder.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

// The upload folder of one yyyyMM month under the test server's upload directory.
QString monthDir(const QString& month) {
    return TestEnv::uploadDir() + u'/' + month;
}

// A missing or unreadable file gives an empty array, so comparing it with expected bytes fails
// rather than throwing.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class NoticeWindowsTest : public ::testing::Test {
protected:
    // Each test runs as kAuthor in department 103 unless it sets otherwise; the previous globals
    // come back in TearDown.
    void SetUp() override {
        m_department = gDPTCDE;
        m_agency = gDAESAB;
        gDPTCDE = QStringLiteral("103");
        gDAESAB = kAuthor;
        exec(QStringLiteral("DELETE FROM S105"));
        // Removing the listed files before the test as well keeps a leftover from an earlier run
        // from shifting numbered names such as 안내57 (2).txt.
        dropOwnFiles();
    }
    void TearDown() override {
        board.reset();
        gDPTCDE = m_department;
        gDAESAB = m_agency;
        exec(QStringLiteral("DELETE FROM S105"));
        dropOwnFiles();
        // The 209901 folder is made by the later-month test's direct upload and is removed as a
        // whole.
        QDir(monthDir(QStringLiteral("209901"))).removeRecursively();
    }
    // Only the listed names are removed, and only from the current month's folder; other files
    // there are left alone.
    static void dropOwnFiles() {
        for (const QString& name : kOwnFiles)
            QFile::remove(monthDir(today().left(6)) + u'/' + name);
    }

    // Writes bytes into the temporary directory, inside folder when one is given, and returns the
    // full path; separate folders let two local files share a name, as the same-name test needs.
    QString local(const QString& name, const QByteArray& bytes, const QString& folder = {}) {
        QDir dir(m_dir.path());
        if (!folder.isEmpty()) {
            dir.mkpath(folder);
            dir.cd(folder);
        }
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Inserts a notice titled by its serial with a two-line body stored with \r\n; file and month
    // fill ADFILE and ADFYMM, empty when left out. The default date 20990120 differs from today,
    // so a REGDAT still reading it shows no change was written.
    static void notice(int serial, const QString& author, const QString& file = {},
                       const QString& month = {},
                       const QString& date = QStringLiteral("20990120")) {
        exec(QStringLiteral("INSERT INTO S105 (BBSSER, SABUNN, USRTTL, CONTXT, ADFILE, ADFYMM, "
                            "REGDAT, SCHCNT) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
             {serial, author, QStringLiteral("공지 %1").arg(serial), QStringLiteral("본문\r\n끝"),
              file, month, date});
    }

    // Replaces any earlier board; its view and entry windows belong to it, so resetting it frees
    // them.
    TfLE5401& openBoard() {
        board = std::make_unique<TfLE5401>();
        board->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(board.get()));
        return *board;
    }
    // Reads a board cell by field name; row 1 is the top row.
    QString cell(const char* field, int row) const {
        return board->grd4->CellText(board->grd4->FindCi(QString::fromLatin1(field)), row);
    }
    // The notice of the board's row (1 = top), opened by a double click as the user does it.
    TfLE5401_1& openView(int row) {
        TktGrid* grid = board->grd4;
        // row - 1 turns the board's 1-based row into the model index; the single click selects the
        // row before the double-click on its title cell opens the view.
        const QRect at = grid->visualRect(grid->model()->index(row - 1, grid->FindCi("USRTTL")));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at.center());
        TfLE5401_1* view = board->LastView();
        EXPECT_NE(view, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        return *view;
    }
    TfLE5401_2& openEntry() {
        // NewB on the board's navigator opens the entry window, which EntryWindow then returns.
        QTest::mouseClick(board->CA->Button(NewB), Qt::LeftButton);
        TfLE5401_2* entry = board->EntryWindow();
        EXPECT_NE(entry, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(entry));
        return *entry;
    }
    // A new notice with the file attached through the chooser.
    void enterWithFile(const QString& title, const QString& path) {
        TfLE5401_2& entry = openEntry();
        entry.USRTTL->setText(title);
        // The chooser that rb2 opens is answered with path, and rb1 saves; any message shown is a
        // failure, reported with the title.
        ScopedFileAnswers files({path});
        QTest::mouseClick(entry.rb2, Qt::LeftButton);
        EXPECT_EQ(entry.ADFILE->text(), path);
        ScopedMsgDlgAnswers answers;
        QTest::mouseClick(entry.rb1, Qt::LeftButton);
        EXPECT_EQ(answers.texts(), QStringList()) << title.toStdString();
    }
    // "다운" into target, the save question answered without a window; the messages said.
    static QStringList download(TfLE5401_1& view, const QString& target) {
        // The save chooser is answered with target, and the returned texts are every message shown
        // while cxButton1 downloads.
        ScopedFileAnswers files({target});
        ScopedMsgDlgAnswers answers;
        QTest::mouseClick(view.cxButton1, Qt::LeftButton);
        return answers.texts();
    }

    std::unique_ptr<TfLE5401> board;
    // Local files and download targets go in this temporary directory, removed with the fixture.
    QTemporaryDir m_dir;

private:
    QString m_department, m_agency;
};

TEST_F(NoticeWindowsTest, ANewNoticeIsStoredAsTypedAndTheBoardShowsIt) {
    TfLE5401& list = openBoard();
    TfLE5401_2& entry = openEntry();
    EXPECT_EQ(entry.windowTitle(), QStringLiteral("공지사항 입력"));
    // The entry window stays on top and is parented to the board, so it is freed with the board.
    EXPECT_TRUE(entry.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(entry.parentWidget(), &list);
    entry.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
    // The title field has the focus once the window is active.
    EXPECT_TRUE(entry.USRTTL->hasFocus());

    // Korean goes in as the input method commits it; the marks are typed key by key.
    entry.USRTTL->insert(QStringLiteral("긴급 공지"));
    // keyClicks types the quotes, question mark, colon and backslash one key at a time.
    QTest::keyClicks(entry.USRTTL, QStringLiteral(" \"A\" 'b' ok? C:\\temp"));
    const QString title = QStringLiteral("긴급 공지 \"A\" 'b' ok? C:\\temp");
    entry.CONTXT->insertPlainText(QStringLiteral("첫 줄"));
    QTest::keyClicks(entry.CONTXT, QStringLiteral(" \"q\""));
    // Return in the body is stored as \r\n, as the row below expects, while the view shows it back
    // as \n.
    QTest::keyClick(entry.CONTXT, Qt::Key_Return);
    entry.CONTXT->insertPlainText(QStringLiteral("둘째 줄"));
    QTest::keyClicks(entry.CONTXT, QStringLiteral("? it's"));
    ScopedMsgDlgAnswers answers;
    // rb1 saves; with a title and no file it shows no message and hides the entry.
    QTest::mouseClick(entry.rb1, Qt::LeftButton);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_TRUE(entry.isHidden());

    // The first notice gets serial 1, the user as SABUNN and today as REGDAT; ADFILE and BIZSAB
    // stay empty and SCHCNT is 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT BBSSER, SABUNN, USRTTL, CONTXT, ADFILE, REGDAT, SCHCNT, "
                                  "BIZSAB FROM S105")),
              QStringList{QStringLiteral("1|22300001|") + title +
                          QStringLiteral("|첫 줄 \"q\"\r\n둘째 줄? it's||") + today() +
                          QStringLiteral("|0|")});
    ASSERT_EQ(list.grd4->RecordCount(), 1);
    EXPECT_EQ(cell("USRTTL", 1), title);
    // X marks a notice without an attachment.
    EXPECT_EQ(cell("ADFILE", 1), QStringLiteral("X"));

    // The view shows it with its line break, and closing only hides it.
    TfLE5401_1& view = openView(1);
    EXPECT_EQ(view.windowTitle(), QStringLiteral("게시판 조회"));
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(view.g_BASSER, 1);
    // g_Row is the model row, 0 for the top row.
    EXPECT_EQ(view.g_Row, 0);
    EXPECT_EQ(view.USRTTL->text(), title);
    EXPECT_EQ(view.CONTXT->toPlainText(), QStringLiteral("첫 줄 \"q\"\n둘째 줄? it's"));
    EXPECT_EQ(view.REGDAT->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // A QPointer turns null when its window is deleted, which tells hiding apart from freeing.
    const QPointer<TfLE5401_1> kept(&view);
    QTest::mouseClick(view.rb3, Qt::LeftButton);
    EXPECT_TRUE(kept && kept->isHidden());
    board.reset();
    EXPECT_FALSE(kept) << "the board frees its windows";
}

TEST_F(NoticeWindowsTest, ANoticeWithoutTitleIsRefused) {
    openBoard();
    TfLE5401_2& entry = openEntry();
    entry.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
    entry.CONTXT->setPlainText(QStringLiteral("본문만"));
    entry.CONTXT->setFocus();
    ScopedMsgDlgAnswers answers;
    QTest::mouseClick(entry.rb1, Qt::LeftButton);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("제목을 넣어 주세요"));
    EXPECT_TRUE(answers.calls()[0].plain);
    EXPECT_TRUE(entry.USRTTL->hasFocus());
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.CONTXT->toPlainText(), QStringLiteral("본문만"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM S105")), QStringList{"0"});
}

TEST_F(NoticeWindowsTest, AwkwardNamesComeBackByteIdentical) {
    openBoard();
    int serial = 0;
    for (const QString& name : {QStringLiteral("3월 공지 사항.pdf"), QStringLiteral("a#1.txt"),
                                QStringLiteral("50%+.txt")}) {
        SCOPED_TRACE(name.toStdString());
        // The explicit length 14 keeps the NUL and what follows it, so a byte-for-byte match
        // checks that CR LF, NUL and 0xFF pass unchanged; the name appended gives each file
        // different bytes.
        QByteArray bytes("%PDF\r\n\0binary\xff", 14);
        bytes += name.toUtf8();
        enterWithFile(name, local(name, bytes));
        // Serials run 1, 2, 3 with the loop, and the notice just entered is always row 1, the
        // newest.
        ++serial;
        EXPECT_EQ(
            rows(QStringLiteral("SELECT ADFILE, ADFYMM FROM S105 WHERE BBSSER = ?"), {serial}),
            QStringList{name + u'|' + today().left(6)});
        // O marks a notice with an attachment.
        EXPECT_EQ(cell("ADFILE", 1), QStringLiteral("O"));

        // The save question as the user sees it: "Save", the attachment's name proposed.
        TfLE5401_1& view = openView(1);
        EXPECT_EQ(view.ADFILE->text(), name);
        QString caption, proposed;
        // Unlike ScopedFileAnswers, the watch lets the real QFileDialog open and acts on it once
        // it appears within kDialogWaitMs: it records the caption and the proposed name, points
        // the dialog at the temporary directory under the name back<serial>, and accepts.
        auto watch = ModalWatch::on<QFileDialog>(
            [&](QFileDialog* d) {
                caption = d->windowTitle();
                // The name field is looked up by object name; if it is not found, proposed stays
                // empty and the check below fails.
                auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                proposed = edit ? edit->text() : QString();
                d->setDirectory(m_dir.path());
                if (edit) edit->setText(QStringLiteral("back%1").arg(serial));
                QMetaObject::invokeMethod(d, "accept");
            },
            kDialogWaitMs);
        ScopedMsgDlgAnswers answers;
        QTest::mouseClick(view.cxButton1, Qt::LeftButton);
        // seen() tells whether the dialog appeared within the wait at all.
        ASSERT_TRUE(watch.seen());
        EXPECT_EQ(caption, QStringLiteral("Save"));
        EXPECT_EQ(proposed, name);
        EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("다운로드를 완료하였습니다.")});
        EXPECT_EQ(contentOf(m_dir.filePath(QStringLiteral("back%1").arg(serial))), bytes);
        QTest::mouseClick(view.rb3, Qt::LeftButton);
    }
}

TEST_F(NoticeWindowsTest, TheChooserAsksForAnExistingFileFromTheDesktop) {
    openBoard();
    TfLE5401_2& entry = openEntry();
    // With no answer queued, the chooser counts as cancelled.
    ScopedFileAnswers files;
    entry.ADFILE->setText(QStringLiteral("/tmp/before.txt"));
    QTest::mouseClick(entry.rb2, Qt::LeftButton);
    ASSERT_EQ(files.asked().size(), 1u);
    // save false means an open dialog was asked for, with no starting folder.
    EXPECT_FALSE(files.asked()[0].save);
    EXPECT_EQ(files.asked()[0].caption, QStringLiteral("Open all File"));
    EXPECT_EQ(files.asked()[0].filter, QStringLiteral("all Files (*)"));
    EXPECT_TRUE(files.asked()[0].folder.isEmpty()) << "the desktop";
    // A cancelled choice keeps the path already in ADFILE.
    EXPECT_EQ(entry.ADFILE->text(), QStringLiteral("/tmp/before.txt")) << "cancelled: kept";
}

TEST_F(NoticeWindowsTest, OneNameTwiceInAMonthGivesEachNoticeItsOwnFile) {
    openBoard();
    const QString name = QStringLiteral("안내57.txt");
    // The same name from folders one and two, so each upload carries different bytes.
    enterWithFile(QStringLiteral("첫 안내"), local(name, "first", QStringLiteral("one")));
    enterWithFile(QStringLiteral("둘째 안내"), local(name, "second", QStringLiteral("two")));
    // The second file of that name in the month is stored with " (2)" before the extension, and
    // the first file stays as it was.
    EXPECT_EQ(rows(QStringLiteral("SELECT BBSSER, ADFILE FROM S105 ORDER BY BBSSER")),
              QStringList({"1|안내57.txt", "2|안내57 (2).txt"}));
    EXPECT_EQ(contentOf(monthDir(today().left(6)) + QStringLiteral("/안내57.txt")), "first");
    EXPECT_EQ(contentOf(monthDir(today().left(6)) + QStringLiteral("/안내57 (2).txt")), "second");
    // Newest first: row 1 is notice 2.
    for (const auto& [row, bytes] :
         {std::pair{1, QByteArray("second")}, {2, QByteArray("first")}}) {
        const QString target = m_dir.filePath(QStringLiteral("got%1").arg(row));
        EXPECT_EQ(download(openView(row), target),
                  QStringList{QStringLiteral("다운로드를 완료하였습니다.")});
        EXPECT_EQ(contentOf(target), bytes);
    }
}

TEST_F(NoticeWindowsTest, ANoticeChangedInALaterMonthStillDownloads) {
    // The file goes straight into the 209901 folder, the month notice 1 records in ADFYMM.
    const Notices::Upload up =
        Notices::upload(QUrl(TestEnv::baseUrl()), local(QStringLiteral("월보.txt"), "report"),
                        QStringLiteral("209901"), 30000);
    ASSERT_TRUE(up.ok);
    notice(1, kAuthor, up.name, QStringLiteral("209901"));
    // Written before the folder month was kept: the month of its date.
    notice(2, kAuthor, up.name, QString(), QStringLiteral("20990115"));
    TfLE5401& list = openBoard();
    // Each saved change moves REGDAT to today, yet both rows must still download from 209901,
    // whether the month is stored in ADFYMM or taken from the date.
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        TfLE5401_1& view = openView(row);
        view.USRTTL->setText(QStringLiteral("월보 수정 %1").arg(row));
        ScopedMsgDlgAnswers answers;
        QTest::mouseClick(view.rb1, Qt::LeftButton);
        EXPECT_EQ(answers.texts(), QStringList{QStringLiteral(" 자료가 수정 되었습니다.")});
        // The list's row shows the change; the attachment is kept.
        EXPECT_EQ(cell("USRTTL", row), QStringLiteral("월보 수정 %1").arg(row));
        EXPECT_EQ(cell("ADFILE", row), QStringLiteral("O"));
        EXPECT_EQ(cell("REGDAT", row), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // The view and the grid show the same new date after the change.
        EXPECT_EQ(view.REGDAT->text(), cell("REGDAT", row));
        EXPECT_EQ(view.ADFILE->text(), up.name);
        const QString target = m_dir.filePath(QStringLiteral("got%1").arg(row));
        EXPECT_EQ(download(view, target),
                  QStringList{QStringLiteral("다운로드를 완료하였습니다.")});
        EXPECT_EQ(contentOf(target), QByteArray("report"));
    }
    // Both rows end with today's date and the original attachment name.
    EXPECT_EQ(rows(QStringLiteral("SELECT REGDAT, ADFILE FROM S105 ORDER BY BBSSER")),
              QStringList(
                  {today() + QStringLiteral("|월보.txt"), today() + QStringLiteral("|월보.txt")}));
    EXPECT_EQ(list.grd4->RecordCount(), 2);
}

TEST_F(NoticeWindowsTest, ANameTheServerRefusesStoresNothing) {
    openBoard();
    const QString month = monthDir(today().left(6));
    // Comparing the folder listing before and after shows that nothing was uploaded.
    const QStringList before = QDir(month).entryList(QDir::Files);
    // A name with a backslash, which the server refuses.
    const QString bad = local(QStringLiteral("a\\b.txt"), "refused");

    // A new notice stays unwritten, its window open with what was typed.
    TfLE5401_2& entry = openEntry();
    entry.USRTTL->setText(QStringLiteral("거부"));
    entry.ADFILE->setText(bad);
    ScopedMsgDlgAnswers answers;
    // Saving with this file fails at the upload and shows the failure; no row is written and the
    // entry stays open as typed.
    QTest::mouseClick(entry.rb1, Qt::LeftButton);
    EXPECT_EQ(answers.texts(),
              QStringList{QStringLiteral("파일 업로드를 실패하였습니다. 다시 시도해 주세요.")});
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.USRTTL->text(), QStringLiteral("거부"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM S105")), QStringList{"0"});

    // A change keeps the notice as it was.
    notice(1, kAuthor);
    // cxButton1Click reloads the list, so notice 1, inserted after the board opened, becomes row
    // 1.
    board->cxButton1Click();
    TfLE5401_1& view = openView(1);
    view.USRTTL->setText(QStringLiteral("바뀌면 안 됨"));
    ScopedFileAnswers files({bad});
    // rb2 on the view picks a replacement file, held in NEWFILE while ADFILE still shows the
    // current one.
    QTest::mouseClick(view.rb2, Qt::LeftButton);
    EXPECT_EQ(view.NEWFILE->text(), bad);
    // Earlier messages are cleared, so only this save's messages are compared.
    answers.clearCalls();
    QTest::mouseClick(view.rb1, Qt::LeftButton);
    EXPECT_EQ(answers.texts(),
              QStringList{QStringLiteral("파일 업로드를 실패하였습니다. 다시 시도해 주세요.")});
    // The title, the empty ADFILE and the 2099 date are all unchanged.
    EXPECT_EQ(rows(QStringLiteral("SELECT USRTTL, ADFILE, REGDAT FROM S105")),
              QStringList{QStringLiteral("공지 1||20990120")});
    EXPECT_EQ(QDir(month).entryList(QDir::Files), before);
}

// A title stops at what its column holds; one longer than that (put there by the program) is
// refused before the attachment goes out, so nothing is uploaded and nothing written.
TEST_F(NoticeWindowsTest, ATitleTakesWhatItsColumnHoldsAndALongerOneUploadsNothing) {
    // The message shown for a title that is too long.
    const QString tooLong = QStringLiteral("제목은 200자 이내로 넣어 주세요");
    const QString month = monthDir(today().left(6));
    const QStringList before = QDir(month).entryList(QDir::Files);
    const QString file = local(QStringLiteral("new.txt"), "n");
    notice(1, kAuthor);
    openBoard();

    TfLE5401_2& entry = openEntry();
    entry.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
    // Typing 205 keys leaves 200 characters.
    QTest::keyClicks(entry.USRTTL, QString(205, u'a'));
    EXPECT_EQ(entry.USRTTL->text(), QString(200, u'a'));
    // setText puts in 201, one more than typing allows.
    entry.USRTTL->setText(QString(201, u'가'));
    entry.CONTXT->setFocus();
    entry.ADFILE->setText(file);
    ScopedMsgDlgAnswers answers;
    // The long title is refused before any upload: the message appears, the focus goes back to the
    // title and the entry stays open with its text, although ADFILE names a file.
    QTest::mouseClick(entry.rb1, Qt::LeftButton);
    EXPECT_EQ(answers.texts(), QStringList{tooLong});
    EXPECT_TRUE(entry.USRTTL->hasFocus());
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.USRTTL->text(), QString(201, u'가'));
    // rb3 closes the entry before the view is tried.
    QTest::mouseClick(entry.rb3, Qt::LeftButton);

    TfLE5401_1& view = openView(1);
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.USRTTL->setFocus();
    // Selecting all lets the typed keys replace the old title.
    view.USRTTL->selectAll();
    QTest::keyClicks(view.USRTTL, QString(205, u'b'));
    EXPECT_EQ(view.USRTTL->text(), QString(200, u'b'));
    view.USRTTL->setText(QString(201, u'나'));
    ScopedFileAnswers files({file});
    // A replacement file is chosen first, so the refusal on save also has a file it does not send;
    // NEWFILE keeps the choice.
    QTest::mouseClick(view.rb2, Qt::LeftButton);
    answers.clearCalls();
    QTest::mouseClick(view.rb1, Qt::LeftButton);
    EXPECT_EQ(answers.texts(), QStringList{tooLong});
    EXPECT_EQ(view.NEWFILE->text(), file);

    // The stored notice is unchanged and the month folder listing below matches the one taken
    // before.
    EXPECT_EQ(rows(QStringLiteral("SELECT BBSSER, USRTTL, ADFILE, REGDAT FROM S105")),
              QStringList{QStringLiteral("1|공지 1||20990120")});
    EXPECT_EQ(QDir(month).entryList(QDir::Files), before);
}

// The notice went while its window was open: the change is refused, and the file uploaded for
// it is taken off the server again.
TEST_F(NoticeWindowsTest, AChangeOfANoticeGoneMeanwhileLeavesNoFile) {
    // The listing taken before lets the end of the test check that no new file remains in the
    // month folder.
    const QString month = monthDir(today().left(6));
    const QStringList before = QDir(month).entryList(QDir::Files);
    notice(1, kAuthor);
    openBoard();
    TfLE5401_1& view = openView(1);
    view.USRTTL->setText(QStringLiteral("고친 제목"));
    ScopedFileAnswers files({local(QStringLiteral("new.txt"), "n")});
    QTest::mouseClick(view.rb2, Qt::LeftButton);
    // The row is deleted after the file is chosen but before saving.
    exec(QStringLiteral("DELETE FROM S105"));
    ScopedMsgDlgAnswers answers;
    QTest::mouseClick(view.rb1, Qt::LeftButton);
    // The save reports the record missing; the month folder matches its listing from before, so
    // the file uploaded for the change was removed.
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("해당 자료가 없습니다.")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM S105")), QStringList{"0"});
    EXPECT_EQ(QDir(month).entryList(QDir::Files), before);
    // The list is not reloaded and still shows the deleted notice.
    EXPECT_EQ(cell("USRTTL", 1), QStringLiteral("공지 1")) << "the list keeps its row";
}

TEST_F(NoticeWindowsTest, AFailedDownloadSaysSoAndWritesNothing) {
    // Notice 1 names a file that is never uploaded to 209901, and notice 2 has no attachment; with
    // the newest first, row 2 is notice 1.
    notice(1, kOther, QStringLiteral("없음57.txt"), QStringLiteral("209901"));
    notice(2, kOther);
    openBoard();
    TfLE5401_1& missing = openView(2);
    const QString target = m_dir.filePath(QStringLiteral("keep.txt"));
    const QStringList failed{QStringLiteral("파일 다운로드를 실패하였습니다. 다시 시도해 주세요.")};
    // The failed download creates no file at target.
    EXPECT_EQ(download(missing, target), failed);
    EXPECT_FALSE(QFile::exists(target));
    // An existing target keeps its content after a second failure, and no other file appears
    // beside it.
    local(QStringLiteral("keep.txt"), "mine");
    EXPECT_EQ(download(missing, target), failed);
    EXPECT_EQ(contentOf(target), QByteArray("mine"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"keep.txt"});

    // Without an attachment nothing is asked.
    TfLE5401_1& none = openView(1);
    // With no answer queued, any chooser that opened would show in asked(); a notice without an
    // attachment must only give the message.
    ScopedFileAnswers files;
    EXPECT_EQ(download(none, target), QStringList{QStringLiteral(" 첨부 파일이 없습니다.")});
    EXPECT_TRUE(files.asked().empty());
}

// One case of department and notice author, with the state of the view and the messages expected.
struct RightsCase {
    const char* name;
    const char* department;
    const char* author; // the notice's SABUNN; the user is 22300001
    bool enabled;       // "수정", "불러오기" and the date, author and file fields
    const char* answer; // what "수정" and "불러오기" say; "" when they act
};

// The same fixture, run once for each RightsCase.
class NoticeRights : public NoticeWindowsTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(NoticeRights, ChangeAndNewFile) {
    const RightsCase& c = GetParam();
    gDPTCDE = QString::fromLatin1(c.department);
    notice(1, QString::fromLatin1(c.author));
    openBoard();
    TfLE5401_1& view = openView(1);
    // These five widgets share one enabled state, while CONTXT turns read-only instead.
    for (QWidget* w : {static_cast<QWidget*>(view.rb1), static_cast<QWidget*>(view.rb2),
                       static_cast<QWidget*>(view.REGDAT), static_cast<QWidget*>(view.KORNME),
                       static_cast<QWidget*>(view.ADFILE)})
        EXPECT_EQ(w->isEnabled(), c.enabled) << w->objectName().toStdString();
    EXPECT_EQ(view.CONTXT->isReadOnly(), !c.enabled);
    EXPECT_TRUE(view.cxButton1->isEnabled()) << "anyone downloads";

    view.USRTTL->setText(QStringLiteral("고친 제목"));
    const QString file = local(QStringLiteral("new.txt"), "n");
    ScopedFileAnswers files({file});
    ScopedMsgDlgAnswers answers;
    // rb2 then rb1: where the author is refused, each gives the refusal, two messages in all, and
    // no chooser opens; where allowed, the chooser is asked once and the change is saved; where
    // disabled, neither click does anything.
    QTest::mouseClick(view.rb2, Qt::LeftButton);
    QTest::mouseClick(view.rb1, Qt::LeftButton);
    const QString answer = QString::fromUtf8(c.answer);
    if (!c.enabled) {
        EXPECT_TRUE(answers.calls().empty());
        EXPECT_TRUE(files.asked().empty());
    } else if (!answer.isEmpty()) {
        EXPECT_EQ(answers.texts(), QStringList({answer, answer}));
        EXPECT_TRUE(files.asked().empty());
    } else {
        EXPECT_EQ(files.asked().size(), 1u);
        EXPECT_EQ(answers.texts(), QStringList{QStringLiteral(" 자료가 수정 되었습니다.")});
    }
    // Only an enabled view without a refusal changes the stored title.
    const bool changed = c.enabled && answer.isEmpty();
    EXPECT_EQ(rows(QStringLiteral("SELECT USRTTL FROM S105")),
              QStringList{changed ? QStringLiteral("고친 제목") : QStringLiteral("공지 1")});
    if (changed) {
        EXPECT_EQ(view.ADFILE->text(), QStringLiteral("new.txt"));
        EXPECT_EQ(cell("ADFILE", 1), QStringLiteral("O"));
        // The uploaded new.txt is removed from the month folder.
        QFile::remove(monthDir(today().left(6)) + QStringLiteral("/new.txt"));
    }
}

// Departments 103 and 701 enable the view and 102 or none disable it; when enabled, another
// author's notice is refused. The lambda names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(Departments, NoticeRights,
                         ::testing::Values(RightsCase{"HeadOfficeOwn", "103", "22300001", true, ""},
                                           RightsCase{"BranchOwn", "701", "22300001", true, ""},
                                           RightsCase{"HeadOfficeOthers", "103", "41000001", true,
                                                      "작업권한이 없습니다"},
                                           RightsCase{"BranchOthers", "701", "41000001", true,
                                                      "작업권한이 없습니다"},
                                           RightsCase{"EmployeeOwn", "102", "22300001", false, ""},
                                           RightsCase{"NoDepartment", "", "22300001", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
