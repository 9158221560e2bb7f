// Marketplace order collection on the order-creation screen's API tab, against a fake of the
// forwarder's web API and the marketplaces on 127.0.0.1 and the real data server: the checks
// before any request, the Lazada accounts in order with the staging day of the last answer, the
// refusals and failures with their messages, the eBay shops, the requests as sent (paths, query
// keys, form fields, escaping), and collected orders loaded and created. Test customers begin
// with "ZQM".

#include "framework/edits/KcEdits.h"
#include "intake/IntakeGridView.h"
#include "intake/LB5101.h"
#include "intake/MarketplaceOrders.h"
#include "intake/TargetFields.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/FakeMarketplaceApi.h"
#include "tests/support/NumberBlockScope.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The variable exists only to register the environment during static initialization; gtest takes
// ownership of the object.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using TF = TargetField;
using Answer = FakeMarketplaceApi::Answer;
using Account = FakeMarketplaceApi::Account;
using Order = FakeMarketplaceApi::Order;

// The ZQM prefix lets cleanup remove this customer and ZQM2 with one LIKE pattern.
const QString kCus = QStringLiteral("ZQM1");
// These are the source codes that come before ':' in the source combo. addAccount stores 85 as
// GUUBUN, and the eBay test stores 81 in the staged rows.
const QString kLazada = QStringLiteral("85");
const QString kEbay = QStringLiteral("81");
// These are the paths the fake records; the tests compare api.paths() against sequences of them.
const QString kOrdersPath = QStringLiteral("/api/lazada_api/getorders2.asp");
const QString kOrdersResult = QStringLiteral("/api/lazada_api/getorders_result2.asp");
const QString kItemsResult = QStringLiteral("/api/lazada_api/getitem_result2.asp");
const QString kEbayPath = QStringLiteral("/api/ebay/GetOrders/GetOrders_ebay_new.asp");
const QString kMarketOrders = QStringLiteral("/market/lazada/orders");
const QString kMarketItems = QStringLiteral("/market/lazada/items");

// The message constants are compared for exact equality, spaces included.
const QString kNotStaged = QStringLiteral(" API 데이러 처리가  완료되지 못했습니다  .");
const QString kMismatch =
    QStringLiteral("Signature mismatch 입니다.(동록된 api 및 사용자 아이디가 맞지 않습니다.");
const QString kFetchFailed = QStringLiteral("다시 불러와주세요.");
const QString kNothing = QStringLiteral("생성된 데이터가 없습니다.");

// L109 rows are found through L111's DUNCDE, so they must go before L111 is deleted. Otherwise the
// subquery would no longer find them.
void cleanup() {
    exec(QStringLiteral("DELETE FROM L109 WHERE DUNCDE IN (SELECT DUNCDE FROM L111 WHERE CUSCDE "
                        "LIKE 'ZQM%')"));
    for (const char* table : {"L111", "J112", "J117", "L004", "L003", "L111_LAZADA", "L109_LAZADA",
                              "S100_LAZADA", "W203"})
        exec(QStringLiteral("DELETE FROM %1 WHERE CUSCDE LIKE 'ZQM%'").arg(QLatin1String(table)));
}

// Gives the customer a phone number, which the "no phone" case blanks, and a layout 1 named as
// open() types it into CUSSLNDS2_SA.
void storeCustomer() {
    exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, CUSZIP, CUSTEL, CUSADD, CUSAD1, CUSCTY, "
                        "CTCBAE, CUSDAN, PIKAMT) VALUES (?, '마켓 시험', '04520', '02-123-4567', "
                        "'서울시 중구', '세종대로 1', 'SEOUL', 'N', 1500, 3000)"),
         {kCus});
    exec(QStringLiteral("INSERT INTO L004 (CUSCDE, EXLGBN, OPNBAT, MULTII, SINITM, HSCODE, ITMSIN, "
                        "KORITM) VALUES (?, '1', 'N', '0', '2', '330499', 'Skin care cosmetics', "
                        "'기타 미용 화장품')"),
         {kCus});
    exec(QStringLiteral("INSERT INTO J117 (CUSCDE, CUSSLN, LAYNME) VALUES (?, 1, 'API 주문서')"),
         {kCus});
}

// place becomes ACCSER, which sets the order the accounts are fetched in. The source is always 85.
void addAccount(int place, const QString& key, const QString& user, const QString& country) {
    exec(QStringLiteral("INSERT INTO S100_LAZADA (CUSCDE, GUUBUN, ACCSER, APIKEY, USERID, GUKGAA) "
                        "VALUES (?, '85', ?, ?, ?, ?)"),
         {kCus, place, key, user, country});
}

