#pragma once

// The EDI list: one sheet of the country's picked waybills with the air-cargo EDI fields under
// headings that carry each field's length.

#include "customs/DeclarationSelection.h"

#include <QDate>
#include <QString>

#include <functional>

class RangeSheet;
class RemoteConnection;

namespace EdiList {

// The sheet of the rows; pickupDate is the count row's 'YYYYMMDD', today names the sheet.
RangeSheet sheet(const ResultSet& rows, const QString& country, const QString& pickupDate,
                 const QDate& today);

// The columns and joins of the list's statement, which the list declaration shares.
DeclarationSelection::DocumentPart documentPart();

// Selects, builds and saves the workbook under fileName. noRows is called before the sheet is
// written when nothing was selected (a workbook of headings follows). DataError or
// WorkbookWriteError on a failure, and then no file is written.
void write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const QString& pickupDate, const QString& fileName, const std::function<void()>& noRows,
           const QDate& today = QDate::currentDate());

} // namespace EdiList

// The pop-up item's name for the writer.
inline void WriteEdiList(RemoteConnection& db, const DeclarationFilter& filter,
                         const QString& country, const QString& pickupDate, const QString& fileName,
                         const std::function<void()>& noRows) {
    EdiList::write(db, filter, country, pickupDate, fileName, noRows);
}
