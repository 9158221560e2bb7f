#pragma once

// The shipment information: the period's picked waybills of a country for the staff's own
// follow-up, one row of 25 columns each. Unlike the other papers it writes nothing when there is
// nothing to list.

#include "customs/DeclarationSelection.h"

#include <QDate>
#include <QString>

class RangeSheet;
class RemoteConnection;

namespace ShipmentInfo {

// The sheet of the rows; today names the sheet.
RangeSheet sheet(const ResultSet& rows, const QDate& today);

// The selection of the sheet.
ResultSet select(RemoteConnection& db, const DeclarationFilter& filter, const QString& country);

// Selects and, when there are rows, builds and saves the workbook under fileName. False when
// nothing was selected: no file then. DataError or WorkbookWriteError on a failure, and then no
// file is written.
bool write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const QString& fileName, const QDate& today = QDate::currentDate());

} // namespace ShipmentInfo

// The pop-up item's name for the writer.
inline bool WriteShipmentInfo(RemoteConnection& db, const DeclarationFilter& filter,
                              const QString& country, const QString& fileName) {
    return ShipmentInfo::write(db, filter, country, fileName);
}
