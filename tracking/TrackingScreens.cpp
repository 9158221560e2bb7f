#include "tracking/TrackingScreens.h"

#include "framework/ScreenRegistry.h"
#include "tracking/LI5126.h"
#include "tracking/LI5129W.h"

void registerTrackingScreens() {
    ScreenRegistry::registerScreen<TfLI5126>(QStringLiteral("TfLI5126"));
    ScreenRegistry::registerScreen<TfLI5129W>(QStringLiteral("TfLI5129W"));
}
