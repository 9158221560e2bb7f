/*
 * Builds the blank order workbook for one customer layout. writeHeaderSheet reads the layout's
 * columns and their matched fields, and writes each header into row 1 of the first sheet with the
 * text, width and colour that orderTemplateHeader and the field's remark give it.
 * writeOrderTemplate then adds the reference sheets. Each is a header row followed by query rows,
 * written through writeList, and the book is saved last. Every read goes through select on the one
 * connection. countryCodes turns a failed R001 read into the upgrade error when the POD column is
 * missing.
 */
#include "intake/OrderTemplate.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/ResultSet.h"
#include "platform/WorkbookWriter.h"
#include "shell/rules/OutdatedDatabase.h"
#include "shell/rules/TextForms.h"

#include <QStringList>

#include <initializer_list>

namespace {

using Sheet = WorkbookWriter::Sheet;
using Style = WorkbookWriter::Style;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlack = 0x000000;

// Keeps only the first result set of the statement. A statement that yields none gives an empty
// ResultSet, so writeList then writes its headers alone.
ResultSet select(RemoteConnection& db, const QString& sql, const QList<SqlValue>& params = {}) {
    ExecResult result = db.execute(sql, params);
    return result.resultSets.empty() ? ResultSet{} : std::move(result.resultSets.front());
}

// The countries' codes; R001 gained its POD code after its first version, and a database without
// it names the upgrade.
ResultSet countryCodes(RemoteConnection& db) {
    try {
        return select(db, QStringLiteral("select ENGNME, GUKGAA, PODCOD, TONHWA from R001"));
    } catch (const DataError& e) {
        DatabaseUpgrade::throwIfLacking(db, e, QStringLiteral("R001"), {QStringLiteral("PODCOD")});
        // When throwIfLacking returns, the failure was not the missing column, and the original
        // DataError goes on to the caller unchanged.
        throw;
    }
}

// Every added style of the book is built here: the given font colour, wrapped text, vertical
// centring, and a border that defaults to none.
CellStyle wrappedCentred(std::uint32_t colour, CellStyle::Border border = CellStyle::Border::None) {
    CellStyle style;
    style.fontColor = colour;
    style.wrap = true;
    style.vAlign = CellStyle::VAlign::Center;
    style.border = border;
    return style;
}

// A reference sheet: its headers in row 1, then one row per result row, the columns in the
// order given.
void writeList(Sheet sheet, const QStringList& headers, const ResultSet& rows, Style style) {
    // Header c goes to column c + 1, and result row r to sheet row r + 2, so result row 0 lands in
    // row 2 under the headers.
    for (int c = 0; c < headers.size(); ++c)
        sheet.writeText(1, c + 1, headers.at(c), style);
    for (int r = 0; r < rows.rowCount; ++r)
        for (int c = 0; c < rows.columnCount(); ++c)
            sheet.writeText(r + 2, c + 1, rows.cell(r, c), style);
}

// Widths go to columns from 1 in the order listed; {30, 30, 25} sets columns 1, 2 and 3, and any
// column past the list keeps its default width.
void setWidths(Sheet sheet, std::initializer_list<double> widths) {
    int col = 1;
    for (const double width : widths)
        sheet.setColumnWidth(col++, width);
}

void writeHeaderSheet(WorkbookWriter& book, RemoteConnection& db, const QString& customer,
                      int layout) {
    Sheet sheet = book.addSheet(QStringLiteral("Sheet1H_V4"));
    // Two styles are added because each header's colour comes from the remark of its matched field
    // in J104.
    const Style red = book.addStyle(wrappedCentred(kRed));
    const Style black = book.addStyle(wrappedCentred(kBlack));
    // A column matched to several fields comes once per field and the last decides it. The
    // companions a drop writes beside a field (10-10 with 10-09, 10-17 with 10-16) have the
    // higher code, so descending codes leave the column to the field the user matched, with its
    // guide.
    const ResultSet rows = select(
        db,
        QStringLiteral("select A.EXLCDE, A.EXLNME, coalesce(B.MATCDE, ''), coalesce(C.REMAR6, '') "
                       "from J119 A left join J118 B on B.CUSCDE = A.CUSCDE and "
                       "B.CUSSLN = A.CUSSLN and B.EXLCDE = A.EXLCDE "
                       "left join J104 C on C.JOBCDE = 'C-031' and C.CDEKEY = B.MATCDE "
                       "where A.CUSCDE = ? and A.CUSSLN = ? order by A.EXLSER, B.MATCDE desc"),
        {customer, layout});
    for (int r = 0; r < rows.rowCount; ++r) {
        // The layout names its column by letter; columnNumber gives the 1-based column written to.
        const int col = TextForms::columnNumber(rows.cell(r, 0));
        if (col < 1) continue; // not a column letter: there is no column to write
        // An unmatched column gets an empty field code from the coalesce, so it falls through to
        // the plain header at width 20.
        const TemplateHeader header = orderTemplateHeader(rows.cell(r, 2), rows.cell(r, 1));
        if (header.width) sheet.setColumnWidth(col, *header.width);
        // Row 1 is made tall enough for the headers that run over several wrapped lines. Setting
        // it again for each column leaves the same height.
        sheet.setRowHeight(1, 100);
        // A field whose remark is "p" gets its header in red, and any other field gets it in
        // black.
        sheet.writeText(1, col, header.text, rows.cell(r, 3) == QStringLiteral("p") ? red : black);
    }
}

} // namespace

