/*
 * Holds a function-local static hash from class name to factory; registering a name again replaces
 * its factory, and create() calls the factory with the owner or returns nullptr.
 */
#include "ScreenRegistry.h"

#include <QHash>

namespace {
QHash<QString, ScreenRegistry::Factory>& table() {
    static QHash<QString, ScreenRegistry::Factory> t;
    return t;
}
} // namespace

void ScreenRegistry::registerClass(const QString& className, Factory factory) {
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
    return it == table().constEnd() ? nullptr : (*it)(owner);
}

QStringList ScreenRegistry::classNames() {
    // Keys come from the hash in no set order, so they are sorted.
    QStringList names = table().keys();
    names.sort();
    return names;
}
