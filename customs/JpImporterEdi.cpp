/*
 * Builds the JP importer EDI workbook. select extends the shared declaration selection with
 * per-line subqueries, a customer join and the server's date. sheet writes one 28-column row per
 * waybill under a yellow heading row, and write joins the two and saves a single sheet. The DATE
 * column takes the server's date read from the first row; the local date only names the sheet.
 */
#include "customs/JpImporterEdi.h"

#include "customs/CustomsText.h"
#include "customs/UsImporterEdi.h"
#include "platform/RangeSheet.h"
#include "platform/RemoteConnection.h"

namespace {

// Row 1 headings: entry c - 1 goes to column c, so kLastCol must equal their count of 28.
const char* const kTitles[] = {"NO",
                               "MASTER AIR WAYBILL NO.",
                               "FLIGHT NO.",
                               "DATE",
                               "ODER NO(DOV\u3000NO)",
                               "PCS",
                               "WEIGHT",
                               "PCS(INVOICE)",
                               "DESCRIPTION OF GOODS",
                               "Material(申告時は削除)",
                               "CONSIGNEE NAME",
                               "CONSIGNEE NAME",
                               "CONSIGNEE ADDRESS",
                               "CONSIGNEE ADDRESS",
                               "TEL NO.",
                               "SHIPPER NAME",
                               "SHIPPER ADDRESS",
                               "CURRENCY",
                               "DECLARED VALUE OF CUSTOMS",
                               "ORIGIN",
                               "TRACKING NO.",
                               "C.C AMOUNT",
                               "CONSIGNEE ZIP",
                               "DELI",
                               "TAX",
                               "HS CODE",
                               "URL",
                               "ITEM NO"};
constexpr int kLastCol = 28; // AB

// The first line's value that is not empty, by line number.
QString firstLine(const char* column, const char* name) {
    // %1 appears twice and arg replaces both, so firstLine("HSCODE", "HSCODE2") gives ", (SELECT
    // L.HSCODE FROM L109 L WHERE ... AND L.HSCODE <> '' ORDER BY L.ADMSLN LIMIT 1) AS HSCODE2". A
    // waybill whose lines are all empty there gets NULL.
    return QStringLiteral(", (SELECT L.%1 FROM L109 L WHERE L.DUNCDE = A.DUNCDE AND L.%1 <> '' "
                          "ORDER BY L.ADMSLN LIMIT 1) AS %2")
        .arg(QLatin1String(column), QLatin1String(name));
}

} // namespace

namespace JpImporterEdi {

QString DayMonth(const QDate& date) {
    static const char* const kMonths[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                          "MAY",       "JUNE",     "JULY",     "AUGUST",
                                          "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
    // An invalid date, as write passes when nothing was selected, returns empty instead of
    // indexing kMonths with month 0.
    if (!date.isValid()) return {};
    // The day is padded to two digits, so day 5 of month 12 gives "05-DECEMBER".
    return QStringLiteral("%1-%2")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kMonths[date.month() - 1]));
}

