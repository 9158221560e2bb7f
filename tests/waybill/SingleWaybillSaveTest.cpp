// The single-waybill save and delete without a window, against the real data server: the
// refusals with their texts and focus, what an insert, an edit and a delete write, a failing
// statement that leaves nothing, and a parcel received at the terminal in the meantime.

#include "waybill/SingleWaybillSave.h"

#include "platform/DataError.h"
#include "tests/support/DeadlockTrap.h"
#include "tests/support/NumberBlockScope.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/TestDb.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Registering the environment during static initialisation makes gtest set it up once, before any
// test in the binary runs. The pointer is never read, which is why it carries the attribute.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using namespace SingleWaybill;

// Every row these tests write hangs off this customer. Its ZSW prefix is what removeTestRows
// matches with LIKE.
const QString kCus = QStringLiteral("ZSW0001");
const QString kDay = QStringLiteral("20261214");

// Runs both before and after each test, so a run that stopped midway leaves nothing behind for the
// next one. The trigger is dropped first. L109 is emptied before L111 because its rows are found
// through the L111 customer; deleting L111 first would strand those item lines with nothing left
// to find them by.
void removeTestRows() {
    exec("DROP TRIGGER IF EXISTS ZSW_L109_REFUSE");
    exec("DELETE FROM L109 WHERE DUNCDE IN (SELECT DUNCDE FROM L111 WHERE CUSCDE LIKE 'ZSW%')");
    exec("DELETE FROM L111 WHERE CUSCDE LIKE 'ZSW%'");
    exec("DELETE FROM L003 WHERE CUSCDE LIKE 'ZSW%'");
    exec("DELETE FROM R002 WHERE GUKGAA = 'ZS'");
}

// The screen's own validation: counted, and answering as told.
struct Validation : SaveSeam {
    // Counts each call, so a test can prove that a refusal never got this far. It returns answer,
    // so a test can make the screen's own check fail.
    bool validate(const Waybill&) override {
        ++calls;
        return answer;
    }
    int calls = 0;
    bool answer = true;
};

// A waybill that passes every check: 500 g of three item lines to New York by EMS,
// 11 x 39 x 113 cm.
Waybill valid() {
    Waybill w;
    w.cuscde = kCus;
    w.adddat = kDay;
    w.sndnme = QStringLiteral("Hanbit Trading");
    w.sndzip = QStringLiteral("07282");
    w.sndad1 = QStringLiteral("Seonyu-ro 70");
    w.sndcty = QStringLiteral("Seoul");
    w.sndtel = QStringLiteral("02-555-0101");
    w.memnme = QStringLiteral("John Smith");
    w.ownzip = QStringLiteral("10001-22");
    w.ownad1 = QStringLiteral("350 5th Ave");
    w.ownad4 = QStringLiteral("New York");
    w.ownad5 = QStringLiteral("NY");
    w.ownte = {QStringLiteral("1"), QStringLiteral("212"), QStringLiteral("555"),
               QStringLiteral("0199")};
    w.gukgaa = QStringLiteral("US");
    w.sergbn = QStringLiteral("04");
    w.itmtyp = QStringLiteral("EM");
    w.sgaroo = Decimal(11);
    w.sseroo = Decimal(39);
    w.height = Decimal(113);
    w.grams = QStringLiteral("500");
    // The three lines get quantities 1, 2 and 3 and the same amount, 10.50, each. Each name also
    // serves as the declared name. The insert test's totals of 6 and 31.50 come from here.
    const char* names[] = {"Face cream", "Lip balm", "Hand mask"};
    for (int i = 0; i < 3; ++i)
        w.lines[size_t(i)] = {
            QString::fromLatin1(names[i]), QString::fromLatin1(names[i]),      i + 1,
            QStringLiteral("10.50"),       QStringLiteral("PO-%1").arg(i + 1), {}};
    w.itemClass = 2;
    w.currency = QStringLiteral("USD");
    w.customsData = QStringLiteral("N");
    w.origin = QStringLiteral("KR");
    return w;
}

// A change to a valid waybill that the save refuses, with its text and focus.
struct RefusalCase {
    // Streamed into every failure message of the case, so a failing row in a loop of cases can be
    // told apart.
    const char* what;
    // Applied to a fresh valid() waybill, so each case breaks one field and leaves the rest
    // passing.
    std::function<void(Waybill&)> change;
    QString message;
    Focus focus;
};

class SingleWaybillSave : public ::testing::Test {
protected:
    // Leftovers of an aborted run are removed first, so they cannot shift ADMSER or the row counts
    // the tests compare.
    void SetUp() override {
        removeTestRows();
        exec("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, '시험상사')", {kCus});
        // Rates of a test country by the general rate of R002, up to ten tonnes.
        exec("INSERT INTO R002 (SERGBN, GUKGAA, WEIGHT, YOOGUM) VALUES ('01', 'ZS', 0.5, 9000), "
             "('01', 'ZS', 10, 40000), ('01', 'ZS', 10000, 900000)");
        // Built anew for every test, and dropped in TearDown before the rows are removed.
        blocks.emplace(admin());
        // This user is the one the scope test keeps as staff. That test shows staff reaches any
        // customer's waybills, so every test that doesn't switch users saves with that reach.
        session.user.kind = QStringLiteral("사원");
        session.user.agency = QStringLiteral("S0001");
        // today equals kDay, the waybill's ADDDAT, so the day check in
        // ACustomerUserEditsOnlyTheDay passes until that test moves today.
        session.today = kDay;
        session.stamp = QStringLiteral("20261214 09:30:00");
    }
    void TearDown() override {
        // Cleared first, so an observer a test failed to clear cannot fire on the cleanup
        // statements that follow.
        db().setObserver({});
        blocks.reset();
        removeTestRows();
    }

