// Shipment creation from the intake grid against the real data server: bundles and single
// parcels, the numbers they reserve and store, the values of the shipment and item-line columns,
// the write-back into the open-market sheet, and batches that fail late (a failing insert, the
// main connection's session closed) leaving nothing behind but the numbers they reserved.
// Test customers begin with "ZC"; their rows, batch numbers and titles are removed after.

#include "intake/ShipmentCreation.h"
#include "intake/OpenMarketSheet.h"
#include "intake/ShipmentRows.h"
#include "platform/DataError.h"
#include "shell/rules/TextRoutines.h"
#include "shell/rules/WaybillNumbers.h"
#include "tests/intake/IntakeRulesSupport.h"
#include "tests/support/NumberBlockScope.h"
#include "tests/support/TcpRelay.h"
#include "tests/support/TestEnv.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Each test starts from Creation::SetUp, which removes every ZC row and then seeds the customer
// master row and a country row. The test fills the fixture's IntakeGrid through fill(), with one
// column per TargetField in list order. run() then drives ShipmentCreation over db(), recording
// every notice and checking that none came while a transaction was open. The tests read the stored
// L111 shipments and L109 lines back with plain SQL, with each row's columns joined by '|', and
// read the serials drawn from J110 through BlockScope::current. The beforeInsert hook and db()'s
// statement observer let the late-failure tests break or watch a batch in the middle of its run.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using TF = TargetField;
using WaybillNumbers::FormatWaybillNumber;

// The receipt date of every batch; batchOfDay looks up the day's batch number in J112 by this
// date.
const QString kDay = QStringLiteral("20261130");
// Begins with "ZC" so the pattern deletes in removeTestRows take this customer's rows with the
// rest.
const QString kCus = QStringLiteral("ZC1");
// SetUp maps this country to the prefix 'RX' in R001_BA; NumberForms expects a service-6 parcel to
// this country to carry that prefix before its postal number, and a "JN" own number ending in the
// country.
const QString kKPacketCountry = QStringLiteral("QZ");

// Only the first row of the result is kept, and an empty result gives an empty QString, so a
// count, a number or a missing batch all compare as text.
QString value(const QString& sql, const QList<SqlValue>& params = {}) {
    const QStringList r = rows(sql, params);
    return r.isEmpty() ? QString() : r.front();
}

// The grid of a layout that maps the fields, one row per entry (values in field order), COLROW
// numbered from 1 unless given.
void fill(IntakeGrid& grid, const QList<TF>& fields, const QList<QStringList>& rows,
          const QList<int>& numbers = {}) {
    // Match column c is built from fields[c], so column order follows the field list and each row
    // literal lists its values in that same order.
    QList<IntakeMatchColumn> cols;
    for (TF f : fields)
        cols.append({TargetFields::name(f), TargetFields::title(f)});
    grid.setMatchColumns(cols);
    // The row count is set before any row number or cell is written; a row shorter than the field
    // list leaves its last fields empty, because QStringList::value returns an empty string past
    // the end.
    grid.setRows(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // When numbers is given it needs one entry per row;
        // LinesAreNumberedByRowNumbersComparedAsText passes {9, 10} for two rows.
        grid.setRowNumber(GridRow{r}, RowNumber{numbers.isEmpty() ? r + 1 : numbers[r]});
        for (int c = 0; c < fields.size(); ++c)
            grid.setField(GridRow{r}, fields[c], rows[r].value(c));
    }
}

// The number blocks the batches draw from, put back as they were afterwards.
class BlockScope : public CreationNumberBlocks {
public:
    // A fixture member, so one scope is made for each test and lives across every run() of that
    // test; serials therefore keep counting between the cases of a loop.
    BlockScope() : CreationNumberBlocks(db()) {}

    // The last serial handed out of the series' active block.
    static int current(const char* series) {
        // An empty result, for example when no active row is left for the series, reads as 0.
        // Tests mostly compare the value before and after a run to count the serials drawn.
        return value(QStringLiteral("select CURNUM from J110 where TAKCDE = ? and USECHK = 'Y'"),
                     {QString::fromLatin1(series)})
            .toInt();
    }
};

// The own number of a serial of the test block.
QString own(const char* prefix, int serial, const char* country) {
    // The prefix and country are pasted around the test block's formatted serial, so own("JC",
    // 123, "US") is the number expected for the first own number drawn to a US parcel.
    return QLatin1String(prefix) + FormatWaybillNumber("SB", 1, serial) + QLatin1String(country);
}

class Creation : public ::testing::Test {
protected:
    // removeTestRows runs first, so rows left by a failed earlier test cannot clash with the
    // seeded customer. The seeded CTCBAE 'N' means the customer does not supply numbers unless a
    // test sets it; CUSTEL, CUSZIP and PIKAMT feed the telephone, refusal and collect-charge
    // tests.
    void SetUp() override {
        removeTestRows();
        exec(QStringLiteral("insert into L003 (CUSCDE, CUSNME, CUSZIP, CUSTEL, CUSADD, CUSAD1, "
                            "CUSCTY, CTCBAE, CUSDAN, PIKAMT) values (?, '시험상사', '04520', "
                            "'02-123-4567', '서울시 중구', '세종대로 1', 'SEOUL', 'N', 1500.50, "
                            "3000)"),
             {kCus});
        exec(QStringLiteral("insert into R001_BA (GUKGAA, CHKP14) values (?, 'RX')"),
             {kKPacketCountry});
    }
    // beforeInsert is emptied so no injected failure remains set while the rows are cleaned up.
    void TearDown() override {
        beforeInsert = {};
        removeTestRows();
    }
    // The lines are deleted first because they are found through their shipments' DUNCDE; deleting
    // L111 first would leave the lines with nothing to match.
    static void clearShipments() {
        exec(QStringLiteral("delete from L109 where DUNCDE in (select DUNCDE from L111 where "
                            "CUSCDE = ?)"),
             {kCus});
        exec(QStringLiteral("delete from L111 where CUSCDE = ?"), {kCus});
    }
    // Runs in the same order as clearShipments, but for every ZC customer, and then clears the
    // other customer-keyed tables, the seeded country and any refusal triggers.
    static void removeTestRows() {
        exec(QStringLiteral("delete from L109 where DUNCDE in (select DUNCDE from L111 where "
                            "CUSCDE like 'ZC%')"));
        // Lines a broken run may have left of the test block's own numbers.
        exec(QStringLiteral("delete from L109 where DUNCDE like 'J_1%' and DUNCDE not in "
                            "(select DUNCDE from L111)"));
        // L003, the customer master row, is deleted last, after the tables whose rows carry its
        // code.
        for (const char* t : {"L111", "J112", "L008", "L004", "J117", "L003"})
            exec(QStringLiteral("delete from %1 where CUSCDE like 'ZC%'").arg(QLatin1String(t)));
        exec(QStringLiteral("delete from R001_BA where GUKGAA = ?"), {kKPacketCountry});
        // IF EXISTS lets this run when no trigger was made; dropping the triggers here also covers
        // a test that stopped before dropping its own.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS ZC_L111_REFUSE"));
        exec(QStringLiteral("DROP TRIGGER IF EXISTS ZC_L109_REFUSE"));
    }

