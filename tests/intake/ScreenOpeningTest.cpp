// The intake screens a staff user opens from the menu, framed by the real main window: nothing is
// said while they open (the focus the window moves through them meanwhile is no one leaving a
// field), and the customer check still speaks once the user leaves the code empty.

#include "app/LM0002.h"
#include "framework/SuperForm.h"
#include "framework/edits/KcEdits.h"
#include "intake/IntakeScreens.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/MainWindowStart.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

TEST(IntakeScreenOpening, AStaffUserSeesNoMessageUntilLeavingTheCustomerEmpty) {
    registerIntakeScreens();
    gUserKind = QStringLiteral("사원");
    gCUSCDE.clear();
    for (const char* screenClass : {"TfLB5101", "TfLE1118", "TfLE1120"}) {
        SCOPED_TRACE(screenClass);
        TfLM0002 window;
        showMainWindowWithoutStartup(window);
        ScopedMsgDlgAnswers answers;
        TSuperForm* screen = window.ShowScreen(QString::fromLatin1(screenClass));
        ASSERT_NE(screen, nullptr);
        auto* code = screen->findChild<TkcPopEdit*>(QStringLiteral("CUSCDE_SA"));
        ASSERT_NE(code, nullptr);
        QTRY_VERIFY(!screen->IsOpening());
        EXPECT_EQ(answers.texts(), QStringList{});
        ASSERT_EQ(QApplication::focusWidget(), code) << "the screen puts the user on the code";

        QTest::keyClick(code, Qt::Key_Tab);
        QTRY_COMPARE(answers.texts(),
                     QStringList{QStringLiteral("거래처 코드를 입력하여 주세요.")});
    }
    gUserKind.clear();
}

// Another screen taking the focus leaves the first one's field as it is: going there and back is
// no leaving of the empty code, as a switch between windows is not.
TEST(IntakeScreenOpening, SwitchingScreensLeavesNoField) {
    registerIntakeScreens();
    gUserKind = QStringLiteral("사원");
    gCUSCDE.clear();
    TfLM0002 window;
    showMainWindowWithoutStartup(window);
    ScopedMsgDlgAnswers answers;
    TSuperForm* first = window.ShowScreen(QStringLiteral("TfLB5101"));
    ASSERT_NE(first, nullptr);
    QTRY_VERIFY(!first->IsOpening());
    auto* code = first->findChild<TkcPopEdit*>(QStringLiteral("CUSCDE_SA"));
    ASSERT_EQ(QApplication::focusWidget(), code);
    TSuperForm* second = window.ShowScreen(QStringLiteral("TfLE1118"));
    ASSERT_NE(second, nullptr);
    QTRY_VERIFY(!second->IsOpening());
    ASSERT_TRUE(second->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(answers.texts(), QStringList{}) << "going to the second screen";
    ASSERT_EQ(window.ShowScreen(QStringLiteral("TfLB5101")), first);
    code->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), code);
    EXPECT_EQ(answers.texts(), QStringList{});

    QTest::keyClick(code, Qt::Key_Tab);
    QTRY_COMPARE(answers.texts(), QStringList{QStringLiteral("거래처 코드를 입력하여 주세요.")});
    gUserKind.clear();
}

} // namespace
