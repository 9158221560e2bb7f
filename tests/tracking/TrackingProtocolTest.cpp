// The one tracking screen that every caller shares, through the main window: two callers and
// the quick search reuse it, its tab is found by its hint and made again once closed, and a
// screen opened for a caller goes with that caller.

#include "app/LM0002.h"
#include "app/ScreenTabBar.h"
#include "framework/ScreenRegistry.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/tracking/TrackingTestSupport.h"
#include "tracking/TrackingScreens.h"

#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

const QString kCus = QStringLiteral("ZTC0061");

// A screen that shows shipments and opens the tracking screen for one of them.
class ShipmentList : public TSuperForm {
public:
    explicit ShipmentList(QWidget* owner) : TSuperForm(owner) {
        setObjectName(QStringLiteral("fZZ0061"));
        Tag = 1;
    }
};

class TrackingProtocolTest : public TrackingScreenTest {
protected:
    void SetUp() override {
        TrackingScreenTest::SetUp();
        registerTrackingScreens();
        ScreenRegistry::registerScreen<ShipmentList>(QStringLiteral("TfZZ0061"));
        TrackingRows::addCustomer(kCus, QStringLiteral("ZTA0061"));
        for (const char* n : {"ZTR0061", "ZTR0062", "ZTR0063"})
            TrackingRows::addWaybill(QString::fromLatin1(n), kCus, QStringLiteral("20261201"));
        window = std::make_unique<TfLM0002>();
    }
    void TearDown() override {
        window.reset();
        ScreenRegistry::unregisterClass(QStringLiteral("TfZZ0061"));
        TrackingScreenTest::TearDown();
    }
    int trackingTab() const {
        for (int i = 0; i < window->tabCount(); ++i)
            if (window->tabHint(i) == QStringLiteral("TfLI5126")) return i;
        return -1;
    }
    int trackingScreens() const { return int(window->findChildren<TfLI5126*>().size()); }

    std::unique_ptr<TfLM0002> window;
};

} // namespace

TEST_F(TrackingProtocolTest, CallersAndTheQuickSearchShareOneScreen) {
    ScopedMsgDlgAnswers answers;
    ScreenHost* host = ScreenHost::instance();
    ASSERT_EQ(host, window.get());
    TSuperForm* list = host->ShowScreen(QStringLiteral("TfZZ0061"));
    ASSERT_NE(list, nullptr);

    TSuperForm* first = host->ShowTrackingScreen(QStringLiteral("ZTR0061"), list);
    auto* screen = qobject_cast<TfLI5126*>(first);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RecordEdit(QStringLiteral("DUNCDE"))->text(), QStringLiteral("ZTR0061"));
    EXPECT_EQ(window->tabCount(), 2);
    EXPECT_EQ(window->PC1->currentIndex(), trackingTab());
    EXPECT_EQ(window->PC1->tabText(trackingTab()), QStringLiteral("배송추적조회"));
    EXPECT_EQ(window->mdiArea->activeSubWindow()->widget(), screen);
    EXPECT_TRUE(window->mdiArea->activeSubWindow()->isMaximized());

    // A second caller, with another screen's tab active: the same screen and its tab.
    auto* other = new ShipmentList(nullptr);
    window->PC1->setCurrentIndex(0);
    EXPECT_EQ(host->ShowTrackingScreen(QStringLiteral("ZTR0062"), other), screen);
    EXPECT_EQ(screen->DUNCDE_SA->text(), QStringLiteral("ZTR0062"));
    EXPECT_EQ(screen->RecordEdit(QStringLiteral("DUNCDE"))->text(), QStringLiteral("ZTR0062"));
    EXPECT_EQ(window->PC1->currentIndex(), trackingTab());
    EXPECT_EQ(window->tabCount(), 2);
    delete other;

    // The quick search too.
    window->EdtDuncde->setEditText(QStringLiteral("ZTR0063"));
    window->cxButton1->click();
    EXPECT_EQ(trackingScreens(), 1);
    EXPECT_EQ(screen->RecordEdit(QStringLiteral("DUNCDE"))->text(), QStringLiteral("ZTR0063"));
    EXPECT_EQ(window->tabCount(), 2);
    EXPECT_EQ(window->EdtDuncde->findText(QStringLiteral("ZTR0063")) >= 0, true)
        << "the screen lists what it showed";
    EXPECT_EQ(todaysFile(), QStringList({"ZTR0063", "ZTR0062", "ZTR0061"}));
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(TrackingProtocolTest, AClosedTabIsMadeAgainAndTheScreenGoesWithItsCaller) {
    ScopedMsgDlgAnswers answers;
    ScreenHost* host = ScreenHost::instance();
    TSuperForm* list = host->ShowScreen(QStringLiteral("TfZZ0061"));
    const QPointer<TSuperForm> screen = host->ShowTrackingScreen(QStringLiteral("ZTR0061"), list);
    ASSERT_TRUE(screen);

    // Its tab closed: the screen goes; the next caller gets a new tab and screen.
    ASSERT_TRUE(window->closeTab(trackingTab()));
    QTRY_VERIFY(!screen);
    EXPECT_EQ(trackingTab(), -1);
    const QPointer<TSuperForm> again = host->ShowTrackingScreen(QStringLiteral("ZTR0062"), list);
    ASSERT_TRUE(again);
    EXPECT_GE(trackingTab(), 0);
    EXPECT_EQ(window->PC1->currentIndex(), trackingTab());
    EXPECT_EQ(trackingScreens(), 1);

    // The caller closes: the screen it opened goes with it, and so does the tab.
    window->closeTab(0);
    QTRY_VERIFY(!again);
    QTRY_COMPARE(trackingTab(), -1);

    // Opened by the quick search, it belongs to the main window.
    window->EdtDuncde->setEditText(QStringLiteral("ZTR0063"));
    window->cxButton1->click();
    ASSERT_EQ(trackingScreens(), 1);
    EXPECT_EQ(window->findChild<TfLI5126*>()->windowTitle(),
              QStringLiteral("배송추적조회-ZTR0063"));
    EXPECT_TRUE(answers.calls().empty());
}
