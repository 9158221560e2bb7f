// The idle clock, the lock dialog and the reconnect form, against the real data server.

#include "shell/BizTimer.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/PasswdForm.h"
#include "shell/ReconForm.h"
#include "shell/Session.h"
#include "shell/rules/PasswordHash.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Hashed into gPASSWD in SetUp; typing this text into the lock dialog lets it pass.
const QString kPassword = QStringLiteral("secret77");
// Nothing listens there: connecting is refused at once.
const QString kDeadServer = QStringLiteral("http://127.0.0.1:1/Velmorant/Server1");
// Used with kDeadServer in the reconnect form case, so that neither of the form's connections can
// reach a server.
const QString kDeadLockServer = QStringLiteral("http://127.0.0.1:1/Velmorant/LockServer");

// The idle clock on the test's own time.
class FakeClock {
public:
    // Installs a lambda returning m_now as the timer's clock, and installs an empty function again
    // on destruction. The lambda captures this, so each case declares the clock before its timer.
    // m_now is a quint32, so advance wraps modulo 2^32, like the tick that the wrap cases imitate.
    explicit FakeClock(quint32 start = 1000000) : m_now(start) {
        TbizTimer::setClock([this] { return m_now; });
    }
    ~FakeClock() { TbizTimer::setClock({}); }
    void advance(quint32 ms) { m_now += ms; }

private:
    quint32 m_now;
};

// Points both connections back at the fixture, undoing any dead URI, but connects only db; db_lock
// stays closed until something opens it.
void connectToFixture() {
    TestEnv::configure(fKDM->db);
    TestEnv::configure(fKDM->db_lock, QStringLiteral("LockServer"));
    fKDM->db.connect();
}

// Answers the first cell of select 1 on db. This shows that the session actually works, not just
// that a connection flag is set.
QString selectOne() {
    return fKDM->db.execute(QStringLiteral("select 1")).resultSets.at(0).cell(0, 0);
}

// Runs the steps one after another against the modal dialog of type T, each once it is shown.
template <class T> void driveModal(std::vector<std::function<void(T*)>> steps) {
    // The steps and the poll function live in shared pointers because the timers fire after
    // driveModal returns, inside the modal loop of the call that opens the dialog. So driveModal
    // must run before that call. Each poll that finds a visible T runs and drops one step, then
    // polls again after 10 ms while steps remain.
    auto remaining = std::make_shared<std::vector<std::function<void(T*)>>>(std::move(steps));
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [remaining, poll] {
        auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible()) {
            QTimer::singleShot(10, *poll);
            return;
        }
        auto step = remaining->front();
        remaining->erase(remaining->begin());
        step(dlg);
        if (!remaining->empty()) QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(10, *poll);
}

class IdleLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // gReconnectOn starts true so that the cases can see the lock turn it off while asking and
        // back on afterwards.
        gPASSWD = MakePasswordHash(kPassword);
        gReconnectOn = true;
        connectToFixture();
    }
    void TearDown() override {
        TestEnv::configure(fKDM->db);
        TestEnv::configure(fKDM->db_lock, QStringLiteral("LockServer"));
    }
};

} // namespace

// Halves round to the even neighbour: 500 gives 0, 1500 and 2500 give 2, 3599500 gives 3600 and
// 3598500 gives 3598. Anything under a half rounds down, so 499 gives 0.
TEST_F(IdleLockTest, RoundsIdleMillisecondsToTheEvenNeighbour) {
    struct Case {
        int ms;
        int seconds;
    };
    for (const Case& c : {Case{0, 0}, Case{499, 0}, Case{500, 0}, Case{1500, 2}, Case{2500, 2},
                          Case{3599400, 3599}, Case{3599500, 3600}, Case{3598500, 3598}})
        EXPECT_EQ(IdleSeconds(c.ms), c.seconds) << c.ms;
}