    // Every save in the tests goes through the fixture's connection, lock, session and counting
    // validation, so tests change only mode, waybill or session.
    SaveOutcome save(SaveMode mode, const Waybill& w) {
        return Save(db(), lock(), session, mode, w, validation);
    }
    // A valid waybill inserted; the outcome's waybill as written.
    Waybill inserted(const std::function<void(Waybill&)>& change = {}) {
        Waybill w = valid();
        if (change) change(w);
        const SaveOutcome out = save(SaveMode::Insert, w);
        EXPECT_TRUE(out.written);
        // gtest builds the streamed text only when the expectation fails, that is only when a
        // refusal is present. The dereference therefore never meets an empty optional.
        EXPECT_FALSE(out.refusal.has_value()) << out.refusal->message.toStdString();
        return out.waybill;
    }
    // Only a missing first item name uses up the key that asked for the save.
    void expectRefused(const RefusalCase& c) {
        Waybill w = valid();
        c.change(w);
        const SaveOutcome out = save(SaveMode::Insert, w);
        // An ASSERT in this void helper returns from the helper only. A failing case ends its own
        // checks, and the caller's loop goes on with the next case.
        ASSERT_TRUE(out.refusal.has_value()) << c.what;
        EXPECT_EQ(out.refusal->message, c.message) << c.what;
        EXPECT_EQ(out.refusal->focus, c.focus) << c.what;
        EXPECT_EQ(out.refusal->keyHandled, c.focus == Focus::ITMLS1_M) << c.what;
        EXPECT_FALSE(out.written) << c.what;
    }
    // Each row comes back as one string with its columns joined by "|", as the expectations show.
    // Ordering by ADMSER lists the customer's waybills in the order they were numbered.
    QStringList stored(const QString& columns) {
        return rows(
            QStringLiteral("SELECT %1 FROM L111 WHERE CUSCDE = ? ORDER BY ADMSER").arg(columns),
            {kCus});
    }
    QStringList lines(const QString& duncde) {
        return rows("SELECT ADMSLN, ITMLST, ITMSIN, ORDQTY, ORDAMT, WONSAN, ORDCDE FROM L109 "
                    "WHERE DUNCDE = ? ORDER BY ADMSLN",
                    {duncde});
    }

    // save() reads this on every call. Tests change its user, customerName and today between saves
    // to act as another user or on another day.
    SaveSession session;
    Validation validation;
    // Kept in an optional so it can be built in SetUp and destroyed in TearDown, before the test
    // rows go.
    std::optional<CreationNumberBlocks> blocks;
};

