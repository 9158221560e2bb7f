#include "terminal/TerminalScreens.h"

#include "framework/ScreenRegistry.h"
// Terminal weighing.
#include "terminal/LE5113W.h"
#include "terminal/LE5127.h"

void registerTerminalScreens() {
    // Terminal weighing: the list, and the weight screen it opens.
    ScreenRegistry::registerScreen<TfLE5127>(QStringLiteral("TfLE5127"));
    ScreenRegistry::registerScreen<TfLE5113W>(QStringLiteral("TfLE5113W"));
}
