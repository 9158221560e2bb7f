// The checks of the order rows in both passes: every message in its first and its appended form
// and where each pass places it, the values the checks tidy, the edge cases of the service,
// country and ZIP steps, the bundle and duplicate marks as the passes run them, and hostile
// cells. Lookups go to the real data server; the rows are the test's own (countries "YQ", "YR",
// "YS", ZIP codes "0098...", waybill numbers "ZK..."), removed after. The countries, service
// aliases and options of the load are given in memory, as the load reads them once.

#include "intake/OrderRowChecks.h"
#include "intake/IntakeGrid.h"
#include "intake/OrderReference.h"
#include "intake/OrderRowRules.h"
#include "platform/DataError.h"
#include "tests/intake/IntakeRulesSupport.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// AddGlobalTestEnvironment hands the new RulesEnvironment to gtest, which owns it and runs its
// setup before any test of the binary. The pointer is kept only so the call runs at static
// initialization, and [[maybe_unused]] silences the warning for a variable nothing reads.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using TF = TargetField;
using Cells = QList<QPair<TF, QString>>;

// Turns a UTF-8 literal into a QString, so the Hangul messages and cells written in this source
// compare equal to the texts the checks produce.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A row that both passes leave without a message, with every field it can carry matched.
const Cells& cleanRow() {
    // Built once, on the first call, and shared by every test. The pairs are in a fixed order:
    // fill declares the matched columns in this order and writes the cells in it. GUKNME is left
    // empty because the checks fill it from the country (TheCleanRowStaysClean expects the YQ
    // row's Korean name). SERGBN "4" with an EG... EMS number passes the EMS-number check for that
    // service, and YQ admits every service in SetUp's rows.
    static const Cells cells = {
        {TF::MEMNME, q("John Doe")},
        {TF::OWNZIP, q("12345")},
        {TF::OWNAD1, q("1458 Maple Ave")},
        {TF::OWNAD2, q("Apt 3B")},
        {TF::OWNAD5, q("ST")},
        {TF::SNDZIP, q("07282")},
        {TF::SNDTEL, q("02-2631-4500")},
        {TF::ITMLST, q("Cream")},
        {TF::WEIGHT, q("1")},
        {TF::ITMSIN, q("COSMETIC CREAM")},
        {TF::ORDQTY, q("1")},
        {TF::ORDAMT, q("1000")},
        {TF::ORDCDE, q("A-1")},
        {TF::PIKCHK, q("1")},
        {TF::WIPGBN, q("현금")},
        {TF::DUNCDE, q("ZK0000001")},
        {TF::SERGBN, q("4")},
        {TF::GUKGAA, q("YQ")},
        {TF::GUKNME, q("")},
        {TF::WEIGH2, q("0")},
        {TF::HSCODE, q("3304990000")},
        {TF::OWNTE1, q("1")},
        {TF::OWNTE2, q("213")},
        {TF::OWNTE3, q("555")},
        {TF::OWNTE4, q("0147")},
        {TF::SGAROO, q("10")},
        {TF::SSEROO, q("20")},
        {TF::HEIGHT, q("30")},
        {TF::WONSAN, q("KR")},
        {TF::ITMGBN, q("1")},
        {TF::BOOHUM, q("N")},
        {TF::ITMTYP, q("EM")},
        {TF::GWANSE, q("Y")},
        {TF::BOOAMT, q("0")},
        {TF::CHLYES, q("N")},
        {TF::CHLNUM, q("")},
        {TF::BUNYES, q("N")},
        {TF::SUNPOO, q("0")},
        {TF::CHLNU2, q("")},
        {TF::BUNYE2, q("N")},
        {TF::SUNPO2, q("0")},
        {TF::CHLNU3, q("")},
        {TF::BUNYE3, q("N")},
        {TF::SUNPO3, q("0")},
        {TF::CHLNU4, q("")},
        {TF::BUNYE4, q("N")},
        {TF::SUNPO4, q("0")},
        {TF::CHPOST, q("12345")},
        {TF::CHLMUN, q("N")},
        {TF::WE2YES, q("N")},
        {TF::CHNCDE, q("EG999000001KR")},
        {TF::ORDDAT, q("20240131")},
        {TF::OWNENG, q("JOHN DOE")},
        {TF::HALAMT, q("0")},
        {TF::POOQTY, q("1")},
        {TF::NAMEJP, q("")},
    };
    // The reference stays valid for the whole run, since the list is a function-local static.
    return cells;
}

// Called by the fixture's member initializer, so each test gets its own copy and may change
// options, countryAliasOn or columnLengths without touching other tests. YU has a country row but
// no R001_BA row, so any service to it is refused. JP and GU exist for the ZIP-padding cases.
// options.sinitm stays empty, so the load keeps the sheet's HS code and declared name unless a
// test sets it.
OrderReference reference() {
    OrderReference ref;
    ref.cuscde = q("ZK01");
    ref.countries = {{q("JP"), q("일본"), q("JAPAN"), q("JAPAN,NIPPON")},
                     {q("US"), q("미국"), q("UNITED STATES"), q("USA,UNITED STATES")},
                     {q("YQ"), q("와이큐"), q("Y Q"), q("YQLAND, Y Q LAND")},
                     {q("YR"), q("와이알"), q("Y R"), q("YRLAND")},
                     {q("YS"), q("와이에스"), q("Y S"), q("")},
                     {q("YU"), q("와이유"), q("Y U"), q("")}, // no R001_BA row
                     {q("GU"), q("괌"), q("GUAM"), q("GUAM")}};
    // The alias lists are comma-separated. The WriteBacks case "QUICK" resolving to 4 shows that
    // each listed alias is trimmed and compared without regard to case.
    ref.serviceAliases = {{q("04"), q("EXPRESS, quick")}, {q("05"), q("PRIORITY")}};
    ref.options.cuscde = ref.cuscde;
    // These defaults reach the row only when a test sets options.sinitm to "0"
    // (DeclaredGoodsOfTheLoad).
    ref.options.hscode = q("9999999999");
    ref.options.itmsin = q("DEFAULT GOODS");
    ref.declaredGoods = {{q("Cream"), q("FACE CREAM"), q("3304991000")},
                         {q("Toner"), q("TONER"), q("33049")}};
    return ref;
}

// Deletes only the rows this file owns, picked by their country codes and their ZIP and waybill
// prefixes. Running it in SetUp as well as TearDown means rows left by an interrupted earlier run
// cannot change the lookups.
void removeTestRows() {
    exec(q("DELETE FROM R001_BA WHERE GUKGAA IN ('YQ', 'YR', 'YS')"));
    exec(q("DELETE FROM J771 WHERE ZIPCDE LIKE '0098%'"));
    exec(q("DELETE FROM L111 WHERE DUNCDE LIKE 'ZK%'"));
}

// The grid with the clean row's fields matched (less the unmatched ones), one row per entry: the
// clean row with the entry's cells over it, numbered 1, 2, ... unless the entry says otherwise.
void fill(IntakeGrid& grid, const QList<Cells>& rows, const QList<TF>& unmatched = {}) {
    // A field left out of the match columns is, to the checks, a column the sheet lacks. That is
    // what raises the not-matched messages in the cases that list unmatched fields.
    QList<IntakeMatchColumn> cols;
    for (const auto& [f, text] : cleanRow())
        if (!unmatched.contains(f)) cols.append({TargetFields::name(f), TargetFields::title(f)});
    // The matched columns are set first and the row count second. Every clean-row field is then
    // written, matched or not.
    grid.setMatchColumns(cols);
    grid.setRows(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // Row numbers start at 1. They are the numbers that the bundle and duplicate messages
        // name, such as "(2,5)".
        grid.setRowNumber(GridRow{r}, RowNumber{r + 1});
        // The clean values go in first and the entry's cells second. The later setField wins, so
        // an entry lists only the fields it changes.
        for (const auto& [f, text] : cleanRow())
            grid.setField(GridRow{r}, f, text);
        // When an entry lists a field twice, the last pair in the list is the value that stays.
        for (const auto& [f, text] : rows[r])
            grid.setField(GridRow{r}, f, text);
    }
}

// A row's messages live in the kErrLst column as one text. An empty text means the row passed.
QString errorsOf(const IntakeGrid& grid, int row = 0) {
    return grid.text(GridRow{row}, IntakeGrid::kErrLst);
}

// One text per grid row, in grid order. Clean rows give an empty string, so whole-grid
// expectations can be compared as lists.
QStringList allErrors(const IntakeGrid& grid) {
    QStringList out;
    for (int r = 0; r < grid.rows(); ++r)
        out << errorsOf(grid, r);
    return out;
}

// Load calls loadRow on each row and then endOfLoad once. Recheck calls recheck on each row and
// never calls endOfLoad.
enum class Pass { Load, Recheck };

class OrderRowChecksTest : public ::testing::Test {
protected:
    // The service table rows go in after the cleanup. Per ServiceTexts and EmsNumbersByService, a
    // mark of 'X' or 'x' refuses the service, while an empty mark or 'Y' admits it.
    void SetUp() override {
        removeTestRows();
        // YQ takes every service, YR only EMS premium of the EMS pair, YS neither (lower-case x).
        exec(q("INSERT INTO R001_BA (GUKGAA, SERG01, SERG04, SERG05, SERG06) VALUES "
               "('YQ', '', '', '', 'Y'), ('YR', 'X', 'X', '', ''), ('YS', '', 'x', 'X', '')"));
        // 00987 gives NY, which fills the empty US state and fixes padded ZIPs. 00988-1234 is the
        // listed ZIP with four more digits.
        exec(q("INSERT INTO J771 (ZIPCDE, CITY, STATE) VALUES ('00987', 'ZK CITY', 'NY'), "
               "('00988-1234', 'ZK TOWN', 'TX')"));
    }
    // Also runs after a failed test, so the next test starts from SetUp's rows alone.
    void TearDown() override { removeTestRows(); }

