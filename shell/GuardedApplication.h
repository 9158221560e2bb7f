#pragma once

#include <QApplication>

// The program's application object. An error that escapes a handler is shown through the message
// dialog and the program goes on; no exception crosses the event loop.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