TEST_F(SingleWaybillSave, RefusesInTheOrderOfItsChecksWithTextAndFocus) {
    // A declared name of 33 characters, one more than the 32 the refusal text allows.
    const QString long33(33, QLatin1Char('a'));
    // Each case breaks one field alone, so each expected text and focus pins the check for that
    // field. Only the first item name also expects keyHandled.
    const RefusalCase cases[] = {
        {"sender", [](Waybill& w) { w.sndnme.clear(); },
         "송화인명이 비어있습니다.  추가 버튼을 클릭하여 작업해 주세요. ", Focus::SNDNME_MR},
        {"sender phone", [](Waybill& w) { w.sndtel = "phone"; },
         "송화인 전화번호 형식이 맞지 않습니다. 확인해 주세요", Focus::SNDTEL_MR},
        {"sender phone of 20", [](Waybill& w) { w.sndtel = "1234-5678901234567890"; },
         "송화인 전화번호 형식이 맞지 않습니다. 확인해 주세요", Focus::SNDTEL_MR},
        {"no state", [](Waybill& w) { w.ownad5 = "  "; }, "주명이 없는 경우 마침표를 넣어주세요. ",
         Focus::OWNAD5_MR},
        {"US state", [](Waybill& w) { w.ownad5 = "NYC"; },
         "미국은 주코드 2자리를 넣어 줘야 합니다.", Focus::OWNAD5_MR},
        {"height", [](Waybill& w) { w.height = Decimal(); }, "높이는 필수 입력사항 입니다.",
         Focus::HEIGHT_MR},
        {"length", [](Waybill& w) { w.sseroo = Decimal(); }, "길이는 필수 입력사항 입니다.",
         Focus::SSEROO_MR},
        {"width", [](Waybill& w) { w.sgaroo = Decimal(); }, "가로(폭)은 필수 입력사항 입니다.",
         Focus::SGAROO_MR},
        {"country code", [](Waybill& w) { w.ownte[0] = "+1"; },
         "전화국가 데이터 형식이 맞지 않습니다.  숫자만 등록해  주세요", Focus::OWNTE1_MR},
        {"area code", [](Waybill& w) { w.ownte[1] = "2a"; },
         "전화지역번호 데이터 형식이 맞지 않습니다.  숫자만 등록해  주세요", Focus::OWNTE2_MR},
        {"exchange", [](Waybill& w) { w.ownte[2] = "5-5"; },
         "전화국번 데이터 형식이 맞지 않습니다.  숫자만 등록해  주세요", Focus::OWNTE3_MR},
        {"number", [](Waybill& w) { w.ownte[3] = "01 9"; },
         "전화끝번 데이터 형식이 맞지 않습니다.  숫자만 등록해  주세요", Focus::OWNTE4_MR},
        {"receiver", [](Waybill& w) { w.memnme.clear(); },
         "수취인 항목은 필수 입력사항입니다.  확인해 주세요", Focus::MEMNME_MR},
        {"item class", [](Waybill& w) { w.itemClass = -1; }, "상품구분 사항을 입력해 주세요",
         Focus::ITMGBN_CM},
        {"currency", [](Waybill& w) { w.currency.clear(); }, "통화 단위를  입력해 주세요",
         Focus::DAAJNG_CM},
        {"customs data", [](Waybill& w) { w.customsData.clear(); },
         "관세제고여부를   입력해 주세요", Focus::GWANSE_CM},
        {"origin", [](Waybill& w) { w.origin.clear(); }, "생산지를 입력해 주세요",
         Focus::WONSAN_CM},
        {"EMS premium without a service row",
         [](Waybill& w) {
             // ZS has R002 rows for service 01 only. Service 05 to ZS therefore finds no rate and
             // is refused as a service not offered there.
             w.gukgaa = "ZS";
             w.sergbn = "05";
         },
         "해당 서비스 불가지역 입니다.", Focus::SERGBN_MR},
        {"sender zip", [](Waybill& w) { w.sndzip.clear(); },
         "송화인 우편번호 항목은 필수 입력사항입니다.  확인해 주세요", Focus::SNDZIP_MR},
        {"no item", [](Waybill& w) { w.lines[0].name.clear(); }, "품목내역이 없습니다.   ",
         Focus::ITMLS1_M},
        {"declared 33", [long33](Waybill& w) { w.lines[1].declared = long33; },
         "신고용 상품명은 32글자를 넘을수 없습니다.", Focus::ITMSI2_M},
        {"declared Hangul", [](Waybill& w) { w.lines[0].declared = "크림"; },
         "신고용상품명  입력값에 허용되지 않는 문자가 있습니다. \r영문,숫자 특수문자  참고 : "
         ",./-_()#~:;&<>@ 제외한 문자 불허용",
         Focus::ITMSI1_M},
        {"quantity", [](Waybill& w) { w.lines[2].quantity = 0; }, "내품수량을 등록해 주세요.",
         Focus::ORDQT3_M},
        {"amount letters", [](Waybill& w) { w.lines[0].amount = "abc"; },
         "상품금액을 숫자형식이어야 합니다.", Focus::ORDAM1_M},
        {"zero amount", [](Waybill& w) { w.lines[1].amount = "0.00"; }, "상품금액을 등록해 주세요.",
         Focus::ORDAM2_M},
        {"no declared name", [](Waybill& w) { w.lines[1].declared.clear(); },
         "신고용 상품명이 빠져 있습니다.", Focus::ITMSI2_M},
        {"no customer", [](Waybill& w) { w.cuscde.clear(); }, "거래처 코드가 변경되었습니다.",
         Focus::CUSCDE_MR},
    };
    // None of these cases writes anything, so the customer still has no waybill when the edge case
    // below is saved.
    for (const RefusalCase& c : cases)
        expectRefused(c);
    // Every case is refused before the screen's validation is called, so the counter stays at zero
    // across all of them.
    EXPECT_EQ(validation.calls, 0) << "no refusal reaches the screen's own checks";
    EXPECT_TRUE(stored("DUNCDE").isEmpty());

    // The passing edges: a 32-character declared name with a dash, a state "." elsewhere, a
    // telephone of 19 digits.
    Waybill edge = valid();
    // 30 b's plus "-b" makes exactly 32 characters, the longest declared name allowed, and shows
    // that the dash is an accepted character.
    edge.lines[0].declared = QString(30, QLatin1Char('b')) + "-b";
    // The "." state is tried away from the US, where the case above demands a two-letter code.
    edge.gukgaa = "JP";
    edge.ownad5 = ".";
    // 3 + 16 = 19 digits, one fewer than the 20-digit sender phone refused above.
    edge.sndtel = "123-4567890123456789";
    const SaveOutcome passed = save(SaveMode::Insert, edge);
    EXPECT_TRUE(passed.written) << (passed.refusal ? passed.refusal->message.toStdString() : "");
    // Exactly one stored row, holding the edge waybill; the refused cases left none.
    EXPECT_EQ(stored("GUKGAA"), QStringList{"JP"});
}

