// The terminal weight screen against the real data server, driven by keys as at the terminal:
// which shipment a scan finds, the refusals with their messages and focus, the volume weight,
// the prepaid balance, the local-number rules, the re-registration question, the exact columns
// and event of a first registration, and a failing event that leaves the parcel untouched.

#include "framework/edits/KcEdits.h"
#include "platform/RemoteConnection.h"
#include "terminal/TerminalWeighing.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/NumberBlockScope.h"
#include "tests/terminal/WeighingMessages.h"
#include "tests/terminal/WeighingTestSupport.h"

#include <QCheckBox>
#include <QLabel>

#include <functional>
#include <vector>

namespace {

// Registered with Google Test at static initialisation; the pointer is never read.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using namespace WeighingRows;
using namespace WeighingMessages;

// What a registration leaves on the waybill: its fee, its receipt day and its events.
struct Written {
    QString airamt;
    QString gipdat;
    int events;
};

// The number of events is the length of the ordered L117 row list.
Written written(const QString& duncde) {
    return {column(duncde, QStringLiteral("AIRAMT")), column(duncde, QStringLiteral("GIPDAT")),
            int(events(duncde).size())};
}

// The values column() returns for a waybill that addWaybill created and nothing registered.
const Written kUntouched{QStringLiteral("0.00"), QString(), 0};

// The postal block of EMS numbers, with room to spare, for the tests that draw from it.
class EmsBlock : public NumberBlockScope {
public:
    // A block for service "04" running from 0 to 999, with the current number given. With 999, the
    // test named "exhausted block" expects kNumberFailed.
    explicit EmsBlock(RemoteConnection& db, qint64 current = 344)
        : NumberBlockScope(db, {QStringLiteral("04")}) {
        db.execute(QStringLiteral("INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, "
                                  "TOONUM, CURNUM) VALUES ('04', '', 12, 'Y', 0, 999, ?)"),
                   {current});
    }
};

} // namespace

