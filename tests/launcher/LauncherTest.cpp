// The launcher's window and its attempts against the real data server: the update pass, the
// failures that must leave the installed files and version alone, the retry cycle, the end of a
// running client and the start of the new one.

#include "LauncherTestSupport.h"
#include "launcher/IdHTTPProgress.h"
#include "launcher/LB9001.h"
#include "launcher/RbProgressBar.h"
#include "platform/RegistryKey.h"
#include "shell/MsgDlg.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/TestEnv.h"
#include "widgets/CaptionPanel.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Sets up the Qt application through the base class once for the whole test binary and then gives
// it a fixed application name.
class LauncherEnvironment : public QtAppEnvironment {
public:
    LauncherEnvironment() : QtAppEnvironment(true) {}
    void SetUp() override {
        QtAppEnvironment::SetUp();
        QApplication::setApplicationName(QStringLiteral("Sabel 로그인"));
    }
};
// A namespace-scope initializer registers the environment before main, and googletest takes
// ownership of it and runs its SetUp before any test. The pointer itself is never read, hence the
// attribute.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new LauncherEnvironment);

// Texts the tests compare with recorded MsgDlg calls character for character, including the "\r"
// line break, so a change to a launcher message must be repeated here.
const QString kDownloadFailed = QStringLiteral("실행되어있는 프로그램을 닫아야합니다.");
const QString kServerNotFound =
    QStringLiteral("서버를 찾지 못하였습니다. 관리자에게 문의하여 주세요...");
const QString kClientRunning =
    QStringLiteral("실행중인『Sabel Program』가 있습니다.\r실행을 종료하고 업데이트 합니다.");
const QString kNoServerUrl = QStringLiteral("접속중 장애가 발생하였습니다. 재접속하여 주세요.");

// Key under which the tests store the data server's port; the retry test points it at a closed
// port to make attempts fail.
RegistryKey dataserverKey() {
    return RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\dataserver"));
}

// Reduces recorded dialog calls to their texts, so comparisons and failure output show what the
// user would have read.
QStringList texts(const std::vector<MsgDlgCall>& calls) {
    QStringList t;
    for (const MsgDlgCall& c : calls)
        t << c.text;
    return t;
}

// A launcher in a folder of its own, with recording seams.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_appDir->isValid());
        RegistryKey::info().writeString(QStringLiteral("curServer"), QStringLiteral("127.0.0.1"));
        RegistryKey::info().writeString(QStringLiteral("version"), QStringLiteral("1.0"));
        dataserverKey().writeString(QStringLiteral("Port"), QString::number(TestEnv::port()));
    }

    // The form uses the temporary folder as its install folder, the publisher's public key for
    // signature checks and a 500 ms client grace time, and it receives updateBaseUrl unchanged.
    // The seams replace the real side effects with recorders: pause logs each duration and then
    // runs m_onPause, startClient logs the program followed by its arguments and returns
    // m_startResult, and terminate only counts its calls.
    std::unique_ptr<TForm1> makeForm(const QString& updateBaseUrl = {}) {
        TLauncherOptions options;
        options.appDir = appPath();
        options.launcherFile = appPath() + QStringLiteral("/TavroUpdate");
        options.publicKey = Publisher().publicKey();
        options.updateBaseUrl = updateBaseUrl;
        options.clientGraceMs = 500;
        TLauncherSeams seams;
        seams.pause = [this](int ms) {
            m_pauses.push_back(ms);
            if (m_onPause) m_onPause();
        };
        seams.startClient = [this](const QString& program, const QStringList& args) {
            m_started.push_back(QStringList{program} + args);
            return m_startResult;
        };
        seams.terminate = [this] { ++m_terminated; };
        auto form = std::make_unique<TForm1>(options, seams);
        return form;
    }

    // One attempt as a tick makes it, without the rest of the cycle.
    bool attempt(TForm1& form) {
        // With Timer1 stopped, no tick can arrive while the downloader processes events during the
        // pass. wf_Download_Exe's return value tells whether the update pass succeeded.
        form.Timer1->stop();
        return form.wf_Download_Exe();
    }

    // Path that a PROGID names inside the install folder; it is not cleaned, so any ".." parts
    // stay as given.
    QString installed(const QString& progId) const { return appPath() + '/' + progId; }
    static QString version() { return RegistryKey::info().readString(QStringLiteral("version")); }

    QString appPath() const { return m_appDir->path(); }

    // Held by pointer so that a test can swap in a fresh folder for each case, deleting the
    // previous one. appPath() and installed() always use the current folder.
    std::unique_ptr<QTemporaryDir> m_appDir = std::make_unique<QTemporaryDir>();
    // Requested pause durations in call order, which reveal how many steps a pass took.
    std::vector<int> m_pauses;
    // Runs inside every pause, which lets a test inject events at the moments the launcher waits.
    std::function<void()> m_onPause;
    // One entry per start request: the program followed by its arguments.
    std::vector<QStringList> m_started;
    // Value startClient reports back, so a test can simulate a client that fails to start.
    bool m_startResult = true;
    int m_terminated = 0;
};

} // namespace