RangeSheet sheet(const ResultSet& rows, const QDate& serverDate, const QDate& today) {
    RangeSheet s(QStringLiteral("Report_SUIPEDI_") + today.toString(QStringLiteral("yyyy-MM-dd")));
    // Headings sit on row 1 and data starts on row 2, so 4 rows give A1:AB5; with no rows the
    // range covers the heading row alone.
    const QString last = QString::number(rows.rowCount == 0 ? 1 : rows.rowCount + 1);
    const QString all = QStringLiteral("A1:AB") + last;
    s.setFont(all, QStringLiteral("Arial"), 9);
    s.setColumnWidth(1, 5, 10);
    s.setColumnWidth(6, 6, 15);
    s.setColumnWidth(7, 11, 13);
    s.setColumnWidth(12, 12, 15);
    s.setColumnWidth(13, 25, 10);
    s.setColumnWidth(26, 26, 17);
    s.setColumnWidth(27, kLastCol, 15);
    s.setAlignment(QStringLiteral("A1:AB1"), CellStyle::HAlign::Center, CellStyle::VAlign::Bottom);
    for (RangeSheet::Edge e : {RangeSheet::Edge::Top, RangeSheet::Edge::Left,
                               RangeSheet::Edge::Right, RangeSheet::Edge::Bottom})
        s.setEdge(all, e);
    s.setAllLines(all);
    s.setFill(QStringLiteral("A1:AB1"), 0xFFFF00);
    for (int c = 1; c <= kLastCol; ++c)
        s.setValue(1, c, QString::fromUtf8(kTitles[c - 1]));

    const QString date = DayMonth(serverDate);
    for (int i = 0; i < rows.rowCount; ++i) {
        const int r = i + 2;
        auto cell = [&](const char* name) { return rows.cellByName(i, name); };
        s.setValue(r, 1, QString::number(i + 1));
        // The flight number is fixed. Columns 2, 12, 14, 21, 22, 24 and 25 stay empty.
        s.setValue(r, 3, QStringLiteral("JL090"));
        s.setValue(r, 4, date);
        s.setValue(r, 5, cell("DUNCDE"));
        s.setValue(r, 6, QStringLiteral("1"));
        s.setValue(r, 7, NumberText::format(NumberText::Amount, cell("WEIGHT")));
        // Whole pieces; a waybill without a counted line adds nothing.
        const qint64 pieces = cell("ORDQTY").toLongLong() + cell("SAMQTY").toLongLong();
        // ORDQTY 3 and SAMQTY 2 give 5; toLongLong reads an empty or non-numeric cell as 0.
        s.setValue(r, 8, NumberText::format(NumberText::Count, QString::number(pieces)));
        s.setValue(r, 9, cell("ITMSIN2"));
        s.setValue(r, 10, cell("MATGIL"));
        s.setValue(r, 11, cell("MEMNME"));
        s.setValue(r, 13, cell("OWNADD"));
        // Dashes are stripped from the phone number, then an apostrophe is put in front; the zip
        // and PRDCDE get the same prefix.
        s.setValue(r, 15, u'\'' + QString(cell("OWNTEL")).remove(u'-'));
        s.setValue(r, 16, cell("SNDNME"));
        s.setValue(r, 17, cell("SNDADD"));
        s.setValue(r, 18, QStringLiteral("JPY"));
        s.setValue(r, 19, NumberText::format(NumberText::Amount, cell("ORDAMT")));
        s.setValue(r, 20, cell("WONSAN"));
        s.setValue(r, 23, u'\'' + cell("OWNZIP"));
        // Only the first six characters of the first non-empty HS code.
        s.setValue(r, 26, cell("HSCODE2").left(6));
        s.setValue(r, 27, cell("LAYNME"));
        s.setValue(r, 28, u'\'' + cell("PRDCDE"));
    }
    return s;
}

ResultSet select(RemoteConnection& db, const DeclarationFilter& filter, const QString& country) {
    // Material, origin and HS code each come from the first line holding a value, so they can come
    // from different lines. SAMQTY comes from the first line where it is non-zero, and LAYNME from
    // the customer's J117 row. SRVDAT is the server's current date as 'YYYYMMDD'.
    const DeclarationSelection::DocumentPart part{
        firstLine("MATGIL", "MATGIL") + firstLine("WONSAN", "WONSAN") +
            firstLine("HSCODE", "HSCODE2") +
            QStringLiteral(", (SELECT L.SAMQTY FROM L109 L WHERE L.DUNCDE = A.DUNCDE AND "
                           "L.SAMQTY <> 0 ORDER BY L.ADMSLN LIMIT 1) AS SAMQTY, "
                           "K.LAYNME, DATE_FORMAT(CURDATE(), '%Y%m%d') AS SRVDAT"),
        QStringLiteral("LEFT JOIN J117 K ON K.CUSCDE = A.CUSCDE AND K.CUSSLN = A.CUSSLN")};
    return DeclarationSelection::select(db, filter, country, part);
}

void write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const QString& fileName, const std::function<void()>& noRows, const QDate& today) {
    const ResultSet rows = select(db, filter, country);
    QDate serverDate;
    // The server date exists only on a row. With no rows it stays invalid, DATE prints empty, and
    // noRows runs before the heading-only sheet is saved.
    if (rows.rowCount > 0)
        serverDate = QDate::fromString(rows.cellByName(0, "SRVDAT"), QStringLiteral("yyyyMMdd"));
    else if (noRows)
        noRows();
    SaveOneSheet(fileName, sheet(rows, serverDate, today));
}

} // namespace JpImporterEdi
