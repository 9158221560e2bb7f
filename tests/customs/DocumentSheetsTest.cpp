// The US and Japanese importer EDI sheets and the shipment information against the demo's
// waybills picked up on 5 December 2024, on the real data server: every expected cell and look
// is written here from the documents' layouts, and the workbooks are read back from the files.

#include "customs/JpImporterEdi.h"
#include "customs/ShipmentInfo.h"
#include "customs/UsImporterEdi.h"
#include "platform/RangeSheet.h"
#include "platform/WorkbookReader.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/XlsxLook.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Registers the shared rules environment; gtest takes ownership of the pointer and runs the
// environment's setup before any test in the binary. The variable exists only to make the call
// happen during static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// Passed to every writer as today's date; the expected sheet names end with it in year-month-day
// form, so the names do not depend on the clock.
const QDate kToday(2024, 12, 15);
// kPicked and kNextDay are pickup days in the yyyyMMdd text form the filter takes; a period from
// kPicked to kNextDay also takes in the waybill picked up a day later.
const QString kPicked = QStringLiteral("20241205");
const QString kNextDay = QStringLiteral("20241206");

// Fixed sender values for the US sheet: the site and originator appear in A and C of every row,
// and the name, address, postal code and phone fill R, S, V and X on the row stored with the
// country as "us".
DocumentSettings settings() {
    DocumentSettings s;
    s.usEdiSiteId = QStringLiteral("0421");
    s.usEdiWaybillOriginator = QStringLiteral("K123");
    s.usEdiShipperName = QStringLiteral("KALVO LOGISTICS");
    s.usEdiShipperAddress = QStringLiteral("247 GONGHANG-DAERO GANGSEO-GU SEOUL");
    s.usEdiShipperPostalCode = QStringLiteral("157712");
    s.usEdiShipperPhone = QStringLiteral("0226601100");
    return s;
}

// With the defaults the range covers the single pickup day kPicked; passing an empty toDate
// selects nothing, which the headings-only tests rely on.
DeclarationFilter period(const QString& from = kPicked, const QString& to = kPicked) {
    DeclarationFilter f;
    f.fromDate = from;
    f.toDate = to;
    return f;
}

// Column letters to text from row 2 on; "" for every cell not named. A name ending in "'"
// expects the spreadsheet's text mark on the cell.
using Rows = std::vector<std::map<QString, QString>>;

// Reads the cell values back through the workbook reader and the raw styles through xlsx::Look,
// then checks every cell from row 2 on and from column 1 to lastCol. sheetNo is one-based as Look
// counts sheets, so the reader, which counts from 0, gets sheetNo - 1.
void expectRows(const QString& path, int sheetNo, int lastCol, const Rows& rows) {
    const Sheet sheet = WorkbookReader::open(path).readSheet(sheetNo - 1);
    const xlsx::Look look(path);
    // The row count includes the title row, so an empty Rows means the sheet holds titles only.
    EXPECT_EQ(sheet.rows(), 1 + int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 1; c <= lastCol; ++c) {
            const QString letters = ColumnLetters(c);
            const int r = 2 + int(i);
            QString expected;
            bool marked = false;
            // The plain column key is tried first and the key with the quote suffix second; if a
            // row named both, the plain one would win and the mark would go unchecked.
            if (const auto it = rows[i].find(letters); it != rows[i].end()) {
                expected = it->second;
            } else if (const auto m = rows[i].find(letters + u'\''); m != rows[i].end()) {
                expected = m->second;
                marked = true;
            }
            SCOPED_TRACE(letters.toStdString() + std::to_string(r));
            const CellValue v = sheet.cell(r, c);
            EXPECT_EQ(v.text, expected);
            // Only non-empty expectations pin the cell type to text; an empty expectation leaves
            // the type unchecked, so a blank cell and an absent cell both pass.
            if (!expected.isEmpty()) {
                EXPECT_EQ(v.type, CellValue::Type::Text);
            }
            // The quotePrefix flag is checked only where the key carries the mark; an unmarked key
            // does not require the flag to be absent.
            if (marked) {
                EXPECT_TRUE(
                    look.cell(sheetNo, (letters + QString::number(r)).toStdString()).quotePrefix);
            }
        }
}