// The IP field shows the curServer value read at construction. Timer1 is already running with 3000
// ms and FailedTries is 0, so the first attempt waits for the first tick instead of running in the
// constructor.
TEST_F(LauncherTest, WindowShowsItsPartsAndWaitsForTheFirstTick) {
    RegistryKey::info().writeString(QStringLiteral("curServer"), QStringLiteral("10.1.2.3"));
    auto form = makeForm();
    EXPECT_EQ(form->size(), QSize(382, 300));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->Title_CB->Caption(), QStringLiteral(" ▣ Tavro Express System"));
    EXPECT_EQ(form->Title_CB->height(), 17);
    EXPECT_TRUE(form->Title_CB->TabFillGradient());
    EXPECT_EQ(form->Title_CB->CurGradientStyle(), gsVertical);
    EXPECT_EQ(form->Title_CB->Color(), RgbToColor(205, 205, 205));
    EXPECT_EQ(form->Title_CB->GradientMicColor(), RgbToColor(232, 243, 253));
    ASSERT_EQ(form->PageControl1->count(), 2);
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("업데이트"));
    EXPECT_EQ(form->PageControl1->tabText(1), QStringLiteral("접속IP"));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    EXPECT_EQ(form->lbl_message->text(), QStringLiteral("시스템 업데이트 체크 ...."));
    EXPECT_EQ(form->RBBAR->size(), QSize(329, 25));
    EXPECT_EQ(form->RBBAR->Max(), 100);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("1번 서버 :"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("10.1.2.3"));
    EXPECT_TRUE(form->Edit1->isReadOnly());
    EXPECT_EQ(form->Button1->text(), QStringLiteral("확인"));
    EXPECT_EQ(form->Button2->text(), QStringLiteral("종료"));
    EXPECT_EQ(form->Timer1->interval(), 3000);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->FailedTries(), 0);
}

