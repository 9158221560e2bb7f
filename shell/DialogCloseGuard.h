#pragma once

// Keeps a dialog open until its own code closes it: Esc and a close request of the window system
// (its close button, Alt+F4) are swallowed. Dialogs whose outcome the program depends on, such
// as the login and the upgrade gate, close only by their buttons.

#include <QObject>

class QDialog;

class DialogCloseGuard : public QObject {
    Q_OBJECT

public:
    // The guard lives as the dialog's child.
    static void install(QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DialogCloseGuard(QDialog* dialog);
};
