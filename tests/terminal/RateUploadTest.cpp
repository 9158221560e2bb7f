// The rate workbook upload against the real data server: a table of workbooks with the table's
// rows after each, the columns outside the upload, a server failure deep in the file, and the
// fee lookup over the uploaded tariffs.

#include "terminal/RateUpload.h"
#include "platform/DataError.h"
#include "shell/rules/FeeRules.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/terminal/RateTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Registers the rules environment with gtest for the whole test program; the pointer is kept only
// so the call runs during static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using RateTest::Row;

// A row of a weight and n fees: first, first + 1, ...
Row feeRow(const QString& weight, int n, int first) {
    // For example, feeRow("10001", 3, 5) gives {"10001", "5", "6", "7"}, so a fee read back tells
    // which column it came from.
    Row row{weight};
    for (int i = 0; i < n; ++i)
        row << QString::number(first + i);
    return row;
}

// The text the fee lookup puts in errmsg when no bracket covers the weight.
const QString kNoRate = QStringLiteral("해당 중량값에 대한 요금내역이 없습니다.");

// A refusal as the upload reports it: the reason first, then the cancel sentence.
QString cancelled(const QString& text) {
    return text + QStringLiteral(" 업로드를 취소하였습니다.");
}

// For example, done(2, 1) is the report for two rows saved and one skipped.
QString done(int written, int skipped) {
    return QStringLiteral("완료 되었습니다. (저장 %1행, 건너뛴 행 %2행)").arg(written).arg(skipped);
}

// Each test gets its own temporary directory for workbooks, and the band is cleared before and
// after.
class RateUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        RateTest::removeBandRows();
    }
    void TearDown() override { RateTest::removeBandRows(); }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// Only digits and points count, and the number of points is not checked, so "1.2.3" and "." pass
// while signs, spaces, separators, exponents and empty text fail.
TEST(RateUploadRules, TheFirstCellIsANumberOfDigitsAndPoints) {
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {{"10", true},  {"0.125", true},  {"1.2.3", true}, {"", false},
                 {"  ", false}, {"1,000", false}, {"-1", false},   {"+1", false},
                 {" 1", false}, {"중량", false},  {"1e3", false},  {".", true}};
    for (const auto& c : cases)
        EXPECT_EQ(RateUpload::wf_chk_IsNumeric(QString::fromUtf8(c.text)), c.numeric) << c.text;
}