TEST_F(SingleWaybillSave, TheScreensOwnValidationStopsTheSaveWithNothingWritten) {
    // With the screen's check answering false, the outcome carries no refusal text or focus of its
    // own, only written set to false.
    validation.answer = false;
    const SaveOutcome out = save(SaveMode::Insert, valid());
    EXPECT_EQ(validation.calls, 1);
    EXPECT_FALSE(out.refusal.has_value());
    EXPECT_FALSE(out.written);
    EXPECT_TRUE(stored("DUNCDE").isEmpty());
}

// A text longer than its column is refused with the edit's title and the column's length in
// characters, the focus on the edit; one as long as its column is written whole.
TEST_F(SingleWaybillSave, RefusesATextLongerThanItsColumn) {
    // Builds n copies of c. Each refusal case uses one character more than the limit its text
    // names.
    const auto text = [](int n, char c = 'a') { return QString(n, QLatin1Char(c)); };
    // The Hangul receiver name of 101 characters is refused at 100, so the limit is counted in
    // characters, not bytes.
    const RefusalCase cases[] = {
        {"sender name", [&](Waybill& w) { w.sndnme = text(101); },
         "송화인명 은(는) 100자 이내로 입력하여 주세요.", Focus::SNDNME_MR},
        {"sender address 1", [&](Waybill& w) { w.sndad1 = text(201); },
         "송화인주소1 은(는) 200자 이내로 입력하여 주세요.", Focus::SNDAD1_MR},
        {"sender city", [&](Waybill& w) { w.sndcty = text(101); },
         "송화인도시 은(는) 100자 이내로 입력하여 주세요.", Focus::SNDCTY_MR},
        {"receiver name in Hangul", [&](Waybill& w) { w.memnme = QString(101, QChar(u'김')); },
         "수취인명 은(는) 100자 이내로 입력하여 주세요.", Focus::MEMNME_MR},
        {"receiver address 3", [&](Waybill& w) { w.ownad3 = text(201); },
         "수화인주소3 은(는) 200자 이내로 입력하여 주세요.", Focus::OWNAD3_MR},
        {"country number", [&](Waybill& w) { w.ownte[0] = text(11, '1'); },
         "수취인전화번호1 은(는) 10자 이내로 입력하여 주세요.", Focus::OWNTE1_MR},
        {"telephone number", [&](Waybill& w) { w.ownte[3] = text(21, '9'); },
         "수취인전화번호4 은(는) 20자 이내로 입력하여 주세요.", Focus::OWNTE4_MR},
        {"e-mail", [&](Waybill& w) { w.owneml = text(101); },
         "수취인이메일 은(는) 100자 이내로 입력하여 주세요.", Focus::OWNEML_MR},
        {"memo", [&](Waybill& w) { w.admemo = text(301); },
         "배송메모 은(는) 300자 이내로 입력하여 주세요.", Focus::ADMEMO_MR},
        {"item name of line 2", [&](Waybill& w) { w.lines[1].name = text(501); },
         "품목명 은(는) 500자 이내로 입력하여 주세요.", Focus::ITMLS2_M},
        {"order number of line 3", [&](Waybill& w) { w.lines[2].order = text(101); },
         "주문번호 은(는) 100자 이내로 입력하여 주세요.", Focus::ORDCD3_M},
    };
    for (const RefusalCase& c : cases)
        expectRefused(c);
    EXPECT_TRUE(stored("DUNCDE").isEmpty());
    // Every value as long as its column, and the joined ones of the longest parts: written whole.
    const Waybill w = inserted([&](Waybill& x) {
        // 100 Hangul characters fill SNDNME exactly and are stored whole.
        x.sndnme = QString(100, QChar(u'김'));
        x.sndad1 = text(200);
        // SNDADD stores sndad1, sndad2 and sndcty joined by single spaces. The longest parts
        // therefore make 200 + 1 + 200 + 1 + 100 = 502 characters, all written.
        x.sndad2 = text(200, 'b');
        x.sndcty = text(100, 'y');
        x.ownte[0] = text(10, '1');
        // ITMLST joins the three names with "$": 3 × 500 + 2 = 1502 characters, the size checked
        // below.
        x.lines[0].name = text(500, 'c');
        x.lines[1].name = text(500, 'd');
        x.lines[2].name = text(500, 'e');
    });
    EXPECT_EQ(stored("SNDNME, SNDADD, OWNTE1, ITMLST"),
              QStringList{QString(100, QChar(u'김')) + "|" + text(200) + " " + text(200, 'b') +
                          " " + text(100, 'y') + "|" + text(10, '1') + "|" + text(500, 'c') + "$" +
                          text(500, 'd') + "$" + text(500, 'e')});
    EXPECT_EQ(w.itmlst.size(), 1502);
}