// Starting from 1.9, three rows are newer and must be installed (1.10, 1.12 and 1.11). 1.8 is
// older, and the rows whose third field is "*" or null are skipped even at 2.0. The recorded
// version becomes the highest row fetched, 1.12, rather than the skipped 2.0 or the last row's
// 1.11.
TEST_F(LauncherTest, NewerFilesAreInstalledCheckedAndTheHighestVersionRecorded) {
    RegistryKey::info().writeString(QStringLiteral("version"), QStringLiteral("1.9"));
    const QByteArray program = ReadAll(QStringLiteral(FAKE_CLIENT));
    ASSERT_FALSE(program.isEmpty());
    UpdateFolder folder;
    folder.put(QStringLiteral("SabelPrj"), program);
    folder.put(QStringLiteral("Help/sub/readme.html"), "<p>new help</p>");
    folder.put(QStringLiteral("zz-last.txt"), "last row, lower version");
    S100Scope s100;
    s100.set({
        // Newer only when compared part by part: as text "1.10" sorts before "1.9".
        {QStringLiteral("SabelPrj"), QStringLiteral("1.10"), QString(), QStringLiteral("1")},
        {QStringLiteral("Help/sub/readme.html"), QStringLiteral("1.12"), QString(), std::nullopt},
        {QStringLiteral("old.txt"), QStringLiteral("1.8"), QString(), std::nullopt},
        {QStringLiteral("skipped.txt"), QStringLiteral("2.0"), QStringLiteral("*"), std::nullopt},
        {QStringLiteral("nulldown.txt"), QStringLiteral("2.0"), std::nullopt, std::nullopt},
        {QStringLiteral("zz-last.txt"), QStringLiteral("1.11"), QString(), std::nullopt},
    });
    // zz-last.txt comes last and has 1.11, below the 1.12 already seen, yet it must still replace
    // the installed copy, because each row is compared with the starting version 1.9.
    ASSERT_EQ(s100.serverOrder().back(), QStringLiteral("zz-last.txt"));
    WriteAll(installed(QStringLiteral("zz-last.txt")), "installed before");

    auto form = makeForm();
    ScopedMsgDlgAnswers answers;
    ASSERT_TRUE(attempt(*form));
    // Any dialog during a successful pass is a failure; the joined texts show which one appeared.
    EXPECT_TRUE(answers.calls().empty()) << texts(answers.calls()).join('|').toStdString();

    EXPECT_EQ(ReadAll(installed(QStringLiteral("SabelPrj"))), program);
    EXPECT_EQ(ReadAll(installed(QStringLiteral("Help/sub/readme.html"))), "<p>new help</p>");
    EXPECT_EQ(ReadAll(installed(QStringLiteral("zz-last.txt"))), "last row, lower version");
    for (const char* absent : {"old.txt", "skipped.txt", "nulldown.txt"})
        EXPECT_FALSE(QFileInfo::exists(installed(QString::fromLatin1(absent)))) << absent;
    // A program may run; a page may not.
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("SabelPrj"))).isExecutable());
    EXPECT_FALSE(QFileInfo(installed(QStringLiteral("Help/sub/readme.html"))).isExecutable());
    // Nothing the launcher writes while downloading may remain next to the installed files after
    // the pass.
    EXPECT_TRUE(LeftoverTemporaryFiles(appPath()).isEmpty());
    EXPECT_EQ(version(), QStringLiteral("1.12"));
    EXPECT_EQ(form->lbl_message->text(), QStringLiteral("Program Loading..."));
    EXPECT_EQ(form->RBBAR->Position(), 100);
    // The three 100 ms pauses go with the three fetched files; a pass that fetches nothing records
    // only the two 500 ms pauses, as the second run shows.
    EXPECT_EQ(m_pauses, (std::vector<int>{500, 100, 100, 100, 500, 500}));

    // The next start finds nothing newer and fetches nothing.
    m_pauses.clear();
    // With SabelPrj gone from the update folder, any attempt to fetch it would fail with a dialog,
    // so a silent second pass shows that the version now at 1.12 makes every row old.
    QFile::remove(folder.path() + QStringLiteral("/SabelPrj"));
    ASSERT_TRUE(attempt(*form));
    EXPECT_EQ(m_pauses, (std::vector<int>{500, 500}));
    EXPECT_TRUE(answers.calls().empty());
}

