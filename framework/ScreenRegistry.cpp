/*
 * Keeps a static hash from class name to factory. create looks a name up, calls its factory and
 * stamps the new screen with the name, which ScreenClassOf reads back before falling back to the
 * form name.
 */
#include "framework/ScreenRegistry.h"

#include "framework/SuperForm.h"

#include <QHash>
#include <QVariant>

namespace {
constexpr char kScreenClassProperty[] = "screenClass";

// The table is a function-local static, so it is constructed on first use even when registrations
// run during other files' static initialisation.
QHash<QString, ScreenRegistry::Factory>& table() {
    static QHash<QString, ScreenRegistry::Factory> t;
    return t;
}
} // namespace

void ScreenRegistry::registerClass(const QString& className, Factory factory) {
    // insert replaces an existing entry, so when a name is registered twice the last factory wins.
    table().insert(className, std::move(factory));
}

void ScreenRegistry::unregisterClass(const QString& className) {
    table().remove(className);
}

bool ScreenRegistry::contains(const QString& className) {
    return table().contains(className);
}

TSuperForm* ScreenRegistry::create(const QString& className, QWidget* owner) {
    const auto it = table().constFind(className);
    if (it == table().constEnd()) return nullptr;
    TSuperForm* screen = (*it)(owner);
    if (screen) screen->setProperty(kScreenClassProperty, className);
    return screen;
}

QString ScreenClassOf(const QWidget* screen) {
    if (!screen) return {};
    const QVariant stamped = screen->property(kScreenClassProperty);
    return stamped.isValid() ? stamped.toString() : QStringLiteral("T") + screen->objectName();
}

QStringList ScreenRegistry::classNames() {
    QStringList names = table().keys();
    names.sort();
    return names;
}