    // One fresh grid with the given rows through a whole pass: the load of every row and its
    // end, or the re-check of each row in turn.
    QStringList run(Pass pass, const QList<Cells>& rows, const QList<TF>& unmatched = {},
                    DeliveryKind kind = DeliveryKind::Outbound, const OrderLayout& layout = {}) {
        // Uses the fixture's grid, so a test can read the cells a pass wrote back once run
        // returns.
        fill(grid, rows, unmatched);
        // A fresh cache for each run, because a cache keeps its first answer per key. A new one
        // sees the rows as they are now.
        OrderLookupCache lookups(db);
        // Layout and kind default to the empty layout and Outbound. Only the bundle, duplicate and
        // Hangul tests pass other values.
        OrderRowChecks checks(grid, ref, lookups, db, layout, kind);
        // Rows are checked in grid order. For the load this matters, since endOfLoad compares rows
        // only after every row has been loaded.
        for (int r = 0; r < grid.rows(); ++r) {
            if (pass == Pass::Load)
                checks.loadRow(GridRow{r});
            else
                checks.recheck(GridRow{r});
        }
        // endOfLoad is where the load's cross-row marks (bundles and duplicate numbers) are
        // written. A re-check pass has no such end.
        if (pass == Pass::Load) checks.endOfLoad();
        // Returns the error texts only; the written-back cells stay in grid.
        return allErrors(grid);
    }
    // Runs a single-row grid. value(0) gives an empty QString if the list is empty.
    QString runOne(Pass pass, const Cells& cells, const QList<TF>& unmatched = {},
                   DeliveryKind kind = DeliveryKind::Outbound) {
        return run(pass, {cells}, unmatched, kind).value(0);
    }

    // The shared connection from the test support. ref is the fixture's own copy, so changes made
    // in one test do not carry over.
    RemoteConnection& db = ::db();
    OrderReference ref = reference();
    IntakeGrid grid;
};

// Both passes leave the clean row without a message. Both also write the country's Korean name
// into GUKNME, which the clean row leaves empty.
TEST_F(OrderRowChecksTest, TheCleanRowStaysClean) {
    for (Pass pass : {Pass::Load, Pass::Recheck}) {
        // The stream text names the failing pass in the output.
        EXPECT_EQ(runOne(pass, {}), "") << (pass == Pass::Load ? "load" : "re-check");
        EXPECT_EQ(grid.field(GridRow{0}, TF::GUKNME), q("와이큐"));
    }
}

// ---- every message, alone and after an earlier one

// What one pass writes for a fault: the error column with the fault alone, and what follows the
// pass's earliest message (the load's empty first address line, the re-check's empty item name)
// when that is raised as well. alone nullptr: the pass leaves the row clean. after nullptr: the
// fault is that earliest check itself. whole: the message replaces the column, so after is all
// of it.
struct Expect {
    // Texts are UTF-8 and go through q; nullptr stands for "no text expected".
    const char* alone;
    const char* after;
    // When true, the anchor's message is dropped from the expected column.
    bool whole = false;
};

// One fault: the cells laid over the clean row, the fields left unmatched, and what each pass
// should write.
struct MessageCase {
    const char* name;
    Cells cells;
    QList<TF> unmatched;
    Expect load;
    Expect recheck;
};

// For the many faults whose texts agree between the passes. unmatched comes last because most
// cases need none.
MessageCase both(const char* name, Cells cells, const char* first, const char* appended,
                 QList<TF> unmatched = {}) {
    return {name, std::move(cells), std::move(unmatched), {first, appended}, {first, appended}};
}

