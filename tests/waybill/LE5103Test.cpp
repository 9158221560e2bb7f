// Single-waybill entry against the real data server, driven as a user drives it: the save's
// checks with their messages and focus, what an insert and an edit write, a delete that fails,
// and printing through test printers.

#include "waybill/LE5103.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/NumberBlockScope.h"
#include "tests/support/PdfPrinters.h"
#include "tests/support/TestDb.h"
#include "tests/terminal/ScopedUser.h"
#include "tests/waybill/SingleEntryForm.h"
#include "waybill/PR000W.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/WaybillScreens.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Every customer code here begins "ZSE", so removeTestRows() catches kCus and ZSE0002 alike.
const QString kCus = QStringLiteral("ZSE0001");

void removeTestRows() {
    // L109 is cleared first, found through L111's DUNCDE; once the L111 rows are gone this query
    // could no longer reach their lines.
    exec("DELETE FROM L109 WHERE DUNCDE IN (SELECT DUNCDE FROM L111 WHERE CUSCDE LIKE 'ZSE%')");
    exec("DELETE FROM L111 WHERE CUSCDE LIKE 'ZSE%'");
    exec("DELETE FROM L003 WHERE CUSCDE LIKE 'ZSE%'");
}

class SingleEntry : public ::testing::Test {
protected:
    // Screens are registered once for the whole suite.
    static void SetUpTestSuite() { registerWaybillScreens(); }
    void SetUp() override {
        removeTestRows();
        exec("INSERT INTO L003 (CUSCDE, CUSNME, CUSZIP, CUSADD, CUSAD1, CUSCTY, CUSTEL) VALUES "
             "(?, '시험상사', '07282', 'Seonyu-ro 70', 'Unit 1205', 'Seoul', '02-555-0101')",
             {kCus});
        // The info key is wiped so print settings written by an earlier test never reach this one.
        RegistryKey::info().deleteKey();
        TfLE5103::ResetKeptState();
        // Each test starts as staff user S0001 with no customer. Tests that change gDPTCDE,
        // gSysDate or gCUSCDE clear these themselves, since TearDown does not.
        gUserKind = QStringLiteral("사원");
        gDAESAB = QStringLiteral("S0001");
        gCUSCDE.clear();
        gCUSNME.clear();
        // blocks is rebuilt on the data module's connection for every test.
        blocks.emplace(fKDM->db);
    }
    void TearDown() override {
        // The form is destroyed before blocks is released, the trigger dropped and the rows
        // removed.
        form.reset();
        blocks.reset();
        // Drops the trigger any test may have left, whether or not that test ran to its end.
        exec("DROP TRIGGER IF EXISTS ZSE_L109_REFUSE");
        removeTestRows();
        RegistryKey::info().deleteKey();
        gUserKind.clear();
        gDAESAB.clear();
    }

    // Each call replaces the previous form. Waiting for the active window lets focus checks see
    // real focus, and the search area's customer is set so saves and searches work on kCus.
    TfLE5103& open() {
        form = std::make_unique<TfLE5103>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->CUSCDE_SA->setText(kCus);
        form->CUSNME_SA->setText(QStringLiteral("시험상사"));
        return *form;
    }
    void press(TNickName button) { form->CA->Button(button)->click(); }

    // A new waybill that passes every check: 500 g to the US by EMS, 30 x 10 x 20 cm.
    void fillValid(const QString& receiver = QStringLiteral("John Smith"),
                   const QString& service = QStringLiteral("04")) {
        TfLE5103& f = *form;
        // A refused entry is cancelled first: the bar offers no new one while it is open.
        if (f.CA->GetCurStateMode() != smBrowse) {
            f.CA->SetCurAreaMode(amMR);
            press(CancelB);
        }
        press(NewB);
        // An ASSERT here returns only from this helper, and the calling test carries on.
        ASSERT_EQ(f.CA->GetCurStateMode(), smInsert);
        typeValidWaybill(f, receiver, service);
    }
    // One valid waybill saved: its number, "" when the save refused it.
    QString saveOne() {
        fillValid();
        press(SaveB);
        // This is the first stored DUNCDE by ADMSER; after earlier saves it is the first of them,
        // not necessarily the one just saved.
        return stored("DUNCDE").value(0);
    }
    QStringList stored(const QString& columns) {
        // Each row comes back as one string with its cells joined by "|", in ADMSER order.
        return rows(
            QStringLiteral("SELECT %1 FROM L111 WHERE CUSCDE = ? ORDER BY ADMSER").arg(columns),
            {kCus});
    }
    QStringList lines(const QString& duncde) {
        return rows("SELECT ADMSLN, ITMLST, ITMSIN, ORDQTY, ORDAMT, WONSAN FROM L109 "
                    "WHERE DUNCDE = ? ORDER BY ADMSLN",
                    {duncde});
    }
    QString focused() const {
        QWidget* w = form->focusWidget();
        // Empty when no widget in the form has focus.
        return w ? w->objectName() : QString();
    }

    std::unique_ptr<TfLE5103> form;
    std::optional<CreationNumberBlocks> blocks;
};

