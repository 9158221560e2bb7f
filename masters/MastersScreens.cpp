/*
 * Registers each masters screen with ScreenRegistry under a string identical to its class name, so
 * the shell can create a screen from that name. Each call pairs one form type with its name, and
 * the list covers the screens whose headers are included above.
 */
#include "masters/MastersScreens.h"

#include "framework/ScreenRegistry.h"

// Users and program rights; departments; customers; employees and agencies; the notice
// board.
#include "masters/EE1020.h"
#include "masters/GE5010.h"
#include "masters/LE5010.h"
#include "masters/LE5011.h"
#include "masters/LE5013.h"
#include "masters/LE5020.h"
#include "masters/LE5022.h"
#include "masters/LE5401.h"
#include "masters/RE0003.h"
#include "masters/RE1001.h"
#include "masters/TE5001.h"

void registerMastersScreens() {
    // The registered string must match the class name exactly; a screen is asked for by this text,
    // e.g. "TfTE5001".
    ScreenRegistry::registerScreen<TfTE5001>(QStringLiteral("TfTE5001"));
    ScreenRegistry::registerScreen<TfLE5022>(QStringLiteral("TfLE5022"));
    ScreenRegistry::registerScreen<TfLE5020>(QStringLiteral("TfLE5020"));
    ScreenRegistry::registerScreen<TfLE5010>(QStringLiteral("TfLE5010"));
    ScreenRegistry::registerScreen<TfLE5011>(QStringLiteral("TfLE5011"));
    ScreenRegistry::registerScreen<TfLE5401>(QStringLiteral("TfLE5401"));
    ScreenRegistry::registerScreen<TfLE5013>(QStringLiteral("TfLE5013"));
    ScreenRegistry::registerScreen<TfRE1001>(QStringLiteral("TfRE1001"));
    ScreenRegistry::registerScreen<TfGE5010>(QStringLiteral("TfGE5010"));
    ScreenRegistry::registerScreen<TfRE0003>(QStringLiteral("TfRE0003"));
    ScreenRegistry::registerScreen<TfEE1020>(QStringLiteral("TfEE1020"));
}
