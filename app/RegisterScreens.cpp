#include "app/RegisterScreens.h"

#include "customs/CustomsScreens.h"
#include "framework/ScreenHost.h"
#include "intake/IntakeScreens.h"
#include "masters/MastersScreens.h"
#include "shell/KDM.h"
#include "terminal/TerminalScreens.h"
#include "tracking/TrackingScreens.h"
#include "waybill/WaybillScreens.h"

void RegisterAllScreens() {
    registerIntakeScreens();
    registerWaybillScreens();
    registerTrackingScreens();
    registerTerminalScreens();
    registerCustomsScreens();
    registerMastersScreens();
    // The data module sits below the framework: its print forms open through the host.
    TfKDM::PrintFormOpener = [](const QString& className) {
        if (ScreenHost* host = ScreenHost::instance()) host->ShowPrintForm(className);
    };
}