// Each workbook against the table's rows in the test band afterwards.
TEST_F(RateUploadTest, WorkbooksAndTheRowsTheyLeave) {
    // The surcharge sheet's header: its own titles, the 61 codes from last to first, a note.
    const RateUpload::Layout& r106 = RateUpload::r106Layout();
    // The sheet's own titles stand first, so the surcharge codes do not begin in the first column.
    Row header{QStringLiteral("중량"), QStringLiteral("비고")};
    Row values{QStringLiteral("10001"), QStringLiteral("note")};
    // Codes are written from last to first, and code i gets fee 100 + i. GRYOGM reading 100 and
    // HKYOGM reading 160 show the upload found each column by its heading, not by its position.
    for (int i = int(r106.columns.size()) - 1; i >= 0; --i) {
        header << r106.columns[i].left(2);
        values << QString::number(100 + i);
    }
    header << QStringLiteral("memo");
    values << QStringLiteral("999");
    // "J P" and lowercase "hk" match no code, so JP and HK have no heading and the whole sheet is
    // refused, naming both.
    Row withoutJpHk = header;
    withoutJpHk.replaceInStrings(QStringLiteral("JP"), QStringLiteral("J P"));
    withoutJpHk.replaceInStrings(QStringLiteral("HK"), QStringLiteral("hk"));
    // Index 0 is the weight, so clearing index 5 empties the fifth fee, which the refusal names as
    // FRYOGM.
    Row emptyFee = feeRow(QStringLiteral("10001"), 20, 1);
    emptyFee[5].clear();
    // The quote makes the cell text; "1,000" in the first fee of an EMS row is refused at sheet
    // row 2.
    Row textFee = feeRow(QStringLiteral("10002"), 24, 1);
    textFee[1] = QStringLiteral("'1,000");
    // The same text fee in a premium row, which the premium upload reads as 1000.
    Row textPremium = feeRow(QStringLiteral("10001"), 6, 1);
    textPremium[1] = QStringLiteral("'1,000");
    Row shownPremium = feeRow(QStringLiteral("10001"), 6, 1);
    // A number cell shown with thousands separators; it must read as plain 1000.
    shownPremium[1] = QStringLiteral("#1000");

    // In the first case the title row is skipped and counted, and the fees 10 to 15 read back as
    // 10, 14 and 15 from the 1st, 5th and 6th columns. In the duplicate case 10001.001 rounds to
    // 10001.00 and collides with sheet row 1. In the rounding case 10000.125 is stored as
    // 10000.13, 0.125 as 0.13 and 0.135 as 0.14. In the .xls case the title row and the text
    // weight are both skipped, giving 2.
    const struct Case {
        const char* what;
        const RateUpload::Layout& layout;
        QList<Row> sheet;
        bool xls;
        QString message;
        QStringList columns;
        QStringList rows;
    } cases[] = {
        {"a title row is skipped",
         RateUpload::r103Layout(),
         {{"중량", "1지역", "2지역", "3지역", "4지역", "4.1지역", "5지역"},
          feeRow("10001", 6, 10),
          feeRow("10002.5", 6, 20)},
         false,
         done(2, 1),
         {"01YOGM", "41YOGM", "05YOGM"},
         {"10001.000|10.00|14.00|15.00", "10002.500|20.00|24.00|25.00"}},
        {"the surcharge columns stand in any order among others",
         r106,
         {header, values},
         false,
         done(1, 1),
         {"GRYOGM", "JPYOGM", "HKYOGM"},
         {"10001.000|100.00|142.00|160.00"}},
        {"a country code heading no column refuses the sheet",
         r106,
         {withoutJpHk, values},
         false,
         cancelled(QStringLiteral("엑셀 1행에 국가코드가 없습니다 : JP, HK.")),
         {"GRYOGM"},
         {}},
        {"a fee written as text with a separator is refused",
         RateUpload::r102Layout(),
         {feeRow("10001", 24, 1), textFee},
         false,
         cancelled(QStringLiteral("엑셀 2행 AUYOGM 값이 올바르지 않습니다.")),
         {"AUYOGM"},
         {}},
        {"the premium upload reads such a fee as 1000",
         RateUpload::r103Layout(),
         {textPremium},
         false,
         done(1, 0),
         {"01YOGM", "02YOGM"},
         {"10001.000|1000.00|2.00"}},
        {"an empty fee is refused",
         RateUpload::r104Layout(),
         {{"중량", "호주"}, emptyFee},
         false,
         cancelled(QStringLiteral("엑셀 2행 FRYOGM 값이 올바르지 않습니다.")),
         {"AUYOGM"},
         {}},
        {"a number shown with separators reads plain",
         RateUpload::r103Layout(),
         {shownPremium},
         false,
         done(1, 0),
         {"01YOGM"},
         {"10001.000|1000.00"}},
        {"a weight twice is refused",
         RateUpload::r103Layout(),
         {feeRow("10001", 6, 1), feeRow("10002", 6, 1), feeRow("10001.001", 6, 1)},
         false,
         cancelled(QStringLiteral("엑셀 3행 중량 10001.001 이(가) 엑셀 1행과 중복됩니다.")),
         {"01YOGM"},
         {}},
        {"weights and fees are rounded to two decimals",
         RateUpload::r103Layout(),
         {{"10000.125", "0.125", "0.135", "1", "1", "1", "1"}},
         false,
         done(1, 0),
         {"01YOGM", "02YOGM"},
         {"10000.130|0.13|0.14"}},
        {"an .xls workbook, a text weight skipped and counted",
         RateUpload::r104Layout(),
         {{"중량"}, feeRow("10001", 20, 30), feeRow("'1,000", 20, 1)},
         true,
         done(1, 2),
         {"AUYOGM", "VNYOGM"},
         {"10001.000|30.00|49.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared again for each case, since an earlier case leaves its rows behind.
        RateTest::removeBandRows();
        const QString path = file(c.xls ? QStringLiteral("rates.xls") : QStringLiteral("r.xlsx"));
        if (c.xls)
            RateTest::writeXls(path, c.sheet);
        else
            RateTest::writeXlsx(path, c.sheet);
        // Cases such as the R106 and refusal cases use only this result; the workbook is on disk
        // at path and nothing else reaches the run.
        const RateUpload::Outcome outcome = RateUpload::run(db(), path, c.layout);
        EXPECT_EQ(outcome.message, c.message);
        // written must be true exactly when rows are expected, so every refusal must report
        // nothing written.
        EXPECT_EQ(outcome.written, c.rows.size() > 0);
        // For a refused sheet the expected list is empty: nothing the sheet held may reach the
        // table.
        EXPECT_EQ(RateTest::bandRows(c.layout.table, c.columns), c.rows);
    }
}

TEST_F(RateUploadTest, AFileThatIsNoWorkbookIsRefused) {
    // A plain text file with a workbook's extension; it must be refused by its content, not its
    // name.
    QFile text(file(QStringLiteral("rates.xlsx")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("WEIGHT;AUYOGM\n10001;5\n");
    text.close();
    const RateUpload::Outcome outcome =
        RateUpload::run(db(), text.fileName(), RateUpload::r102Layout());
    EXPECT_EQ(outcome.message,
              QStringLiteral("엑셀 형식(XLSX, XLS) 로 저장된 파일이 아닙니다. 원본 파일을 열어서 "
                             "엑셀형식으로 저장해 주세요."));
    // With no extra columns only WEIGHT is read, which is enough to show that no row was saved.
    EXPECT_TRUE(RateTest::bandRows(QStringLiteral("R102"), {}).isEmpty());
}

// A country added to the code list after the upload's fixed set has a column of its own, which
// the upload does not name: its fees stay as they were.
TEST_F(RateUploadTest, AColumnOutsideTheUploadKeepsItsValues) {
    // A column the R102 layout does not name, defaulting to 0.
    exec(QStringLiteral("ALTER TABLE R102 ADD COLUMN QXYOGM DECIMAL(12,2) NOT NULL DEFAULT 0"));
    // A stored row at 10001 whose QXYOGM holds 777 before the upload.
    exec(QStringLiteral("INSERT INTO R102 (WEIGHT, AUYOGM, QXYOGM) VALUES (10001, 5, 777)"));
    const QString path = file(QStringLiteral("ems.xlsx"));
    // Fees run from 9 and from 50 across 24 columns, so AUYOGM, the first, gets 9 and 50, and
    // 04YOGM, the 24th, gets 32 and 73.
    RateTest::writeXlsx(path, {feeRow("10001", 24, 9), feeRow("10002", 24, 50)});
    const RateUpload::Outcome outcome = RateUpload::run(db(), path, RateUpload::r102Layout());
    const QStringList after = RateTest::bandRows(
        QStringLiteral("R102"),
        {QStringLiteral("AUYOGM"), QStringLiteral("04YOGM"), QStringLiteral("QXYOGM")});
    // The rows are read before the column is dropped, and the drop comes before the checks so the
    // table is restored before anything is judged.
    exec(QStringLiteral("ALTER TABLE R102 DROP COLUMN QXYOGM"));
    EXPECT_EQ(outcome.message, done(2, 0));
    // The stored row takes the new fees yet keeps 777, and the new row at 10002 gets the column
    // default 0.
    EXPECT_EQ(after, (QStringList{"10001.000|9.00|32.00|777.00", "10002.000|50.00|73.00|0.00"}));
}

// The server refuses the 3,000th row: the tariff stays exactly as it was.
TEST_F(RateUploadTest, AServerFailureDeepInTheFileLeavesTheTableAsBefore) {
    // Two rows that must survive the failed upload with these values.
    exec(QStringLiteral("INSERT INTO R106 (WEIGHT, GRYOGM, HKYOGM) VALUES (10001, 1, 2), "
                        "(10002, 3, 4)"));
    const QStringList columns{QStringLiteral("GRYOGM"), QStringLiteral("HKYOGM")};
    const QStringList before = RateTest::bandRows(QStringLiteral("R106"), columns);
    Row header{QStringLiteral("WEIGHT")};
    for (const QString& column : RateUpload::r106Layout().columns)
        header << column.left(2);
    QList<Row> sheet{header};
    // Weights 10001 to 13500, where row r carries fees r to r + 60.
    for (int r = 1; r <= 3500; ++r)
        sheet << feeRow(QString::number(10000 + r), 61, r);
    const QString path = file(QStringLiteral("surcharges.xlsx"));
    RateTest::writeXlsx(path, sheet);
    // Refuses weight 13000, the 3000th data row, so the failure comes after 2999 good rows.
    exec(QStringLiteral("CREATE TRIGGER ZRT_R106_REFUSE BEFORE INSERT ON R106 FOR EACH ROW "
                        "IF NEW.WEIGHT = 13000 THEN SIGNAL SQLSTATE '45000' SET "
                        "MESSAGE_TEXT = 'refused'; END IF"));
    const RateUpload::Outcome outcome = RateUpload::run(db(), path, RateUpload::r106Layout());
    // Dropped right after the run, before the checks, so a failing check cannot leave the trigger
    // on R106.
    exec(QStringLiteral("DROP TRIGGER ZRT_R106_REFUSE"));
    EXPECT_EQ(outcome.message, QStringLiteral("데이타 저장중 에러 발생."));
    EXPECT_FALSE(outcome.written);
    // Equality with the rows read before the upload means the 2999 rows ahead of the refused one
    // are gone and the two seeded rows are untouched.
    EXPECT_EQ(RateTest::bandRows(QStringLiteral("R106"), columns), before);
}

// The fee lookup reads what the upload wrote.
TEST_F(RateUploadTest, TheFeeLookupReadsTheUploadedTariffs) {
    const QString customer = QStringLiteral("ZRT0001");
    exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = ?"), {customer});
    exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, '요금시험')"), {customer});
    // XA and XB are premium-service (05) countries of zones 41 and 4; they are deleted first in
    // case an earlier run left them.
    exec(QStringLiteral("DELETE FROM R019 WHERE GUKGAA IN ('XA', 'XB')"));
    exec(QStringLiteral("INSERT INTO R019 (GUKGAA, SERGBN, GUNYOK) VALUES ('XA', '05', '41'), "
                        "('XB', '05', '4')"));
    // EMS: US is the 19th country; premium: zone 4 is the 4th column, zone 4.1 the 5th.
    const struct {
        const RateUpload::Layout& layout;
        QList<Row> sheet;
    } uploads[] = {
        {RateUpload::r102Layout(), {feeRow("10001", 24, 1000), feeRow("10002", 24, 2000)}},
        {RateUpload::r103Layout(), {feeRow("10001", 6, 400), feeRow("10002", 6, 500)}},
        {RateUpload::r104Layout(), {feeRow("10001", 20, 600)}},
    };
    // Each tariff must be written, or the lookups below would test rows that are not there.
    for (const auto& u : uploads) {
        const QString path = file(u.layout.table + QStringLiteral(".xlsx"));
        RateTest::writeXlsx(path, u.sheet);
        ASSERT_TRUE(RateUpload::run(db(), path, u.layout).written) << u.layout.table.toStdString();
    }
    Row header{QStringLiteral("WEIGHT")}, first{QStringLiteral("10001")},
        second{QStringLiteral("10002")};
    for (const QString& column : RateUpload::r106Layout().columns) {
        header << column.left(2);
        // The US column gets 55 and 66 and every other column 1 and 2, so a surcharge of 55 or 66
        // can only come from US.
        first << (column == QLatin1String("USYOGM") ? QStringLiteral("55") : QStringLiteral("1"));
        second << (column == QLatin1String("USYOGM") ? QStringLiteral("66") : QStringLiteral("2"));
    }
    RateTest::writeXlsx(file(QStringLiteral("R106.xlsx")), {header, first, second});
    ASSERT_TRUE(
        RateUpload::run(db(), file(QStringLiteral("R106.xlsx")), RateUpload::r106Layout()).written);

    // US is the 19th EMS column, so 10001 gives 1000 + 18 = 1018, and 10001.001 falls into the
    // 10002 bracket, 2018. Zone 41 is the 5th premium column (400 + 4 = 404) and zone 4 the 4th,
    // read at 10002 (500 + 3 = 503). JP is the 9th K-Packet column, 600 + 8 = 608. A weight above
    // the largest bracket gives 0 with the message, while a country outside the code list gives 0
    // without one.
    const struct {
        const char* what;
        const char* service;
        const char* country;
        const char* weight;
        qint64 fee;
        qint64 surcharge;
        bool noRateMessage;
    } cases[] = {
        {"on a bound", "04", "US", "10001", 1018, 55, false},
        {"just above a bound", "04", "US", "10001.001", 2018, 66, false},
        {"above the largest", "04", "US", "10002.5", 0, 0, true},
        {"Guam by the US column and surcharge", "04", "GU", "10001", 1018, 55, false},
        {"zone 41 of the premium rates", "05", "XA", "10001", 404, 0, false},
        {"zone 4 of the premium rates", "05", "XB", "10002", 503, 0, false},
        {"K-Packet outside the code list", "06", "XA", "10001", 0, 0, false},
        {"K-Packet to a listed country", "06", "JP", "10001", 608, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FeeRules::FeeDetails details;
        const Decimal fee = FeeRules::feeByCustomer(db(), customer, QString::fromLatin1(c.country),
                                                    QString::fromLatin1(c.weight),
                                                    QString::fromLatin1(c.service), details);
        EXPECT_EQ(fee, Decimal(c.fee));
        // The surcharge is checked only when a fee was found.
        if (c.fee != 0) {
            EXPECT_EQ(details.chuamt, Decimal(c.surcharge));
        }
        EXPECT_EQ(details.errmsg, c.noRateMessage ? kNoRate : QString());
    }
    // The code-list and customer rows are removed here, while the band rows are left for TearDown.
    exec(QStringLiteral("DELETE FROM R019 WHERE GUKGAA IN ('XA', 'XB')"));
    exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = ?"), {customer});
}

} // namespace
