#include "customs/CustomsScreens.h"

#include "framework/ScreenRegistry.h"

void registerCustomsScreens() {}
