// The waybill print list against the real data server, driven as a user drives it: the batch
// grid and its totals row, the search's messages, the shipment order, gifts shown once per
// waybill, and print runs through test printers with what they write and leave listed.

#include "waybill/LR5112.h"

#include "app/LM0002.h"
#include "framework/edits/KcEdits.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/PdfProbe.h"
#include "tracking/LI5126.h"
#include "tracking/TrackingScreens.h"
#include "waybill/AE1120W.h"

#include "framework/Navigator.h"
#include "framework/ScreenRegistry.h"
#include "framework/grid/Grid.h"
#include "platform/DataError.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/PdfPrinters.h"
#include "tests/support/TestDb.h"
#include "tests/terminal/ScopedUser.h"
#include "waybill/LR5370.h"
#include "waybill/PrintForm.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/PrintListRules.h"
#include "waybill/WaybillScreens.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Registers ClientEnvironment with gtest while statics are initialised, so its setup runs once
// before any test; gtest owns the object, and the pointer is kept only to force the call.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// The test customer code; its "ZPL" prefix, shared by every waybill number below, is what
// removeTestRows matches with LIKE 'ZPL%'.
const QString kCus = QStringLiteral("ZPL0001");
const QString kDay = QStringLiteral("20270315"); // a Monday
// Expected whenever a run finds no usable printer or form setting for what it must print. Blanks
// and "\r" must match exactly because answers.texts() is compared for equality.
const QString kSettingsText = QStringLiteral("프린터 지정및 송장 양식이 설정되지 않았습니다.\r "
                                             "프린터 설정으로 가서 확인해 주세요.  ");
// The message a run shows after it printed without error.
const QString kDone = QStringLiteral(" 프린터 출력을 완료하였습니다. ");
// Expected when the form throws while printing, as FailingRave does on ZPL003US.
const QString kPrintError = QStringLiteral("출려도중 에러가 발생하였습니다. 다시 작업해 주세요.");
// The run's refusal of one received shipment, blanks as the run writes them.
const QString kOneReceived =
    QStringLiteral(" 동일한 송장 번호로 이미 출고된 1건의 데이터가  있습니다.\r 같은 송장번호로 "
                   "출고할 경우 중복송장의 위험이 있습니다.                 \r 등록건을 제외한 "
                   "데이터를 체크해  주세요.                                        ");

// Clears every row the tests insert: gifts by waybill prefix, gift masters, shipments and the
// customer by customer prefix, and rates and country under the test country 'ZQ'. Both startAfresh
// and TearDown call it, so rows left by an aborted run do not leak into the next.
void removeTestRows() {
    exec("DELETE FROM A112 WHERE DUNCDE LIKE 'ZPL%'");
    exec("DELETE FROM A111 WHERE CUSCDE LIKE 'ZPL%'");
    exec("DELETE FROM L111 WHERE CUSCDE LIKE 'ZPL%'");
    exec("DELETE FROM L003 WHERE CUSCDE LIKE 'ZPL%'");
    exec("DELETE FROM R002 WHERE GUKGAA = 'ZQ'");
    exec("DELETE FROM R001 WHERE GUKGAA = 'ZQ'");
}

// One shipment of the test customer's day: "ZPL" + the number's tail.
struct Shipment {
    // Field order matters: the tests fill it positionally, so Shipment{"ZPL002US", 1, "04", "",
    // "", "Y"} sets innend to "Y" with empty items and receiver. number goes to DUNCDE, batch to
    // ADMCHH, service to SERGBN, items to ITMLST, receiver to MEMNME.
    QString number;
    int batch = 1;
    QString service = QStringLiteral("04");
    QString items = QStringLiteral("Face cream");
    QString receiver = QStringLiteral("John Smith");
    // Stored as INNEND. The batch grid's ITMCN1 counts rows holding "Y" here, and the print run
    // refuses a batch containing one.
    QString innend;
    // Stored as PIKPRN; the runs set it to "Y" when they mark a shipment printed.
    QString printed;
    // Stored as PIKCDE, the number of times printed; each successful marking raises it by one, so
    // a reissue of a count of 2 stores 3.
    int count = 0;
    QString carrier; // BUNRUU
};

// Inserts one L111 row on kDay with fixed country 'US', weight 0.5, address, sender, quantity and
// amount. serial becomes ADMSER, ORDSER as text, and ORDCDE as "O" plus three zero-padded digits,
// e.g. serial 7 gives "O007".
void store(const Shipment& s, int serial) {
    exec("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, ADMCHH, ADMSER, ORDSER, ORDCDE, PIKCHK, "
         "SERGBN, GUKGAA, WEIGHT, ITMLST, MEMNME, OWNADD, OWNAD1, OWNTE1, INNEND, PIKPRN, "
         "PIKCDE, SNDNME, ORDQTY, ORDAMT, BUNRUU) VALUES (?, ?, ?, ?, ?, ?, ?, '1', ?, 'US', 0.5, "
         "?, ?, '350 5th Ave New York NY', '350 5th Ave', '1', ?, ?, ?, 'Hanbit', 1, 10, ?)",
         {s.number, kCus, kDay, s.batch, serial, QString::number(serial),
          QStringLiteral("O%1").arg(serial, 3, 10, QLatin1Char('0')), s.service, s.items,
          s.receiver, s.innend, s.printed, s.count, s.carrier});
}

class PrintListScreen : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the screen classes are in ScreenRegistry before
    // any TfLR5112 is built or a class is swapped.
    static void SetUpTestSuite() { registerWaybillScreens(); }
    void SetUp() override { startAfresh(); }
    // No screen, the test customer without shipments, no settings, an employee signed in.
    void startAfresh() {
        // The screen is destroyed before the rows it shows are deleted. Loops that call
        // startAfresh again rely on this to drop the previous case's screen.
        form.reset();
        removeTestRows();
        // The customer master row; cases later change its BIZSAB, BRKCHK or ENDDAT to steer the
        // search and the run's checks.
        exec("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, '시험무역')", {kCus});
        // Wipes what the screen stores under this key, such as print-order and the margins, so
        // each test starts with defaults.
        RegistryKey::info().deleteKey();
        // Tests run as an employee unless they switch, as customerUser does.
        gUserKind = QStringLiteral("사원");
        gCUSCDE.clear();
        gCUSNME.clear();
    }
    // The drops cover the two triggers some tests create. IF EXISTS keeps them harmless in every
    // other test.
    void TearDown() override {
        form.reset();
        exec("DROP TRIGGER IF EXISTS ZPL_A112_REFUSE");
        exec("DROP TRIGGER IF EXISTS ZPL_L111_REFUSE");
        removeTestRows();
        RegistryKey::info().deleteKey();
        gUserKind.clear();
        gCUSCDE.clear();
        gCUSNME.clear();
    }

    // Replaces and so destroys any earlier screen. Waiting for activation lets focus checks and
    // mouse clicks land. EXPECT is used because gtest's ASSERT cannot sit in a function returning
    // a reference.
    TfLR5112& open() {
        form = std::make_unique<TfLR5112>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Opens the list on the test customer's day and searches.
    TfLR5112& search(const QString& batch = QString()) {
        // Reuses the screen already open, if any.
        TfLR5112& f = form ? *form : open();
        f.SetFRMDAT_SA(kDay);
        f.SetCUSCDE_SA(kCus);
        // Only a non-null batch is typed in: an empty but non-null string clears the field, while
        // the default null leaves it as the screen set it.
        if (!batch.isNull()) f.SetADMCHH_SA(batch);
        f.CA->Button(FindB)->click();
        return f;
    }
    // Polls, running the event loop, until the shipment grid holds the given number of rows,
    // within QTRY_COMPARE's default timeout. The shipment list fills some time after the batch row
    // changes, so a plain compare would race it.
    void waitForShipments(int rows) { QTRY_COMPARE(form->grd1->RecordCount(), rows); }
    // Returns the display texts of one column, top row first, located by field name; an empty grid
    // gives an empty list.
    QStringList column(TktGrid* grid, const char* field) const {
        QStringList out;
        for (int r = 0; r < grid->RecordCount(); ++r)
            out << TktGrid::SlotText(grid->GetCellOfTextArray(grid->FindCi(field), r));
        return out;
    }
    void tickAll() { form->MarkAll(true); }
    // Reads the test customer's shipments ordered by waybill number, one string per row with the
    // columns joined by "|" and an empty value left blank, e.g. "ZPL001US||0".
    QStringList stored(const QString& columns) {
        return rows(
            QStringLiteral("SELECT %1 FROM L111 WHERE CUSCDE = ? ORDER BY DUNCDE").arg(columns),
            {kCus});
    }

    std::unique_ptr<TfLR5112> form;
};

