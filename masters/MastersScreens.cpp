#include "masters/MastersScreens.h"

#include "framework/ScreenRegistry.h"

// Users and program rights.
#include "masters/TE5001.h"

void registerMastersScreens() {
    ScreenRegistry::registerScreen<TfTE5001>(QStringLiteral("TfTE5001"));
}
