/*
 * Catches standard exceptions that escape any event handler in notify, shows them in the error box
 * and reports the event as not handled.
 */
#include "shell/GuardedApplication.h"

#include "platform/DataError.h"
#include "shell/MsgDlg.h"

#include <exception>

void ShowEscapedError(const std::exception& e) {
    // A DataError shows its own message; any other exception shows what(), decoded from the local
    // 8-bit encoding.
    const auto* data = dynamic_cast<const DataError*>(&e);
    ShowMsgDlg(data ? data->message() : QString::fromLocal8Bit(e.what()), mkError,
               TMessageButtons(mbOK), QCoreApplication::applicationName(), nullptr);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowEscapedError(e);
    }
    return false;
}
