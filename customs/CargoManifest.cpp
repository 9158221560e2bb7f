/*
 * Builds the cargo manifest workbook for JP, MY, SG or US. write selects the house waybills
 * through DeclarationSelection, adding C.CUSNUM and, outside JP, the server time as CURDAT. It
 * calls noRows when nothing came back, then saves what sheet lays out. sheet takes the country's
 * row of kManifests and writes the header block in rows 2 to 11, the headings from the country's
 * Heading table in rows 13 and 14, and one row per waybill from row 15. Each country's data
 * columns must line up with its own headings table.
 */
#include "customs/CargoManifest.h"

#include "customs/CustomsText.h"
#include "platform/RangeSheet.h"

#include <QDateTime>
#include <QLocale>

#include <vector>

namespace {

// A country's fixed values: the sheet name prefix, the airport written in B3, the currency written
// on every data row, and column numbers counted from 1, so lastCol 10 ends the JP table at column
// J.
struct ManifestConstants {
    const char* country;
    const char* prefix;
    const char* airport;
    const char* currency;
    int lastCol; // the table's last column
    int fontCol; // the font range's last column
    bool totals; // a totals row under the table
};

const ManifestConstants kManifests[] = {
    {"JP", "Report_MainFest_", "HND", "JPY", 10, 10, true},
    {"MY", "Report_MainFest", "KUL", "MYR", 13, 12, false},
    {"SG", "Report_MainFest_", "SIN", "SGD", 12, 12, false},
    {"US", "Report_MainFest_", "JFK", "USD", 12, 12, false},
};

// Looks through kManifests for the code; any other code gives nullptr, which sheet turns into
// std::invalid_argument.
const ManifestConstants* constantsOf(const QString& country) {
    for (const ManifestConstants& m : kManifests)
        if (country == QLatin1String(m.country)) return &m;
    return nullptr;
}

// A range merged and its text written, or one cell's text.
struct Heading {
    const char* range;
    const char* text;
};

// A two-row range such as A13:A14 is a heading on its own; a range over row 13 only, such as
// E13:F13, titles the single cells of row 14 under it (E14 NAME, F14 ADDRESS).
const Heading kJapanHeadings[] = {
    {"A13:A14", "HAWB NO"},   {"B13:B14", "PCS"},          {"C13:C14", "WT. in \nKgs"},
    {"D13:D14", "COMMODITY"}, {"E13:F13", "CONSIGNOR"},    {"E14", "NAME"},
    {"F14", "ADDRESS"},       {"G13:H13", "CONSIGNEE"},    {"G14", "NAME"},
    {"H14", "ADDRESS"},       {"I13:I14", "TOTAL\nVALUE"}, {"J13:J14", "Cur"},
};
const Heading kMalaysiaHeadings[] = {
    {"A13:A14", "HAWB NO"},   {"B13:B14", "WT. in \nKgs"}, {"C13:C14", "PCS"},
    {"D13:D14", "COMMODITY"}, {"E13:F13", "CONSIGNOR"},    {"E14", "NAME"},
    {"F14", "ADDRESS"},       {"G13:J13", "CONSIGNEE"},    {"G14", "NAME"},
    {"H14", "Postal Code"},   {"I14", "ADDRESS"},          {"J14", "Contact numer"},
    {"K14", "Email"},         {"L13:L14", "TOTAL\nVALUE"}, {"M13:M14", "Cur"},
};
const Heading kSingaporeHeadings[] = {
    {"A13:A14", "HAWB NO"},      {"B13:B14", "WT. in \nKgs"}, {"C13:C14", "PCS"},
    {"D13:D14", "COMMODITY"},    {"E13:F13", "CONSIGNOR"},    {"E14", "NAME"},
    {"F14", "ADDRESS"},          {"G13:J13", "CONSIGNEE"},    {"G14", "NAME"},
    {"H14", "Postal Code"},      {"I14", "ADDRESS"},          {"J14", "Contact numer"},
    {"K13:K14", "TOTAL\nVALUE"}, {"L13:L14", "Cur"},
};
const Heading kUnitedStatesHeadings[] = {
    {"A13:A14", "HAWB NO"},
    {"B13:B14", "WT. in \nKgs"},
    {"C13:C14", "PCS"},
    {"D13:D14", "COMMODITY"},
    {"E13:F14", "CONSIGNOR"},
    {"G13:J13", "CONSIGNEE"},
    {"G14:I14", "NAME AND ADDRESS"},
    {"J14", "ZIP Code"},
    {"K13:K14", "TOTAL\nVALUE"},
    {"L13:L14", "Cur"},
};

// Only a range with a colon after its first character is merged, and its text goes to the part
// before the colon, so A13:A14 writes A13; E14 is written as it stands.
void writeHeadings(RangeSheet& s, const Heading* first, const Heading* last) {
    for (const Heading* h = first; h != last; ++h) {
        const QString range = QString::fromLatin1(h->range);
        const int colon = range.indexOf(u':');
        if (colon > 0) s.merge(range);
        s.setValue(colon > 0 ? range.left(colon) : range, QString::fromLatin1(h->text));
    }
}

void box(RangeSheet& s, const QString& range) {
    for (RangeSheet::Edge e : {RangeSheet::Edge::Left, RangeSheet::Edge::Top,
                               RangeSheet::Edge::Right, RangeSheet::Edge::Bottom})
        s.setEdge(range, e);
    s.setAllLines(range);
}

// The text goes to the range's first cell: B2:D2 writes B2.
void merged(RangeSheet& s, const QString& range, const QString& text) {
    s.merge(range);
    s.setValue(range.left(range.indexOf(u':')), text);
}

// "hh:mm dd Mon" of the server's time, the month in English whatever the server's language.
QString flightTime(const QString& serverTime) {
    QString iso = serverTime.trimmed();
    iso.replace(u' ', u'T');
    const QDateTime t = QDateTime::fromString(iso.left(19), Qt::ISODate);
    // Text that is no ISO date and time in its first 19 characters gives an empty result, and the
    // MY flight cell then shows only its flight prefix.
    if (!t.isValid()) return {};
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(t, QStringLiteral("hh:mm dd MMM"));
}

constexpr std::uint32_t kYellow = 0xFFFF00;

} // namespace