// The session and token defaults are non-empty, so a shop passes the session and token checks
// unless a test passes an empty value.
void addShop(const QString& shop, const QString& session = QStringLiteral("sess-1"),
             const QString& token = QStringLiteral("tok-1")) {
    exec(QStringLiteral("INSERT INTO W203 (CUSCDE, SHOPID, SESSID, TONKEY) VALUES (?, ?, ?, ?)"),
         {kCus, shop, session, token});
}

// The fixed memo and email are checked in the eBay grid rows.
Order order(const QString& number, const QString& name, const QString& country,
            QList<FakeMarketplaceApi::Item> items) {
    Order o;
    o.number = number;
    o.name = name;
    o.country = country;
    o.zip = QStringLiteral("079903");
    o.address1 = QStringLiteral("10 Anson Road");
    o.city = QStringLiteral("Singapore");
    o.phone = QStringLiteral("6562214789");
    o.memo = QStringLiteral("Leave at door");
    o.email = QStringLiteral("buyer@example.com");
    o.service = QStringLiteral("04");
    o.items = std::move(items);
    return o;
}

// The SKU is "SKU-" plus the first three letters in upper case; "Cream" gives "SKU-CRE", as
// checked in PRDCDE.
FakeMarketplaceApi::Item item(const QString& text, const QString& amount, int count = 1) {
    return {text, QStringLiteral("SKU-") + text.left(3).toUpper(), amount, count};
}

class Collection : public ::testing::Test {
protected:
    void SetUp() override {
        cleanup();
        storeCustomer();
        gUserKind = QStringLiteral("사원");
        // today uses the YYYYMMDD form that the fake's answer days and ADDDAT are compared in.
        today = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
        // The client finds the fake through this registry value; a missing value is tested
        // separately.
        services.writeString(QStringLiteral("MarketplaceApiUrl"), api.baseUrl());
        services.writeString(QStringLiteral("MarketplaceTimeoutMs"), QStringLiteral("5000"));
    }
    void TearDown() override {
        // form is a QPointer, so a screen already deleted by a test or by itself is skipped here.
        if (form) delete form.data();
        cleanup();
        services.deleteValue(QStringLiteral("MarketplaceApiUrl"));
        services.deleteValue(QStringLiteral("MarketplaceTimeoutMs"));
        gUserKind.clear();
    }

    // The screen on its API tab with the customer, the layout and the source chosen.
    TfLB5101& open(const QString& source) {
        // open does not delete an earlier screen. The case loops delete form.data() before each
        // next open.
        form = new TfLB5101;
        form->show();
        form->activateWindow();
        // EXPECT rather than ASSERT, because gtest's ASSERT needs a void function and open returns
        // a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        form->CUSCDE_SA->setText(kCus);
        // Index 1 is the API tab.
        form->cxpage2->setCurrentIndex(1);
        form->CUSSL2_SA->setText(QStringLiteral("1"));
        form->CUSSLNDS2_SA->setText(QStringLiteral("API 주문서"));
        // An ASSERT failing inside choose returns only from choose; open still returns the screen.
        choose(source);
        return *form;
    }
    void choose(const QString& source) {
        // The match uses the code plus ':' as a prefix, so "85" selects only an entry that begins
        // with "85:".
        const int at = form->cxcombo->findText(source + QLatin1Char(':'), Qt::MatchStartsWith);
        ASSERT_GE(at, 0) << source.toStdString();
        form->cxcombo->setCurrentIndex(at);
        // Setting the index from code moves no focus, so the handler for leaving the combo is
        // called directly. The shop-list test reaches it through a focus change instead.
        form->cxcomboExit();
    }
    // The load button, with every message answered and recorded.
    QStringList collect() {
        // This inner scope records every message raised during the click. calls keeps the kind and
        // caption of each after the scope ends.
        ScopedMsgDlgAnswers answers;
        form->cxButton2->click();
        calls = answers.calls();
        return answers.texts();
    }
    QString cell(int row, TF f) const { return form->grid().field(GridRow{row}, f); }
    // Keeps the fake's requests to one path in the order they arrived.
    QList<FakeMarketplaceApi::Request> requestsTo(const QString& path) const {
        QList<FakeMarketplaceApi::Request> out;
        for (const auto& r : api.requests())
            if (r.path == path) out << r;
        return out;
    }

