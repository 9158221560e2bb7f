#pragma once

#include <QApplication>

#include <exception>

// The program's application object. An error that escapes a handler is shown through the message
// dialog and the program goes on; no exception crosses the event loop.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// An error no handler could deal with, shown as the program shows every such error: the message
// dialog's error box captioned with the program's name. For handlers that must end on an error
// without letting it cross the event loop.
void ShowEscapedError(const std::exception& e);
