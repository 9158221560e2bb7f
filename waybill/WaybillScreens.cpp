#include "waybill/WaybillScreens.h"

#include "framework/ScreenRegistry.h"
#include "waybill/PR000W.h"
// label forms
#include "waybill/LR5369.h"

void registerWaybillScreens() {
    ScreenRegistry::registerScreen<TfPR000W>(QStringLiteral("TfPR000W"));
    // label forms
    ScreenRegistry::registerScreen<TfLR5369>(QStringLiteral("TfLR5369"));
}