// In each case the first file succeeds and the second one fails, through its signature, an
// unusable PROGID, the launcher's own file, a ".sig" name or a cut transfer. The attempt must then
// stop with one plain dialog, keep the first file, leave the failing target as it was and keep
// version 1.0.
TEST_F(LauncherTest, AFileThatFailsEndsTheAttemptAndKeepsItselfAndTheVersion) {
    struct Case {
        const char* name;
        QString progId;
        UpdateFolder::Sig sig;
        bool cutTransfer;
    };
    const QString bad = QStringLiteral("b-second.txt");
    const Case cases[] = {
        {"bad signature", bad, UpdateFolder::Sig::Bad, false},
        {"missing signature", bad, UpdateFolder::Sig::None, false},
        {"signature made for another PROGID", bad, UpdateFolder::Sig::OtherProgId, false},
        {"signature of another key", bad, UpdateFolder::Sig::OtherKey, false},
        {"PROGID with ..", QStringLiteral("b-dir/../../escaped.txt"), UpdateFolder::Sig::Good,
         false},
        {"absolute PROGID", QStringLiteral("/tmp/launcher-test-absolute.txt"),
         UpdateFolder::Sig::Good, false},
        {"the launcher itself", QStringLiteral("TavroUpdate"), UpdateFolder::Sig::Good, false},
        {"a signature file", QStringLiteral("b-second.txt.sig"), UpdateFolder::Sig::Good, false},
        {"transfer cut halfway", bad, UpdateFolder::Sig::Good, true},
    };
    // Sorts before every other PROGID here, so the server returns it first.
    const QString first = QStringLiteral("!first.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder and version for each case keep one case's installed files from hiding
        // another case's failure.
        m_appDir = std::make_unique<QTemporaryDir>();
        RegistryKey::info().writeString(QStringLiteral("version"), QStringLiteral("1.0"));
        WriteAll(installed(first), "old first");
        // A relative PROGID is cleaned to its real location: "b-dir/../../escaped.txt" resolves
        // one level above the install folder, so it is not inside.
        const QString target =
            c.progId.startsWith('/') ? c.progId : QDir::cleanPath(installed(c.progId));
        // Only a target inside the install folder gets an old copy; for the escaping and absolute
        // cases the test instead checks that nothing appears there.
        const bool inside = target.startsWith(appPath() + '/');
        if (inside) WriteAll(target, "old second");

        UpdateFolder folder;
        folder.put(first, "new first");
        // The update folder holds no file for an absolute or ".." PROGID, so those rows are only
        // listed.
        if (!c.progId.startsWith('/') && !c.progId.contains(QLatin1String("..")))
            folder.put(c.progId, "new second", c.sig);
        S100Scope s100;
        s100.set({{first, QStringLiteral("1.1"), QString(), std::nullopt},
                  {c.progId, QStringLiteral("1.2"), QString(), std::nullopt}});
        // The server returns !first.txt first, so one good file is installed before the failing
        // one is reached.
        ASSERT_EQ(s100.serverOrder().front(), first);

        // The cut transfer comes from a server that announces more than it sends.
        FakeHttpServer fake;
        QString base;
        if (c.cutTransfer) {
            const QByteArray firstContent = "new first";
            const QByteArray firstSig = Publisher().signContent(first, firstContent);
            const QByteArray secondSig = Publisher().signContent(bad, "new second, all of it");
            // In the cut case this server provides every file: the first file and both signatures
            // arrive whole, while b-second.txt announces 1000 bytes, sends 500 and then stops. Any
            // other path gets 404.
            fake.server().Get("/(.*)", [=](const httplib::Request& req, httplib::Response& res) {
                const std::string path = req.matches[1];
                if (path == first.toStdString()) {
                    res.set_content(firstContent.toStdString(), "text/plain");
                } else if (path == first.toStdString() + ".sig") {
                    res.set_content(firstSig.toStdString(), "application/octet-stream");
                } else if (path == bad.toStdString() + ".sig") {
                    res.set_content(secondSig.toStdString(), "application/octet-stream");
                } else if (path == bad.toStdString()) {
                    res.set_content_provider(1000, "text/plain",
                                             [](size_t offset, size_t, httplib::DataSink& sink) {
                                                 if (offset > 0) return false;
                                                 sink.write(std::string(500, 'x').data(), 500);
                                                 return true;
                                             });
                } else {
                    res.status = 404;
                }
            });
            fake.start();
            base = fake.baseUrl();
        }

        // base is empty in every case except the cut transfer.
        auto form = makeForm(base);
        ScopedMsgDlgAnswers answers;
        // The attempt reports failure, and the only dialog is one plain kDownloadFailed.
        EXPECT_FALSE(attempt(*form));
        EXPECT_EQ(texts(answers.calls()), QStringList{kDownloadFailed});
        ASSERT_FALSE(answers.calls().empty());
        EXPECT_TRUE(answers.calls().front().plain);
        // Files replaced earlier in the attempt stay; the failing one and the version do not.
        EXPECT_EQ(ReadAll(installed(first)), "new first");
        if (inside)
            EXPECT_EQ(ReadAll(target), "old second");
        else
            EXPECT_FALSE(QFileInfo::exists(target));
        // first.txt was installed at 1.1, but a pass that fails records no version at all.
        EXPECT_EQ(version(), QStringLiteral("1.0"));
        EXPECT_TRUE(LeftoverTemporaryFiles(appPath()).isEmpty());
    }
}

