#include "masters/MastersScreens.h"

#include "framework/ScreenRegistry.h"

void registerMastersScreens() {}
