#pragma once

// The label printer models the printer settings screen offers drivers for: one button each,
// the button a printer name lights up, and the driver file offered for download.

#include <QList>
#include <QString>

struct PrinterModel {
    int button;         // 1 .. 9, the screen's TB1 .. TB9
    QString hint;       // "" for none
    QString driverFile; // "" when no driver is offered
    QString message;    // shown after the offer, or instead of it
};

namespace PrinterModels {

// The nine buttons in order.
const QList<PrinterModel>& all();
const PrinterModel& model(int button);

// The buttons lit for a printer name, by the first rule that matches: "SEWOO", or "LUKHAN" in
// any letter case, lights 1; "SRP" 2; "SA4" 3; "TSC" 4; "SV4" 5; "472" 5 and 6; "SX4" 6;
// "EV4" 7; "SLP" 9; anything else 8. Only LUKHAN ignores the letter case. An empty name (no
// printer chosen) lights none.
QList<int> Highlighted(const QString& printerName);

// Where a driver file is downloaded from: the server's "/download/" folder.
QString DriverUrl(const QString& server, const QString& driverFile);

} // namespace PrinterModels