    // The job reads the fixture's own grid through this pointer and may change it, which the tests
    // check through grid.rows(). opnbat 'N' turns off the write-back into the sheet, and mukfil
    // '1' picks the bundle key. muksrt stays empty, which in
    // BlanksInsideANameDoNotSplitABundleButLetterCaseDoes sorts the rows on their keys, as "0"
    // does.
    ShipmentBatchInput input() {
        ShipmentBatchInput in;
        in.grid = &grid;
        in.customer = kCus;
        in.receiptDate = kDay;
        in.layoutNumber = 7;
        in.layoutName = QStringLiteral("시험양식");
        in.options.opnbat = QStringLiteral("N");
        in.layout.mukfil = QStringLiteral("1");
        return in;
    }
    // Runs a job with every message answered and recorded. No message is up while the batch's
    // transaction is open: it would keep the batch's rows locked while the user reads.
    bool run(const ShipmentBatchInput& in, CreationWay way) {
        // Answers and records every notice; each recorded call notes whether the batch's
        // transaction was open at that moment, which the loop below checks.
        RecordedNotices notices(db());
        UserSession session;
        session.customer = kCus;
        ShipmentCreation job({db(), lock(), session, notices, beforeInsert}, in);
        // Bundles runs wf_BatchJob1; any other way, OneParcel in these tests, runs wf_BatchJob2.
        const bool ok = way == CreationWay::Bundles ? job.wf_BatchJob1() : job.wf_BatchJob2();
        // Both members are overwritten on each run, so in a loop of cases only the latest run's
        // result and messages are checked.
        result = job.result();
        messages = notices.texts();
        for (const NoticeCall& c : notices.calls())
            EXPECT_FALSE(c.inTransaction) << c.text.toStdString();
        return ok;
    }
    // Column values of the customer's shipments, in ADMSER order.
    static QStringList shipments(const QString& columns) {
        return rows(
            QStringLiteral("select %1 from L111 where CUSCDE = ? order by ADMSER").arg(columns),
            {kCus});
    }
    // The lines of one shipment number, in ADMSLN order; a number with no lines gives an empty
    // list.
    static QStringList lines(const QString& duncde, const QString& columns) {
        return rows(
            QStringLiteral("select %1 from L109 where DUNCDE = ? order by ADMSLN").arg(columns),
            {duncde});
    }
    // Only "L109" counts lines, reached through the customer's shipments; any other name,
    // including "L111", counts the shipments.
    static int stored(const char* table) {
        if (QLatin1String(table) == QLatin1String("L109"))
            return value(QStringLiteral("select count(*) from L109 where DUNCDE in (select "
                                        "DUNCDE from L111 where CUSCDE = ?)"),
                         {kCus})
                .toInt();
        return value(QStringLiteral("select count(*) from L111 where CUSCDE = ?"), {kCus}).toInt();
    }
    // Empty until a run has reserved the day's batch number, which is how the refusal tests show
    // they stopped before reserving it.
    static QString batchOfDay() {
        return value(QStringLiteral("select ADMCHH from J112 where CUSCDE = ? and ADDDAT = ?"),
                     {kCus, kDay});
    }
    // The column name is pasted into the SQL text and the value is bound, so only the test's own
    // column literals reach the statement.
    static void setCustomer(const char* column, const QString& v) {
        exec(QStringLiteral("update L003 set %1 = ? where CUSCDE = ?").arg(QLatin1String(column)),
             {v, kCus});
    }

    BlockScope blocks;
    IntakeGrid grid;
    ShipmentBatchResult result;
    QStringList messages;
    // Runs before each shipment's insert of the next job, with its place in the batch.
    std::function<void(int position)> beforeInsert;
};

// The column order of every row literal built on this list: name, first address line, item,
// quantity, amount, service, country.
const QList<TF> kBundleFields = {TF::MEMNME, TF::OWNAD1, TF::ITMLST, TF::ORDQTY,
                                 TF::ORDAMT, TF::SERGBN, TF::GUKGAA};

// With no L004 row the options read as empty; the stored MUKAMT 12.50 comes back as 12.50 through
// toString(2), and layout 8, with no J117 row, gives an empty MUKFIL.
TEST_F(Creation, TheOptionsAndLayoutCreationReads) {
    EXPECT_EQ(LoadCreationOptions(db(), kCus).opnbat, QString()) << "no options row";
    exec(QStringLiteral("insert into L004 (CUSCDE, OPNBAT, SONPRN, CHKBUL, MUKAMT, MUKOPT) values "
                        "(?, 'Y', '1', 'COD,선불X', 12.50, '1')"),
         {kCus});
    exec(QStringLiteral("insert into J117 (CUSCDE, CUSSLN, MUKFIL, MUKSRT) values (?, 7, '3', "
                        "'1')"),
         {kCus});
    const CreationOptions o = LoadCreationOptions(db(), kCus);
    EXPECT_EQ(QStringList({o.opnbat, o.sonprn, o.chkbul, o.mukamt.toString(2), o.mukopt}),
              QStringList({"Y", "1", "COD,선불X", "12.50", "1"}));
    const CreationLayout l = LoadCreationLayout(db(), kCus, 7);
    EXPECT_EQ(QStringList({l.mukfil, l.muksrt}), QStringList({"3", "1"}));
    EXPECT_EQ(LoadCreationLayout(db(), kCus, 8).mukfil, QString());
}

// ---- bundles ----

TEST_F(Creation, ThreeRowsOfOneNameBecomeOneShipmentWithThreeLines) {
    // Traced through the expectations: the quantities 1 + 2 + empty make ORDQTY 3, and the amounts
    // 10 + "$1,000.50" + empty make ORDAMT 1010.50, so the currency sign and the thousands comma
    // are ignored. The item names join with '$'.
    fill(grid, kBundleFields,
         {{"홍길동", "서울 1", "a", "1", "10", "4", "US"},
          {"홍길동", "서울 2", "b", "2", "$1,000.50", "4", "US"},
          {"홍길동", "서울 3", "c", "", "", "4", "US"}});
    ASSERT_TRUE(run(input(), CreationWay::Bundles)) << messages.join('|').toStdString();
    EXPECT_TRUE(messages.isEmpty());
    // The first batch of the day gets number 1, and the label carries that number before its
    // suffix.
    EXPECT_EQ(result.batchNo, "1");
    EXPECT_EQ(result.batchLabel, "1차 ");

    // The first own number of the test block is serial 123, which matches the later check of the
    // block's current serial.
    const QString number = own("JC", 123, "US");
    EXPECT_EQ(shipments("DUNCDE, ORDSER, ORDQTY, ORDAMT, ITMLST, OWNAD1, ADMCHH, ADMSER, ITMCNT, "
                        "CUSSLN, ENTCDE, SERGBN, DAAJNG, PIKCHK, WIPGBN, ITMAMT"),
              QStringList({number + "|0001|3|1010.50|a$b$c|서울 1|1|1|1|7|ZC1|04|USD|1|3|0.00"}));
    EXPECT_EQ(lines(number, "ADMSLN, ORDQTY, ORDAMT, ITMLST, ITMAMT"),
              QStringList({"1|1|10.00|a|10.00", "2|2|1000.50|b|500.00", "3|0|0.00|c|0.00"}));
    // ENTTME is eight digits, a space and a time of day with seconds.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(shipments("ENTTME").value(0))
                    .hasMatch());
    EXPECT_EQ(BlockScope::current("SB"), 123);
    EXPECT_EQ(batchOfDay(), "1");
}

