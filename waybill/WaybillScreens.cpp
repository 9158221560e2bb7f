#include "waybill/WaybillScreens.h"

#include "framework/ScreenRegistry.h"
#include "waybill/PR000W.h"

void registerWaybillScreens() {
    ScreenRegistry::registerScreen<TfPR000W>(QStringLiteral("TfPR000W"));
}
