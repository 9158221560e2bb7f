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
    // nullptr when the class is not registered. The screen carries the class name it was created
    // under (ScreenClassOf).
    static TSuperForm* create(const QString& className, QWidget* owner);
    static QStringList classNames();

    template <class T> static void registerScreen(const QString& className) {
        registerClass(className, [](QWidget* owner) -> TSuperForm* { return new T(owner); });
    }
};

// The class a screen stands for: the name it was created under through the registry, else "T"
// plus its form name ("fLI5126" is TfLI5126). The one rule by which open screens are found.
QString ScreenClassOf(const QWidget* screen);
// Two class names name the same screen when their first eight characters agree: menu hints may
// carry a suffix after the class name.
inline bool SameScreenClass(const QString& a, const QString& b) {
    return a.left(8) == b.left(8);
}

// The naming of a screen: code of six characters (seven for sub-screens ending in "W").
namespace ScreenClassBinding {
inline QString className(const QString& code) {
    return QStringLiteral("Tf") + code;
}
inline QString caption(const QString& title, const QString& code) {
    return title + QStringLiteral("-[") + code + ']';
}
} // namespace ScreenClassBinding
