#pragma once

// The platform's printer set-up dialog, opened by the main window and by the printer settings
// dialog. Tests replace it to see that it would open.

#include <functional>

class QWidget;

using PrinterSetupFn = std::function<void(QWidget* owner)>;
extern PrinterSetupFn PrinterSetup;