    // Messages no test waits for (a code check as the focus moves) are answered.
    ScopedMsgDlgAnswers quiet;
    FakeMarketplaceApi api;
    RegistryKey services{QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\services")};
    QString today;
    std::vector<MsgDlgCall> calls;
    QPointer<TfLB5101> form;
};

// ---- checks before any request ----

TEST_F(Collection, ChecksEndTheCollectionWithTheirMessagesBeforeAnyRequest) {
    // Each case starts from fresh data, changes one thing and expects exactly one message, an
    // empty grid and no request at all.
    struct Case {
        const char* name;
        QString source;
        std::function<void(TfLB5101&)> arrange;
        QString message;
        TMessageKind kind;
    };
    const Case cases[] = {
        {"no first date", kLazada, [](TfLB5101& s) { s.FRMDAT_SA->SetText(QString()); },
         QStringLiteral("수집일자를 입력하여 주세요."), mkConfirmation},
        {"no last date", kLazada, [](TfLB5101& s) { s.TOODAT_SA->SetText(QString()); },
         QStringLiteral("수집일자를 입력하여 주세요."), mkConfirmation},
        {"no customer", kLazada, [](TfLB5101& s) { s.CUSCDE_SA->setText(QString()); },
         QStringLiteral("거래처를 입력하여 주세요."), mkConfirmation},
        {"no layout", kLazada, [](TfLB5101& s) { s.CUSSL2_SA->setText(QString()); },
         QStringLiteral("주문서  타입을 입력하여 주세요."), mkConfirmation},
        {"no phone", kLazada,
         [](TfLB5101&) {
             // The phone is blanked in the database after the screen has opened, so the check
             // reads it at the click.
             exec(QStringLiteral("UPDATE L003 SET CUSTEL = '' WHERE CUSCDE = ?"), {kCus});
         },
         QStringLiteral("전화번호가 등록되 있지 않습니다.  기초정보 등록에서 다시 등록해 주세요. "),
         mkInformation},
        {"a source still in development", kLazada,
         [](TfLB5101& s) {
             // Code 82 is not one of the sources the tests handle; it is added to the combo and
             // chosen.
             s.cxcombo->addItem(QStringLiteral("82:Qoo10"));
             s.cxcombo->setCurrentIndex(s.cxcombo->count() - 1);
         },
         QStringLiteral(" 아직 개발중입니다. "), mkInformation},
        {"no Lazada account", kLazada, [](TfLB5101&) {},
         QStringLiteral("등록된  API키가 없습니다. DOV 담당자에게 말씀해 주세요."), mkConfirmation},
        {"an account without a key", kLazada,
         [](TfLB5101&) { addAccount(1, QString(), QStringLiteral("u1"), QStringLiteral("SG")); },
         QStringLiteral("등록된  API키가 없습니다. DOV 담당자에게 말씀해 주세요."), mkConfirmation},
        {"an account without a user id", kLazada,
         [](TfLB5101&) { addAccount(1, QStringLiteral("k1"), QString(), QStringLiteral("SG")); },
         QStringLiteral("등록된  아이디가 없습니다. DOV 담당자에게 말씀해 주세요."),
         mkConfirmation},
        {"an empty shop list", kEbay, [](TfLB5101&) {},
         QStringLiteral(" 아이디를 등록해 주세요. ."), mkInformation},
        {"a shop no longer registered", kEbay,
         [](TfLB5101& s) { s.cxcombo2->addItem(QStringLiteral("gone-shop")); },
         QStringLiteral("등록된  아이디가 없습니다. DOV 담당자에게 말씀해 주세요."),
         mkConfirmation},
        {"a shop without a session", kEbay,
         [](TfLB5101& s) {
             addShop(QStringLiteral("shop-a"), QString());
             s.cxcombo2->addItem(QStringLiteral("shop-a"));
         },
         QStringLiteral("등록된  세션 아이디가 없습니다. DOV 담당자에게 말씀해 주세요."),
         mkConfirmation},
        {"a shop without a token", kEbay,
         [](TfLB5101& s) {
             addShop(QStringLiteral("shop-a"), QStringLiteral("sess"), QString());
             s.cxcombo2->addItem(QStringLiteral("shop-a"));
         },
         QStringLiteral("등록된  토큰키가 없습니다. DOV 담당자에게 말씀해 주세요."),
         mkConfirmation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases change accounts, shops and the phone, so the data is rebuilt before each case.
        cleanup();
        storeCustomer();
        TfLB5101& s = open(c.source);
        c.arrange(s);
        EXPECT_EQ(collect(), QStringList{c.message});
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, c.kind);
        EXPECT_EQ(calls[0].caption,
                  c.kind == mkConfirmation ? QStringLiteral("확인") : s.windowTitle());
        EXPECT_EQ(s.grid().rows(), 0);
        EXPECT_FALSE(s.Panel6->isVisible());
        EXPECT_FALSE(s.Busy());
        // The QPointer becomes null, so TearDown does not delete the screen a second time.
        delete form.data();
    }
    // This is checked once after all cases, because the fake keeps every request it received.
    EXPECT_TRUE(api.requests().isEmpty());
}

TEST_F(Collection, TheShopListFollowsTheSourceWhenTheFocusLeavesIt) {
    // The shops are inserted b before a, but the list is expected in name order. The ZQM2 shop
    // must not appear.
    addShop(QStringLiteral("shop-b"));
    addShop(QStringLiteral("shop-a"));
    exec(QStringLiteral("INSERT INTO W203 (CUSCDE, SHOPID, SESSID, TONKEY) VALUES ('ZQM2', "
                        "'other', 's', 't')"));
    TfLB5101& s = open(kLazada);
    // The list is refreshed only when the focus leaves the source combo, so the focus goes in, the
    // index changes, and the focus moves away.
    s.cxcombo->setFocus();
    s.cxcombo->setCurrentIndex(s.cxcombo->findText(kEbay + u':', Qt::MatchStartsWith));
    s.CUSSL2_SA->setFocus();
    QStringList shops;
    for (int i = 0; i < s.cxcombo2->count(); ++i)
        shops << s.cxcombo2->itemText(i);
    EXPECT_EQ(shops, QStringList({QStringLiteral("shop-a"), QStringLiteral("shop-b")}));
    // Back on Lazada the list empties.
    s.cxcombo->setFocus();
    s.cxcombo->setCurrentIndex(s.cxcombo->findText(kLazada + u':', Qt::MatchStartsWith));
    s.CUSSL2_SA->setFocus();
    EXPECT_EQ(s.cxcombo2->count(), 0);
}

// ---- Lazada ----

TEST_F(Collection, LazadaFetchesEveryAccountInOrderAndStagesTheItemsOfTheLastAnswersDay) {
    // The first account's key holds "&": it must stay one parameter.
    addAccount(1, QStringLiteral("key&sig=1 +?"), QStringLiteral("first@example.com"),
               QStringLiteral("SG"));
    addAccount(2, QStringLiteral("key-2"), QStringLiteral("second@example.com"),
               QStringLiteral("MY"));
    // The first account answers with an old day, so only the second account's day decides which
    // orders load, and A-100 is left out.
    api.setLazadaAccount(QStringLiteral("first@example.com"),
                         {{order(QStringLiteral("A-100"), QStringLiteral("Old Day"),
                                 QStringLiteral("SG"), {item(QStringLiteral("Toner"), "9")})},
                          QStringLiteral("20000101"),
                          Answer::Staged});
    api.setLazadaAccount(
        QStringLiteral("second@example.com"),
        {{order(QStringLiteral("B-200"), QStringLiteral("Siti Aminah"), QStringLiteral("MY"),
                {item(QStringLiteral("Serum 30ml"), "18.5"), item(QStringLiteral("Cream"), "25")}),
          order(QStringLiteral("B-100"), QStringLiteral("Tan Mei Ling"), QStringLiteral("SG"),
                {item(QStringLiteral("Mask"), "12")})},
         today,
         Answer::Staged});
    TfLB5101& s = open(kLazada);
    // The dates are sent unchanged as strdat and enddat.
    s.FRMDAT_SA->SetText(QStringLiteral("20261201"));
    s.TOODAT_SA->SetText(QStringLiteral("20261214"));
    bool panelDuringLoad = false;
    // The hook runs while rows load, recording whether the progress panel was shown at that
    // moment.
    s.OnLoadRowDone = [&] { panelDuringLoad = s.Panel6->isVisible(); };
    EXPECT_EQ(collect(), QStringList());

    // Both accounts in order, then the items of the second account's day only, by order number.
    EXPECT_EQ(api.paths(),
              QStringList({kOrdersPath, kMarketOrders, kOrdersResult, kOrdersPath, kMarketOrders,
                           kOrdersResult, kMarketItems, kItemsResult, kMarketItems, kItemsResult}));
    const auto gets = requestsTo(kOrdersPath);
    ASSERT_EQ(gets.size(), 2);
    for (const auto& g : gets)
        EXPECT_EQ(g.queryKeys, QStringList({"strdat", "enddat", "apikey", "userid", "gukgaa"}));
    // The key arrives with its &, + and ? intact, so it was sent as one escaped parameter.
    EXPECT_EQ(gets[0].query.value("apikey"), QStringLiteral("key&sig=1 +?"));
    EXPECT_EQ(gets[0].query.value("userid"), QStringLiteral("first@example.com"));
    EXPECT_EQ(gets[0].query.value("strdat"), QStringLiteral("20261201"));
    EXPECT_EQ(gets[0].query.value("enddat"), QStringLiteral("20261214"));
    EXPECT_EQ(gets[1].query.value("gukgaa"), QStringLiteral("MY"));
    const auto results = requestsTo(kOrdersResult);
    ASSERT_EQ(results.size(), 2);
    // The form fields are checked in order, and the data is sent as multipart.
    EXPECT_EQ(results[1].fields.keys(), QStringList({"cuscde", "data", "gukgaa"}));
    EXPECT_EQ(results[1].fields.value("cuscde"), kCus);
    EXPECT_EQ(results[1].fields.value("gukgaa"), QStringLiteral("MY"));
    EXPECT_TRUE(results[1].contentType.startsWith(QStringLiteral("multipart/form-data")));
    EXPECT_TRUE(results[1].fields.value("data").contains(QStringLiteral("\"note\":\"10 off\"")))
        << "every % is dropped from the orders";
    const auto items = requestsTo(kMarketItems);
    ASSERT_EQ(items.size(), 2);
    // The items request uses the marketplace key "LZ-B-100", while the grid shows the plain order
    // number B-100.
    EXPECT_EQ(items[0].query.value("order"), QStringLiteral("LZ-B-100"));
    EXPECT_EQ(items[1].query.value("order"), QStringLiteral("LZ-B-200"));
    for (const auto& post : requestsTo(kItemsResult)) {
        EXPECT_EQ(post.fields.keys(), QStringList({"cuscde", "data"}));
        EXPECT_TRUE(post.fields.value("data").contains(QStringLiteral("\"tag\":\"1 seller, 100\"")))
            << "every % and # is dropped from the items";
    }

    // Today's staged orders, one row per item, by order number.
    ASSERT_EQ(s.grid().rows(), 3);
    EXPECT_EQ(cell(0, TF::ORDCDE), QStringLiteral("B-100"));
    EXPECT_EQ(cell(0, TF::MEMNME), QStringLiteral("Tan Mei Ling"));
    EXPECT_EQ(cell(0, TF::GUKGAA), QStringLiteral("SG"));
    EXPECT_EQ(cell(0, TF::ITMLST), QStringLiteral("Mask"));
    EXPECT_EQ(cell(1, TF::ORDCDE), QStringLiteral("B-200"));
    EXPECT_EQ(cell(1, TF::ITMLST), QStringLiteral("Serum 30ml"));
    EXPECT_EQ(cell(2, TF::ITMLST), QStringLiteral("Cream"));
    EXPECT_EQ(cell(2, TF::PRDCDE), QStringLiteral("SKU-CRE"));
    // The layout chosen on the API tab is copied into the screen's own layout fields.
    EXPECT_EQ(s.CUSSLN_SA->text(), QStringLiteral("1")) << "the API tab's layout is the screen's";
    EXPECT_EQ(s.CUSSLNDSC_SA->text(), QStringLiteral("API 주문서"));
    EXPECT_TRUE(panelDuringLoad);
    EXPECT_FALSE(s.Panel6->isVisible());
    EXPECT_FALSE(s.Busy());
}

TEST_F(Collection, LazadaStopsOnAnAnswerOtherThanYOrARefusedSignatureOnTheFirstAccount) {
    struct Case {
        const char* name;
        Answer answer;
        QStringList messages;
        QStringList paths;
    };
    // N still posts its result before stopping. A refused signature stops after the marketplace
    // call and an error after the first request. Each ends with kNotStaged, and the second account
    // is never asked.
    const Case cases[] = {
        {"N", Answer::No, {kNotStaged}, {kOrdersPath, kMarketOrders, kOrdersResult}},
        {"Signature mismatch",
         Answer::SignatureMismatch,
         {kMismatch, kNotStaged},
         {kOrdersPath, kMarketOrders}},
        {"an error", Answer::Error, {kFetchFailed, kNotStaged}, {kOrdersPath}},
    };
    addAccount(1, QStringLiteral("k1"), QStringLiteral("u1"), QStringLiteral("SG"));
    addAccount(2, QStringLiteral("k2"), QStringLiteral("u2"), QStringLiteral("SG"));
    // u2 answers Staged, so any request for u2 would show up in the paths.
    api.setLazadaAccount(QStringLiteral("u2"), {{}, today, Answer::Staged});
    // A staged order of today already waits; a stopped collection loads nothing all the same.
    exec(QStringLiteral("INSERT INTO L111_LAZADA (ADDDAT, CUSCDE, GUUBUN, ORDKEY, ORDCDE, OWNNME) "
                        "VALUES (?, ?, '85', 'K1', 'W-1', 'Waiting')"),
         {today, kCus});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        api.setLazadaAccount(QStringLiteral("u1"),
                             {{order(QStringLiteral("N-1"), QStringLiteral("Nobody"),
                                     QStringLiteral("SG"), {item(QStringLiteral("Toner"), "9")})},
                              today,
                              c.answer});
        // The fake accumulates requests across cases, so only those after this count are compared.
        const qsizetype before = api.requests().size();
        TfLB5101& s = open(kLazada);
        EXPECT_EQ(collect(), c.messages);
        // The last message of every case is a confirmation.
        EXPECT_EQ(calls.back().kind, mkConfirmation);
        EXPECT_EQ(api.paths().mid(before), c.paths);
        EXPECT_EQ(s.grid().rows(), 0);
        EXPECT_FALSE(s.Panel6->isVisible());
        delete form.data();
    }
}