// ---- the batch grid ----

TEST_F(PrintListScreen, TheBatchGridSumsTheDayUnderItsTotalsRow) {
    // Seven shipments in batches 1, 2, 994 and 999. The expectations show only batches 2 and 1,
    // newest first, under the totals row; the 994 and 999 rows count nowhere.
    int serial = 0;
    for (const Shipment& s : {Shipment{"ZPL001US", 1}, Shipment{"ZPL002US", 1, "04", "", "", "Y"},
                              Shipment{"ZPL003US", 2}, Shipment{"ZPL004US", 2, "04", "", "", "Y"},
                              Shipment{"ZPL005US", 2, "04", "", "", "Y"}, Shipment{"ZPL006US", 994},
                              Shipment{"ZPL007US", 999}})
        store(s, ++serial);
    // Captures every message box raised while it lives, answering it instead of showing it.
    ScopedMsgDlgAnswers answers;
    TfLR5112& f = search();
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_EQ(column(f.grd, "ADDDAT1"), (QStringList{"합   계", kDay + "(월)", kDay + "(월)"}));
    EXPECT_EQ(column(f.grd, "ADMCHH"), (QStringList{"", "2", "1"}));
    EXPECT_EQ(column(f.grd, "ITMCNT"), (QStringList{"5", "3", "2"}));
    // ITMCN1 counts the rows whose INNEND is "Y": batch 1 holds ZPL002US (1), batch 2 holds
    // ZPL004US and ZPL005US (2), and the totals row sums 3. ITMCNT counts all: 2 + 3 = 5.
    EXPECT_EQ(column(f.grd, "ITMCN1"), (QStringList{"3", "2", "1"}));
    // The start-up emptied the batch to land on: the totals row lists every batch.
    EXPECT_EQ(f.grd->CurrentDataRow, 1);
    // Five, not seven: the totals row leaves out the 994 and 999 shipments as well.
    waitForShipments(5);
    // A batch row lists its own, half a second after the change.
    f.grd->gotoRow(3);
    // Rows of the batch grid are 1-based: row 1 is the totals row, row 2 batch 2, and row 3 batch
    // 1.
    waitForShipments(2);
    EXPECT_EQ(column(f.grd1, "DUNCDE"), (QStringList{"ZPL001US", "ZPL002US"}));
    f.grd->gotoRow(1);
    waitForShipments(5);
}

// Each case sets both fields, searches, and expects one message captioned with the window title,
// focus on the missing field, and an empty batch grid. The last case finds no rows because
// startAfresh stored no shipments.
TEST_F(PrintListScreen, TheSearchRefusesMissingValuesAndReportsAnEmptyDay) {
    struct Case {
        QString date, customer, message, focus;
    };
    const Case cases[] = {
        {"", kCus, "접수일자를 입력하여 주세요..", "FRMDAT_SA"},
        {kDay, "", "거래처 코드를 입력하여 주세요..", "CUSCDE_SA"},
        {kDay, kCus, "조회된 결과가 없습니다...", ""},
    };
    TfLR5112& f = open();
    for (const Case& c : cases) {
        ScopedMsgDlgAnswers answers;
        f.SetFRMDAT_SA(c.date);
        f.SetCUSCDE_SA(c.customer);
        f.CA->Button(FindB)->click();
        // ASSERT stops the case before calls()[0] is read when no message came.
        ASSERT_EQ(answers.texts(), QStringList{c.message});
        EXPECT_EQ(answers.calls()[0].caption, f.windowTitle());
        // The empty-day case names no field, so focus is not checked there.
        if (!c.focus.isEmpty()) {
            QWidget* focused = f.focusWidget();
            EXPECT_EQ(focused ? focused->objectName() : QString(), c.focus);
        }
        EXPECT_EQ(f.grd->RecordCount(), 0);
    }
}

TEST_F(PrintListScreen, ACustomerUserSearchesItsOwnDayWithoutTheCustomerFields) {
    store(Shipment{"ZPL001US"}, 1);
    // Set before open(): the test expects the screen to fill the customer code and hide its
    // customer fields as it opens.
    gUserKind = QStringLiteral("거래처");
    gCUSCDE = kCus;
    gCUSNME = QStringLiteral("시험무역");
    TfLR5112& f = open();
    EXPECT_EQ(f.CUSCDE_SA(), kCus);
    EXPECT_FALSE(f.CUSCDE_SAEdit->isVisible());
    EXPECT_FALSE(f.CUSNME_SA->isVisible());
    EXPECT_FALSE(f.lblCUSCDE_SA->isVisible());
    f.SetFRMDAT_SA(kDay);
    f.CA->Button(FindB)->click();
    // Two rows: the totals row and batch 1.
    EXPECT_EQ(f.grd->RecordCount(), 2);
}

