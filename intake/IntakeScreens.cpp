#include "intake/IntakeScreens.h"

#include "framework/ScreenRegistry.h"

void registerIntakeScreens() {
    // ---- options, aliases, shipper titles
    // ---- order-sheet layouts and matching
}
