#include "intake/IntakeScreens.h"

#include "framework/ScreenRegistry.h"
#include "intake/LE1118.h"

void registerIntakeScreens() {
    // ---- options, aliases, shipper titles
    // ---- order-sheet layouts and matching
    ScreenRegistry::registerScreen<TfLE1118>(QStringLiteral("TfLE1118"));
}
