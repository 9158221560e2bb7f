#pragma once

// The cargo manifests of Japan, Malaysia, Singapore and the United States: one family of sheets
// with a common header block (master air waybill, airport, flight, the shippers and consignees
// of the master) over a table of the house waybills, differing per country in a table of
// constants and in their columns.

#include "customs/CustomsConstants.h"
#include "customs/DeclarationSelection.h"

#include <QDate>
#include <QString>

#include <functional>

class RangeSheet;
class RemoteConnection;

namespace CargoManifest {

// The sheet of the rows; today names the sheet. The MY flight time is taken from CURDAT, the
// server's "yyyy-MM-dd hh:mm:ss", of the first row.
RangeSheet sheet(const ResultSet& rows, const QString& country, const DocumentSettings& settings,
                 const QDate& today);

// Selects, builds and saves the workbook under fileName. noRows is called before the sheet is
// written when nothing was selected. DataError or WorkbookWriteError on a failure, and then no
// file is written.
void write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const QString& fileName, const std::function<void()>& noRows,
           const DocumentSettings& settings, const QDate& today = QDate::currentDate());

} // namespace CargoManifest

// The writers by the names the "Mainfest" item dispatches to.
inline void WriteCargoManifestJP(RemoteConnection& db, const DeclarationFilter& filter,
                                 const QString& fileName, const std::function<void()>& noRows) {
    CargoManifest::write(db, filter, QStringLiteral("JP"), fileName, noRows,
                         DocumentSettings::read());
}
inline void WriteCargoManifestMY(RemoteConnection& db, const DeclarationFilter& filter,
                                 const QString& fileName, const std::function<void()>& noRows) {
    CargoManifest::write(db, filter, QStringLiteral("MY"), fileName, noRows,
                         DocumentSettings::read());
}
inline void WriteCargoManifestSG(RemoteConnection& db, const DeclarationFilter& filter,
                                 const QString& fileName, const std::function<void()>& noRows) {
    CargoManifest::write(db, filter, QStringLiteral("SG"), fileName, noRows,
                         DocumentSettings::read());
}
inline void WriteCargoManifestUS(RemoteConnection& db, const DeclarationFilter& filter,
                                 const QString& fileName, const std::function<void()>& noRows) {
    CargoManifest::write(db, filter, QStringLiteral("US"), fileName, noRows,
                         DocumentSettings::read());
}