TEST_F(Collection, ARefusedSignatureOnALaterAccountKeepsTheEarlierAnswer) {
    addAccount(1, QStringLiteral("k1"), QStringLiteral("u1"), QStringLiteral("SG"));
    addAccount(2, QStringLiteral("k2"), QStringLiteral("u2"), QStringLiteral("SG"));
    api.setLazadaAccount(QStringLiteral("u1"),
                         {{order(QStringLiteral("S-1"), QStringLiteral("Ong Li"),
                                 QStringLiteral("SG"), {item(QStringLiteral("Toner"), "9")})},
                          today,
                          Answer::Staged});
    // A refused signature on the second account ends with one information message and no
    // kNotStaged. The first account's post, items and row remain.
    api.setLazadaAccount(QStringLiteral("u2"), {{}, today, Answer::SignatureMismatch});
    TfLB5101& s = open(kLazada);
    EXPECT_EQ(collect(), QStringList{kMismatch});
    EXPECT_EQ(calls[0].kind, mkInformation);
    EXPECT_EQ(requestsTo(kOrdersResult).size(), 1) << "no post for the refused account";
    EXPECT_EQ(requestsTo(kItemsResult).size(), 1);
    ASSERT_EQ(s.grid().rows(), 1);
    EXPECT_EQ(cell(0, TF::MEMNME), QStringLiteral("Ong Li"));
}