TEST_F(SingleEntry, ANewWaybillIsNumberedPricedAndStoredWithItsLines) {
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    fillValid();
    // Service 04 to the US fills the item type, currency kind and origin without typing.
    EXPECT_EQ(f.ITMTYP_MR->text(), "EM");
    EXPECT_EQ(f.ITMTYPDSC_MR->text(), "EMS 비서류");
    EXPECT_EQ(f.ITMGBN_CM->currentText(), "Merchandise");
    EXPECT_EQ(f.WONSAN_CM->currentText(), "KR");
    press(SaveB);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    const QStringList row = stored("DUNCDE, ADMCHH, ADMSER, PIKCHK, CHNCDE, WEIGHT, WEIGH2, "
                                   "ORDQTY, ORDAMT, ITMLST, OWNZIP, ITMGBN, DAAJNG, GWANSE, "
                                   "ENTCDE, SNDADD, OWNADD");
    ASSERT_EQ(row.size(), 1);
    // The cells follow the column order given to stored(): DUNCDE first, then ADMCHH 998, ADMSER 1
    // and PIKCHK 1.
    const QStringList cells = row[0].split('|');
    EXPECT_TRUE(QRegularExpression("^JC\\d+US$").match(cells[0]).hasMatch())
        << cells[0].toStdString();
    EXPECT_EQ(cells.mid(1, 3), (QStringList{"998", "1", "1"}));
    EXPECT_FALSE(cells[4].isEmpty()) << "EMS gets its postal number";
    // 500 g is stored as WEIGHT 0.500. ORDQTY 6 is 1 + 2 + 3 and ORDAMT 31.50 is 3 × 10.50. ITMLST
    // joins the three names with "$", and SNDADD and OWNADD keep their trailing spaces.
    EXPECT_EQ(cells.mid(5),
              (QStringList{"0.500", "1.010", "6", "31.50", "Face cream$Lip balm$Hand mask",
                           "1000122", "3", "USD", "N", "S0001", "Seonyu-ro 70  ", "350 5th Ave "}));
    EXPECT_EQ(lines(cells[0]),
              (QStringList{"1|Face cream|Face cream|1|10.50|KR", "2|Lip balm|Lip balm|2|10.50|KR",
                           "3|Hand mask|Hand mask|3|10.50|KR"}));
    // The grid shows it once stored, unticked.
    ASSERT_EQ(f.grd->RecordCount(), 1);
    EXPECT_EQ(f.grd->GetCellOfTextArray(f.grd->FindCi("DUNCDE"), 0).toString(), cells[0]);
    EXPECT_EQ(f.grd->GetCellOfTextArray(f.grd->FindCi("CHKBOX"), 0).toString(), "N");
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);

    // The next of the day takes the next serial; a search lists both in order.
    fillValid(QStringLiteral("Jane Doe"), QStringLiteral("01"));
    press(SaveB);
    // The second waybill takes ADMSER 2, and with service 01 it gets no CHNCDE, as the empty last
    // cell shows.
    EXPECT_EQ(stored("ADMSER, SERGBN, CHNCDE"), (QStringList{"1|04|" + cells[4], "2|01|"}));
    // FindB from the search area reads both rows again into the grid.
    f.CA->SetCurAreaMode(amSA);
    press(FindB);
    ASSERT_EQ(f.grd->RecordCount(), 2);
    EXPECT_EQ(f.grd->GetCellOfTextArray(f.grd->FindCi("MEMNME"), 1).toString(), "Jane Doe");
    EXPECT_EQ(f.grd->GetCellOfTextArray(f.grd->FindCi("INNENDDSC"), 1).toString(), "미등록");
}

