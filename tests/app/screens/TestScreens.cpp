/*
 * Defines three test screens and registers them in ScreenRegistry under their class names, which
 * lets the main window open them by name alone. Each sets Tag to 1 in its constructor; TfZZ0101
 * opens TfZZ0102 by class name through the running ScreenHost.
 */
#include "tests/app/screens/TestScreens.h"

#include "framework/ScreenHost.h"
#include "framework/ScreenRegistry.h"

TfZZ0101::TfZZ0101(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fZZ0101"));
    setWindowTitle(QStringLiteral("시험화면-[ZZ0101]"));
    Tag = 1; // closes without asking
}

TSuperForm* TfZZ0101::OpenPartner() {
    ScreenHost* host = ScreenHost::instance();
    // Returns null when no ScreenHost instance exists, as when no main window has been created.
    return host ? host->ShowScreen(QStringLiteral("TfZZ0102")) : nullptr;
}

// No form name of its own: the class it was created under identifies it.
TfZZ0102::TfZZ0102(QWidget* owner) : TSuperForm(owner) {
    setWindowTitle(QStringLiteral("짝화면-[ZZ0102]"));
    Tag = 1;
}

TfZZ0103::TfZZ0103(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fZZ0103"));
    Tag = 1;
}

void registerTestScreens() {
    ScreenRegistry::registerScreen<TfZZ0101>(QStringLiteral("TfZZ0101"));
    ScreenRegistry::registerScreen<TfZZ0102>(QStringLiteral("TfZZ0102"));
    ScreenRegistry::registerScreen<TfZZ0103>(QStringLiteral("TfZZ0103"));
}