namespace CargoManifest {

RangeSheet sheet(const ResultSet& rows, const QString& country, const DocumentSettings& settings,
                 const QDate& today) {
    const ManifestConstants* k = constantsOf(country);
    if (!k) throw std::invalid_argument("no cargo manifest for " + country.toStdString());
    const bool jp = country == u"JP", my = country == u"MY", us = country == u"US";
    RangeSheet s(QString::fromLatin1(k->prefix) + today.toString(QStringLiteral("yyyy-MM-dd")));
    const int n = rows.rowCount;
    // Data starts at row 15, so n rows end at row n + 14: with 3 rows the table ends at row 17,
    // and with none at row 14, where the frame holds only the headings.
    const int lastRow = n + 14;
    const QString lastColumn = ColumnLetters(k->lastCol);
    const QString last = QString::number(lastRow);

    // Sheet-wide formats.
    s.setFont(QStringLiteral("A1:") + ColumnLetters(k->fontCol) + last, QStringLiteral("Arial"), 9);
    // JP widens column H for the consignee address and narrows J for the currency; only the other
    // countries set K and L.
    s.setColumnWidth(1, 1, 18);
    s.setColumnWidth(2, 3, 10);
    s.setColumnWidth(4, 4, 18);
    s.setColumnWidth(5, 5, 13);
    s.setColumnWidth(6, 6, 22);
    s.setColumnWidth(7, 7, 17);
    s.setColumnWidth(8, 8, jp ? 22 : 10);
    s.setColumnWidth(9, 9, 25);
    s.setColumnWidth(10, 10, jp ? 8 : 10);
    if (!jp) s.setColumnWidth(11, 12, 10);
    s.setFontSize(QStringLiteral("A2:D2"), 8);
    s.setRowHeight(1, 1, 20);

    // Header block.
    box(s, QStringLiteral("A2:D3"));
    s.setValue(QStringLiteral("A2"), QStringLiteral("MASTER AWB NO"));
    merged(s, QStringLiteral("B2:D2"), QStringLiteral("Airport of Destination"));
    s.setFill(QStringLiteral("A3"), kYellow);
    // Only MY writes a master AWB number, from the settings; the other countries leave the yellow
    // A3 empty.
    if (my) s.setValue(QStringLiteral("A3"), settings.manifestMasterAwbMY);
    merged(s, QStringLiteral("B3:D3"), QString::fromLatin1(k->airport));
    merged(s, QStringLiteral("E2:G3"), QStringLiteral("CARGO MANIFEST"));
    s.setFontSize(QStringLiteral("E2"), 15);
    s.setAlignment(QStringLiteral("E2"), CellStyle::HAlign::Center, CellStyle::VAlign::Bottom);
    s.setValue(QStringLiteral("A5"), QStringLiteral("M/AWB Shipper"));
    // The page label stands right of the shipper's merge, which would swallow it.
    s.setValue(jp ? QStringLiteral("K5") : QStringLiteral("L5"), QStringLiteral("PAGE 1/1"));
    // Outside JP, rows 5, 6 and 11 are underlined to L but merged only to K, which keeps L5 free
    // for the page label; JP underlines and merges to J and puts the label in K5.
    const QString edgeEnd = jp ? QStringLiteral("J") : QStringLiteral("L");
    const QString mergeEnd = jp ? QStringLiteral("J") : QStringLiteral("K");
    s.setEdge(QStringLiteral("B5:") + edgeEnd + u'5', RangeSheet::Edge::Bottom);
    merged(s, QStringLiteral("B5:") + mergeEnd + u'5',
           jp ? settings.manifestShipperNameJP : settings.manifestShipperName);
    s.setEdge(QStringLiteral("B6:") + edgeEnd + u'6', RangeSheet::Edge::Bottom);
    merged(s, QStringLiteral("B6:") + mergeEnd + u'6', settings.manifestShipperAddress);
    s.setValue(QStringLiteral("A8"), QStringLiteral("FLIGHT/DATE NO"));
    s.setEdge(QStringLiteral("B8:F8"), RangeSheet::Edge::Bottom);
    s.setFill(QStringLiteral("B8:D8"), kYellow);
    // The flight cell holds a fixed text for JP and the MY flight with the first row's CURDAT
    // time, and stays empty for SG and US; the n > 0 guard keeps an empty result from reading row
    // 0.
    if (jp) s.setValue(QStringLiteral("B8"), QStringLiteral("JL090"));
    if (my)
        s.setValue(QStringLiteral("B8"),
                   QStringLiteral("JL094/ ") +
                       (n > 0 ? flightTime(rows.cellByName(0, "CURDAT")) : QString()));
    s.setValue(QStringLiteral("A10"), QStringLiteral("M/AWB Consignee"));
    const QString consigneeName = jp   ? settings.manifestConsigneeNameJP
                                  : my ? settings.manifestConsigneeNameMY
                                  : us ? settings.manifestConsigneeNameUS
                                       : settings.manifestConsigneeNameSG;
    const QString consigneeAddress = jp   ? settings.manifestConsigneeAddressJP
                                     : my ? settings.manifestConsigneeAddressMY
                                     : us ? settings.manifestConsigneeAddressUS
                                          : settings.manifestConsigneeAddressSG;
    // The consignee name's merge ends at K for every country, while its underline ends at K for JP
    // and at L for the others.
    s.setEdge(jp ? QStringLiteral("B10:K10") : QStringLiteral("B10:L10"), RangeSheet::Edge::Bottom);
    merged(s, QStringLiteral("B10:K10"), consigneeName);
    s.setFontSize(QStringLiteral("B10"), 11);
    s.setBold(QStringLiteral("B10"));
    s.setEdge(QStringLiteral("B11:") + edgeEnd + QStringLiteral("11"), RangeSheet::Edge::Bottom);
    merged(s, QStringLiteral("B11:") + mergeEnd + QStringLiteral("11"), consigneeAddress);

    // Table frame.
    s.setAlignment(QStringLiteral("A13:") + lastColumn + QStringLiteral("14"),
                   CellStyle::HAlign::Center, CellStyle::VAlign::Bottom);
    // Column H from the heading row down is left-aligned: the consignee address for JP, the postal
    // code for MY and SG.
    s.setAlignment(QStringLiteral("H14:H") + last, CellStyle::HAlign::Left,
                   CellStyle::VAlign::Bottom);
    box(s, QStringLiteral("A13:") + lastColumn + last);
    if (jp)
        writeHeadings(s, std::begin(kJapanHeadings), std::end(kJapanHeadings));
    else if (my)
        writeHeadings(s, std::begin(kMalaysiaHeadings), std::end(kMalaysiaHeadings));
    else if (us)
        writeHeadings(s, std::begin(kUnitedStatesHeadings), std::end(kUnitedStatesHeadings));
    else
        writeHeadings(s, std::begin(kSingaporeHeadings), std::end(kSingaporeHeadings));
    // Column J, the contact number or ZIP code outside JP, is left-aligned down to row 1000
    // whatever the row count.
    if (!jp)
        s.setAlignment(QStringLiteral("J15:J1000"), CellStyle::HAlign::Left,
                       CellStyle::VAlign::Bottom);

    // Data rows.
    const QString currency = QString::fromLatin1(k->currency);
    // Sum of the JP weights for the totals row; a weight that does not parse adds 0.
    Decimal total;
    for (int i = 0; i < n; ++i) {
        const int r = i + 15;
        auto cell = [&](const char* name) { return rows.cellByName(i, name); };
        auto amount = [&](const char* name) {
            return NumberText::format(NumberText::Amount, cell(name));
        };
        // JP counts each waybill as one piece and uses DUNCDE as the HAWB number; continue skips
        // the other countries' layout.
        if (jp) {
            s.setValue(r, 1, cell("DUNCDE"));
            s.setValue(r, 2, QStringLiteral("1"));
            s.setValue(r, 3, amount("WEIGHT"));
            s.setValue(r, 4, cell("ITMSIN2"));
            s.setValue(r, 5, cell("SNDNME"));
            s.setValue(r, 6, cell("SNDADD"));
            s.setValue(r, 7, cell("MEMNME"));
            s.setValue(r, 8, cell("OWNADD"));
            s.setValue(r, 9, amount("ORDAMT"));
            s.setValue(r, 10, currency);
            total += Decimal::parse(cell("WEIGHT").trimmed()).value_or(Decimal());
            continue;
        }
        const QString row = QString::number(r);
        // Outside JP, the HAWB number is CHNCDE, which US puts in square brackets.
        s.setValue(r, 1, us ? u'[' + cell("CHNCDE") + u']' : cell("CHNCDE"));
        s.setValue(r, 2, amount("WEIGHT"));
        // Only MY reads the piece count, from ORDQTY in the count pattern; SG and US write 1.
        s.setValue(
            r, 3, my ? NumberText::format(NumberText::Count, cell("ORDQTY")) : QStringLiteral("1"));
        s.setValue(r, 4, cell("ITMSIN2"));
        if (us) {
            s.merge(u'E' + row + QStringLiteral(":F") + row);
            s.setValue(r, 5, cell("SNDNME") + u'\n' + cell("SNDADD"));
            s.merge(u'G' + row + QStringLiteral(":I") + row);
            s.setValue(r, 7, cell("MEMNME") + u'\n' + cell("OWNADD"));
            s.setValue(r, 10, u'\'' + cell("OWNZIP"));
        } else {
            s.setValue(r, 5, cell("SNDNME"));
            s.setValue(r, 6, cell("SNDADD"));
            s.setValue(r, 7, cell("MEMNME"));
            s.setValue(r, 8, cell("OWNZIP"));
            s.setValue(r, 9, cell("OWNADD"));
            s.setValue(r, 10, cell("OWNTEL"));
        }
        // MY has an Email column in K, which moves the amount and currency to L and M; SG and US
        // write them in K and L, as their headings do.
        if (my) {
            s.setValue(r, 11, cell("OWNEML"));
            s.setValue(r, 12, amount("ORDAMT"));
            s.setValue(r, 13, currency);
        } else {
            s.setValue(r, 11, amount("ORDAMT"));
            s.setValue(r, 12, currency);
        }
    }
    // The JP totals row sits right under the last data row, outside the boxed frame: with 3 rows
    // it is row 18, with the count in B and the weight sum in C.
    if (jp) {
        // The count is written in the weights' pattern, as the manifest always showed it.
        s.setValue(n + 15, 2, NumberText::format(NumberText::Amount, QString::number(n)));
        s.setValue(n + 15, 3, NumberText::format(NumberText::Amount, total.toString()));
    }
    // US data rows get a height of 40 for their two-line name and address cells.
    if (us) s.setRowHeight(15, n + 15, 40);
    return s;
}

// The extra columns reach the select through DocumentPart; CURDAT is read outside JP, and sheet
// uses it only for MY.
void write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const QString& fileName, const std::function<void()>& noRows,
           const DocumentSettings& settings, const QDate& today) {
    // The server's time as a plain date and time, so its language never names the month.
    const DeclarationSelection::DocumentPart part{
        country == u"JP" ? QStringLiteral(", C.CUSNUM")
                         : QStringLiteral(", C.CUSNUM, DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s') "
                                          "AS CURDAT"),
        QString()};
    const ResultSet rows = DeclarationSelection::select(db, filter, country, part);
    // noRows only informs: the sheet is still built and saved, with its headings and no data rows.
    if (rows.rowCount == 0 && noRows) noRows();
    SaveRangeSheet(fileName, sheet(rows, country, settings, today));
}

} // namespace CargoManifest
