#include "waybill/WaybillScreens.h"

#include "framework/ScreenRegistry.h"
#include "waybill/PR000W.h"
// label forms
#include "waybill/LR5166.h"
#include "waybill/LR5267.h"
#include "waybill/LR5369.h"

void registerWaybillScreens() {
    ScreenRegistry::registerScreen<TfPR000W>(QStringLiteral("TfPR000W"));
    // label forms
    ScreenRegistry::registerScreen<TfLR5369>(QStringLiteral("TfLR5369"));
    ScreenRegistry::registerScreen<TfLR5166>(QStringLiteral("TfLR5166"));
    ScreenRegistry::registerScreen<TfLR5267>(QStringLiteral("TfLR5267"));
}
