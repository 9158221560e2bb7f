#pragma once

// Registers the screens of every subsystem; the program calls it first thing.
void RegisterAllScreens();
