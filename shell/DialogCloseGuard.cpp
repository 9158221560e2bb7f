#include "shell/DialogCloseGuard.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

DialogCloseGuard::DialogCloseGuard(QDialog* dialog) : QObject(dialog) {}

void DialogCloseGuard::install(QDialog* dialog) {
    dialog->installEventFilter(new DialogCloseGuard(dialog));
}

bool DialogCloseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent()) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // A dialog takes Esc as its cancel; these dialogs have no cancel.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
        break;
    case QEvent::Close:
        // accept() and reject() close the dialog without this event reaching the filter, so
        // only a close from outside the dialog's own code arrives here.
        event->ignore();
        return true;
    default:
        break;
    }
    return false;
}
