#include "KDM.h"
#include "ScreenRegistry.h"
#include "SuperForm.h"

// The product's screens, registered by class name as their subsystems provide them; print forms
// are created by the data module through the same registry.
void RegisterAllScreens()
{
    TfKDM::PrintFormFactory = [](const QString& className) -> QWidget* {
        return ScreenRegistry::create(className, nullptr);
    };
}
