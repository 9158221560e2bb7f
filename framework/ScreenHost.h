#pragma once

// The window that screens open in. Screens, the data module's print forms and the quick search
// open other screens only through it, by class name, so no subsystem includes another's screen.
// The main window is the host; without one (a screen tested alone) nothing opens.

#include <QString>

class QWidget;
class TSuperForm;

class ScreenHost {
public:
    virtual ~ScreenHost();

    // Shows the open screen of the class, or creates, registers a tab for and shows a new one.
    // nullptr when the class is not registered or could not be created (the host says so).
    virtual TSuperForm* ShowScreen(const QString& className) = 0;
    // The open screen of the class (the one opened last), nullptr when none is open.
    virtual TSuperForm* FindScreen(const QString& className) const = 0;
    // Shows the open form of the class, or creates one outside the tabs (print forms and
    // previews). nullptr when the class is not registered.
    virtual QWidget* ShowPrintForm(const QString& className) = 0;
    // Shows the waybill in the one tracking screen: the open screen is reused and its tab made
    // active (or made again when it was closed); otherwise a new screen, owned by caller, opens
    // in a new tab. The number goes into its number field and the screen displays it. nullptr
    // when the screen could not be opened (the host says so).
    virtual TSuperForm* ShowTrackingScreen(const QString& number, QWidget* caller) = 0;

    static ScreenHost* instance();
    // The main window sets itself at creation and clears itself when it goes.
    static void setInstance(ScreenHost* host);
};
