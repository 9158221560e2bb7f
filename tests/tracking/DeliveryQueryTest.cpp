// The statements of the shipment inquiries run against the real data server: the conditions of
// the sender/receiver search, the delivery data conditions, one row per shipment, the fallbacks
// and the daily totals.

#include "tracking/DeliveryQuery.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/TestDb.h"
#include "tests/tracking/DeliveryTestRows.h"
#include "tracking/InquiryPage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The variable exists only so that RulesEnvironment is registered during static initialisation;
// googletest takes ownership of the environment, and maybe_unused silences the warning for a name
// nothing reads.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using namespace DeliveryRows;

// The values of one column of every row the statement gives, sorted unless kept in order.
QStringList column(const QString& sql, const QList<SqlValue>& params, const QString& name,
                   bool sorted = true) {
    // Runs the statement and reads only its first result set. When it returns none, the list comes
    // back empty without any expectation failing.
    const ExecResult r = exec(sql, params);
    QStringList out;
    if (r.resultSets.empty()) return out;
    const ResultSet& rs = r.resultSets.front();
    int c = -1;
    // The loop does not stop at the first match, so if two columns match the name ignoring case,
    // the last one is used.
    for (int i = 0; i < rs.columnCount(); ++i)
        if (rs.columnNames[i].compare(name, Qt::CaseInsensitive) == 0) c = i;
    // A missing column fails the test and reports its name. The list still comes back empty,
    // because the row loop also requires c >= 0.
    EXPECT_GE(c, 0) << name.toStdString();
    for (int row = 0; row < rs.rowCount && c >= 0; ++row)
        out << rs.cell(row, c);
    // Sorting by default makes the comparisons independent of the statement's ORDER BY. Callers
    // that must see duplicates or the real order pass false.
    if (sorted) std::sort(out.begin(), out.end());
    return out;
}

// Rows are cleared both before and after each test, so rows left by an aborted run cannot leak in.
// The two customers and their agencies are inserted fresh every time.
class DeliveryQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        clear();
        addCustomers();
    }
    void TearDown() override { clear(); }
};

TEST(DeliveryRulesTest, LikeValuesAndTheDateRange) {
    // The expected escape character is '!', placed before %, _ and '!' itself: "50%_a!b" becomes
    // "50!%!_a!!b".
    EXPECT_EQ(LikeEscaped(QStringLiteral("50%_a!b")), QStringLiteral("50!%!_a!!b"));
    // The cases expect a reversed range (20240301..20240201) to be accepted. They expect 20231231
    // as a start, a month 13, a seven-digit date and an empty start to be rejected.
    const struct {
        const char* from;
        const char* to;
        bool accepted;
    } ranges[] = {{"20240101", "20240201", true}, {"20231231", "20240201", false},
                  {"20240301", "20240201", true}, {"20241301", "20241301", false},
                  {"20240101", "2024020", false}, {"", "20240201", false}};
    for (const auto& r : ranges)
        EXPECT_EQ(DeliveryRangeAccepted(QString::fromLatin1(r.from), QString::fromLatin1(r.to)),
                  r.accepted)
            << r.from << ".." << r.to;
    // Page offset 10000 is passed through into a MySQL-style "LIMIT offset, count" with 5000 rows
    // per page.
    EXPECT_EQ(InquiryPage(10000), QStringLiteral(" LIMIT 10000, 5000"));
    EXPECT_EQ(DeliveryFields().size(), 49);
}

