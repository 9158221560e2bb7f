#pragma once

// The process-wide table of screen classes: class name ("Tf" + screen code) to a factory that
// creates the screen with a given owner. Each subsystem registers its screens at program start,
// before the data module and the main window exist; lookups are by exact class name.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class TSuperForm;

class ScreenRegistry {
public:
    using Factory = std::function<TSuperForm*(QWidget* owner)>;

    static void registerClass(const QString& className, Factory factory);
    static void unregisterClass(const QString& className);
    static bool contains(const QString& className);
    // nullptr when the class is not registered.
    static TSuperForm* create(const QString& className, QWidget* owner);
    static QStringList classNames();

    template <class T> static void registerScreen(const QString& className) {
        registerClass(className, [](QWidget* owner) -> TSuperForm* { return new T(owner); });
    }
};

// The naming of a screen: code of six characters (seven for sub-screens ending in "W").
namespace ScreenClassBinding {
inline QString className(const QString& code) {
    return QStringLiteral("Tf") + code;
}
inline QString caption(const QString& title, const QString& code) {
    return title + QStringLiteral("-[") + code + ']';
}
} // namespace ScreenClassBinding

// Registers the screens of every subsystem; the program calls it first thing.
void RegisterAllScreens();
