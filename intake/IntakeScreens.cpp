#include "intake/IntakeScreens.h"

#include "framework/ScreenRegistry.h"

void registerIntakeScreens() {}
