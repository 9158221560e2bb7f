#pragma once

// How the printing screens open their small dialogs (the printer settings, the print list's
// service change and number search): owned by the screen so that it goes with it, OwnForm set
// to the screen, non-modal and staying on top; closing it frees it.

#include <QWidget>

// A new instance each time.
template <class Dialog> Dialog* OpenOwnedOnTop(QWidget* owner) {
    auto* form = new Dialog(owner);
    form->OwnForm = owner;
    form->setWindowFlag(Qt::WindowStaysOnTopHint);
    form->show();
    return form;
}

// One at a time per screen: the one the screen has open is brought forward, else a new one.
// A closed one waiting to be freed does not count.
template <class Dialog> Dialog* OpenOwnedOnTopOnce(QWidget* owner) {
    if (owner)
        for (Dialog* open : owner->findChildren<Dialog*>(Qt::FindDirectChildrenOnly))
            if (open->metaObject() == &Dialog::staticMetaObject && open->OwnForm == owner &&
                open->isVisible()) {
                if (open->isMinimized()) open->showNormal();
                open->raise();
                open->activateWindow();
                return open;
            }
    return OpenOwnedOnTop<Dialog>(owner);
}
