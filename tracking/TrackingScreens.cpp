#include "tracking/TrackingScreens.h"

#include "framework/ScreenRegistry.h"
#include "tracking/LI5126.h"
#include "tracking/LI5129W.h"
// the C/S progress inquiries
#include "tracking/GI5128.h"
#include "tracking/LI5128.h"
// the shipment history report
#include "tracking/LR5127.h"

void registerTrackingScreens() {
    ScreenRegistry::registerScreen<TfLI5126>(QStringLiteral("TfLI5126"));
    ScreenRegistry::registerScreen<TfLI5129W>(QStringLiteral("TfLI5129W"));
    // the C/S progress inquiries
    ScreenRegistry::registerScreen<TfLI5128>(QStringLiteral("TfLI5128"));
    ScreenRegistry::registerScreen<TfGI5128>(QStringLiteral("TfGI5128"));
    // the shipment history report
    ScreenRegistry::registerScreen<TfLR5127>(QStringLiteral("TfLR5127"));
}