TEST_F(IdleLockTest, LocksAfterAnHourWithoutInput) {
    struct Case {
        quint32 start;
        quint32 idleMs;
        bool locks;
    };
    // The lock fires once the rounded idle seconds reach 3600. 3599400 ms rounds to 3599 and does
    // not lock; 3599500 rounds to 3600 and does. In the wrap cases the tick passes 0xFFFFFFFF
    // during the hour, and the unsigned difference still gives the same idle time.
    const std::vector<Case> cases = {
        {1000000, 3599400, false},
        {1000000, 3599500, true},
        {1000000, 3600000, true},
        {1000000, 3598000, false},
        {0xFFFFFFFFu - 1000, 3599500, true}, // the tick wraps during the hour
        {0xFFFFFFFFu - 1000, 3599400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.idleMs);
        FakeClock clock(c.start);
        TbizTimer timer;
        timer.start(1000);
        // Reconnected in each case, since a case that locks closes db.
        connectToFixture();
        clock.advance(c.idleMs);

        bool asked = false;
        bool connectedWhileAsked = true;
        bool reconnectWhileAsked = true;
        // The callback stands in for the dialog and records the state at the moment of asking: the
        // timer is stopped, db is closed and gReconnectOn is off. Answering "Start" gives Resumed.
        const IdleLockOutcome outcome = IdleLockCheck(timer, nullptr, [&](QWidget*) {
            asked = true;
            connectedWhileAsked = fKDM->db.isConnected();
            reconnectWhileAsked = gReconnectOn;
            EXPECT_FALSE(timer.isActive()) << "the timer is off while the dialog shows";
            return QStringLiteral("Start");
        });
        EXPECT_EQ(asked, c.locks);
        EXPECT_EQ(outcome, c.locks ? IdleLockOutcome::Resumed : IdleLockOutcome::NotIdle);
        if (c.locks) {
            EXPECT_FALSE(connectedWhileAsked) << "the main connection is closed";
            EXPECT_FALSE(reconnectWhileAsked) << "no reconnect form for a lock";
        }
        // Whether or not it locked, the timer runs again after the check and gReconnectOn is back
        // on.
        EXPECT_TRUE(timer.isActive());
        EXPECT_TRUE(gReconnectOn);
    }
}

TEST_F(IdleLockTest, InputRestartsTheIdleClock) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> input;
    };
    const std::vector<Case> cases = {
        {"key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_A); }},
        {"mouse click", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }},
        {"mouse move", [](QWidget* w) { QTest::mouseMove(w, QPoint(5, 5)); }},
    };
    QLineEdit edit;
    edit.resize(100, 20);
    // Mouse tracking is on so that a move with no button pressed reaches the widget as input.
    edit.setMouseTracking(true);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        TbizTimer timer;
        // Input after 3598000 ms resets the idle time to 0, so the further 3599400 ms stays under
        // the hour. Without the reset, the total of 7197400 ms would lock.
        clock.advance(3598000);
        c.input(&edit);
        EXPECT_EQ(timer.IdleTime(), 0);
        clock.advance(3599400);
        bool asked = false;
        EXPECT_EQ(IdleLockCheck(timer, nullptr,
                                [&](QWidget*) {
                                    asked = true;
                                    return QStringLiteral("Start");
                                }),
                  IdleLockOutcome::NotIdle);
        EXPECT_FALSE(asked);
    }
}

TEST_F(IdleLockTest, IdleTimeCanBeWritten) {
    FakeClock clock;
    TbizTimer timer;
    clock.advance(5000);
    EXPECT_EQ(timer.IdleTime(), 5000);
    timer.setIdleTime(0);
    EXPECT_EQ(timer.IdleTime(), 0);
    // A negative value reads back as its magnitude, 3000.
    timer.setIdleTime(-3000);
    EXPECT_EQ(timer.IdleTime(), 3000);
}

TEST_F(IdleLockTest, ASecondTimerLeavesTheInputCountingOn) {
    FakeClock clock;
    TbizTimer first;
    EXPECT_EQ(TbizTimer::instanceCount(), 1);
    // Creating and deleting a second timer leaves the count at one, and a key pressed afterwards
    // still resets the first timer's idle time.
    delete new TbizTimer;
    EXPECT_EQ(TbizTimer::instanceCount(), 1);
    QLineEdit edit;
    edit.show();
    clock.advance(10000);
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(first.IdleTime(), 0);
}

TEST_F(IdleLockTest, RightPasswordResumesOnARealReconnect) {
    FakeClock clock;
    TbizTimer timer;
    timer.start(1000);
    clock.advance(3600000);
    // Records the wrong-password message instead of opening a second modal window over the
    // password dialog.
    ScopedMsgDlgAnswers answers;

    bool stayedAfterWrong = false;
    QString leftInEdit = QStringLiteral("?");
    // The first step submits a wrong password; the dialog stays up with the field emptied, and the
    // second step types the right one. Those keystrokes count as input, which is why the idle time
    // reads 0 at the end.
    driveModal<TfPasswdForm>({
        [](TfPasswdForm* dlg) {
            QTest::keyClicks(dlg->PASSWD_1, QStringLiteral("wrong"));
            dlg->BitBtn1->click();
        },
        [&](TfPasswdForm* dlg) {
            stayedAfterWrong = dlg->isVisible();
            leftInEdit = dlg->PASSWD_1->text();
            QTest::keyClicks(dlg->PASSWD_1, kPassword);
            dlg->BitBtn1->click();
        },
    });
    EXPECT_EQ(IdleLockCheck(timer, nullptr), IdleLockOutcome::Resumed);
    EXPECT_TRUE(stayedAfterWrong) << "a wrong password keeps the dialog";
    EXPECT_EQ(leftInEdit, QString());
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("패스워드가 올바르지 않습니다. 다시 시도하세요"));
    EXPECT_EQ(answers.calls()[0].kind, mkInformation);
    EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("서버 접속중...."));
    EXPECT_TRUE(fKDM->db.isConnected());
    EXPECT_EQ(selectOne(), QStringLiteral("1")) << "the session goes on";
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.IdleTime(), 0) << "typing in the dialog restarted the idle clock";
}