// Each case is run alone, so the order of the list does not matter. The appended form is not
// always the alone form with ", " put in front. Some messages gain or lose a blank, the service
// refusal follows with "," and no blank, and the load names the unmatched HS code twice. For that
// reason each case spells out both forms exactly.
QList<MessageCase> messageCases() {
    const QList<TF> none;
    // A "service empty" expectation of "" with the anchor means that message appears only when the
    // row has no other message; beside the anchor the column holds the anchor's message alone.
    return {
        // item, customs and amounts
        {"item name blank",
         {{TF::ITMLST, q("   ")}},
         none,
         {"상품명 필수등록 오류", ", 상품명 필수등록 오류"},
         {"상품명 필수등록 오류", nullptr}},
        {"item name unmatched",
         {},
         {TF::ITMLST},
         {"상품명 필수매칭 오류", ", 상품명 필수매칭 오류"},
         {"상품명 필수매칭 오류", nullptr}},
        both("HS code of nine digits", {{TF::HSCODE, q("330499000")}}, "HS코드 형식오류",
             ", HS코드 형식오류"),
        {"HS code unmatched: twice in the load, and the declared name taken as empty",
         {},
         {TF::HSCODE},
         {"HS코드 필수매칭오류, HS코드 필수매칭오류, 신고용상품명 형식 오류",
          ", HS코드 필수매칭오류, HS코드 필수매칭오류, 신고용상품명 형식 오류"},
         {"HS코드 필수매칭오류", ", HS코드 필수매칭오류"}},
        {"declared name with a percent sign",
         {{TF::ITMSIN, q("CREAM 50%")}},
         none,
         {"신고용상품명 형식오류", ", 신고용상품명 형식 오류"},
         {"신고용상품명 형식오류", ", 신고용상품명 형식오류"}},
        {"declared name unmatched: the load's early word, and the HS code taken as empty",
         {},
         {TF::ITMSIN},
         {"신고용상품명 필수매칭오류, HS코드 형식오류, 신고용상품명 필수매칭 오류",
          ", 신고용상품명 필수매칭오류, HS코드 형식오류, 신고용상품명 필수매칭 오류"},
         {"신고용상품명 필수매칭 오류", ", 신고용상품명 필수매칭 오류"}},
        both("origin with a digit", {{TF::WONSAN, q("k1")}}, "원산지코드 형식오류",
             ", 원산지 형식오류"),
        both("origin unmatched: two messages", {},
             "원산지코드필수매칭오류, 원산지 항목이 누락 되었습니다.",
             ", 원산지 필수매칭오류, 원산지 항목이 누락 되었습니다.", {TF::WONSAN}),
        both("item kind unknown", {{TF::ITMGBN, q("5")}}, "상품 구분 항목값이 유효하지 않습니다.",
             ", 상품 구분 항목값이 유효하지 않습니다."),
        both("goods type unknown", {{TF::ITMTYP, q("EX")}}, "물품종류 항목값 오류.",
             ", 물품종류 항목값 오류."),
        both("goods type unmatched", {}, "물품종류 항목이 누락 되었습니다.",
             ", 물품종류 항목이 누락 되었습니다.", {TF::ITMTYP}),
        both("quantity without a digit", {{TF::ORDQTY, q("one")}},
             "픔목 수량이 숫자 형식이 아닙니다.", ", 픔목 수량이 숫자 형식이 아닙니다."),
        both("unit price 0", {{TF::ORDAMT, q("0")}}, "내품단가는 필수 입력사항입니다.",
             ", 내품단가는 필수 입력사항입니다."),
        both("unit price of commas only", {{TF::ORDAMT, q(",,")}},
             "내품단가는 필수 입력사항입니다.", ", 내품단가는 필수 입력사항입니다."),
        both("unit price without a digit", {{TF::ORDAMT, q("free")}},
             "내품단가는 필수 입력사항입니다.", ", 내품단가는 필수 입력사항입니다."),
        both("unit price unmatched", {}, "내품단가 항목이 누락 되었습니다.",
             ", 내품단가 항목이 누락 되었습니다.", {TF::ORDAMT}),
        both("discount with a point", {{TF::HALAMT, q("1.5")}}, "할인금액 숫자형식오류.",
             ", 할인금액 숫자형식오류."),
        {"package count in words",
         {{TF::POOQTY, q("two")}},
         none,
         {"총포장갯수 숫자형식오류.", ", 총포장갯수  숫자형식오류."},
         {"총포장갯수 숫자형식오류.", ", 총포장갯수 숫자형식오류."}},
        // weights and sizes
        {"weight with a leading blank: the form, and the load's second weight check",
         {{TF::WEIGHT, q(" 1")}},
         none,
         {" 실중량 형식 오류 , 중량이 숫자 형식이 아닙니다.",
          ", 실중량 형식 오류  , 중량이 숫자 형식이 아닙니다."},
         {" 실중량 형식 오류 ", ", 실중량 형식 오류  "}},
        both("weight 1.5", {{TF::WEIGHT, q("1.5")}}, " 실중량 범위 오류 ", ", 실중량 범위 오류  "),
        both("weight beyond 32 bits", {{TF::WEIGHT, q("2147483648")}}, " 실중량 범위 오류 ",
             ", 실중량 범위 오류  "),
        {"weight empty becomes 0",
         {{TF::WEIGHT, q("")}},
         none,
         {nullptr, nullptr},
         {nullptr, nullptr}},
        both("volume weight with a leading blank", {{TF::WEIGH2, q(" 1")}}, " 부피중량 형식 오류 ",
             ", 부피중량 형식 오류  "),
        both("volume weight 1.5", {{TF::WEIGH2, q("1.5")}}, " 부피중량 범위 오류 ",
             ", 부피중량 범위 오류  "),
        both("width with a letter", {{TF::SGAROO, q("1a")}}, " 폭(너비) 형식 오류 ",
             ", 폭(너비) 형식  오류  "),
        both("width empty becomes 0", {{TF::SGAROO, q("")}}, " 폭(너비) 값 필수등록 오류",
             ", 폭(너비) 값 필수등록 오류 "),
        both("width unmatched", {}, "폭(너비) 필수매칭오류", ", 폭(너비) 필수매칭오류",
             {TF::SGAROO}),
        both("length with a letter", {{TF::SSEROO, q("1a")}}, " 길이 형식 오류 ",
             ", 길이 형식  오류  "),
        both("length 0", {{TF::SSEROO, q("0")}}, " 길이 값 필수등록 오류",
             ", 길이 값 필수등록 오류 "),
        both("length unmatched", {}, "길이 필수매칭오류", ", 길이필수매칭오류", {TF::SSEROO}),
        both("height with a letter", {{TF::HEIGHT, q("1a")}}, " 높이 형식 오류 ",
             ", 높이 형식  오류  "),
        both("height 0", {{TF::HEIGHT, q("0")}}, "  높이 값 필수등록 오류",
             ",  높이 값 필수등록 오류 "),
        both("height unmatched", {}, "눂이 필수매칭오류", ", 높이필수매칭오류", {TF::HEIGHT}),
        // recipient, sender and country
        {"address empty",
         {{TF::OWNAD1, q("")}},
         none,
         {"수화인주소 에러", nullptr},
         {"수화인주소 에러", ", 수화인주소 에러"}},
        {"address in Hangul",
         {{TF::OWNAD1, q("서울시 강남구")}},
         none,
         {"한글 주소 에러", nullptr},
         {"한글 주소 에러", ", 한글 주소 에러"}},
        {"address unmatched",
         {},
         {TF::OWNAD1},
         {"수화인주소1 항목이 누락 되었습니다.", nullptr},
         {"수화인주소1 항목이 누락 되었습니다.", ", 수화인주소1 항목이 누락 되었습니다."}},
        both("name empty: empty, and blank as well", {{TF::MEMNME, q("")}},
             "수화인명 에러, 수화인명 에러", ", 수화인 에러, 수화인명 에러"),
        both("name in Hangul", {{TF::MEMNME, q("홍길동")}}, "한글 이름 에러", ", 한글 이름 에러"),
        both("name of digits", {{TF::MEMNME, q("12345")}}, " 수화인명 에러", ", 수화인명 에러"),
        both("name of blanks", {{TF::MEMNME, q("   ")}}, " 수화인명 에러", ", 수화인명 에러"),
        both("name unmatched", {}, "수화인명 항목이 누락 되었습니다.",
             ", 수화인명 항목이 누락 되었습니다.", {TF::MEMNME}),
        both("phone country code of hyphens", {{TF::OWNTE1, q("--")}}, "수화인전화(국가번호)에러",
             ", 수화인전화(국가번호)에러"),
        both("phone country code unmatched", {}, "수화인전화(국가번호) 항목이 누락 되었습니다.",
             ", 수화인전화(국가번호) 항목이 누락 되었습니다.", {TF::OWNTE1}),
        both("phone area in letters", {{TF::OWNTE2, q("abc")}}, "수화인전화(지역)에러",
             ", 수화인전화(지역)에러"),
        both("phone area unmatched", {}, "수화인전화(지역) 항목이 누락 되었습니다.",
             ", 수화인전화(지역) 항목이 누락 되었습니다.", {TF::OWNTE2}),
        both("phone exchange empty", {{TF::OWNTE3, q("")}}, "수화인전화(국번)에러",
             ", 수화인전화(국번)에러"),
        both("phone exchange unmatched", {}, "수화인전화(국번) 항목이 누락 되었습니다.",
             ", 수화인전화(국번) 항목이 누락 되었습니다.", {TF::OWNTE3}),
        both("phone number in letters", {{TF::OWNTE4, q("x-y")}}, "수화인전화(번호)에러",
             ", 수화인전화(번호)에러"),
        both("phone number unmatched", {}, "수화인전화(번호) 항목이 누락 되었습니다.",
             ", 수화인전화(번호) 항목이 누락 되었습니다.", {TF::OWNTE4}),
        both("buyer's Latin name blank", {{TF::OWNENG, q("  ")}}, "구매자영문이름 필수오류.",
             ", 구매자영문이름 필수오류."),
        both("buyer's Latin name with a quote", {{TF::OWNENG, q("O'NEIL")}},
             "구매자영문이름 형식오류.", ", 구매자영문이름 형식오류."),
        both("multilingual name empty for Sagawa", {{TF::SERGBN, q("1")}},
             "다국어이름 필수입력오류.", ", 다국어이름 필수입력오류."),
        {"multilingual name not wanted for 01",
         {{TF::SERGBN, q("01")}},
         none,
         {nullptr, nullptr},
         {nullptr, nullptr}},
        // The load's service step sees the empty country before the country step; the
        // re-check resolves the country first.
        {"country empty",
         {{TF::GUKGAA, q("")}},
         none,
         {"서비스불가 오류, 국가코드 에러", ",서비스불가 오류, 국가코드 에러"},
         {"국가코드 에러,서비스불가 오류", ", 국가코드 에러,서비스불가 오류"}},
        {"country unmatched",
         {},
         {TF::GUKGAA},
         {"서비스불가 오류, 국가코드 항목이 누락 되었습니다.",
          ",서비스불가 오류, 국가코드 항목이 누락 되었습니다."},
         {"국가코드 항목이 누락 되었습니다.,서비스불가 오류",
          ", 국가코드 항목이 누락 되었습니다.,서비스불가 오류"}},
        // Replaces what stood before it: everything in the load, whose country step is last.
        {"country that resolves to nothing",
         {{TF::GUKGAA, q("Atlantis")}},
         none,
         {"국가코드 에러", "국가코드 에러", true},
         {"국가코드 에러,서비스불가 오류", "국가코드 에러,서비스불가 오류", true}},
        {"US without a state column",
         {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("00987")}},
         {TF::OWNAD5},
         {"주코드 에러", ", 주코드 에러"},
         {"주코드 에러", ", 주코드 에러"}},
        {"US with a blank state: the load fills it first, the re-check only after",
         {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("987")}, {TF::OWNAD5, q(" ")}},
         none,
         {nullptr, nullptr},
         {"주코드 에러", ", 주코드 에러"}},
        both("US ZIP not in J771", {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("00989")}},
             "우편번호 오류.", ", 우편번호 오류."),
        both("US ZIP with four more digits, not listed",
             {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("00989-1234")}}, "우편번호 오류.",
             ", 우편번호 오류."),
        {"US ZIP with four more digits, listed",
         {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("00988-1234")}},
         none,
         {nullptr, nullptr},
         {nullptr, nullptr}},
        both("ZIP blank", {{TF::OWNZIP, q("  ")}}, "우편번호 오류.", ", 우편번호 오류."),
        both("ZIP unmatched", {}, "우편번호 항목이 누락 되었습니다.",
             ", 우편번호 항목이 누락 되었습니다.", {TF::OWNZIP}),
        both("sender ZIP of four digits", {{TF::SNDZIP, q("0728")}}, "송화인 우편번호 오류 ",
             ", 송화인 우편번호 오류 "),
        both("sender ZIP without a digit", {{TF::SNDZIP, q("abcde")}}, "송화인 우편번호 오류 ",
             ", 송화인 우편번호 오류 "),
        both("sender ZIP empty", {{TF::SNDZIP, q("")}}, "송화인 우편번호 검색 못함 ",
             ", 송화인 우편번호 검색 못함 "),
        {"sender phone too short: the load only",
         {{TF::SNDTEL, q("123-4567")}},
         none,
         {"송화인 전화번호 에러", ", 송화인 전화번호 에러"},
         {nullptr, nullptr}},
        {"sender phone too long: the load only",
         {{TF::SNDTEL, q("12345678901234567890")}},
         none,
         {"송화인 전화번호 에러", ", 송화인 전화번호 에러"},
         {nullptr, nullptr}},
        {"sender phone without a digit replaces the column: the load only",
         {{TF::SNDTEL, q("phone-number")}},
         none,
         {"송화인 전화번호 에러", "송화인 전화번호 에러", true},
         {nullptr, nullptr}},
        // insurance, customs information and export declarations
        both("insured not Y or N", {{TF::BOOHUM, q("yes")}}, "보험가입 여부  항목값 오류.",
             ", 보험가입 여부  항목값 오류."),
        both("insured unmatched", {}, "보험가입 여부  항목이 누락 되었습니다.",
             ", 보험가입여부 항목이 누락 되었습니다.", {TF::BOOHUM}),
        both("customs information not Y or N", {{TF::GWANSE, q("X")}},
             "관세청제공정보 항목값 오류.", ", 관세청제공정보 항목값 오류."),
        both("insured amount without a digit", {{TF::BOOAMT, q("abc")}}, "보험가입금액 형식 오류.",
             ", 보험가입금액 형식 오류."),
        both("export declaration made not Y or N", {{TF::CHLYES, q("maybe")}},
             "수출이행등록 형식 오류.", ", 수출이행등록 형식 오류."),
        both("declaration number of 16", {{TF::CHLNUM, q("1234567890123456")}},
             "수출신고번호 자리수  오류.", ", 수출신고번호 자리수  오류."),
        {"declaration number of 15",
         {{TF::CHLNUM, q("123456789012345")}},
         none,
         {nullptr, nullptr},
         {nullptr, nullptr}},
        {"declaration number of 16 blanks",
         {{TF::CHLNUM, q("                ")}},
         none,
         {nullptr, nullptr},
         {nullptr, nullptr}},
        both("split shipment not Y or N", {{TF::BUNYES, q("x")}}, "전량분할 발송 형식 오류.",
             ", 전량분할 발송 형식 오류."),
        both("package count without a digit", {{TF::SUNPOO, q("abc")}}, "선기적포장개수 형식 오류.",
             ", 선기적포장개2 형식 오류."),
        both("declaration number 2 of 16", {{TF::CHLNU2, q("1234567890123456")}},
             "수출신고번호2 자리수  오류.", ", 수출신고번호2 자리수  오류."),
        both("split shipment 2", {{TF::BUNYE2, q("x")}}, "전량분할 발송2 형식 오류.",
             ", 전량분할 발송2 형식 오류."),
        both("package count 2", {{TF::SUNPO2, q("abc")}}, "선기적포장개수2 형식 오류.",
             ", 선기적포장개수2 형식 오류."),
        both("declaration number 3 of 16", {{TF::CHLNU3, q("1234567890123456")}},
             "수출신고번호3 자리수  오류.", ", 수출신고번호3 자리수  오류."),
        both("split shipment 3", {{TF::BUNYE3, q("x")}}, "전량분할 발송 형식3 오류.",
             ", 전량분할 발송 형식3 오류."),
        both("package count 3", {{TF::SUNPO3, q("abc")}}, "선기적포장개수3 형식 오류.",
             ", 선기적포장개수3 형식 오류."),
        both("declaration number 4 of 16", {{TF::CHLNU4, q("1234567890123456")}},
             "수출신고번호4 자리수  오류.", ", 수출신고번호4 자리수  오류."),
        both("split shipment 4", {{TF::BUNYE4, q("x")}}, "전량분할 발송 형식4 오류.",
             ", 전량분할 발송 형식 오류4."),
        both("package count 4", {{TF::SUNPO4, q("abc")}}, "선기적포장개수4 형식 오류.",
             ", 선기적포장개수4 형식 오류."),
        both("post office code of four", {{TF::CHPOST, q("1234")}}, "추천우체국코드 오류.",
             ", 추천우체국코드 오류."),
        both("post office code of five letters", {{TF::CHPOST, q("ABCDE")}}, "추천우체국코드 오류.",
             ", 추천우체국코드 오류."),
        {"post office code blank",
         {{TF::CHPOST, q("   ")}},
         none,
         {nullptr, nullptr},
         {nullptr, nullptr}},
        both("export licence not Y or N", {{TF::CHLMUN, q("Q")}}, "수출면장 형식오류.",
             ", 수출면장 형식오류."),
        both("volume weight waived not Y or N", {{TF::WE2YES, q("Q")}}, "부피중량 제외여부.",
             ", 부피중량 제외여부."),
        {"order date with a one-digit month",
         {{TF::ORDDAT, q("2024.1.31")}},
         none,
         {"날짜 형식 오류.", ", 날짜 형식 오류."},
         {"날자 형식 오류.", ", 날짜 형식 오류."}},
        {"order date that is no day",
         {{TF::ORDDAT, q("2024-02-30")}},
         none,
         {"날짜 형식 오류.", ", 날짜 형식 오류."},
         {"날자 형식 오류.", ", 날짜 형식 오류."}},
        // service, numbers, pickup
        both("service that does not go to the country", {{TF::GUKGAA, q("YS")}}, "서비스불가 오류",
             ",서비스불가 오류"),
        both("service to a country without an R001_BA row", {{TF::GUKGAA, q("YU")}},
             "서비스불가 오류", ",서비스불가 오류"),
        both("unknown service: its type and the code list", {{TF::SERGBN, q("Courier")}},
             "서비스타입 오류,서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)",
             ",서비스타입 오류,서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)"),
        // Only on a row without other messages.
        {"service empty",
         {{TF::SERGBN, q("")}},
         none,
         {"서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)", ""},
         {"서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET )", ""}},
        both("service unmatched", {}, " 서비스구분이 항목이 누락되었습니다.",
             ", 서비스구분이 항목이 누락되었습니다.", {TF::SERGBN}),
        both("EMS number in lower case for 04",
             {{TF::SERGBN, q("04")}, {TF::CHNCDE, q("eg999000001KR")}}, "EMS송장번호 오류.",
             ", EMS송장번호 오류."),
        both("EMS number of 12 for 4", {{TF::CHNCDE, q("EG99900001KR")}}, "EMS송장번호 오류.",
             ", EMS송장번호 오류."),
        both("EMS number without UP for 05",
             {{TF::SERGBN, q("05")}, {TF::CHNCDE, q("EG999000001KR")}}, "EMS송장번호 오류.",
             ", EMS송장번호 오류."),
        both("EMS number in lower case for 5", {{TF::SERGBN, q("5")}, {TF::CHNCDE, q("up123")}},
             "EMS송장번호 오류.", ", EMS송장번호 오류."),
        both("EMS number with UP for 5", {{TF::SERGBN, q("5")}, {TF::CHNCDE, q("UP123")}}, nullptr,
             nullptr),
        {"pickup kind empty: the re-check only",
         {{TF::PIKCHK, q("")}},
         none,
         {nullptr, nullptr},
         {"픽업구분 에러(1:일반 2:반품 3:맞교환)", ", 픽업구분 에러(1:일반 2:반품 3:맞교환)"}},
        {"pickup kind 4: the re-check only",
         {{TF::PIKCHK, q("4")}},
         none,
         {nullptr, nullptr},
         {"픽업구분 에러(1:일반 2:반품 3:맞교환)", ", 픽업구분 에러(1:일반 2:반품 3:맞교환)"}},
    };
}

