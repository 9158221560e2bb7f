// The open-screen tool bar: buttons, scrolling, removal, the close zone and the base form's calls.

#include "framework/ControlToolBar.h"
#include "framework/SuperForm.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/QtAppEnvironment.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

class Screen : public TSuperForm {
public:
    explicit Screen(const QString& caption) {
        setWindowTitle(caption);
        Tag = 1; // closes without asking
    }
};

class ControlToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.setObjectName(QStringLiteral("fLM0002"));
        host.resize(800, 100);
        bar = new TControlToolBar(&host);
        bar->setObjectName(QStringLiteral("fConBar"));
        bar->resize(barWidth, 25);
        lv = new QTreeWidget(&host);
        lv->setObjectName(QStringLiteral("LV"));
        browser = new QAction(&host);
        browser->setObjectName(QStringLiteral("mi_Browser"));
        browser->setCheckable(true);
        host.show();
        gMainForm = &host;
    }
    void TearDown() override {
        screens.clear();
        gMainForm = nullptr;
    }
    Screen* addScreen(const QString& caption, int buttonWidth = 0) {
        screens.push_back(std::make_unique<Screen>(caption));
        bar->wf_MenuButton_Create(screens.back().get(), 1);
        if (buttonWidth > 0) bar->FControlCaptionList.last()->resize(buttonWidth, 15);
        return screens.back().get();
    }
    std::vector<bool> visibility() const {
        std::vector<bool> out;
        for (const TControlButton* b : bar->FControlCaptionList)
            out.push_back(!b->isHidden());
        return out;
    }
    std::vector<int> tags() const {
        std::vector<int> out;
        for (const TControlButton* b : bar->FControlCaptionList)
            out.push_back(b->Tag);
        return out;
    }

    int barWidth = 300;
    QWidget host;
    TControlToolBar* bar = nullptr;
    QTreeWidget* lv = nullptr;
    QAction* browser = nullptr;
    std::vector<std::unique_ptr<Screen>> screens;
};

} // namespace

TEST_F(ControlToolBarTest, StartsEmpty) {
    EXPECT_EQ(bar->height(), 25);
    EXPECT_EQ(bar->GradientMicColor(), clWhite);
    EXPECT_FALSE(bar->TabFillGradient());
    EXPECT_EQ(bar->CurGradientStyle(), gsVertical);
    EXPECT_EQ(bar->fControlTag, 0);
    EXPECT_EQ(bar->fLeftButton->text(), QStringLiteral("◀"));
    EXPECT_EQ(bar->fRightButton->text(), QStringLiteral("▶"));
    EXPECT_FALSE(bar->fLeftButton->isEnabled());
    EXPECT_FALSE(bar->fRightButton->isEnabled());
    EXPECT_EQ(bar->fLeftButton->geometry(), QRect(2, 4, 16, 17));
    EXPECT_EQ(bar->fRightButton->geometry(), QRect(barWidth - 18, 4, 16, 17));
}

TEST_F(ControlToolBarTest, ButtonTextIsTheCaptionUpToItsDash) {
    struct Case {
        QString caption;
        QString text;
    };
    for (const Case& c :
         {Case{QStringLiteral("사원 등록-[LE5010]"), QStringLiteral("사원 등록")},
          Case{QStringLiteral("무제"), QString()},
          Case{QStringLiteral("배송추적조회-A-B"), QStringLiteral("배송추적조회")}}) {
        addScreen(c.caption);
        const TControlButton* b = bar->FControlCaptionList.last();
        EXPECT_EQ(b->text(), c.text);
        EXPECT_EQ(b->FMdiFormCaption, c.caption);
        EXPECT_TRUE(b->isChecked());
        EXPECT_EQ(b->Tag, bar->FControlCaptionList.size());
        EXPECT_EQ(bar->fControlTag, bar->FControlCaptionList.size());
    }
    EXPECT_EQ(tags(), std::vector<int>({1, 2, 3}));
}

TEST_F(ControlToolBarTest, ScrollsButtonsThatDoNotFit) {
    for (const char* c : {"가-[A]", "나-[B]", "다-[C]"})
        addScreen(QString::fromUtf8(c), 100);
    struct Step {
        const char* what;
        int direction;
        std::vector<bool> shown;
        bool left;
        bool right;
    };
    const std::vector<Step> steps = {
        {"from the first", 0, {true, true, false}, false, true},
        {"right arrow", +1, {false, true, true}, true, false},
        {"right again: nothing", +1, {false, true, true}, true, false},
        {"left arrow", -1, {true, true, false}, false, true},
        {"left again: nothing", -1, {true, true, false}, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.direction == 0)
            bar->wf_SpeedButton_Click(nullptr);
        else
            bar->wf_SpeedButton_Click(s.direction < 0 ? bar->fLeftButton : bar->fRightButton);
        EXPECT_EQ(visibility(), s.shown);
        EXPECT_EQ(bar->fLeftButton->isEnabled(), s.left);
        EXPECT_EQ(bar->fRightButton->isEnabled(), s.right);
    }
    EXPECT_EQ(bar->FControlCaptionList[0]->x(), 18);
    EXPECT_EQ(bar->FControlCaptionList[1]->x(), 118);
}