TEST_F(WeighingScreenTest, ScansFindTheirShipmentOrAreRefused) {
    const QString today = serverDay();
    addCustomer(kCustomer);
    addCustomer(kOtherCustomer);
    // Padded to 26 characters, so the 8-character "42…" prefix makes a 34-character scan.
    const QString longWaybill = QStringLiteral("ZWG34").leftJustified(26, u'0');
    // Padded to 22 characters. With the 8 letters in front, the scan is 30 characters and is
    // expected to find ZWG0030 through its CHNCDE.
    const QString localNumber = QStringLiteral("ZWL30").leftJustified(22, u'0');
    addWaybill(QStringLiteral("ZWG0001"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    addWaybill(longWaybill, kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    addWaybill(QStringLiteral("ZWG0030"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{"CHNCDE", localNumber}});
    addWaybill(QStringLiteral("ZWG0040"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{"ORDCDE", "ZWO-40"}});
    // ZWG0041 and ZWG0042 share one order number, so scanning that number is refused as a misscan.
    addWaybill(QStringLiteral("ZWG0041"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{"ORDCDE", "ZWO-41"}});
    addWaybill(QStringLiteral("ZWG0042"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{"ORDCDE", "ZWO-41"}});
    addWaybill(QStringLiteral("ZWG0050"), kOtherCustomer, QStringLiteral("01"),
               QStringLiteral("JP"));
    // An empty service refuses with focus on the service field.
    addWaybill(QStringLiteral("ZWG0060"), kCustomer, QString(), QStringLiteral("JP"));
    addWaybill(QStringLiteral("ZWG0061"), kCustomer, QStringLiteral("04"), QStringLiteral("ZX"));
    addWaybill(QStringLiteral("ZWG0062"), kCustomer, QStringLiteral("04"), QStringLiteral("ZY"));
    // ZWG0063 and ZWG0064 share a local number, so scanning either one is refused.
    addWaybill(QStringLiteral("ZWG0063"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{"CHNCDE", "ZWDUP1"}});
    addWaybill(QStringLiteral("ZWG0064"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{"CHNCDE", "ZWDUP1"}});
    // Only ZX gets an availability row. ZY has none, and both cases expect the stopped message, so
    // a missing row refuses just like this one.
    exec(QStringLiteral("INSERT INTO R001_BA (GUKGAA, SERG04) VALUES ('ZX', 'x')"));

    const QString misscan = kMisscan;
    const QString noReceipt = kNoReceipt;
    const QString stopped = kServiceStopped;
    struct Case {
        const char* what;
        QString number;
        bool local; // "현지송장" checked
        QString weight;
        QString kind;
        QString message; // "" when the parcel is registered
        QString focus;
        QString waybill; // whose rows are checked
    };
    // A weight of 9 is above every bracket, so the rate lookup refuses it with focus on the weight
    // field.
    const std::vector<Case> cases = {
        {"4 characters", "ZWG1", false, "1", "사원", misscan, "DUNCDE_SA", "ZWG0001"},
        {"34-character routing scan",
         "42123456" + longWaybill,
         false,
         "1",
         "사원",
         {},
         "WEIGHT_SA",
         longWaybill},
        {"30-character local scan",
         "ABCDEFGH" + localNumber,
         true,
         "1",
         "사원",
         {},
         "WEIGHT_SA",
         "ZWG0030"},
        {"order number", "ZWO-40", false, "1", "사원", {}, "WEIGHT_SA", "ZWG0040"},
        {"order number of two shipments", "ZWO-41", false, "1", "사원", misscan, "DUNCDE_SA",
         "ZWG0041"},
        {"another customer's parcel", "ZWG0050", false, "1", "거래처", noReceipt, "DUNCDE_SA",
         "ZWG0050"},
        {"empty service", "ZWG0060", false, "1", "사원", kNoService, "SERGBN_SA", "ZWG0060"},
        {"EMS stopped for the country", "ZWG0061", false, "1", "사원", stopped, "DUNCDE_SA",
         "ZWG0061"},
        {"country without availability row", "ZWG0062", false, "1", "사원", stopped, "DUNCDE_SA",
         "ZWG0062"},
        {"shared local number", "ZWG0063", false, "1", "사원", kSharedLocalNumber, "DUNCDE_SA",
         "ZWG0063"},
        {"weight above the largest bracket", "ZWG0001", false, "9", "사원", kNoRate, "WEIGHT_SA",
         "ZWG0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the customer-kind sign-in is given a customer code, which limits it to kCustomer's
        // parcels.
        signInAs(c.kind, c.kind == QStringLiteral("거래처") ? kCustomer : QString());
        // Records the message dialogs of this case alone.
        ScopedMsgDlgAnswers answers;
        TfLE5113W& f = open();
        // The local-number box decides whether the scan is read as a local number.
        f.ch_chn->setChecked(c.local);
        weigh(c.weight, c.number);
        if (c.message.isEmpty()) {
            EXPECT_EQ(answers.texts(false), QStringList());
            const Written w = written(c.waybill);
            EXPECT_EQ(w.airamt, QStringLiteral("9500.00"));
            EXPECT_EQ(w.gipdat, today);
            EXPECT_EQ(w.events, 1);
            // A registration empties the number field for the next parcel.
            EXPECT_EQ(f.DUNCDE_SA->text(), QString()) << "cleared for the next parcel";
        } else {
            EXPECT_EQ(answers.texts(false), QStringList{c.message});
            ASSERT_FALSE(answers.calls().empty());
            // The first dialog carries the screen's own caption.
            EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("터미널중량등록"));
            const Written w = written(c.waybill);
            // A refused waybill keeps its fee, receipt day and event count as addWaybill left
            // them.
            EXPECT_EQ(w.airamt, kUntouched.airamt);
            EXPECT_EQ(w.gipdat, kUntouched.gipdat);
            EXPECT_EQ(w.events, kUntouched.events);
        }
        EXPECT_EQ(focused(), c.focus);
    }
    // The second waybill under the shared order number was never charged either.
    EXPECT_EQ(written(QStringLiteral("ZWG0042")).airamt, QStringLiteral("0.00"));
}

// Shows that the edits' limit applies to typed keys only.
TEST_F(WeighingScreenTest, TheNumberEditsLimitTypingOnlyAndKeepWhatTheScreenPutsIn) {
    TfLE5113W& f = open(true);
    const struct {
        const char* name;
        TkcNumEdit* edit;
    } cases[] = {
        {"WEIGHT_SA", f.WEIGHT_SA}, {"AIRAMT_SA", f.AIRAMT_SA}, {"WEIGH2_SA", f.WEIGH2_SA},
        {"DOOAMT_SA", f.DOOAMT_SA}, {"SGAROO_SA", f.SGAROO_SA}, {"SSEROO_SA", f.SSEROO_SA},
        {"HEIGHT_SA", f.HEIGHT_SA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A worked-out fee or weight longer than the typing limit.
        c.edit->setText(QStringLiteral("123456789.25"));
        EXPECT_EQ(c.edit->text(), QStringLiteral("123456789.25"));
        // Key clicks reach only an enabled edit that has the focus.
        c.edit->setEnabled(true);
        c.edit->clear();
        c.edit->setFocus();
        QTest::keyClicks(c.edit, QStringLiteral("1234567890"));
        // The tenth typed digit is dropped, so the limit is nine characters.
        EXPECT_EQ(c.edit->text(), QStringLiteral("123456789"));
        c.edit->clear();
    }
}

// An empty number opens no dialog and leaves the focus in the number field.
TEST_F(WeighingScreenTest, AnEmptyNumberIsToldOnTheStatusLineOnly) {
    ScopedMsgDlgAnswers answers;
    open();
    weigh(QStringLiteral("1"), QString());
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(focused(), QStringLiteral("DUNCDE_SA"));
}

TEST_F(WeighingScreenTest, VolumeWeightsComeFromTheDimensionsExactly) {
    addCustomer(kCustomer);
    struct Case {
        const char* width;
        const char* length;
        const char* height;
        const char* weight2;
    };
    const std::vector<Case> cases = {
        {"30", "20", "10", "1.001"},
        {"60", "40", "50", "20.001"},
        {"41", "27", "13", "2.400"}, // binary arithmetic would give 2.399
    };
    // A counter gives each case its own waybill, ZWG0101 onwards, so one registration cannot
    // affect the next.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight2);
        const QString waybill = QStringLiteral("ZWG010%1").arg(++n);
        addWaybill(waybill, kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
        ScopedMsgDlgAnswers answers;
        // With open(true), the weighing stops at the width field and registers only after
        // measure(), as the focus and column checks show.
        open(true);
        weigh(QStringLiteral("1"), waybill);
        EXPECT_EQ(focused(), QStringLiteral("SGAROO_SA"));
        measure(QString::fromLatin1(c.width), QString::fromLatin1(c.length),
                QString::fromLatin1(c.height));
        EXPECT_EQ(answers.texts(false), QStringList());
        // WEIGH2 is read back with three places; the width is stored with two.
        EXPECT_EQ(column(waybill, QStringLiteral("WEIGH2")), QString::fromLatin1(c.weight2));
        EXPECT_EQ(column(waybill, QStringLiteral("SGAROO")),
                  QString::fromLatin1(c.width) + QStringLiteral(".00"));
    }
}

TEST_F(WeighingScreenTest, ANewWeightAfterTheScanAsksForTheNumberAgain) {
    addCustomer(kCustomer);
    addWaybill(QStringLiteral("ZWG0110"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    ScopedMsgDlgAnswers answers;
    TfLE5113W& f = open(true);
    weigh(QStringLiteral("0.5"), QStringLiteral("ZWG0110"));
    // 0.5 kg is priced at 8000 right after the scan.
    EXPECT_EQ(f.AIRAMT_SA->text(), QStringLiteral("8000"));
    // The scale sends a heavier weight before the dimensions are in.
    f.WEIGHT_SA->setText(QStringLiteral("1.9"));
    // Return on the new weight alone does not price it.
    QTest::keyClick(f.WEIGHT_SA, Qt::Key_Return);
    measure(QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("10"));
    // Dimensions entered after a new weight are refused until the number is entered again. Nothing
    // is written, so AIRAMT stays 0.00.
    EXPECT_EQ(answers.texts(false), QStringList{kScanFirst});
    EXPECT_EQ(focused(), QStringLiteral("DUNCDE_SA"));
    EXPECT_EQ(written(QStringLiteral("ZWG0110")).airamt, QStringLiteral("0.00"));
    // A typed volume weight is refused the same way.
    answers.clearCalls();
    f.WEIGH2_SA->setText(QStringLiteral("3"));
    QTest::keyClick(f.WEIGH2_SA, Qt::Key_Return);
    EXPECT_EQ(answers.texts(false), QStringList{kScanFirst});
    // Entering the number again prices the new weight.
    answers.clearCalls();
    // The number field still holds the waybill, so Return there scans it again and prices 1.9 kg
    // at 12000.
    QTest::keyClick(f.DUNCDE_SA, Qt::Key_Return);
    EXPECT_EQ(f.AIRAMT_SA->text(), QStringLiteral("12000"));
    measure(QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("10"));
    EXPECT_EQ(answers.texts(false), QStringList());
    // The saved weight is the new one, cut to three places.
    EXPECT_EQ(column(QStringLiteral("ZWG0110"), QStringLiteral("WEIGHT")), QStringLiteral("1.900"));
    EXPECT_EQ(column(QStringLiteral("ZWG0110"), QStringLiteral("AIRAMT")),
              QStringLiteral("12000.00"));
}

TEST_F(WeighingScreenTest, ThePrepaidBalanceIsCheckedBeforeAnythingIsWritten) {
    const QString today = serverDay();
    struct Case {
        const char* what;
        QString kind;
        QString prepaid; // JPSANG
        qint64 deposit;  // the month's deposit: the balance (the charge is 9500)
        QString message; // "" when registered
        bool receipt;    // GIPDAT and the event written
        bool charges;    // AIRAMT written
    };
    // A balance equal to the charge passes, while one won short is refused. A customer who is not
    // prepaid needs no deposit. The terminal user is charged, but no receipt or event is written.
    const std::vector<Case> cases = {
        {"balance equal to the charge", "사원", "Y", 9500, {}, true, true},
        {"one won short", "사원", "Y", 9499, kBalanceExceeded, false, false},
        {"not prepaid", "사원", "N", 0, {}, true, true},
        {"terminal user", "터미널", "Y", 0, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses the same customer and waybill codes, so the previous case's rows are
        // removed first.
        WeighingRows::clear();
        addCustomer(kPrepaid, {{"JPSANG", c.prepaid}});
        // Without a deposit there is no K110 row at all, so the balance is zero.
        if (c.deposit > 0)
            exec(QStringLiteral("INSERT INTO K110 (CUSCDE, INNDAT, INNSER, INNAMT) VALUES "
                                "(?, ?, 1, ?)"),
                 {kPrepaid, today, c.deposit});
        addWaybill(QStringLiteral("ZWG0120"), kPrepaid, QStringLiteral("01"), QStringLiteral("JP"));
        signInAs(c.kind);
        ScopedMsgDlgAnswers answers;
        open();
        weigh(QStringLiteral("1"), QStringLiteral("ZWG0120"));
        EXPECT_EQ(answers.texts(false),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
        const Written w = written(QStringLiteral("ZWG0120"));
        EXPECT_EQ(w.airamt, c.charges ? QStringLiteral("9500.00") : QStringLiteral("0.00"));
        EXPECT_EQ(w.gipdat, c.receipt ? today : QString());
        EXPECT_EQ(w.events, c.receipt ? 1 : 0);
        if (!c.message.isEmpty()) {
            // A balance refusal sends the focus to the weight field.
            EXPECT_EQ(focused(), QStringLiteral("WEIGHT_SA"));
        }
    }
}

TEST_F(WeighingScreenTest, PostalNumbersNeedItemsCleanUsTextsAndABlock) {
    addCustomer(kCustomer);
    // The rule text appended after each US message, starting with a carriage return.
    const QString usRule =
        QStringLiteral("\r영문,숫자 특수문자  참고 : ,./-_()#~:;&<>@ 제외한 문자 불허용");
    struct Case {
        const char* what;
        QString country;
        std::function<void(const QString&)> arrange;
        QString message;
        // Only the exhausted case starts the block at its last number.
        bool exhausted = false;
    };
    const std::vector<Case> cases = {
        {"item without a name", "SG",
         [](const QString& d) { addItem(d, 1, QString(), QStringLiteral("330499")); }, kNoItemText},
        {"item without an HS code", "SG",
         [](const QString& d) {
             addItem(d, 1, QStringLiteral("Cream"), QStringLiteral("330499"));
             addItem(d, 2, QStringLiteral("Toner"), QString());
         },
         kNoItemText},
        {"US receiver name in Hangul", "US",
         [](const QString& d) {
             exec(QStringLiteral("UPDATE L111 SET MEMNME = '홍길동' WHERE DUNCDE = ?"), {d});
             addItem(d, 1, QStringLiteral("Cream"), QStringLiteral("330499"));
         },
         QStringLiteral("수취인명 db에 허용되지 않는 문자가 있습니다. ") + usRule},
        {"US address in Hangul", "US",
         [](const QString& d) {
             exec(QStringLiteral("UPDATE L111 SET MEMNME = 'Jane Doe', OWNADD = '1 Main St 서울' "
                                 "WHERE DUNCDE = ?"),
                  {d});
             addItem(d, 1, QStringLiteral("Cream"), QStringLiteral("330499"));
         },
         QStringLiteral("수취인주소 db에 허용되지 않는 문자가 있습니다. ") + usRule},
        {"US item name in Hangul", "US",
         [](const QString& d) {
             addItem(d, 1, QStringLiteral("Cream"), QStringLiteral("330499"),
                     QStringLiteral("화장품"));
         },
         QStringLiteral("신고용상품명  db에 허용되지 않는 문자가 있습니다. ") + usRule},
        {"exhausted block", "SG",
         [](const QString& d) { addItem(d, 1, QStringLiteral("Cream"), QStringLiteral("330499")); },
         kNumberFailed, true},
        {"apostrophe in the US name", "US",
         [](const QString& d) {
             // In SQL, '' stores a single apostrophe. The name therefore fails on the apostrophe
             // alone, since the address's "#" and "," and the item's parentheses are allowed
             // signs.
             exec(QStringLiteral("UPDATE L111 SET MEMNME = 'Jane O''Neil-Doe', "
                                 "OWNADD = '1 Main St #2, NY' WHERE DUNCDE = ?"),
                  {d});
             addItem(d, 1, QStringLiteral("Cream"), QStringLiteral("330499"),
                     QStringLiteral("Cream (50ml)"));
         },
         QStringLiteral("수취인명 db에 허용되지 않는 문자가 있습니다. ") + usRule},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop, so each case works with its own block row.
        EmsBlock block(fKDM->db, c.exhausted ? 999 : 344);
        // Each case gets its own waybill, ZWG0201 onwards.
        const QString waybill = QStringLiteral("ZWG020%1").arg(++n);
        addWaybill(waybill, kCustomer, QStringLiteral("04"), c.country);
        c.arrange(waybill);
        ScopedMsgDlgAnswers answers;
        open();
        weigh(QStringLiteral("1"), waybill);
        // Each refusal shows exactly one message.
        EXPECT_EQ(answers.texts(false), QStringList{c.message});
        EXPECT_EQ(written(waybill).airamt, QStringLiteral("0.00"));
        // A refused parcel draws no local number.
        EXPECT_EQ(column(waybill, QStringLiteral("CHNCDE")), QString());
    }
    // The apostrophe is no allowed sign; without it the number is drawn.
    EmsBlock block(fKDM->db);
    // Uses only allowed signs: "#", ",", parentheses, "<>", ";" and "&". This parcel is registered
    // and gets a number.
    addWaybill(QStringLiteral("ZWG0299"), kCustomer, QStringLiteral("04"), QStringLiteral("US"),
               {{"MEMNME", "Jane Doe"}, {"OWNADD", "1 Main St #2, NY (rear) <b>"}});
    addItem(QStringLiteral("ZWG0299"), 1, QStringLiteral("Cream"), QStringLiteral("330499"),
            QStringLiteral("Cream 50ml; tube & cap"));
    ScopedMsgDlgAnswers answers;
    open();
    weigh(QStringLiteral("1"), QStringLiteral("ZWG0299"));
    EXPECT_EQ(answers.texts(false), QStringList());
    const QString number = column(QStringLiteral("ZWG0299"), QStringLiteral("CHNCDE"));
    // The drawn number has the postal form for service "04".
    EXPECT_TRUE(TerminalWeighing::wf_IsPostalNumberValid(number, QStringLiteral("04")))
        << number.toStdString();
}

TEST_F(WeighingScreenTest, AReceivedParcelIsWeighedAgainWithoutASecondEvent) {
    addCustomer(kCustomer);
    // Marks the parcels as already received on a given day by agency ZWA0009, with CHLEN2 set.
    const QList<QPair<QString, SqlValue>> received = {
        {"GIPDAT", "20261201"}, {"INNEND", "Y"}, {"GIPSAB", "ZWA0009"}, {"CHLEN2", "Y"}};
    // EG123456789KR fits service "04", so ZWG0301 is weighed again without any question.
    addWaybill(QStringLiteral("ZWG0301"), kCustomer, QStringLiteral("04"), QStringLiteral("SG"),
               received + QList<QPair<QString, SqlValue>>{{"CHNCDE", "EG123456789KR"}});
    // The local numbers of ZWG0302 and ZWG0303 do not fit "04", so the screen asks whether to draw
    // a new one.
    addWaybill(QStringLiteral("ZWG0302"), kCustomer, QStringLiteral("04"), QStringLiteral("SG"),
               received + QList<QPair<QString, SqlValue>>{{"CHNCDE", "ZWOLD2"}});
    addWaybill(QStringLiteral("ZWG0303"), kCustomer, QStringLiteral("04"), QStringLiteral("SG"),
               received + QList<QPair<QString, SqlValue>>{{"CHNCDE", "ZWOLD3"}});
    for (const char* d : {"ZWG0301", "ZWG0302", "ZWG0303"}) {
        exec(QStringLiteral("INSERT INTO L117 (DUNCDE, DUNSLN, JNGNUM, POSTNM, JNGCDE, JNGDAT, "
                            "JNGTIM) VALUES (?, 1, '11', 'DOV CENTER', 'Picked Up', '20261201', "
                            "'0915')"),
             {QString::fromLatin1(d)});
        addItem(QString::fromLatin1(d), 1, QStringLiteral("Cream"), QStringLiteral("330499"));
    }
    EmsBlock block(fKDM->db);
    // The question's date and time match the waybills' GIPDAT and the existing event's JNGTIM of
    // 0915.
    const QString question =
        QStringLiteral("이미 등록되었던 2026-12-01 09:15 자료 입니다  변경된 정보값으로 다시 "
                       "줄력하시겠습니까 예를 누르면 현지 송장이 새로 변경되서 출력 됩니다. .") +
        u'\r' + QStringLiteral("아니오는 기존 정보로 그대로 출력 됩니다. ");
    struct Case {
        const char* what;
        QString waybill;
        int answer; // 0: no question
        bool newNumber;
    };
    const std::vector<Case> cases = {
        {"fitting number", "ZWG0301", 0, false},
        {"Yes: a new number", "ZWG0302", mrYes, true},
        {"No: the number stays", "ZWG0303", mrNo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = column(c.waybill, QStringLiteral("CHNCDE"));
        // The answer is queued for the confirmation; 0 is queued for the case where no question is
        // expected.
        ScopedMsgDlgAnswers answers({c.answer});
        open();
        weigh(QStringLiteral("1"), c.waybill);
        if (c.answer == 0) {
            EXPECT_TRUE(answers.calls().empty());
        } else {
            ASSERT_EQ(answers.calls().size(), 1u);
            EXPECT_EQ(answers.calls()[0].text, question);
            EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("삭제"));
            EXPECT_EQ(answers.calls()[0].kind, mkConfirmation);
        }
        const QString after = column(c.waybill, QStringLiteral("CHNCDE"));
        if (c.newNumber) {
            EXPECT_NE(after, before);
            EXPECT_TRUE(TerminalWeighing::wf_IsPostalNumberValid(after, QStringLiteral("04")));
            // Yes draws a number of the postal form and clears CHLEN2. No keeps both the number
            // and CHLEN2.
            EXPECT_EQ(column(c.waybill, QStringLiteral("CHLEN2")), QString());
        } else {
            EXPECT_EQ(after, before);
            EXPECT_EQ(column(c.waybill, QStringLiteral("CHLEN2")), QStringLiteral("Y"));
        }
        // Whatever the answer, the fee is recharged for 1 kg to SG (9100), while the receipt day,
        // agency and single event stay.
        EXPECT_EQ(column(c.waybill, QStringLiteral("AIRAMT")), QStringLiteral("9100.00"));
        EXPECT_EQ(column(c.waybill, QStringLiteral("GIPDAT")), QStringLiteral("20261201"));
        EXPECT_EQ(column(c.waybill, QStringLiteral("GIPSAB")), QStringLiteral("ZWA0009"));
        EXPECT_EQ(events(c.waybill).size(), 1);
    }
}

TEST_F(WeighingScreenTest, AFirstRegistrationWritesItsColumnsAndEventExactly) {
    // HALRAT 10 gives the customer a 10 % discount in the fees checked below.
    addCustomer(kCustomer, {{"HALRAT", "10"}});
    addWaybill(QStringLiteral("ZWG0401"), kCustomer, QStringLiteral("04"), QStringLiteral("SG"),
               {{"CHLEN2", "Y"}});
    addItem(QStringLiteral("ZWG0401"), 1, QStringLiteral("Cream"), QStringLiteral("330499"));
    EmsBlock block(fKDM->db);
    ScopedMsgDlgAnswers answers;
    TfLE5113W& f = open(true);
    weigh(QStringLiteral("1.0009"), QStringLiteral("ZWG0401"));
    // 1.0009 is cut to 1.000 and shown as "1". WEIGHT is stored as 1.000.
    EXPECT_EQ(f.WEIGHT_SA->text(), QStringLiteral("1"));
    // 30 × 20 × 10 gives a volume weight of 1.001. That falls in the 2 kg bracket, which yields
    // DOOAMT.
    measure(QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("10"));
    EXPECT_EQ(answers.texts(false), QStringList());
    const QString today = serverDay();
    const QStringList row = rows(
        QStringLiteral("SELECT WONAMT, CHUAMT, HALRAT, DOOAMT, WEIGH2, SERGBN, GUKGAA, WEIGHT, "
                       "AIRAMT, HEIGHT, SGAROO, SSEROO, WONAM2, CHUAM2, GIPSAB, GIPDAT, INNEND, "
                       "CHLEN2 FROM L111 WHERE DUNCDE = 'ZWG0401'"));
    // 1 kg: 9100 less 10 % = 8190 with the surcharge 520; 1.001 kg: the 2 kg bracket, 12200
    // less 10 % = 10980 with 750. CHLEN2 stays: the parcel had no local number to unlink.
    EXPECT_EQ(row, QStringList{QStringLiteral("9100.00|520.00|10.00|10980.00|1.001|04|SG|1.000|"
                                              "8190.00|10.00|30.00|20.00|12200.00|750.00|") +
                               kAgency + u'|' + today + QStringLiteral("|Y|Y")});
    const QString number = column(QStringLiteral("ZWG0401"), QStringLiteral("CHNCDE"));
    EXPECT_TRUE(TerminalWeighing::wf_IsPostalNumberValid(number, QStringLiteral("04")))
        << number.toStdString();
    const QStringList event = events(QStringLiteral("ZWG0401"));
    ASSERT_EQ(event.size(), 1);
    // The time field is the clock at registration, so only its four-digit length is checked.
    EXPECT_TRUE(event[0].startsWith(QStringLiteral("1|11|DOV CENTER|Picked Up|") + today + u'|'))
        << event[0].toStdString();
    EXPECT_EQ(event[0].section(u'|', 5).size(), 4);
    // The list shows it on top, counted.
    EXPECT_EQ(list->ParcelRow(QStringLiteral("ZWG0401")), 0);
    EXPECT_EQ(f.label3->text(), QStringLiteral("Count:1"));
}

TEST_F(WeighingScreenTest, AFailingEventLeavesTheParcelAsItWas) {
    addCustomer(kCustomer);
    addWaybill(QStringLiteral("ZWG0501"), kCustomer, QStringLiteral("04"), QStringLiteral("SG"));
    addItem(QStringLiteral("ZWG0501"), 1, QStringLiteral("Cream"), QStringLiteral("330499"));
    EmsBlock block(fKDM->db);
    // Refuses the event insert for ZWG05… waybills, after the local number is drawn and the row
    // updated.
    exec(QStringLiteral("CREATE TRIGGER ZW_L117_REFUSE BEFORE INSERT ON L117 FOR EACH ROW "
                        "IF NEW.DUNCDE LIKE 'ZWG05%' THEN SIGNAL SQLSTATE '45000' SET "
                        "MESSAGE_TEXT = 'refused'; END IF"));
    const QString columns = QStringLiteral("AIRAMT, WEIGHT, CHNCDE, GIPDAT, GIPSAB, INNEND");
    // A snapshot taken before weighing, including CHNCDE, so a drawn number that was rolled back
    // shows up as equality.
    const QStringList before =
        rows(QStringLiteral("SELECT %1 FROM L111 WHERE DUNCDE = 'ZWG0501'").arg(columns));
    ScopedMsgDlgAnswers answers;
    open();
    weigh(QStringLiteral("1"), QStringLiteral("ZWG0501"));
    EXPECT_EQ(answers.texts(false), QStringList{kSaveFailed});
    EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM L111 WHERE DUNCDE = 'ZWG0501'").arg(columns)),
              before);
    EXPECT_TRUE(events(QStringLiteral("ZWG0501")).isEmpty());
    // A parcel that failed to register is not added to the list.
    EXPECT_EQ(list->ParcelRow(QStringLiteral("ZWG0501")), -1);
}

// A first registration from Enter in the number box to its list row: the scan's read (which
// also serves the save), the fee, the one update of the row, the event and the list's row.
// Nothing is asked twice.
TEST_F(WeighingScreenTest, AParcelSendsEachStatementItNeedsOnce) {
    addCustomer(kCustomer);
    addWaybill(QStringLiteral("ZWG0601"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    ScopedMsgDlgAnswers answers;
    open();
    QStringList sent;
    // Collects the text of every statement sent on the screen's connection, starting after open()
    // so the opening queries are not counted.
    fKDM->db.setObserver([&](const QString& sql, const ExecResult&) { sent << sql; });
    weigh(QStringLiteral("1"), QStringLiteral("ZWG0601"));
    // Removed so the observer no longer refers to the local list once the test ends.
    fKDM->db.setObserver({});
    EXPECT_EQ(answers.texts(false), QStringList());
    // The statements in order: the scan's read, the rate lookup, one update of L111, the event
    // insert and the list's read.
    const QStringList expected = {"SELECT A.DUNCDE, A.CUSCDE, A.GIPDAT", "select YOOGUM from R002",
                                  "UPDATE L111 SET", "INSERT INTO L117",
                                  "SELECT A.ADDDAT, A.GIPDAT, A.DUNCDE"};
    // The size is asserted first, so the indexing below stays in range and a mismatch prints every
    // statement that was sent.
    ASSERT_EQ(sent.size(), expected.size()) << sent.join(u'\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(sent[i].startsWith(expected[i])) << sent[i].toStdString();
    EXPECT_EQ(written(QStringLiteral("ZWG0601")).events, 1);
    EXPECT_EQ(list->ParcelRow(QStringLiteral("ZWG0601")), 0);
}
