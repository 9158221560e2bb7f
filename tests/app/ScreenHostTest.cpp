// Screens registered by a library that links only the framework, opened and found through the
// main window as their host; the data module's print forms go the same way.

#include "framework/ScreenHost.h"
#include "app/LM0002.h"
#include "app/RegisterScreens.h"
#include "app/ScreenTabBar.h"
#include "framework/ScreenRegistry.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/app/screens/TestScreens.h"
#include "tests/support/ClientEnvironment.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

class ScreenHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllScreens();
        registerTestScreens();
    }
    TfLM0002 window;
};

} // namespace

TEST_F(ScreenHostTest, AScreenOpensByClassNameAndIsFoundAgainByTheSameRule) {
    ASSERT_EQ(ScreenHost::instance(), &window);
    EXPECT_EQ(window.FindScreen(QStringLiteral("TfZZ0101")), nullptr);

    TSuperForm* first = ScreenHost::instance()->ShowScreen(QStringLiteral("TfZZ0101"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<TfZZ0101*>(first), nullptr);
    EXPECT_EQ(ScreenClassOf(first), QStringLiteral("TfZZ0101"));
    EXPECT_EQ(window.FindScreen(QStringLiteral("TfZZ0101")), first);
    EXPECT_EQ(window.tabCount(), 1);
    EXPECT_EQ(window.PC1->tabText(0), QStringLiteral("시험화면-[ZZ0101]"));

    // Asked again, the host shows the open screen: no second screen, no second tab.
    EXPECT_EQ(ScreenHost::instance()->ShowScreen(QStringLiteral("TfZZ0101")), first);
    EXPECT_EQ(window.tabCount(), 1);
    EXPECT_EQ(window.mdiChildren().size(), 1);

    // A screen opens another by class name alone; a screen without a form name of its own is
    // found by the class it was created under.
    auto* partner = static_cast<TfZZ0101*>(first)->OpenPartner();
    ASSERT_NE(partner, nullptr);
    EXPECT_TRUE(partner->objectName().isEmpty());
    EXPECT_EQ(window.FindScreen(QStringLiteral("TfZZ0102")), partner);
    EXPECT_EQ(window.mdiArea->activeSubWindow()->widget(), partner);
    EXPECT_EQ(window.tabCount(), 2);

    // Back to the first: its tab is selected again.
    EXPECT_EQ(window.ShowScreen(QStringLiteral("TfZZ0101")), first);
    EXPECT_EQ(window.PC1->currentIndex(), 0);
    EXPECT_EQ(window.mdiArea->activeSubWindow()->widget(), first);
}

TEST_F(ScreenHostTest, AnUnregisteredClassOpensNothingAndSaysSo) {
    ScopedMsgDlgAnswers answers;
    EXPECT_EQ(window.ShowScreen(QStringLiteral("TfNOPE01")), nullptr);
    EXPECT_EQ(window.FindScreen(QStringLiteral("TfNOPE01")), nullptr);
    EXPECT_TRUE(window.mdiChildren().isEmpty());
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].kind, mkInformation);
}

TEST_F(ScreenHostTest, ThePrintFormOfTheDataModuleIsCreatedOnceAndShownAgain) {
    ASSERT_TRUE(TfKDM::PrintFormOpener) << "the program start hands the host to the data module";
    EXPECT_EQ(fKDM->gm_PrintForm_Show(QStringLiteral("TfZZ0103")), QString());
    QWidget* form = window.ShowPrintForm(QStringLiteral("TfZZ0103"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(window.mdiChildren().isEmpty()) << "print forms stand outside the tabs";
    EXPECT_EQ(window.tabCount(), 0);

    form->hide();
    EXPECT_EQ(fKDM->gm_PrintForm_Show(QStringLiteral("TfZZ0103")), QString());
    EXPECT_TRUE(form->isVisible()) << "the form already made is shown again";

    // An open screen of the class is shown instead of a new form.
    TSuperForm* screen = window.ShowScreen(QStringLiteral("TfZZ0101"));
    EXPECT_EQ(window.ShowPrintForm(QStringLiteral("TfZZ0101")), screen);

    EXPECT_EQ(window.ShowPrintForm(QStringLiteral("TfNOPE01")), nullptr);
    EXPECT_EQ(fKDM->gm_PrintForm_Show(QStringLiteral("TfNOPE01")), QString());
}