// The code is tested against a fixed set, and the first match wins. Any other code, the empty one
// included, gives the header unchanged at width 20. Some codes add a guide after a line feed.
// Three of them (10-01, 12-03, 12-04) replace the header with their own text. 10-09 leaves the
// width unset, so that column keeps the default.
TemplateHeader orderTemplateHeader(const QString& fieldCode, const QString& header) {
    const QChar lf(QLatin1Char('\n'));
    if (fieldCode == QStringLiteral("12-01"))
        return {header + lf +
                    QStringLiteral("(Sample:샘플:1)\n(Gift:선물:2)\n(Merchandise:상품:3)\n"
                                   "(Document:서류:4)"),
                20};
    if (fieldCode == QStringLiteral("10-03")) return {header + lf, 20};
    if (fieldCode == QStringLiteral("10-01"))
        return {QStringLiteral("서비스구분\n(E:EMS:4)\n(P:EMS 프리미엄:5)\n(K:Kpacket :6)\n"
                               "(G:국제 :1)"),
                15};
    if (fieldCode == QStringLiteral("10-09"))
        return {header + lf + QStringLiteral("(영문자2자리)"), std::nullopt};
    if (fieldCode == QStringLiteral("10-11")) return {header + lf, 12};
    if (fieldCode == QStringLiteral("10-12")) return {header, 30};
    if (fieldCode == QStringLiteral("10-13") || fieldCode == QStringLiteral("10-15"))
        return {header, 25};
    if (fieldCode == QStringLiteral("10-14"))
        return {header + QStringLiteral(" 영문 공백포함 90자 이내 )"), 25};
    if (fieldCode == QStringLiteral("10-16"))
        return {header + lf + QStringLiteral("(미국의 경우 : 주코드,  나머지국가는 주명 )"), 25};
    if (fieldCode == QStringLiteral("12-03"))
        return {QStringLiteral("보험가입여부 (Y/N)\n(미선택시공백가능, 음식물, 전자제품 불가)"),
                20};
    if (fieldCode == QStringLiteral("12-04"))
        return {QStringLiteral("EMS 비서류 : em,\nEMS 서류 : ee\nK-Packet : re\n"
                               "K-Packek Light : rl"),
                18};
    if (fieldCode == QStringLiteral("12-05"))
        return {header + lf + QStringLiteral("수출우편물 (Y/N)"), 20};
    if (fieldCode == QStringLiteral("11-01") || fieldCode == QStringLiteral("11-08"))
        return {header, 30};
    return {header, 20};
}

void writeOrderTemplate(RemoteConnection& db, const QString& customer, int layout,
                        const QString& fileName) {
    WorkbookWriter book(fileName);
    writeHeaderSheet(book, db, customer, layout);
    // A default-constructed Style, not one added to the book. The two plain lists and one
    // rewritten header cell use it.
    const Style plain;
    const Style thin = book.addStyle(wrappedCentred(kBlack, CellStyle::Border::Thin));
    const Style medium = book.addStyle(wrappedCentred(kBlack, CellStyle::Border::Medium));

    writeList(book.addSheet(QStringLiteral("국가코드")),
              {QStringLiteral("국가"), QStringLiteral("국가명")},
              select(db, QStringLiteral("select GUKGAA, GUKNME from R001")), plain);
    writeList(book.addSheet(QStringLiteral("신고용상품명카테고리")),
              {QStringLiteral("아이톔 카테고리")},
              select(db, QStringLiteral("select ITMSIN from E111")), plain);

    Sheet hs = book.addSheet(QStringLiteral("HSCODE 품목내역"));
    setWidths(hs, {30, 30, 25, 40, 40});
    writeList(hs,
              {QStringLiteral("대분류"), QStringLiteral("중분류"), QStringLiteral("HSCODE"),
               QStringLiteral("품목내역-한글"), QStringLiteral("품목내역-영문")},
              select(db, QStringLiteral("select BUNRU1, BUNRU2, HSCODE, KORITM, SINITM from E110")),
              thin);
    // writeList gave this header the thin style. Rewriting the HSCODE cell puts that one header in
    // the plain style instead.
    hs.writeText(1, 3, QStringLiteral("HSCODE"), plain);

    Sheet names = book.addSheet(QStringLiteral("EMS 신고용 상품명 등록양식"));
    setWidths(names, {40, 40, 40});
    // With an empty ResultSet only the three headers are written, which leaves a blank form whose
    // headers carry the medium border.
    writeList(
        names,
        {QStringLiteral("내품목명"), QStringLiteral("HSCODE"), QStringLiteral("신고용상품명")},
        ResultSet{}, medium);

    Sheet countries = book.addSheet(QStringLiteral("국가별 코드"));
    setWidths(countries, {30, 30, 30, 30});
    // countryCodes can throw the upgrade error here, after the earlier sheets have already been
    // added to the book.
    writeList(countries,
              {QStringLiteral("국가명"), QStringLiteral("2코드(국가코드)"),
               QStringLiteral("5코드(POD)"), QStringLiteral("통화)")},
              countryCodes(db), thin);

    Sheet states = book.addSheet(QStringLiteral("미국주코드정보"));
    setWidths(states, {30, 30, 30});
    writeList(states, {QStringLiteral("주명"), QStringLiteral("영어"), QStringLiteral("약자")},
              select(db, QStringLiteral("select CDENME, CDENM2, CDEKEY from J104 "
                                        "where JOBCDE = 'R-003'")),
              thin);

    Sheet regions = book.addSheet(QStringLiteral("중국행정구영번호"));
    setWidths(regions, {100, 30});
    writeList(regions, {QStringLiteral("省市区"), QStringLiteral("区号")},
              select(db, QStringLiteral("select CNCODE, ZIPCDE from E112")), thin);

    // Any failed read above throws before this point, so save runs only after every query has
    // succeeded.
    book.save();
}
