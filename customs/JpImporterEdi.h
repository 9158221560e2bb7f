#pragma once

// The JP importer EDI: the import record the Japanese broker loads, one row of 28 columns per
// house waybill, with the first material, origin, HS code and counted quantity of its lines.

#include "customs/DeclarationSelection.h"

#include <QDate>
#include <QString>

#include <functional>

class RangeSheet;
class RemoteConnection;

namespace JpImporterEdi {

// "05-DECEMBER": the day and the English month name, whatever language the server speaks.
QString DayMonth(const QDate& date);

// The sheet of the rows; serverDate fills DATE, today names the sheet.
RangeSheet sheet(const ResultSet& rows, const QDate& serverDate, const QDate& today);

// The selection of the sheet.
ResultSet select(RemoteConnection& db, const DeclarationFilter& filter, const QString& country);

// Selects, builds and saves the workbook under fileName; noRows is called when nothing was
// selected (a workbook of headings follows). DataError or WorkbookWriteError on a failure, and
// then no file is written.
void write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const QString& fileName, const std::function<void()>& noRows,
           const QDate& today = QDate::currentDate());

} // namespace JpImporterEdi

// The pop-up item's name for the writer.
inline void WriteJpImporterEdi(RemoteConnection& db, const DeclarationFilter& filter,
                               const QString& fileName, const std::function<void()>& noRows) {
    JpImporterEdi::write(db, filter, QStringLiteral("JP"), fileName, noRows);
}