// Runs every message case in each pass, first alone and then after that pass's earliest message.
TEST_F(OrderRowChecksTest, EveryMessageAloneAndAppended) {
    // field is emptied to raise message, the first message that pass can write.
    struct Anchor {
        Pass pass;
        const char* name;
        TF field;
        const char* message;
    };
    // The load's earliest message is the empty first address line and the re-check's is the empty
    // item name. In the re-check the address message comes much later (see TheOrderOfEachPass), so
    // each pass needs its own anchor.
    const Anchor anchors[] = {{Pass::Load, "load", TF::OWNAD1, "수화인주소 에러"},
                              {Pass::Recheck, "re-check", TF::ITMLST, "상품명 필수등록 오류"}};
    for (const MessageCase& c : messageCases()) {
        for (const Anchor& a : anchors) {
            // Names the case and pass in any failure inside the loop.
            SCOPED_TRACE(std::string(c.name) + " / " + a.name);
            const Expect& e = a.pass == Pass::Load ? c.load : c.recheck;
            // With alone nullptr the row must come out clean, which is compared as an empty
            // QString.
            EXPECT_EQ(runOne(a.pass, c.cells, c.unmatched), e.alone ? q(e.alone) : QString());
            // A case with alone set and after nullptr is the anchor's own fault, so there is
            // nothing to append to. A clean case, with both nullptr, still runs next, to show that
            // it stays clean beside the anchor.
            if (e.alone && !e.after) continue;
            // The anchor goes first so that a case setting the same field overrides it, since fill
            // applies cells in list order.
            Cells withAnchor = c.cells;
            // An empty QString in the anchor field raises that pass's earliest message.
            withAnchor.prepend({a.field, QString()});
            // Example: "HS code of nine digits" in the load expects the empty-address message
            // followed by ", HS코드 형식오류". With whole set, only after is expected.
            EXPECT_EQ(runOne(a.pass, withAnchor, c.unmatched),
                      (e.whole ? QString() : q(a.message)) + (e.after ? q(e.after) : QString()));
        }
    }
}

// A row with nearly every check failing shows the order each pass makes them in.
TEST_F(OrderRowChecksTest, TheOrderOfEachPass) {
    // Nearly every field is wrong at once. GUKGAA "YR" with SERGBN "1" draws the service refusal,
    // because YR's SERG01 mark is 'X'. Blank OWNZIP draws the ZIP message.
    const Cells bad = {
        {TF::OWNAD1, q("")},     {TF::ITMLST, q("")},   {TF::HSCODE, q("1")},
        {TF::ITMSIN, q("크림")}, {TF::WONSAN, q("K1")}, {TF::WEIGHT, q("1.5")},
        {TF::WEIGH2, q("x")},    {TF::SGAROO, q("0")},  {TF::SSEROO, q("0")},
        {TF::HEIGHT, q("0")},    {TF::OWNTE1, q("-")},  {TF::OWNTE2, q("-")},
        {TF::OWNTE3, q("-")},    {TF::OWNTE4, q("-")},  {TF::ITMGBN, q("9")},
        {TF::BOOHUM, q("?")},    {TF::ITMTYP, q("?")},  {TF::GWANSE, q("?")},
        {TF::BOOAMT, q("?")},    {TF::CHLYES, q("?")},  {TF::CHLNUM, q("1234567890123456")},
        {TF::BUNYES, q("?")},    {TF::SUNPOO, q("?")},  {TF::CHPOST, q("1")},
        {TF::CHLMUN, q("?")},    {TF::WE2YES, q("?")},  {TF::ORDDAT, q("2024")},
        {TF::OWNENG, q("")},     {TF::HALAMT, q("?")},  {TF::POOQTY, q("?")},
        {TF::MEMNME, q("1")},    {TF::SERGBN, q("1")},  {TF::SNDZIP, q("1")},
        {TF::ORDQTY, q("?")},    {TF::ORDAMT, q("0")},  {TF::SNDTEL, q("1")},
        {TF::OWNZIP, q("")},     {TF::GUKGAA, q("YR")}, {TF::PIKCHK, q("")},
    };
    // The load starts with the address, takes the HS code before the declared name, and ends with
    // the sender phone and ZIP. No pickup message appears, because the load never checks the
    // pickup kind.
    EXPECT_EQ(runOne(Pass::Load, bad),
              q("수화인주소 에러, 상품명 필수등록 오류, HS코드 형식오류, 신고용상품명 형식 오류, "
                "원산지 형식오류, 실중량 범위 오류  , 부피중량 형식 오류  , 부피중량 범위 오류  , "
                "폭(너비) 값 필수등록 오류 , 길이 값 필수등록 오류 ,  높이 값 필수등록 오류 , "
                "수화인전화(국가번호)에러, 수화인전화(지역)에러, 수화인전화(국번)에러, "
                "수화인전화(번호)에러, 상품 구분 항목값이 유효하지 않습니다., "
                "보험가입 여부  항목값 오류., 물품종류 항목값 오류., 관세청제공정보 항목값 오류., "
                "보험가입금액 형식 오류., 수출이행등록 형식 오류., 수출신고번호 자리수  오류., "
                "전량분할 발송 형식 오류., 선기적포장개2 형식 오류., 추천우체국코드 오류., "
                "수출면장 형식오류., 부피중량 제외여부., 날짜 형식 오류., "
                "구매자영문이름 필수오류., 할인금액 숫자형식오류., 총포장갯수  숫자형식오류., "
                "수화인명 에러,서비스불가 오류, 다국어이름 필수입력오류., 송화인 우편번호 오류 , "
                "픔목 수량이 숫자 형식이 아닙니다., 내품단가는 필수 입력사항입니다., "
                "송화인 전화번호 에러, 우편번호 오류."));
    // The re-check starts with the item name, takes the declared name before the HS code, and
    // moves the address after the numeric and Y/N fields. It names the service refusal after the
    // quantity, leaves out the sender phone, and ends with the pickup kind.
    EXPECT_EQ(runOne(Pass::Recheck, bad),
              q("상품명 필수등록 오류, 신고용상품명 형식오류, HS코드 형식오류, 원산지 형식오류, "
                "실중량 범위 오류  , 부피중량 형식 오류  , 부피중량 범위 오류  , "
                "폭(너비) 값 필수등록 오류 , 길이 값 필수등록 오류 ,  높이 값 필수등록 오류 , "
                "수화인전화(국가번호)에러, 수화인전화(지역)에러, 수화인전화(국번)에러, "
                "수화인전화(번호)에러, 상품 구분 항목값이 유효하지 않습니다., "
                "보험가입 여부  항목값 오류., 물품종류 항목값 오류., 관세청제공정보 항목값 오류., "
                "보험가입금액 형식 오류., 수출이행등록 형식 오류., 수출신고번호 자리수  오류., "
                "전량분할 발송 형식 오류., 선기적포장개2 형식 오류., 추천우체국코드 오류., "
                "수출면장 형식오류., 부피중량 제외여부., 날짜 형식 오류., "
                "구매자영문이름 필수오류., 할인금액 숫자형식오류., 총포장갯수 숫자형식오류., "
                "수화인주소 에러, 수화인명 에러, 송화인 우편번호 오류 , "
                "픔목 수량이 숫자 형식이 아닙니다.,서비스불가 오류, 다국어이름 필수입력오류., "
                "내품단가는 필수 입력사항입니다., 우편번호 오류., "
                "픽업구분 에러(1:일반 2:반품 3:맞교환)"));

    // Nothing matched but the service: every missing-match message in the pass's order.
    QList<TF> all;
    // Only the service stays matched; every other clean-row field is unmatched.
    for (const auto& [f, text] : cleanRow())
        if (f != TF::SERGBN) all.append(f);
    // With the country unmatched, the load's service step already refuses the service. The HS code
    // and declared-name mismatches appear twice in the load, once early and once in the
    // declared-goods step.
    EXPECT_EQ(runOne(Pass::Load, {}, all),
              q("수화인주소1 항목이 누락 되었습니다., 상품명 필수매칭 오류, HS코드 필수매칭오류, "
                "신고용상품명 필수매칭오류, HS코드 필수매칭오류, 신고용상품명 필수매칭 오류, "
                "원산지 필수매칭오류, 폭(너비) 필수매칭오류, 길이필수매칭오류, 높이필수매칭오류, "
                "수화인전화(국가번호) 항목이 누락 되었습니다., "
                "수화인전화(지역) 항목이 누락 되었습니다., "
                "수화인전화(국번) 항목이 누락 되었습니다., "
                "수화인전화(번호) 항목이 누락 되었습니다., 원산지 항목이 누락 되었습니다., "
                "보험가입여부 항목이 누락 되었습니다., 물품종류 항목이 누락 되었습니다., "
                "수화인명 항목이 누락 되었습니다.,서비스불가 오류, "
                "내품단가 항목이 누락 되었습니다., 우편번호 항목이 누락 되었습니다., "
                "국가코드 항목이 누락 되었습니다."));
    // The re-check names each mismatch once, puts the address and name after the Y/N fields, and
    // refuses the service after the country.
    EXPECT_EQ(runOne(Pass::Recheck, {}, all),
              q("상품명 필수매칭 오류, 신고용상품명 필수매칭 오류, HS코드 필수매칭오류, "
                "원산지 필수매칭오류, 폭(너비) 필수매칭오류, 길이필수매칭오류, 높이필수매칭오류, "
                "수화인전화(국가번호) 항목이 누락 되었습니다., "
                "수화인전화(지역) 항목이 누락 되었습니다., "
                "수화인전화(국번) 항목이 누락 되었습니다., "
                "수화인전화(번호) 항목이 누락 되었습니다., 원산지 항목이 누락 되었습니다., "
                "보험가입여부 항목이 누락 되었습니다., 물품종류 항목이 누락 되었습니다., "
                "수화인주소1 항목이 누락 되었습니다., 수화인명 항목이 누락 되었습니다., "
                "국가코드 항목이 누락 되었습니다.,서비스불가 오류, "
                "내품단가 항목이 누락 되었습니다., 우편번호 항목이 누락 되었습니다."));
}

