// The quick waybill search with the day's history, the export-text sanitiser and the main
// window's smaller handlers.

#include "shell/QuickSearch.h"
#include "app/LM0002.h"
#include "app/MainExtras.h"
#include "app/ScreenTabBar.h"
#include "framework/HelpTopics.h"
#include "framework/ScreenRegistry.h"
#include "framework/SuperForm.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/ExportText.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/TestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

// Registers the shared client environment with gtest at static initialisation; the pointer is kept
// only so that the call runs.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Global so that TrackingStandIn::wf_Display, which cannot reach the fixture, can append to the
// main window's search list. It is set in SetUp and again whenever a test rebuilds the window, and
// cleared in TearDown.
TfLM0002* g_window = nullptr;
// Home directory of the running test, which wf_Display needs to find the day's history file; it
// points into the fixture's temporary directory.
QString g_homeDir;

} // namespace

// Stands in for the tracking screen: it writes the history and appends to the search list as
// the real one does, and remembers what it was asked to show.
class TrackingStandIn : public TSuperForm {
    Q_OBJECT

public:
    // The object name and the DUNCDE_SA box match the tracking screen's, so the search can put its
    // number into that box and call wf_Display on this form.
    explicit TrackingStandIn(QWidget* owner) : TSuperForm(owner) {
        setObjectName(QStringLiteral("fLI5126"));
        DUNCDE_SA = new QLineEdit(this);
        DUNCDE_SA->setObjectName(QStringLiteral("DUNCDE_SA"));
    }
    // Q_INVOKABLE lets the window call it by name through the meta-object system. It records the
    // number, appends it to the day's history and then to the window's list, in that order.
    Q_INVOKABLE void wf_Display() {
        const QString number = DUNCDE_SA->text().trimmed();
        // A blank box records nothing, so neither the history nor the list changes.
        if (number.isEmpty()) return;
        shown.push_back(number);
        AppendDayWaybillHistory(DayWaybillHistoryFile(g_homeDir), number);
        // This mirrors the real screen's append, which ListKeepsFiftyEntries relies on: the
        // searched number always ends up as the last item.
        g_window->EdtDuncde->addItem(number);
    }

    QLineEdit* DUNCDE_SA;
    // Every number handed over, in call order, so a test can check exactly what the search passed
    // in.
    std::vector<QString> shown;
};

// Minimal form registered under TfZZ0002 for the hidden launcher test; it only sets its object
// name and a Tag of 1.
class TfZZ0002 : public TSuperForm {
public:
    explicit TfZZ0002(QWidget* owner) : TSuperForm(owner) {
        setObjectName(QStringLiteral("fZZ0002"));
        Tag = 1;
    }
};

namespace {

// Copies a combo box's entries in index order, so a whole list compares as one QStringList.
QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Creates any missing parent directories, then overwrites the file. ASSERT_TRUE in a void helper
// leaves only this helper on failure, so the caller goes on.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Each test gets a fresh temporary home and a new main window, both torn down after the test.
class QuickSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The home is stored in the registry and in gHomeDir before the window is built, so
        // whatever the window reads at construction already sees the temporary home.
        g_homeDir = home.path();
        RegistryKey::info().writeString(QStringLiteral("HomeDir"), g_homeDir);
        gHomeDir = g_homeDir;
        window = std::make_unique<TfLM0002>();
        g_window = window.get();
    }
    void TearDown() override {
        // The window goes first; then both screen classes are unregistered, so no registration
        // leaks into the next test.
        window.reset();
        g_window = nullptr;
        ScreenRegistry::unregisterClass(QStringLiteral("TfLI5126"));
        ScreenRegistry::unregisterClass(QStringLiteral("TfZZ0002"));
    }
    // A search as a user makes it: text in the box, then a click on the search button.
    void search(const QString& text) {
        window->EdtDuncde->setEditText(text);
        window->cxButton1->click();
    }
    TrackingStandIn* tracking() const { return window->findChild<TrackingStandIn*>(); }

    // QTemporaryDir deletes the directory and its contents when the fixture is destroyed.
    QTemporaryDir home;
    std::unique_ptr<TfLM0002> window;
};

} // namespace

