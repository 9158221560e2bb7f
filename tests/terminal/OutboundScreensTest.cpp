// The outbound scan list and its two dialogs, driven as a user does against the real data
// server: the search and its filters, scans typed into the dialog (refusals, numbering, rows
// added to the list, a failed insert), the deletion of ticked scans, the flight registration,
// the workbook file names and a branch user's scope.

#include "framework/ScreenRegistry.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/ListGrid.h"
#include "platform/RemoteConnection.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/LE5224.h"
#include "terminal/LE6115W.h"
#include "terminal/LE6116W.h"
#include "terminal/TerminalScreens.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnv.h"
#include "tests/terminal/OutboundTestSupport.h"
#include "tests/terminal/ScopedUser.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registering the environment at static initialisation puts it in force before any test runs;
// googletest takes ownership of it, and the pointer is kept only so that the call happens.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using namespace OutboundRows;

// Both ends of search() default to this date, and addDayScans stamps it on every scan. Scans made
// in the dialog carry serverDay() instead, so rows under kDay never enter the dialog's day
// numbering.
const QString kDay = QStringLiteral("20261130");

// Each test starts with a new TfLE5224 that is shown and active, the test rows cleared, two
// customers added and gDAESAB set to kAgency. The same agency code appears as SABUNN in the stored
// rows the tests expect.
class OutboundScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing first also drops rows and refusal triggers left by an earlier run that stopped
        // partway.
        clear();
        addCustomer(kCustomer);
        addCustomer(kOtherCustomer);
        gDAESAB = kAgency;
        list = std::make_unique<TfLE5224>();
        list->show();
        list->activateWindow();
        // The number box tests type real keystrokes, which need the window active. A failed
        // assertion here ends the test before its body runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    }
    void TearDown() override {
        // The screen is destroyed before its rows are removed. gDAESAB is then emptied so no later
        // test inherits the agency.
        list.reset();
        clear();
        gDAESAB.clear();
    }
    // Scans of kDay, numbered 1.. in the order given.
    void addDayScans(const QStringList& numbers, const QString& customer = kCustomer) {
        // Numbers run in list order, so {"A", "B"} gets ATOSLN 1 and 2, both on kDay by default.
        for (int i = 0; i < numbers.size(); ++i) {
            addWaybill(numbers[i], customer);
            addScan(numbers[i], kDay, i + 1, {}, customer);
        }
    }
    // Fills both date boxes and runs the Find handler the button would run.
    void search(const QString& from = kDay, const QString& to = kDay) {
        list->FRMDAT_SA->SetText(from);
        list->TOODAT_SA->SetText(to);
        list->wf_Find_CA();
    }
    // Returns the display text, so the values come formatted as the grid shows them, e.g. "12,500"
    // rather than 12500. The column is found by its field name through grdcol.
    QStringList listed(const char* field = "DUNCDE") const {
        QStringList out;
        for (int r = 0; r < list->grd->rowCount(); ++r)
            out << list->grd->displayText(r, list->grdcol(QString::fromLatin1(field)));
        return out;
    }
    // Ticks the row's checkbox column, which delete and flight registration act on.
    void tick(int row) { list->grd->setChecked(row, list->fCHKBOX, true); }
    // Collects, in call order, the texts of every message the screens raised while the answers
    // object was in scope.
    static QStringList texts(const ScopedMsgDlgAnswers& answers) {
        QStringList out;
        for (const MsgDlgCall& c : answers.calls())
            out << c.text;
        return out;
    }
    // Opens the scan dialog and runs act in it; the dialog closes by its "닫기" afterwards.
    void inScanDialog(const std::function<void(TfLE6115W&)>& act) {
        bool ran = false;
        // The watch fires once the dialog is modal. The list is read right after the click, after
        // the dialog has been closed. ran shows that the dialog really opened.
        auto watch = ModalWatch::on<TfLE6115W>([&](TfLE6115W* d) {
            act(*d);
            ran = true;
            d->Exit_SA->click();
        });
        list->cxButton1->click();
        EXPECT_TRUE(ran);
    }
    static void scan(TfLE6115W& d, const QString& number) {
        // Pressing Enter in the focused number box registers the scan without pressing the button.
        d.DUNCDE_SA->setFocus();
        d.DUNCDE_SA->setText(number);
        QTest::keyClick(d.DUNCDE_SA, Qt::Key_Return);
    }
    void inFlightDialog(const std::function<void(TfLE6116W&)>& act) {
        bool ran = false;
        // Same pattern as inScanDialog, for the flight dialog opened by cxButton2.
        auto watch = ModalWatch::on<TfLE6116W>([&](TfLE6116W* d) {
            act(*d);
            ran = true;
            d->Exit_SA->click();
        });
        list->cxButton2->click();
        EXPECT_TRUE(ran);
    }
    static void registerFlight(TfLE6116W& d, const QString& name) {
        // The date 20240501 and time 13:45 are stored together as CHLAIR "202405011345", which the
        // flight tests compare against.
        d.AIRNME_SA->setText(name);
        d.CHLAIR_SA->SetText(QStringLiteral("20240501"));
        d.ADDTME_SA->setTime(QTime(13, 45, 0));
        d.cxButton1->click();
    }

    std::unique_ptr<TfLE5224> list;
};

} // namespace