// ---- the values the checks tidy

TEST_F(OrderRowChecksTest, WriteBacks) {
    // field is the cell read back after each pass. afterLoad and afterRecheck are what that pass
    // alone leaves in it.
    struct Case {
        const char* name;
        Cells cells;
        TF field;
        const char* afterLoad;
        const char* afterRecheck;
    };
    // Example: the waybill "zk'0000002\"" is upper-cased and stripped of quotes by the load only,
    // while the JP ZIP 12345 is padded to seven digits (0012345) by the re-check only.
    const Case cases[] = {
        {"origin upper-cased", {{TF::WONSAN, q("kr")}}, TF::WONSAN, "KR", "KR"},
        {"service word", {{TF::SERGBN, q(" ems ")}}, TF::SERGBN, "4", "4"},
        {"service word premium", {{TF::SERGBN, q("EMS 프리미엄")}}, TF::SERGBN, "5", "5"},
        {"two-digit code stays", {{TF::SERGBN, q("04")}}, TF::SERGBN, "04", "04"},
        {"EMS to a country EMS does not reach",
         {{TF::SERGBN, q("4")}, {TF::GUKGAA, q("YR")}},
         TF::SERGBN,
         "5",
         "5"},
        {"EMS word to such a country",
         {{TF::SERGBN, q("e")}, {TF::GUKGAA, q("YR")}},
         TF::SERGBN,
         "5",
         "5"},
        {"customer's alias", {{TF::SERGBN, q("express")}}, TF::SERGBN, "4", "4"},
        {"customer's alias, trimmed in its list", {{TF::SERGBN, q("QUICK")}}, TF::SERGBN, "4", "4"},
        {"item kind", {{TF::ITMGBN, q("gift")}}, TF::ITMGBN, "2", "2"},
        {"item kind unknown", {{TF::ITMGBN, q("toy")}}, TF::ITMGBN, "", ""},
        {"goods type", {{TF::ITMTYP, q(" rl ")}}, TF::ITMTYP, "RL", "RL"},
        {"insured", {{TF::BOOHUM, q(" y ")}}, TF::BOOHUM, "Y", "Y"},
        {"customs information empty", {{TF::GWANSE, q("")}}, TF::GWANSE, "N", "N"},
        {"split shipment 4 blank", {{TF::BUNYE4, q(" ")}}, TF::BUNYE4, "N", "N"},
        {"insured amount empty", {{TF::BOOAMT, q("")}}, TF::BOOAMT, "0", "0"},
        {"package count 3 blank", {{TF::SUNPO3, q("  ")}}, TF::SUNPO3, "0", "0"},
        {"discount empty", {{TF::HALAMT, q("")}}, TF::HALAMT, "0", "0"},
        {"discount with separators", {{TF::HALAMT, q(" 1,000 ")}}, TF::HALAMT, "1000", "1000"},
        {"package count empty", {{TF::POOQTY, q("")}}, TF::POOQTY, "1", "1"},
        {"package count of blanks and a comma", {{TF::POOQTY, q(" , ")}}, TF::POOQTY, "1", "1"},
        {"package count with separators", {{TF::POOQTY, q("1,200")}}, TF::POOQTY, "1200", "1200"},
        {"unit price with separators",
         {{TF::ORDAMT, q("12,500.5")}},
         TF::ORDAMT,
         "12500.5",
         "12500.5"},
        {"weight empty", {{TF::WEIGHT, q("")}}, TF::WEIGHT, "0", "0"},
        {"volume weight empty", {{TF::WEIGH2, q("")}}, TF::WEIGH2, "0", "0"},
        {"width empty", {{TF::SGAROO, q("")}}, TF::SGAROO, "0", "0"},
        {"weight blank stays", {{TF::WEIGHT, q(" ")}}, TF::WEIGHT, " ", " "},
        {"order date with dots",
         {{TF::ORDDAT, q("2024.01.31")}},
         TF::ORDDAT,
         "20240131",
         "20240131"},
        {"order date with hyphens and blanks",
         {{TF::ORDDAT, q(" 2024-01-31 ")}},
         TF::ORDDAT,
         "20240131",
         "20240131"},
        {"ZIP of quotes and question marks",
         {{TF::OWNZIP, q("12\"3'4?5")}},
         TF::OWNZIP,
         "1234 5",
         "1234 5"},
        {"JP ZIP padded in the re-check only",
         {{TF::GUKGAA, q("jp")}, {TF::OWNZIP, q("12345")}},
         TF::OWNZIP,
         "12345",
         "0012345"},
        {"JP ZIP of seven stays",
         {{TF::GUKGAA, q("JP")}, {TF::OWNZIP, q("1234567")}},
         TF::OWNZIP,
         "1234567",
         "1234567"},
        {"US ZIP padded",
         {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("987")}},
         TF::OWNZIP,
         "00987",
         "00987"},
        {"territory ZIP padded",
         {{TF::GUKGAA, q("gu")}, {TF::OWNZIP, q("987")}},
         TF::OWNZIP,
         "00987",
         "00987"},
        {"US ZIP of six untouched",
         {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("987000")}},
         TF::OWNZIP,
         "987000",
         "987000"},
        {"US state filled from J771",
         {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("987")}, {TF::OWNAD5, q("")}},
         TF::OWNAD5,
         "NY",
         "NY"},
        {"US state of two letters stays",
         {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("00987")}, {TF::OWNAD5, q("CA")}},
         TF::OWNAD5,
         "CA",
         "CA"},
        {"US state name replaced",
         {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("00987")}, {TF::OWNAD5, q("New York")}},
         TF::OWNAD5,
         "NY",
         "NY"},
        {"country upper-cased", {{TF::GUKGAA, q("yq")}}, TF::GUKGAA, "YQ", "YQ"},
        {"country name from the code", {{TF::GUKGAA, q("yq")}}, TF::GUKNME, "와이큐", "와이큐"},
        {"country from an alias", {{TF::GUKGAA, q("y q land")}}, TF::GUKGAA, "YQ", "YQ"},
        {"country name from an alias", {{TF::GUKGAA, q("yqland")}}, TF::GUKNME, "와이큐", "와이큐"},
        {"country from its Korean name", {{TF::GUKGAA, q("와이알")}}, TF::GUKGAA, "YR", "YR"},
        {"unresolvable country emptied",
         {{TF::GUKGAA, q("Atlantis")}, {TF::GUKNME, q("x")}},
         TF::GUKGAA,
         "",
         ""},
        {"unresolvable country's name emptied",
         {{TF::GUKGAA, q("Atlantis")}, {TF::GUKNME, q("x")}},
         TF::GUKNME,
         "",
         ""},
        {"payment empty", {{TF::WIPGBN, q("")}}, TF::WIPGBN, "신용", "신용"},
        {"payment given", {{TF::WIPGBN, q("착불")}}, TF::WIPGBN, "착불", "착불"},
        {"waybill number cleaned by the load only",
         {{TF::DUNCDE, q("zk'0000002\"")}},
         TF::DUNCDE,
         "ZK0000002",
         "zk'0000002\""},
        {"EMS number left as loaded",
         {{TF::CHNCDE, q("eg999000001kr")}, {TF::SERGBN, q("6")}},
         TF::CHNCDE,
         "eg999000001kr",
         "eg999000001kr"},
        {"HS code trimmed by the load's declared goods",
         {{TF::HSCODE, q(" 3304990000 ")}},
         TF::HSCODE,
         "3304990000",
         " 3304990000 "},
        {"declared name trimmed by the load's declared goods",
         {{TF::ITMSIN, q("\tCREAM ")}},
         TF::ITMSIN,
         "CREAM",
         "\tCREAM "},
    };
    // Each case runs on a freshly filled grid in both passes. The re-check result therefore does
    // not build on what the load wrote.
    for (const Case& c : cases) {
        runOne(Pass::Load, c.cells);
        EXPECT_EQ(grid.field(GridRow{0}, c.field), q(c.afterLoad)) << c.name << " / load";
        // run refills the row from the case's cells, so the load's write-backs are gone before the
        // re-check.
        runOne(Pass::Recheck, c.cells);
        EXPECT_EQ(grid.field(GridRow{0}, c.field), q(c.afterRecheck)) << c.name << " / re-check";
    }
}

