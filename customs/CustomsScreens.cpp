#include "customs/CustomsScreens.h"

#include "customs/LR5132.h"
#include "framework/ScreenRegistry.h"

void registerCustomsScreens() {
    ScreenRegistry::registerScreen<TfLR5132>(QStringLiteral("TfLR5132"));
}
