#include "shell/GuardedApplication.h"

#include "platform/DataError.h"
#include "shell/MsgDlg.h"

#include <exception>

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons(mbOK), applicationName(), nullptr);
    } catch (const std::exception& e) {
        ShowMsgDlg(QString::fromLocal8Bit(e.what()), mkError, TMessageButtons(mbOK),
                   applicationName(), nullptr);
    }
    return false;
}