// Each check in its order: the message, where the focus goes, and nothing written.
TEST_F(SingleEntry, TheSaveRefusesWithItsMessageAndFocus) {
    // 33 characters, one over the 32 the message allows.
    const QString long33(33, QLatin1Char('a'));
    struct Case {
        const char* what;
        std::function<void(TfLE5103&)> change;
        QString message;
        QString focus;
    } cases[] = {
        {"sender", [](TfLE5103& f) { f.SNDNME_MR->clear(); },
         "송화인명이 비어있습니다.  추가 버튼을 클릭하여 작업해 주세요. ", "SNDNME_MR"},
        {"sender phone", [](TfLE5103& f) { f.SNDTEL_MR->setText("phone"); },
         "송화인 전화번호 형식이 맞지 않습니다. 확인해 주세요", "SNDTEL_MR"},
        {"no state", [](TfLE5103& f) { f.OWNAD5_MR->setText("  "); },
         "주명이 없는 경우 마침표를 넣어주세요. ", "OWNAD5_MR"},
        {"US state", [](TfLE5103& f) { f.OWNAD5_MR->setText("NYC"); },
         "미국은 주코드 2자리를 넣어 줘야 합니다.", "OWNAD5_MR"},
        {"height", [](TfLE5103& f) { f.HEIGHT_MR->SetValue(0); }, "높이는 필수 입력사항 입니다.",
         "HEIGHT_MR"},
        {"length", [](TfLE5103& f) { f.SSEROO_MR->SetValue(0); }, "길이는 필수 입력사항 입니다.",
         "SSEROO_MR"},
        {"area code", [](TfLE5103& f) { f.OWNTE_MR[1]->setText("2a"); },
         "전화지역번호 데이터 형식이 맞지 않습니다.  숫자만 등록해  주세요", "OWNTE2_MR"},
        {"country code", [](TfLE5103& f) { f.OWNTE_MR[0]->setText("+1"); },
         "전화국가 데이터 형식이 맞지 않습니다.  숫자만 등록해  주세요", "OWNTE1_MR"},
        {"receiver", [](TfLE5103& f) { f.MEMNME_MR->clear(); },
         "수취인 항목은 필수 입력사항입니다.  확인해 주세요", "MEMNME_MR"},
        {"origin", [](TfLE5103& f) { f.WONSAN_CM->setCurrentIndex(-1); }, "생산지를 입력해 주세요",
         "WONSAN_CM"},
        {"EMS premium to China",
         [](TfLE5103& f) {
             f.GUKGAA_MR->setText("CN");
             f.SERGBN_MR->setText("05");
         },
         "해당 서비스 불가지역 입니다.", "SERGBN_MR"},
        {"sender zip", [](TfLE5103& f) { f.SNDZIP_MR->clear(); },
         "송화인 우편번호 항목은 필수 입력사항입니다.  확인해 주세요", "SNDZIP_MR"},
        {"no item", [](TfLE5103& f) { f.ITMLS_M[0]->clear(); }, "품목내역이 없습니다.   ",
         "ITMLS1_M"},
        {"declared 33", [long33](TfLE5103& f) { f.ITMSI_M[1]->setText(long33); },
         "신고용 상품명은 32글자를 넘을수 없습니다.", "ITMSI2_M"},
        {"declared Hangul", [](TfLE5103& f) { f.ITMSI_M[0]->setText("크림"); },
         "신고용상품명  입력값에 허용되지 않는 문자가 있습니다. \r영문,숫자 특수문자  참고 : "
         ",./-_()#~:;&<>@ 제외한 문자 불허용",
         "ITMSI1_M"},
        {"quantity", [](TfLE5103& f) { f.ORDQT_M[2]->setValue(0); }, "내품수량을 등록해 주세요.",
         "ORDQT3_M"},
        {"amount letters", [](TfLE5103& f) { f.ORDAM_M[0]->setText("abc"); },
         "상품금액을 숫자형식이어야 합니다.", "ORDAM1_M"},
        {"zero amount", [](TfLE5103& f) { f.ORDAM_M[0]->setText("0.00"); },
         "상품금액을 등록해 주세요.", "ORDAM1_M"},
        {"no declared name", [](TfLE5103& f) { f.ITMSI_M[1]->clear(); },
         "신고용 상품명이 빠져 있습니다.", "ITMSI2_M"},
    };
    TfLE5103& f = open();
    // One form serves every case. fillValid() cancels each refused entry before starting a new
    // one, and every case gets fresh message answers.
    for (const Case& c : cases) {
        ScopedMsgDlgAnswers answers;
        fillValid();
        c.change(f);
        press(SaveB);
        EXPECT_EQ(answers.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(focused(), c.focus) << c.what;
        EXPECT_TRUE(stored("DUNCDE").isEmpty()) << c.what;
    }
    // The passing edges: a 32-character declared name, a state "." elsewhere.
    ScopedMsgDlgAnswers answers;
    fillValid();
    // 30 'b' plus "-b" is exactly 32 characters, and "-" is among the allowed marks.
    f.ITMSI_M[0]->setText(QString(30, QLatin1Char('b')) + "-b");
    // JP is not the US, so "." is accepted as the state.
    f.GUKGAA_MR->setText("JP");
    f.OWNAD5_MR->setText(".");
    press(SaveB);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    EXPECT_EQ(stored("GUKGAA").size(), 1);
}

// A weight of a thousand kilograms and more reaches the rate lookup as a plain number.
TEST_F(SingleEntry, HeavyShipmentsAreSaved) {
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    fillValid();
    // The weight is typed in grams with grouping commas: "1,250,500" g is stored as 1250.500 kg.
    f.WEIGHT_M->setText("1,250,500");
    press(SaveB);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    EXPECT_EQ(stored("WEIGHT"), QStringList{"1250.500"});
}

// The sender's postal code is typed into "###-###" and stored as its digits; the weight shows
// in whole grams, grouped.
TEST_F(SingleEntry, TheSenderZipIsStoredAsDigitsAndTheGramsAreGrouped) {
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    EXPECT_EQ(f.SNDZIP_MR->EditMask(), "###-###;0;_");
    EXPECT_EQ(f.SNDZIP_MR->maxLength(), 7);
    struct Zip {
        const char* typed;
        const char* shown;
        const char* stored;
    };
    // The mask keeps six places: "07282" shows "072-82_" and stores "07282", and the seventh digit
    // of "1500109" is dropped.
    const Zip zips[] = {
        {"150010", "150-010", "150010"},
        {"150-010", "150-010", "150010"},
        {"07282", "072-82_", "07282"},
        {"1500109", "150-010", "150010"},
    };
    for (const Zip& z : zips) {
        fillValid();
        f.SNDZIP_MR->setText(QString::fromUtf8(z.typed));
        EXPECT_EQ(f.SNDZIP_MR->displayText(), z.shown) << z.typed;
        press(SaveB);
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
        // Each pass saves another waybill, so the last row in ADMSER order is the one just saved.
        EXPECT_EQ(stored("SNDZIP").value(stored("SNDZIP").size() - 1), z.stored) << z.typed;
    }
    struct Weight {
        const char* kg;
        const char* grams;
    };
    const Weight weights[] = {
        {"12", "12,000"}, {"1.001", "1,001"}, {"0.5", "500"}, {"1250.5", "1,250,500"}, {"0", "0"},
    };
    for (const Weight& w : weights) {
        // Kilograms are put straight into WEIGHT_MR, and wf_Display_L109 shows them in WEIGHT_M as
        // grouped whole grams: "1.001" gives "1,001" and "1250.5" gives "1,250,500".
        f.WEIGHT_MR->SetStoredValue(QString::fromUtf8(w.kg));
        f.wf_Display_L109(QString());
        EXPECT_EQ(f.WEIGHT_M->text(), w.grams) << w.kg;
    }
}

TEST_F(SingleEntry, NoNumberFromTheBlockWritesNothing) {
    // The "SB" block is emptied for the test's duration, on the same connection the fixture's
    // blocks use.
    NumberBlockScope empty(fKDM->db, {QStringLiteral("SB")});
    ScopedMsgDlgAnswers answers;
    open();
    fillValid(QStringLiteral("John Smith"), QStringLiteral("01"));
    press(SaveB);
    EXPECT_EQ(answers.texts(), QStringList{"데이타 저장중 오류가 발생하였습니다."});
    EXPECT_TRUE(stored("DUNCDE").isEmpty());
    EXPECT_EQ(form->grd->RecordCount(), 0);
}

TEST_F(SingleEntry, AFailingItemLineLeavesNoWaybill) {
    // The trigger refuses only the "Hand mask" line. Neither the L111 row nor the "Face cream"
    // line may remain afterwards, so the save must be undone as a whole.
    exec("CREATE TRIGGER ZSE_L109_REFUSE BEFORE INSERT ON L109 FOR EACH ROW "
         "BEGIN IF NEW.ITMLST = 'Hand mask' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
         "'refused'; END IF; END");
    ScopedMsgDlgAnswers answers;
    open();
    fillValid();
    press(SaveB);
    EXPECT_EQ(answers.texts(),
              QStringList{"데이타 처리가 완료되지 않았습니다\r관리자에게 문의하여 주세요"});
    EXPECT_TRUE(stored("DUNCDE").isEmpty());
    EXPECT_TRUE(rows("SELECT DUNCDE FROM L109 WHERE ITMLST = 'Face cream' AND DUNCDE LIKE 'JC%US'")
                    .isEmpty());
    EXPECT_EQ(form->grd->RecordCount(), 0);
    EXPECT_EQ(form->CA->GetCurStateMode(), smInsert) << "the entry stays to be saved again";
}

TEST_F(SingleEntry, AnEditRewritesTheWaybillAndDropsAnEmptiedLine) {
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    const QString number = saveOne();
    ASSERT_FALSE(number.isEmpty());
    f.CA->SetCurAreaMode(amMR);
    // All four fields of the third line are emptied, with quantity 0 and amount "0", so the line
    // counts as empty and is dropped rather than refused.
    f.ITMLS_M[2]->clear();
    f.ITMSI_M[2]->clear();
    f.ORDQT_M[2]->setValue(0);
    f.ORDAM_M[2]->setText("0");
    f.MEMNME_MR->setText("John Q Smith");
    // Typing into the record area puts the bar into edit without pressing a button.
    ASSERT_EQ(f.CA->GetCurStateMode(), smEdit);
    press(SaveB);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    // ORDQTY 3 is the remaining lines' 1 + 2, and ITMLST loses the third name.
    EXPECT_EQ(stored("MEMNME, ITMLST, ORDQTY"), QStringList{"John Q Smith|Face cream$Lip balm|3"});
    EXPECT_EQ(lines(number), (QStringList{"1|Face cream|Face cream|1|10.50|KR",
                                          "2|Lip balm|Lip balm|2|10.50|KR"}));
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);
}

