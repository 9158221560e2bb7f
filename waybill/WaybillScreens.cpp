#include "waybill/WaybillScreens.h"

#include "framework/ScreenRegistry.h"

void registerWaybillScreens() {}
