#pragma once

// The list declaration: the sheet of a list-type export declaration, the EDI list's columns with
// each waybill's pieces, a fixed shipper and the trade-type code. No cell depends on the country.

#include "customs/CustomsConstants.h"
#include "customs/DeclarationSelection.h"

#include <QDate>
#include <QString>

#include <functional>

class RangeSheet;
class RemoteConnection;

namespace ListDeclaration {

RangeSheet sheet(const ResultSet& rows, const DocumentSettings& settings, const QDate& today);

// Selects with the EDI list's statement, builds and saves the workbook under fileName. noRows is
// called before the sheet is written when nothing was selected. DataError or WorkbookWriteError
// on a failure, and then no file is written.
void write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const QString& fileName, const std::function<void()>& noRows,
           const DocumentSettings& settings, const QDate& today = QDate::currentDate());

} // namespace ListDeclaration

// The pop-up item's name for the writer.
inline void WriteListDeclaration(RemoteConnection& db, const DeclarationFilter& filter,
                                 const QString& country, const QString& fileName,
                                 const std::function<void()>& noRows) {
    ListDeclaration::write(db, filter, country, fileName, noRows, DocumentSettings::read());
}
