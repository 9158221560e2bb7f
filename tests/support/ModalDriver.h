#pragma once

// Drives a modal window from inside its own event loop: while the watch lives, act runs once a
// window of type T is the active modal widget and the window system has activated it. Showing a
// window only asks for its activation; until it arrives the keyboard focus stays in the window
// below, so keys sent earlier reach the wrong window (a busy machine makes the gap wide). When the
// window never activates, or act leaves it open, it is closed after a while, so that a fault
// cannot hang the run.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <QWindow>

#include <functional>
#include <initializer_list>
#include <memory>

class ModalWatch {
public:
    template <typename T> static ModalWatch on(std::function<void(T*)> act, int giveUpMs = 5000) {
        ModalWatch watch;
        auto state = watch.m_state;
        state->timer.setInterval(10);
        QObject::connect(&state->timer, &QTimer::timeout, [raw = state.get(), act, giveUpMs] {
            auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
            if (window == nullptr || !window->isVisible()) return;
            raw->seen = true;
            if (!window->isActiveWindow()) {
                if (!raw->waiting.isValid()) raw->waiting.start();
                if (raw->waiting.hasExpired(giveUpMs)) {
                    raw->timer.stop();
                    closeWindow(window);
                }
                return;
            }
            raw->timer.stop();
            const QPointer<QWidget> shown(window);
            act(window);
            QTimer::singleShot(giveUpMs, [shown] {
                if (shown && shown->isVisible()) closeWindow(shown);
            });
        });
        state->timer.start();
        return watch;
    }

    // A window of type T showed modally.
    bool seen() const { return m_state->seen; }

private:
    struct State {
        QTimer timer;
        QElapsedTimer waiting; // since the window showed without being active
        bool seen = false;
    };
    static void closeWindow(QWidget* window) {
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }
    ModalWatch() : m_state(std::make_shared<State>()) {}
    std::shared_ptr<State> m_state;
};

// Queues key strokes on a window as fast typing (a scanner) does: the window system hands each one
// to whatever has the focus when its turn comes, after the keys before it have done their work.
inline void typeAhead(QWidget* window, std::initializer_list<Qt::Key> keys) {
    QWindow* handle = window->window()->windowHandle();
    for (const Qt::Key key : keys) {
        const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                             : key == Qt::Key_Escape                       ? QStringLiteral("\x1b")
                                                                           : QString();
        QCoreApplication::postEvent(handle,
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(handle,
                                    new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
}