// Compares row 1 with the titles in order and then requires the cell just past the last title to
// be empty, so an extra column fails the check.
void expectTitles(const QString& path, const QStringList& titles) {
    const Sheet sheet = WorkbookReader::open(path).readSheet(0);
    for (int c = 1; c <= titles.size(); ++c)
        EXPECT_EQ(sheet.cell(1, c).text, titles[c - 1]) << c;
    EXPECT_EQ(sheet.cell(1, titles.size() + 1).text, QString());
}

// Thin lines all round from A1 to the last cell, none below; the titles yellow and Arial 9.
void expectFrame(const QString& path, const QString& lastCol, int lastRow) {
    // Only the four corner cells of the used range are sampled for border and font; the fill is
    // checked on the first and last title and on A2, which must have none.
    const xlsx::Look look(path);
    const QString last = QString::number(lastRow);
    for (const QString& ref :
         {QStringLiteral("A1"), lastCol + u'1', QStringLiteral("A") + last, lastCol + last}) {
        SCOPED_TRACE(ref.toStdString());
        const xlsx::CellLook cell = look.cell(1, ref.toStdString());
        EXPECT_EQ(cell.border, QStringLiteral("thin"));
        EXPECT_EQ(cell.fontName, QStringLiteral("Arial"));
        EXPECT_EQ(cell.fontSize, 9);
    }
    EXPECT_EQ(look.cell(1, "A1").fill, QStringLiteral("FFFFFF00"));
    EXPECT_EQ(look.cell(1, (lastCol + u'1').toStdString()).fill, QStringLiteral("FFFFFF00"));
    EXPECT_EQ(look.cell(1, "A2").fill, QString());
    const QString below = QStringLiteral("A") + QString::number(lastRow + 1);
    // The row just below the range must carry no bottom or left line, so a frame drawn past
    // lastRow fails here.
    EXPECT_EQ(look.cell(1, below.toStdString()).bottom, QString());
    EXPECT_EQ(look.cell(1, below.toStdString()).left, QString());
}

// Each test writes into its own temporary directory, which QTemporaryDir removes with its files
// when the fixture is destroyed; noRows counts how often a writer calls the callback it is given.
class DocumentSheets : public ::testing::Test {
protected:
    // The default locale is pinned to US English so grouped numbers such as 1,234.50 do not follow
    // the machine's locale, and it is set back to the system locale afterwards.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    int noRows = 0;
};