// What the screen fills itself is never cut by the typed-length limits: a sender address of
// 182 characters joined from its parts, three long item names, a customer's address of 100, a
// name of 60 and an older row's country number; typing is still limited.
TEST_F(SingleEntry, FilledValuesAreSavedWholeAndOnlyTypingIsLimited) {
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    fillValid();
    // 50 + 1 + 100 + 1 + 30 = 182 characters once joined with two spaces.
    const QString street = QString(50, QLatin1Char('s'));
    const QString district = QString(100, QLatin1Char('d'));
    const QString city = QString(30, QLatin1Char('c'));
    f.SNDAD1_MR->setText(street);
    f.SNDAD2_MR->setText(district);
    f.SNDCTY_MR->setText(city);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        // Three names of 120 characters, made of 'x', 'y' and 'z'.
        names << QString(120, QLatin1Char(char('x' + i)));
        f.ITMLS_M[size_t(i)]->setText(names.last());
    }
    press(SaveB);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    const QString address = street + ' ' + district + ' ' + city;
    const QString items = names.join('$');
    ASSERT_EQ(address.size(), 182);
    EXPECT_EQ(stored("SNDADD, ITMLST"), QStringList{address + '|' + items});
    EXPECT_EQ(f.SNDADD_MR->text(), address);
    EXPECT_EQ(f.ITMLST_MR->text(), items);
    ASSERT_EQ(f.grd->RecordCount(), 1);
    EXPECT_EQ(f.grd->GetCellOfTextArray(f.grd->FindCi("SNDADD"), 0).toString(), address);
    EXPECT_EQ(f.grd->GetCellOfTextArray(f.grd->FindCi("ITMLST"), 0).toString(), items);

    // An edit with what the screen fills from the customer and from older rows.
    const QString customerAddress = QString(100, QLatin1Char('a'));
    const QString customerName = QString(60, QChar(u'한'));
    f.CA->SetCurAreaMode(amMR);
    // The edit is started by setting the state directly, not by typing.
    f.CA->SetCurStateMode(smEdit);
    f.SNDAD1_MR->setText(customerAddress);
    f.SNDNME_MR->setText(customerName);
    f.OWNTE_MR[0]->setText("820010");
    press(SaveB);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    EXPECT_EQ(stored("SNDAD1, SNDNME, OWNTE1, SNDADD"),
              QStringList{customerAddress + '|' + customerName + "|820010|" + customerAddress +
                          ' ' + district + ' ' + city});
    EXPECT_EQ(f.SNDAD1_MR->text(), customerAddress);

    // Typing stops at the limit.
    f.SNDNME_MR->clear();
    f.SNDNME_MR->setFocus();
    // keyClicks goes through the keyboard, where the limits apply: 45 keys leave 40 in SNDNME_MR,
    // and six digits leave four in the area code.
    QTest::keyClicks(f.SNDNME_MR, QString(45, QLatin1Char('n')));
    EXPECT_EQ(f.SNDNME_MR->text(), QString(40, QLatin1Char('n')));
    f.OWNTE_MR[1]->clear();
    f.OWNTE_MR[1]->setFocus();
    QTest::keyClicks(f.OWNTE_MR[1], "123456");
    EXPECT_EQ(f.OWNTE_MR[1]->text(), "1234");
}

// A value longer than its column is refused with the edit's title, the focus on the edit.
TEST_F(SingleEntry, AValueLongerThanItsColumnIsRefusedOnItsEdit) {
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    fillValid();
    // 201 characters, one over the 200 the message names; the message begins with the edit's
    // title.
    f.SNDAD2_MR->setText(QString(201, QLatin1Char('d')));
    press(SaveB);
    EXPECT_EQ(answers.texts(), QStringList{"송화인주소2 은(는) 200자 이내로 입력하여 주세요."});
    EXPECT_EQ(focused(), "SNDAD2_MR");
    EXPECT_TRUE(stored("DUNCDE").isEmpty());
}

