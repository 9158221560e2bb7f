/*
 * Keeps one idle clock for the whole process. Every TbizTimer shares the last-input tick. The
 * first instance installs an application event filter that resets the tick on mouse and keyboard
 * events, and the last instance removes it. The tick comes from an injected clock when one is set,
 * otherwise from a QElapsedTimer started on first use. IdleLockCheck rounds the idle time to
 * seconds and, at the limit, stops the timer, drops the main connection and runs the password
 * dialog.
 */
#include "shell/BizTimer.h"

#include "shell/KDM.h"
#include "shell/PasswdForm.h"
#include "shell/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>

#include <cmath>

namespace {

quint32 systemTick() {
    // Starts on the first call, so the system tick counts from then. Cut to 32 bits, it wraps
    // after about 49.7 days.
    static QElapsedTimer since;
    if (!since.isValid()) since.start();
    return quint32(since.elapsed());
}

TbizTimer::Clock& injectedClock() {
    static TbizTimer::Clock c;
    return c;
}

quint32 g_lastInput = 0;
int g_instances = 0;

// Sees every event the application delivers; mouse and keyboard input restarts the idle clock.
class InputFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            TbizTimer::noteInput();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

QPointer<InputFilter> g_filter;

} // namespace

TbizTimer::TbizTimer(QObject* owner) : QTimer(owner) {
    if (g_instances++ == 0) {
        // The first instance starts the clock at construction, so its idle time begins near 0.
        g_lastInput = tickCount();
        if (QCoreApplication* app = QCoreApplication::instance()) {
            g_filter = new InputFilter;
            // The filter must live in the application's thread to be installed on it, even when
            // the timer is built on another thread.
            g_filter->moveToThread(app->thread());
            app->installEventFilter(g_filter);
        }
    }
}

TbizTimer::~TbizTimer() {
    if (--g_instances == 0 && g_filter) {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(g_filter);
        delete g_filter;
    }
}

int TbizTimer::IdleTime() const {
    // 32-bit arithmetic: the tick's wrap-around cancels out.
    return int(quint32(tickCount() - g_lastInput));
}

void TbizTimer::setIdleTime(int value) {
    // The difference cancels out: setIdleTime(500) makes IdleTime read -500 at once and reach 0
    // after 500 ms.
    g_lastInput = tickCount() + quint32(value);
}

void TbizTimer::setClock(Clock c) {
    injectedClock() = std::move(c);
}

quint32 TbizTimer::tickCount() {
    // An empty std::function tests false, so setClock({}) falls back to the system tick.
    return injectedClock() ? injectedClock()() : systemTick();
}

int TbizTimer::instanceCount() {
    return g_instances;
}

void TbizTimer::noteInput() {
    g_lastInput = tickCount();
}

int IdleSeconds(int idleMilliseconds) {
    // Halves go to the even neighbour: 1500 ms gives 2, 2500 ms gives 2, 2600 ms gives 3 and 2400
    // ms gives 2.
    const double seconds = idleMilliseconds / 1000.0;
    const double down = std::floor(seconds);
    const double rest = seconds - down;
    if (rest > 0.5) return int(down) + 1;
    if (rest < 0.5) return int(down);
    return int(down) % 2 == 0 ? int(down) : int(down) + 1;
}

QString RunPasswdForm(QWidget* owner) {
    TfPasswdForm dialog(owner);
    // Hint is read after exec() returns, when the dialog has closed.
    dialog.exec();
    return dialog.Hint;
}

IdleLockOutcome IdleLockCheck(TbizTimer& timer, QWidget* owner,
                              const PasswdDialogRunner& runDialog) {
    // The lock starts at 3599500 ms: 3599.5 rounds to the even 3600.
    if (IdleSeconds(timer.IdleTime()) < kIdleLockSeconds) return IdleLockOutcome::NotIdle;
    timer.stop();
    // The connection goes down on purpose: no reconnect form for it.
    gReconnectOn = false;
    // The flag is cleared before the disconnect, so dbDisconnected, if the disconnect reaches it,
    // does not start the reconnect timer.
    if (fKDM) fKDM->db.disconnect();
    // Any other hint, including an empty one, ends the session with the timer stopped and
    // reconnecting off.
    if (runDialog(owner) != QLatin1String("Start")) return IdleLockOutcome::Ended;
    gReconnectOn = true;
    timer.start();
    return IdleLockOutcome::Resumed;
}
