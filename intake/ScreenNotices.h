#pragma once

// The intake rules' notices shown by a screen through the message dialog: captioned with the
// screen's title and owned by the screen.

#include "framework/SuperForm.h"
#include "intake/IntakeNotices.h"

#include <QPointer>

class ScreenNotices : public IntakeNotices {
public:
    explicit ScreenNotices(TSuperForm* screen) : m_screen(screen) {}

    void notice(const QString& text) override;
    void failure(const QString& text) override;

private:
    QPointer<TSuperForm> m_screen;
};