TEST_F(SingleWaybillSave, AnInsertIsNumberedPricedAndStoredWithItsLines) {
    const Waybill w = inserted();
    // The number must start with JC and end with the waybill's country, US here, with only digits
    // between.
    EXPECT_TRUE(QRegularExpression("^JC\\d+US$").match(w.duncde).hasMatch())
        << w.duncde.toStdString();
    EXPECT_FALSE(w.chncde.isEmpty()) << "EMS gets its postal number";
    // 11 × 39 × 113 = 48477 cm³. The save stores its volume weight as 8.090, the same figure the
    // cover-sheet rounding test expects for these sizes.
    EXPECT_EQ(w.weigh2, Decimal::fromScaled(8090, 3)) << "11 x 39 x 113 cm priced exactly";
    ASSERT_EQ(stored("DUNCDE").size(), 1);
    // ADMSER 1 marks the customer's first waybill of the day. WEIGHT 0.500 is the 500 grams in
    // kilograms, and the sizes are stored at two decimals.
    EXPECT_EQ(stored("DUNCDE, ADMCHH, ADMSER, PIKCHK, CHNCDE, WEIGHT, WEIGH2, SGAROO, SSEROO, "
                     "HEIGHT"),
              QStringList{w.duncde + "|998|1|1|" + w.chncde + "|0.500|8.090|11.00|39.00|113.00"});
    // ORDQTY is 1 + 2 + 3 = 6 and ORDAMT is 3 × 10.50 = 31.50, since amounts are summed and not
    // multiplied by quantity. ITMAMT is 31.50 / 6 = 5.25, and ORDCDE keeps only the first line's
    // order number.
    EXPECT_EQ(stored("ORDQTY, ORDAMT, ITMAMT, ITMLST, ORDCDE, ITMGBN, DAAJNG, GWANSE"),
              QStringList{"6|31.50|5.25|Face cream$Lip balm$Hand mask|PO-1|3|USD|N"});
    // SNDADD joins sndad1, the empty sndad2 and sndcty with single spaces, hence the two spaces
    // before Seoul; OWNADD likewise ends in a space. The dash in 10001-22 is dropped. ENTCDE and
    // ENTTME come from the session's agency and stamp.
    EXPECT_EQ(stored("SNDADD, OWNADD, OWNZIP, ENTCDE, ENTTME"),
              QStringList{"Seonyu-ro 70  Seoul|350 5th Ave |1000122|S0001|20261214 09:30:00"});
    // Each line keeps its declared name in ITMSIN, and WONSAN takes the waybill's origin, KR.
    EXPECT_EQ(lines(w.duncde), (QStringList{"1|Face cream|Face cream|1|10.50|KR|PO-1",
                                            "2|Lip balm|Lip balm|2|10.50|KR|PO-2",
                                            "3|Hand mask|Hand mask|3|10.50|KR|PO-3"}));
    // The next of the customer's day counts on; a service without EMS gets no postal number.
    const Waybill second = inserted([](Waybill& x) { x.sergbn = "01"; });
    // The second waybill takes ADMSER 2. Its service 01 leaves CHNCDE empty, while the first keeps
    // the number it got as EMS.
    EXPECT_EQ(stored("ADMSER, SERGBN, CHNCDE"), (QStringList{"1|04|" + w.chncde, "2|01|"}));
    EXPECT_NE(second.duncde, w.duncde);
}

// The real weight from grams and the volume weight are priced exactly, a tonne and more too.
TEST_F(SingleWaybillSave, HeavyShipmentsArePricedByTheirExactWeight) {
    // Grams may carry thousands separators, and WEIGHT is the grams in kilograms at three
    // decimals. The ZS rates from SetUp give 9000 at 0.5 kg and 900000 up to 10000 kg, so both a
    // tonne and 9999.999 kg take the top rate.
    struct Case {
        const char* grams;
        const char* weight;
        const char* fee;
    } cases[] = {
        {"500", "0.500", "9000.00"},
        {"1,000,000", "1000.000", "900000.00"},
        {"9,999,999", "9999.999", "900000.00"},
    };
    for (const Case& c : cases) {
        // Clearing the customer's rows each round keeps stored() down to this round's waybill.
        exec("DELETE FROM L109 WHERE DUNCDE IN (SELECT DUNCDE FROM L111 WHERE CUSCDE = ?)", {kCus});
        exec("DELETE FROM L111 WHERE CUSCDE = ?", {kCus});
        const Waybill w = inserted([&](Waybill& x) {
            x.gukgaa = "ZS";
            x.sergbn = "01";
            x.grams = QString::fromLatin1(c.grams);
        });
        EXPECT_EQ(w.airamt, Decimal::fromText(QString::fromLatin1(c.fee))) << c.grams;
        // DOOAMT is 40000 in every case: the 8.090 volume weight of the same sizes takes the 10 kg
        // rate, whatever the real weight is.
        EXPECT_EQ(stored("WEIGHT, AIRAMT, WEIGH2, DOOAMT"),
                  QStringList{QString::fromLatin1(c.weight) + "|" + c.fee + "|8.090|40000.00"})
            << c.grams;
    }
}