// The customer's options decide where the load takes the declared name and HS code from.
TEST_F(OrderRowChecksTest, DeclaredGoodsOfTheLoad) {
    // sinitm selects the source: "0" takes the customer's defaults, "1" takes the declared-goods
    // row of the item, and other values keep the sheet's cells.
    struct Case {
        const char* sinitm;
        const char* item;
        const char* hscode;
        const char* itmsin;
        const char* errors;
    };
    // " Cream " still finds the "Cream" row, so the load trims the item before the lookup. The
    // routine itself compares exactly (see OrderRoutinesTest). Toner's stored HS code has five
    // digits, so the row is found and then refused on the HS form.
    const Case cases[] = {
        {"0", "Cream", "9999999999", "DEFAULT GOODS", ""},
        {"1", "Cream", "3304991000", "FACE CREAM", ""},
        {"1", " Cream ", "3304991000", "FACE CREAM", ""},
        // No row for the item, or a stored HS code of the wrong form: the row says so.
        {"1", "Lotion", "", "", "HS코드 형식오류, 신고용상품명 형식 오류"},
        {"1", "Toner", "33049", "TONER", "HS코드 형식오류"},
        {"2", "Cream", "3304990000", "COSMETIC CREAM", ""},
    };
    // Cases share the fixture's ref, and each one sets sinitm before its runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sinitm) + " " + c.item);
        // Changes only this test's copy of the reference.
        ref.options.sinitm = q(c.sinitm);
        // The item cell is the only one laid over the clean row.
        EXPECT_EQ(runOne(Pass::Load, {{TF::ITMLST, q(c.item)}}), q(c.errors));
        EXPECT_EQ(grid.field(GridRow{0}, TF::HSCODE), q(c.hscode));
        EXPECT_EQ(grid.field(GridRow{0}, TF::ITMSIN), q(c.itmsin));
        // The re-check takes no declared goods: the sheet's values stand.
        EXPECT_EQ(runOne(Pass::Recheck, {{TF::ITMLST, q(c.item)}}), "");
        // The clean row's HS code stands after a re-check, whatever sinitm says.
        EXPECT_EQ(grid.field(GridRow{0}, TF::HSCODE), q("3304990000"));
    }
}

// ---- edge cases of the service, country and ZIP steps

TEST_F(OrderRowChecksTest, HangulByDeliveryKind) {
    // A Hangul name and a Hangul address, checked by both passes under each delivery kind.
    const Cells hangul = {{TF::MEMNME, q("홍길동")}, {TF::OWNAD1, q("서울시 강남구")}};
    for (Pass pass : {Pass::Load, Pass::Recheck}) {
        // Inbound accepts Hangul in both fields, and Outbound names the address first and then the
        // name.
        EXPECT_EQ(runOne(pass, hangul, {}, DeliveryKind::Inbound), "");
        EXPECT_EQ(runOne(pass, hangul, {}, DeliveryKind::Outbound),
                  q("한글 주소 에러, 한글 이름 에러"));
    }
    // Jamo and Latin letters with accents are no Hangul syllables.
    EXPECT_EQ(runOne(Pass::Load, {{TF::MEMNME, q("ㅎㄱㄷ José")}}), "");
    // The kind can change between re-checks.
    fill(grid, {hangul});
    OrderLookupCache lookups(db);
    OrderRowChecks checks(grid, ref, lookups, db, {}, DeliveryKind::Inbound);
    checks.recheck(GridRow{0});
    EXPECT_EQ(errorsOf(grid), "");
    // setDeliveryKind takes effect on the next recheck of the same object; no new object is
    // needed.
    checks.setDeliveryKind(DeliveryKind::Outbound);
    checks.recheck(GridRow{0});
    EXPECT_EQ(errorsOf(grid), q("한글 주소 에러, 한글 이름 에러"));
}

// cell is SERGBN after the pass: a service word or alias becomes its one-digit code, and an
// unknown text stays as written.
TEST_F(OrderRowChecksTest, ServiceTexts) {
    struct Case {
        const char* name;
        Cells cells;
        const char* cell;
        const char* errors;
    };
    // "4" to YR becomes 5, because YR refuses 04 and admits 05. Its case adds an UP number, since
    // service 5 wants one. "04" is not switched and is refused. An alias code is checked against
    // the country like a typed code. " 4", with its blank, is refused as an unknown type.
    const Case cases[] = {
        {"ems", {{TF::SERGBN, q("ems")}}, "4", ""},
        {"EMS", {{TF::SERGBN, q("EMS")}}, "4", ""},
        {"premium word", {{TF::SERGBN, q("EMS 프리미엄")}, {TF::CHNCDE, q("UP1")}}, "5", ""},
        {"K-Packet word", {{TF::SERGBN, q("kpacket")}}, "6", ""},
        {"Sagawa word wants the multilingual name",
         {{TF::SERGBN, q("sagawa")}, {TF::NAMEJP, q("山田")}},
         "1",
         ""},
        {"04 stays and is valid", {{TF::SERGBN, q("04")}}, "04", ""},
        // Only the one-digit 4 is switched to premium; 04 is refused.
        {"4 to a premium-only country",
         {{TF::SERGBN, q("4")}, {TF::GUKGAA, q("YR")}, {TF::CHNCDE, q("UP1")}},
         "5",
         ""},
        {"04 to a premium-only country",
         {{TF::SERGBN, q("04")}, {TF::GUKGAA, q("YR")}},
         "04",
         "서비스불가 오류"},
        {"4 to a country served by neither",
         {{TF::SERGBN, q("4")}, {TF::GUKGAA, q("YS")}},
         "4",
         "서비스불가 오류"},
        {"alias of the customer", {{TF::SERGBN, q("Priority")}, {TF::CHNCDE, q("UP1")}}, "5", ""},
        // A code reached through an alias must go to the country like a typed one.
        {"alias to a service the country lacks",
         {{TF::SERGBN, q("express")}, {TF::GUKGAA, q("YS")}},
         "4",
         "서비스불가 오류"},
        {"unknown text",
         {{TF::SERGBN, q("fast")}},
         "fast",
         "서비스타입 오류,서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)"},
        {"code outside the four",
         {{TF::SERGBN, q("2")}},
         "2",
         "서비스타입 오류,서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)"},
        {"code with a blank",
         {{TF::SERGBN, q(" 4")}},
         " 4",
         "서비스타입 오류,서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)"},
    };
    // Passes run in the outer loop, so the cases run twice in all.
    for (Pass pass : {Pass::Load, Pass::Recheck}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pass == Pass::Load ? " / load" : " / re-check"));
            EXPECT_EQ(runOne(pass, c.cells), q(c.errors));
            EXPECT_EQ(grid.field(GridRow{0}, TF::SERGBN), q(c.cell));
        }
    }
}

// With per-country aliases in use, the customer's J108 aliases are not consulted, and R003
// does not turn the text into a code either: the text stays and is refused.
TEST_F(OrderRowChecksTest, PerCountryAliasesOnlySkipTheServiceAliases) {
    // Turns on per-country aliases in this test's copy. With it on, "express" no longer resolves
    // through the customer's alias list.
    ref.countryAliasOn = true;
    for (Pass pass : {Pass::Load, Pass::Recheck}) {
        EXPECT_EQ(runOne(pass, {{TF::SERGBN, q("express")}}),
                  q("서비스타입 오류,서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)"));
        EXPECT_EQ(grid.field(GridRow{0}, TF::SERGBN), q("express"));
        // Service words are still understood.
        EXPECT_EQ(runOne(pass, {{TF::SERGBN, q("EMS")}}), "");
    }
}

// The row goes to YQ, which admits every service, so the EMS number is the only thing that can
// fail. NAMEJP is filled so that Sagawa (1) raises no name message.
TEST_F(OrderRowChecksTest, EmsNumbersByService) {
    struct Case {
        const char* service;
        const char* number;
        bool ok;
    };
    // 4 and 04 take EG, EX, ED and MG numbers in upper case. 5 and 05 need the number to start
    // with an upper-case UP, so "UPANYTHING" passes and "U" fails.
    const Case cases[] = {
        {"04", "EG999000001KR", true},
        {"04", "eg999000001KR", false},
        {"4", "EX999000001KR", true},
        {"4", "ED999000001KR", true},
        {"4", "MG999000001KR", true},
        {"4", "RR999000001KR", false},
        {"05", "UP999000001KR", true},
        {"05", "up999000001KR", false},
        {"5", "UPANYTHING", true},
        {"5", "U", false},
        // Other services take any number.
        {"6", "K1", true},
        {"1", "eg", true},
    };
    // Both passes must agree on every number.
    for (Pass pass : {Pass::Load, Pass::Recheck}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.service) + " " + c.number);
            EXPECT_EQ(runOne(pass, {{TF::SERGBN, q(c.service)},
                                    {TF::CHNCDE, q(c.number)},
                                    {TF::NAMEJP, q("山田")}}),
                      c.ok ? QString() : q("EMS송장번호 오류."));
        }
    }
    // Without a service column there is no EMS-number check.
    EXPECT_EQ(runOne(Pass::Recheck, {{TF::CHNCDE, q("bad")}}, {TF::SERGBN}),
              q(" 서비스구분이 항목이 누락되었습니다."));
    // The load as well: with SERGBN unmatched, only the missing-service message is written and the
    // bad number goes unchecked.
    EXPECT_EQ(runOne(Pass::Load, {{TF::CHNCDE, q("bad")}}, {TF::SERGBN}),
              q(" 서비스구분이 항목이 누락되었습니다."));
}

