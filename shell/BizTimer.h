#pragma once

// The idle clock of the client: the time since the last mouse or keyboard input anywhere in the
// program, and the idle lock that the main window's timer runs on it.

#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

class TbizTimer : public QTimer {
    Q_OBJECT

public:
    // A millisecond tick that wraps at 32 bits, as the system tick counter does.
    using Clock = std::function<quint32()>;

    // The first living instance starts the idle clock and starts counting input.
    explicit TbizTimer(QObject* owner = nullptr);
    // The last one to go stops counting input.
    ~TbizTimer() override;

    // Milliseconds since the last input. Writing sets the last input to now + value, so writing 0
    // restarts the idle clock.
    int IdleTime() const;
    void setIdleTime(int value);

    // Lets tests run the idle clock on their own time; an empty clock restores the system's.
    static void setClock(Clock clock);
    static quint32 tickCount();
    static int instanceCount();
    // Records an input now; the input filter calls it for every mouse and keyboard event.
    static void noteInput();
};

// Idle seconds at which the session locks.
inline constexpr int kIdleLockSeconds = 3600;

// Idle milliseconds as whole seconds, a half going to the even neighbour.
int IdleSeconds(int idleMilliseconds);

enum class IdleLockOutcome { NotIdle, Resumed, Ended };

// Shows the lock dialog modally and answers its hint ("Start" when the session goes on).
using PasswdDialogRunner = std::function<QString(QWidget* owner)>;
QString RunPasswdForm(QWidget* owner);

// The timer event's idle check: after an hour without input it stops the timer, closes the main
// connection without a reconnect and asks for the password. On "Start" the timer runs again;
// Ended tells the caller to end the program.
IdleLockOutcome IdleLockCheck(TbizTimer& timer, QWidget* owner,
                              const PasswdDialogRunner& runDialog = RunPasswdForm);
