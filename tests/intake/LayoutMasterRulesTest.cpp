// The matching master's statements without its screen: the header list, the matching with its
// companion codes, the option save with its refusals, and the layouts added, deleted and copied;
// a statement that fails half way leaves the layout as it was. Test customers begin with "ZLR".

#include "intake/LayoutMaster.h"
#include "platform/DataError.h"
#include "platform/WorkbookReader.h"
#include "tests/intake/IntakeRulesSupport.h"
#include "tests/support/XlsxFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Registering the environment at static initialisation puts it before every test in the binary;
// gtest owns the environment object, and the returned pointer is kept only so that the call runs.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// kCus is a plain customer (CTCBAE 'N' in SetUp). kOwnBill is stored with CTCBAE 'Y'. kStandard is
// the layout number of the SYS0001 rows that the copy tests insert and cleanup removes.
const QString kCus = QStringLiteral("ZLR0001");
const QString kOwnBill = QStringLiteral("ZLR0002"); // uploads its own waybill numbers
const int kStandard = 96;

// The texts the option save answers with, written out.
const QString kEmsWithBundle =
    QStringLiteral("ems 송장을 매칭할 시에는 묶음처리를 사용할수 없습니다.");
const QString kNoBundleKey = QStringLiteral("묶음 처리 항목을 지정해 주세요.");
const QString kTwoRowWithBundle = QStringLiteral("분할등록을 하려면 묶음 처리를 풀어 주세요.");
const QString kSortRefused = QStringLiteral("송장 자체 업로드시에는 정렬함으로만 지정해야 합니다.");
const QString kSaved = QStringLiteral("완료 하였습니다..");
// Unlike the texts above, this is what dropRefusal answers, not saveOptions.
const QString kNoEmsInBundles = QStringLiteral("묶음처리시에는 ems 송장을 매칭할 수 없습니다.");

// Triggers are dropped before the deletes because ZLR_J119_KEEP refuses deletes of ZLR rows in
// J119, and the delete below would then throw. Only SYS0001 rows of kStandard are removed, so
// other standard layouts stay. It runs in both SetUp and TearDown, so a test that stopped half way
// leaves nothing for the next one.
void cleanup() {
    for (const char* trigger : {"ZLR_J119_REFUSE", "ZLR_J119_KEEP", "ZLR_J117_REFUSE"})
        exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger)));
    for (const char* table : {"J117", "J118", "J119"})
        exec(QStringLiteral("delete from %1 where CUSCDE like 'ZLR%' or (CUSCDE = 'SYS0001' and "
                            "CUSSLN = ?)")
                 .arg(QLatin1String(table)),
             {kStandard});
    exec(QStringLiteral("delete from L003 where CUSCDE like 'ZLR%'"));
}

// Each row comes back as its columns joined by '|', e.g. "1|A|수취인", in serial order.
QStringList headers(const QString& cus, int number) {
    return rows(QStringLiteral("select EXLSER, EXLCDE, EXLNME from J119 where CUSCDE = ? and "
                               "CUSSLN = ? order by EXLSER"),
                {cus, number});
}

// MATCDE sorts as text, so "10-10" comes before "10-9", as the expected lists below are written.
QStringList matching(const QString& cus, int number) {
    return rows(QStringLiteral("select MATCDE, EXLCDE, EXLNME, DELCDE from J118 where CUSCDE = ? "
                               "and CUSSLN = ? order by MATCDE"),
                {cus, number});
}

// Gives the layout's option columns joined by '|' (empty ones as ""), or an empty string when the
// layout row does not exist, since value(0) of an empty list is a null QString.
QString options(const QString& cus, int number) {
    return rows(QStringLiteral("select TYPE01, TYPE02, TYPE03, TYPE04, TYPE05, TYPE07, GUKGAA, "
                               "GUUMSK, MUKGBN, MUKSRT, MUKFIL, TWOROW from J117 where CUSCDE = ? "
                               "and CUSSLN = ?"),
                {cus, number})
        .value(0);
}