TEST_F(DeliveryQueryTest, ReceiverSearchConditions) {
    addShipment(QStringLiteral("ZDQ0001"), kCus, QStringLiteral("20240110"),
                {{"MEMNME", "50%할인"}, {"OWNTEL", "010-1234-5678"}, {"ORDCDE", "ZO-1"}});
    addShipment(QStringLiteral("ZDQ0002"), kCus, QStringLiteral("20240111"),
                {{"MEMNME", "50X할인"}, {"MODTEL", "01012-345678"}, {"ORDCDE", "ZO-2"}});
    addShipment(QStringLiteral("ZDQ0003"), kCus, QStringLiteral("20231201"),
                {{"MEMNME", "홍길동"}, {"OWNTEL", "02-999-8888"}, {"ORDCDE", "ZO_3"}});
    addShipment(QStringLiteral("ZDQ0004"), kOtherCus, QStringLiteral("20240112"),
                {{"MEMNME", "홍길순"}, {"OWNTEL", "0101234-5678"}, {"ORDCDE", "ZOX"}});
    // ZDQ0003's item lines carry order ZOX although its own ORDCDE is ZO_3. ZDQ0004's own ORDCDE
    // is ZOX but its line says ZOY. This lets the "ZOX" case show that the order lookup reads
    // L109, not L111.
    exec(QStringLiteral("INSERT INTO L109 (DUNCDE, ADMSLN, ORDCDE) VALUES ('ZDQ0003', 1, 'ZOX'), "
                        "('ZDQ0003', 2, 'ZOX'), ('ZDQ0004', 1, 'ZOY')"));
    const QString jan = QStringLiteral("20240101");
    // As the cases use them, the positional fields of ReceiverSearch are: from date, to date,
    // customer, name, phone, order code and agency.
    const struct {
        const char* what;
        ReceiverSearch search;
        QStringList found;
    } cases[] = {
        {"a phone with dashes finds either number in any dash pattern",
         {jan, "202401", {}, {}, "010-12-345678", {}, {}},
         {"ZDQ0001", "ZDQ0002", "ZDQ0004"}},
        {"the customer narrows",
         {jan, "202401", kCus, {}, "01012345678", {}, {}},
         {"ZDQ0001", "ZDQ0002"}},
        {"a branch sees its agency's customers",
         {jan, "202401", {}, {}, "010", {}, kOtherAgency},
         {"ZDQ0004"}},
        {"a typed % matches itself", {jan, "202401", {}, "50%", {}, {}, {}}, {"ZDQ0001"}},
        {"name and phone must both match",
         {"20231201", "202401", {}, "홍", "0299", {}, {}},
         {"ZDQ0003"}},
        {"name with phone outside the dates finds nothing",
         {jan, "202401", {}, "홍", "0299", {}, {}},
         {}},
        {"a typed _ matches itself in the order prefix",
         {"20231201", "202401", {}, "홍", {}, "ZO_", {}},
         {"ZDQ0003"}},
        {"an order code alone reads item lines without dates, once per line",
         {jan, "20240101", {}, {}, {}, "ZOX", {}},
         {"ZDQ0003", "ZDQ0003"}},
        {"the order lookup is exact", {jan, "202401", {}, {}, {}, "ZO", {}}, {}},
        {"blank fields add no condition",
         {jan, "202401", kCus, "  ", {}, {}, {}},
         {"ZDQ0001", "ZDQ0002"}},
    };
    // Every listed case must count as having a condition before its statement is built and run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ReceiverSearchHasCondition(c.search));
        const InquiryStatement st = BuildReceiverSearch(c.search);
        // The phone case shows dashes are ignored: "010-12-345678", "010-1234-5678",
        // "01012-345678" (MODTEL) and "0101234-5678" all reduce to 01012345678. The order-only
        // case passes "20240101" as its end date and still finds the December shipment, once per
        // item line.
        EXPECT_EQ(column(st.sql, st.params, QStringLiteral("DUNCDE")), c.found);
    }
    // Dates plus a customer, with no name, phone or order, are expected not to count as a search
    // condition.
    EXPECT_FALSE(ReceiverSearchHasCondition({jan, "202401", kCus, {}, {}, {}, {}}));
    // Name "50" matches both 50%할인 and 50X할인. Neither row sets INNEND, so both show 미등록, and both
    // take the customer name inserted by addCustomers.
    const InquiryStatement st = BuildReceiverSearch({jan, "202401", kCus, "50", {}, {}, {}});
    EXPECT_EQ(column(st.sql, st.params, QStringLiteral("INNENDDSC")),
              QStringList({"미등록", "미등록"}));
    EXPECT_EQ(column(st.sql, st.params, QStringLiteral("CUSNME")),
              QStringList({"조회시험", "조회시험"}));
}

