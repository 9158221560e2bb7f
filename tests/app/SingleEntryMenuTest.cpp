// A customer user of the demo menu opens single-waybill entry from the menu, saves a waybill,
// finds it in the grid and opens the printer settings, as the demo run lets a user do.

#include "app/LM0002.h"
#include "app/MenuTree.h"
#include "app/RegisterScreens.h"
#include "framework/Navigator.h"
#include "framework/grid/Grid.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/NumberBlockScope.h"
#include "tests/support/TestDb.h"
#include "tests/waybill/SingleEntryForm.h"
#include "waybill/LE5103.h"
#include "waybill/PR000W.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Registered as a global gtest environment, so it is set up before any test in this binary runs.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Every row this test writes or deletes is keyed by this customer code.
const QString kCus = QStringLiteral("ZSM0001");

// L109 goes first because its subquery finds the lines through the L111 rows deleted next.
void removeRows() {
    exec("DELETE FROM L109 WHERE DUNCDE IN (SELECT DUNCDE FROM L111 WHERE CUSCDE = ?)", {kCus});
    exec("DELETE FROM L111 WHERE CUSCDE = ?", {kCus});
    exec("DELETE FROM L003 WHERE CUSCDE = ?", {kCus});
}

TEST(SingleEntryMenu, ACustomerUserEntersFindsAndSetsUpPrinting) {
    RegisterAllScreens();
    // Clearing first means leftovers from an earlier run cannot make the count of saved waybills
    // exceed one.
    removeRows();
    exec("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, '메뉴상사')", {kCus});
    CreationNumberBlocks blocks(fKDM->db);
    // The demo's customer login; its rights rows make the menu.
    gUserKind = QStringLiteral("거래처");
    gUSERID = QStringLiteral("cust01");
    gCUSCDE = kCus;
    gCUSNME = QStringLiteral("메뉴상사");
    ScopedMsgDlgAnswers answers;
    {
        // The window lives in an inner block so that it and its screens are destroyed before
        // removeRows runs.
        TfLM0002 window;
        showMainWindowWithoutStartup(window);
        // The menu tree is built from the user's rights rows and must exist before a node can be
        // found in it.
        ASSERT_TRUE(window.wf_Make_TreeView());
        QTreeWidgetItem* item = window.menu->wf_Find_TVNode_self(QStringLiteral("LE5103"));
        ASSERT_NE(item, nullptr) << "the customer's menu offers single-waybill entry";
        window.TV->setCurrentItem(item);
        window.menu->TVDblClick();
        auto* screen = window.findChild<TfLE5103*>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isVisible(); }));
        // The screen fills the customer code from gCUSCDE.
        EXPECT_EQ(screen->CUSCDE_SA->text(), kCus);

        // New puts the entry area into insert mode, which typeValidWaybill relies on.
        screen->CA->Button(NewB)->click();
        ASSERT_EQ(screen->CA->GetCurStateMode(), smInsert);
        typeValidWaybill(*screen, QStringLiteral("John Smith"), QStringLiteral("04"));
        screen->CA->Button(SaveB)->click();
        // Exactly one of the customer's waybills with ADMCHH 998 is expected; on failure the
        // message count is printed.
        const QStringList saved =
            rows("SELECT DUNCDE FROM L111 WHERE CUSCDE = ? AND ADMCHH = 998", {kCus});
        ASSERT_EQ(saved.size(), 1) << answers.calls().size();

        // Switches back to the search area so that Find lists rows instead of acting on the entry
        // area.
        screen->CA->SetCurAreaMode(amSA);
        screen->CA->Button(FindB)->click();
        ASSERT_EQ(screen->grd->RecordCount(), 1);
        EXPECT_EQ(screen->grd->GetCellOfTextArray(screen->grd->FindCi("DUNCDE"), 0).toString(),
                  saved[0]);

        // Nick1B opens the printer settings window as a child of the screen.
        screen->CA->Button(Nick1B)->click();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            auto* settings = screen->findChild<TfPR000W*>();
            return settings && settings->isVisible();
        }));
        // No message box may have appeared during the whole run.
        EXPECT_TRUE(answers.calls().empty()) << answers.calls()[0].text.toStdString();
    }
    removeRows();
    gUserKind.clear();
    gUSERID.clear();
    gCUSCDE.clear();
    gCUSNME.clear();
}

} // namespace