// Every header written after the first fails, so a list of two fails at its second row.
void refuseSecondHeader() {
    // The SIGNAL aborts the insert, and the tests expect it to reach them as DataError. Rows with
    // EXLSER 1 still go in, so the failure lands after some work is done, which is what the
    // rollback tests need.
    exec(QStringLiteral("CREATE TRIGGER ZLR_J119_REFUSE BEFORE INSERT ON J119 FOR EACH ROW "
                        "BEGIN IF NEW.CUSCDE LIKE 'ZLR%' AND NEW.EXLSER > 1 THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END"));
}

// Each test gets a fresh fixture, so master and layout are rebuilt on the shared database for
// every test; layout is kCus's number 1, created in SetUp.
class LayoutRules : public ::testing::Test {
protected:
    void SetUp() override {
        cleanup();
        // The two customers differ only in CTCBAE; customerFieldOptions reads it back and the grid
        // statements change by it.
        exec(QStringLiteral("insert into L003 (CUSCDE, CUSNME, CTCBAE) values (?, '시험', 'N'), "
                            "(?, '자체송장', 'Y')"),
             {kCus, kOwnBill});
        exec(QStringLiteral("insert into J117 (CUSCDE, CUSSLN, LAYNME) values (?, 1, '기본'), "
                            "(?, 1, '기본')"),
             {kCus, kOwnBill});
    }
    void TearDown() override { cleanup(); }

    LayoutMaster master{db()};
    const LayoutKey layout{kCus, 1};
};

// A second save replaces the list rather than merging it: the third header of the first save is
// gone, and serials restart at 1 in the order given.
TEST_F(LayoutRules, SavesTheHeaderListWhole) {
    master.saveHeaders(layout, {"이름", "주소", "공란"}, {"A", "B", "C"});
    master.saveHeaders(layout, {"수취인", "전화"}, {"A", "B"});
    EXPECT_EQ(headers(kCus, 1), QStringList({"1|A|수취인", "2|B|전화"}));
    const SqlFragment list = LayoutMaster::headerList(layout);
    // headerList's grid row is CUSCDE|CUSSLN|EXLSER|EXLNME|EXLCDE, so the name comes before the
    // letter, the reverse of the table helper above.
    EXPECT_EQ(resultRows(db().execute(list.text, list.params)),
              QStringList({"ZLR0001|1|1|수취인|A", "ZLR0001|1|2|전화|B"}))
        << "the header grid's rows";
    master.saveHeaders(layout, {}, {});
    EXPECT_TRUE(headers(kCus, 1).isEmpty()) << "an empty sheet empties the list";
}

// The new list fails at its second row; the old single header surviving shows that the delete and
// the inserts commit or roll back together.
TEST_F(LayoutRules, AFailedHeaderSaveLeavesTheOldList) {
    master.saveHeaders(layout, {"이름"}, {"A"});
    refuseSecondHeader();
    EXPECT_THROW(master.saveHeaders(layout, {"수취인", "전화"}, {"A", "B"}), DataError);
    EXPECT_EQ(headers(kCus, 1), QStringList({"1|A|이름"}));
}