TEST_F(Collection, AFailedItemsStepEndsWithItsMessageAndLoadsNothing) {
    addAccount(1, QStringLiteral("k1"), QStringLiteral("u1"), QStringLiteral("SG"));
    api.setLazadaAccount(QStringLiteral("u1"),
                         {{order(QStringLiteral("E-1"), QStringLiteral("Ong Li"),
                                 QStringLiteral("SG"), {item(QStringLiteral("Toner"), "9")})},
                          today,
                          Answer::Staged});
    // Only the items step fails; the order steps answer normally.
    api.setItemsAnswer(Answer::Error);
    TfLB5101& s = open(kLazada);
    EXPECT_EQ(collect(),
              QStringList{QStringLiteral(" 처리중 에러 입니다. 다시 수집을 클릭해 주세요 ")});
    EXPECT_EQ(calls[0].kind, mkInformation);
    // No items result is posted after the failed items step.
    EXPECT_TRUE(requestsTo(kItemsResult).isEmpty());
    EXPECT_EQ(s.grid().rows(), 0);
    EXPECT_FALSE(s.Panel6->isVisible());
}

// ---- eBay ----

TEST_F(Collection, EbayLoadsTheRowsStagedForTheShopOnCompleteOk) {
    // A shop id holding the characters that would split or change the query.
    const QString shop = QStringLiteral("miso&shop=1 +?%");
    addShop(shop);
    api.setEbayShop(shop, {{order(QStringLiteral("E-2"), QStringLiteral("John Doe"),
                                  QStringLiteral("US"), {item(QStringLiteral("Serum"), "18", 3)}),
                            order(QStringLiteral("E-1"), QStringLiteral("Jane Roe"),
                                  QStringLiteral("JP"), {item(QStringLiteral("Toner"), "9", 2)})},
                           today,
                           Answer::Staged});
    // Orders taken already, or of another day or source, stay out.
    exec(QStringLiteral("INSERT INTO L111_LAZADA (ADDDAT, CUSCDE, GUUBUN, ORDKEY, ORDCHK, ORDCDE, "
                        "OWNNME) VALUES (?, ?, '81', 'T1', 'Y', 'E-0', 'Taken'), ('20000101', ?, "
                        "'81', 'T2', '', 'E-3', 'Old'), (?, ?, '85', 'T3', '', 'E-4', 'Lazada')"),
         {today, kCus, kCus, today, kCus});
    TfLB5101& s = open(kEbay);
    // The customer's only shop is already selected when the screen opens.
    ASSERT_EQ(s.cxcombo2->currentText(), shop);
    EXPECT_EQ(collect(), QStringList());
    const auto gets = requestsTo(kEbayPath);
    ASSERT_EQ(gets.size(), 1);
    EXPECT_EQ(gets[0].queryKeys, QStringList({"strdat", "enddat", "cuscde", "shopid"}));
    EXPECT_EQ(gets[0].query.value("shopid"), shop);
    EXPECT_EQ(gets[0].query.value("cuscde"), kCus);
    // eBay needs one request and no result posts.
    EXPECT_EQ(api.paths(), QStringList{kEbayPath});

    // The rows come in order-number order, E-1 before E-2, and ORDQTY comes from the item count.
    ASSERT_EQ(s.grid().rows(), 2);
    EXPECT_EQ(cell(0, TF::ORDCDE), QStringLiteral("E-1"));
    EXPECT_EQ(cell(0, TF::MEMNME), QStringLiteral("Jane Roe"));
    EXPECT_EQ(cell(0, TF::GUKGAA), QStringLiteral("JP"));
    EXPECT_EQ(cell(0, TF::ORDQTY), QStringLiteral("2"));
    EXPECT_EQ(cell(0, TF::ADMEMO), QStringLiteral("Leave at door"));
    EXPECT_EQ(cell(0, TF::OWNEML), QStringLiteral("buyer@example.com"));
    EXPECT_EQ(cell(1, TF::ORDCDE), QStringLiteral("E-2"));
    EXPECT_EQ(cell(1, TF::ORDQTY), QStringLiteral("3"));
}