TEST_F(SingleWaybillSave, AnEditRewritesTheWaybillAndDropsAnEmptiedLine) {
    Waybill w = inserted();
    w.memnme = "John Q Smith";
    w.lines[2] = {};
    const SaveOutcome out = save(SaveMode::Update, w);
    EXPECT_TRUE(out.written);
    // ADMSER and CHNCDE stay as the insert wrote them; the edit does not renumber.
    EXPECT_EQ(stored("DUNCDE, MEMNME, ITMLST, ORDQTY, ORDAMT, ADMSER, CHNCDE"),
              QStringList{w.duncde + "|John Q Smith|Face cream$Lip balm|3|21.00|1|" + w.chncde});
    EXPECT_EQ(lines(w.duncde), (QStringList{"1|Face cream|Face cream|1|10.50|KR|PO-1",
                                            "2|Lip balm|Lip balm|2|10.50|KR|PO-2"}));
    // Saved again unchanged, within the same second: no row changes, and none is refused.
    EXPECT_TRUE(save(SaveMode::Update, out.waybill).written);

    // Deleted elsewhere meanwhile: the edit is refused and leaves no item lines of its own.
    ASSERT_FALSE(Delete(trans(), session.user, w.duncde).has_value());
    const SaveOutcome gone = save(SaveMode::Update, out.waybill);
    ASSERT_TRUE(gone.refusal.has_value());
    EXPECT_EQ(gone.refusal->message, "송장번호가 존재하지 않습니다...");
    EXPECT_FALSE(gone.written);
    EXPECT_TRUE(stored("DUNCDE").isEmpty());
    // The refused edit inserts neither of its two remaining lines on its own.
    EXPECT_TRUE(lines(w.duncde).isEmpty());
}

TEST_F(SingleWaybillSave, ACustomerUserEditsOnlyTheDay) {
    Waybill w = inserted();
    // A customer user of the same customer, with today moved past the waybill's ADDDAT.
    session.user.kind = QStringLiteral("거래처");
    session.user.customer = kCus;
    session.today = QStringLiteral("20261215");
    w.memnme = "Changed";
    const SaveOutcome out = save(SaveMode::Update, w);
    ASSERT_TRUE(out.refusal.has_value());
    EXPECT_EQ(out.refusal->message, "이전 날짜의 자료는 수정하실 수 없습니다.");
    // The refusal puts the focus on the sender name, and the stored row keeps its old receiver.
    EXPECT_EQ(out.refusal->focus, Focus::SNDNME_MR);
    EXPECT_EQ(stored("MEMNME"), QStringList{"John Smith"});
    // Back on the waybill's day, the same edit is written.
    session.today = kDay;
    EXPECT_TRUE(save(SaveMode::Update, w).written);
    EXPECT_EQ(stored("MEMNME"), QStringList{"Changed"});
}

TEST_F(SingleWaybillSave, ADeleteTakesTheWaybillAndItsLines) {
    const Waybill kept = inserted();
    const Waybill gone = inserted();
    // The delete is limited to its own number: the first waybill keeps its row and all three
    // lines.
    EXPECT_FALSE(Delete(db(), session.user, gone.duncde).has_value());
    EXPECT_EQ(stored("DUNCDE"), QStringList{kept.duncde});
    EXPECT_TRUE(lines(gone.duncde).isEmpty());
    EXPECT_EQ(lines(kept.duncde).size(), 3);
}

