/*
 * Builds the shipment-information workbook. select runs the shared declaration selection with this
 * sheet's extra columns and joins. sheet lays out one heading row and one styled row per selected
 * waybill. write chains the two and saves, but stops before building anything when no rows come
 * back.
 */
#include "customs/ShipmentInfo.h"

#include "customs/CustomsText.h"
#include "platform/RangeSheet.h"

namespace {

// Headings of columns A to Y in order: entry c-1 heads column c. This list, kLastCol and the
// values array in sheet must all keep the same length of 25.
const char* const kTitles[] = {
    "행번",       "접수일자",     "등록일자",       "서비스구분",   "서비스구분명",
    "국가명",     "실중량",       "실운임",         "거래처",       "주문번호",
    "연결송장",   "현지송장번호", "마스터번호",     "수화인",       "수화인우편번호",
    "수화인주소", "수화인전화",   "수화인휴대폰",   "신고용상품명", "수량",
    "내품단가",   "송화인",       "송화인우편번호", "송화인주소",   "송화인전화번호"};
constexpr int kLastCol = 25; // Y

} // namespace

namespace ShipmentInfo {

RangeSheet sheet(const ResultSet& rows, const QDate& today) {
    // The sheet name ends in today's date in yyyy-MM-dd form, so a workbook saved on another day
    // gets another sheet name.
    RangeSheet s(QStringLiteral("Create_outdata") + today.toString(QStringLiteral("yyyy-MM-dd")));
    // Row 1 holds the headings and the data starts on row 2. So 3 rows give A1:Y4, the range every
    // style below covers.
    const QString all = QStringLiteral("A1:Y") + QString::number(rows.rowCount + 1);
    s.setFont(all, QStringLiteral("Arial"), 9);
    s.setFill(QStringLiteral("A1:Y1"), 0xFFFF00);
    s.setColumnWidth(1, kLastCol, 14);
    s.setRowHeight(1, 1, 20);
    s.setAlignment(all, CellStyle::HAlign::Left, CellStyle::VAlign::Bottom);
    for (RangeSheet::Edge e : {RangeSheet::Edge::Top, RangeSheet::Edge::Left,
                               RangeSheet::Edge::Right, RangeSheet::Edge::Bottom})
        s.setEdge(all, e);
    s.setAllLines(all);
    for (int c = 1; c <= kLastCol; ++c)
        s.setValue(1, c, QString::fromUtf8(kTitles[c - 1]));

    for (int i = 0; i < rows.rowCount; ++i) {
        // Data row i goes to sheet row i+2 below the headings, while column A numbers the rows
        // from 1.
        const int r = i + 2;
        auto cell = [&](const char* name) { return rows.cellByName(i, name); };
        const QString row = QString::number(r);
        // Numbers kept as typed, leading zeros included.
        for (const char* col : {"K", "L", "O"})
            s.setTextFormat(QLatin1String(col) + row);
        // Entry c-1 goes to column c. So K, L and O above are DUNCDE, CHNCDE and OWNZIP, which get
        // their text format before their values are set.
        const QString values[kLastCol] = {
            QString::number(i + 1),
            cell("ADDDAT"),
            cell("GIPDAT"),
            cell("SERGBN"),
            cell("SERNME"),
            cell("GUKNME"),
            NumberText::format(NumberText::Amount, cell("WEIGHT")),
            NumberText::format(NumberText::Count, cell("AIRAMT")),
            cell("CUSNME"),
            cell("ORDCDE"),
            cell("DUNCDE"),
            cell("CHNCDE"),
            cell("REVNUM2"),
            cell("MEMNME"),
            cell("OWNZIP"),
            cell("OWNADD"),
            cell("OWNTEL"),
            cell("MODTEL"),
            cell("ITMSIN2"),
            NumberText::format(NumberText::Count, cell("ORDQTY")),
            NumberText::format(NumberText::Count, cell("ORDAMT")),
            cell("SNDNME"),
            cell("SNDZIP"),
            cell("SNDADD"),
            cell("SNDTEL"),
        };
        for (int c = 1; c <= kLastCol; ++c)
            s.setValue(r, c, values[c - 1]);
    }
    return s;
}

// REVNUM2 is REVNUM when that is not empty. Otherwise it is MSTNUM-BOXNUM of the M010 row with the
// smallest BOXNUM for the waybill's DUNCDE, and else empty. With boxes 2 and 1 under one master,
// it ends in -1.
ResultSet select(RemoteConnection& db, const DeclarationFilter& filter, const QString& country) {
    // One row per waybill: a waybill in two boxes shows the lowest box.
    const DeclarationSelection::DocumentPart part{
        QStringLiteral(
            ", C.CUSNME, W.CDENME AS SERNME, R.GUKNME, "
            "CASE WHEN A.REVNUM <> '' THEN A.REVNUM ELSE COALESCE((SELECT CONCAT(M.MSTNUM, '-', "
            "M.BOXNUM) FROM M010 M WHERE M.DUNCDE = A.DUNCDE ORDER BY M.BOXNUM LIMIT 1), '') "
            "END AS REVNUM2"),
        QStringLiteral("LEFT JOIN J104 W ON W.JOBCDE = 'W-001' AND W.CDEKEY = A.SERGBN "
                       "LEFT JOIN R001 R ON R.GUKGAA = A.GUKGAA")};
    return DeclarationSelection::select(db, filter, country, part);
}

bool write(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
           const QString& fileName, const QDate& today) {
    const ResultSet rows = select(db, filter, country);
    // Returns before any sheet is built, so an empty selection leaves no file at all.
    if (rows.rowCount == 0) return false;
    const RangeSheet s = sheet(rows, today);
    SaveRangeSheets(fileName, {&s});
    return true;
}

} // namespace ShipmentInfo