TEST_F(DeliveryQueryTest, DeliveryConditionsCountAndListAgree) {
    addShipment(QStringLiteral("ZDQ0001"), kCus, QStringLiteral("20240105"),
                {{"GIPDAT", "20240106"}, {"INNEND", "Y"}, {"REVNUM", "ZM-1"}});
    addShipment(QStringLiteral("ZDQ0002"), kCus, QStringLiteral("20240106"), {{"PIKCHK", "4"}});
    addShipment(QStringLiteral("ZDQ0003"), kCus, QStringLiteral("20240107"),
                {{"INNEND", "N"}, {"SERGBN", "E1"}, {"GUKGAA", "ZZ"}});
    addShipment(QStringLiteral("ZDQ0004"), kOtherCus, QStringLiteral("20240108"),
                {{"GIPDAT", "20240109"}, {"INNEND", "Y"}, {"CUSSLN", 3}});
    // Adds a customer whose code is literally 미등록, which clear() also removes. This lets the
    // unregistered cases tell that customer apart from the INNEND status.
    exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME) VALUES ('미등록', '미등록')"));
    addShipment(QStringLiteral("ZDQ0005"), QStringLiteral("미등록"), QStringLiteral("20240105"));
    // Two bags of one pouch and two gifts: still one row each.
    exec(QStringLiteral("INSERT INTO M010 (DUNCDE, BOXNUM, MSTNUM) VALUES ('ZDQ0004', 'B1', "
                        "'ZM-9'), ('ZDQ0004', 'B2', 'ZM-9'), ('ZDQ0003', 'B1', 'ZM-8')"));
    exec(QStringLiteral("INSERT INTO A112 (DUNCDE, TITLES) VALUES ('ZDQ0004', '양말'), "
                        "('ZDQ0004', '마스크'), ('ZDQ0001', '양말')"));
    // Base filter for January with the chosen date kind. The end date is given as the month
    // "202401".
    auto f = [](DeliveryDateKind kind = DeliveryDateKind::Receipt) {
        DeliveryFilter d;
        d.dateKind = kind;
        d.fromDate = QStringLiteral("20240101");
        d.toDate = QStringLiteral("202401");
        return d;
    };
    struct Case {
        const char* what;
        DeliveryFilter filter;
        DeliveryUse use;
        QStringList found;
    };
    QList<Case> cases;
    // ZDQ0002 is missing here because it is the only row given PIKCHK 4; addShipment writes '1'
    // for every other row. The inbound case below finds only that row.
    cases.append({"receipt dates, outbound",
                  f(),
                  DeliveryUse::Screen,
                  {"ZDQ0001", "ZDQ0003", "ZDQ0004", "ZDQ0005"}});
    // Only ZDQ0001 and ZDQ0004 have a GIPDAT, so only they fall in the registration dates.
    DeliveryFilter d = f(DeliveryDateKind::Registration);
    cases.append({"registration dates", d, DeliveryUse::Screen, {"ZDQ0001", "ZDQ0004"}});
    d = f();
    d.inbound = true;
    cases.append({"inbound", d, DeliveryUse::Screen, {"ZDQ0002"}});
    d = f();
    d.unregistered = true;
    // On screen, only ZDQ0005 has no INNEND at all. ZDQ0003 has 'N' and ZDQ0002 is inbound. The
    // export instead takes INNEND not 'Y' and drops the 미등록 customer, leaving ZDQ0003, unless that
    // customer is chosen explicitly.
    cases.append({"unregistered on screen: INNEND empty", d, DeliveryUse::Screen, {"ZDQ0005"}});
    cases.append(
        {"unregistered in the export: not Y, without 미등록", d, DeliveryUse::Export, {"ZDQ0003"}});
    d.customer = QStringLiteral("미등록");
    cases.append({"the 미등록 customer exported when chosen", d, DeliveryUse::Export, {"ZDQ0005"}});
    d = f();
    d.registered = true;
    cases.append({"registered", d, DeliveryUse::Screen, {"ZDQ0001", "ZDQ0004"}});
    d.unregistered = true;
    // Registered and unregistered together are expected to give no rows, not the union.
    cases.append({"both ticked", d, DeliveryUse::Screen, {}});
    d = f();
    d.master = QStringLiteral("ZM-9");
    d.masterKind = MasterKind::Pouch;
    // ZM-9 sits on two bags of ZDQ0004. The exact match on a single ZDQ0004 proves the M010 join
    // does not duplicate the shipment.
    cases.append({"pouch master through M010", d, DeliveryUse::Screen, {"ZDQ0004"}});
    d.master = QStringLiteral("ZM-1");
    // ZM-1 exists only as ZDQ0001's REVNUM. So the pouch kind finds nothing, and switching to the
    // loading kind finds ZDQ0001.
    cases.append({"pouch master is not REVNUM", d, DeliveryUse::Screen, {}});
    d.masterKind = MasterKind::Loading;
    cases.append({"loading master is REVNUM", d, DeliveryUse::Screen, {"ZDQ0001"}});
    d = f();
    d.agency = kOtherAgency;
    cases.append({"agency", d, DeliveryUse::Screen, {"ZDQ0004"}});
    d = f();
    d.customer = kCus;
    d.service = QStringLiteral("E1");
    d.country = QStringLiteral("ZZ");
    cases.append({"customer, service and country", d, DeliveryUse::Screen, {"ZDQ0003"}});
    d = f();
    // ZDQ0004 is the only row given CUSSLN 3, and the waybill also names it.
    d.layout = QStringLiteral("3");
    d.waybill = QStringLiteral("ZDQ0004");
    cases.append({"layout and waybill", d, DeliveryUse::Screen, {"ZDQ0004"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeliveryStatements s = BuildDeliveryStatements(c.filter, c.use);
        // Other data may share the dates: only the test customers are looked at.
        QStringList found;
        // The list is read unsorted, and test waybills are kept only after filtering, so that
        // sorting compares just these rows.
        for (const QString& w : column(s.list, s.params, QStringLiteral("DUNCDE"), false))
            if (w.startsWith(QStringLiteral("ZDQ"))) found << w;
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found);
        // The count is checked only when a customer or agency narrows the search. Unrelated data
        // on the same dates would otherwise change ALLCNT.
        if (c.filter.customer.isEmpty() && c.filter.agency.isEmpty()) continue;
        // ALLCNT must equal the number of listed shipments. Because ZDQ0004 has two bags and two
        // gifts, this also checks that the count is one per shipment.
        EXPECT_EQ(column(s.count, s.params, QStringLiteral("ALLCNT")),
                  QStringList{QString::number(c.found.size())});
    }
    DeliveryFilter one = f();
    one.agency = kOtherAgency;
    const DeliveryStatements s = BuildDeliveryStatements(one, DeliveryUse::Screen);
    // ZDQ0004's two gifts come back in one cell, joined by a comma, with 마스크 before 양말 although it
    // was inserted after.
    EXPECT_EQ(column(s.list, s.params, QStringLiteral("TITLES")), QStringList{"마스크,양말"});
}

