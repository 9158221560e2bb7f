#include "waybill/WaybillScreens.h"

#include "framework/ScreenRegistry.h"
#include "waybill/LR5370.h"
#include "waybill/LR5371.h"
#include "waybill/LR5372.h"
#include "waybill/LR5375.h"
#include "waybill/PR000W.h"
// label forms
#include "waybill/LR5166.h"
#include "waybill/LR5267.h"
#include "waybill/LR5369.h"
// single-waybill entry
#include "waybill/LE5103.h"
// service change and find number
#include "waybill/LW5112.h"
#include "waybill/LW5213.h"
// the waybill print list
#include "waybill/AE1120W.h"
#include "waybill/LR5112.h"
// the printer settings screen and the number stock monitor
#include "waybill/PR0001.h"
#include "waybill/TE1010.h"
// the KSE forms and the cover-sheet print
#include "waybill/LE5190.h"
#include "waybill/LR5278.h"
#include "waybill/LR5279.h"

void registerWaybillScreens() {
    ScreenRegistry::registerScreen<TfPR000W>(QStringLiteral("TfPR000W"));
    // Korea Post forms
    ScreenRegistry::registerScreen<TfLR5370>(QStringLiteral("TfLR5370"));
    ScreenRegistry::registerScreen<TfLR5371>(QStringLiteral("TfLR5371"));
    ScreenRegistry::registerScreen<TfLR5372>(QStringLiteral("TfLR5372"));
    ScreenRegistry::registerScreen<TfLR5375>(QStringLiteral("TfLR5375"));
    // label forms
    ScreenRegistry::registerScreen<TfLR5369>(QStringLiteral("TfLR5369"));
    ScreenRegistry::registerScreen<TfLR5166>(QStringLiteral("TfLR5166"));
    ScreenRegistry::registerScreen<TfLR5267>(QStringLiteral("TfLR5267"));
    // single-waybill entry
    ScreenRegistry::registerScreen<TfLE5103>(QStringLiteral("TfLE5103"));
    // service change and find number
    ScreenRegistry::registerScreen<TfLW5213>(QStringLiteral("TfLW5213"));
    ScreenRegistry::registerScreen<TfLW5112>(QStringLiteral("TfLW5112"));
    // the waybill print list
    ScreenRegistry::registerScreen<TfLR5112>(QStringLiteral("TfLR5112"));
    ScreenRegistry::registerScreen<TfAE1120W>(QStringLiteral("TfAE1120W"));
    // the printer settings screen and the number stock monitor
    ScreenRegistry::registerScreen<TfPR0001>(QStringLiteral("TfPR0001"));
    ScreenRegistry::registerScreen<TfTE1010>(QStringLiteral("TfTE1010"));
    // the KSE forms and the cover-sheet print
    ScreenRegistry::registerScreen<TfLR5278>(QStringLiteral("TfLR5278"));
    ScreenRegistry::registerScreen<TfLR5279>(QStringLiteral("TfLR5279"));
    ScreenRegistry::registerScreen<TfLE5190>(QStringLiteral("TfLE5190"));
}