TEST_F(Collection, EbayAnswersOtherThanCompleteOkLoadNothing) {
    struct Case {
        const char* name;
        Answer answer;
        QStringList messages;
    };
    const Case cases[] = {
        {"no orders", Answer::No, {kNothing}},
        {"an error", Answer::Error, {kFetchFailed, kNothing}},
        {"no answer in time", Answer::Timeout, {kFetchFailed, kNothing}},
    };
    // The 300 ms timeout makes the Timeout case end quickly.
    services.writeString(QStringLiteral("MarketplaceTimeoutMs"), QStringLiteral("300"));
    addShop(QStringLiteral("shop-a"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        api.setEbayShop(QStringLiteral("shop-a"),
                        {{order(QStringLiteral("E-1"), QStringLiteral("Jane Roe"),
                                QStringLiteral("JP"), {item(QStringLiteral("Toner"), "9")})},
                         today,
                         c.answer});
        TfLB5101& s = open(kEbay);
        EXPECT_EQ(collect(), c.messages);
        // Unlike Lazada, every eBay message is an information message.
        for (const MsgDlgCall& call : calls)
            EXPECT_EQ(call.kind, mkInformation);
        EXPECT_EQ(s.grid().rows(), 0);
        delete form.data();
    }
}

TEST_F(Collection, AScreenClosedWhileTheRequestsRunGoesOnceTheCollectionEnds) {
    addShop(QStringLiteral("shop-a"));
    api.setEbayShop(QStringLiteral("shop-a"),
                    {{order(QStringLiteral("E-1"), QStringLiteral("Jane Roe"), QStringLiteral("JP"),
                            {item(QStringLiteral("Toner"), "9")})},
                     today,
                     Answer::Staged});
    TfLB5101& s = open(kEbay);
    bool busySeen = false;
    // Runs inside the wait for the web API's answer.
    QTimer::singleShot(0, &s, [&] {
        busySeen = s.Busy();
        // A second click during the run starts no request, which the request count below confirms.
        s.cxButton2->click(); // a second collection meanwhile does nothing
        s.wf_nick3_CA();
    });
    EXPECT_EQ(collect(), QStringList());
    EXPECT_TRUE(busySeen);
    EXPECT_EQ(requestsTo(kEbayPath).size(), 1);
    // The screen must survive until collect() returns and only then be deleted; QTRY_VERIFY polls
    // until the QPointer is null.
    QTRY_VERIFY(form.isNull());
}

TEST_F(Collection, WithoutAConfiguredWebApiTheFetchFails) {
    // With no URL the fetch fails before any request is sent.
    services.deleteValue(QStringLiteral("MarketplaceApiUrl"));
    addShop(QStringLiteral("shop-a"));
    TfLB5101& s = open(kEbay);
    EXPECT_EQ(collect(), QStringList({kFetchFailed, kNothing}));
    EXPECT_EQ(s.grid().rows(), 0);
    EXPECT_TRUE(api.requests().isEmpty());
}

// ---- end to end ----

TEST_F(Collection, CollectedLazadaOrdersAreCompletedInTheGridAndCreated) {
    CreationNumberBlocks blocks(fKDM->db);
    addAccount(1, QStringLiteral("k1"), QStringLiteral("u1"), QStringLiteral("JP"));
    Order first = order(QStringLiteral("C-1"), QStringLiteral("Yuki Tanaka"), QStringLiteral("JP"),
                        {item(QStringLiteral("Snail Cream"), "25")});
    Order second = order(QStringLiteral("C-2"), QStringLiteral("Haruto Sato"), QStringLiteral("JP"),
                         {item(QStringLiteral("Toner"), "9")});
    // Both orders share the zip 12345.
    first.zip = second.zip = QStringLiteral("12345");
    api.setLazadaAccount(QStringLiteral("u1"), {{first, second}, today, Answer::Staged});
    TfLB5101& s = open(kLazada);
    EXPECT_EQ(collect(), QStringList());
    ASSERT_EQ(s.grid().rows(), 2);
    // What no marketplace order carries is shown empty, and the rows are in error until the
    // user fills it in.
    EXPECT_EQ(s.LblErrLine->text(), QStringLiteral("1, 2"));
    const QList<QPair<TF, QString>> typed = {
        {TF::SERGBN, "4"},    {TF::HSCODE, "3304990000"}, {TF::ITMSIN, "COSMETIC CREAM"},
        {TF::WONSAN, "KR"},   {TF::OWNTE1, "81"},         {TF::OWNTE2, "3"},
        {TF::OWNTE3, "5468"}, {TF::OWNTE4, "2210"},       {TF::BOOHUM, "N"},
        {TF::ITMTYP, "EM"},   {TF::SGAROO, "10"},         {TF::SSEROO, "20"},
        {TF::HEIGHT, "30"}};
    // The same values are typed into both rows for the fields the orders do not carry.
    for (int row = 0; row < 2; ++row)
        for (const auto& [field, value] : typed)
            s.grid().setField(GridRow{row}, field, value);
    // Leaving a row checks it again: the first move only arms the check.
    s.cxgrd->focusRow(1);
    s.cxgrd->focusRow(0);
    s.cxgrd->focusRow(1);
    // On failure, column 1 of row 0 is printed.
    ASSERT_EQ(s.LblErrLine->text(), QString()) << s.grid().text(GridRow{0}, 1).toStdString();

    ScopedMsgDlgAnswers answers;
    s.cxButton3->click();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("완료되었습니다.")});
    // SERGBN is stored as 04 although 4 was typed into the grid; both orders carry service 04.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT ORDCDE, MEMNME, GUKGAA, SERGBN FROM L111 WHERE CUSCDE = ? "
                            "ORDER BY ORDCDE"),
             {kCus}),
        QStringList(
            {QStringLiteral("C-1|Yuki Tanaka|JP|04"), QStringLiteral("C-2|Haruto Sato|JP|04")}));
    // ORDCHK stays empty on both staged rows after the creation.
    EXPECT_EQ(rows(QStringLiteral("SELECT ORDCHK FROM L111_LAZADA WHERE CUSCDE = ?"), {kCus}),
              QStringList({QString(), QString()}))
        << "the web API marks orders taken, not the client";
}

} // namespace