TEST_F(PrintListScreen, ABranchUsersFindListsNothingOfAnotherAgencysCustomer) {
    store(Shipment{"ZPL001US"}, 1);
    // Ties the customer to agency ZPLA1; a branch user of that agency sees it, one of ZPLA2 sees
    // nothing and gets the empty-search message.
    exec("UPDATE L003 SET BIZSAB = 'ZPLA1' WHERE CUSCDE = ?", {kCus});
    struct Case {
        const char* agency;
        int batches; // with the totals row
        QStringList messages;
    };
    const Case cases[] = {
        {"ZPLA1", 2, {}},
        {"ZPLA2", 0, {QStringLiteral("조회된 결과가 없습니다...")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agency);
        ScopedUser user(branchUser(QString::fromLatin1(c.agency)));
        ScopedMsgDlgAnswers answers;
        // Drops the previous case's screen so that search() opens a new one under the current
        // case's user.
        form.reset();
        search();
        EXPECT_EQ(form->grd->RecordCount(), c.batches);
        EXPECT_EQ(answers.texts(), c.messages);
    }
}

// ---- the shipment list ----

TEST(PrintListRules, ItemOrderRanksARowByItsSmallestItem) {
    // Items are split on "$" and empty pieces are skipped. All rows' items are sorted, and a row's
    // key is the 1-based position of its smallest item, padded to five digits. Here a=1, b=2, c=3,
    // so "b$a" gives 00001 and "c" gives 00003; a row without items gets "". In the second call
    // y=1 and z=2.
    EXPECT_EQ(PrintList::ItemOrderKeys({"A", "B", "C"}, {"b$a", "c", ""}),
              (QStringList{"00001", "00003", ""}));
    EXPECT_EQ(PrintList::ItemOrderKeys({"A", "B"}, {"$z$", "y"}), (QStringList{"00002", "00001"}));
}

TEST_F(PrintListScreen, TheItemOrderPutsEmptyItemListsFirstAndIsRestored) {
    // Item keys: ZPL001US gets 00003 (c) and ZPL002US gets 00001 (a); ZPL003US has the empty key
    // that sorts first.
    store(Shipment{"ZPL001US", 1, "04", "c"}, 1);
    store(Shipment{"ZPL002US", 1, "04", "b$a"}, 2);
    store(Shipment{"ZPL003US", 1, "04", ""}, 3);
    TfLR5112& f = search();
    // Nothing stored: "주문번호".
    EXPECT_TRUE(f.radio4->isChecked());
    waitForShipments(3);
    f.radio5->click();
    waitForShipments(3);
    QTRY_COMPARE(column(f.grd1, "DUNCDE"), (QStringList{"ZPL003US", "ZPL002US", "ZPL001US"}));
    // The choice is stored as the radio's object name as soon as it is clicked, without any save
    // step.
    EXPECT_EQ(RegistryKey::info().readString("print-order"), "radio5");
    f.radio3->click();
    EXPECT_EQ(RegistryKey::info().readString("print-order"), "radio3");
    form.reset();
    // A new screen reads print-order back and checks that radio.
    TfLR5112& again = open();
    EXPECT_TRUE(again.radio3->isChecked());
}

TEST_F(PrintListScreen, AWaybillWithTwoGiftsIsOneRowShowingBothTitles) {
    store(Shipment{"ZPL001US"}, 1);
    store(Shipment{"ZPL002US"}, 2);
    // Both titles go in for ZPL001US in the order hand cream, then sample pouch. The cell shows
    // them sorted and comma-joined, not in insertion order.
    exec("INSERT INTO A112 (DUNCDE, TITLES) VALUES ('ZPL001US', '핸드크림'), "
         "('ZPL001US', '샘플파우치')");
    TfLR5112& f = search();
    waitForShipments(2);
    EXPECT_EQ(column(f.grd1, "TITLES"), (QStringList{"샘플파우치,핸드크림", ""}));
    // A click in the check column flips the row's mark, and back.
    QAbstractItemModel* model = f.grd1->model();
    // Row index 1 is ZPL002US. Setting the check state writes "Y" or "N" into its CHKBOX text,
    // which column() reads.
    const QModelIndex box = model->index(1, f.grd1->FindCi("CHKBOX"));
    model->setData(box, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(column(f.grd1, "CHKBOX"), (QStringList{"N", "Y"}));
    model->setData(box, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(column(f.grd1, "CHKBOX"), (QStringList{"N", "N"}));
}

TEST_F(PrintListScreen, TheCarrierChoiceNarrowsBothGrids) {
    store(Shipment{"ZPL001US", 1}, 1);
    Shipment other{"ZPL002US", 1};
    // ZPL002US and ZPL003US get carrier ZPB; ZPL001US keeps an empty BUNRUU.
    other.carrier = "ZPB";
    store(other, 2);
    other.number = "ZPL003US";
    other.batch = 2;
    store(other, 3);
    TfLR5112& f = search();
    waitForShipments(3);
    EXPECT_EQ(f.Combo1->itemText(0), "전체");
    // The demo's EDI carrier has no sort code of its own: it lists the shipments without one.
    const int sagawa = f.Combo1->findText("사가와");
    ASSERT_GT(sagawa, 0);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // lambda emits it to run the screen's handler.
    const auto choose = [&f](int index) {
        f.Combo1->setCurrentIndex(index);
        emit f.Combo1->activated(index);
    };
    choose(sagawa);
    // Only batch 1's ZPL001US is left: the totals row and batch 1 each count one.
    EXPECT_EQ(column(f.grd, "ADMCHH"), (QStringList{"", "1"}));
    EXPECT_EQ(column(f.grd, "ITMCNT"), (QStringList{"1", "1"}));
    waitForShipments(1);
    EXPECT_EQ(column(f.grd1, "DUNCDE"), QStringList{"ZPL001US"});
    choose(0);
    // Back to all carriers: 3 in total, batch 2 holds ZPL003US (1), and batch 1 holds ZPL001US and
    // ZPL002US (2).
    EXPECT_EQ(column(f.grd, "ITMCNT"), (QStringList{"3", "1", "2"}));
    waitForShipments(3);
}

TEST_F(PrintListScreen, TheMenuTicksAndUnticksTheSelectedRows) {
    for (int i = 1; i <= 3; ++i)
        store(Shipment{QStringLiteral("ZPL00%1US").arg(i)}, i);
    TfLR5112& f = search();
    waitForShipments(3);
    // Finds a popup menu action by its exact text, and records a failure when none matches.
    const auto item = [&f](const char* text) {
        for (QAction* a : f.PopupMenu1->actions())
            if (a->text() == QString::fromUtf8(text)) return a;
        ADD_FAILURE() << text;
        return static_cast<QAction*>(nullptr);
    };
    // Clicks the centre of a MEMNME cell; the modifiers let a Ctrl-click add to the selection.
    const auto click = [&f](int row, Qt::KeyboardModifiers keys = {}) {
        const QModelIndex cell = f.grd1->model()->index(row, f.grd1->FindCi("MEMNME"));
        QTest::mouseClick(f.grd1->viewport(), Qt::LeftButton, keys,
                          f.grd1->visualRect(cell).center());
    };
    click(0);
    // Rows 0 and 2 are selected; the first menu entry ticks the selection only.
    click(2, Qt::ControlModifier);
    item("선택")->trigger();
    EXPECT_EQ(column(f.grd1, "CHKBOX"), (QStringList{"Y", "N", "Y"}));
    // A plain click leaves only row 2 selected, so the untick entry clears row 2 and keeps row 0.
    click(2);
    item("취소")->trigger();
    EXPECT_EQ(column(f.grd1, "CHKBOX"), (QStringList{"Y", "N", "N"}));
    item("전체선택")->trigger();
    EXPECT_EQ(column(f.grd1, "CHKBOX"), (QStringList{"Y", "Y", "Y"}));
    item("전체취소")->trigger();
    EXPECT_EQ(column(f.grd1, "CHKBOX"), (QStringList{"N", "N", "N"}));
}

TEST_F(PrintListScreen, TheMarginPanelShowsAndStoresTheUsersMargins) {
    // Stored before opening; the panel shows it, and the left margin, never stored, shows "0".
    RegistryKey::info().writeString("top_margin", "3.5");
    TfLR5112& f = open();
    EXPECT_FALSE(f.Panel1->isVisible());
    f.cxButton1->click();
    ASSERT_TRUE(f.Panel1->isVisible());
    EXPECT_EQ(f.Topmar->text(), "3.5");
    EXPECT_EQ(f.leftmar->text(), "0");
    for (TkcNumEdit* e : {f.Topmar, f.leftmar}) {
        EXPECT_EQ(e->FormatStr(), "%5.2f");
        EXPECT_EQ(e->maxLength(), 5);
    }
    // Selecting everything first makes the typed keys replace the old text.
    const auto type = [](TkcNumEdit* e, const char* text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(text));
    };
    type(f.Topmar, "1.25");
    type(f.leftmar, "12");
    ScopedMsgDlgAnswers answers;
    // Saving writes both margins under top_margin and left_margin and confirms with a message.
    f.cxButton2->click();
    EXPECT_EQ(answers.texts(), QStringList{"저장완료!"});
    EXPECT_EQ(RegistryKey::info().readString("top_margin"), "1.25");
    EXPECT_EQ(RegistryKey::info().readString("left_margin"), "12");
    // Hides the panel; opening it again must show the values just stored.
    f.cxButton3->click();
    EXPECT_FALSE(f.Panel1->isVisible());
    // The next opening shows what was stored.
    f.cxButton1->click();
    EXPECT_EQ(f.Topmar->text(), "1.25");
    EXPECT_EQ(f.leftmar->text(), "12");
}

TEST_F(PrintListScreen, ADoubleClickedShipmentOpensInTheTrackingScreen) {
    store(Shipment{"ZPL001US"}, 1);
    store(Shipment{"ZPL002US"}, 2);
    QTemporaryDir home;
    // The main window takes its home directory from this key; a temporary directory holds what it
    // writes and is removed at scope end.
    RegistryKey::info().writeString("HomeDir", home.path());
    gWEBURL.clear();
    registerTrackingScreens();
    TfLM0002 window;
    showMainWindowWithoutStartup(window);
    // Set again after the main window is up and before the list screen opens, since the screen
    // reads the user kind.
    gUserKind = QStringLiteral("사원");
    auto* f = dynamic_cast<TfLR5112*>(window.ShowScreen("TfLR5112"));
    ASSERT_NE(f, nullptr);
    f->SetFRMDAT_SA(kDay);
    f->SetCUSCDE_SA(kCus);
    f->CA->Button(FindB)->click();
    QTRY_COMPARE(f->grd1->RecordCount(), 2);
    ScopedMsgDlgAnswers answers;
    const QModelIndex cell = f->grd1->model()->index(1, f->grd1->FindCi("MEMNME"));
    // The single click selects ZPL002US's row before the double click opens it.
    QTest::mouseClick(f->grd1->viewport(), Qt::LeftButton, {}, f->grd1->visualRect(cell).center());
    QTest::mouseDClick(f->grd1->viewport(), Qt::LeftButton, {}, f->grd1->visualRect(cell).center());
    // The tracking screen must have opened as an MDI child showing the double-clicked waybill, be
    // the active sub-window, and have raised no message.
    auto* screen = qobject_cast<TfLI5126*>(window.FindScreen("TfLI5126"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RecordEdit("DUNCDE")->text(), "ZPL002US");
    EXPECT_EQ(window.mdiArea->activeSubWindow()->widget(), screen);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

// ---- print runs ----

// A Rave form under the EMS class name that fails on the waybill "ZPL003US".
class FailingRave : public TRavePrintForm {
public:
    using TRavePrintForm::TRavePrintForm;
    // Any other waybill is only recorded in PrintedNumbers and sends no job to a printer. A run
    // through this form therefore counts zero PDF jobs even for the waybills it marks.
    void wf_print_ca() override {
        if (fDUNCDEstr == QLatin1String("ZPL003US"))
            throw DataError(DataError::Kind::Statement, QStringLiteral("printer gone"));
        PrintedNumbers << fDUNCDEstr;
    }
};

// Filled positionally, so field order matters. tick defaults to true and is false only in the case
// where nothing is ticked.
struct RunCase {
    const char* name;
    QList<Shipment> shipments;
    std::function<void()> setup; // settings, user, account
    bool reissue = false;
    QStringList messages;
    // Each entry is "DUNCDE|PIKPRN|PIKCDE" as stored() gives it; "||0" means never printed.
    QStringList stored; // DUNCDE|PIKPRN|PIKCDE after the run
    QStringList listed; // DUNCDE of the rows left
    int jobs = 0;       // PDF jobs on "Zebra"
    bool tick = true;
};

void labels() {
    // One label entry sends service 04 to the LR5371 form on printer "Zebra", in print mode "0".
    // The 05 case prints through this entry, while 01 finds no form.
    PrintFormSettings::writeLabelEntries({LabelEntry::compose("04", "LR5371", "Zebra")});
    PrintFormSettings::writePrintMode("0");
}

QList<Shipment> five(const QString& service = QStringLiteral("04")) {
    QList<Shipment> out;
    // Five batch-1 shipments ZPL001US to ZPL005US, the number padded to three digits.
    for (int i = 1; i <= 5; ++i)
        out << Shipment{QStringLiteral("ZPL%1US").arg(i, 3, 10, QLatin1Char('0')), 1, service};
    return out;
}

// Signs in as the test customer; the unpaid, stopped-account and version checks refuse only this
// kind of user, an employee prints through them.
void customerUser() {
    gUserKind = QStringLiteral("거래처");
    gCUSCDE = kCus;
    gCUSNME = QStringLiteral("시험무역");
}

TEST_F(PrintListScreen, PrintRunsCheckPrintAndMarkWhatPrinted) {
    QList<Shipment> ten;
    QStringList tenStored, tenListed;
    for (int i = 1; i <= 10; ++i) {
        const QString n = QStringLiteral("ZPL%1US").arg(i, 3, 10, QLatin1Char('0'));
        // Only ZPL007US has INNEND "Y". That one row makes the run refuse all ten with the message
        // counting one, so nothing prints and every row stays listed.
        ten << Shipment{n, 1, "04", "Face cream", "John Smith", i == 7 ? "Y" : ""};
        tenStored << n + "||0";
        tenListed << n;
    }
    const QList<RunCase> cases = {
        {"unpaid customer user",
         {Shipment{"ZPL001US"}},
         [] {
             labels();
             exec("UPDATE L003 SET BRKCHK = 'Y' WHERE CUSCDE = ?", {kCus});
             customerUser();
         },
         false,
         {"미입금 내역이 있습니다. 영업부로 문의 하여 주십시요...."},
         {"ZPL001US||0"},
         {"ZPL001US"},
         0},
        {"unpaid customer, employee prints",
         {Shipment{"ZPL001US"}},
         [] {
             labels();
             exec("UPDATE L003 SET BRKCHK = 'Y' WHERE CUSCDE = ?", {kCus});
         },
         false,
         {kDone},
         {"ZPL001US|Y|1"},
         {},
         1},
        {"stopped account",
         {Shipment{"ZPL001US"}},
         [] {
             labels();
             exec("UPDATE L003 SET ENDDAT = '20250101' WHERE CUSCDE = ?", {kCus});
             customerUser();
         },
         false,
         {"서비스 사용이 중지되었습니다. 영업부로 문의 하여 주십시요...."},
         {"ZPL001US||0"},
         {"ZPL001US"},
         0},
        {"reminder with an older version",
         {Shipment{"ZPL001US"}},
         [] {
             labels();
             exec("UPDATE L003 SET ENDDAT = 'UPDATE' WHERE CUSCDE = ?", {kCus});
             RegistryKey::info().writeString("version", "0.9");
             customerUser();
         },
         false,
         {"최신 버전이 아닙니다.1.0.0 버전으로 업데이트 해주세요."},
         {"ZPL001US||0"},
         {"ZPL001US"},
         0},
        {"reminder with the current version",
         {Shipment{"ZPL001US"}},
         [] {
             labels();
             exec("UPDATE L003 SET ENDDAT = 'UPDATE' WHERE CUSCDE = ?", {kCus});
             RegistryKey::info().writeString("version", "1.0.0");
             customerUser();
         },
         false,
         {kDone},
         {"ZPL001US|Y|1"},
         {},
         1},
        {"no label entries",
         {Shipment{"ZPL001US"}},
         [] { PrintFormSettings::writePrintMode("0"); },
         false,
         {kSettingsText},
         {"ZPL001US||0"},
         {"ZPL001US"},
         0},
        {"order sheet without its printer",
         {Shipment{"ZPL001US"}},
         [] {
             PrintFormSettings::writeOrderSheet("TfLR5369", "");
             PrintFormSettings::writePrintMode("1");
         },
         false,
         {kSettingsText},
         {"ZPL001US||0"},
         {"ZPL001US"},
         0},
        {"05 through the 04 entry, 01 left listed",
         {Shipment{"ZPL001US", 1, "05"}, Shipment{"ZPL002US", 1, "01"}},
         labels,
         false,
         {kDone},
         {"ZPL001US|Y|1", "ZPL002US||0"},
         {"ZPL002US"},
         1},
        {"only a service without a form",
         {Shipment{"ZPL001US", 1, "01"}},
         labels,
         false,
         {kSettingsText},
         {"ZPL001US||0"},
         {"ZPL001US"},
         0},
        {"a form failing on the third of five",
         five(),
         [] {
             PrintFormSettings::writeLabelEntries({LabelEntry::compose("04", "LR5370", "Zebra")});
             PrintFormSettings::writePrintMode("0");
             ScreenRegistry::unregisterClass("TfLR5370");
             ScreenRegistry::registerScreen<FailingRave>("TfLR5370");
         },
         false,
         {kPrintError},
         {"ZPL001US|Y|1", "ZPL002US|Y|1", "ZPL003US||0", "ZPL004US||0", "ZPL005US||0"},
         {"ZPL003US", "ZPL004US", "ZPL005US"},
         0},
        {"one received among ten", ten, labels, false, {kOneReceived}, tenStored, tenListed, 0},
        {"nothing ticked",
         {Shipment{"ZPL001US"}},
         labels,
         false,
         {"자료선택후 출력하여 주세요..."},
         {"ZPL001US||0"},
         {"ZPL001US"},
         0,
         false},
        {"reissue raises the count only",
         {Shipment{"ZPL001US", 1, "04", "Face cream", "John Smith", "", "Y", 2}},
         labels,
         true,
         {kDone},
         {"ZPL001US|Y|3"},
         {"ZPL001US"},
         1},
    };
    // startAfresh runs per case because the fixture's SetUp runs only once for the whole test. It
    // destroys the previous case's screen and clears rows and settings.
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        int serial = 0;
        for (const Shipment& s : c.shipments)
            store(s, ++serial);
        c.setup();
        // Installs a PDF-writing printer named "Zebra" for this case; jobs() lists what the run
        // sent to it.
        ScopedPdfPrinters printers({"Zebra"});
        ScopedMsgDlgAnswers answers;
        TfLR5112& f = open();
        // Checked before search() so the list shows already printed shipments. That is how the
        // reissue case finds its PIKPRN "Y" row, and why that row stays listed after printing.
        if (c.reissue) f.RBS2->setChecked(true);
        search();
        // The ten-shipment case waits for ten rows.
        waitForShipments(int(c.shipments.size()));
        if (c.tick) tickAll();
        f.CA->Button(PrintB)->click();
        EXPECT_EQ(answers.texts(), c.messages);
        EXPECT_EQ(stored("DUNCDE, PIKPRN, PIKCDE"), c.stored);
        EXPECT_EQ(column(f.grd1, "DUNCDE"), c.listed);
        // Rows left after a refused or failed new issue keep their ticks. The check is skipped for
        // the reissue case, whose printed row stays listed, and for the unticked case.
        if (c.listed.size() > 0 && !c.reissue && c.tick) {
            // What did not print stays ticked.
            for (const QString& mark : column(f.grd1, "CHKBOX"))
                EXPECT_EQ(mark, "Y");
        }
        EXPECT_EQ(printers->jobs().size(), c.jobs);
        // The screen must leave its busy state after every outcome, refusals and failures
        // included.
        EXPECT_FALSE(f.Busy());
        // Puts the real form class back after each case, because the failing-form case swapped it
        // in the registry.
        ScreenRegistry::unregisterClass("TfLR5370");
        ScreenRegistry::registerScreen<TfLR5370>("TfLR5370");
        gCUSCDE.clear();
    }
}

// The order-sheet mode prints every ticked shipment on one label sheet through the list's
// selection, then marks them: a new issue from the totals row, a reissue from a batch row.
TEST_F(PrintListScreen, AnOrderSheetRunPrintsTheTickedOnOneSheetAndMarksThem) {
    struct Case {
        const char* name;
        QString printed; // PIKPRN of the stored shipments
        int batchRow;
        QStringList stored, listed;
    };
    const Case cases[] = {
        {"new issue",
         "",
         1,
         {"ZPL001US|Y|1", "ZPL002US||0", "ZPL003US||0", "ZPL004US|Y|1"},
         {"ZPL002US", "ZPL003US"}},
        {"reissue",
         "Y",
         2,
         {"ZPL001US|Y|1", "ZPL002US|Y|2", "ZPL003US|Y|1", "ZPL004US|Y|2"},
         {"ZPL002US", "ZPL003US", "ZPL004US"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        // Batch 1 holds the first shipment, batch 2 the other three (row 2 of the batch grid).
        const int counts = c.printed.isEmpty() ? 0 : 1;
        for (int i = 1; i <= 4; ++i)
            store(Shipment{QStringLiteral("ZPL00%1US").arg(i), i == 1 ? 1 : 2, "04", "Face cream",
                           "John Smith", "", c.printed, counts},
                  i);
        PrintFormSettings::writeOrderSheet("TfLR5369", "Office");
        PrintFormSettings::writePrintMode("1");
        ScopedPdfPrinters printers({"Office"});
        TfLR5112& f = open();
        if (!c.printed.isEmpty()) f.RBS2->setChecked(true);
        search();
        waitForShipments(4);
        // New issue: row 1, the totals row, lists all four. Reissue: row 2, batch 2, lists
        // ZPL002US to ZPL004US.
        f.grd->gotoRow(c.batchRow);
        const QStringList inBatch =
            c.batchRow == 1 ? QStringList{"ZPL001US", "ZPL002US", "ZPL003US", "ZPL004US"}
                            : QStringList{"ZPL002US", "ZPL003US", "ZPL004US"};
        QTRY_COMPARE(column(f.grd1, "DUNCDE"), inBatch);
        // The first and last listed rows ticked.
        f.SetWaybillCell("CHKBOX", 1, "Y");
        f.SetWaybillCell("CHKBOX", int(inBatch.size()), "Y");
        const QStringList ticked{inBatch.first(), inBatch.last()};
        ScopedMsgDlgAnswers answers;
        f.CA->Button(PrintB)->click();
        EXPECT_EQ(answers.texts(), QStringList{kDone});
        EXPECT_EQ(stored("DUNCDE, PIKPRN, PIKCDE"), c.stored);
        // In a new issue the two marked rows leave the list, leaving ZPL002US and ZPL003US. A
        // reissue keeps all three of batch 2 listed.
        EXPECT_EQ(column(f.grd1, "DUNCDE"), c.listed);
        ASSERT_EQ(printers->jobs().size(), 1);
        EXPECT_EQ(printers->jobs()[0].printer, "Office");
        // Reads the words of the sheet's first page. Each waybill number must be on it exactly
        // when that row was ticked: one job carries both labels.
        const QList<PdfProbe::Word> words = PdfProbe::words(printers->jobs()[0].pdf);
        for (const char* number : {"ZPL001US", "ZPL002US", "ZPL003US", "ZPL004US"})
            EXPECT_EQ(PdfProbe::count(words, 0, QString::fromLatin1(number)) > 0,
                      ticked.contains(QString::fromLatin1(number)))
                << number;
        EXPECT_FALSE(f.Busy());
    }
}

// A new issue prices what it prints: the fee of the weight, and of the volume weight from the
// sizes; a shipment the terminal took in keeps its amounts. The batch list then shows 999.
TEST_F(PrintListScreen, ANewIssuePricesWhatItPrintsAndListsBatch999Afterwards) {
    store(Shipment{"ZPL001US"}, 1);
    store(Shipment{"ZPL002US", 2}, 2);
    store(Shipment{"ZPL009US", 999}, 3);
    // Rates of a country of this test's own.
    exec("INSERT INTO R001 (GUKGAA, GUKNME, ENGNME) VALUES ('ZQ', '시험국', 'Testland')");
    exec("INSERT INTO R002 (SERGBN, GUKGAA, WEIGHT, YOOGUM) VALUES ('04', 'ZQ', 0.5, 11000), "
         "('04', 'ZQ', 1.0, 13000), ('04', 'ZQ', 1.5, 15500)");
    // Moves the test shipments to country ZQ so that only the rates inserted above apply.
    exec("UPDATE L111 SET GUKGAA = 'ZQ' WHERE CUSCDE = ?", {kCus});
    // Only ZPL001US gets sizes. The run stores its volume weight as 1.010 in WEIGH2 and prices
    // that separately into DOOAMT.
    exec("UPDATE L111 SET SGAROO = 30, SSEROO = 20, HEIGHT = 10 WHERE DUNCDE = 'ZPL001US'");
    exec("UPDATE L111 SET GIPDAT = '20270314', AIRAMT = 777, DOOAMT = 0 "
         "WHERE DUNCDE = 'ZPL002US'");
    // Takes the first rate of ZQ service 04 whose weight is at least the given one and whose fee
    // is non-zero. 0.5 gives the 0.5 row's fee, and 1.01 gives the 1.5 row's fee.
    const auto fee = [](const QString& weight) {
        return rows("SELECT YOOGUM FROM R002 WHERE GUKGAA = 'ZQ' AND SERGBN = '04' AND "
                    "WEIGHT >= ? AND YOOGUM <> 0 ORDER BY WEIGHT LIMIT 1",
                    {SqlValue::decimal(weight)})
            .value(0);
    };
    const QString weightFee = fee("0.5");
    const QString volumeFee = fee("1.01");
    ASSERT_FALSE(weightFee.isEmpty());
    ASSERT_FALSE(volumeFee.isEmpty());
    labels();
    ScopedPdfPrinters printers({"Zebra"});
    ScopedMsgDlgAnswers answers;
    TfLR5112& f = search();
    waitForShipments(2);
    // Batch 999 is not among the batches before the run.
    EXPECT_EQ(column(f.grd, "ADMCHH"), (QStringList{"", "2", "1"}));
    tickAll();
    f.CA->Button(PrintB)->click();
    EXPECT_EQ(answers.texts(), QStringList{kDone});
    EXPECT_EQ(printers->jobs().size(), 2);
    const QStringList priced = stored("DUNCDE, AIRAMT, WEIGH2, DOOAMT, PIKPRN, PIKCDE");
    // The third row is ZPL009US of batch 999, which was never listed, so only the count is
    // checked.
    ASSERT_EQ(priced.size(), 3);
    EXPECT_EQ(priced[0], "ZPL001US|" + weightFee + "|1.010|" + volumeFee + "|Y|1");
    EXPECT_EQ(priced[1], "ZPL002US|777.00|0.000|0.00|Y|1");
    // The refreshed batch list: 999 is listed now.
    EXPECT_EQ(column(f.grd, "ADMCHH"), (QStringList{"", "999"}));
}

// After a new issue that leaves shipments unprinted, the batch list shows 999 too and its
// highlight stays on the batch whose shipments are still listed.
TEST_F(PrintListScreen, TheRefreshedBatchListHighlightsTheBatchStillListed) {
    struct Case {
        int row; // the batch row the user was on
        const char* batch;
        QStringList left;
    };
    const Case cases[] = {
        {3, "1", {"ZPL002US"}},
        {2, "2", {"ZPL004US"}},
        {1, "", {"ZPL002US", "ZPL004US"}},
    };
    for (const Case& c : cases) {
        // Clears the previous case's rows; the case's screen is destroyed at the end of the loop.
        removeTestRows();
        store(Shipment{"ZPL001US", 1}, 1);
        store(Shipment{"ZPL002US", 1}, 2);
        store(Shipment{"ZPL003US", 2}, 3);
        store(Shipment{"ZPL004US", 2}, 4);
        store(Shipment{"ZPL009US", 999}, 5);
        labels();
        ScopedPdfPrinters printers({"Zebra"});
        ScopedMsgDlgAnswers answers;
        TfLR5112& f = search();
        ASSERT_EQ(column(f.grd, "ADMCHH"), (QStringList{"", "2", "1"}));
        f.grd->gotoRow(c.row);
        // The totals row lists all four; a batch row lists its two.
        waitForShipments(c.row == 1 ? 4 : 2);
        // The first listed of each batch is printed, the other stays.
        for (int r = 0; r < f.grd1->RecordCount(); ++r) {
            const QString number =
                TktGrid::SlotText(f.grd1->GetCellOfTextArray(f.grd1->FindCi("DUNCDE"), r));
            if (!c.left.contains(number)) f.SetWaybillCell("CHKBOX", r + 1, "Y");
        }
        f.CA->Button(PrintB)->click();
        EXPECT_EQ(answers.texts(), QStringList{kDone}) << c.row;
        // The refreshed grid gains a 999 row, so the highlight moves with its batch. Case row 3
        // (batch 1) ends on row 4, row 2 (batch 2) on row 3, and the totals row stays on row 1.
        EXPECT_EQ(column(f.grd, "ADMCHH"), (QStringList{"", "999", "2", "1"})) << c.row;
        // CurrentDataRow is 1-based, hence the - 1 into the 0-based list.
        EXPECT_EQ(column(f.grd, "ADMCHH").value(f.grd->CurrentDataRow - 1), c.batch) << c.row;
        EXPECT_EQ(column(f.grd1, "DUNCDE"), c.left) << c.row;
        form.reset();
    }
}

// A shipment of a tonne and more is priced by the run like any other, not stopping it.
TEST_F(PrintListScreen, ANewIssuePricesShipmentsOfATonneAndMore) {
    store(Shipment{"ZPL001US"}, 1);
    store(Shipment{"ZPL002US"}, 2);
    exec("INSERT INTO R001 (GUKGAA, GUKNME, ENGNME) VALUES ('ZQ', '시험국', 'Testland')");
    // Two rates, at 10 and at 10000. Both weights, 1000 and 9999.999, take the 10000 rate of
    // 990000. The volume weight 8.090 from 11 by 113 by 39 takes the 10 rate of 50000.
    exec("INSERT INTO R002 (SERGBN, GUKGAA, WEIGHT, YOOGUM) VALUES ('04', 'ZQ', 10, 50000), "
         "('04', 'ZQ', 10000, 990000)");
    exec("UPDATE L111 SET GUKGAA = 'ZQ', SGAROO = 11, SSEROO = 113, HEIGHT = 39 "
         "WHERE CUSCDE = ?",
         {kCus});
    exec("UPDATE L111 SET WEIGHT = 1000 WHERE DUNCDE = 'ZPL001US'");
    exec("UPDATE L111 SET WEIGHT = 9999.999 WHERE DUNCDE = 'ZPL002US'");
    labels();
    ScopedPdfPrinters printers({"Zebra"});
    ScopedMsgDlgAnswers answers;
    search();
    waitForShipments(2);
    tickAll();
    form->CA->Button(PrintB)->click();
    EXPECT_EQ(answers.texts(), QStringList{kDone});
    EXPECT_EQ(printers->jobs().size(), 2);
    EXPECT_EQ(stored("DUNCDE, WEIGHT, AIRAMT, WEIGH2, DOOAMT"),
              (QStringList{"ZPL001US|1000.000|990000.00|8.090|50000.00",
                           "ZPL002US|9999.999|990000.00|8.090|50000.00"}));
}

// A marking statement that fails on the third of five: the run prints no more, what was marked
// stays marked and leaves the list, the batch list is read again, and then the error is told.
TEST_F(PrintListScreen, AFailedMarkingRefreshesTheListBeforeTheErrorIsTold) {
    int serial = 0;
    for (const Shipment& s : five())
        store(s, ++serial);
    // A batch-999 shipment, so a re-read of the batch list can be seen afterwards.
    store(Shipment{"ZPL009US", 999}, ++serial);
    // Refuses only the marking of ZPL003US as printed. The trigger's message text has to reach the
    // user in the error box.
    exec("CREATE TRIGGER ZPL_L111_REFUSE BEFORE UPDATE ON L111 FOR EACH ROW "
         "BEGIN IF NEW.DUNCDE = 'ZPL003US' AND NEW.PIKPRN = 'Y' THEN SIGNAL SQLSTATE '45000' "
         "SET MESSAGE_TEXT = 'marking refused'; END IF; END");
    labels();
    ScopedPdfPrinters printers({"Zebra"});
    ScopedMsgDlgAnswers answers;
    TfLR5112& f = search();
    waitForShipments(5);
    EXPECT_EQ(column(f.grd, "ADMCHH"), (QStringList{"", "1"}));
    tickAll();
    f.CA->Button(PrintB)->click();
    // The error alone, no word of success.
    const QStringList told = answers.texts();
    ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(told[0].contains("marking refused")) << told[0].toStdString();
    // Shown as an error box, not as information.
    EXPECT_EQ(answers.calls()[0].kind, mkError);
    // The first two are marked once; ZPL003US's marking was refused, and the fourth and fifth were
    // never reached.
    EXPECT_EQ(stored("DUNCDE, PIKPRN, PIKCDE"),
              (QStringList{"ZPL001US|Y|1", "ZPL002US|Y|1", "ZPL003US||0", "ZPL004US||0",
                           "ZPL005US||0", "ZPL009US||0"}));
    // The third printed before its marking failed; the fourth and fifth did not print.
    EXPECT_EQ(printers->jobs().size(), 3);
    // The marked rows are gone; what is not marked stays listed and ticked.
    EXPECT_EQ(column(f.grd1, "DUNCDE"), (QStringList{"ZPL003US", "ZPL004US", "ZPL005US"}));
    EXPECT_EQ(column(f.grd1, "CHKBOX"), (QStringList{"Y", "Y", "Y"}));
    // The batch list was read again: batch 999 shows, batch 1 counts the three left.
    EXPECT_EQ(column(f.grd, "ADMCHH"), (QStringList{"", "999", "1"}));
    // ITMCNT of batch 1, the grid's third row, counts the three still unmarked.
    EXPECT_EQ(column(f.grd, "ITMCNT").value(2), "3");
    EXPECT_FALSE(f.Busy());
}

// A shipment without its sizes keeps its volume weight cell and WEIGH2 through the pricing of a
// new issue; the run's print failure leaves the rows listed to be seen.
TEST_F(PrintListScreen, ANewIssueGivesAShipmentWithoutSizesNoVolumeWeight) {
    int serial = 0;
    for (const Shipment& s : five())
        store(s, ++serial);
    PrintFormSettings::writeLabelEntries({LabelEntry::compose("04", "LR5370", "Zebra")});
    PrintFormSettings::writePrintMode("0");
    // Every waybill here goes to LR5370. The failing form prints ZPL001US and ZPL002US and throws
    // on ZPL003US.
    ScreenRegistry::unregisterClass("TfLR5370");
    ScreenRegistry::registerScreen<FailingRave>("TfLR5370");
    ScopedPdfPrinters printers({"Zebra"});
    ScopedMsgDlgAnswers answers;
    TfLR5112& f = search();
    waitForShipments(5);
    const QStringList before = column(f.grd1, "WEIGH2");
    tickAll();
    f.CA->Button(PrintB)->click();
    // Puts the real class back right after the run, before any check, so later tests print with
    // it.
    ScreenRegistry::unregisterClass("TfLR5370");
    ScreenRegistry::registerScreen<TfLR5370>("TfLR5370");
    EXPECT_EQ(answers.texts(), QStringList{kPrintError});
    // None of the five has sizes, so WEIGH2, DOOAMT and WONAM2 stay zero, even for the two the run
    // marked.
    EXPECT_EQ(stored("DUNCDE, WEIGH2, DOOAMT, WONAM2"),
              (QStringList{"ZPL001US|0.000|0.00|0.00", "ZPL002US|0.000|0.00|0.00",
                           "ZPL003US|0.000|0.00|0.00", "ZPL004US|0.000|0.00|0.00",
                           "ZPL005US|0.000|0.00|0.00"}));
    EXPECT_EQ(column(f.grd1, "DUNCDE"), (QStringList{"ZPL003US", "ZPL004US", "ZPL005US"}));
    // The three rows still listed show the volume weight cells they showed before the run; mid(2)
    // drops the two that left.
    EXPECT_EQ(column(f.grd1, "WEIGH2"), before.mid(2));
}

// ---- gifts ----

class GiftRegistration : public PrintListScreen {
protected:
    void SetUp() override {
        PrintListScreen::SetUp();
        for (int i = 1; i <= 3; ++i)
            store(Shipment{QStringLiteral("ZPL00%1US").arg(i)}, i);
        // Three gift masters for the customer. The third has USEGBN 'N', which the dialog does not
        // offer; the second has an empty URL and a price in cents.
        exec("INSERT INTO A111 (CUSCDE, ADMSLN, TITLES, LOCITM, ENGITM, ITMURL, TONGFA, ITMAMT, "
             "USEGBN) VALUES (?, 1, '샘플파우치', '샘플 파우치', 'Sample pouch', 'http://x/p', "
             "'USD', "
             "2, 'Y'), (?, 2, '핸드크림', '핸드크림 30ml', 'Hand cream', '', 'EUR', 3.5, 'Y'), "
             "(?, 3, '마스크팩', '마스크팩', 'Sheet mask', '', 'USD', 1, 'N')",
             {kCus, kCus, kCus});
    }
    // The list on the day with the first two rows ticked, and the dialog it opened.
    TfAE1120W& openDialog() {
        TfLR5112& f = search();
        waitForShipments(3);
        // Ticks ZPL001US and ZPL002US and leaves ZPL003US unticked for the dialog to ignore.
        f.SetWaybillCell("CHKBOX", 1, "Y");
        f.SetWaybillCell("CHKBOX", 2, "Y");
        f.OpenGiftRegistration();
        auto* dialog = f.findChild<TfAE1120W*>();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    QStringList gifts() {
        // One string per gift row, columns joined by "|", sorted so that comparisons do not depend
        // on insertion order.
        return rows("SELECT DUNCDE, TITLES, LOCITM, TONGFA, ITMAMT FROM A112 WHERE DUNCDE LIKE "
                    "'ZPL%' ORDER BY DUNCDE, TITLES");
    }
};

TEST_F(GiftRegistration, TheListOpensItOnlyForTickedRowsOfACustomerWithMasters) {
    TfLR5112& f = search();
    waitForShipments(3);
    ScopedMsgDlgAnswers answers;
    // Nothing ticked yet: the screen refuses with a message and opens no dialog.
    f.OpenGiftRegistration();
    EXPECT_EQ(answers.texts(), QStringList{"등록하고자 하는 건들을 먼저 선택해 주세요."});
    EXPECT_EQ(f.findChild<TfAE1120W*>(), nullptr);
    // With no gift masters left, even a ticked row gets the second refusal.
    exec("DELETE FROM A111 WHERE CUSCDE = ?", {kCus});
    f.SetWaybillCell("CHKBOX", 1, "Y");
    // Forgets the first message so the next comparison sees only the new one.
    answers.clearCalls();
    f.OpenGiftRegistration();
    EXPECT_EQ(answers.texts(), QStringList{"사은품 마스터에 등록된 상품이 없습니다. 먼저 사은품 "
                                           "마스터를 등록해 주세요."});
    EXPECT_EQ(f.findChild<TfAE1120W*>(), nullptr);
}

TEST_F(GiftRegistration, ItChecksTitleAndNamesInOrderWithFocus) {
    TfAE1120W& d = openDialog();
    EXPECT_EQ(d.TITLES_SA->count(), 2); // the retired master is not offered
    struct Case {
        QString title, local, english, message, focus;
    };
    // Checked in order: title, local name, English name. A blank-only value counts as missing, and
    // the first missing one decides the message and the focus.
    const Case cases[] = {
        {" ", "a", "b", "타이틀을 등록해 주세요.", "TITLES_SA"},
        {"새 사은품", " ", "b", "현지 상품명을  등록해 주세요.", "LOCITM_SA"},
        {"새 사은품", "a", "", "영문 상품명을  등록해 주세요.", "ENGITM_SA"},
    };
    for (const Case& c : cases) {
        ScopedMsgDlgAnswers answers;
        d.TITLES_SA->setEditText(c.title);
        d.LOCITM_SA->setText(c.local);
        d.ENGITM_SA->setText(c.english);
        d.cxButton1->click();
        EXPECT_EQ(answers.texts(), QStringList{c.message});
        QWidget* focused = d.focusWidget();
        // Focus may land on the edit inside the title combo, so the parent's name is accepted too.
        EXPECT_TRUE(focused && (focused->objectName() == c.focus ||
                                focused->parentWidget()->objectName() == c.focus))
            << c.focus.toStdString();
    }
    EXPECT_TRUE(gifts().isEmpty());
}

TEST_F(GiftRegistration, TickedRowsGetTheGiftOncePerTitle) {
    TfAE1120W& d = openDialog();
    // Choosing a master title fills the local name and the currency from that master.
    d.TITLES_SA->setCurrentText("샘플파우치");
    EXPECT_EQ(d.LOCITM_SA->text(), "샘플 파우치");
    EXPECT_EQ(d.TONGFA_SA->currentText(), "USD");
    // A title that is no master clears the details.
    d.TITLES_SA->setEditText("없는 사은품");
    EXPECT_EQ(d.LOCITM_SA->text(), "");
    EXPECT_EQ(d.ITMAMT_SA->Value(), 0.0);
    d.TITLES_SA->setCurrentText("샘플파우치");
    // A gift row of the unticked ZPL003US, which the registration must leave alone.
    exec("INSERT INTO A112 (DUNCDE, TITLES) VALUES ('ZPL003US', '핸드크림')");
    {
        ScopedMsgDlgAnswers answers;
        d.cxButton1->click();
        EXPECT_EQ(answers.texts(), QStringList{"완료 되었습니다. "});
    }
    EXPECT_EQ(gifts(), (QStringList{"ZPL001US|샘플파우치|샘플 파우치|USD|2.00",
                                    "ZPL002US|샘플파우치|샘플 파우치|USD|2.00",
                                    "ZPL003US|핸드크림|||0.00"}));
    TfLR5112& f = *form;
    // The dialog closes itself after success, which the test waits for instead of assuming it
    // happens at once.
    QTRY_COMPARE(f.findChild<TfAE1120W*>(), nullptr);
    // The unticked row keeps what it showed.
    EXPECT_EQ(column(f.grd1, "TITLES"), (QStringList{"샘플파우치", "샘플파우치", ""}));
    // The same title again replaces; a second title adds a row.
    for (const char* title : {"샘플파우치", "핸드크림"}) {
        // The ticks from openDialog are still set, so each new dialog registers for ZPL001US and
        // ZPL002US again.
        f.OpenGiftRegistration();
        auto* again = f.findChild<TfAE1120W*>();
        ASSERT_NE(again, nullptr);
        again->TITLES_SA->setCurrentText(QString::fromUtf8(title));
        ScopedMsgDlgAnswers answers;
        again->cxButton1->click();
        QTRY_COMPARE(f.findChild<TfAE1120W*>(), nullptr);
    }
    EXPECT_EQ(rows("SELECT DUNCDE, TITLES FROM A112 WHERE DUNCDE LIKE 'ZPL%' "
                   "ORDER BY DUNCDE, TITLES"),
              (QStringList{"ZPL001US|샘플파우치", "ZPL001US|핸드크림", "ZPL002US|샘플파우치",
                           "ZPL002US|핸드크림", "ZPL003US|핸드크림"}));
    EXPECT_EQ(column(f.grd1, "TITLES"),
              (QStringList{"샘플파우치,핸드크림", "샘플파우치,핸드크림", ""}));
}

// The price keeps the edit's "%12.0n" format setting, which does not round what is shown or
// taken: a master's foreign-currency price keeps its cents, and thousands are grouped.
TEST_F(GiftRegistration, ThePriceKeepsItsCentsAndGroupsThousands) {
    TfAE1120W& d = openDialog();
    EXPECT_EQ(d.ITMAMT_SA->FormatStr(), "%12.0n");
    struct Case {
        const char* title;
        const char* shown;
        const char* taken;
    };
    const Case cases[] = {{"샘플파우치", "2", "2"}, {"핸드크림", "3.5", "3.5"}};
    for (const Case& c : cases) {
        d.TITLES_SA->setCurrentText(QString::fromUtf8(c.title));
        EXPECT_EQ(d.ITMAMT_SA->text(), c.shown) << c.title;
        EXPECT_EQ(d.ITMAMT_SA->DecimalValue().normalized().toString(), c.taken) << c.title;
    }
    d.ITMAMT_SA->SetValue(12500);
    // Grouped in thousands as shown, while the value taken stays 12500.
    EXPECT_EQ(d.ITMAMT_SA->text(), "12,500");
    EXPECT_EQ(d.ITMAMT_SA->DecimalValue().normalized().toString(), "12500");
}

TEST_F(GiftRegistration, AFailingRowRegistersNothing) {
    // Refuses the insert for the second ticked shipment. Since ZPL001US's row comes first, an
    // empty A112 afterwards shows that no row of the attempt stays.
    exec("CREATE TRIGGER ZPL_A112_REFUSE BEFORE INSERT ON A112 FOR EACH ROW "
         "BEGIN IF NEW.DUNCDE = 'ZPL002US' THEN SIGNAL SQLSTATE '45000' "
         "SET MESSAGE_TEXT = 'refused'; END IF; END");
    TfAE1120W& d = openDialog();
    d.TITLES_SA->setCurrentText("샘플파우치");
    ScopedMsgDlgAnswers answers;
    d.cxButton1->click();
    EXPECT_EQ(answers.texts(), QStringList{"등록도중 에러가 발생하였습니다. 다시 등록해주세요. "});
    EXPECT_TRUE(gifts().isEmpty());
    // The titles of all three rows stay empty and the dialog stays open, so the user can register
    // again.
    EXPECT_EQ(column(form->grd1, "TITLES"), (QStringList{"", "", ""}));
    EXPECT_TRUE(d.isVisible());
}

} // namespace