// ZDQ0001 stores zero in WEIGH2, DOOAMT and CHUAM2, and is expected to show WEIGHT 2.500, AIRAMT
// 100.00 and CHUAMT 7.00 instead. ZDQ0002's non-zero values 3.250, 120.00 and 9.00 are shown as
// stored.
TEST_F(DeliveryQueryTest, DetailValuesAndTheirFallbacks) {
    addShipment(QStringLiteral("ZDQ0001"), kCus, QStringLiteral("20240105"),
                {{"WEIGHT", "2.5"},
                 {"WEIGH2", "0"},
                 {"AIRAMT", "100"},
                 {"DOOAMT", "0"},
                 {"CHUAMT", "7"},
                 {"CHUAM2", "0"},
                 {"ORDCDE", "ZO-1"},
                 {"CODAMT", "2"},
                 {"ORDNME", "주문처"}});
    addShipment(QStringLiteral("ZDQ0002"), kCus, QStringLiteral("20240106"),
                {{"WEIGHT", "2.5"},
                 {"WEIGH2", "3.25"},
                 {"AIRAMT", "100"},
                 {"DOOAMT", "120"},
                 {"CHUAMT", "7"},
                 {"CHUAM2", "9"},
                 {"ORDCDE", "ZO-2"}});
    // Goods types are looked up through the order code: ZO-1 → 01 shows 서류, and ZO-2 → 02 shows
    // 택배.
    exec(QStringLiteral("INSERT INTO L135 (DUNCDE, PUMGBN) VALUES ('ZO-1', '01'), ('ZO-2', '02')"));
    // The expected status is Departed, the serial-2 event: neither the first nor the last of the
    // three.
    exec(QStringLiteral("INSERT INTO L117 (DUNCDE, DUNSLN, JNGCDE) VALUES ('ZDQ0001', 1, 'Picked "
                        "Up'), ('ZDQ0001', 2, 'Departed'), ('ZDQ0001', 3, 'Later')"));
    exec(QStringLiteral("INSERT INTO L109 (DUNCDE, ADMSLN, HSCODE) VALUES ('ZDQ0001', 1, '3304'), "
                        "('ZDQ0001', 2, '6109')"));
    DeliveryFilter d;
    d.dateKind = DeliveryDateKind::Receipt;
    d.fromDate = QStringLiteral("20240101");
    d.toDate = QStringLiteral("20240131");
    d.customer = kCus;
    const DeliveryStatements s = BuildDeliveryStatements(d, DeliveryUse::Screen);
    // The list is wrapped as a derived table so that only the columns under test are read. ZDQ0002
    // has no events, item lines or ORDNME, so those cells are expected to be empty.
    const QStringList got =
        rows(QStringLiteral("SELECT DUNCDE, WEIGH2 + 0, DOOAMT + 0, CHUAM2 + 0, PUMNME, JNGCDE, "
                            "HSCODE, ORDNM2, CHKBOX, CUSNME FROM (") +
                 s.list + QStringLiteral(") X"),
             s.params);
    EXPECT_EQ(got.join(u'\n').toStdString(),
              "ZDQ0001|2.500|100.00|7.00|서류|Departed|3304|주문처|N|조회시험\n"
              "ZDQ0002|3.250|120.00|9.00|택배||||N|조회시험");
}

