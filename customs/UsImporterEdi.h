#pragma once

// The US importer EDI: the air-cargo import record the destination's broker loads, one row of
// 60 columns per house waybill, with the receiver's city and state from the US ZIP table.

#include "customs/CustomsConstants.h"
#include "customs/DeclarationSelection.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>

class RangeSheet;
class RemoteConnection;

// The US ZIP table by exact ZIP (letter case and blanks count): the first row of each ZIP in
// ZIPCDE, CITY order, so which city a ZIP of several cities gives is the same every time.
class ZipTable {
public:
    struct Place {
        QString city, state;
    };
    void add(const QString& zip, const QString& city, const QString& state);
    // Nullptr for a ZIP the table doesn't hold.
    const Place* find(const QString& zip) const;
    static ZipTable load(RemoteConnection& db);

private:
    QHash<QString, Place> m_places;
};

// The address without the city of the ZIP: only whole words go (bounded by the text's ends or a
// character that is neither letter nor digit), every one of them, letter case significant; the
// blanks and punctuation around them stay. An unknown ZIP or an empty city changes nothing.
QString RemoveCityFromAddress(const QString& address, const QString& zip, const ZipTable& zips);

namespace UsImporterEdi {

// The sheet of the rows; a null zips writes no city, state or address cut (as the same sheet
// without the lookup).
RangeSheet sheet(const ResultSet& rows, const ZipTable* zips, const DocumentSettings& settings,
                 const QDate& today);

// Selects, builds and saves the workbook under fileName; noRows is called when nothing was
// selected (a workbook of headings follows). DataError or WorkbookWriteError on a failure, and
// then no file is written.
void write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const DocumentSettings& settings, const QString& fileName,
           const std::function<void()>& noRows, const QDate& today = QDate::currentDate());

// The selection of the sheet, ZIP table aside.
ResultSet select(RemoteConnection& db, const DeclarationFilter& filter, const QString& country);

} // namespace UsImporterEdi

// The pop-up item's name for the writer.
inline void WriteUsImporterEdi(RemoteConnection& db, const DeclarationFilter& filter,
                               const QString& fileName, const std::function<void()>& noRows) {
    UsImporterEdi::write(db, filter, QStringLiteral("US"), DocumentSettings::read(), fileName,
                         noRows);
}

// Saves the sheet as a workbook of its own, as the single-sheet template leaves it.
void SaveOneSheet(const QString& path, const RangeSheet& sheet);
