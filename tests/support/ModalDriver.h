#pragma once

// Drives a modal window from inside its own event loop: while the watch lives, act runs once a
// window of type T is the active modal widget. When act leaves that window open it is closed
// after a while, so that a fault cannot hang the run.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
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
            raw->timer.stop();
            raw->seen = true;
            const QPointer<QWidget> shown(window);
            act(window);
            QTimer::singleShot(giveUpMs, [shown] {
                if (!shown || !shown->isVisible()) return;
                if (auto* dialog = qobject_cast<QDialog*>(shown.data()))
                    dialog->reject();
                else
                    shown->close();
            });
        });
        state->timer.start();
        return watch;
    }

    bool seen() const { return m_state->seen; }

private:
    struct State {
        QTimer timer;
        bool seen = false;
    };
    ModalWatch() : m_state(std::make_shared<State>()) {}
    std::shared_ptr<State> m_state;
};
