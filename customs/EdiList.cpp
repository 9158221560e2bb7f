/*
 * Builds and saves the EDI list workbook for one country. write asks DeclarationSelection::select
 * for the country's waybills, with the columns and joins of documentPart, and sheet lays them out
 * in one RangeSheet. Rows 1 to 4 hold the date, flight, port and an empty MAWB cell, and rows 5
 * and 6 hold the headings. Each selected waybill takes one row from row 7 down. For each waybill,
 * SEEGAN decides whether the shipper columns come from its own record or from one fixed code row.
 */
#include "customs/EdiList.h"

#include "customs/CustomsConstants.h"
#include "customs/CustomsText.h"
#include "platform/RangeSheet.h"

namespace {

// Row 5 headings, one per column from A to AA: entry c - 1 goes to column c, so their count must
// stay equal to kLastCol.
const char* const kRow5[] = {"HAWB NO(16)",
                             "PSC(8)",
                             "W'T(11)",
                             "CUR(3)",
                             "VALUE(12)",
                             "DESCRITPION(200)",
                             "SHIPPER(35)",
                             "S/ADDRESS(105)",
                             "<AMS> S/NATIONALITY(2)",
                             "<AMS> S/PLACE(17)",
                             "<AMS> S/STREET(35)",
                             "<AMS> S/ZIPCode(9)",
                             "CONSIGNEE(35)",
                             "C/ADDRESS(105)",
                             "N/ NAME(35)",
                             "N/ADDRESS(105)",
                             "<AMS> C/NATIONALITY(2)",
                             "<AMS> C/STATES(2)",
                             "<AMS> C/PLACE(17)",
                             "<AMS> C/STREET(35)",
                             "<AMS> DESTINATION PORT(3)",
                             "<AMS> COMMODITY (35)",
                             "AgentCode",
                             "CommodityItem",
                             "S/BusinessID(20)",
                             "eTrade(거래구분)(1)",
                             "HSCode(10)"};
// Row 6 from column F.
const char* const kRow6[] = {
    "LICENSE SEQ(2)",     "LICENSE NUMBER(20)",       "LICENSE PCS(8)",
    "LICENSE W/T(11)",    "LICENSE 동시포장 구분(1)", "LICENSE 동시포장 개수(8)",
    "<AMS> S/ZIPCode(9)", "LICENSE 분할선적여부(1)",  "LICENSE 분할선적차수(1)"};

// Must agree with the "AA" written into every range string below.
constexpr int kLastCol = 27; // AA
constexpr std::uint32_t kPink = 0xFFA6FF;

} // namespace

