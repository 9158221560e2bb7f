#pragma once

// The intake rules' notices shown by a screen through the message dialog: captioned with the
// screen's title and owned by the screen.

#include "intake/IntakeNotices.h"

#include <QPointer>
#include <QWidget>

class ScreenNotices : public IntakeNotices {
public:
    explicit ScreenNotices(QWidget* screen) : m_screen(screen) {}

    void notice(const QString& text) override;
    void failure(const QString& text) override;

private:
    QPointer<QWidget> m_screen;
};