// Names are compared with their blanks removed, so "홍 길동" and "홍길동" form one bundle that keeps the
// first row's name, while letter case still tells "John" from "JOHN".
TEST_F(Creation, BlanksInsideANameDoNotSplitABundleButLetterCaseDoes) {
    fill(grid, kBundleFields,
         {{"홍 길동", "", "a", "1", "1", "1", "JP"},
          {"John", "", "b", "1", "1", "1", "JP"},
          {"홍길동", "", "c", "1", "1", "1", "JP"},
          {"JOHN", "", "d", "1", "1", "1", "JP"}});
    ASSERT_TRUE(run(input(), CreationWay::Bundles));
    // Sorted on the keys: "JOHN", "John", "홍길동".
    EXPECT_EQ(shipments("ITMLST, MEMNME"), QStringList({"d|JOHN", "b|John", "a$c|홍 길동"}));
}

// With muksrt "1" the sheet order is kept and only neighbouring rows of one key join, so A, B, A
// make three shipments; with "0" the rows are sorted first and the two A rows join.
TEST_F(Creation, KeysThatAreNotAdjacentStaySeparateWhenTheSheetOrderIsKept) {
    struct Case {
        const char* muksrt;
        QStringList shipments;
    };
    const Case cases[] = {{"1", {"a", "b", "c"}}, {"0", {"a$c", "b"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muksrt);
        removeTestRows();
        // Each case starts again from a freshly seeded customer; the serials still carry on from
        // the previous case, which is why the count is taken as a difference.
        SetUp();
        const int before = BlockScope::current("SB");
        fill(grid, kBundleFields,
             {{"A", "", "a", "1", "1", "1", "JP"},
              {"B", "", "b", "1", "1", "1", "JP"},
              {"A", "", "c", "1", "1", "1", "JP"}});
        ShipmentBatchInput in = input();
        in.layout.muksrt = QString::fromLatin1(c.muksrt);
        ASSERT_TRUE(run(in, CreationWay::Bundles)) << messages.join('|').toStdString();
        EXPECT_EQ(shipments("ITMLST"), c.shipments);
        // The count of shipments and of own numbers agree with the bundles made.
        EXPECT_EQ(BlockScope::current("SB") - before, c.shipments.size());
    }
}

// With mukfil "9" no key tells the rows apart, so both rows join into one shipment under the first
// row's name.
TEST_F(Creation, AKeyKindOutsideZeroToFourMakesOneShipment) {
    fill(grid, kBundleFields,
         {{"A", "", "a", "1", "1", "1", "JP"}, {"B", "", "b", "1", "1", "1", "JP"}});
    ShipmentBatchInput in = input();
    in.layout.mukfil = QStringLiteral("9");
    ASSERT_TRUE(run(in, CreationWay::Bundles));
    EXPECT_EQ(shipments("ITMLST, MEMNME"), QStringList({"a$b|A"}));
}

// In this bundle case the inbound shipment is filed with ADMCHH 996 and PIKCHK 4. It stores no
// lines and writes no number back into the sheet, yet the day's batch number 1 is still taken, and
// the sheet's old number cell is still emptied.
TEST_F(Creation, AnInboundBundleBatchIsFiledUnder996WithoutLinesOrWriteBack) {
    fill(grid, kBundleFields, {{"A", "", "a", "1", "1", "4", "JP"}});
    OpenMarketSheet mirror;
    mirror.reset(3, 3);
    mirror.setText(1, 2, QStringLiteral("old"));
    ShipmentBatchInput in = input();
    in.delivery = DeliveryKind::Inbound;
    in.options.opnbat = QStringLiteral("Y");
    in.mirror = &mirror;
    in.openMarketNumCol = 3;
    ASSERT_TRUE(run(in, CreationWay::Bundles));
    EXPECT_EQ(shipments("ADMCHH, PIKCHK"), QStringList({"996|4"}));
    EXPECT_EQ(stored("L109"), 0);
    EXPECT_EQ(result.batchNo, "1");
    EXPECT_EQ(mirror.index(1, 2).data().toString(), QString()) << "cleared, never written";

    // One parcel a row files an inbound batch under its number, with its lines.
    removeTestRows();
    // The same input and sheet are reused for the one-parcel run after a fresh seed, so the only
    // thing that changes is the creation way.
    SetUp();
    ASSERT_TRUE(run(in, CreationWay::OneParcel));
    EXPECT_EQ(shipments("ADMCHH, PIKCHK, WIPGBN"), QStringList({"1|4|"}));
    EXPECT_EQ(stored("L109"), 1);
}

// Weights are given in grams and stored in kilograms with three decimals: 1500 g + 250 g gives
// 1.750, 3 g gives 0.003, and an empty cell gives 0.000. The unit amounts come out whole: 10 / 4 =
// 2.5 is stored as 3.00 and 10 / 3 as 3.00.
TEST_F(Creation, WeightsAndUnitAmountsAreExactDecimals) {
    fill(grid, kBundleFields + QList<TF>{TF::WEIGHT, TF::WEIGH2},
         {{"A", "", "a", "4", "10", "1", "JP", "1500", "3"},
          {"A", "", "b", "3", "10", "1", "JP", "250", ""}});
    ASSERT_TRUE(run(input(), CreationWay::Bundles));
    EXPECT_EQ(shipments("WEIGHT, WEIGH2, ORDAMT, ITMAMT"), QStringList({"1.750|0.003|20.00|3.00"}));
    EXPECT_EQ(lines(shipments("DUNCDE").value(0), "WEIGHT, WEIGH2, ITMAMT"),
              QStringList({"1.500|0.003|3.00", "0.250|0.000|3.00"}));
}

TEST_F(Creation, LinesAreNumberedByRowNumbersComparedAsText) {
    fill(grid, kBundleFields,
         {{"A", "", "nine", "1", "1", "1", "JP"}, {"A", "", "ten", "1", "1", "1", "JP"}}, {9, 10});
    ASSERT_TRUE(run(input(), CreationWay::Bundles));
    EXPECT_EQ(shipments("ORDSER, ITMLST"), QStringList({"0010|nine$ten"}));
    EXPECT_EQ(lines(shipments("DUNCDE").value(0), "ADMSLN, ITMLST, ORDSER"),
              QStringList({"1|ten|", "2|nine|"}));
}

// Item names as long as a staged marketplace item (500 characters) are stored whole: on the
// item lines, and on the shipment, where a bundle joins them all.
TEST_F(Creation, ItemNamesAsLongAsStagedItemsAreStoredWhole) {
    // Each name is 499 copies of one letter plus "X", 500 characters. The letters are 가, 나 and 다,
    // so the names are already in sorted order, which the sorted line names are compared against.
    QStringList names;
    for (const char16_t c : {u'가', u'나', u'다'})
        names << QString(499, QChar(c)) + QStringLiteral("X");
    for (CreationWay way : {CreationWay::OneParcel, CreationWay::Bundles}) {
        SCOPED_TRACE(way == CreationWay::Bundles ? "bundles" : "one parcel a row");
        // Only the shipments are cleared between the two ways, so the second way's own numbers
        // follow on from the first's.
        clearShipments();
        QList<QStringList> rows;
        for (const QString& name : names)
            rows << QStringList{"A", "", name, "1", "1", "1", "JP"};
        fill(grid, kBundleFields, rows);
        ASSERT_TRUE(run(input(), way)) << messages.join('|').toStdString();
        const QStringList stored = shipments("ITMLST");
        if (way == CreationWay::OneParcel) {
            EXPECT_EQ(stored, names);
        } else {
            EXPECT_EQ(stored, QStringList{names.join(u'$')});
            // Three 500-character names plus two '$' separators make 1502 characters.
            EXPECT_EQ(stored.value(0).size(), 1502);
        }
        QStringList lineNames;
        for (const QString& duncde : shipments("DUNCDE"))
            lineNames << lines(duncde, "ITMLST");
        // With one parcel a row the lines come from three shipments, so they are sorted before
        // comparing.
        lineNames.sort();
        EXPECT_EQ(lineNames, names);
    }
}

// Address lines as long as their columns join into the one-line addresses whole.
TEST_F(Creation, TheLongestAddressLinesJoinWhole) {
    // cells[0] goes in OWNAD1, the second column of each row, and the other cells follow GUKGAA in
    // field order, ending with the telephone.
    const QList<TF> fields =
        kBundleFields + QList<TF>{TF::OWNAD2, TF::OWNAD3, TF::OWNAD4, TF::OWNAD5,
                                  TF::SNDAD1, TF::SNDAD2, TF::SNDCTY, TF::SNDTEL};
    const QStringList cells = {QString(200, u'a'), QString(200, u'b'), QString(200, u'c'),
                               QString(100, u'd'), QString(50, u'e'),  QString(200, u'f'),
                               QString(200, u'g'), QString(100, u'h')};
    for (CreationWay way : {CreationWay::OneParcel, CreationWay::Bundles}) {
        SCOPED_TRACE(way == CreationWay::Bundles ? "bundles" : "one parcel a row");
        clearShipments();
        fill(grid, fields,
             {QStringList{"A", cells[0], "a", "1", "1", "1", "JP"} + cells.mid(1) +
              QStringList{"0212345678"}});
        ShipmentBatchInput in = input();
        in.options.sonprn = QStringLiteral("1"); // the shipper from the row
        ASSERT_TRUE(run(in, way)) << messages.join('|').toStdString();
        // The five owner lines joined with single spaces make 200 + 200 + 200 + 100 + 50 + 4 = 754
        // characters, and the shipper's two lines and city make 502.
        EXPECT_EQ(shipments("OWNADD"), QStringList{cells.mid(0, 5).join(u' ')});
        EXPECT_EQ(shipments("SNDADD"), QStringList{cells.mid(5).join(u' ')});
    }
}

// ---- numbers and customers ----

TEST_F(Creation, ACustomerSupplyingNumbersReservesOwnNumbersOnlyForRowsWithout) {
    // With CTCBAE 'Y' the number column decides the bundles: rows A and B share ZCN1 and become
    // one shipment, and no own number is drawn. In the second case the lower-case "jp" still ends
    // its own number in "JP", and serial 123 is used because the first case drew none.
    setCustomer("CTCBAE", QStringLiteral("Y"));
    const QList<TF> fields = kBundleFields + QList<TF>{TF::DUNCDE};
    struct Case {
        const char* what;
        QList<QStringList> rows;
        QStringList numbers; // in creation order
        int ownNumbers;
    };
    const QList<Case> cases = {
        {"all supplied",
         {{"A", "", "a", "1", "1", "1", "JP", "ZCN1"},
          {"B", "", "b", "1", "1", "1", "JP", "ZCN1"},
          {"C", "", "c", "1", "1", "1", "JP", "ZCN2"}},
         {"ZCN1", "ZCN2"},
         0},
        {"one empty",
         {{"A", "", "a", "1", "1", "2", "jp", ""}, {"B", "", "b", "1", "1", "1", "JP", "ZCN3"}},
         {own("JR", 123, "JP"), "ZCN3"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = BlockScope::current("SB");
        fill(grid, fields, c.rows);
        clearShipments();
        ASSERT_TRUE(run(input(), CreationWay::Bundles)) << messages.join('|').toStdString();
        EXPECT_EQ(shipments("DUNCDE"), c.numbers);
        EXPECT_EQ(BlockScope::current("SB") - before, c.ownNumbers);
    }
}

// Each job uses the number column differently, as the comments below say.
TEST_F(Creation, ACustomerNotSupplyingNumbersUsesTheColumnAsEachJobDoes) {
    const QList<TF> fields = kBundleFields + QList<TF>{TF::DUNCDE};
    const QList<QStringList> rows = {{"A", "", "a", "1", "1", "1", "JP", "K1"},
                                     {"B", "", "b", "1", "1", "1", "JP", "K1"},
                                     {"C", "", "c", "1", "1", "1", "JP", ""}};
    // With bundles the column is the key only: two bundles, two own numbers.
    fill(grid, fields, rows);
    ASSERT_TRUE(run(input(), CreationWay::Bundles));
    // Rows are sorted on the key, and the empty key sorts before "K1", so row c becomes the first
    // shipment and takes serial 123.
    EXPECT_EQ(shipments("DUNCDE, ITMLST"),
              QStringList({own("JC", 123, "JP") + "|c", own("JC", 124, "JP") + "|a$b"}));

    // One parcel a row stores the row's number and draws own numbers for the others only.
    removeTestRows();
    // The block scope outlives the fresh seed, so the one-parcel run's only own number is serial
    // 125, after the bundles' 123 and 124.
    SetUp();
    fill(grid, fields,
         {{"A", "", "a", "1", "1", "1", "JP", "ZCK1"},
          {"B", "", "b", "1", "1", "1", "JP", ""},
          {"C", "", "c", "1", "1", "1", "JP", "ZCK2"}});
    ASSERT_TRUE(run(input(), CreationWay::OneParcel));
    EXPECT_EQ(shipments("DUNCDE, ORDSER"),
              QStringList({"ZCK1|0001", own("JC", 125, "JP") + "|0002", "ZCK2|0003"}));
    EXPECT_EQ(BlockScope::current("SB"), 125);
}

// The service of each bundle's last row decides its series, and "4" and "04" are the same service.
// Bundles A and B draw from series "04", whose current serial ends at 346, and bundle C takes
// serial 1 of series "05". Bundle A's first row, with service 6, draws nothing.
TEST_F(Creation, PostalNumbersAreReservedPerServiceOfEachBundlesLastRow) {
    // Bundle A ends in EMS although it starts with K-Packet.
    fill(grid, kBundleFields,
         {{"A", "", "a", "1", "1", "6", "US"},
          {"A", "", "b", "1", "1", "4", "US"},
          {"B", "", "c", "1", "1", "04", "US"},
          {"C", "", "d", "1", "1", "5", "US"}});
    ASSERT_TRUE(run(input(), CreationWay::Bundles));
    EXPECT_EQ(BlockScope::current("04"), 346);
    EXPECT_EQ(BlockScope::current("05"), 1);
    EXPECT_EQ(shipments("ITMLST, SERGBN, CHNCDE"),
              QStringList({"a$b|04|EG120003454KR", "c|04|" + FormatWaybillNumber("04", 12, 346),
                           "d|05|" + FormatWaybillNumber("05", 34, 1)}));
}

// Each parcel draws one own number in row order, serials 123 to 125, and the lower-case "us" ends
// its number in "US". The third parcel's postal number is wrapped in the country's 'RX' prefix and
// a "KR" suffix.
TEST_F(Creation, NumberForms) {
    fill(grid, kBundleFields,
         {{"A", "", "a", "1", "1", "05", "us"},
          {"B", "", "b", "1", "1", "04", "US"},
          {"C", "", "c", "1", "1", "6", kKPacketCountry}});
    ASSERT_TRUE(run(input(), CreationWay::OneParcel)) << messages.join('|').toStdString();
    EXPECT_EQ(
        shipments("DUNCDE, CHNCDE, BUNRUU"),
        QStringList({"JR1000001236US|" + FormatWaybillNumber("05", 34, 1) + "|D",
                     own("JC", 124, "US") + "|EG120003454KR|D",
                     own("JN", 125, "QZ") + "|RX" + FormatWaybillNumber("06", 12, 346) + "KR|D"}));
}

TEST_F(Creation, AnEmptyBlockRefusesBeforeAnythingIsStored) {
    // Removes the only source of series "05" numbers, so the one-parcel job refuses at its first
    // draw.
    exec(QStringLiteral("delete from J110 where TAKCDE = '05'"));
    fill(grid, kBundleFields, {{"A", "", "a", "1", "1", "5", "US"}});
    EXPECT_FALSE(run(input(), CreationWay::OneParcel));
    EXPECT_EQ(messages, QStringList({" 송장체번 오류 입니다. 전산팀에 문의해 주세요..."}));
    EXPECT_EQ(stored("L111"), 0);
    EXPECT_EQ(grid.rows(), 1) << "a refusal keeps the rows";
}

// ---- values and fields ----

TEST_F(Creation, ShipperTelephonesAreCheckedWithoutTheirDashes) {
    struct Case {
        const char* tel;
        bool created;
        const char* stored;
    };
    const Case cases[] = {{"02-123-4567", true, "021234567"},
                          {"12-34-56", false, ""},
                          {"12345678901234567890", false, ""},
                          {"1234567890123456789", true, "1234567890123456789"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tel);
        clearShipments();
        setCustomer("CUSTEL", QString::fromLatin1(c.tel));
        fill(grid, kBundleFields, {{"A", "", "a", "1", "1", "1", "JP"}});
        EXPECT_EQ(run(input(), CreationWay::Bundles), c.created);
        EXPECT_EQ(shipments("SNDTEL").value(0), QLatin1String(c.stored));
        if (!c.created) {
            EXPECT_EQ(messages, QStringList({" 다중 거래처에 혹은 거래처 마스터 등록된 전화번호가 "
                                             "유효하지 안습니다. 확인해 주세요  "}));
        }
    }
}

TEST_F(Creation, FreightPaymentKinds) {
    // The list depends on the creation way as well as on the options text, and this bundle list is
    // the one the normalising checks below use.
    const QStringList collect = collectList(QStringLiteral("선불X,COD"), CreationWay::Bundles);
    EXPECT_EQ(collect, QStringList({"선불X", "COD", "착불", "02"}));
    EXPECT_EQ(collectList(QStringLiteral("착불"), CreationWay::Bundles), QStringList({"착불"}));
    EXPECT_EQ(collectList(QStringLiteral("착불"), CreationWay::OneParcel),
              QStringList({"착불", "착불", "02"}));

    fill(grid, {TF::WIPGBN}, {{"1"}, {"cod"}, {"신용"}, {"2"}});
    // A cell found in the collect list, matched regardless of letter case as "cod" shows, becomes
    // "2".
    auto n = [&](int r) { return normalisedWipgbn(grid, GridRow{r}, collect); };
    EXPECT_EQ(QStringList({n(0), n(1), n(2), n(3)}), QStringList({"1", "2", "3", "2"}));

    struct W1 {
        QStringList values;
        int sum;
        int mukamt;
        const char* pikchk;
        const char* expected;
    };
    const W1 w1[] = {
        {{"2"}, 900, 100, "1", "2"},      // one row keeps its value
        {{"1"}, 0, 0, "1", "3"},          // ... but prepaid outbound is "3"
        {{"1"}, 0, 0, "4", "1"},          // inbound keeps "1"
        {{""}, 0, 0, "4", "3"},           // empty becomes "3"
        {{"2", "3"}, 0, 0, "1", "3"},     // any "3"
        {{"2", "2"}, 101, 100, "1", "3"}, // above the bundle amount
        {{"2", "2"}, 100, 100, "1", "2"}, // not above it
        {{"2", "1"}, 100, 0, "4", "1"},   // no bundle amount: the last row's
        {{"", ""}, 100, 0, "1", "3"},     // unmapped
    };
    // The streamed inputs name the failing row of the table.
    for (const W1& c : w1)
        EXPECT_EQ(
            bundleWipgbn(c.values, Decimal{c.sum}, Decimal{c.mukamt}, QLatin1String(c.pikchk)),
            QLatin1String(c.expected))
            << c.values.join(',').toStdString() << " " << c.sum << " " << c.pikchk;

    struct W2 {
        bool mapped;
        const char* cell;
        const char* pikchk;
        const char* expected;
    };
    const W2 w2[] = {{true, "1", "1", "3"},    {true, "1", "4", "1"}, {true, "착불", "1", "2"},
                     {true, "신용", "4", "3"}, {false, "", "1", "3"}, {false, "", "4", ""}};
    for (const W2& c : w2) {
        // An unmapped case maps only MEMNME, so the grid has no WIPGBN column at all.
        fill(grid, c.mapped ? QList<TF>{TF::WIPGBN} : QList<TF>{TF::MEMNME},
             {{QString::fromUtf8(c.cell)}});
        EXPECT_EQ(parcelWipgbn(grid, GridRow{0}, collect, QLatin1String(c.pikchk)),
                  QString::fromUtf8(c.expected))
            << c.cell << " " << c.pikchk;
    }

    // A collect row stores the customer's pickup charge as the unit amount.
    fill(grid, kBundleFields + QList<TF>{TF::WIPGBN},
         {{"A", "", "a", "1", "1", "1", "JP", "착불"}, {"B", "", "b", "1", "1", "1", "JP", "3"}});
    // The collect row stores the seeded PIKAMT 3000 as its unit amount. The other row's 1501.00
    // matches the seeded CUSDAN 1500.50 taken to a whole amount, as unit amounts are elsewhere in
    // this file.
    ASSERT_TRUE(run(input(), CreationWay::OneParcel));
    EXPECT_EQ(shipments("WIPGBN, ITMAMT"), QStringList({"2|3000.00", "3|1501.00"}));
}

// As the expectations show, apostrophes and double quotes are dropped, "?" becomes a space, and
// the line break is removed. The characters 샾 and 딮 become 샵 and 딥, and the zip and currency keep
// only their letters and digits. OWNADD equals OWNAD1 because the second line is empty. The HS
// code's backslash survives on the line.
TEST_F(Creation, AddressesAndTextsAreCleaned) {
    fill(grid,
         kBundleFields + QList<TF>{TF::OWNAD2, TF::OWNZIP, TF::ADMEMO, TF::HSCODE, TF::DAAJNG},
         {{"O'Neil", "샾?1\r\n번지", "it\"em", "1", "1", "1", "JP", "", "12-3 45", "딮 메모",
           "12\\34", "U-S'D"}});
    ASSERT_TRUE(run(input(), CreationWay::OneParcel));
    EXPECT_EQ(shipments("MEMNME, OWNAD1, OWNADD, OWNZIP, ITMLST, ADMEMO, DAAJNG"),
              QStringList({"ONeil|샵 1번지|샵 1번지|12345|item|딥 메모|USD"}));
    EXPECT_EQ(lines(shipments("DUNCDE").value(0), "HSCODE, ITMLST"), QStringList({"12\\34|item"}));
}

// Shipper AA has an empty city and AB has DAEGU. With a city, bundles join the address to it with
// a comma and one parcel a row joins it with a space, and without one nothing is added. The stored
// telephones lose their dashes.
TEST_F(Creation, ShipperTitlesJoinTheirCityOnlyWhenThereIsOne) {
    exec(QStringLiteral("insert into L008 (CUSCDE, SNDCDE, SNDNME, SNDZIP, SNDAD1, SNDAD2, "
                        "SNDCTY, SNDTEL) values (?, 'AA', '지점', '111', '부산시', '해운대', '', "
                        "'051-123-4567'), (?, 'AB', '본점', '222', '대구시', '중구', 'DAEGU', "
                        "'053-123-4567')"),
         {kCus, kCus});
    struct Case {
        const char* code;
        CreationWay way;
        const char* expected;
    };
    const Case cases[] = {
        {"AA", CreationWay::Bundles, "지점|부산시 해운대|0511234567|"},
        {"AA", CreationWay::OneParcel, "지점|부산시 해운대|0511234567|"},
        {"AB", CreationWay::Bundles, "본점|대구시 중구,DAEGU|0531234567|DAEGU"},
        {"AB", CreationWay::OneParcel, "본점|대구시 중구 DAEGU|0531234567|DAEGU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        clearShipments();
        fill(grid, kBundleFields, {{"A", "", "a", "1", "1", "1", "JP"}});
        ShipmentBatchInput in = input();
        in.defaultShipper = false;
        in.shipperCode = QLatin1String(c.code);
        ASSERT_TRUE(run(in, c.way)) << messages.join('|').toStdString();
        EXPECT_EQ(shipments("SNDNME, SNDADD, SNDTEL, SNDCTY"),
                  QStringList({QString::fromUtf8(c.expected)}));
    }
}

TEST_F(Creation, NumbersAreWrittenBackIntoTheOpenMarketSheet) {
    // Mirror row 0 is the header row; rows 1 to 3 are the order rows 1 to 3. Sheet column B
    // holds the service, C the numbers.
    auto mirror = [] {
        auto m = std::make_unique<OpenMarketSheet>();
        m->reset(4, 3);
        const char* services[] = {"서비스", "3", "4", "EMS"};
        for (int r = 0; r < 4; ++r) {
            m->setText(r, 1, QString::fromUtf8(services[r]));
            m->setText(r, 2, QStringLiteral("old"));
        }
        return m;
    };
    struct Case {
        const char* layout;
        CreationWay way;
        QStringList numbers; // column C of rows 1 to 3; "#n" for shipment n's number
    };
    // With the test layout, bundles write back only into the row whose service is "4" and empty
    // the other rows. The mixed-case layout name gets every number with bundles, and the
    // upper-case one gets none with one parcel a row.
    const Case cases[] = {
        {"시험양식", CreationWay::Bundles, {"", "#2", ""}},
        {"Lazada", CreationWay::Bundles, {"#1", "#2", "#3"}},
        {"시험양식", CreationWay::OneParcel, {"#1", "#2", "#3"}},
        {"LAZADA", CreationWay::OneParcel, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + (c.way == CreationWay::Bundles ? " bundles" : ""));
        clearShipments();
        fill(grid, kBundleFields,
             {{"A", "", "a", "1", "1", "1", "JP"},
              {"B", "", "b", "1", "1", "1", "JP"},
              {"C", "", "c", "1", "1", "1", "JP"}});
        const auto m = mirror();
        ShipmentBatchInput in = input();
        in.layoutName = QString::fromUtf8(c.layout);
        in.options.opnbat = QStringLiteral("Y");
        in.mirror = m.get();
        in.openMarketNumCol = 3;
        in.serviceSheetColumn = 2;
        ASSERT_TRUE(run(in, c.way)) << messages.join('|').toStdString();
        const QStringList numbers = shipments("DUNCDE");
        ASSERT_EQ(numbers.size(), 3);
        EXPECT_EQ(m->index(0, 2).data().toString(), "old") << "the header row stays";
        for (int r = 0; r < 3; ++r) {
            QString expected = c.numbers[r];
            // "#n" is resolved to the n-th shipment number in ADMSER order, for example "#2" to
            // numbers[1].
            if (expected.startsWith('#')) expected = numbers[expected.mid(1).toInt() - 1];
            EXPECT_EQ(m->index(r + 1, 2).data().toString(), expected) << "row " << r + 1;
        }
    }
}

// Each case changes one thing in an otherwise valid batch. Every refusal shows exactly one
// message, sets its focus, and leaves createFailed unset, and it comes before any shipment or
// batch number is stored.
TEST_F(Creation, RefusalsStoreNothing) {
    struct Case {
        const char* what;
        std::function<void(ShipmentBatchInput&)> change;
        const char* message;
        CreationFocus focus;
    };
    const QList<Case> cases = {
        {"no rows", [this](ShipmentBatchInput&) { grid.setRows(0); },
         "생성할 데이타가 존재하지 않습니다. 확인하여 주세요.", CreationFocus::Grid},
        {"no shipper title", [](ShipmentBatchInput& in) { in.defaultShipper = false; },
         "다중거래처를 선택하여 주세요. 확인하여 주세요.", CreationFocus::ShipperCode},
        {"rows in error", [](ShipmentBatchInput& in) { in.errorLine = QStringLiteral("2"); },
         "오류데이타가 존재합니다. 확인하여 주세요.", CreationFocus::Grid},
        {"customer without zip", [](ShipmentBatchInput&) { setCustomer("CUSZIP", {}); },
         " 마스터의 송화주 우편번호가 없습니다. 확인해 주세요. ", CreationFocus::None},
        {"bundles without numbers",
         [](ShipmentBatchInput&) { setCustomer("CTCBAE", QStringLiteral("Y")); },
         "업로드할 송장번호가 매칭되지 않았습니다..", CreationFocus::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeTestRows();
        SetUp();
        fill(grid, kBundleFields, {{"A", "", "a", "1", "1", "1", "JP"}});
        ShipmentBatchInput in = input();
        c.change(in);
        EXPECT_FALSE(run(in, CreationWay::Bundles));
        EXPECT_EQ(messages, QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(result.focus, c.focus);
        EXPECT_FALSE(result.createFailed);
        EXPECT_EQ(stored("L111"), 0);
        EXPECT_EQ(batchOfDay(), QString()) << "refused before the batch number";
    }
}

// ---- batches that fail ----

TEST_F(Creation, RowsThatCannotBeStoredFailTheBatch) {
    struct Case {
        const char* what;
        CreationWay way;
        QList<TF> fields;
        QList<QStringList> rows;
    };
    const QList<Case> cases = {
        {"an amount without a quantity",
         CreationWay::Bundles,
         kBundleFields,
         {{"A", "", "a", "1", "1", "1", "JP"}, {"B", "", "b", "0", "5", "1", "JP"}}},
        {"grams that are not whole",
         CreationWay::Bundles,
         kBundleFields + QList<TF>{TF::WEIGHT},
         {{"A", "", "a", "1", "1", "1", "JP", "1.5"}}},
        {"grams that are not whole",
         CreationWay::OneParcel,
         kBundleFields + QList<TF>{TF::WEIGH2},
         {{"A", "", "a", "1", "1", "1", "JP", "10"}, {"B", "", "b", "1", "1", "1", "JP", "2.5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeTestRows();
        SetUp();
        fill(grid, c.fields, c.rows);
        EXPECT_FALSE(run(input(), c.way));
        EXPECT_EQ(stored("L111"), 0);
        if (c.way == CreationWay::Bundles) {
            EXPECT_EQ(messages, QStringList({"작업중 에러 발생..."}));
            EXPECT_TRUE(result.createFailed);
            EXPECT_EQ(grid.rows(), c.rows.size());
        } else {
            EXPECT_TRUE(messages.value(0).startsWith(QStringLiteral("2번째 작업중 에러가")));
            EXPECT_EQ(grid.rows(), c.rows.size()) << "the rows are kept";
        }
    }
}

// Every cell of the grid, row by row.
QStringList cells(const IntakeGrid& grid) {
    QStringList out;
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.columnCount(); ++c)
            row << grid.text(GridRow{r}, c);
        out << row.join(u'|');
    }
    return out;
}

// The database refuses the third parcel: nothing of the batch is stored and the grid stays as
// it was, so the user corrects that row and creates the whole batch again.
TEST_F(Creation, AParcelRefusedByTheDatabaseKeepsTheGridForAnotherAttempt) {
    // The trigger refuses only the row named REFUSED, the third parcel, so the first two parcels
    // have already been sent when the batch fails.
    exec(QStringLiteral("CREATE TRIGGER ZC_L111_REFUSE BEFORE INSERT ON L111 FOR EACH ROW "
                        "IF NEW.CUSCDE = 'ZC1' AND NEW.MEMNME = 'REFUSED' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
    fill(grid, kBundleFields,
         {{"A", "", "a", "1", "1", "1", "JP"},
          {"B", "", "b", "1", "1", "1", "JP"},
          {"REFUSED", "", "c", "1", "1", "1", "JP"},
          {"D", "", "d", "1", "1", "1", "JP"}});
    const QStringList before = cells(grid);
    EXPECT_FALSE(run(input(), CreationWay::OneParcel));
    EXPECT_EQ(messages, QStringList({"3번째 작업중 에러가 발생하였습니다. \r확인하시고 "
                                     "이후자료부터 작업을 진행하여 주세요. "}));
    EXPECT_TRUE(result.rowsKept);
    EXPECT_EQ(cells(grid), before);
    EXPECT_EQ(stored("L111"), 0);

    // After correcting the name the whole batch is created again, and all four rows are stored
    // with ORDSER 0001 to 0004.
    grid.setField(GridRow{2}, TF::MEMNME, QStringLiteral("C"));
    ASSERT_TRUE(run(input(), CreationWay::OneParcel)) << messages.join('|').toStdString();
    EXPECT_EQ(shipments("MEMNME, ORDSER"), QStringList({"A|0001", "B|0002", "C|0003", "D|0004"}));
}

// A few hundred parcels of which a late one fails: by a failing statement, or because the
// main connection's session is closed under the batch.
class LateFailure : public Creation {
protected:
    // Positions count from 1, so parcel 290 is grid row index 289, the one named N289 with item
    // i289.
    static constexpr int kParcels = 300;
    static constexpr int kFailingParcel = 290;

    void fillBatch() {
        QList<QStringList> rows;
        for (int i = 0; i < kParcels; ++i)
            rows << QStringList{QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')),
                                "",
                                QStringLiteral("i%1").arg(i),
                                "1",
                                "1",
                                "1",
                                "JP"};
        fill(grid, kBundleFields, rows);
    }
    // Stray lines are looked for by their own-number pattern and item names, since with no
    // shipments left the count through L111 could not find them. The batch number and all 300
    // serials stay used up.
    void expectNothingStoredButNumbers(int ownBefore) {
        EXPECT_EQ(stored("L111"), 0);
        EXPECT_EQ(value(QStringLiteral("select count(*) from L109 where DUNCDE like 'JC%JP' and "
                                       "ITMLST like 'i%'"))
                      .toInt(),
                  0);
        EXPECT_EQ(batchOfDay(), "1") << "the batch number is not given back";
        EXPECT_EQ(BlockScope::current("SB") - ownBefore, kParcels)
            << "the own numbers are not given back";
    }
};

TEST_F(LateFailure, AFailingInsertLeavesNothingOfTheBatch) {
    for (CreationWay way : {CreationWay::OneParcel, CreationWay::Bundles}) {
        SCOPED_TRACE(way == CreationWay::Bundles ? "bundles" : "one parcel a row");
        removeTestRows();
        SetUp();
        fillBatch();
        const int ownBefore = BlockScope::current("SB");
        // Throws a statement error just before the 290th shipment's insert, after 289 have gone
        // through in the open transaction.
        beforeInsert = [](int position) {
            if (position == kFailingParcel)
                throw DataError(DataError::Kind::Statement, QStringLiteral("injected"));
        };
        EXPECT_FALSE(run(input(), way));
        // Cleared at once so the next way in the loop runs without the injected failure.
        beforeInsert = {};
        if (way == CreationWay::OneParcel) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0], QStringLiteral("290번째 작업중 에러가 발생하였습니다. \r확인하"
                                                  "시고 이후자료부터 작업을 진행하여 주세요. "));
            EXPECT_EQ(grid.rows(), kParcels) << "the rows are kept";
        } else {
            EXPECT_EQ(messages, QStringList({"작업중 에러 발생..."}));
            EXPECT_TRUE(result.createFailed);
            EXPECT_EQ(grid.rows(), kParcels);
        }
        expectNothingStoredButNumbers(ownBefore);
    }
}

TEST_F(LateFailure, AClosedSessionLeavesNothingOfTheBatch) {
    // The relay forwards to the test server's port; a port of 0 means it could not listen.
    TcpRelay relay(TestEnv::port());
    ASSERT_NE(relay.port(), 0);
    for (CreationWay way : {CreationWay::OneParcel, CreationWay::Bundles}) {
        SCOPED_TRACE(way == CreationWay::Bundles ? "bundles" : "one parcel a row");
        removeTestRows();
        SetUp();
        fillBatch();
        const int ownBefore = BlockScope::current("SB");
        // Only db()'s main connection is pointed through the relay, so dropping the relay's
        // connections closes that session alone. The address is restored right after the run.
        db().setServerUri(
            QStringLiteral("http://127.0.0.1:%1/Velmorant/Server1").arg(relay.port()));
        int dropped = -1;
        // Drops every relayed connection at the 290th insert and records how many there were.
        beforeInsert = [&](int position) {
            if (position == kFailingParcel) dropped = relay.dropAll();
        };
        EXPECT_FALSE(run(input(), way));
        beforeInsert = {};
        db().setServerUri(TestEnv::serviceUrl());
        EXPECT_EQ(dropped, 1) << "the main connection went through the relay";
        if (way == CreationWay::OneParcel) {
            EXPECT_TRUE(messages.value(0).startsWith(QStringLiteral("290번째 작업중 에러가")));
            EXPECT_EQ(grid.rows(), kParcels) << "the rows are kept";
        } else {
            EXPECT_EQ(messages, QStringList({"작업중 에러 발생..."}));
            EXPECT_TRUE(result.createFailed);
        }
        expectNothingStoredButNumbers(ownBefore);
    }
}

// The rows go to the server a few hundred in a statement; the database refuses one in the
// middle of a statement after an earlier statement of the batch was stored in the transaction.
TEST_F(LateFailure, ARowRefusedInsideAMultiRowStatementLeavesNothingOfTheBatch) {
    struct Case {
        const char* table;
        const char* refused; // the condition on NEW that refuses the 290th order row
        CreationWay way;
        const char* message;
    };
    const QList<Case> cases = {
        {"L111", "NEW.MEMNME = 'N289'", CreationWay::OneParcel,
         "290번째 작업중 에러가 발생하였습니다. \r확인하시고 이후자료부터 작업을 진행하여 "
         "주세요. "},
        {"L109", "NEW.ITMLST = 'i289'", CreationWay::OneParcel,
         "290번째 작업중 에러가 발생하였습니다. \r확인하시고 이후자료부터 작업을 진행하여 "
         "주세요. "},
        {"L111", "NEW.MEMNME = 'N289'", CreationWay::Bundles, "작업중 에러 발생..."},
        {"L109", "NEW.ITMLST = 'i289'", CreationWay::Bundles, "작업중 에러 발생..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + (c.way == CreationWay::Bundles ? " bundles" : " one"));
        removeTestRows();
        SetUp();
        // The trigger text pastes in the case's table and its condition on NEW, so one case
        // refuses an L111 row and the next an L109 row.
        exec(QStringLiteral("CREATE TRIGGER ZC_%1_REFUSE BEFORE INSERT ON %1 FOR EACH ROW IF %2 "
                            "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
                 .arg(QLatin1String(c.table), QLatin1String(c.refused)));
        fillBatch();
        const int ownBefore = BlockScope::current("SB");
        // Keeps the most rows any single insert into the table stored before the refusal, which
        // shows that earlier multi-row statements had already gone through.
        qint64 largest = 0; // the most rows one insert of the table stored
        db().setObserver([&](const QString& sql, const ExecResult& r) {
            if (sql.startsWith(QLatin1String("insert into ") + QLatin1String(c.table)))
                largest = std::max(largest, r.rowsAffected);
        });
        EXPECT_FALSE(run(input(), c.way));
        db().setObserver({});
        // Dropped at once so the next case starts without it; removeTestRows would also drop it.
        exec(QStringLiteral("DROP TRIGGER ZC_%1_REFUSE").arg(QLatin1String(c.table)));
        EXPECT_EQ(messages, QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(grid.rows(), kParcels) << "the rows are kept";
        EXPECT_GT(largest, 1) << "an earlier statement of many rows went through";
        expectNothingStoredButNumbers(ownBefore);
    }
}

// The same batch created whole: its rows reach the server in a few statements per table, and
// every one of them is stored.
TEST_F(LateFailure, ABatchGoesInAFewStatementsPerTable) {
    for (CreationWay way : {CreationWay::OneParcel, CreationWay::Bundles}) {
        SCOPED_TRACE(way == CreationWay::Bundles ? "bundles" : "one parcel a row");
        removeTestRows();
        SetUp();
        fillBatch();
        QMap<QString, int> statements, inserted;
        // The table is the third space-separated word of the statement, for example "L111" from
        // "insert into L111 (...".
        db().setObserver([&](const QString& sql, const ExecResult& r) {
            if (!sql.startsWith(QLatin1String("insert into "))) return;
            const QString table = sql.section(u' ', 2, 2);
            ++statements[table];
            inserted[table] += static_cast<int>(r.rowsAffected);
        });
        ASSERT_TRUE(run(input(), way)) << messages.join('|').toStdString();
        db().setObserver({});
        for (const char* table : {"L111", "L109"}) {
            SCOPED_TRACE(table);
            EXPECT_EQ(inserted.value(table), kParcels);
            EXPECT_GE(statements.value(table), 1);
            // With 300 parcels, kParcels / 100 allows at most three insert statements per table.
            EXPECT_LE(statements.value(table), kParcels / 100) << "a few hundred rows a statement";
        }
        EXPECT_EQ(stored("L111"), kParcels);
        EXPECT_EQ(stored("L109"), kParcels);
    }
}

} // namespace
