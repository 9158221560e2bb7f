#pragma once

// What the intake rules tell the user, told through the screen that runs them: the rules open
// no window, the screen shows each text the way its users know it.

#include <QString>

class IntakeNotices {
public:
    virtual ~IntakeNotices() = default;
    // A notice or refusal of the rules' own checks: information with OK, the screen's caption.
    virtual void notice(const QString& text) = 0;
    // A failure the platform's plain box tells, captioned "Information".
    virtual void failure(const QString& text) = 0;
};
