/*
 * Registers the two customs screens with ScreenRegistry, each under its own class name.
 */
#include "customs/CustomsScreens.h"

#include "customs/LE5129.h"
#include "customs/LR5132.h"
#include "framework/ScreenRegistry.h"

void registerCustomsScreens() {
    ScreenRegistry::registerScreen<TfLR5132>(QStringLiteral("TfLR5132"));
    ScreenRegistry::registerScreen<TfLE5129>(QStringLiteral("TfLE5129"));
}
