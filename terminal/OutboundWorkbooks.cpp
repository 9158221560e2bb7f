/*
 * Writes one workbook sheet from the export statement's rows, driven by a column table in which
 * each ExportColumn names its header and where its cell text comes from. writeSheet puts the
 * headers in row 1 and one row per result row from row 2, asking cellText for every cell. The two
 * public write functions differ only in the table they pass.
 */
#include "terminal/OutboundWorkbooks.h"

#include "platform/DecimalFormat.h"
#include "platform/ResultSet.h"
#include "platform/WorkbookWriter.h"

#include <span>

namespace {

// Where a cell's text comes from: a column of the export statement shown as it is or through a
// pattern, a fixed text, or the row's number.
struct ExportColumn {
    // Field reads the export statement's column named by value, Constant writes value itself, and
    // RowNumber writes the row number counted from 1.
    enum class Source { Field, Constant, RowNumber };
    const char* header;
    Source source;
    const char* value; // the field, or the fixed text
    const char* pattern = nullptr;
};

using S = ExportColumn::Source;

// The order here is the sheet's column order; a Field entry must name a column that the export
// statement selects, or its cells come out empty or formatted from the default Decimal.
const ExportColumn kEcommerce[] = {
    {"INVOICE번호", S::Field, "DUNCDE"},
    {"구매자명", S::Field, "MEMNME"},
    {"신고자상호", S::Field, "SINCUS"},
    {"수출대행회사명", S::Field, "SUUDAE"},
    {"수출화주상호", S::Field, "CUSNME"},
    {"수출화주명", S::Field, "TAXNME"},
    {"수출자사업번호", S::Field, "CUSNUM"},
    {"수출화주통관부호", S::Field, "TONNUM"},
    {"수출화주소재지", S::Field, "DEFZIP"},
    {"수출화주주소", S::Field, "DEFADD"},
    {"제조사명", S::Constant, ""},
    {"제조자통관고유부호", S::Constant, ""},
    {"제조사우편번호", S::Constant, ""},
    {"해외공급자번호", S::Constant, ""},
    {"신고구분", S::Constant, ""},
    {"거래구분", S::Constant, ""},
    {"결재방법", S::Field, "GULJAE"},
    {"목적국", S::Field, "GUKGAA"},
    {"물품소재지우편번호", S::Field, "MULZIP"},
    {"물품소재지주소", S::Field, "MULADD"},
    {"보세구역번호", S::Field, "BOOSAE"},
    {"환급신청인", S::Field, "HANGUP"},
    {"총중량", S::Field, "ITMWG2", "#,##0.##"},
    {"인도조건", S::Field, "INNDOO"},
    {"통화단위", S::Field, "DAAJNG"},
    {"총결재금액", S::Field, "ITMORD", "#,##0.##"},
    {"순중량", S::Field, "ITMWGT", "#,##0.##"},
    {"원산지", S::Constant, "KR"},
    {"HSCODE", S::Field, "HSCODE"},
    {"상품명", S::Field, "ITMSIN"},
    {"수량", S::Field, "ITMQTY", "#,##0"},
    {"단위", S::Constant, "EA"},
    {"단가", S::Field, "ITMPRC", "#,##0.##"},
    {"금액", S::Field, "ITMORD", "#,##0.##"},
    {"란포장개수", S::Field, "LANQTY", "#,##0"},
    {"란포장개수단위", S::Constant, "CT"},
    {"적재항", S::Field, "JUPORT"},
    {"총포장개수단위", S::Constant, "CT"},
    {"기타명1", S::Constant, ""},
    {"기타명2", S::Constant, ""},
};

// Its first entry numbers the rows, so column A of the export list counts 1, 2, 3 down the data
// rows.
const ExportColumn kExportList[] = {
    {"건수일련번호\t고객", S::RowNumber, ""},
    {"고객명", S::Field, "MEMNME"},
    {"주문번호", S::Field, "ORDCDE"},
    {"주문일자", S::Field, "ORDDAT"},
    {"송장번호", S::Field, "WAYBILL"},
    {"수출대행자상호", S::Field, "SUUDAE"},
    {"수출대행자통관고유번호", S::Field, "TONNUM"},
    {"수출자 상호", S::Field, "CUSNME"},
    {"수출자 대표자명", S::Field, "TAXNME"},
    {"수출자 주소", S::Field, "DEFADD"},
    {"수출자 우편번호", S::Field, "DEFZIP"},
    {"수출자 사업자등록번호", S::Field, "CUSNUM"},
    {"수출자 통관고유번호", S::Field, "TONCDE"},
    {"건/중량", S::Field, "ITMWG2", "#,##0.00"},
    {"한국HS CODE", S::Field, "HSCODE"},
    {"품목/모델", S::Field, "ITMOP1"},
    {"목적국", S::Field, "GUKGAA"},
    {"구매자 영문", S::Field, "OWNENG"},
    {"총포장갯수", S::Field, "POOQTY", "#,##0.##"},
    {"수량", S::Field, "ITMQTY", "#,##0"},
    {"통화단위", S::Field, "DAAJNG"},
    {"단가", S::Field, "ITMPRC", "#,##0.##"},
    {"금액", S::Field, "ITMORD", "#,##0.##"},
    {"건당 아이템  조정금액", S::Field, "HALAMT", "#,##0.##"},
    {"판매합계", S::Field, "SALAMT", "#,##0.##"},
    {"총 조정금액합계", S::Field, "ADJAMT", "#,##0.##"},
    {"운송운임", S::Field, "AIRAMT", "#,##0.##"},
    {"결재금액", S::Field, "PAYAMT", "#,##0.##"},
    {"결재방법", S::Field, "GULJAE"},
    {"제조자상호", S::Constant, " "},
    {"제조자사업자등록번호", S::Constant, " "},
    {"제조자통관고유번호", S::Constant, " "},
    {"환급신청인", S::Field, "HANGUP"},
    {"출항일시", S::Field, "CHLAIR"},
    {"항공편명", S::Field, "AIRNME"},
};

// writeSheet widens columns 2 through this one to 40 and leaves column 1 at 20.
constexpr int kLastWideColumn = 35; // AI

QString cellText(const ExportColumn& c, const ResultSet& rows, int row) {
    switch (c.source) {
    case S::Constant:
        return QString::fromUtf8(c.value);
    case S::RowNumber:
        return QString::number(row + 1);
    case S::Field:
        break;
    }
    // The column is looked up by name for every cell; a name the result lacks gives -1.
    const int col = rows.columnIndex(QLatin1String(c.value));
    // Without a pattern, the text goes out as the database gave it; a missing column or a NULL
    // becomes empty text.
    if (!c.pattern) return col < 0 || rows.isNull(row, col) ? QString() : rows.cell(row, col);
    // A number of no item line (NULL) shows 0, as the format of nothing does.
    const Decimal value = col < 0 || rows.isNull(row, col)
                              ? Decimal()
                              : Decimal::parse(rows.cell(row, col)).value_or(Decimal());
    return FormatDecimal(QString::fromLatin1(c.pattern), value);
}

void writeSheet(std::span<const ExportColumn> columns, const ResultSet& rows, const QString& path) {
    WorkbookWriter book(path);
    WorkbookWriter::Sheet sheet = book.addSheet(QStringLiteral("Sheet1_V4"));
    CellStyle data;
    data.fontName = QStringLiteral("굴림");
    data.fontSize = 9;
    data.fontColor = 0x000000;
    data.wrap = true;
    data.vAlign = CellStyle::VAlign::Center;
    data.border = CellStyle::Border::Thin;
    // The header style copies the data style and adds only the yellow fill, so both share the
    // font, wrapping, centring and thin borders.
    CellStyle header = data;
    header.fill = 0xFFFF00;
    const WorkbookWriter::Style headerStyle = book.addStyle(header);
    const WorkbookWriter::Style dataStyle = book.addStyle(data);
    sheet.setColumnWidth(1, 20);
    sheet.setColumnWidths(2, kLastWideColumn, 40);
    // Row and column indexes passed to the writer start at 1: the headers go in row 1 and data row
    // r goes in row r + 2.
    for (size_t c = 0; c < columns.size(); ++c)
        sheet.writeText(1, int(c) + 1, QString::fromUtf8(columns[c].header), headerStyle);
    for (int r = 0; r < rows.rowCount; ++r)
        for (size_t c = 0; c < columns.size(); ++c)
            sheet.writeText(r + 2, int(c) + 1, cellText(columns[c], rows, r), dataStyle);
    // The file is written only by this final save, after every cell is set.
    book.save();
}

} // namespace

// Same layout as the export list; only the column table differs.
void EcommerceExportWorkbook::write(const ResultSet& rows, const QString& path) {
    writeSheet(kEcommerce, rows, path);
}

void ExportListWorkbook::write(const ResultSet& rows, const QString& path) {
    writeSheet(kExportList, rows, path);
}
