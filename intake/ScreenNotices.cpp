#include "intake/ScreenNotices.h"

#include "shell/MsgDlg.h"

void ScreenNotices::notice(const QString& text) {
    ShowMsgDlg(text, mkInformation, TMessageButtons{mbOK},
               m_screen ? m_screen->windowTitle() : QString(), m_screen);
}

void ScreenNotices::failure(const QString& text) {
    MessageBox(text, QStringLiteral("Information"), m_screen);
}
