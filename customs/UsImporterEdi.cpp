/*
 * Produces the US importer EDI workbook. write loads the whole ZIP table, runs the shared
 * declaration selection, and hands both to sheet. sheet fills a 60-column row per waybill from the
 * row's cells, fixed codes and DocumentSettings, taking city and state from the ZIP lookup.
 * RemoveCityFromAddress uses the same table to drop the city's whole words from the street.
 * SaveOneSheet writes the single sheet, even when nothing was selected.
 */
#include "customs/UsImporterEdi.h"

#include "customs/CustomsText.h"
#include "platform/DataError.h"
#include "platform/RangeSheet.h"
#include "platform/RemoteConnection.h"

namespace {

// Headings of columns A to BH: entry c-1 heads column c, and the count of 60 must equal kLastCol.
const char* const kTitles[] = {"SiteID",
                               "ArrivalAirport",
                               "WaybillOriginator",
                               "AirlinePrefix",
                               "AWBSerialNumber",
                               "HouseAWB",
                               "MasterAWBIndicator",
                               "OriginAirport",
                               "Pieces",
                               "WeightCode",
                               "Weight",
                               "Description",
                               "FDAlndicator",
                               "ImportingCarrier",
                               "FlightNumber",
                               "MAYDay",
                               "ArrivalMonth",
                               "ShipperName",
                               "ShipperStreetAddress",
                               "ShipperCity",
                               "ShipperStateOrProvince",
                               "ShipperPostalCode",
                               "ShipperCountry",
                               "ShipperTelephone",
                               "ConsigneeName",
                               "ConsigneeStreetAddress",
                               "ConsigneeCity",
                               "ConsigneeStateOrProvince",
                               "ConsigneePostalCode",
                               "ConsigneeCountry",
                               "ConsigneeTelephone",
                               "AmendmentFlag",
                               "AmendmentCode",
                               "AmendmentReason",
                               "ptpDestination",
                               "ptpDestinationDay",
                               "ptpDestinationMonth",
                               "BoardedPieces",
                               "BoardedWeightCode",
                               "BordedWeight",
                               "PartialShipmentRef",
                               "BrokerCode",
                               "InbondDestination",
                               "inbondDestinationType",
                               "BondedCarrierID",
                               "Onwardcarrier",
                               "BondedPremisesID",
                               "TransferControlNumber",
                               "EntryType",
                               "EntryNumber",
                               "CountryOfOrigin",
                               "CustomsValue",
                               "CurrencyCode",
                               "HTSNumber",
                               "PP or COD or CC",
                               "Service",
                               "Cod amount",
                               "Totalbags",
                               "Agent PP number",
                               "Tracking NO"};
constexpr int kLastCol = 60; // BH

// Any letter or digit, in any script, counts as part of a word when RemoveCityFromAddress checks
// boundaries.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber();
}

} // namespace

void ZipTable::add(const QString& zip, const QString& city, const QString& state) {
    // The first row wins and later rows with the same ZIP are dropped, so the load order decides
    // which city a ZIP gives.
    if (!m_places.contains(zip)) m_places.insert(zip, Place{city, state});
}

const ZipTable::Place* ZipTable::find(const QString& zip) const {
    const auto it = m_places.constFind(zip);
    // The pointer points into the hash and stays usable only while the table is alive and
    // unchanged.
    return it == m_places.constEnd() ? nullptr : &it.value();
}

ZipTable ZipTable::load(RemoteConnection& db) {
    if (!db.isConnected()) db.connect();
    const ExecResult result =
        db.execute(QStringLiteral("SELECT ZIPCDE, CITY, STATE FROM J771 ORDER BY ZIPCDE, CITY"));
    ZipTable table;
    // A result with no first set leaves the table empty, and every lookup then returns nullptr.
    if (const ResultSet* rows = result.firstSet()) {
        table.m_places.reserve(rows->rowCount);
        for (int i = 0; i < rows->rowCount; ++i)
            table.add(rows->cell(i, 0), rows->cell(i, 1), rows->cell(i, 2));
    }
    return table;
}

