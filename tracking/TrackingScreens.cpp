#include "tracking/TrackingScreens.h"

#include "framework/ScreenRegistry.h"
#include "tracking/LI5126.h"
#include "tracking/LI5129W.h"
// the C/S progress inquiries
#include "tracking/GI5128.h"
#include "tracking/LI5128.h"
// the daily pickup statement
#include "tracking/LI5145.h"
#include "tracking/LW5134.h"
// the shipment inquiries
#include "tracking/LI5127.h"
#include "tracking/LI5135.h"
// the shipment history report
#include "tracking/LR5127.h"

void registerTrackingScreens() {
    ScreenRegistry::registerScreen<TfLI5126>(QStringLiteral("TfLI5126"));
    ScreenRegistry::registerScreen<TfLI5129W>(QStringLiteral("TfLI5129W"));
    // the C/S progress inquiries
    ScreenRegistry::registerScreen<TfLI5128>(QStringLiteral("TfLI5128"));
    ScreenRegistry::registerScreen<TfGI5128>(QStringLiteral("TfGI5128"));
    // the daily pickup statement
    ScreenRegistry::registerScreen<TfLI5145>(QStringLiteral("TfLI5145"));
    ScreenRegistry::registerScreen<TfLW5134>(QStringLiteral("TfLW5134"));
    // the shipment inquiries
    ScreenRegistry::registerScreen<TfLI5127>(QStringLiteral("TfLI5127"));
    ScreenRegistry::registerScreen<TfLI5135>(QStringLiteral("TfLI5135"));
    // the shipment history report
    ScreenRegistry::registerScreen<TfLR5127>(QStringLiteral("TfLR5127"));
}