// The load fills the state before its country step; the re-check names the missing state first
// and fills it after, so a second re-check of the row clears the message.
TEST_F(OrderRowChecksTest, UsStateLoadAgainstRecheck) {
    // A US row with a three-digit ZIP and an empty state.
    const Cells us = {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("987")}, {TF::OWNAD5, q("")}};
    // The load pads 987 to 00987, finds NY in J771, and fills the state before the check that
    // would name it.
    EXPECT_EQ(runOne(Pass::Load, us), "");
    EXPECT_EQ(grid.field(GridRow{0}, TF::OWNAD5), q("NY"));

    // Filled by hand so that the same OrderRowChecks object can re-check the row twice.
    fill(grid, {us});
    OrderLookupCache lookups(db);
    OrderRowChecks checks(grid, ref, lookups, db, {});
    // The first re-check names the empty state and only then pads the ZIP and fills the state.
    checks.recheck(GridRow{0});
    EXPECT_EQ(errorsOf(grid), q("주코드 에러"));
    EXPECT_EQ(grid.field(GridRow{0}, TF::OWNAD5), q("NY"));
    EXPECT_EQ(grid.field(GridRow{0}, TF::OWNZIP), q("00987"));
    // The second re-check finds NY in place and writes no message.
    checks.recheck(GridRow{0});
    EXPECT_EQ(errorsOf(grid), "");
    // A US country given by name is resolved by the load only after its service and ZIP steps:
    // the service is asked for the name as written, the ZIP is not looked up, and the empty
    // state is named. A re-check of the row, with the code in place, clears it all but the state.
    EXPECT_EQ(
        runOne(Pass::Load,
               {{TF::GUKGAA, q("united states")}, {TF::OWNZIP, q("987")}, {TF::OWNAD5, q("")}}),
        q("서비스불가 오류, 주코드 에러"));
    // The ZIP stays 987, because the load's ZIP step saw the name as written and not a US code.
    EXPECT_EQ(grid.field(GridRow{0}, TF::OWNZIP), q("987"));
    // The name resolves to US through the alias list, without regard to case, and the cell is
    // rewritten to the code.
    EXPECT_EQ(grid.field(GridRow{0}, TF::GUKGAA), q("US"));
}

// ---- bundles and duplicate numbers as the passes run them

TEST_F(OrderRowChecksTest, BundleMarkSetByTheLoadAndClearedByARecheck) {
    // Row numbers are set apart from the grid positions, so the test can tell the numbers a
    // message names from the positions endOfLoad reports.
    const OrderLayout layout{q("Y"), 1, q("기본")};
    // Rows 0 and 2 keep the clean row's recipient while their services differ (4 and 5). Row 1 has
    // another recipient and stays clean.
    fill(grid, {{{TF::SERGBN, q("4")}, {TF::CHNCDE, q("EG999000003KR")}},
                {{TF::MEMNME, q("Jane Roe")}, {TF::CHNCDE, q("EG999000005KR")}},
                {{TF::SERGBN, q("5")}, {TF::CHNCDE, q("UP7")}}});
    grid.setRowNumber(GridRow{0}, RowNumber{3});
    grid.setRowNumber(GridRow{1}, RowNumber{5});
    grid.setRowNumber(GridRow{2}, RowNumber{7});
    OrderLookupCache lookups(db);
    // The load runs with the layout given above and not with the default.
    OrderRowChecks checks(grid, ref, lookups, db, layout);
    for (int r = 0; r < 3; ++r)
        checks.loadRow(GridRow{r});
    // endOfLoad reports the marked rows by grid position counted from 1 ("1, 3"), while the
    // messages name their row numbers (3 and 7).
    EXPECT_EQ(checks.endOfLoad(), q("1, 3"));
    EXPECT_EQ(allErrors(grid),
              QStringList({q(" 서비스 구분 에러(3,7)"), q(""), q(" 서비스 구분 에러(3,7)")}));

    // EMS resolves to 4, and the EG number suits it, so row 2 now has the same service as row 0.
    grid.setField(GridRow{2}, TF::SERGBN, q("EMS"));
    grid.setField(GridRow{2}, TF::CHNCDE, q("EG999000007KR"));
    // Re-checking row 2 alone clears the mark on row 0 as well.
    checks.recheck(GridRow{2});
    EXPECT_EQ(allErrors(grid), QStringList({"", "", ""}));
    // With no row in error, the error count text is empty.
    EXPECT_EQ(wf_error_count(grid), "");

    // The LAZADA layout gets no service marks from the load.
    fill(grid, {{{TF::SERGBN, q("4")}}, {{TF::SERGBN, q("5")}, {TF::CHNCDE, q("UP7")}}});
    // Same values as before except the third, "lazada".
    OrderRowChecks lazada(grid, ref, lookups, db, {q("Y"), 1, q("lazada")});
    lazada.loadRow(GridRow{0});
    lazada.loadRow(GridRow{1});
    // No rows are reported, though the two services differ.
    EXPECT_EQ(lazada.endOfLoad(), "");
}

TEST_F(OrderRowChecksTest, WaybillNumbersStoredAndRepeated) {
    // A stored waybill, ZK0000009, whose EMS number row 2 repeats.
    exec(q("INSERT INTO L111 (DUNCDE, CHNCDE) VALUES ('ZK0000009', 'EG999000009KR')"));
    // Rows 2 and 5 repeat a number; row 3's is stored, written in lower case with a quote.
    const QList<Cells> rows = {{{TF::DUNCDE, q("ZK0000020")}, {TF::CHNCDE, q("EG999000002KR")}},
                               {{TF::DUNCDE, q("zk'0000009")}, {TF::CHNCDE, q("EG999000003KR")}},
                               {{TF::DUNCDE, q("ZK0000020")}, {TF::CHNCDE, q("EG999000009KR")}}};
    // Row numbers 2, 3 and 5 stand apart from the positions 0 to 2.
    fill(grid, rows);
    grid.setRowNumber(GridRow{0}, RowNumber{2});
    grid.setRowNumber(GridRow{1}, RowNumber{3});
    grid.setRowNumber(GridRow{2}, RowNumber{5});
    OrderLookupCache lookups(db);
    OrderRowChecks checks(grid, ref, lookups, db, {});
    for (int r = 0; r < 3; ++r)
        checks.loadRow(GridRow{r});
    checks.endOfLoad();
    // Row 0 gets the duplicate mark for rows 2 and 5. Row 1's "zk'0000009" is found stored once
    // upper-cased and stripped of its quote. Row 2 gets the stored-EMS message with the duplicate
    // mark appended, which gains a blank before "(2,5)".
    EXPECT_EQ(allErrors(grid), QStringList({q("중복송장 에러(2,5)"), q("송장번호 중복 에러"),
                                            q("EMS송장번호 중복 에러, 중복송장 에러 (2,5)")}));
    // The load wrote the cleaned waybill back to the cell.
    EXPECT_EQ(grid.field(GridRow{1}, TF::DUNCDE), q("ZK0000009"));

    // The re-check looks the number up upper-cased and leaves the cell as the user wrote it.
    grid.setField(GridRow{1}, TF::DUNCDE, q("zk0000009"));
    // A lower-case number still matches the stored upper-case one.
    checks.recheck(GridRow{1});
    EXPECT_EQ(errorsOf(grid, 1), q("송장번호 중복 에러"));
    // The re-check leaves the cell as written.
    EXPECT_EQ(grid.field(GridRow{1}, TF::DUNCDE), q("zk0000009"));
    // Correcting row 5 clears the mark of row 2 as well; its stored EMS number stays named.
    grid.setField(GridRow{2}, TF::DUNCDE, q("ZK0000021"));
    // With row 2 renumbered, no waybill repeats, so row 0's mark goes. Row 2's stored EMS number
    // is now named in the re-check's wording.
    checks.recheck(GridRow{2});
    EXPECT_EQ(allErrors(grid), QStringList({q(""), q("송장번호 중복 에러"), q("중복EMS송장에러")}));

    // A bundling layout makes no in-sheet marks.
    fill(grid, {{{TF::DUNCDE, q("ZK0000030")}, {TF::CHNCDE, q("EG999000031KR")}},
                {{TF::DUNCDE, q("ZK0000030")}, {TF::CHNCDE, q("EG999000032KR")}}});
    // The same first value "Y" but second value 0. With it, neither endOfLoad nor recheck marks
    // the repeated waybill.
    OrderRowChecks bundling(grid, ref, lookups, db, {q("Y"), 0, {}});
    bundling.loadRow(GridRow{0});
    bundling.loadRow(GridRow{1});
    // Nothing is reported by the load's end.
    EXPECT_EQ(bundling.endOfLoad(), "");
    // The re-check adds no mark either.
    bundling.recheck(GridRow{1});
    EXPECT_EQ(allErrors(grid), QStringList({"", ""}));
}

// Empty waybill numbers are no duplicates; empty EMS numbers are looked up and grouped.
TEST_F(OrderRowChecksTest, EmptyNumbers) {
    // A stored row with an empty EMS number, so an empty EMS cell is found as stored.
    exec(q("INSERT INTO L111 (DUNCDE, CHNCDE) VALUES ('ZK0000101', '')"));
    // Service 6 takes any EMS number, so the empty one passes the format check.
    const Cells empty = {{TF::DUNCDE, q("")}, {TF::CHNCDE, q("")}, {TF::SERGBN, q("6")}};
    const QString stored = q("EMS송장번호 중복 에러");
    // Both rows are named as stored, and the two empty EMS numbers are grouped as a repeat (1,2).
    EXPECT_EQ(run(Pass::Load, {empty, empty}),
              QStringList({stored + q(", 중복ems송장 에러 (1,2)"),
                           stored + q(", 중복ems송장 에러 (1,2)")}));
    // Filled anew, so neither row carries the load's messages.
    fill(grid, {empty, empty});
    OrderLookupCache lookups(db);
    OrderRowChecks checks(grid, ref, lookups, db, {});
    // Re-checking only row 1 also marks row 0, its partner. Row 0 gets the group mark alone, and
    // row 1 gets the re-check's stored form with the mark appended.
    checks.recheck(GridRow{1});
    EXPECT_EQ(allErrors(grid), QStringList({q("중복ems송장 에러(1,2)"),
                                            q("중복EMS송장에러, 중복ems송장 에러 (1,2)")}));
}

// ---- failures