TEST_F(QuickSearchTest, HistoryFileNameFollowsHomeAndDay) {
    // Worked example: home "/h" and 2024-03-05 give a file under the temp subdirectory, with the
    // date written as 20240305.
    EXPECT_EQ(DayWaybillHistoryFile(QStringLiteral("/h"), QDate(2024, 3, 5)),
              QStringLiteral("/h/temp/Velmorant20240305.tmp"));
}

TEST_F(QuickSearchTest, HistoryIsListedNewestFirst) {
    struct Case {
        const char* what;
        QByteArray content;
        QStringList expected;
    };
    // CR LF and a missing final line feed split the same way, repeated lines are kept, and the
    // order is reversed, so the last line comes first.
    const std::vector<Case> cases = {
        {"three lines", "A\nB\nC\n", {"C", "B", "A"}},
        {"no last line feed", "A\nB", {"B", "A"}},
        {"carriage returns", "A\r\nB\r\n", {"B", "A"}},
        {"repeats stay", "A\nB\nA\n", {"A", "B", "A"}},
        {"empty file", "", {}},
    };
    const QString path = DayWaybillHistoryFile(g_homeDir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, c.content);
        EXPECT_EQ(ReadDayWaybillHistory(path), c.expected);
        // wf_LoadDuncde fills the list from the same file in the same order, while the edit text
        // keeps showing the prompt.
        window->wf_LoadDuncde();
        EXPECT_EQ(items(window->EdtDuncde), c.expected);
        EXPECT_EQ(window->EdtDuncde->currentText(), kQuickSearchPrompt) << "the prompt stays";
    }
    // With the file gone, the reload must clear the entries left over from the last case.
    QFile::remove(path);
    window->wf_LoadDuncde();
    EXPECT_EQ(window->EdtDuncde->count(), 0) << "a missing file leaves the list empty";
}

// The second 111 adds no line: 111 keeps its first place and reads last, so it does not move to
// the top.
TEST_F(QuickSearchTest, HistoryAppendsEachNumberOnce) {
    const QString path = DayWaybillHistoryFile(g_homeDir);
    for (const char* n : {"111", "222", "111", "333"})
        ASSERT_TRUE(AppendDayWaybillHistory(path, QString::fromLatin1(n)));
    EXPECT_EQ(ReadDayWaybillHistory(path), QStringList({"333", "222", "111"}));
}

TEST_F(QuickSearchTest, ListKeepsFiftyEntries) {
    ScreenRegistry::registerScreen<TrackingStandIn>(QStringLiteral("TfLI5126"));
    struct Case {
        int before;
        int after;
        bool oldestGoes;
    };
    // With 50 items, N0 is dropped for the new number. With 10, the list grows to 11. With 51, the
    // count stays at 51, so one entry is removed rather than the list being cut back to fifty.
    for (const Case& c : {Case{50, 50, true}, Case{10, 11, false}, Case{51, 51, true}}) {
        SCOPED_TRACE(c.before);
        window = std::make_unique<TfLM0002>();
        g_window = window.get();
        for (int i = 0; i < c.before; ++i)
            window->EdtDuncde->addItem(QStringLiteral("N%1").arg(i));
        search(QStringLiteral("X123"));
        ASSERT_NE(tracking(), nullptr);
        EXPECT_EQ(window->EdtDuncde->count(), c.after);
        EXPECT_EQ(window->EdtDuncde->itemText(window->EdtDuncde->count() - 1),
                  QStringLiteral("X123"));
        EXPECT_EQ(window->EdtDuncde->findText(QStringLiteral("N0")) < 0, c.oldestGoes);
    }
}