TEST_F(OutboundScreensTest, SearchNeedsDatesAndFiltersByNumberCustomerAndCountry) {
    addDayScans({QStringLiteral("ZOGS000000001"), QStringLiteral("ZOGS000000002")});
    addWaybill(QStringLiteral("ZOGS000000003"), kOtherCustomer, QStringLiteral("20261201"),
               QStringLiteral("US"));
    addScan(QStringLiteral("ZOGS000000003"), kDay, 3, {}, kOtherCustomer);
    ScopedMsgDlgAnswers answers;
    TfLE5224& l = *list;
    EXPECT_EQ(l.windowTitle(), QStringLiteral("출고스캔등록-[LE5224]"));
    EXPECT_EQ(l.fGUKGAA, -1);
    EXPECT_EQ(l.fAIRAMT, 11);

    // With the from-date empty, Find shows only the date prompt.
    l.FRMDAT_SA->SetText(QString());
    l.wf_Find_CA();
    EXPECT_EQ(texts(answers), QStringList{QStringLiteral("조회일자를 입력하여 주세요")});
    answers.clearCalls();

    // A range from 20261201 to 20261130 ends before it starts, so it finds nothing and shows the
    // no-data message.
    search(QStringLiteral("20261201"), kDay);
    EXPECT_EQ(l.grd->rowCount(), 0);
    EXPECT_EQ(texts(answers), QStringList{QStringLiteral("조회된 자료가 없습니다.")});
    answers.clearCalls();

    // Without filters, both customers and both countries are listed, each scan under its own
    // number 1 to 3.
    search();
    EXPECT_EQ(listed(), (QStringList{"ZOGS000000001", "ZOGS000000002", "ZOGS000000003"}));
    EXPECT_EQ(l.NumTotCount->Value(), 3);
    EXPECT_EQ(l.NumCurCount->Value(), 3);
    EXPECT_EQ(listed("COLCNT"), (QStringList{"1", "2", "3"}));
    // These values come from addWaybill and addScan: weight 1.25 shows as "1.250", AIRAMT 12500 as
    // "12,500", and CHLTIM is the fixed '0900'.
    EXPECT_EQ(listed("WEIGHT").value(0), QStringLiteral("1.250"));
    EXPECT_EQ(listed("AIRAMT").value(0), QStringLiteral("12,500"));
    EXPECT_EQ(listed("GIPDAT").value(0), QStringLiteral("20261201"));
    EXPECT_EQ(listed("CHLTIM").value(0), QStringLiteral("0900"));

    l.CUSCDE_SA->setText(kOtherCustomer);
    l.wf_Find_CA();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("ZOGS000000003")});
    l.CUSCDE_SA->clear();
    // Only ZOGS000000003 was added with country US, so the JP filter drops it.
    l.GUKGAA_SA->setText(QStringLiteral("JP"));
    l.wf_Find_CA();
    EXPECT_EQ(listed(), (QStringList{"ZOGS000000001", "ZOGS000000002"}));
    l.GUKGAA_SA->clear();

    // The number box searches on its 13th character, not on the 12th or the 14th.
    search();
    // Each keystroke goes through the box's own handler, so its length is checked one character at
    // a time.
    l.DUNCDE_SA->setFocus();
    l.DUNCDE_SA->clear();
    QTest::keyClicks(l.DUNCDE_SA, QStringLiteral("ZOGS00000000"));
    EXPECT_EQ(l.grd->rowCount(), 3) << "12 characters do not search";
    QTest::keyClicks(l.DUNCDE_SA, QStringLiteral("2"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("ZOGS000000002")});
    // A search on 14 characters would fill the emptied list or say that nothing matched.
    l.grd->clearRows();
    QTest::keyClicks(l.DUNCDE_SA, QStringLiteral("9"));
    EXPECT_EQ(l.grd->rowCount(), 0) << "14 characters do not search";
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(OutboundScreensTest, ABranchUsersFindListsNothingOfAnotherAgencysCustomer) {
    // kCustomer is placed under kAgency and kOtherCustomer under another agency code. The branch
    // user then sees only the first.
    exec(QStringLiteral("UPDATE L003 SET BIZSAB = ? WHERE CUSCDE = ?"), {kAgency, kCustomer});
    exec(QStringLiteral("UPDATE L003 SET BIZSAB = 'ZOA0002' WHERE CUSCDE = ?"), {kOtherCustomer});
    addDayScans({QStringLiteral("ZOGS000000011")});
    addWaybill(QStringLiteral("ZOGS000000012"), kOtherCustomer);
    addScan(QStringLiteral("ZOGS000000012"), kDay, 2, {}, kOtherCustomer);
    // The user is set for the rest of the test, across both cases.
    ScopedUser user(branchUser(kAgency));
    struct Case {
        QString customer;
        QStringList listed, messages;
    };
    // Even naming the other agency's customer in the box lists nothing, and it shows the same
    // no-data message as an empty result.
    const Case cases[] = {
        {kCustomer, {"ZOGS000000011"}, {}},
        {kOtherCustomer, {}, {QStringLiteral("조회된 자료가 없습니다.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer.toStdString());
        // A fresh answers object in each iteration keeps one case's messages out of the next.
        ScopedMsgDlgAnswers answers;
        list->CUSCDE_SA->setText(c.customer);
        search();
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(texts(answers), c.messages);
    }
}

TEST_F(OutboundScreensTest, TheScanDialogRefusesWhatItMustAndSaysWhy) {
    // An empty GIPDAT means the waybill was never received, which gives the second refusal.
    addWaybill(QStringLiteral("ZOGR0001"), kCustomer, QString());
    addWaybill(QStringLiteral("ZOGR0002"));
    // The existing scan gives the third refusal. It is also the one row that must remain at the
    // end.
    addScan(QStringLiteral("ZOGR0002"), kDay, 1);
    ScopedMsgDlgAnswers answers;
    struct Case {
        const char* number; // null: "등 록" with an empty box
        const char* message;
    };
    const Case cases[] = {
        {"ZOGR9999", "없는 운송장번호 입니다.."},
        {"ZOGR0001", "중량 입고스캔 등록이 없습니다. 먼저 입고스캔 이후에 작업해 주세요.."},
        {"ZOGR0002", "이미 출고 등록된 자료 입니다.."},
        {nullptr, "행낭번호를 입력하여 주세요."},
    };
    inScanDialog([&](TfLE6115W& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("출고스캔등록-[LE6115W]"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            answers.clearCalls();
            if (c.number) {
                scan(d, QString::fromLatin1(c.number));
                // After a refused number, the number stays in the box and is selected, so the next
                // scan's characters replace it.
                EXPECT_EQ(d.DUNCDE_SA->selectedText(), QString::fromLatin1(c.number))
                    << "the number stays, selected for the next scan";
            } else {
                d.DUNCDE_SA->clear();
                d.cxButton1->click();
            }
            // Each refusal raises exactly one message. Its caption is the dialog's title and its
            // owner is the dialog, not the list.
            ASSERT_EQ(answers.calls().size(), 1u);
            EXPECT_EQ(answers.calls()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(answers.calls()[0].caption, d.windowTitle());
            EXPECT_EQ(answers.calls()[0].owner, &d);
        }
    });
    // None of the refused attempts reached M008, and the list was never searched, so the dialog
    // added no row to it.
    EXPECT_EQ(scans().size(), 1);
    EXPECT_EQ(list->grd->rowCount(), 0);
}

TEST_F(OutboundScreensTest, ScansAreNumberedOnAndAddedAtTheEndOfTheList) {
    // clear() deleted the server day's scans. Without that, every expected number below would
    // shift.
    ASSERT_TRUE(dayNumbers().isEmpty()) << "the server's day already has scans";
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("ZOGL%1").arg(i, 4, 10, QLatin1Char('0'));
    addDayScans(ten);
    // ZOGN0001 to ZOGN0005: received waybills with no scan yet.
    const QStringList parcels = addWaybills(QStringLiteral("N"), 5);
    ScopedMsgDlgAnswers answers;
    search();
    ASSERT_EQ(list->grd->rowCount(), 10);
    inScanDialog([&](TfLE6115W& d) {
        // The ten listed scans are dated kDay, not the server's day, so the dialog starts counting
        // from 0.
        EXPECT_EQ(d.gmaxcnt, 0) << "the day had no scan when the dialog opened";
        for (int i = 0; i < 3; ++i)
            scan(d, parcels[i]);
        EXPECT_EQ(d.gmaxcnt, 3);
    });
    EXPECT_TRUE(answers.calls().empty());
    ASSERT_EQ(list->grd->rowCount(), 13);
    // The list's COLCNT runs on from its own ten rows (11, 12, 13). The stored day numbers are 1
    // to 3.
    EXPECT_EQ(listed("COLCNT").mid(10), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(listed().mid(10), parcels.mid(0, 3));
    const QString day = serverDay();
    // Each new row takes the server's date and a four-digit time, and the weight and amount of its
    // waybill. It has no flight and no tick.
    for (int r = 10; r < 13; ++r) {
        EXPECT_EQ(listed("CHLDAT")[r], day);
        EXPECT_EQ(listed("CHLTIM")[r].size(), 4);
        EXPECT_EQ(listed("WEIGHT")[r], QStringLiteral("1.250"));
        EXPECT_EQ(listed("AIRAMT")[r], QStringLiteral("12,500"));
        EXPECT_EQ(listed("AIRNME")[r], QString());
        EXPECT_FALSE(list->grd->isChecked(r, list->fCHKBOX));
    }
    // A dialog opened again counts on from the day's number; a failing insert uses none.
    refuseInsertOf(parcels[3]);
    inScanDialog([&](TfLE6115W& d) {
        // Reopening the dialog reads the day's highest number, 3, from the server.
        EXPECT_EQ(d.gmaxcnt, 3);
        scan(d, parcels[3]);
        EXPECT_EQ(texts(answers), QStringList{QStringLiteral(
                                      "출고 등록중 에러가 발생하였습니다. 다시 등록해 주세요..")});
        scan(d, parcels[4]);
        // The refused insert used no number, so ZOGN0005 gets 4, and the day has no gap.
        EXPECT_EQ(d.gmaxcnt, 4);
    });
    EXPECT_EQ(list->grd->rowCount(), 14) << "no row for the failed scan";
    EXPECT_EQ(list->NumCurCount->Value(), 14);
    EXPECT_EQ(listed().value(13), parcels[4]);
    EXPECT_EQ(list->gmaxcnt, 3);
    EXPECT_EQ(dayNumbers(), (QList<int>{1, 2, 3, 4}));
}

TEST_F(OutboundScreensTest, TheFifthScanOfANewDayTakesFive) {
    ASSERT_TRUE(dayNumbers().isEmpty()) << "the server's day already has scans";
    const QStringList parcels = addWaybills(QStringLiteral("P"), 5);
    ScopedMsgDlgAnswers answers;
    inScanDialog([&](TfLE6115W& d) {
        for (int i = 0; i < 4; ++i)
            scan(d, parcels[i]);
        // "등 록" with a number in the box registers it as Enter does.
        d.DUNCDE_SA->setText(parcels[4]);
        d.cxButton1->click();
        EXPECT_EQ(d.gmaxcnt, 5);
    });
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(list->grd->rowCount(), 5);
    EXPECT_EQ(dayNumbers(), (QList<int>{1, 2, 3, 4, 5}));
    // The stored row ends with the empty CHLAIR and AIRNME, hence the prefix check.
    EXPECT_TRUE(scans()[4].startsWith(parcels[4] + QLatin1Char('|') + serverDay() +
                                      QStringLiteral("|5|ZOA0001")));
}

TEST_F(OutboundScreensTest, DeleteRemovesTickedScansWithoutAFlightOnly) {
    const QStringList numbers{"ZOGD0001", "ZOGD0002", "ZOGD0003", "ZOGD0004"};
    addDayScans(numbers);
    // ZOGD0002 already has a flight when the list is searched, so the list shows it.
    exec(QStringLiteral("UPDATE M008 SET AIRNME = 'KE 703' WHERE DUNCDE = 'ZOGD0002'"));
    // The queued Yes answers the delete confirmation.
    ScopedMsgDlgAnswers answers({mrYes});
    search();
    for (int r : {0, 1, 2})
        tick(r);
    // Another desk gives the third scan a flight after the search.
    RemoteConnection other;
    TestEnv::configure(other);
    // The list still shows ZOGD0003 without a flight, yet it survives the delete. So the flight
    // check sees the database's current state, not the grid.
    other.execute(QStringLiteral("UPDATE M008 SET AIRNME = 'OZ 9' WHERE DUNCDE = 'ZOGD0003'"));

    list->cxButton4->click();
    // The two messages are the confirmation and the completion notice. There is no message for the
    // rows that were skipped.
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(
        answers.calls()[0].text,
        QStringLiteral("출고스캔 데이터를 삭제 하시겠습니까?\n항공편 등록이 되 있는 건은 먼저 "
                       "항공편 데이터를 삭제 해야 합니다."));
    EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("삭제"));
    EXPECT_EQ(answers.calls()[0].kind, mkConfirmation);
    EXPECT_EQ(answers.calls()[1].text, QStringLiteral("완료 되었습니다."));
    EXPECT_EQ(listed(), (QStringList{"ZOGD0002", "ZOGD0003", "ZOGD0004"}));
    EXPECT_EQ(listed("COLCNT"), (QStringList{"2", "3", "4"})) << "not renumbered";
    // The two surviving rows, though ticked, keep their ticks.
    EXPECT_TRUE(list->grd->isChecked(0, list->fCHKBOX));
    EXPECT_TRUE(list->grd->isChecked(1, list->fCHKBOX));
    EXPECT_EQ(scans().size(), 3);

    // "No" deletes nothing.
    answers.clearCalls();
    // No leaves one message, the confirmation, and no completion notice.
    answers.queue(mrNo);
    list->cxButton4->click();
    EXPECT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(list->grd->rowCount(), 3);
}

TEST_F(OutboundScreensTest, AFailedDeleteLeavesTableAndListWhole) {
    const QStringList numbers{"ZOGE0001", "ZOGE0002", "ZOGE0003"};
    addDayScans(numbers);
    ScopedMsgDlgAnswers answers({mrYes});
    search();
    for (int r : {0, 1, 2})
        tick(r);
    // The walk goes from the last row up: the second scan it deletes fails.
    refuseDeleteOf(QStringLiteral("ZOGE0002"));
    list->cxButton4->click();
    // The two messages are the confirmation and the error. No completion notice follows.
    EXPECT_EQ(texts(answers).value(1), QStringLiteral("db 갱신중에 에러가 발생하였습니다.."));
    EXPECT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(listed(), numbers);
    EXPECT_EQ(scans().size(), 3);
    for (int r : {0, 1, 2})
        EXPECT_TRUE(list->grd->isChecked(r, list->fCHKBOX));
}

TEST_F(OutboundScreensTest, AFlightGoesToTheTickedScansAndClearsTheirTicks) {
    const QStringList numbers{"ZOGF0001", "ZOGF0002", "ZOGF0003", "ZOGF0004"};
    addDayScans(numbers);
    ScopedMsgDlgAnswers answers;
    search();
    // With nothing ticked, only this message appears and no flight is registered.
    list->cxButton2->click();
    EXPECT_EQ(texts(answers), QStringList{QStringLiteral(" 항목을 선택하지 않았습니다. ")});
    answers.clearCalls();

    for (int r : {0, 2, 3})
        tick(r);
    // A ticked row without a scan date is skipped and keeps its tick.
    list->grd->setText(3, list->fCHLDAT, QString());
    inFlightDialog([&](TfLE6116W& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("항공편등록-[LE6116W]"));
        // The flight date defaults to the server's day.
        EXPECT_EQ(d.CHLAIR_SA->Text(), serverDay());
        // A name of spaces only counts as empty and is refused with the prompt.
        d.AIRNME_SA->setText(QStringLiteral("  "));
        d.cxButton1->click();
        EXPECT_EQ(texts(answers), QStringList{QStringLiteral("항공편명을 입력하여 주세요.")});
        answers.clearCalls();
        registerFlight(d, QStringLiteral("KE 123"));
        EXPECT_EQ(texts(answers), QStringList{QStringLiteral("완료 되었습니다..")});
    });
    const QStringList stored = scans();
    // Rows 0 and 2 take the flight. Row 1 was not ticked, and row 3 had its date blanked, so both
    // stay empty.
    EXPECT_EQ(stored[0], QStringLiteral("ZOGF0001|20261130|1|ZOA0001|202405011345|KE 123"));
    EXPECT_EQ(stored[1], QStringLiteral("ZOGF0002|20261130|2|ZOA0001||"));
    EXPECT_EQ(stored[2], QStringLiteral("ZOGF0003|20261130|3|ZOA0001|202405011345|KE 123"));
    EXPECT_EQ(stored[3], QStringLiteral("ZOGF0004|20261130|4|ZOA0001||"));
    EXPECT_EQ(listed("AIRNME"), (QStringList{"KE 123", "", "KE 123", ""}));
    EXPECT_EQ(listed("CHLAIR"), (QStringList{"202405011345", "", "202405011345", ""}));
    EXPECT_FALSE(list->grd->isChecked(0, list->fCHKBOX));
    EXPECT_FALSE(list->grd->isChecked(2, list->fCHKBOX));
    // A row gets unticked only once its flight is stored. The skipped row keeps its tick.
    EXPECT_TRUE(list->grd->isChecked(3, list->fCHKBOX));
}

TEST_F(OutboundScreensTest, AFlightForAScanDeletedElsewhereRollsAllBack) {
    const QStringList numbers{"ZOGG0001", "ZOGG0002"};
    addDayScans(numbers);
    ScopedMsgDlgAnswers answers;
    search();
    // The pop-up menu's "전체선택" ticks every row.
    const QList<QAction*> menu = list->grd->popupMenu()->actions();
    // The menu's four actions are, in order, select, cancel, select all and cancel all. They are
    // addressed by index below.
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu[2]->text(), QStringLiteral("전체선택"));
    menu[2]->trigger();
    // The scan disappears from M008 after the rows were ticked. Its flight update therefore fails,
    // and ZOGG0001's update is undone with it.
    exec(QStringLiteral("DELETE FROM M008 WHERE DUNCDE = 'ZOGG0002'"));
    inFlightDialog([&](TfLE6116W& d) { registerFlight(d, QStringLiteral("KE 123")); });
    EXPECT_EQ(texts(answers), QStringList{QStringLiteral(
                                  "출고 등록중 에러가 발생하였습니다. 다시 등록해 주세요..")});
    EXPECT_EQ(scans(), QStringList{QStringLiteral("ZOGG0001|20261130|1|ZOA0001||")});
    EXPECT_EQ(listed("AIRNME"), (QStringList{"", ""}));
    // After the failure, both rows keep their ticks and show no flight.
    EXPECT_TRUE(list->grd->isChecked(0, list->fCHKBOX));
    EXPECT_TRUE(list->grd->isChecked(1, list->fCHKBOX));
    // "전체취소" unticks them again; "선택" and "취소" work on the selected rows.
    menu[3]->trigger();
    EXPECT_FALSE(list->grd->isChecked(0, list->fCHKBOX));
    EXPECT_FALSE(list->grd->isChecked(1, list->fCHKBOX));
    // Select and cancel act on the grid's selected row only: row 1 here, never row 0.
    list->grd->selectRow(1);
    menu[0]->trigger();
    EXPECT_FALSE(list->grd->isChecked(0, list->fCHKBOX));
    EXPECT_TRUE(list->grd->isChecked(1, list->fCHKBOX));
    menu[1]->trigger();
    EXPECT_FALSE(list->grd->isChecked(1, list->fCHKBOX));
    EXPECT_EQ(menu[0]->text(), QStringLiteral("선택"));
    EXPECT_EQ(menu[1]->text(), QStringLiteral("취소"));
    EXPECT_EQ(menu[3]->text(), QStringLiteral("전체취소"));
}

TEST_F(OutboundScreensTest, TheWorkbookIsSavedUnderTheChosenName) {
    struct Case {
        const char* chosen;
        const char* saved;
    };
    // A ".xlsx" suffix in any case is kept. Any other name gets ".xlsx" added, so "list.xls"
    // becomes "list.xls.xlsx". An empty name, which comes from a cancelled dialog, stays empty.
    const Case names[] = {{"list.xlsx", "list.xlsx"},
                          {"list.XLSX", "list.XLSX"},
                          {"list", "list.xlsx"},
                          {"list.xls", "list.xls.xlsx"},
                          {"", ""}};
    for (const Case& c : names)
        EXPECT_EQ(TfLE5224::WorkbookFileName(QString::fromLatin1(c.chosen)),
                  QString::fromLatin1(c.saved));

    addDayScans({QStringLiteral("ZOGX0001")});
    ScopedMsgDlgAnswers answers;
    search();
    // Every file of this test lives here and goes away with the folder.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    {
        auto watch = ModalWatch::on<QFileDialog>([path](QFileDialog* d) {
            // "fileNameEdit" is the name box of Qt's own file dialog. If it is not found, the
            // dialog is still accepted.
            if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            static_cast<QDialog*>(d)->done(QDialog::Accepted);
        });
        list->cxButton6->click();
        EXPECT_TRUE(watch.seen());
    }
    EXPECT_EQ(texts(answers), QStringList{QStringLiteral("완료되었습니다.")});
    // The workbook lands exactly at the chosen path, with no second suffix in either case.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".XLSX")));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".xlsx")));

    // The name typed without its suffix is the workbook just saved: the dialog asks before
    // overwriting it, and "No" keeps it.
    answers.clearCalls();
    {
        // The saved bytes are kept to prove afterwards that the file was not overwritten.
        const QByteArray saved = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        bool asked = false;
        auto watch = ModalWatch::on<QFileDialog>([&](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(dir.filePath(QStringLiteral("list")));
            auto overwrite = ModalWatch::on<QMessageBox>([&asked](QMessageBox* box) {
                asked = true;
                box->button(QMessageBox::No)->click();
            });
            // Enter in the name box runs the dialog's own accept. The dialog adds the suffix,
            // finds list.xlsx and raises the overwrite question. After No the dialog stays open,
            // so it is rejected here.
            QTest::keyClick(name, Qt::Key_Return);
            EXPECT_TRUE(overwrite.seen());
            static_cast<QDialog*>(d)->done(QDialog::Rejected);
        });
        list->cxButton6->click();
        EXPECT_TRUE(watch.seen());
        EXPECT_TRUE(asked);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The workbook is byte for byte what the first save wrote.
        EXPECT_EQ(f.readAll(), saved);
    }
    EXPECT_TRUE(answers.calls().empty());

    // A save that fails says why in a plain message and leaves nothing under the name: here
    // a folder holds the name.
    answers.clearCalls();
    const QString taken = dir.filePath(QStringLiteral("taken.xlsx"));
    // A folder named taken.xlsx makes writing the workbook there fail.
    ASSERT_TRUE(QDir().mkpath(taken));
    {
        auto watch = ModalWatch::on<QFileDialog>([taken](QFileDialog* d) {
            if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(taken);
            static_cast<QDialog*>(d)->done(QDialog::Accepted);
        });
        // cxButton3 is the other export button, and it uses the same file dialog.
        list->cxButton3->click();
    }
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_TRUE(answers.calls()[0].plain);
    EXPECT_TRUE(answers.calls()[0].text.startsWith(
        QStringLiteral(" 파일 저장도중에러발생- WorkbookWriteError error raised, with message : ")))
        << answers.calls()[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(taken).isDir());
    // The failed save wrote no file anywhere in the folder; list.xlsx is the only file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.xlsx")})
        << "no temporary file left";

    // A cancelled dialog writes nothing and says nothing.
    answers.clearCalls();
    {
        auto watch = ModalWatch::on<QFileDialog>(
            [](QFileDialog* d) { static_cast<QDialog*>(d)->done(QDialog::Rejected); });
        list->cxButton3->click();
        EXPECT_TRUE(watch.seen());
    }
    EXPECT_TRUE(answers.calls().empty());

    // Nothing to export.
    list->FRMDAT_SA->SetText(QStringLiteral("20200101"));
    list->TOODAT_SA->SetText(QStringLiteral("20200101"));
    const QString other = dir.filePath(QStringLiteral("none.xlsx"));
    {
        auto watch = ModalWatch::on<QFileDialog>([other](QFileDialog* d) {
            if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(other);
            static_cast<QDialog*>(d)->done(QDialog::Accepted);
        });
        list->cxButton3->click();
    }
    EXPECT_EQ(texts(answers), QStringList{QStringLiteral("해당 조건에 맞는 자료가 없습니다.")});
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(OutboundScreensTest, TheScreensAreRegisteredByClassName) {
    // The screens must be registered before ScreenRegistry can create them.
    registerTerminalScreens();
    for (const char* name : {"TfLE5224", "TfLE6115W", "TfLE6116W"}) {
        std::unique_ptr<TSuperForm> screen(
            ScreenRegistry::create(QString::fromLatin1(name), nullptr));
        ASSERT_NE(screen, nullptr) << name;
        // Each screen's objectName is its class name without the leading "T".
        EXPECT_EQ(QStringLiteral("T") + screen->objectName(), QString::fromLatin1(name));
    }
}