TEST_F(LayoutRules, AMatchWritesItsCompanionAndRemovalTheCatalogues) {
    // afterDrop is J118 after matching the field to header "이름" in column B; afterRemoval is what
    // unmatch leaves of the drop's rows.
    struct Case {
        const char* title;
        const char* code;
        QStringList afterDrop;
        QStringList afterRemoval;
    };
    // "10-1" writes only itself. "10-9" also writes "10-10", and "10-16" also writes "10-17", each
    // with the same column and header. Unmatch then removes the dropped code but leaves the
    // companion.
    const Case cases[] = {
        {"수화인명", "10-1", {"10-1|B|이름|"}, {}},
        {"국가코드", "10-9", {"10-10|B|이름|", "10-9|B|이름|"}, {"10-10|B|이름|"}},
        {"주코드", "10-16", {"10-16|B|이름|", "10-17|B|이름|"}, {"10-17|B|이름|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // J118 is emptied per case, so one title's rows cannot satisfy the next case.
        exec(QStringLiteral("delete from J118 where CUSCDE = ?"), {kCus});
        const LayoutField field{QString::fromUtf8(c.code), QString::fromUtf8(c.title), {}};
        master.match(layout, field, QStringLiteral("이름"), QStringLiteral("B"));
        EXPECT_EQ(matching(kCus, 1), c.afterDrop);
        // The catalogue's companions "10-3" and "10-41" go with F5, not those of the drop.
        exec(QStringLiteral("insert into J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE) values "
                            "(?, 1, '10-3', 'X'), (?, 1, '10-41', 'Y')"),
             {kCus, kCus});
        master.unmatch(layout, field);
        QStringList left = c.afterRemoval;
        // Unmatching 국가코드 also takes the catalogue row "10-3", and 주코드 takes "10-41". Every other
        // row stays, shown with empty EXLNME and DELCDE, e.g. "10-3|X||".
        if (field.title != QStringLiteral("국가코드")) left << QStringLiteral("10-3|X||");
        if (field.title != QStringLiteral("주코드")) left << QStringLiteral("10-41|Y||");
        // matching() orders by MATCDE as text, so the built list is sorted the same way before
        // comparing.
        left.sort();
        EXPECT_EQ(matching(kCus, 1), left);
    }
}

// The type columns filled (TYPE02, TYPE03, TYPE04, TYPE05, TYPE07) and the condition they stand
// for; any other mix stands for none.
TEST(LayoutOptionsRead, TheFilledTypeColumnsNameTheUploadCondition) {
    // Worked: TYPE07 alone gives 0, TYPE02 and TYPE05 give 1, adding TYPE03 gives 2, adding TYPE04
    // gives 3. TYPE02, TYPE05 and TYPE07 together give -1, since TYPE07 only counts alone.
    const struct {
        bool t2, t3, t4, t5, t7;
        int condition;
    } cases[] = {
        {false, false, false, false, true, 0},   {true, false, false, true, false, 1},
        {true, true, false, true, false, 2},     {true, true, true, true, false, 3},
        {false, false, false, false, false, -1}, {true, false, false, false, false, -1},
        {true, false, false, true, true, -1},    {false, true, true, true, false, -1},
    };
    // The flags are streamed as 0 and 1 so that a failure names its row.
    for (const auto& c : cases)
        EXPECT_EQ(LayoutMaster::uploadCondition(c.t2, c.t3, c.t4, c.t5, c.t7), c.condition)
            << c.t2 << c.t3 << c.t4 << c.t5 << c.t7;
}

// dropRefusal needs no database: it looks only at the field and the bundling flag, and nullopt
// means the drop may go ahead.
TEST(LayoutDrop, TheEmsNumberIsRefusedOnlyWhileBundling) {
    const LayoutField ems{QStringLiteral("36"), QStringLiteral("EMS송장번호"), {}};
    const LayoutField name{QStringLiteral("10-1"), QStringLiteral("수화인명"), {}};
    EXPECT_EQ(LayoutMaster::dropRefusal(ems, true), kNoEmsInBundles);
    EXPECT_EQ(LayoutMaster::dropRefusal(ems, false), std::nullopt);
    EXPECT_EQ(LayoutMaster::dropRefusal(name, true), std::nullopt);
}

TEST_F(LayoutRules, ADropReplacesTheFieldsOldMatching) {
    const LayoutField field{QStringLiteral("10-1"), QStringLiteral("수화인명"), {}};
    master.match(layout, field, QStringLiteral("이름"), QStringLiteral("A"));
    // saveRowEdit sets DELCDE (the text to remove) to "-" on the existing match.
    master.saveRowEdit(layout, QStringLiteral("10-1"), QStringLiteral("이름"), QStringLiteral("A"),
                       QStringLiteral("-"));
    EXPECT_EQ(matching(kCus, 1), QStringList({"10-1|A|이름|-"}));
    master.match(layout, field, QStringLiteral("받는분"), QStringLiteral("C"));
    // Matching the same field to another header replaces the whole row, so DELCDE set by the row
    // edit is not carried over.
    EXPECT_EQ(matching(kCus, 1), QStringList({"10-1|C|받는분|"})) << "the text to remove goes";
}

// Another customer's header is saved first so the test can show removeAll is limited to one
// customer and number.
TEST_F(LayoutRules, RemoveAllTakesMatchingAndHeadersOfTheLayoutOnly) {
    master.saveHeaders(layout, {"이름"}, {"A"});
    master.saveHeaders({kOwnBill, 1}, {"이름"}, {"A"});
    master.match(layout, {QStringLiteral("10-1"), QStringLiteral("수화인명"), {}},
                 QStringLiteral("이름"), QStringLiteral("A"));
    master.removeAll(layout);
    EXPECT_TRUE(headers(kCus, 1).isEmpty());
    EXPECT_TRUE(matching(kCus, 1).isEmpty());
    EXPECT_EQ(headers(kOwnBill, 1).size(), 1);
    EXPECT_EQ(options(kCus, 1).isEmpty(), false) << "the layout row stays";
}

TEST_F(LayoutRules, RematchReplacesMatchingHeadersAndTheWaybillColumn) {
    master.match(layout, {QStringLiteral("10-5"), QStringLiteral("배송메모"), {}},
                 QStringLiteral("메모"), QStringLiteral("Z"));
    const QList<LayoutField> fields{{QStringLiteral("10-1"), QStringLiteral("수화인명"), {}},
                                    {QStringLiteral("10-2"), QStringLiteral("수화인주소1"), {}}};
    // Per field, the index list points into the header list: 10-1 takes header 1 ("받는분", B) and -1
    // leaves 10-2 unmatched. The waybill index 0 points at header A, which lands in TYPE01. The
    // earlier 10-5 match is cleared.
    master.rematch(layout, fields, {1, -1}, 0, {"송장번호", "받는분"}, {"A", "B"});
    EXPECT_EQ(matching(kCus, 1), QStringList({"10-1|B|받는분|"}));
    EXPECT_EQ(headers(kCus, 1), QStringList({"1|A|송장번호", "2|B|받는분"}));
    EXPECT_TRUE(options(kCus, 1).startsWith(QStringLiteral("A|")));

    // The second rematch fails at its second header, so the matching from the first rematch must
    // stay.
    refuseSecondHeader();
    EXPECT_THROW(master.rematch(layout, fields, {0, -1}, -1, {"이름", "주소"}, {"A", "B"}),
                 DataError);
    EXPECT_EQ(matching(kCus, 1), QStringList({"10-1|B|받는분|"})) << "a failure leaves nothing";
}

TEST_F(LayoutRules, OptionRefusalsWriteNothing) {
    const QList<LayoutField> ems{{QStringLiteral("36"), QStringLiteral("EMS송장번호"), "D"}};
    struct Case {
        const char* name;
        LayoutOptions options;
        QString message;
    };
    // bundleWithEms has a key, so only the EMS column conflicts.
    LayoutOptions bundleWithEms;
    bundleWithEms.fields = ems;
    bundleWithEms.bundle = true;
    bundleWithEms.bundleKey = 1;
    // noKey turns bundling on without choosing a key column.
    LayoutOptions noKey;
    noKey.bundle = true;
    LayoutOptions twoRow;
    twoRow.bundle = true;
    // twoRow has bundling and a key, so only the split-row flag conflicts.
    twoRow.bundleKey = 0;
    twoRow.twoRow = QStringLiteral("Y");
    const Case cases[] = {{"bundle with an EMS column", bundleWithEms, kEmsWithBundle},
                          {"bundle without a key", noKey, kNoBundleKey},
                          {"split rows with a bundle", twoRow, kTwoRowWithBundle}};
    const QString before = options(kCus, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutOptions o = c.options;
        o.waybillColumn = QStringLiteral("Q");
        const LayoutOptionsOutcome out = master.saveOptions(layout, o);
        EXPECT_EQ(out.kind, LayoutOptionsOutcome::Kind::Refused);
        EXPECT_EQ(out.message, c.message);
        // The static optionsRefusal must give the same text that saveOptions answered with, and
        // J117 must equal the row read before the loop.
        EXPECT_EQ(LayoutMaster::optionsRefusal(o), c.message);
        EXPECT_EQ(options(kCus, 1), before);
    }
}

TEST_F(LayoutRules, SavesOptionsByTheUploadCondition) {
    // Two fields share the title 수화인명; the stored rows below take F, the later one, for TYPE02.
    const QList<LayoutField> fields{{"1", "수화인명", "A"},    {"2", "수화인주소1", "B"},
                                    {"3", "수화인주소2", "C"}, {"4", "수화인전화번호", "D"},
                                    {"5", "주문번호", "E"},    {"6", "수화인명", "F"}};
    struct Case {
        int condition;
        const char* stored;
    };
    // Columns run TYPE01..TYPE07, GUKGAA, GUUMSK, MUKGBN, MUKSRT, MUKFIL, TWOROW. Condition 0 puts
    // the 주문번호 column E in TYPE07. Condition 2 adds 주소1 B in TYPE03 with KR and "/". Condition 3
    // adds C in TYPE04. Without bundling, MUKSRT is stored as 0 and MUKGBN and MUKFIL stay empty.
    const Case cases[] = {
        {-1, "S|||||||||0||N"},        {0, "S|||||E|||Y|1|2|N"},       {1, "S|F|||D||||Y|1|2|N"},
        {2, "S|F|B||D||KR|/|Y|1|2|N"}, {3, "S|F|B|C|D||KR|/|Y|1|2|N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // Every option column is blanked per case, so the row read afterwards holds only what this
        // save wrote.
        exec(QStringLiteral("update J117 set TYPE01 = '', TYPE02 = '', TYPE03 = '', TYPE04 = '', "
                            "TYPE05 = '', TYPE07 = '', GUKGAA = '', GUUMSK = '', MUKGBN = '', "
                            "MUKSRT = '', MUKFIL = '', TWOROW = '' where CUSCDE = ?"),
             {kCus});
        LayoutOptions o;
        o.fields = fields;
        o.condition = c.condition;
        o.waybillColumn = QStringLiteral("S");
        // Bundling on key column 2, unsorted, is applied to every real condition; -1 keeps the
        // defaults.
        if (c.condition >= 0) {
            o.bundle = true;
            o.bundleKey = 2;
            o.unsorted = true;
        }
        if (c.condition >= 2) {
            o.country = QStringLiteral("KR");
            o.separator = QStringLiteral("/");
        }
        const LayoutOptionsOutcome out = master.saveOptions(layout, o);
        EXPECT_EQ(out.kind, LayoutOptionsOutcome::Kind::Saved);
        EXPECT_EQ(out.message, kSaved);
        EXPECT_EQ(options(kCus, 1), QString::fromUtf8(c.stored));
        const std::optional<StoredLayout> back = master.readOptions(layout);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->options.condition, c.condition) << "read back as the same condition";
        EXPECT_EQ(back->options.waybillColumn, o.waybillColumn);
        EXPECT_EQ(back->options.country, o.country);
        EXPECT_EQ(back->options.separator, o.separator);
        EXPECT_EQ(back->options.bundle, o.bundle);
        // The key reads back as 2 only when bundling was saved; without it readOptions gives -1.
        EXPECT_EQ(back->options.bundleKey, c.condition >= 0 ? 2 : -1);
        EXPECT_EQ(back->options.unsorted, o.unsorted);
        EXPECT_EQ(back->options.twoRow, QStringLiteral("N"));
    }
}

// The refusal between the two statements keeps the first: the type columns stay written.
TEST_F(LayoutRules, AnUnsortedLayoutOfAnOwnNumberCustomerKeepsOnlyItsTypeColumns) {
    LayoutOptions o;
    o.fields = {{"5", "주문번호", "E"}};
    o.condition = 0;
    o.waybillColumn = QStringLiteral("S");
    o.unsorted = true;
    o.country = QStringLiteral("KR");
    const LayoutOptionsOutcome out = master.saveOptions({kOwnBill, 1}, o);
    EXPECT_EQ(out.kind, LayoutOptionsOutcome::Kind::SortRefused);
    EXPECT_EQ(out.message, kSortRefused);
    // TYPE01 S and TYPE07 E are written, but GUKGAA stays empty although the country was KR, so
    // nothing after the refusal was written.
    EXPECT_EQ(options(kOwnBill, 1), QStringLiteral("S|||||E||||||"));
}

TEST_F(LayoutRules, AddsDeletesAndNumbersLayouts) {
    // Layout 1 exists, so the next number is 2.
    EXPECT_EQ(master.addLayout(kCus, QStringLiteral("둘째")), 2);
    exec(QStringLiteral("insert into J117 (CUSCDE, CUSSLN, LAYNME) values (?, 80, 'x'), "
                        "(?, 85, 'y')"),
         {kCus, kCus});
    // With 1, 2, 80 and 85 present, 85 is ignored and the highest counted number is 80, giving 81.
    EXPECT_EQ(master.addLayout(kCus, QStringLiteral("다음")), 81)
        << "numbers from 81 up do not count";
    EXPECT_TRUE(master.exists({kCus, 81}));

    // Layout 2 gets headers and a match so the delete can be seen to clear J119 and J118 along
    // with the J117 row.
    master.saveHeaders({kCus, 2}, {"이름"}, {"A"});
    master.match({kCus, 2}, {"10-1", "수화인명", {}}, QStringLiteral("이름"), QStringLiteral("A"));
    master.deleteLayout({kCus, 2});
    EXPECT_FALSE(master.exists({kCus, 2}));
    EXPECT_FALSE(master.readOptions({kCus, 2}).has_value());
    EXPECT_TRUE(headers(kCus, 2).isEmpty());
    EXPECT_TRUE(matching(kCus, 2).isEmpty());
}

TEST_F(LayoutRules, CopiesAStandardLayoutNewOrOverAnExistingOne) {
    // The standard row carries country and bundling values so the copy can be seen to leave them
    // out.
    exec(QStringLiteral("insert into J117 (CUSCDE, CUSSLN, LAYNME, TYPE01, TYPE02, GUKGAA, MUKGBN) "
                        "values ('SYS0001', ?, 'shop', 'K', 'A', 'US', 'Y')"),
         {kStandard});
    exec(QStringLiteral("insert into J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME, DELCDE) values "
                        "('SYS0001', ?, '10-1', 'A', '이름', '-')"),
         {kStandard});
    exec(QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) values "
                        "('SYS0001', ?, 1, 'A', '이름')"),
         {kStandard});

    // The entry is the number and the upper-cased LAYNME, joined by ':'.
    EXPECT_TRUE(master.standardLayouts().contains(QStringLiteral("96:SHOP")))
        << "offered by its number and its name in upper case";
    const StandardCopy fresh = master.copyStandard(kCus, std::nullopt, kStandard, "SHOP");
    EXPECT_EQ(fresh.number, 2);
    EXPECT_TRUE(fresh.copied);
    EXPECT_EQ(options(kCus, 2), QStringLiteral("K|A||||||||||")) << "only the type columns";
    // The standard's DELCDE "-" is not copied; the row arrives with it empty.
    EXPECT_EQ(matching(kCus, 2), QStringList({"10-1|A|이름|"}));
    EXPECT_EQ(headers(kCus, 2), QStringList({"1|A|이름"}));

    master.saveHeaders(layout, {"옛것", "둘"}, {"A", "B"});
    // Copying over layout 1 replaces its two headers with the standard's one and renames it to the
    // name passed.
    const StandardCopy over = master.copyStandard(kCus, 1, kStandard, "SHOP");
    EXPECT_EQ(over.number, 1);
    EXPECT_EQ(headers(kCus, 1), QStringList({"1|A|이름"}));
    EXPECT_EQ(
        rows(QStringLiteral("select LAYNME from J117 where CUSCDE = ? and CUSSLN = 1"), {kCus}),
        QStringList({"SHOP"}));

    // No SYS0001 rows exist for number 97, yet a new layout number is still created and exists.
    const StandardCopy none = master.copyStandard(kCus, std::nullopt, kStandard + 1, "NONE");
    EXPECT_FALSE(none.copied) << "no standard layout of that number: an empty layout";
    EXPECT_TRUE(master.exists({kCus, none.number}));
}