TEST_F(QuickSearchTest, SearchOpensTheTrackingScreenOnceAndReusesIt) {
    ScreenRegistry::registerScreen<TrackingStandIn>(QStringLiteral("TfLI5126"));
    // Eight leading characters plus a 26-character number make 34. The first search hands over
    // only the text after the first eight characters, which the title also shows.
    const QString scan = QStringLiteral("42000000") + QStringLiteral("1234567890123456789012345A");
    ASSERT_EQ(scan.size(), 34);
    search(scan);
    TrackingStandIn* screen = tracking();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("배송추적조회-1234567890123456789012345A"));
    EXPECT_EQ(screen->Hint, QStringLiteral("TfLI5126"));
    EXPECT_EQ(window->tabCount(), 1);
    EXPECT_EQ(window->PC1->tabText(0), QStringLiteral("배송추적조회"));
    EXPECT_EQ(window->tabHint(0), QStringLiteral("TfLI5126"));
    // After the search, the work area shows the MDI area.
    EXPECT_EQ(window->workArea->currentWidget(), window->mdiArea);

    // Open already: the text goes over unchanged, and no new tab or screen.
    const int items = window->EdtDuncde->count();
    search(scan);
    EXPECT_EQ(tracking(), screen);
    // The first search passed the shortened number. With the screen already open, the second
    // passed the full scan unchanged.
    EXPECT_EQ(screen->shown, std::vector<QString>({scan.mid(8), scan}));
    EXPECT_EQ(window->tabCount(), 1);
    // The search itself adds nothing here; the one new item is wf_Display's.
    EXPECT_EQ(window->EdtDuncde->count(), items + 1) << "only the screen's own append";
    // Read newest first, the second search's full scan comes before the shortened number.
    EXPECT_EQ(ReadDayWaybillHistory(DayWaybillHistoryFile(g_homeDir)),
              QStringList({scan, scan.mid(8)}));
}

TEST_F(QuickSearchTest, WithoutTheTrackingScreenTheSearchSaysSo) {
    // Records the message calls so the test can check them.
    ScopedMsgDlgAnswers answers;
    search(QStringLiteral("ABC1"));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("개발중인 프로그램이거나 새 버전의 프로그램입니다.\r"));
    EXPECT_EQ(answers.calls()[0].kind, mkInformation);
    EXPECT_EQ(answers.calls()[0].caption, window->windowTitle());
    // With TfLI5126 unregistered, a tab still opens and stays, but no MDI child is made and the
    // list is untouched.
    EXPECT_EQ(window->tabCount(), 1) << "the tab stays";
    EXPECT_EQ(window->EdtDuncde->count(), 0);
    EXPECT_TRUE(window->mdiChildren().isEmpty());
}

TEST_F(QuickSearchTest, PromptAndEmptyBox) {
    ScopedMsgDlgAnswers answers;
    // An empty box only hides the list view.
    search(QString());
    // An empty box opens no tab and shows no message.
    EXPECT_EQ(window->workArea->currentWidget(), window->mdiArea);
    EXPECT_EQ(window->tabCount(), 0);
    EXPECT_TRUE(answers.calls().empty());

    // The prompt itself is searched for when pressed at once; a click into the box clears it.
    search(kQuickSearchPrompt);
    // The prompt is taken as search text, so a tab opens.
    EXPECT_EQ(window->tabCount(), 1);
    window->EdtDuncde->setEditText(kQuickSearchPrompt);
    // A click clears the box only when it holds exactly the prompt; other text is kept.
    window->EdtDuncdeClick();
    EXPECT_EQ(window->EdtDuncde->currentText(), QString());
    window->EdtDuncde->setEditText(QStringLiteral("other"));
    window->EdtDuncdeClick();
    EXPECT_EQ(window->EdtDuncde->currentText(), QStringLiteral("other"));
}

