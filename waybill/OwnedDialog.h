#pragma once

// How the printing screens open their small dialogs (the printer settings, the print list's
// service change and number search): a new instance each time, owned by the screen so that it
// goes with it, OwnForm set to the screen, non-modal and staying on top; closing it frees it.

#include <QWidget>

template <class Dialog> Dialog* OpenOwnedOnTop(QWidget* owner) {
    auto* form = new Dialog(owner);
    form->OwnForm = owner;
    form->setWindowFlag(Qt::WindowStaysOnTopHint);
    form->show();
    return form;
}