// Sixty titles, A to BH, spelled exactly as the sheet writes them; expectTitles compares them text
// for text, spelling and case included.
const QStringList kUsTitles = {"SiteID",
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

// What every US row holds whatever the waybill.
std::map<QString, QString> usFixed(std::map<QString, QString> row) {
    // Values expected on every US row; O carries the text mark. Keys here are only defaults for
    // the row passed in.
    const std::map<QString, QString> fixed = {
        {"A", "0421"}, {"B", "JFK"},   {"C", "K123"}, {"H", "GMP"}, {"J", "K"},
        {"N", "JL"},   {"O'", "0094"}, {"P", "05"},   {"Q", "DEC"}, {"T", "GIMPO Airport"},
        {"W", "KR"},   {"AF", "A"},    {"AG", "21"},  {"AY", "KR"}, {"BA", "USD"},
        {"BC", "PP"}};
    // std::map::insert leaves keys already present untouched, so a row's own value wins, as the
    // later pickup row's P of 06 does over the fixed 05.
    row.insert(fixed.begin(), fixed.end());
    return row;
}

TEST_F(DocumentSheets, UsImporterEdi) {
    const QString file = path("us.XLSX");
    // The callback counts into the fixture; since the period holds waybills it must not be called,
    // which the check on noRows below confirms.
    UsImporterEdi::write(
        db(), period(kPicked, kNextDay), QStringLiteral("US"), settings(), file,
        [this] { ++noRows; }, kToday);
    EXPECT_EQ(noRows, 0);
    expectTitles(file, kUsTitles);
    // F and BH hold the same bracketed number, empty brackets when there is none; Z is the
    // consignee street with the ZIP's first city cut out as RemoveCityFromAddress does, AA and AB
    // take that city and state only when the ZIP is found, and AC carries the text mark except on
    // the row stored as "us".
    expectRows(file, 1, 60,
               {// Two cities under the ZIP: one row, the first city and its state.
                usFixed({{"F", "[]"},
                         {"I", "1,234"},
                         {"K", "2.50"},
                         {"L", "T-shirt, cotton"},
                         {"R", "(주)한빛무역"},
                         {"S", "서울 영등포구 선유로 70"},
                         {"V", "07282"},
                         {"X", "0226314500"},
                         {"Y", "Maria Cruz"},
                         {"Z", "173 Aspinall Ave  GU"},
                         {"AA", "Agana"},
                         {"AB", "GU"},
                         {"AC'", "96910"},
                         {"AD", "US"},
                         {"AE", "671-477-1234"},
                         {"AZ", "1,234.50"},
                         {"BH", "[]"}}),
                // The city goes as a word, not out of the street's name nor in capitals.
                usFixed({{"F", "[0094001122]"},
                         {"I", "1"},
                         {"K", "0.12"},
                         {"L", "Lip tint"},
                         {"R", "(주)한빛무역"},
                         {"S", "서울 영등포구 선유로 70"},
                         {"V", "07282"},
                         {"X", "0226314500"},
                         {"Y", "John Baker"},
                         {"Z", "12 Salemwood Rd , SALEM OR "},
                         {"AA", "Salem"},
                         {"AB", "OR"},
                         {"AC'", "97301"},
                         {"AD", "US"},
                         {"AE", "503-555-0134"},
                         {"AZ", "7.00"},
                         {"BH", "[0094001122]"}}),
                // A known ZIP with a trailing blank is no match.
                usFixed({{"F", "[]"},
                         {"I", "1"},
                         {"K", "0.30"},
                         {"R", "누리패션"},
                         {"S", "서울 강남구 테헤란로 212 5층"},
                         {"V", "06232"},
                         {"X", "025551212"},
                         {"Y", "Peter Moore"},
                         {"Z", "350 5th Ave New York NY"},
                         {"AC'", "10001 "},
                         {"AD", "US"},
                         {"AE", "212-555-0100"},
                         {"AZ", "35.00"},
                         {"BH", "[]"}}),
                // Stored as "us", picked up a day later: the forwarder as shipper, the ZIP without
                // the text mark; a ZIP the table lacks leaves the street as it is.
                usFixed({{"F", "[US5500033]"},
                         {"I", "2"},
                         {"K", "0.50"},
                         {"P", "06"},
                         {"R", "KALVO LOGISTICS"},
                         {"S", "247 GONGHANG-DAERO GANGSEO-GU SEOUL"},
                         {"V", "157712"},
                         {"X", "0226601100"},
                         {"Y", "Amy Wong"},
                         {"Z", "55 Harvard Ave Allston MA"},
                         {"AC", "02134"},
                         {"AD", "us"},
                         {"AE", "617-555-0199"},
                         {"AZ", "40.00"},
                         {"BH", "[US5500033]"}})});

    // The sheet name ends with kToday, not with either pickup day.
    const xlsx::Look look(file);
    EXPECT_EQ(look.sheetNames(), QStringList{"Report_SUIP_EDI_2024-12-15"});
    // A to E 10, F 15, G to K 13, L 15, M to Y 10, Z 17, AA 15, AB to BH 13.
    for (int c = 1; c <= 60; ++c) {
        // The conditional chain walks the column groups from the comment above in order; column 6
        // is F and column 26 is Z, so each single-column group is tested by equality.
        const double width = c <= 5    ? 10
                             : c == 6  ? 15
                             : c <= 11 ? 13
                             : c == 12 ? 15
                             : c <= 25 ? 10
                             : c == 26 ? 17
                             : c == 27 ? 15
                                       : 13;
        EXPECT_EQ(look.columnWidth(1, c), width) << c;
    }
    // The frame spans five rows: the title row plus the four waybills.
    expectFrame(file, QStringLiteral("BH"), 5);
    EXPECT_EQ(look.cell(1, "A1").horizontal, QStringLiteral("center"));
    EXPECT_EQ(look.cell(1, "BH1").horizontal, QStringLiteral("center"));
    // Only the title row is centered; data cells keep no horizontal alignment.
    EXPECT_EQ(look.cell(1, "A2").horizontal, QString());
}

// An empty end date selects nothing, yet both writers still produce a file with titles and frame,
// and each calls its callback once, so noRows ends at 2.
TEST_F(DocumentSheets, NothingSelectedGivesTheUsAndJapaneseHeadingsOnly) {
    const QString us = path("us.XLSX");
    UsImporterEdi::write(
        db(), period(kPicked, QString()), QStringLiteral("US"), settings(), us,
        [this] { ++noRows; }, kToday);
    const QString jp = path("jp.XLSX");
    JpImporterEdi::write(
        db(), period(kPicked, QString()), QStringLiteral("JP"), jp, [this] { ++noRows; }, kToday);
    EXPECT_EQ(noRows, 2);
    expectTitles(us, kUsTitles);
    // An empty Rows here checks that the sheet holds the title row and nothing more.
    expectRows(us, 1, 60, {});
    expectFrame(us, QStringLiteral("BH"), 1);
    expectRows(jp, 1, 28, {});
    expectFrame(jp, QStringLiteral("AB"), 1);
    // The Japanese sheet name has no underscore between SUIP and EDI, unlike the US one; both end
    // with kToday.
    EXPECT_EQ(xlsx::Look(jp).sheetNames(), QStringList{"Report_SUIPEDI_2024-12-15"});
}

TEST_F(DocumentSheets, JpImporterEdi) {
    const QString file = path("jp.XLSX");
    // With the defaults, period() covers the single pickup day, which holds three Japanese
    // waybills.
    JpImporterEdi::write(
        db(), period(), QStringLiteral("JP"), file, [this] { ++noRows; }, kToday);
    // Rows were found, so the callback must not have run.
    EXPECT_EQ(noRows, 0);
    expectTitles(file, {"NO",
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
                        "ITEM NO"});
    // The blank in E is the full-width one.
    EXPECT_EQ(WorkbookReader::open(file).readSheet(0).cell(1, 5).text.at(11), QChar(0x3000));
    // The server's date, in English whatever language it speaks.
    const char* const months[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                  "MAY",       "JUNE",     "JULY",     "AUGUST",
                                  "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
    // The expected D is built from the clock rather than kToday, as the comment above says; day 5
    // of month 12, for example, becomes 05-DECEMBER, the same form DayMonth gives.
    const QDate now = QDate::currentDate();
    // A field width of 2 with the fill '0' pads single-digit days, and months[now.month() - 1]
    // turns the one-based month into an array index.
    const QString date = QStringLiteral("%1-%2")
                             .arg(now.day(), 2, 10, QLatin1Char('0'))
                             .arg(QLatin1String(months[now.month() - 1]));
    // A is the running row number from 1, C is the flight on every row, and columns B, L, N, U, V,
    // X and Y are expected blank on all three rows.
    expectRows(file, 1, 28,
               {// The first line with each value: counted pieces 3 + 2, the HS code cut to 6.
                {{"A", "1"},
                 {"C", "JL090"},
                 {"D", date},
                 {"E", "JX2412050055JP"},
                 {"F", "1"},
                 {"G", "0.75"},
                 {"H", "5"},
                 {"I", "Lip tint"},
                 {"J", "Plastic"},
                 {"K", "Sato Hana"},
                 {"M", "1-1 Kita 1-jo Chuo-ku Sapporo"},
                 {"O'", "0112223333"},
                 {"P", "(주)한빛무역"},
                 {"Q", "서울 영등포구 선유로 70"},
                 {"R", "JPY"},
                 {"S", "4,500.00"},
                 {"T", "KOREA"},
                 {"W'", "0600001"},
                 {"Z", "330499"},
                 {"AA", "한빛 주문서"},
                 {"AB'", "0123-A"}},
                // No lines: the pieces of the waybill alone.
                {{"A", "2"},
                 {"C", "JL090"},
                 {"D", date},
                 {"E", "JX2412050066JP"},
                 {"F", "1"},
                 {"G", "0.20"},
                 {"H", "2"},
                 {"K", "Ito Ken"},
                 {"M", "2-1 Jingumae Shibuya-ku Tokyo"},
                 {"O'", "0355550101"},
                 {"P", "누리패션"},
                 {"Q", "서울 강남구 테헤란로 212 5층"},
                 {"R", "JPY"},
                 {"S", "3,000.00"},
                 {"W'", "1500001"}},
                // A short HS code stays whole.
                {{"A", "3"},
                 {"C", "JL090"},
                 {"D", date},
                 {"E", "JX2412050077JP"},
                 {"F", "1"},
                 {"G", "0.40"},
                 {"H", "1"},
                 {"I", "Toy car"},
                 {"J", "Metal"},
                 {"K", "Mori Aya"},
                 {"M", "3-1 Umeda Kita-ku Osaka"},
                 {"O'", "0666660202"},
                 {"P", "누리패션"},
                 {"Q", "서울 강남구 테헤란로 212 5층"},
                 {"R", "JPY"},
                 {"S", "1,500.00"},
                 {"T", "KOREA"},
                 {"W'", "5300001"},
                 {"Z", "9503"}}});
    const xlsx::Look look(file);
    // The sheet name ends with kToday as on the US sheet.
    EXPECT_EQ(look.sheetNames(), QStringList{"Report_SUIPEDI_2024-12-15"});
    // A to E 10, F 15, G to K 13, L 15, M to Y 10, Z 17, AA and AB 15.
    for (int c = 1; c <= 28; ++c) {
        // Up to Z the widths follow the US groups; the last two columns, AA and AB, are 15.
        const double width = c <= 5    ? 10
                             : c == 6  ? 15
                             : c <= 11 ? 13
                             : c == 12 ? 15
                             : c <= 25 ? 10
                             : c == 26 ? 17
                                       : 15;
        EXPECT_EQ(look.columnWidth(1, c), width) << c;
    }
    // Four rows framed: the title row plus the three waybills; E1, with the full-width blank in
    // its title, is checked to be centered.
    expectFrame(file, QStringLiteral("AB"), 4);
    EXPECT_EQ(look.cell(1, "E1").horizontal, QStringLiteral("center"));
}

// The write returns whether it produced the file; the two pickup days give four rows, one per
// waybill even where a waybill has two boxes.
TEST_F(DocumentSheets, ShipmentInformation) {
    const QString file = path("out.XLSX");
    // ASSERT stops the test here if no file was written, since every check below reads it back.
    ASSERT_TRUE(
        ShipmentInfo::write(db(), period(kPicked, kNextDay), QStringLiteral("US"), file, kToday));
    expectTitles(
        file, {"행번",       "접수일자",     "등록일자",       "서비스구분",   "서비스구분명",
               "국가명",     "실중량",       "실운임",         "거래처",       "주문번호",
               "연결송장",   "현지송장번호", "마스터번호",     "수화인",       "수화인우편번호",
               "수화인주소", "수화인전화",   "수화인휴대폰",   "신고용상품명", "수량",
               "내품단가",   "송화인",       "송화인우편번호", "송화인주소",   "송화인전화번호"});
    expectRows(file, 1, 25,
               {// Two boxes: one row with the lower box.
                {{"A", "1"},
                 {"B", "20241204"},
                 {"C", "20241205"},
                 {"D", "04"},
                 {"E", "EMS"},
                 {"F", "미국"},
                 {"G", "2.50"},
                 {"H", "12,500"},
                 {"I", "(주)한빛무역"},
                 {"J", "HB-241204-001"},
                 {"K", "JX2412050011US"},
                 {"M", "MP20241205-01-B01"},
                 {"N", "Maria Cruz"},
                 {"O", "96910"},
                 {"P", "173 Aspinall Ave Agana GU"},
                 {"Q", "671-477-1234"},
                 {"R", "671-888-0001"},
                 {"S", "T-shirt, cotton"},
                 {"T", "1,234"},
                 {"U", "1,235"},
                 {"V", "(주)한빛무역"},
                 {"W", "07282"},
                 {"X", "서울 영등포구 선유로 70"},
                 {"Y", "0226314500"}},
                // The master number typed on the waybill; a leading zero in L.
                {{"A", "2"},
                 {"B", "20241204"},
                 {"C", "20241205"},
                 {"D", "04"},
                 {"E", "EMS"},
                 {"F", "미국"},
                 {"G", "0.12"},
                 {"H", "8,900"},
                 {"I", "(주)한빛무역"},
                 {"J", "HB-241204-002"},
                 {"K", "JX2412050022US"},
                 {"L", "0094001122"},
                 {"M", "RV-7781"},
                 {"N", "John Baker"},
                 {"O", "97301"},
                 {"P", "12 Salemwood Rd Salem OR"},
                 {"Q", "503-555-0134"},
                 {"S", "Lip tint"},
                 {"T", "1"},
                 {"U", "7"},
                 {"V", "(주)한빛무역"},
                 {"W", "07282"},
                 {"X", "서울 영등포구 선유로 70"},
                 {"Y", "0226314500"}},
                // One box.
                {{"A", "3"},
                 {"B", "20241204"},
                 {"C", "20241205"},
                 {"D", "06"},
                 {"E", "K-Packet"},
                 {"F", "미국"},
                 {"G", "0.30"},
                 {"H", "7,600"},
                 {"I", "누리패션"},
                 {"J", "NR20241204-02"},
                 {"K", "JX2412050044US"},
                 {"M", "MP20241205-02-B03"},
                 {"N", "Peter Moore"},
                 {"O", "10001 "},
                 {"P", "350 5th Ave New York NY"},
                 {"Q", "212-555-0100"},
                 {"T", "1"},
                 {"U", "35"},
                 {"V", "누리패션"},
                 {"W", "06232"},
                 {"X", "서울 강남구 테헤란로 212 5층"},
                 {"Y", "025551212"}},
                // No box: no master number; leading zeros in K and W. Picked up a day later.
                {{"A", "4"},
                 {"B", "20241204"},
                 {"C", "20241206"},
                 {"D", "06"},
                 {"E", "K-Packet"},
                 {"F", "미국"},
                 {"G", "0.50"},
                 {"H", "9,800"},
                 {"I", "누리패션"},
                 {"J", "NR20241204-01"},
                 {"K", "02412050033US"},
                 {"L", "US5500033"},
                 {"N", "Amy Wong"},
                 {"O", "02134"},
                 {"P", "55 Harvard Ave Allston MA"},
                 {"Q", "617-555-0199"},
                 {"T", "2"},
                 {"U", "40"},
                 {"V", "누리패션"},
                 {"W", "06232"},
                 {"X", "서울 강남구 테헤란로 212 5층"},
                 {"Y", "025551212"}}});

    const xlsx::Look look(file);
    // The data sheet comes first and an empty Sheet1 second; Look counts sheets from 1, so the
    // data sheet is the active one, while the reader counts from 0, so readSheet(1) is the empty
    // Sheet1.
    EXPECT_EQ(look.sheetNames(), (QStringList{"Create_outdata2024-12-15", "Sheet1"}));
    EXPECT_EQ(look.activeSheet(), 1);
    EXPECT_EQ(WorkbookReader::open(file).readSheet(1).rows(), 0);
    for (int c = 1; c <= 25; ++c)
        EXPECT_EQ(look.columnWidth(1, c), 14) << c;
    // Only the title row has a set height; row 2 keeps the default, which Look reports as nullopt.
    EXPECT_EQ(look.rowHeight(1, 1), 20);
    EXPECT_EQ(look.rowHeight(1, 2), std::nullopt);
    expectFrame(file, QStringLiteral("Y"), 5);
    // Titles and data are all left-aligned; the sample takes both title corners, two data cells
    // and the last corner Y5.
    for (const char* ref : {"A1", "Y1", "K2", "G3", "Y5"})
        EXPECT_EQ(look.cell(1, ref).horizontal, QStringLiteral("left")) << ref;
    // The text format on K, L and O only, and not on the titles.
    for (const char* ref : {"K2", "L3", "O5"})
        EXPECT_TRUE(look.cell(1, ref).numberFormat == u"@" ||
                    look.cell(1, ref).numberFormat == u"49")
            << ref;
    // Either the format code @ or the built-in format id 49 marks text in the loop above; other
    // data columns and the K title take the format 0, so the text format stays on the data cells
    // of K, L and O.
    for (const char* ref : {"K1", "W2", "J2", "M3"})
        EXPECT_EQ(look.cell(1, ref).numberFormat, QStringLiteral("0")) << ref;
}

// With nothing selected ShipmentInfo returns false and, unlike the two EDI writers, creates no
// file at all, not even one with titles.
TEST_F(DocumentSheets, ShipmentInformationWithoutRowsWritesNothing) {
    const QString file = path("out.XLSX");
    EXPECT_FALSE(
        ShipmentInfo::write(db(), period(kPicked, QString()), QStringLiteral("US"), file, kToday));
    EXPECT_FALSE(QFile::exists(file));
}

// The connection points at a local port where no server is expected, so each writer's query fails
// and throws; one shared path is checked only after all three calls to show that none of them left
// a file.
TEST_F(DocumentSheets, AFailedQueryWritesNoFile) {
    RemoteConnection broken;
    broken.setServerUri(QStringLiteral("http://127.0.0.1:9/Velmorant/Server1"));
    // The timeouts bound how long each failing call waits before it throws.
    broken.setTimeouts(2, 2);
    const QString file = path("none.XLSX");
    EXPECT_ANY_THROW(
        UsImporterEdi::write(broken, period(), QStringLiteral("US"), settings(), file, {}, kToday));
    EXPECT_ANY_THROW(
        JpImporterEdi::write(broken, period(), QStringLiteral("JP"), file, {}, kToday));
    EXPECT_ANY_THROW(ShipmentInfo::write(broken, period(), QStringLiteral("US"), file, kToday));
    EXPECT_FALSE(QFile::exists(file));
}

// RemoveCityFromAddress cuts every whole-word, case-sensitive occurrence of the ZIP's first city
// and keeps everything around it, blanks included; "12 Main St Salem OR" with 97301 becomes "12
// Main St  OR" with two blanks.
TEST(CityRemoval, OnlyWholeWordsOfTheZipsFirstCity) {
    ZipTable zips;
    zips.add(QStringLiteral("97301"), QStringLiteral("Salem"), QStringLiteral("OR"));
    zips.add(QStringLiteral("96910"), QStringLiteral("Agana"), QStringLiteral("GU"));
    // A second city under the same ZIP is kept in the table, but only the first one added is used,
    // as the Agana and Hagatna case shows.
    zips.add(QStringLiteral("96910"), QStringLiteral("Hagatna"), QStringLiteral("GU"));
    // A ZIP with an empty city leaves the address as it is instead of matching an empty word.
    zips.add(QStringLiteral("00000"), QString(), QStringLiteral("XX"));
    const struct {
        const char *address, *zip, *expected;
    } cases[] = {
        {"12 Main St Salem OR", "97301", "12 Main St  OR"},
        {"12 Main St SALEM OR", "97301", "12 Main St SALEM OR"},  // another letter case
        {"Salem 12 Main St, Salem", "97301", " 12 Main St, "},    // twice
        {"12 Salemwood Rd", "97301", "12 Salemwood Rd"},          // inside a word
        {"12 NorthSalem Rd", "97301", "12 NorthSalem Rd"},        // the end of a word
        {"Salem2 Rd", "97301", "Salem2 Rd"},                      // a digit binds too
        {"(Salem)-OR", "97301", "()-OR"},                         // punctuation stays
        {"Salem", "97301", ""},                                   // the whole text
        {"12 Main St Salem OR", "97301 ", "12 Main St Salem OR"}, // a trailing blank
        {"12 Main St Salem OR", "97302", "12 Main St Salem OR"},  // an unknown ZIP
        {"1 Agana Rd Hagatna", "96910", "1  Rd Hagatna"},         // the first city only
        {"1 Main St", "00000", "1 Main St"},                      // an empty city
        {"", "97301", ""},
    };
    // Letters and digits both bind to a word, so Salemwood, NorthSalem and Salem2 are left whole,
    // while blanks, commas, parentheses and dashes end a word and stay in place.
    for (const auto& c : cases)
        EXPECT_EQ(
            RemoveCityFromAddress(QString::fromUtf8(c.address), QString::fromUtf8(c.zip), zips),
            QString::fromUtf8(c.expected))
            << c.address << " / " << c.zip;
    // find matches the ZIP text exactly and returns the first entry added for it; a trailing blank
    // finds nothing, which is why the padded ZIP leaves the address untouched.
    ASSERT_NE(zips.find(QStringLiteral("96910")), nullptr);
    EXPECT_EQ(zips.find(QStringLiteral("96910"))->city, QStringLiteral("Agana"));
    EXPECT_EQ(zips.find(QStringLiteral("96910 ")), nullptr);
}

// DayMonth gives a two-digit day, a dash and the month in English capitals whatever the locale; an
// invalid date gives an empty text.
TEST(JpDate, DayAndEnglishMonth) {
    EXPECT_EQ(JpImporterEdi::DayMonth(QDate(2024, 12, 5)), QStringLiteral("05-DECEMBER"));
    EXPECT_EQ(JpImporterEdi::DayMonth(QDate(2025, 5, 31)), QStringLiteral("31-MAY"));
    EXPECT_EQ(JpImporterEdi::DayMonth(QDate()), QString());
}

} // namespace