QString RemoveCityFromAddress(const QString& address, const QString& zip, const ZipTable& zips) {
    const ZipTable::Place* place = zips.find(zip);
    // The empty-city guard also keeps the loop below finite. An empty search string would match at
    // from every time and remove nothing.
    if (!place || place->city.isEmpty()) return address;
    const QString& city = place->city;
    QString text = address;
    qsizetype from = 0;
    // After a removal the search resumes at the same index, so a match that now starts there is
    // checked too. After a rejected match the search moves on one character.
    while (true) {
        const qsizetype at = text.indexOf(city, from, Qt::CaseSensitive);
        if (at < 0) break;
        const qsizetype end = at + city.size();
        // With city YORK, in X YORK Y the match has a blank on each side and goes, leaving X  Y
        // with two blanks. In YORKTOWN the T after the match keeps it.
        const bool wordStart = at == 0 || !isWordChar(text.at(at - 1));
        const bool wordEnd = end == text.size() || !isWordChar(text.at(end));
        if (wordStart && wordEnd) {
            text.remove(at, city.size());
            from = at;
        } else {
            from = at + 1;
        }
    }
    return text;
}

namespace UsImporterEdi {

RangeSheet sheet(const ResultSet& rows, const ZipTable* zips, const DocumentSettings& settings,
                 const QDate& today) {
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    RangeSheet s(QStringLiteral("Report_SUIP_EDI_") + today.toString(QStringLiteral("yyyy-MM-dd")));
    // n rows end at sheet row n+1, so 3 rows style A1:BH4 and an empty selection styles only the
    // heading row A1:BH1.
    const QString last = QString::number(rows.rowCount == 0 ? 1 : rows.rowCount + 1);
    const QString all = QStringLiteral("A1:BH") + last;
    s.setFont(all, QStringLiteral("Arial"), 9);
    s.setColumnWidth(1, 5, 10);
    s.setColumnWidth(6, 6, 15);
    s.setColumnWidth(7, 11, 13);
    s.setColumnWidth(12, 12, 15);
    s.setColumnWidth(13, 25, 10);
    s.setColumnWidth(26, 26, 17);
    s.setColumnWidth(27, 27, 15);
    s.setColumnWidth(28, kLastCol, 13);
    s.setAlignment(QStringLiteral("A1:BH1"), CellStyle::HAlign::Center, CellStyle::VAlign::Bottom);
    for (RangeSheet::Edge e : {RangeSheet::Edge::Top, RangeSheet::Edge::Left,
                               RangeSheet::Edge::Right, RangeSheet::Edge::Bottom})
        s.setEdge(all, e);
    s.setAllLines(all);
    s.setFill(QStringLiteral("A1:BH1"), 0xFFFF00);
    for (int c = 1; c <= kLastCol; ++c)
        s.setValue(1, c, QString::fromLatin1(kTitles[c - 1]));

    for (int i = 0; i < rows.rowCount; ++i) {
        const int r = i + 2;
        auto cell = [&](const char* name) { return rows.cellByName(i, name); };
        const QString gipdat = cell("GIPDAT");
        // GIPDAT is read by position, with characters 5-6 as the month and 7-8 as the day. With 03
        // and 15 there, column 16 gets 15 and column 17 gets MAR. A month outside 1-12, including
        // text that toInt reads as 0, leaves column 17 empty.
        const int month = gipdat.mid(4, 2).toInt();
        const QString zip = cell("OWNZIP");
        // US rows take the shipper's name, address, ZIP and phone from the row's sender fields.
        // Every other country gets the fixed shipper from DocumentSettings.
        const bool us = cell("GUKGAA") == u"US";
        const QString tracking = u'[' + cell("CHNCDE") + u']';
        // Null when no table was given or the exact OWNZIP is not in it; city and state then stay
        // empty.
        const ZipTable::Place* place = zips ? zips->find(zip) : nullptr;
        const QString street = cell("OWNAD1") + u' ' + cell("OWNAD2");
        // Columns 4, 5, 7, 13, 21, 34-50, 54 and 56-59 are never set and stay empty under their
        // headings.
        s.setValue(r, 1, settings.usEdiSiteId);
        s.setValue(r, 2, QStringLiteral("JFK"));
        s.setValue(r, 3, settings.usEdiWaybillOriginator);
        s.setValue(r, 6, tracking);
        s.setValue(r, 8, QStringLiteral("GMP"));
        s.setValue(r, 9, NumberText::format(NumberText::Count, cell("ORDQTY")));
        s.setValue(r, 10, QStringLiteral("K"));
        s.setValue(r, 11, NumberText::format(NumberText::Amount, cell("WEIGHT")));
        s.setValue(r, 12, cell("ITMSIN2"));
        s.setValue(r, 14, QStringLiteral("JL"));
        // Text with the spreadsheet's text mark, as the ZIP code, so the leading zeros stay.
        s.setValue(r, 15, QStringLiteral("'0094"));
        s.setValue(r, 16, gipdat.mid(6, 2));
        s.setValue(r, 17,
                   month >= 1 && month <= 12 ? QString::fromLatin1(kMonths[month - 1]) : QString());
        s.setValue(r, 18, us ? cell("SNDNME") : settings.usEdiShipperName);
        s.setValue(r, 19, us ? cell("SNDADD") : settings.usEdiShipperAddress);
        s.setValue(r, 20, QStringLiteral("GIMPO Airport"));
        s.setValue(r, 22, us ? cell("SNDZIP") : settings.usEdiShipperPostalCode);
        s.setValue(r, 23, QStringLiteral("KR"));
        s.setValue(r, 24, us ? cell("SNDTEL") : settings.usEdiShipperPhone);
        s.setValue(r, 25, cell("MEMNME"));
        // The city is cut from the joined street, so a street that repeats the city as a whole
        // word loses it. The city still gets its own column.
        s.setValue(r, 26, zips ? RemoveCityFromAddress(street, zip, *zips) : street);
        s.setValue(r, 27, place ? place->city : QString());
        s.setValue(r, 28, place ? place->state : QString());
        // A US ZIP gets the same leading apostrophe as column 15, so a ZIP starting with 0 keeps
        // that zero.
        s.setValue(r, 29, us ? u'\'' + zip : zip);
        s.setValue(r, 30, cell("GUKGAA"));
        s.setValue(r, 31, cell("OWNTEL"));
        s.setValue(r, 32, QStringLiteral("A"));
        s.setValue(r, 33, QStringLiteral("21"));
        s.setValue(r, 51, QStringLiteral("KR"));
        s.setValue(r, 52, NumberText::format(NumberText::Amount, cell("ORDAMT")));
        s.setValue(r, 53, QStringLiteral("USD"));
        s.setValue(r, 55, QStringLiteral("PP"));
        s.setValue(r, kLastCol, tracking);
    }
    return s;
}

ResultSet select(RemoteConnection& db, const DeclarationFilter& filter, const QString& country) {
    // The empty part asks for nothing beyond the shared selection. Every name sheet reads, OWNAD1,
    // OWNAD2 and GUKGAA among them, must come from there.
    return DeclarationSelection::select(db, filter, country, {});
}

void write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const DocumentSettings& settings, const QString& fileName,
           const std::function<void()>& noRows, const QDate& today) {
    // The ZIP table loads first and connects if needed, so its errors come before any selection
    // runs.
    const ZipTable zips = ZipTable::load(db);
    const ResultSet rows = select(db, filter, country);
    // noRows is only a notice: the headings-only sheet is still built and saved after it, and a
    // null callback is skipped.
    if (rows.rowCount == 0 && noRows) noRows();
    SaveOneSheet(fileName, sheet(rows, &zips, settings, today));
}

} // namespace UsImporterEdi

// The writer exists only for this call, and the sheet is written into it before save.
void SaveOneSheet(const QString& path, const RangeSheet& sheet) {
    WorkbookWriter book(path);
    sheet.writeTo(book);
    book.save();
}
