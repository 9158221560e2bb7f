#include "terminal/TerminalScreens.h"

#include "framework/ScreenRegistry.h"

void registerTerminalScreens() {}
