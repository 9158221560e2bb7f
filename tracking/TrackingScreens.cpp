#include "tracking/TrackingScreens.h"

#include "framework/ScreenRegistry.h"

void registerTrackingScreens() {}