// The standard has two headers, so the copy fails at the second after clearing the target's list.
TEST_F(LayoutRules, AFailedCopyLeavesTheTargetAsItWas) {
    exec(QStringLiteral("insert into J117 (CUSCDE, CUSSLN, LAYNME) values ('SYS0001', ?, 'shop')"),
         {kStandard});
    exec(QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) values "
                        "('SYS0001', ?, 1, 'A', '이름'), ('SYS0001', ?, 2, 'B', '주소')"),
         {kStandard, kStandard});
    master.saveHeaders(layout, {"옛것"}, {"A"});
    refuseSecondHeader();
    EXPECT_THROW(master.copyStandard(kCus, 1, kStandard, "SHOP"), DataError);
    EXPECT_EQ(headers(kCus, 1), QStringList({"1|A|옛것"}));
    // The rename of the target is rolled back with the headers, so the name set in SetUp stays.
    EXPECT_EQ(
        rows(QStringLiteral("select LAYNME from J117 where CUSCDE = ? and CUSSLN = 1"), {kCus}),
        QStringList({"기본"}));
}

// The trigger refuses deleting ZLR headers, so the J117 and J118 deletes must roll back with it.
TEST_F(LayoutRules, AFailedDeleteLeavesTheLayoutWhole) {
    master.saveHeaders(layout, {"이름"}, {"A"});
    master.match(layout, {"10-1", "수화인명", {}}, QStringLiteral("이름"), QStringLiteral("A"));
    exec(QStringLiteral("CREATE TRIGGER ZLR_J119_KEEP BEFORE DELETE ON J119 FOR EACH ROW "
                        "BEGIN IF OLD.CUSCDE LIKE 'ZLR%' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END"));
    EXPECT_THROW(master.deleteLayout(layout), DataError);
    EXPECT_TRUE(master.exists(layout));
    EXPECT_EQ(matching(kCus, 1).size(), 1);
    EXPECT_EQ(headers(kCus, 1).size(), 1);
}

