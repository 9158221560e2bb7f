#include "intake/IntakeScreens.h"

#include "framework/ScreenRegistry.h"
#include "intake/LB5201.h"

void registerIntakeScreens() {
    // ---- options, aliases, shipper titles
    ScreenRegistry::registerScreen<TfLB5201>(QStringLiteral("TfLB5201"));
    // ---- order-sheet layouts and matching
}