TEST_F(QuickSearchTest, BoxTakesUpperCaseAndEnterDoesNotSearch) {
    window->EdtDuncde->setEditText(QString());
    // Typed lowercase shows as uppercase; Return then neither adds to the list nor opens a tab.
    QTest::keyClicks(window->EdtDuncde->lineEdit(), QStringLiteral("ab12"));
    EXPECT_EQ(window->EdtDuncde->currentText(), QStringLiteral("AB12"));
    QTest::keyClick(window->EdtDuncde->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(window->EdtDuncde->count(), 0);
    EXPECT_EQ(window->tabCount(), 0);
}

TEST(ExportTextTest, SanitizesForExport) {
    struct Case {
        QString in;
        QString out;
    };
    // Commas and quote characters become look-alike characters, a trailing line feed is dropped,
    // CR LF becomes CR, Hangul passes unchanged, and a null string stays empty.
    const std::vector<Case> cases = {
        {QStringLiteral("a,\"b\",'c'`d\n"), QStringLiteral("a，″b″，′c′′d")},
        {QStringLiteral("x\r\ny"), QStringLiteral("x\ry")},
        {QStringLiteral("한글"), QStringLiteral("한글")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SanitizeExportText(c.in), c.out) << c.in.toStdString();
}

// With Ctrl held, the image opens two InputQuery prompts in turn. The screen opens only with the
// expected first answer and exactly six characters in the second, so a cancel or a seventh
// character opens nothing.
TEST_F(QuickSearchTest, HiddenTestLauncher) {
    ScopedMsgDlgAnswers answers;
    ScreenRegistry::registerScreen<TfZZ0002>(QStringLiteral("TfZZ0002"));
    struct Case {
        const char* what;
        Qt::KeyboardModifiers shift;
        std::vector<QString> typed; // empty text: the box is cancelled
        bool opens;
    };
    const std::vector<Case> cases = {
        {"no Ctrl", Qt::NoModifier, {"kq", "ZZ0002"}, false},
        {"wrong code", Qt::ControlModifier, {"kx", "ZZ0002"}, false},
        {"cancelled", Qt::ControlModifier, {"kq", ""}, false},
        {"seven characters", Qt::ControlModifier, {"kq", "ZZ00021"}, false},
        {"right", Qt::ControlModifier, {"kq", "ZZ0002"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window = std::make_unique<TfLM0002>();
        std::deque<QString> typed(c.typed.begin(), c.typed.end());
        std::vector<QString> captions;
        InputQuery = [&](QWidget*, const QString& caption, const QString&, QString& value) {
            captions.push_back(caption);
            // An empty queued answer, or no answer left, acts as a cancel: returning false leaves
            // the value untouched.
            if (typed.empty() || typed.front().isEmpty()) return false;
            value = typed.front();
            typed.pop_front();
            return true;
        };
        window->Image6MouseUp(Qt::LeftButton, c.shift);
        EXPECT_EQ(window->tabCount(), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(window->PC1->tabText(0), QStringLiteral("테스트 버전의 프로그램...."));
            EXPECT_EQ(window->mdiChildren().size(), 1);
            // Both prompts were shown, in this order.
            EXPECT_EQ(captions, std::vector<QString>(
                                    {"[Warning] Confirm [??]", "[Warning] Confirm [??????]"}));
        }
    }
    // No case, refused or not, shows a message.
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(QuickSearchTest, HelpAboutAndReportViewer) {
    ScopedMsgDlgAnswers answers;
    ScopedHelpCapture help;
    // The help page under the home's Help directory is opened as a local file URL through the help
    // capture.
    writeFile(g_homeDir + QStringLiteral("/Help/QuindarHelp.html"), "<html></html>");
    window->mi_helpClick();
    ASSERT_EQ(help.urls().size(), 1u);
    EXPECT_TRUE(help.urls()[0].toLocalFile().endsWith(QStringLiteral("/Help/QuindarHelp.html")));

    QString started;
    // Replaced so that no process starts; only the program name is checked.
    StartProgram = [&](const QString& program) {
        started = program;
        return true;
    };
    window->mi_QrpViewClick();
    EXPECT_TRUE(started.startsWith(QStringLiteral("QrpView")));

    struct Case {
        QString version;
        QString label;
    };
    // On show, the label becomes "Update Version " plus the registry version, so an empty version
    // leaves the trailing space. Before show, it holds the text set at construction.
    for (const Case& c : {Case{QString(), QStringLiteral("Update Version ")},
                          Case{QStringLiteral("2.3"), QStringLiteral("Update Version 2.3")}}) {
        RegistryKey(kAboutInfoKey).writeString(QStringLiteral("version"), c.version);
        auto* box = new TAboutBox(window.get());
        EXPECT_EQ(box->windowTitle(), QStringLiteral("퀸다르택배시스템"));
        EXPECT_EQ(box->lbl_Ver->text(), QStringLiteral("Update Version (1.01) "));
        box->show();
        EXPECT_EQ(box->lbl_Ver->text(), c.label);
        // The label's click handler hides the box.
        box->lbl_MorvexClick();
        EXPECT_FALSE(box->isVisible());
    }
    EXPECT_TRUE(answers.calls().empty());
}

#include "QuickSearchTest.moc"