TEST_F(ControlToolBarTest, RemovingAButtonClicksItsNeighbour) {
    struct Case {
        const char* what;
        int count;
        int removed;
        int clickedTag; // 0: nothing clicked
    };
    const std::vector<Case> cases = {
        {"the only one", 1, 0, 0},    {"one of two", 2, 1, 0},    {"first of three", 3, 0, 1},
        {"middle of three", 3, 1, 1}, {"last of three", 3, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (!bar->FControlCaptionList.isEmpty())
            bar->wf_ActiveFrmDelete(bar->FControlCaptionList.first()->FMdiFormCaption);
        screens.clear();
        for (int i = 0; i < c.count; ++i)
            addScreen(QStringLiteral("화면%1-[X%1]").arg(i));
        bar->fControlTag = 99;
        browser->setChecked(false);
        lv->show();
        ASSERT_TRUE(QMetaObject::invokeMethod(bar, "wf_ActiveFrmDelete",
                                              Q_ARG(QString, screens[c.removed]->windowTitle())));
        EXPECT_EQ(bar->FControlCaptionList.size(), c.count - 1);
        std::vector<int> expectedTags;
        for (int i = 1; i < c.count; ++i)
            expectedTags.push_back(i);
        EXPECT_EQ(tags(), expectedTags);
        EXPECT_EQ(bar->fControlTag, c.clickedTag == 0 ? 99 : c.clickedTag);
        EXPECT_EQ(lv->isVisible(), c.clickedTag == 0) << "a click hides the list view";
        if (c.count == 1) {
            EXPECT_FALSE(bar->fLeftButton->isEnabled());
            EXPECT_FALSE(bar->fRightButton->isEnabled());
            EXPECT_TRUE(browser->isChecked());
        }
    }
}

TEST_F(ControlToolBarTest, CloseZoneClosesOnlyWhenReleasedInside) {
    Screen* first = addScreen(QStringLiteral("가-[A]"));
    addScreen(QStringLiteral("나-[B]"));
    TControlButton* b = bar->FControlCaptionList.first();
    b->resize(100, 15);
    b->show();
    first->show();

    // Released outside the zone: nothing closes.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(90, 5));
    EXPECT_TRUE(b->fCloseClick);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(50, 5));
    EXPECT_FALSE(b->fCloseClick);
    EXPECT_EQ(bar->FControlCaptionList.size(), 2);
    EXPECT_TRUE(first->isVisible());

    // Pressed outside, released inside: nothing either.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(50, 5));
    EXPECT_FALSE(b->fCloseClick);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(90, 5));
    EXPECT_EQ(bar->FControlCaptionList.size(), 2);

    // In and out inside the zone: the button goes and its screen closes.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(90, 5));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(97, 5));
    EXPECT_EQ(bar->FControlCaptionList.size(), 1);
    EXPECT_FALSE(first->isVisible());
}

TEST_F(ControlToolBarTest, BaseFormFindsTheBarByName) {
    Screen* first = addScreen(QStringLiteral("가-[A]"));
    addScreen(QStringLiteral("나-[B]"));
    ASSERT_TRUE(QMetaObject::invokeMethod(bar, "wf_ActiveButtonChange",
                                          Q_ARG(QString, first->windowTitle())));
    EXPECT_TRUE(bar->FControlCaptionList.first()->isChecked());
    EXPECT_FALSE(bar->FControlCaptionList.last()->isChecked()) << "one pressed button";

    // A closing screen takes its button with it.
    first->show();
    first->close();
    ASSERT_EQ(bar->FControlCaptionList.size(), 1);
    EXPECT_EQ(bar->FControlCaptionList.first()->FMdiFormCaption, QStringLiteral("나-[B]"));
}

TEST_F(ControlToolBarTest, DeleteItemClosesTheScreen) {
    Screen* first = addScreen(QStringLiteral("가-[A]"));
    first->show();
    TControlButton* b = bar->FControlCaptionList.first();
    ASSERT_EQ(b->fPopUpMenu->actions().size(), 1);
    EXPECT_EQ(b->fPopUpMenu->actions().first()->text(), QStringLiteral("삭 제&"));
    b->fPopUpMenu->actions().first()->trigger();
    EXPECT_TRUE(bar->FControlCaptionList.isEmpty());
    EXPECT_FALSE(first->isVisible());
}