// The first two failing ticks are silent and leave Timer1 running. The third shows kServerNotFound
// once, stops the timer, resets FailedTries to 0 and switches to the IP tab. Clicking Button1
// restarts the timer at 3000 ms, and the second cycle repeats the same counts, which shows that
// the reset happened.
TEST_F(LauncherTest, TwoFailedAttemptsThenOneMessageAndConfirmGivesTwoMore) {
    struct Case {
        const char* name;
        QString host;
        bool closedPort;
    };
    const Case cases[] = {
        {"server not answering", QStringLiteral("127.0.0.1"), true},
        {"no server configured", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case keeps the host but uses a closed port; the second has an empty curServer
        // and a working port.
        RegistryKey::info().writeString(QStringLiteral("curServer"), c.host);
        dataserverKey().writeString(QStringLiteral("Port"),
                                    QString::number(c.closedPort ? ClosedPort() : TestEnv::port()));
        auto form = makeForm();
        EXPECT_EQ(form->Edit1->text(), c.host);
        ScopedMsgDlgAnswers answers;

        for (int cycle = 1; cycle <= 2; ++cycle) {
            SCOPED_TRACE(cycle);
            form->Timer1Timer();
            EXPECT_EQ(form->FailedTries(), 1);
            EXPECT_TRUE(form->Timer1->isActive());
            form->Timer1Timer();
            EXPECT_EQ(form->FailedTries(), 2);
            EXPECT_TRUE(form->Timer1->isActive());
            // Before the third tick of cycle n, the only dialogs recorded are the n − 1 from
            // earlier cycles.
            EXPECT_EQ(answers.calls().size(), size_t(cycle - 1)); // silent so far

            form->Timer1Timer();
            ASSERT_EQ(answers.calls().size(), size_t(cycle));
            EXPECT_EQ(answers.calls().back().text, kServerNotFound);
            EXPECT_FALSE(form->Timer1->isActive());
            EXPECT_EQ(form->FailedTries(), 0);
            EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
            EXPECT_EQ(form->Edit1->text(), c.host);

            // "확인" starts a new cycle 3 s later.
            form->show();
            QTest::mouseClick(form->Button1, Qt::LeftButton);
            EXPECT_TRUE(form->Timer1->isActive());
            EXPECT_EQ(form->Timer1->interval(), 3000);
        }
        EXPECT_TRUE(m_started.empty());
        EXPECT_EQ(m_terminated, 0);
    }
    // Writes the working port again after the loop, so the registry ends as SetUp left it
    // whichever case ran last.
    dataserverKey().writeString(QStringLiteral("Port"), QString::number(TestEnv::port()));
}

// With nothing to update, the attempt goes straight on to read the client's server URL. An empty
// URL, one containing a blank or a double quote, or no row at all must give a single plain
// kNoServerUrl dialog and stop Timer1. Nothing starts or terminates, the first tab stays visible
// and FailedTries stays 0, so this is not counted as a server failure.
TEST_F(LauncherTest, AnUnusableServerUrlShowsTheMessageAndStartsNothing) {
    struct Case {
        const char* name;
        QString select;
    };
    const Case cases[] = {
        {"empty", QStringLiteral("select cast('' as char(200)) as sURL")},
        {"with a blank",
         QStringLiteral("select cast('http://127.0.0.1:2001/Velmorant/Server1 x' as char(200)) as "
                        "sURL")},
        {"with a double quote",
         QStringLiteral("select cast('http://127.0.0.1:2001/\"Server1' as char(200)) as sURL")},
        {"no row",
         QStringLiteral("select cast('http://x' as char(200)) as sURL from dual where 1 = 0")},
    };
    S100Scope s100;
    s100.set({}); // nothing to update: straight on to the client
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the query that returns sURL changes from case to case.
        s100.setServerUrlQuery(c.select);
        auto form = makeForm();
        ScopedMsgDlgAnswers answers;
        form->Timer1Timer();
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, kNoServerUrl);
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("시스템"));
        EXPECT_TRUE(answers.calls()[0].plain);
        EXPECT_TRUE(m_started.empty());
        EXPECT_EQ(m_terminated, 0);
        EXPECT_FALSE(form->Timer1->isActive());
        EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
        EXPECT_EQ(form->FailedTries(), 0);
    }
}

// Through the seam, the launcher must request the client file in the install folder with START, ID
// and the service URL, then terminate and stop Timer1. StartDetachedClient then runs the fake
// client for real, which shows the three arguments arrive separately and unaltered. Finally, a
// start that fails still terminates the launcher without a dialog.
TEST_F(LauncherTest, TheClientStartsFromTheLauncherFolderWithStartIdAndTheAddress) {
    S100Scope s100;
    s100.set({});
    FakeClient client(appPath());

    // Through the seam: exactly the program and three arguments, then the launcher ends.
    {
        auto form = makeForm();
        ScopedMsgDlgAnswers answers;
        form->Timer1Timer();
        EXPECT_TRUE(answers.calls().empty());
        ASSERT_EQ(m_started.size(), 1u);
        EXPECT_EQ(m_started[0], (QStringList{client.path(), QStringLiteral("START"),
                                             QStringLiteral("ID"), TestEnv::serviceUrl()}));
        EXPECT_EQ(m_terminated, 1);
        EXPECT_FALSE(form->Timer1->isActive());
    }
    // For real: the program receives them as three arguments, untouched by any shell.
    EXPECT_TRUE(StartDetachedClient(
        client.path(), {QStringLiteral("START"), QStringLiteral("ID"), TestEnv::serviceUrl()}));
    const auto args = client.arguments();
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(*args,
              (QStringList{QStringLiteral("START"), QStringLiteral("ID"), TestEnv::serviceUrl()}));

    // A client that cannot start ends the launcher without a word.
    m_started.clear();
    m_terminated = 0;
    m_startResult = false;
    auto form = makeForm();
    ScopedMsgDlgAnswers answers;
    form->Timer1Timer();
    EXPECT_EQ(m_started.size(), 1u);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(m_terminated, 1);
}

