#include "intake/IntakeScreens.h"

#include "framework/ScreenRegistry.h"
#include "intake/LB5201.h"
#include "intake/LE1118.h"
#include "intake/LE1120.h"

void registerIntakeScreens() {
    // ---- options, aliases, shipper titles
    ScreenRegistry::registerScreen<TfLB5201>(QStringLiteral("TfLB5201"));
    ScreenRegistry::registerScreen<TfLE1120>(QStringLiteral("TfLE1120"));
    // ---- order-sheet layouts and matching
    ScreenRegistry::registerScreen<TfLE1118>(QStringLiteral("TfLE1118"));
}