// On the 5th, ZDQ0001 and ZDQ0002 were created and only ZDQ0001 has a GIPDAT, giving 2|1. On the
// 6th, ZDQ0003 gives 1|1. ZDQ0004 belongs to the other customer and is not counted.
TEST_F(DeliveryQueryTest, DailyTotalsCountCreatedAndRegisteredPerDay) {
    addShipment(QStringLiteral("ZDQ0001"), kCus, QStringLiteral("20240105"),
                {{"GIPDAT", "20240106"}});
    addShipment(QStringLiteral("ZDQ0002"), kCus, QStringLiteral("20240105"));
    addShipment(QStringLiteral("ZDQ0003"), kCus, QStringLiteral("20240106"),
                {{"GIPDAT", "20240106"}});
    addShipment(QStringLiteral("ZDQ0004"), kOtherCus, QStringLiteral("20240106"));
    DeliveryFilter d;
    d.dateKind = DeliveryDateKind::Receipt;
    d.fromDate = QStringLiteral("20240101");
    d.toDate = QStringLiteral("20240131");
    d.customer = kCus;
    InquiryStatement st = BuildDailyTotals(d);
    // The receipt-day label is expected to carry the Korean weekday, for example 20240105(금).
    const QString pick = QStringLiteral("SELECT ADDDAT1, ITMCNT, ITMCN1 FROM (%1) X");
    EXPECT_EQ(rows(pick.arg(st.sql), st.params),
              QStringList({"20240105(금)|2|1", "20240106(토)|1|1"}));
    // By registration date, ZDQ0001 and ZDQ0003 share GIPDAT 20240106, so a single day shows 2
    // created and 2 registered.
    d.dateKind = DeliveryDateKind::Registration;
    st = BuildDailyTotals(d);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT GIPDAT, ITMCNT, ITMCN1 FROM (%1) X").arg(st.sql), st.params),
        QStringList({"20240106|2|2"}));
}

} // namespace