// A customer user changes his own customer's waybills, a branch user those of his agency's
// customers, staff any: another's is refused as not found at the rule, nothing of it written.
TEST_F(SingleWaybillSave, AUserChangesAndDeletesOnlyTheWaybillsOfHisScope) {
    const QString other = QStringLiteral("ZSW0002");
    // kCus now belongs to agency ZSWAG1 and the second customer to ZSWAG2, so a branch user of
    // ZSWAG1 reaches kCus only.
    exec("UPDATE L003 SET BIZSAB = 'ZSWAG1' WHERE CUSCDE = ?", {kCus});
    exec("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES (?, '다른상사', 'ZSWAG2')", {other});
    // The fixture's user, copied before the loop starts changing session.user.
    const UserSession staff = session.user;
    UserSession customerUser;
    customerUser.kind = UserKind::Customer;
    customerUser.customer = kCus;
    UserSession branchUser;
    branchUser.kind = UserKind::Branch;
    branchUser.department = kBranchDepartment;
    branchUser.agency = QStringLiteral("ZSWAG1");
    struct Case {
        const char* what;
        UserSession user;
        bool reachesOthers;
    };
    // Each round inserts both waybills as staff and then acts as its own user, so every user
    // starts from the same two rows.
    const Case cases[] = {
        {"customer user", customerUser, false},
        {"branch user", branchUser, false},
        {"staff", staff, true},
    };
    const QString noWaybill = QStringLiteral("송장번호가 존재하지 않습니다...");
    auto row = [](const Waybill& w) {
        return rows("SELECT CUSCDE, MEMNME, SNDNME FROM L111 WHERE DUNCDE = ?", {w.duncde});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.user = staff;
        const Waybill own = inserted();
        const Waybill others = inserted([&](Waybill& w) { w.cuscde = other; });
        const QStringList othersRow = row(others);
        session.user = c.user;
        session.customerName = QStringLiteral("시험상사");

        // Another's waybill: as loaded, and with the user's own customer put in.
        for (const QString& cuscde : {other, kCus}) {
            SCOPED_TRACE(cuscde.toStdString());
            Waybill edit = others;
            edit.cuscde = cuscde;
            edit.memnme = "Taken Over";
            const SaveOutcome out = save(SaveMode::Update, edit);
            // Staff writes both edits; the second pass simply edits the same row again.
            if (c.reachesOthers) {
                EXPECT_TRUE(out.written);
                continue;
            }
            ASSERT_TRUE(out.refusal.has_value());
            EXPECT_EQ(out.refusal->message, noWaybill);
            // There is no focus, and both the row and its three lines are unchanged, so the
            // refusal came before any write.
            EXPECT_EQ(out.refusal->focus, Focus::None);
            EXPECT_FALSE(out.written);
            EXPECT_EQ(row(others), othersRow);
            EXPECT_EQ(lines(others.duncde).size(), 3);
        }
        // The delete is scoped the same way: refused for the user outside scope, and the waybill
        // taken for staff.
        const std::optional<Refusal> deleted = Delete(db(), c.user, others.duncde);
        if (c.reachesOthers) {
            EXPECT_FALSE(deleted.has_value());
            EXPECT_TRUE(row(others).isEmpty());
        } else {
            ASSERT_TRUE(deleted.has_value());
            EXPECT_EQ(deleted->message, noWaybill);
            EXPECT_EQ(row(others), othersRow);
            EXPECT_EQ(lines(others.duncde).size(), 3);
        }

        // The own waybill is changed and deleted.
        Waybill edit = own;
        edit.memnme = "Own Edit";
        const SaveOutcome out = save(SaveMode::Update, edit);
        EXPECT_TRUE(out.written);
        EXPECT_FALSE(out.refusal.has_value());
        EXPECT_EQ(row(own), QStringList{kCus + "|Own Edit|Hanbit Trading"});
        EXPECT_FALSE(Delete(db(), c.user, own.duncde).has_value());
        EXPECT_TRUE(row(own).isEmpty());
        EXPECT_TRUE(lines(own.duncde).isEmpty());
        // Removes what the non-staff rounds left of the other's waybill, so the next round starts
        // from fresh rows. For staff these statements find nothing.
        exec("DELETE FROM L109 WHERE DUNCDE = ?", {others.duncde});
        exec("DELETE FROM L111 WHERE DUNCDE = ?", {others.duncde});
    }
}

// Nor does a save move a waybill to a customer out of the user's scope: a customer user's stays
// his own customer's, a branch user's goes to no customer of another agency.
TEST_F(SingleWaybillSave, ASaveKeepsTheWaybillWithinTheUsersCustomers) {
    exec("UPDATE L003 SET BIZSAB = 'ZSWAG1' WHERE CUSCDE = ?", {kCus});
    exec("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES ('ZSW0002', '다른상사', 'ZSWAG2')");
    Waybill own = inserted();
    // Moves the waybill to ZSW0002, a customer of agency ZSWAG2.
    own.cuscde = QStringLiteral("ZSW0002");

    // A fresh UserSession, so no field of the fixture's user carries over.
    session.user = UserSession{};
    session.user.kind = UserKind::Branch;
    session.user.department = kBranchDepartment;
    session.user.agency = QStringLiteral("ZSWAG1");
    // Both modes are refused with the same text. The stored row keeps its receiver, and the insert
    // writes no second row.
    for (const SaveMode mode : {SaveMode::Update, SaveMode::Insert}) {
        const SaveOutcome out = save(mode, own);
        ASSERT_TRUE(out.refusal.has_value());
        EXPECT_EQ(out.refusal->message, "거래처 코드가 변경되었습니다.");
        EXPECT_EQ(out.refusal->focus, Focus::CUSCDE_MR);
        EXPECT_EQ(stored("DUNCDE, MEMNME"), QStringList{own.duncde + "|John Smith"});
    }

    session.user = UserSession{};
    session.user.kind = UserKind::Customer;
    session.user.customer = kCus;
    session.customerName = QStringLiteral("시험상사");
    own.memnme = "Still Mine";
    // For a customer user the save puts his own customer back in place of ZSW0002 and writes,
    // rather than refusing.
    const SaveOutcome out = save(SaveMode::Update, own);
    EXPECT_TRUE(out.written);
    EXPECT_EQ(out.waybill.cuscde, kCus);
    EXPECT_EQ(stored("DUNCDE, MEMNME"), QStringList{own.duncde + "|Still Mine"});
    // Nothing reached the other customer.
    EXPECT_TRUE(rows("SELECT DUNCDE FROM L111 WHERE CUSCDE = 'ZSW0002'").isEmpty());
}

