/*
 * Builds and saves the list declaration workbook. Rows 1 to 4 hold the date, flight, port and
 * master labels. Rows 5 and 6 form a two-row column header over A to AA, and each selected waybill
 * takes one row from row 7 on. write selects the rows through DeclarationSelection with the EDI
 * list's document part and calls noRows when there are none. It saves the sheet in every case, so
 * an empty selection still gives a file with only the headers.
 */
#include "customs/ListDeclaration.h"

#include "customs/CustomsText.h"
#include "customs/EdiList.h"
#include "platform/RangeSheet.h"

namespace {

// Exactly 27 labels, one per column A to AA; the header loop reads entry c-1 for column c.
const char* const kRow5[] = {"HAWB NO(16)",
                             "PCS(8)",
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
// Row 6 from column F; L stays empty.
const char* const kRow6[] = {"LICENSE SEQ(2)",
                             "LICENSE NUMBER(20)",
                             "LICENSE PCS(8)",
                             "LICENSE W/T(11)",
                             "LICENSE 동시포장 구분(1)",
                             "LICENSE 동시포장 개수(8)",
                             "",
                             "LICENSE 분할선적여부(1)",
                             "LICENSE 분할선적차수(1)"};

// The header loop and the column widths depend on kRow5 having this many entries.
constexpr int kLastCol = 27; // AA
constexpr std::uint32_t kYellow = 0xFFFF00;

} // namespace

namespace ListDeclaration {

RangeSheet sheet(const ResultSet& rows, const DocumentSettings& settings, const QDate& today) {
    RangeSheet s(QStringLiteral("Report_MOKROK_") + today.toString(QStringLiteral("yyyy-MM-dd")));
    // Data starts at row 7, so the last row is rowCount + 6: three rows give "9", and the font and
    // grid lines cover A1:AA9 and A5:AA9. With no rows the last row is 6.
    const QString last = QString::number(rows.rowCount + 6);

    s.setFont(QStringLiteral("A1:AA") + last, QStringLiteral("Arial"), 9);
    s.setRowHeight(1, 4, 12);
    s.setValue(1, 1, QStringLiteral("DATE"));
    s.setValue(2, 1, QStringLiteral("FNT NO."));
    s.setValue(3, 1, QStringLiteral("PORT"));
    s.setValue(4, 1, QStringLiteral("MAWB NO"));
    s.setFill(QStringLiteral("B1:B4"), kYellow);
    s.setFill(QStringLiteral("A5:AA5"), kYellow);
    for (RangeSheet::Edge e : {RangeSheet::Edge::Top, RangeSheet::Edge::Left,
                               RangeSheet::Edge::Right, RangeSheet::Edge::Bottom})
        s.setEdge(QStringLiteral("A5:AA6"), e);
    s.setFontSize(QStringLiteral("A5:AA6"), 9);
    // Columns A to E have no row-6 label, so each header cell spans rows 5 and 6.
    for (const char* col : {"A", "B", "C", "D", "E"})
        s.merge(QString::fromLatin1(col) + QStringLiteral("5:") + QString::fromLatin1(col) + u'6');
    for (int c = 1; c <= kLastCol; ++c)
        s.setValue(5, c, QString::fromUtf8(kRow5[c - 1]));
    // Columns 6 to 14 read kRow6 entries 0 to 8; column 12 (L) takes the empty entry.
    for (int c = 6; c <= 14; ++c)
        s.setValue(6, c, QString::fromUtf8(kRow6[c - 6]));
    s.setAllLines(QStringLiteral("A5:AA") + last);
    // Each call sets one width for an inclusive column range; columns 15 and 16 keep the default
    // width.
    s.setColumnWidth(1, 3, 15);
    s.setColumnWidth(4, 4, 12);
    s.setColumnWidth(5, 5, 13);
    s.setColumnWidth(6, 8, 15);
    s.setColumnWidth(9, 12, 5);
    s.setColumnWidth(13, 13, 13);
    s.setColumnWidth(14, 14, 15);
    s.setColumnWidth(17, 25, 5);
    s.setColumnWidth(26, kLastCol, 12);

    for (int i = 0; i < rows.rowCount; ++i) {
        const int r = 7 + i;
        auto cell = [&](const char* name) { return rows.cellByName(i, name); };
        s.setValue(r, 1, cell("CHNCDE"));
        s.setValue(r, 2, NumberText::format(NumberText::Count, cell("ORDQTY")));
        s.setValue(r, 3, NumberText::format(NumberText::Amount, cell("WEIGHT")));
        s.setValue(r, 4, QString());
        s.setValue(r, 5, NumberText::format(NumberText::Value, cell("ORDAMT")));
        s.setValue(r, 6, cell("ITMSIN2"));
        // The shipper name and address come from the settings, the same on every row.
        s.setValue(r, 7, settings.listDeclShipperName);
        s.setValue(r, 8, settings.listDeclShipperAddress);
        s.setValue(r, 13, cell("MEMNME"));
        s.setValue(r, 14, cell("OWNADD"));
        s.setValue(r, 26, QStringLiteral("C"));
        s.setValue(r, 27, FirstListItem(cell("HSCOD2")));
    }
    return s;
}

void write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const QString& fileName, const std::function<void()>& noRows,
           const DocumentSettings& settings, const QDate& today) {
    const ResultSet rows =
        DeclarationSelection::select(db, filter, country, EdiList::documentPart());
    // noRows is called only when it is set and the selection is empty; the sheet is saved either
    // way.
    if (rows.rowCount == 0 && noRows) noRows();
    SaveRangeSheet(fileName, sheet(rows, settings, today));
}

} // namespace ListDeclaration
