/*
 * Opens a modal print dialog on a local printer whose settings end with the call.
 */
#include "shell/PrinterSetup.h"

#include <QPrintDialog>
#include <QPrinter>

PrinterSetupFn PrinterSetup = [](QWidget* owner) {
    QPrinter printer;
    QPrintDialog dialog(&printer, owner);
    dialog.exec();
};