namespace EdiList {

RangeSheet sheet(const ResultSet& rows, const QString& country, const QString& pickupDate,
                 const QDate& today) {
    RangeSheet s(QStringLiteral("Report_EDI") + today.toString(QStringLiteral("yyyy-MM-dd")));
    const CountryConstants constants = CountryConstantsOf(country);
    // Last used row: four top rows and two heading rows come before the data, so 3 waybills end on
    // row 9. An empty selection ends on row 6, which still gives valid ranges for the font and the
    // lines.
    const int n = rows.rowCount + 6;
    const QString last = QString::number(n);

    s.setFont(QStringLiteral("A1:AA") + last, QStringLiteral("Arial"), 9);
    s.setRowHeight(1, 4, 12);
    s.setValue(1, 1, QStringLiteral("DATE"));
    s.setValue(2, 1, QStringLiteral("FNT NO."));
    s.setValue(3, 1, QStringLiteral("PORT"));
    s.setValue(4, 1, QStringLiteral("MAWB NO"));
    // The date is split by position, so 'YYYYMMDD' becomes 'YYYY.MM.DD'; mid past the end of a
    // shorter string gives empty pieces.
    s.setValue(1, 2,
               pickupDate.mid(0, 4) + u'.' + pickupDate.mid(4, 2) + u'.' + pickupDate.mid(6, 2));
    s.setValue(2, 2, constants.flight);
    s.setValue(3, 2, constants.port);
    s.setValue(4, 2, QString());
    s.setFill(QStringLiteral("B1:B4"), kPink);
    s.setFill(QStringLiteral("A5:AA5"), kPink);
    for (RangeSheet::Edge e : {RangeSheet::Edge::Top, RangeSheet::Edge::Left,
                               RangeSheet::Edge::Right, RangeSheet::Edge::Bottom})
        s.setEdge(QStringLiteral("A5:AA6"), e);
    s.setFontSize(QStringLiteral("A5:AA6"), 9);
    s.setAllLines(QStringLiteral("F5:N6"));
    s.setAllLines(QStringLiteral("A7:AA") + last);
    // The columns outside F to N get only a right edge over rows 5 and 6, so each single row 5
    // heading sits in a box two rows tall. F to N get full grid lines instead, which split their
    // row 5 and row 6 headings.
    for (const char* col :
         {"A", "B", "C", "D", "E", "O", "P", "Q", "R", "S", "T", "U", "W", "X", "Y", "Z"})
        s.setEdge(QString::fromLatin1(col) + QStringLiteral("5:") + QString::fromLatin1(col) + u'6',
                  RangeSheet::Edge::Right);
    s.setColumnWidth(1, 7, 15);
    s.setColumnWidth(8, 8, 28);
    s.setColumnWidth(9, 13, 15);
    s.setColumnWidth(14, 14, 28);
    s.setColumnWidth(15, 15, 12);
    s.setColumnWidth(16, kLastCol, 12);
    for (int c = 1; c <= kLastCol; ++c)
        s.setValue(5, c, QString::fromUtf8(kRow5[c - 1]));
    // Row 6 headings only under F to N: entry c - 6 for column c, nine entries for nine columns.
    for (int c = 6; c <= 14; ++c)
        s.setValue(6, c, QString::fromUtf8(kRow6[c - 6]));

    for (int i = 0; i < rows.rowCount; ++i) {
        const int r = 7 + i;
        auto cell = [&](const char* name) { return rows.cellByName(i, name); };
        const QString rowCountry = cell("GUKGAA");
        // For SG and MY waybills the HAWB column shows the local number CHNCDE; every other
        // country shows DUNCDE.
        s.setValue(r, 1,
                   rowCountry == u"SG" || rowCountry == u"MY" ? cell("CHNCDE") : cell("DUNCDE"));
        // Each waybill counts as one piece.
        s.setValue(r, 2, NumberText::format(NumberText::Count, QStringLiteral("1")));
        s.setValue(r, 3, NumberText::format(NumberText::Amount, cell("WEIGHT")));
        s.setValue(r, 4, constants.currency);
        s.setValue(r, 5, NumberText::format(NumberText::Value, cell("ORDAMT")));
        s.setValue(r, 6, cell("ITMSIN2"));
        // With SEEGAN 'Y', the shipper name, address, zip text and business number come from the
        // waybill, customer and J722 columns. Any other value takes them from the J104 remark
        // columns of documentPart, which are the same on every row.
        if (cell("SEEGAN") == u"Y") {
            s.setValue(r, 7, cell("SNDNME"));
            s.setValue(r, 8, cell("SNDADD"));
            s.setValue(r, 10, cell("ZIPENG"));
            s.setValue(r, 25, cell("CUSNUM"));
        } else {
            s.setValue(r, 7, cell("REMAR4"));
            s.setValue(r, 8, cell("REMARJ"));
            s.setValue(r, 10, cell("REMAR2"));
            s.setValue(r, 25, cell("REMAR3"));
        }
        // S/NATIONALITY is always KR.
        s.setValue(r, 9, QStringLiteral("KR"));
        s.setValue(r, 13, cell("MEMNME"));
        s.setValue(r, 14, cell("OWNADD"));
        s.setValue(r, 26, NumberText::format(NumberText::Count, QStringLiteral("65")));
        // Only the first item of the HSCOD2 list goes in the HS code column.
        s.setValue(r, 27, FirstListItem(cell("HSCOD2")));
    }
    return s;
}

DeclarationSelection::DocumentPart documentPart() {
    // J722 is matched on the first three characters of the shipper zip. The J104 join names one
    // code row (G-001, key 01) and no waybill column, so its remarks repeat on every row. L111_HEX
    // is matched per waybill.
    return {QStringLiteral(", C.CUSNUM, Z.ZIPENG, C.SEEGAN, J.REMARK AS REMARJ, J.REMAR2, "
                           "J.REMAR3, J.REMAR4, H.MEMNME AS HEXNME, H.OWNADD AS HEXADD"),
            QStringLiteral("LEFT JOIN J722 Z ON Z.ZIPCDE = LEFT(A.SNDZIP, 3) "
                           "LEFT JOIN J104 J ON J.JOBCDE = 'G-001' AND J.CDEKEY = '01' "
                           "LEFT JOIN L111_HEX H ON H.DUNCDE = A.DUNCDE")};
}

void write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const QString& pickupDate, const QString& fileName, const std::function<void()>& noRows,
           const QDate& today) {
    const DeclarationSelection::DocumentPart part = documentPart();
    const ResultSet rows = DeclarationSelection::select(db, filter, country, part);
    // The callback only warns, because a workbook of headings is still built and saved. A failing
    // select throws before anything is written.
    if (rows.rowCount == 0 && noRows) noRows();
    const RangeSheet s = sheet(rows, country, pickupDate, today);
    SaveRangeSheets(fileName, {&s});
}

} // namespace EdiList
