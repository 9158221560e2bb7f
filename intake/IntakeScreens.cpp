#include "intake/IntakeScreens.h"

#include "framework/ScreenRegistry.h"
#include "intake/LB5101.h"
#include "intake/LB5201.h"
#include "intake/LE1118.h"
#include "intake/LE1120.h"

void registerIntakeScreens() {
    // Intake options, service aliases and shipper titles.
    ScreenRegistry::registerScreen<TfLB5201>(QStringLiteral("TfLB5201"));
    ScreenRegistry::registerScreen<TfLE1120>(QStringLiteral("TfLE1120"));
    // Order-sheet layouts and their matching.
    ScreenRegistry::registerScreen<TfLE1118>(QStringLiteral("TfLE1118"));
    // The order-creation screen.
    ScreenRegistry::registerScreen<TfLB5101>(QStringLiteral("TfLB5101"));
}
