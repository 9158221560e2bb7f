// The search dates of the shipment inquiries typed as a user types them, in screens opened from
// the menu of the real main window: the screen opens with its find button usable, and dates typed
// and left with Tab are searched by F2, with the button usable again afterwards.

#include "app/LM0002.h"
#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/MainWindowStart.h"
#include "tests/tracking/DeliveryTestRows.h"
#include "tracking/DeliveryListModel.h"
#include "tracking/LI5127.h"
#include "tracking/LI5135.h"
#include "tracking/TrackingScreens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using namespace DeliveryRows;

// Typed over whatever the date edit shows, then left with Tab.
void typeDate(TkcCalEdit* edit, const QString& digits) {
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, digits);
    EXPECT_EQ(edit->Text(), digits);
    QTest::keyClick(edit, Qt::Key_Tab);
}

class TypedDatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        clear();
        addCustomers();
        addShipment(QStringLiteral("ZDQ0001"), kCus, QStringLiteral("20240105"),
                    {{"MEMNME", "김수취"}});
        gUserKind = QStringLiteral("사원");
        registerTrackingScreens();
    }
    void TearDown() override {
        clear();
        gUserKind.clear();
    }
};

TEST_F(TypedDatesTest, TypedDatesAreSearchedByF2AndTheFindButtonStaysUsable) {
    struct Case {
        const char* screenClass;
        // What else the search needs besides the dates.
        std::function<void(TSuperForm*)> narrow;
        // The rows the search listed.
        std::function<int(TSuperForm*)> found;
    };
    const Case cases[] = {
        {"TfLI5135", [](TSuperForm* s) { static_cast<TfLI5135*>(s)->Combodat->setCurrentIndex(1); },
         [](TSuperForm* s) { return static_cast<TfLI5135*>(s)->detail->rowCount(); }},
        {"TfLI5127",
         [](TSuperForm* s) {
             static_cast<TfLI5127*>(s)->MEMNME_SA->setText(QStringLiteral("김수취"));
         },
         [](TSuperForm* s) { return static_cast<TfLI5127*>(s)->grd->RecordCount(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenClass);
        TfLM0002 window;
        showMainWindowWithoutStartup(window);
        ScopedMsgDlgAnswers answers;
        TSuperForm* screen = window.ShowScreen(QString::fromLatin1(c.screenClass));
        ASSERT_NE(screen, nullptr);
        QTRY_VERIFY(!screen->IsOpening());
        QAbstractButton* find = screen->kcNavi->Button(FindB);
        EXPECT_TRUE(find->isEnabled()) << "usable as the screen opens";
        auto* from = screen->findChild<TkcCalEdit*>(QStringLiteral("FRMDAT_SA"));
        auto* to = screen->findChild<TkcCalEdit*>(QStringLiteral("TOODAT_SA"));
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        c.narrow(screen);
        typeDate(from, QStringLiteral("20240101"));
        typeDate(to, QStringLiteral("20240131"));
        EXPECT_TRUE(find->isEnabled()) << "usable after the dates were typed";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QTRY_COMPARE(c.found(screen), 1);
        EXPECT_EQ(answers.texts(), QStringList{});
        EXPECT_TRUE(find->isEnabled()) << "usable after the search";
    }
}

} // namespace
