/*
 * Shows a notice on the screen while it lives, otherwise in an information dialog; failures always
 * go through a message box.
 */
#include "intake/ScreenNotices.h"

#include "shell/MsgDlg.h"

void ScreenNotices::notice(const QString& text) {
    if (m_screen)
        m_screen->Notice(text);
    else
        ShowMsgDlg(text, mkInformation, TMessageButtons{mbOK}, QString(), nullptr);
}

void ScreenNotices::failure(const QString& text) {
    MessageBox(text, QStringLiteral("Information"), m_screen);
}
