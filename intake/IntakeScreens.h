#pragma once

// The screens of this subsystem, registered by class name; the program calls this once at start.
void registerIntakeScreens();