TEST_F(SingleEntry, AFailingDeleteKeepsTheWaybillAndSaysSo) {
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    fillValid();
    press(SaveB);
    fillValid(QStringLiteral("Jane Doe"));
    press(SaveB);
    ASSERT_EQ(f.grd->RecordCount(), 2);
    const QString second = stored("DUNCDE").value(1);
    // The trigger refuses every L109 delete, so the waybill's L111 delete must be undone along
    // with it.
    exec("CREATE TRIGGER ZSE_L109_REFUSE BEFORE DELETE ON L109 FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    answers.clearCalls();
    // mrYes answers the confirmation; the error then follows as a second message.
    answers.queue(mrYes);
    // With the grid area current, DeleteB acts on the grid's current row, the second waybill,
    // whose lines are the ones checked.
    f.CA->SetCurAreaMode(amDG);
    press(DeleteB);
    EXPECT_EQ(answers.texts(), (QStringList{"자료를 삭제 하시겠습니까..?",
                                            "데이타 처리가 완료되지 않았습니다\r관리자에게 "
                                            "문의하여 주세요"}));
    EXPECT_EQ(stored("DUNCDE").size(), 2);
    EXPECT_EQ(lines(second).size(), 3);
    EXPECT_EQ(f.grd->RecordCount(), 2);

    // Without the fault the waybill and its lines go together.
    exec("DROP TRIGGER ZSE_L109_REFUSE");
    answers.clearCalls();
    answers.queue(mrYes);
    press(DeleteB);
    EXPECT_EQ(answers.texts(), QStringList{"자료를 삭제 하시겠습니까..?"});
    EXPECT_EQ(stored("DUNCDE").size(), 1);
    EXPECT_TRUE(lines(second).isEmpty());
    EXPECT_EQ(f.grd->RecordCount(), 1);
}

TEST_F(SingleEntry, ABranchUserSavesOnlyForCustomersOfItsAgency) {
    // kCus belongs to agency ZA1 and ZSE0002 to ZA2.
    exec("UPDATE L003 SET BIZSAB = 'ZA1' WHERE CUSCDE = ?", {kCus});
    exec("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES ('ZSE0002', '남의상사', 'ZA2')");
    // gDPTCDE is set for a branch user and cleared at the end of this test.
    gDPTCDE = kBranchDepartment;
    gDAESAB = QStringLiteral("ZA1");
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    fillValid();
    f.CUSCDE_MR->setText(QStringLiteral("ZSE0002"));
    press(SaveB);
    // Exactly one message, whatever its text, and no row for ZSE0002.
    EXPECT_EQ(answers.calls().size(), 1u);
    EXPECT_TRUE(rows("SELECT DUNCDE FROM L111 WHERE CUSCDE = 'ZSE0002'").isEmpty());
    // The agency's own customer saves.
    answers.clearCalls();
    f.CUSCDE_MR->setText(kCus);
    press(SaveB);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    // ENTCDE records the branch agency rather than a staff number.
    EXPECT_EQ(stored("ENTCDE"), QStringList{"ZA1"});
    gDPTCDE.clear();
}

TEST_F(SingleEntry, ABranchUsersFindListsNothingOfAnotherAgencysCustomer) {
    exec("UPDATE L003 SET BIZSAB = 'ZA1' WHERE CUSCDE = ?", {kCus});
    open();
    // Saved as the staff user from SetUp, before any branch user looks.
    ASSERT_FALSE(saveOne().isEmpty());
    struct Case {
        const char* agency;
        int rows;
    };
    const Case cases[] = {{"ZA1", 1}, {"ZA2", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agency);
        // ScopedUser holds the branch user for one pass, and open() builds a fresh form that
        // searches as that user.
        ScopedUser user(branchUser(QString::fromLatin1(c.agency)));
        ScopedMsgDlgAnswers answers;
        TfLE5103& f = open();
        f.CA->SetCurAreaMode(amSA);
        press(FindB);
        EXPECT_EQ(f.grd->RecordCount(), c.rows);
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    }
}

TEST_F(SingleEntry, ACustomerUserSeesNoCustomerAndEditsOnlyTheDay) {
    gUserKind = QStringLiteral("거래처");
    gCUSCDE = kCus;
    gCUSNME = QStringLiteral("시험상사");
    gDAESAB.clear();
    // A customer user has no agency, and gSysDate is today so today's rows count as editable.
    gSysDate = QDate::currentDate().toString("yyyyMMdd");
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    EXPECT_FALSE(f.CUSCDE_SA->isVisible());
    EXPECT_FALSE(f.CUSCDE_MR->isVisible());
    EXPECT_EQ(f.CUSCDE_SA->text(), kCus);
    fillValid();
    EXPECT_EQ(f.SNDNME_MR->text(), "Hanbit Trading");
    press(SaveB);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    // For a customer user, both CUSCDE and ENTCDE are the customer's code.
    EXPECT_EQ(stored("CUSCDE, ENTCDE"), QStringList{kCus + "|" + kCus});

    // Moved to yesterday, it can no longer be changed by the customer; staff may.
    const QString yesterday = QDate::currentDate().addDays(-1).toString("yyyyMMdd");
    // The row is moved by SQL and the search start set to match, so FindB still lists it.
    exec("UPDATE L111 SET ADDDAT = ? WHERE CUSCDE = ?", {yesterday, kCus});
    f.ADDDAT_SA->setText(yesterday);
    f.CA->SetCurAreaMode(amSA);
    press(FindB);
    ASSERT_EQ(f.grd->RecordCount(), 1);
    // Focus comes before the text so the change counts as a user edit and sets smEdit.
    f.MEMNME_MR->setFocus();
    f.MEMNME_MR->setText("Changed");
    ASSERT_EQ(f.CA->GetCurStateMode(), smEdit);
    answers.clearCalls();
    press(SaveB);
    EXPECT_EQ(answers.texts(), QStringList{"이전 날짜의 자료는 수정하실 수 없습니다."});
    EXPECT_EQ(stored("MEMNME"), QStringList{"John Smith"});
    // The same pending edit saves once gUserKind is staff again.
    gUserKind = QStringLiteral("사원");
    answers.clearCalls();
    press(SaveB);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    EXPECT_EQ(stored("MEMNME"), QStringList{"Changed"});
    // gSysDate is cleared here, since TearDown does not.
    gSysDate.clear();
}

TEST_F(SingleEntry, SearchNewAndTheRecordAreasHelpers) {
    // 99501 is removed before and after, so the inserted Anchorage row is the only one for it.
    exec("DELETE FROM J771 WHERE ZIPCDE = '99501'");
    exec("INSERT INTO J771 (ZIPCDE, CITY, STATE) VALUES ('99501', 'Anchorage', 'AK')");
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    // A start after the end: the end follows; no rows start a new waybill at the customer.
    const QString tomorrow = QDate::currentDate().addDays(1).toString("yyyyMMdd");
    f.ADDDAT_SA->setText(tomorrow);
    f.CA->SetCurAreaMode(amSA);
    press(FindB);
    EXPECT_EQ(f.ADDDA1_SA->Text(), tomorrow);
    // Finding nothing switches the bar to insert with no message shown.
    EXPECT_EQ(f.CA->GetCurStateMode(), smInsert);
    EXPECT_EQ(focused(), "CUSCDE_MR");
    EXPECT_EQ(f.CUSCDE_MR->text(), kCus);
    EXPECT_TRUE(answers.calls().empty());

    fillValid();
    press(SaveB);
    // The fixed sender stays for the next waybill; the receiver goes.
    f.cb2->setChecked(true);
    press(NewB);
    EXPECT_EQ(f.SNDNME_MR->text(), "Hanbit Trading");
    EXPECT_EQ(f.SNDTEL_MR->text(), "02-555-0101");
    EXPECT_TRUE(f.MEMNME_MR->text().isEmpty());
    EXPECT_EQ(f.WEIGHT_M->text(), "0");

    // A known receiver brings the last address back when it is left.
    f.MEMNME_MR->setFocus();
    f.MEMNME_MR->setText("John Smith");
    // Leaving MEMNME_MR fills the receiver's address, phone and country from the John Smith
    // waybill saved above.
    f.OWNAD3_MR->setFocus();
    EXPECT_EQ(f.OWNZIP_MR->text(), "1000122");
    EXPECT_EQ(f.OWNAD1_MR->text(), "350 5th Ave");
    EXPECT_EQ(f.OWNTE_MR[2]->text(), "555");
    EXPECT_EQ(f.GUKGAA_MR->text(), "US");
    EXPECT_EQ(f.GUKNME_MR->text(), "UNITED STATES");

    // Enter in a US postal code fills the state; an unknown one says so and stays.
    f.OWNZIP_MR->setFocus();
    f.OWNZIP_MR->setText("99501");
    // Return in OWNZIP_MR looks the code up in J771.
    QTest::keyClick(f.OWNZIP_MR, Qt::Key_Return);
    EXPECT_EQ(f.OWNAD5_MR->text(), "AK");
    f.OWNZIP_MR->setFocus();
    f.OWNZIP_MR->setText("00000");
    QTest::keyClick(f.OWNZIP_MR, Qt::Key_Return);
    EXPECT_EQ(answers.texts(),
              QStringList{" 우편번호에 해당하는 주코드가 없습니다. 다시 입력해 주세요.  "});
    EXPECT_EQ(focused(), "OWNZIP_MR");
    // The unknown code leaves the earlier "AK" in place.
    EXPECT_EQ(f.OWNAD5_MR->text(), "AK");
    exec("DELETE FROM J771 WHERE ZIPCDE = '99501'");
}

// The boxes the area's statements do not carry are titled by the screen itself, each title on
// its box's row, to its left, whole.
TEST_F(SingleEntry, TheUndeclaredBoxesShowTheirTitlesBesideThem) {
    const struct {
        const char* box;
        const char* title;
    } cases[] = {
        {"WEIGHT_M", "중량(g)"},         {"ITMGBN_CM", "상품구분"}, {"DAAJNG_CM", "통화"},
        {"GWANSE_CM", "관세청제공여부"}, {"WONSAN_CM", "원산지"},   {"ITMLS1_M", "품목1"},
        {"ITMLS2_M", "품목2"},           {"ITMLS3_M", "품목3"},
    };
    TfLE5103& f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Each box and its label "lbl" + name are found by object name. Right edge left of the
        // box's x means no overlap, and a width at least the text's advance means the title is not
        // cut.
        const auto* box = f.findChild<QWidget*>(QString::fromLatin1(c.box));
        const auto* label = f.findChild<QLabel*>(QStringLiteral("lbl") + c.box);
        ASSERT_TRUE(box && label);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.title));
        EXPECT_TRUE(label->isVisible());
        EXPECT_LT(label->geometry().right(), box->x());
        EXPECT_EQ(label->geometry().center().y(), box->geometry().center().y());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
}

