#include "terminal/TerminalScreens.h"

#include "framework/ScreenRegistry.h"

// Terminal weighing.
#include "terminal/LE5113W.h"
#include "terminal/LE5127.h"

// Rate masters, zones and delivery availability.
#include "terminal/RE1002.h"
#include "terminal/RE1003.h"
#include "terminal/RE1004.h"
#include "terminal/RE1005.h"
#include "terminal/RE1006.h"
#include "terminal/RE1007.h"
#include "terminal/RE1009.h"

// Outbound scans and flights.
#include "terminal/LE5224.h"
#include "terminal/LE6115W.h"
#include "terminal/LE6116W.h"
// Prepaid accounts: deposits, sales and the monthly carry-forward.
#include "terminal/KB1201.h"
#include "terminal/KE1101.h"
#include "terminal/KE1131.h"
// Balance ledger, per-customer totals and the settlement inquiry.
#include "terminal/KI1201.h"
#include "terminal/KI1202.h"
#include "terminal/LI5136.h"

void registerTerminalScreens() {
    // Terminal weighing: the list, and the weight screen it opens.
    ScreenRegistry::registerScreen<TfLE5127>(QStringLiteral("TfLE5127"));
    ScreenRegistry::registerScreen<TfLE5113W>(QStringLiteral("TfLE5113W"));
    // Rate masters, zones and delivery availability.
    ScreenRegistry::registerScreen<TfRE1006>(QStringLiteral("TfRE1006"));
    ScreenRegistry::registerScreen<TfRE1003>(QStringLiteral("TfRE1003"));
    ScreenRegistry::registerScreen<TfRE1004>(QStringLiteral("TfRE1004"));
    ScreenRegistry::registerScreen<TfRE1007>(QStringLiteral("TfRE1007"));
    ScreenRegistry::registerScreen<TfRE1002>(QStringLiteral("TfRE1002"));
    ScreenRegistry::registerScreen<TfRE1009>(QStringLiteral("TfRE1009"));
    ScreenRegistry::registerScreen<TfRE1005>(QStringLiteral("TfRE1005"));
    // Outbound scans and flights: the list, and the two dialogs only it opens.
    ScreenRegistry::registerScreen<TfLE5224>(QStringLiteral("TfLE5224"));
    ScreenRegistry::registerScreen<TfLE6115W>(QStringLiteral("TfLE6115W"));
    ScreenRegistry::registerScreen<TfLE6116W>(QStringLiteral("TfLE6116W"));
    // Prepaid accounts: deposits, sales and the monthly carry-forward.
    ScreenRegistry::registerScreen<TfKE1101>(QStringLiteral("TfKE1101"));
    ScreenRegistry::registerScreen<TfKE1131>(QStringLiteral("TfKE1131"));
    ScreenRegistry::registerScreen<TfKB1201>(QStringLiteral("TfKB1201"));
    // Balance ledger, per-customer totals and the settlement inquiry.
    ScreenRegistry::registerScreen<TfKI1201>(QStringLiteral("TfKI1201"));
    ScreenRegistry::registerScreen<TfKI1202>(QStringLiteral("TfKI1202"));
    ScreenRegistry::registerScreen<TfLI5136>(QStringLiteral("TfLI5136"));
}