// The second statement of the option save failing takes the first with it.
TEST_F(LayoutRules, AFailedOptionSaveWritesNothing) {
    exec(QStringLiteral("CREATE TRIGGER ZLR_J117_REFUSE BEFORE UPDATE ON J117 FOR EACH ROW "
                        "BEGIN IF NEW.CUSCDE LIKE 'ZLR%' AND NEW.MUKSRT = '1' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END"));
    LayoutOptions o;
    o.waybillColumn = QStringLiteral("S");
    o.unsorted = true;
    // The trigger fires only when MUKSRT becomes '1', which setting unsorted produces, so a throw
    // here means the update reached J117.
    const QString before = options(kCus, 1);
    EXPECT_THROW(master.saveOptions(layout, o), DataError);
    EXPECT_EQ(options(kCus, 1), before);
}

// The codes and titles a statement of the matching grid lists.
QStringList codesOf(const SqlFragment& fields) {
    QStringList codes;
    for (const QString& row : resultRows(db().execute(fields.text, fields.params)))
        codes << row.section(QLatin1Char('|'), 2, 3);
    return codes;
}

bool anyCode(const QStringList& codes, const std::function<bool(const QString&)>& test) {
    return std::any_of(codes.begin(), codes.end(), test);
}

TEST_F(LayoutRules, TheGridOffersTheFieldsByDepartmentAndCustomer) {
    // Only kOwnBill gets an L004 row, so kCus reads back with no SONPRN.
    exec(QStringLiteral("insert into L004 (CUSCDE, SONPRN) values (?, '1')"), {kOwnBill});
    const CustomerFieldOptions plain = master.customerFieldOptions(kCus);
    const CustomerFieldOptions own = master.customerFieldOptions(kOwnBill);
    EXPECT_EQ(plain.ctcbae, QStringLiteral("N"));
    EXPECT_EQ(plain.sonprn, QString()) << "without options";
    EXPECT_EQ(own.ctcbae, QStringLiteral("Y"));
    EXPECT_EQ(own.sonprn, QStringLiteral("1"));

    const auto ownNumber = [](const QString& c) { return c.startsWith(QStringLiteral("36-1|")); };
    const auto sender = [](const QString& c) { return c.section('|', 1).startsWith("송화"); };
    // Codes compare as text: "5" counts as from 45, "100" does not.
    const auto from45 = [](const QString& c) {
        return c.section('|', 0, 0) >= QStringLiteral("45");
    };
    struct Case {
        const char* what;
        SqlFragment fields;
        bool ownNumber, sender, from45;
    };
    // Department "200" with the plain customer sees none of the three groups. Department "103"
    // adds codes from 45. The own-number customer's flags add 36-1 and the sender fields.
    const Case cases[] = {
        {"start, staff", LayoutMaster::startFields("200", plain), false, false, false},
        {"start, department 103", LayoutMaster::startFields("103", plain), false, false, true},
        {"start, own numbers and sender", LayoutMaster::startFields("200", own), true, true, false},
        {"layout", LayoutMaster::layoutFields(layout, plain), false, false, true},
        {"layout, own numbers and sender", LayoutMaster::layoutFields({kOwnBill, 1}, own), true,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList codes = codesOf(c.fields);
        ASSERT_FALSE(codes.isEmpty());
        EXPECT_EQ(anyCode(codes, ownNumber), c.ownNumber);
        EXPECT_EQ(anyCode(codes, sender), c.sender);
        EXPECT_EQ(anyCode(codes, from45), c.from45);
        // is_sorted compares the "code|title" strings as text, so the statement must order by
        // code.
        EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end())) << "in code order";
    }

    master.match(layout, {"10-03", "수화인명", {}}, QStringLiteral("이름"), QStringLiteral("C"));
    const SqlFragment fields = LayoutMaster::layoutFields(layout, plain);
    const QStringList shown = resultRows(db().execute(fields.text, fields.params));
    // The matched field's row carries the header name and letter, an empty DELCDE and a trailing
    // "p".
    EXPECT_TRUE(shown.contains(QStringLiteral("ZLR0001|1|10-03|수화인명|이름|C||p")))
        << shown.join(" / ").toStdString();
}