// Both fake clients have the same file name, but only the one in the install folder may be found
// by FindProcessId and ended after a kClientRunning dialog. In the second case that client ignores
// SIGTERM, so only something stronger ends it. The client elsewhere must keep running, and the
// update must still complete and record 1.1.
TEST_F(LauncherTest, OnlyTheUsersClientFromTheLauncherFolderIsEndedBeforeAnUpdate) {
    struct Case {
        const char* name;
        bool ignoresTerm;
    };
    for (const Case& c : {Case{"closes on SIGTERM", false}, Case{"needs SIGKILL", true}}) {
        SCOPED_TRACE(c.name);
        RegistryKey::info().writeString(QStringLiteral("version"), QStringLiteral("1.0"));
        UpdateFolder folder;
        folder.put(QStringLiteral("Help/notes.html"), "notes");
        S100Scope s100;
        s100.set(
            {{QStringLiteral("Help/notes.html"), QStringLiteral("1.1"), QString(), std::nullopt}});

        FakeClient ours(appPath());
        ours.startWaiting(c.ignoresTerm);
        QTemporaryDir elsewhere;
        FakeClient other(elsewhere.path()); // same name, another folder
        other.startWaiting();

        auto form = makeForm();
        // Before the attempt, the lookup must return our client's pid and not the other folder's.
        EXPECT_EQ(form->FindProcessId(kClientFile), ours.pid());
        ScopedMsgDlgAnswers answers;
        ASSERT_TRUE(attempt(*form));
        EXPECT_EQ(texts(answers.calls()), QStringList{kClientRunning});
        EXPECT_TRUE(answers.calls().front().plain);
        EXPECT_EQ(form->FindProcessId(kClientFile), 0);
        // The process ends some time after it is signalled, so the test waits up to 5 s for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ours.running(); }, 5000));
        EXPECT_TRUE(other.running());
        EXPECT_EQ(ReadAll(installed(QStringLiteral("Help/notes.html"))), "notes");
        EXPECT_EQ(version(), QStringLiteral("1.1"));
    }
}

// The only row has the recorded version 1.0, so nothing is newer. The running client must be left
// alone and no kClientRunning dialog may appear, because ending the client depends on having
// something to install.
TEST_F(LauncherTest, NoNewerFilesLeavesARunningClientAlone) {
    RegistryKey::info().writeString(QStringLiteral("version"), QStringLiteral("1.0"));
    S100Scope s100;
    s100.set({{QStringLiteral("SabelPrj"), QStringLiteral("1.0"), QString(), QStringLiteral("1")}});
    FakeClient ours(appPath());
    ours.startWaiting();
    auto form = makeForm();
    ScopedMsgDlgAnswers answers;
    ASSERT_TRUE(attempt(*form));
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_TRUE(ours.running());
    EXPECT_EQ(form->lbl_message->text(), QStringLiteral("Program Loading..."));
}

// m_onPause calls Button1Click and Timer1Timer from inside each pause, as events would arrive
// while the window waits. The attempt must ignore both, so nested stays at the two pauses of a
// pass with nothing to update, and the client starts and the launcher terminates only once.
TEST_F(LauncherTest, ATickDuringAnAttemptStartsNoSecondOne) {
    S100Scope s100;
    s100.set({});
    auto form = makeForm();
    int nested = 0;
    m_onPause = [&] {
        // The window answers events while it waits: "확인" and a tick may come in.
        ++nested;
        form->Button1Click();
        form->Timer1Timer();
    };
    ScopedMsgDlgAnswers answers;
    form->Timer1Timer();
    EXPECT_EQ(nested, 2); // the two pauses of one attempt, none of a second
    EXPECT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_terminated, 1);
}