TEST_F(SingleEntry, MarksToggleOncePerClickAndDeletingTheLastRowEmptiesTheGrid) {
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    const QString number = saveOne();
    QAbstractItemModel* model = f.grd->model();
    const QModelIndex box = model->index(0, f.grd->FindCi("CHKBOX"));
    auto mark = [&] { return f.grd->GetCellOfTextArray(f.grd->FindCi("CHKBOX"), 0).toString(); };
    // Setting the check role through the model turns the mark to "Y" and back to "N"; N4Click then
    // sets "Y" and N5Click "N" for the row.
    model->setData(box, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(mark(), "Y");
    model->setData(box, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(mark(), "N");
    f.N4Click();
    EXPECT_EQ(mark(), "Y");
    f.N5Click();
    EXPECT_EQ(mark(), "N");

    answers.queue(mrYes);
    f.CA->SetCurAreaMode(amDG);
    press(DeleteB);
    EXPECT_EQ(answers.texts(), QStringList{"자료를 삭제 하시겠습니까..?"});
    EXPECT_EQ(f.grd->RecordCount(), 0);
    // Once the last row is gone, focus goes back to ADDDAT_SA.
    EXPECT_EQ(focused(), "ADDDAT_SA");
    EXPECT_TRUE(stored("DUNCDE").isEmpty());
    EXPECT_TRUE(lines(number).isEmpty());
}

// Printing through test printers; the print mode is read when the screen opens.
class SingleEntryPrint : public SingleEntry {
protected:
    // Three EMS waybills saved and all ticked; the record shows the last one.
    QStringList saveThreeTicked(TfLE5103& f, const QString& lastService = QStringLiteral("04")) {
        // Only the third waybill, "Cy", takes lastService, and the record area is left showing it.
        for (const char* name : {"Ann", "Bob", "Cy"}) {
            fillValid(QString::fromLatin1(name), QLatin1String(name) == QLatin1String("Cy")
                                                     ? lastService
                                                     : QStringLiteral("04"));
            press(SaveB);
        }
        f.N4Click();
        return stored("DUNCDE");
    }
    // PIKPRN and PIKCDE for each row: "|0" is a row never printed and "Y|1" one printed once.
    QStringList counts() { return stored("PIKPRN, PIKCDE"); }
    // Labels per service: the EMS entry on the printer "Zebra".
    static void labelMode() {
        // LabelEntry::compose takes the service, the form and the printer, in that order.
        PrintFormSettings::writeLabelEntries({LabelEntry::compose("04", "LR5371", "Zebra")});
        // Print mode "0" uses the label entries and "1" the order sheet, as the two helpers write
        // them.
        PrintFormSettings::writePrintMode("0");
    }
    // The A4 label sheet on the printer "Office".
    static void orderSheetMode() {
        PrintFormSettings::writeOrderSheet("TfLR5369", "Office");
        PrintFormSettings::writePrintMode("1");
    }
    QStringList marks(TfLE5103& f) {
        QStringList out;
        for (int r = 0; r < f.grd->RecordCount(); ++r)
            out << f.grd->GetCellOfTextArray(f.grd->FindCi("CHKBOX"), r).toString();
        return out;
    }
};

// Whatever is ticked, label mode prints the record's waybill; EMS premium through the EMS entry.
TEST_F(SingleEntryPrint, LabelModePrintsAndCountsTheRecordsWaybillOnly) {
    for (const char* code : {"04", "05"}) {
        const QString service = QString::fromLatin1(code);
        // Rows and the customer are rebuilt for each service, so ADMSER starts again at 1 on each
        // pass.
        removeTestRows();
        exec("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, '시험상사')", {kCus});
        labelMode();
        ScopedPdfPrinters printers({"Zebra"});
        ScopedMsgDlgAnswers answers;
        TfLE5103& f = open();
        const QStringList numbers = saveThreeTicked(f, service);
        ASSERT_EQ(numbers.size(), 3);
        // The record shows the third waybill, the one label mode prints.
        ASSERT_EQ(f.DUNCDE_MR->text(), numbers[2]);
        answers.clearCalls();
        press(PrintB);
        EXPECT_EQ(answers.texts(), QStringList{"완료되었습니다.."}) << service.toStdString();
        EXPECT_EQ(printers->jobs().size(), 1) << service.toStdString();
        // Only the third row is counted and its tick cleared; the first two stay ticked.
        EXPECT_EQ(counts(), (QStringList{"|0", "|0", "Y|1"})) << service.toStdString();
        EXPECT_EQ(marks(f), (QStringList{"Y", "Y", "N"})) << service.toStdString();
    }
}

TEST_F(SingleEntryPrint, ARegisteredRowOrAServiceWithoutFormWritesNothing) {
    labelMode();
    ScopedPdfPrinters printers({"Zebra"});
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    saveThreeTicked(f, QStringLiteral("06"));
    // K-Packet has no EMS form here: it says so, not a success.
    ASSERT_EQ(f.SERGBN_MR->text(), "06");
    answers.clearCalls();
    press(PrintB);
    EXPECT_EQ(answers.texts(), QStringList{"서비스 06 송장은 건별 출력 양식이 없습니다.\r "
                                           "EMS(04, 05) 송장만 출력됩니다."});
    EXPECT_TRUE(printers->jobs().isEmpty());
    EXPECT_EQ(counts(), (QStringList{"|0", "|0", "|0"}));

    // A waybill received at the terminal stops the print before anything is written.
    exec("UPDATE L111 SET INNEND = 'Y' WHERE CUSCDE = ? AND MEMNME = 'Bob'", {kCus});
    f.CA->SetCurAreaMode(amSA);
    press(FindB);
    f.N4Click();
    ASSERT_EQ(f.grd->GetCellOfTextArray(f.grd->FindCi("INNENDDSC"), 1).toString(), "등록");
    answers.clearCalls();
    press(PrintB);
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(
        answers.texts()[0].startsWith("동일한 송장 번호로 이미 출고된 1건의 데이터가  있습니다."));
    EXPECT_EQ(counts(), (QStringList{"|0", "|0", "|0"}));
    EXPECT_TRUE(printers->jobs().isEmpty());
}

// Complete settings that print nothing name what is missing; incomplete ones the settings.
TEST_F(SingleEntryPrint, NothingPrintedSaysWhatIsMissing) {
    struct Case {
        const char* mode;
        const char* form; // the order-sheet form, or the label entry's form
        const char* service;
        const char* message;
    };
    const Case cases[] = {
        {"0", "LR5371", "06",
         "서비스 06 송장은 건별 출력 양식이 없습니다.\r EMS(04, 05) 송장만 출력됩니다."},
        {"0", "LR5371", "01",
         "서비스 01 송장은 건별 출력 양식이 없습니다.\r EMS(04, 05) 송장만 출력됩니다."},
        {"1", "TfLR5372", "04",
         "주문서 출력 양식 TfLR5372 은(는) 사용할 수 없습니다.\r 프린터 설정에서 LR5369 양식을 "
         "선택해 주세요."},
        {"1", "TfLR5278", "04",
         "주문서 출력 양식 TfLR5278 은(는) 사용할 수 없습니다.\r 프린터 설정에서 LR5369 양식을 "
         "선택해 주세요."},
        // A label entry naming a form the service does not take is a settings matter.
        {"0", "LR5375", "04",
         "프린터 지정및 송장 양식이 설정되지 않았습니다.\r 프린터 설정으로 가서 확인해 주세요.  "},
    };
    // Each case starts from clean rows, settings and kept state, and form.reset() at the end makes
    // the next open() build a new screen.
    for (const Case& c : cases) {
        removeTestRows();
        exec("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, '시험상사')", {kCus});
        RegistryKey::info().deleteKey();
        TfLE5103::ResetKeptState();
        if (QLatin1String(c.mode) == QLatin1String("1")) {
            PrintFormSettings::writeOrderSheet(QString::fromUtf8(c.form), "Office");
        } else {
            // Both 04 and 06 name the case's form, so service 06 has an entry and still finds no
            // single-entry form, while 01 has no entry at all.
            PrintFormSettings::writeLabelEntries(
                {LabelEntry::compose("04", QString::fromUtf8(c.form), "Zebra"),
                 LabelEntry::compose("06", QString::fromUtf8(c.form), "Zebra")});
        }
        PrintFormSettings::writePrintMode(QString::fromUtf8(c.mode));
        ScopedPdfPrinters printers({"Zebra", "Office"});
        ScopedMsgDlgAnswers answers;
        TfLE5103& f = open();
        saveThreeTicked(f, QString::fromUtf8(c.service));
        answers.clearCalls();
        press(PrintB);
        EXPECT_EQ(answers.texts(), QStringList{QString::fromUtf8(c.message)})
            << c.form << c.service;
        EXPECT_TRUE(printers->jobs().isEmpty()) << c.form << c.service;
        EXPECT_EQ(counts(), (QStringList{"|0", "|0", "|0"})) << c.form << c.service;
        form.reset();
    }
}

// Ticked waybills the kept selection does not reach print no blank sheet, and the user is told.
TEST_F(SingleEntryPrint, TickedWaybillsOutsideTheSelectionPrintNoBlankSheet) {
    orderSheetMode();
    ScopedPdfPrinters printers({"Office"});
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    saveThreeTicked(f);
    // Moved out of the single-entry batch the selection reads.
    exec("UPDATE L111 SET ADMCHH = 997 WHERE CUSCDE = ?", {kCus});
    answers.clearCalls();
    press(PrintB);
    EXPECT_EQ(answers.texts(),
              QStringList{"체크한 송장이 조회된 자료에 없어 출력하지 않았습니다.\r "
                          "다시 조회한 후 출력해 주세요."});
    EXPECT_TRUE(printers->jobs().isEmpty());
    EXPECT_EQ(counts(), (QStringList{"|0", "|0", "|0"}));
    // The ticks stay so the user can search again and print.
    EXPECT_EQ(marks(f), (QStringList{"Y", "Y", "Y"}));
}

TEST_F(SingleEntryPrint, OrderSheetModePrintsTheTickedOnTheLabelSheet) {
    orderSheetMode();
    ScopedPdfPrinters printers({"Office"});
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    saveThreeTicked(f);
    // No search ran: the selection comes from the search area.
    // The second row's box clicked off, as the user does.
    QAbstractItemModel* model = f.grd->model();
    // Unticking the middle row leaves the first and third printed once, and every tick is cleared
    // after the run.
    model->setData(model->index(1, f.grd->FindCi("CHKBOX")), Qt::Unchecked, Qt::CheckStateRole);
    ASSERT_EQ(marks(f), (QStringList{"Y", "N", "Y"}));
    answers.clearCalls();
    press(PrintB);
    EXPECT_EQ(answers.texts(), QStringList{"완료되었습니다.."});
    ASSERT_EQ(printers->jobs().size(), 1);
    EXPECT_EQ(counts(), (QStringList{"Y|1", "|0", "Y|1"}));
    EXPECT_EQ(marks(f), (QStringList{"N", "N", "N"}));

    // After a search its selection is kept for the sheet.
    f.CA->SetCurAreaMode(amSA);
    press(FindB);
    ASSERT_EQ(f.grd->RecordCount(), 3);
    // Only the re-ticked middle row prints in the second job: its count becomes Y|1 while the
    // other two stay at Y|1 rather than rising.
    model->setData(model->index(1, f.grd->FindCi("CHKBOX")), Qt::Checked, Qt::CheckStateRole);
    answers.clearCalls();
    press(PrintB);
    EXPECT_EQ(answers.texts(), QStringList{"완료되었습니다.."});
    EXPECT_EQ(printers->jobs().size(), 2);
    EXPECT_EQ(counts(), (QStringList{"Y|1", "Y|1", "Y|1"}));
}

// The 출력 tick set as the user sets it: a click on the cell and Space on it; the print takes the
// ticked rows.
TEST_F(SingleEntryPrint, TheTickIsSetByClickAndSpaceAndThePrintTakesTheTicked) {
    orderSheetMode();
    ScopedPdfPrinters printers({"Office"});
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    for (const char* name : {"Ann", "Bob", "Cy"}) {
        fillValid(QString::fromLatin1(name));
        press(SaveB);
    }
    ASSERT_EQ(marks(f), (QStringList{"N", "N", "N"}));
    ASSERT_EQ(f.CA->GetCurStateMode(), smBrowse);
    const int col = f.grd->FindCi("CHKBOX");
    // Each click lands at the centre of the CHKBOX cell in the grid's viewport.
    const auto click = [&](int row) {
        const QRect cell = f.grd->visualRect(f.grd->model()->index(row, col));
        QTest::mouseClick(f.grd->viewport(), Qt::LeftButton, {}, cell.center());
    };
    click(0);
    EXPECT_EQ(marks(f), (QStringList{"Y", "N", "N"}));
    click(2);
    EXPECT_EQ(marks(f), (QStringList{"Y", "N", "Y"}));
    click(1);
    EXPECT_EQ(marks(f), (QStringList{"Y", "Y", "Y"}));
    // Space acts on the current row, the last one clicked, so the middle row turns back to "N".
    QTest::keyClick(f.grd, Qt::Key_Space);
    EXPECT_EQ(marks(f), (QStringList{"Y", "N", "Y"}));
    QTest::keyClick(f.grd, Qt::Key_Space);
    // Two more presses turn it over twice and leave it at "N".
    QTest::keyClick(f.grd, Qt::Key_Space);
    EXPECT_EQ(marks(f), (QStringList{"Y", "N", "Y"})) << "each Space turns it over once";
    // A click on another column ticks nothing.
    QTest::mouseClick(
        f.grd->viewport(), Qt::LeftButton, {},
        f.grd->visualRect(f.grd->model()->index(1, f.grd->FindCi("DUNCDE"))).center());
    EXPECT_EQ(marks(f), (QStringList{"Y", "N", "Y"}));
    answers.clearCalls();
    press(PrintB);
    EXPECT_EQ(answers.texts(), QStringList{"완료되었습니다.."});
    EXPECT_EQ(printers->jobs().size(), 1);
    EXPECT_EQ(counts(), (QStringList{"Y|1", "|0", "Y|1"}));
    EXPECT_EQ(marks(f), (QStringList{"N", "N", "N"}));
}

// A customer whose account was stopped prints nothing and nothing is marked.
TEST_F(SingleEntryPrint, AStoppedCustomerAccountPrintsNothing) {
    orderSheetMode();
    ScopedPdfPrinters printers({"Office"});
    // A past ENDDAT stops the account, and the user is the customer itself.
    exec("UPDATE L003 SET ENDDAT = '20250101' WHERE CUSCDE = ?", {kCus});
    gUserKind = QStringLiteral("거래처");
    gCUSCDE = kCus;
    gCUSNME = QStringLiteral("시험상사");
    ScopedMsgDlgAnswers answers;
    TfLE5103& f = open();
    saveThreeTicked(f);
    answers.clearCalls();
    press(PrintB);
    EXPECT_EQ(answers.texts(),
              QStringList{"서비스 사용이 중지되었습니다. 영업부로 문의 하여 주십시요...."});
    EXPECT_TRUE(printers->jobs().isEmpty());
    EXPECT_EQ(counts(), (QStringList{"|0", "|0", "|0"}));
    // gCUSCDE is cleared here; TearDown resets the user kind and the agency but not the customer.
    gCUSCDE.clear();
}

} // namespace