// A failing statement after the first write rolls the whole save back.
TEST_F(SingleWaybillSave, AFailingItemLineLeavesNothing) {
    // The trigger signals SQLSTATE 45000 for any L109 insert whose ITMLST is 'Refused'. It fails
    // the third line after the waybill and two lines are already written.
    exec("CREATE TRIGGER ZSW_L109_REFUSE BEFORE INSERT ON L109 FOR EACH ROW "
         "BEGIN IF NEW.ITMLST = 'Refused' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
         "'refused'; END IF; END");
    Waybill refused = valid();
    refused.lines[2].name = refused.lines[2].declared = "Refused";
    // The failure surfaces as a DataError thrown from the save, not as a refusal.
    EXPECT_THROW(save(SaveMode::Insert, refused), DataError);
    EXPECT_TRUE(stored("DUNCDE").isEmpty());
    // Looks for a first line of a JC…US number left without its L111 row. Finding none shows the
    // two lines written before the failure were rolled back as well.
    EXPECT_TRUE(rows("SELECT DUNCDE FROM L109 WHERE ITMLST = 'Face cream' AND DUNCDE LIKE "
                     "'JC%US' AND DUNCDE NOT IN (SELECT DUNCDE FROM L111)")
                    .isEmpty());

    // An edit too: the waybill keeps what it had.
    Waybill w = inserted();
    w.memnme = "John Q Smith";
    w.lines[1].name = w.lines[1].declared = "Refused";
    EXPECT_THROW(save(SaveMode::Update, w), DataError);
    EXPECT_EQ(stored("MEMNME, ITMLST"), QStringList{"John Smith|Face cream$Lip balm$Hand mask"});
    // The second stored line is still as the insert wrote it.
    EXPECT_EQ(lines(w.duncde).value(1), "2|Lip balm|Lip balm|2|10.50|KR|PO-2");
}

// The database chose the save as a deadlock's victim at its last item line: the waybill and all
// its lines are written again, once, and the save is no failure. An edit too.
TEST_F(SingleWaybillSave, ADeadlockedSaveIsWrittenAgainWhole) {
    Waybill w;
    {
        // Armed for the insert of the third line. The block ends before the second trap is built,
        // so the two traps never exist together.
        DeadlockTrap trap(admin(), QStringLiteral("L109"),
                          QStringLiteral("NEW.ITMLST = 'Hand mask'"));
        trap.arm();
        w = inserted();
        EXPECT_TRUE(trap.sprung()) << trap.failure().toStdString();
    }
    // One waybill and three lines: writing again after the deadlock left no duplicate.
    EXPECT_EQ(stored("DUNCDE"), QStringList{w.duncde});
    EXPECT_EQ(lines(w.duncde).size(), 3);

    w.memnme = "John Q Smith";
    DeadlockTrap trap(admin(), QStringLiteral("L109"), QStringLiteral("NEW.ITMLST = 'Hand mask'"));
    trap.arm();
    const SaveOutcome out = save(SaveMode::Update, w);
    EXPECT_TRUE(trap.sprung()) << trap.failure().toStdString();
    EXPECT_TRUE(out.written);
    EXPECT_EQ(stored("MEMNME"), QStringList{"John Q Smith"});
    EXPECT_EQ(lines(w.duncde).size(), 3);
}

// The terminal receives the parcel after the screen loaded it: neither the edit nor the delete
// touches it.
TEST_F(SingleWaybillSave, AParcelReceivedMeanwhileIsNeitherChangedNorDeleted) {
    Waybill w = inserted();
    // Received just after the save's first look at the row.
    bool receivedMeanwhile = false;
    // The observer sees every statement run on db(). On the save's first SELECT GIPDAT FROM L111,
    // it marks the parcel received through trans() by setting GIPDAT and INNEND. The flag makes
    // this happen once, whatever the save runs afterwards.
    db().setObserver([&](const QString& sql, const ExecResult&) {
        if (receivedMeanwhile || !sql.startsWith(QLatin1String("SELECT GIPDAT FROM L111"))) return;
        receivedMeanwhile = true;
        trans().execute(QStringLiteral("UPDATE L111 SET GIPDAT = ?, INNEND = 'Y' WHERE DUNCDE = ?"),
                        {kDay, w.duncde});
    });
    w.memnme = "John Q Smith";
    w.lines[2] = {};
    const SaveOutcome out = save(SaveMode::Update, w);
    // Cleared before the delete and the next save, so they see the parcel as received from their
    // start.
    db().setObserver({});
    ASSERT_TRUE(receivedMeanwhile);
    ASSERT_TRUE(out.refusal.has_value());
    EXPECT_EQ(out.refusal->message, "등록된 자료는 삭제가 불가능 합니다.");
    EXPECT_EQ(out.refusal->focus, Focus::None);
    EXPECT_FALSE(out.written);
    EXPECT_EQ(stored("MEMNME"), QStringList{"John Smith"});
    EXPECT_EQ(lines(w.duncde).size(), 3);

    const std::optional<Refusal> refused = Delete(db(), session.user, w.duncde);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message, "등록된 자료는 삭제가 불가능 합니다.");
    EXPECT_EQ(stored("DUNCDE"), QStringList{w.duncde});
    EXPECT_EQ(lines(w.duncde).size(), 3);

    // Once received, the save refuses at its first look.
    const SaveOutcome again = save(SaveMode::Update, w);
    ASSERT_TRUE(again.refusal.has_value());
    EXPECT_EQ(again.refusal->message, "등록된 자료는 삭제가 불가능 합니다.");
}

} // namespace
