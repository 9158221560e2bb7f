#pragma once

// Screens of a library that links only the framework, registered the way a subsystem registers
// its own: the main window opens them by class name alone.

#include "framework/SuperForm.h"

// Opens its partner TfZZ0102 through the screen host, as a screen opens another subsystem's.
class TfZZ0101 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfZZ0101(QWidget* owner);
    TSuperForm* OpenPartner();
};

class TfZZ0102 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfZZ0102(QWidget* owner);
};

// A print form: shown in a window of its own, outside the tabs.
class TfZZ0103 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfZZ0103(QWidget* owner);
};

void registerTestScreens();