TEST_F(OrderRowChecksTest, ALookupFailureStopsThePassWithTheMessagesSoFar) {
    // Port 1 on the loopback address has no server, so every statement fails in transport.
    RemoteConnection dead;
    dead.setServerUri(q("http://127.0.0.1:1/Velmorant/Server1"));
    // Short timeouts keep the failing lookups brief.
    dead.setTimeouts(2, 2);
    OrderLookupCache lookups(dead);
    // An empty address is checked before any lookup, so its message is written before the failure.
    fill(grid, {{{TF::OWNAD1, q("")}}});
    OrderRowChecks checks(grid, ref, lookups, dead, {});
    // The failure propagates as a DataError instead of turning into a row message.
    EXPECT_THROW(checks.loadRow(GridRow{0}), DataError);
    // Messages written before the failing lookup stay in the column.
    EXPECT_EQ(errorsOf(grid), q("수화인주소 에러"));
    // The re-check fails the same way.
    EXPECT_THROW(checks.recheck(GridRow{0}), DataError);
    // A ZIP that cannot be looked up is only a ZIP error.
    EXPECT_EQ(wf_find_zipstate(lookups, q("00987")), std::nullopt);
}

// Indices before the first row and past the last must neither throw nor touch the grid.
TEST_F(OrderRowChecksTest, PositionsThatAreNoRowAreLeftAlone) {
    fill(grid, {{{TF::MEMNME, q("")}}});
    // A marker text shows whether any call wrote to row 0.
    grid.setText(GridRow{0}, IntakeGrid::kErrLst, q("old"));
    OrderLookupCache lookups(db);
    OrderRowChecks checks(grid, ref, lookups, db, {});
    // -1, 1 and 100 all lie outside the one-row grid.
    for (int index : {-1, 1, 100}) {
        checks.recheck(GridRow{index});
        checks.loadRow(GridRow{index});
    }
    // The marker survives every out-of-range call.
    EXPECT_EQ(errorsOf(grid), q("old"));
    // A real row is checked, and its messages replace the marker.
    checks.recheck(GridRow{0});
    // An empty name draws the message twice: once as empty and once as blank.
    EXPECT_EQ(errorsOf(grid), q("수화인명 에러, 수화인명 에러"));
}

// ---- hostile cells

QList<QPair<const char*, QString>> hostileValues() {
    // Each value goes into every clean-row field in HostileCellsInEveryField, and some of them
    // also in the cases below.
    return {{"10,000 letters", QString(10000, QLatin1Char('A'))},
            {"10,000 syllables", QString(10000, QChar(0xAC00))},
            {"control characters", q("\x01\x02\t\r\n\x7f")},
            {"lone surrogates", QString(QChar(0xD800)) + q("ab") + QChar(0xDFFF)},
            {"quote in a name", q("O'Brien")},
            {"statement text", q("x' OR '1'='1'; DROP TABLE L111; --")},
            {"1e309", q("1e309")},
            {"double quotes", q("\"\"")},
            {"question marks", q("???")}};
}

// A cell longer than the column creation stores it in is a row error naming the column and its
// length, in characters, as the tables define them; a cell that fits is no error.
TEST_F(OrderRowChecksTest, CellsLongerThanTheirColumns) {
    // The fixture's reference carries no column lengths, so they come from a real load for the
    // same customer.
    ref.columnLengths = LoadOrderReference(db, ref.cuscde).columnLengths;
    // Fields outside the clean row, added to the match columns so their lengths are checked too.
    const QList<TF> sheetOnly = {TF::AIRGBN, TF::DAAJNG, TF::ORDSER};
    struct Case {
        const char* name;
        Cells cells;
        QString errors;
    };
    // The first case puts each field exactly at its limit, and ITMLST's 500 syllables show the
    // limit counts characters. In the last case the message for ITMLST comes before the one for
    // OWNTE1, though the cells list OWNTE1 first, so the order is the checks' and not the cells'.
    const QList<Case> cases = {
        {"fitting cells",
         {{TF::AIRGBN, q("ABCD")},
          {TF::DAAJNG, QString(10, QLatin1Char('U'))},
          {TF::ORDSER, QString(10, QLatin1Char('1'))},
          {TF::OWNTE1, QString(10, QLatin1Char('8'))},
          {TF::ITMLST, QString(500, QChar(0xAC00))}},
         {}},
        // Stored as one digit, whatever the sheet says.
        {"a long payment kind", {{TF::WIPGBN, q("CASH ON DELIVERY")}}, {}},
        {"transport class", {{TF::AIRGBN, q("ABCDE")}}, q("운송구분(AIRGBN) 4자 초과 오류")},
        {"currency",
         {{TF::DAAJNG, QString(11, QLatin1Char('U'))}},
         q("통화(DAAJNG) 10자 초과 오류")},
        {"order serial",
         {{TF::ORDSER, QString(11, QLatin1Char('1'))}},
         q("주문순번(ORDSER) 10자 초과 오류")},
        {"two of them, the second appended",
         {{TF::OWNTE1, QString(11, QLatin1Char('8'))}, {TF::ITMLST, QString(501, QChar(0xAC00))}},
         q("상품명(ITMLST) 500자 초과 오류, 수화인전화(국가번호)(OWNTE1) 10자 초과 오류")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Pass pass : {Pass::Load, Pass::Recheck}) {
            // The grid is built by hand here, because fill matches only clean-row fields and the
            // sheet-only fields must be matched as well.
            QList<IntakeMatchColumn> cols;
            for (const auto& [f, text] : cleanRow())
                cols.append({TargetFields::name(f), TargetFields::title(f)});
            for (TF f : sheetOnly)
                cols.append({TargetFields::name(f), TargetFields::title(f)});
            grid.setMatchColumns(cols);
            grid.setRows(1);
            grid.setRowNumber(GridRow{0}, RowNumber{1});
            for (const auto& [f, text] : cleanRow())
                grid.setField(GridRow{0}, f, text);
            for (const auto& [f, text] : c.cells)
                grid.setField(GridRow{0}, f, text);
            // A fresh cache and checks object for each pass.
            OrderLookupCache lookups(db);
            OrderRowChecks checks(grid, ref, lookups, db, {});
            if (pass == Pass::Load) {
                checks.loadRow(GridRow{0});
                // Length messages are compared after endOfLoad too, so they survive the load's
                // end.
                checks.endOfLoad();
            } else {
                checks.recheck(GridRow{0});
            }
            // Both passes must write the same text.
            EXPECT_EQ(errorsOf(grid), c.errors) << (pass == Pass::Load ? "load" : "re-check");
        }
    }
}

// Every hostile value in every field, in both passes: messages or tidied values, never a
// failure, and the tables the statements name still stand.
TEST_F(OrderRowChecksTest, HostileCellsInEveryField) {
    // Nine values in every clean-row field, in both passes. Only the absence of a throw is checked
    // here.
    for (const auto& [name, value] : hostileValues()) {
        for (const auto& [field, text] : cleanRow()) {
            SCOPED_TRACE(std::string(name) + " in " + TargetFields::name(field).toStdString());
            for (Pass pass : {Pass::Load, Pass::Recheck})
                EXPECT_NO_THROW(runOne(pass, {{field, value}}));
        }
    }
    // Both tables still answer, so the statement text stored in the cells ran as no statement
    // against them.
    EXPECT_NO_THROW(exec(q("SELECT 1 FROM L111 LIMIT 1")));
    EXPECT_NO_THROW(exec(q("SELECT 1 FROM J771 LIMIT 1")));
}

TEST_F(OrderRowChecksTest, HostileCellsGiveMessagesOrCleanValues) {
    // Used as a waybill number and as a service, far longer than either could hold.
    const QString longText(10000, QLatin1Char('A'));
    struct Case {
        const char* name;
        Cells cells;
        QString load;
        QString recheck;
    };
    // A quote is accepted in the recipient's name but refused in the buyer's Latin name. The
    // statement text as a country gives the load's replacing country message, while the re-check
    // follows it with the service refusal. Control characters are accepted around a declared name
    // but refused inside it, and a name of only control characters counts as blank.
    const QList<Case> cases = {
        {"weight 1e309",
         {{TF::WEIGHT, q("1e309")}},
         q(" 실중량 형식 오류 , 실중량 범위 오류  , 중량이 숫자 형식이 아닙니다."),
         q(" 실중량 형식 오류 , 실중량 범위 오류  ")},
        {"quote in the recipient's name", {{TF::MEMNME, q("O'Brien")}}, {}, {}},
        {"quote in the buyer's Latin name",
         {{TF::OWNENG, q("O'BRIEN")}},
         q("구매자영문이름 형식오류."),
         q("구매자영문이름 형식오류.")},
        // Taken as a parameter, the text matches no ZIP code.
        {"statement text as a US ZIP",
         {{TF::GUKGAA, q("US")}, {TF::OWNZIP, q("x' OR '1'='1")}},
         q("우편번호 오류."),
         q("우편번호 오류.")},
        {"statement text as a country",
         {{TF::GUKGAA, q("YQ' OR '1'='1")}},
         q("국가코드 에러"),
         q("국가코드 에러,서비스불가 오류")},
        {"10,000 letters as a waybill number", {{TF::DUNCDE, longText}}, {}, {}},
        {"10,000 letters as a service",
         {{TF::SERGBN, longText}},
         q("서비스타입 오류,서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)"),
         q("서비스타입 오류,서비스구분 에러(1:Sagawa,4:EMS, 5:EMSPRO, 6:KPACKET)")},
        {"10,000 syllables as a name",
         {{TF::MEMNME, QString(10000, QChar(0xAC00))}},
         q("한글 이름 에러"),
         q("한글 이름 에러")},
        {"lone surrogate as a name", {{TF::MEMNME, QString(QChar(0xD800))}}, {}, {}},
        {"control characters around a declared name",
         {{TF::ITMSIN, q("\x01"
                         "CREAM\x02")}},
         {},
         {}},
        {"control characters as a name",
         {{TF::MEMNME, q("\t\r\n")}},
         q(" 수화인명 에러"),
         q(" 수화인명 에러")},
        {"control characters inside a declared name",
         {{TF::ITMSIN, q("CR\x01"
                         "EAM")}},
         q("신고용상품명 형식오류"),
         q("신고용상품명 형식오류")},
    };
    // Each case checks both passes, and each pass runs on a freshly filled grid.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For "weight 1e309" the load adds its second weight message after the form and range
        // messages; the re-check has no such step.
        EXPECT_EQ(runOne(Pass::Load, c.cells), c.load);
        // An empty QString in a case means the pass must leave the row clean.
        EXPECT_EQ(runOne(Pass::Recheck, c.cells), c.recheck);
    }
}

} // namespace
