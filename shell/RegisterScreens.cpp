#include "ScreenRegistry.h"

// The product's screens, registered by class name as their subsystems provide them.
void RegisterAllScreens()
{
}