// The right password against an unreachable server gives one network message and keeps the dialog
// up. The second button then ends the program, and the timer is not started again.
TEST_F(IdleLockTest, UnreachableServerKeepsTheDialogAndQuitEndsTheProgram) {
    FakeClock clock;
    TbizTimer timer;
    timer.start(1000);
    clock.advance(3600000);
    ScopedMsgDlgAnswers answers;

    fKDM->db.setServerUri(kDeadServer);
    bool stayed = false;
    driveModal<TfPasswdForm>({
        [](TfPasswdForm* dlg) {
            dlg->PASSWD_1->setText(kPassword);
            dlg->BitBtn1->click();
        },
        [&](TfPasswdForm* dlg) {
            stayed = dlg->isVisible();
            dlg->BitBtn2->click(); // "종료"
        },
    });
    EXPECT_EQ(IdleLockCheck(timer, nullptr), IdleLockOutcome::Ended);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("네트웍 접속을 할 수 없습니다. \t종료후 재접속 하여 주세요."));
    EXPECT_FALSE(timer.isActive());
}

TEST_F(IdleLockTest, ClosingTheDialogOtherwiseEndsTheProgram) {
    FakeClock clock;
    TbizTimer timer;
    clock.advance(3600000);
    // Closing the dialog without pressing either button also counts as ending.
    driveModal<TfPasswdForm>({[](TfPasswdForm* dlg) { dlg->close(); }});
    EXPECT_EQ(IdleLockCheck(timer, nullptr), IdleLockOutcome::Ended);
}

// The form starts on attempt 1, with its 5000 ms timer stopped and its close button disabled.
// Timer1Timer is called directly, once per attempt, rather than waiting out the interval.
TEST_F(IdleLockTest, ReconnectFormGivesUpAfterFiveAttempts) {
    TfreconForm form;
    EXPECT_EQ(form.Label2->text(), QStringLiteral("1"));
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 5000);
    EXPECT_FALSE(form.BitBtn1->isEnabled());

    // Both connections point at dead URIs, so no attempt can succeed.
    fKDM->db.disconnect();
    fKDM->db.setServerUri(kDeadServer);
    fKDM->db_lock.setServerUri(kDeadLockServer);
    form.show();
    form.Timer1->start();

    struct Step {
        QString label2;
        bool timerOn;
        bool closeEnabled;
        QString hint;
    };
    // The first four calls raise the label from 2 to 5. The fifth leaves it at 5, stops the timer,
    // enables the close button and sets Hint to "Close".
    const std::vector<Step> steps = {
        {"2", true, false, ""}, {"3", true, false, ""},      {"4", true, false, ""},
        {"5", true, false, ""}, {"5", false, true, "Close"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i + 1);
        form.Timer1Timer();
        EXPECT_EQ(form.Label2->text(), steps[i].label2);
        EXPECT_EQ(form.Timer1->isActive(), steps[i].timerOn);
        EXPECT_EQ(form.BitBtn1->isEnabled(), steps[i].closeEnabled);
        EXPECT_EQ(form.Hint, steps[i].hint);
    }
    EXPECT_EQ(form.Label1->text(), QStringLiteral("프로그램을 종료 합니다.."));
    EXPECT_TRUE(form.isVisible()) << "the form waits for the user";
    // The form stays up until the close button hides it, and Hint keeps "Close".
    form.BitBtn1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Hint, QStringLiteral("Close"));
}

TEST_F(IdleLockTest, ReconnectFormReconnects) {
    struct Case {
        const char* what;
        bool dropFirst;
    };
    // One attempt reconnects whether db was still connected or had been dropped. Hint becomes
    // "Start", the form hides, the timer stops and db works, while db_lock is closed again.
    for (const Case& c : {Case{"still connected", false}, Case{"lost", true}}) {
        SCOPED_TRACE(c.what);
        connectToFixture();
        if (c.dropFirst) fKDM->db.disconnect();
        TfreconForm form;
        form.show();
        form.Timer1->start();
        form.Timer1Timer();
        EXPECT_EQ(form.Hint, QStringLiteral("Start"));
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.Timer1->isActive());
        EXPECT_TRUE(fKDM->db.isConnected());
        EXPECT_FALSE(fKDM->db_lock.isConnected()) << "the probe is let go";
        EXPECT_EQ(selectOne(), QStringLiteral("1"));
    }
}