TEST(LayoutHeaderRow, ReadsEveryColumnOfTheFirstRowAsTheListStoresIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.xlsx"));
    // A1 is a quoted text with a leading space, B1 only spaces, C1 a bare number, and AB1 the last
    // cell, so columns D to AA have no cells at all.
    xlsx::writeSheet(path, "<row r=\"1\">" + xlsx::inlineCell("A1", QStringLiteral("\" 수화인\"")) +
                               xlsx::inlineCell("B1", QStringLiteral("   ")) +
                               "<c r=\"C1\"><v>3.14159</v></c>" +
                               xlsx::inlineCell("AB1", QStringLiteral("끝")) + "</row>");
    const HeaderRow row = LayoutMaster::readHeaderRow(path);
    ASSERT_EQ(row.names.size(), 28);
    ASSERT_EQ(row.letters.size(), 28);
    // The quotes are stripped but the inner space kept, blank and missing cells become "공란", and
    // the number is written with three decimals.
    EXPECT_EQ(row.names.mid(0, 4), QStringList({" 수화인", "공란", "3.142", "공란"}));
    EXPECT_EQ(row.names[27], QStringLiteral("끝"));
    EXPECT_EQ(row.letters[0], QStringLiteral("A"));
    EXPECT_EQ(row.letters[27], QStringLiteral("AB"));

    const QString text = dir.filePath(QStringLiteral("orders.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no workbook");
    file.close();
    // A file that is not a workbook throws WorkbookError rather than returning an empty row.
    EXPECT_THROW(LayoutMaster::readHeaderRow(text), WorkbookError);
}

} // namespace
