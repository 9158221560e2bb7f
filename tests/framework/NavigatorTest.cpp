/*
 * Exercises the navigator button bar. The tests cover its default buttons, captions and size, and
 * how a state mode decides which buttons are enabled. They also cover how the visible buttons size
 * the bar and are placed for button kinds 1 and 2, and pictures loaded from a resource folder
 * under the home directory. Presses are checked for reaching either the owning screen's wf_*_CA
 * action or the BeforeAction and OnClick hooks. Each test points gHomeDir at an empty temporary
 * directory, and RecordingForm logs each action it runs by name.
 */
#include "framework/Navigator.h"

#include "framework/SuperForm.h"
#include "platform/RemoteConnection.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The QApplication comes from the environment SuperFormTest.cpp adds to this program.

const TNickNameSet kAllButtons = TNickNameSet::all();

// A screen that only notes which of its actions ran.
class RecordingForm : public TSuperForm {
public:
    // Holds action names in the order they ran. Tests clear it before each press.
    std::vector<QString> calls;

    void wf_Find_CA() override { calls.push_back(QStringLiteral("Find")); }
    void wf_New_CA() override { calls.push_back(QStringLiteral("New")); }
    void wf_Save_CA() override { calls.push_back(QStringLiteral("Save")); }
    void wf_Cancel_CA() override { calls.push_back(QStringLiteral("Cancel")); }
    void wf_Delete_CA() override { calls.push_back(QStringLiteral("Delete")); }
    void wf_Close_CA() override { calls.push_back(QStringLiteral("Close")); }
    void wf_Print_CA() override { calls.push_back(QStringLiteral("Print")); }
    void wf_Help_CA() override { calls.push_back(QStringLiteral("Help")); }
    void wf_Nick1_CA() override { calls.push_back(QStringLiteral("Nick1")); }
    void wf_Nick2_CA() override { calls.push_back(QStringLiteral("Nick2")); }
    void wf_Nick3_CA() override { calls.push_back(QStringLiteral("Nick3")); }
};

class NavigatorTest : public ::testing::Test {
protected:
    // With gHomeDir on an empty temporary directory, no picture is found unless a test writes one.
    // TearDown clears it so later code never reads a directory that has been deleted.
    void SetUp() override { gHomeDir = home.path(); }
    void TearDown() override { gHomeDir.clear(); }

    QTemporaryDir home; // no pictures unless a test puts some there
};

// Seven of the eleven buttons start visible, and every button starts enabled. The bar opens in
// browse mode for the SA area at 750×40.
TEST_F(NavigatorTest, NewBarShowsSevenButtonsWithKoreanCaptions) {
    TkcNavigator bar;
    struct Row {
        TNickName button;
        const char16_t* caption;
        bool visible;
    };
    const Row rows[] = {
        {FindB, u"조회(F2)", true},    {NewB, u"추가(F3)", true},     {SaveB, u"저장(F4)", true},
        {CancelB, u"취소(Esc)", true}, {DeleteB, u"삭제(F5)", true},  {PrintB, u"인쇄(&P)", false},
        {Nick1B, u"Nick1", false},     {Nick2B, u"Nick2", false},     {Nick3B, u"Nick3", false},
        {CloseB, u"닫기(F9)", true},   {HelpB, u"도움말(F10)", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        EXPECT_EQ(bar.BtnCaption(row.button), QString::fromUtf16(row.caption));
        EXPECT_EQ(bar.Button(row.button)->isVisibleTo(&bar), row.visible);
        EXPECT_TRUE(bar.Button(row.button)->isEnabled());
    }
    EXPECT_EQ(bar.VisibleButtons().raw(), 1567);
    EXPECT_EQ(bar.GetCurStateMode(), smBrowse);
    EXPECT_EQ(bar.GetCurAreaMode(), amSA);
    EXPECT_EQ(bar.size(), QSize(750, 40));
}

TEST_F(NavigatorTest, StateModeEnablesTheButtonsOfThatState) {
    struct Row {
        const char* name;
        TEnableSet before;
        TStateMode mode;
        TEnableSet after;
    };
    // Browse enables these buttons, and edit and insert enable Save and Cancel. Buttons in neither
    // set (Nick1 to Nick3 and Help) keep their state. Trace "browse from all": everything except
    // Save and Cancel. A mode outside the known ones changes no button but is still reported back.
    const TEnableSet browse{FindB, NewB, DeleteB, PrintB, CloseB};
    const TEnableSet edit{SaveB, CancelB};
    const Row rows[] = {
        {"browse from none", {}, smBrowse, browse},
        {"browse from all", kAllButtons, smBrowse, kAllButtons - edit},
        {"edit from all", kAllButtons, smEdit, edit | TEnableSet{Nick1B, Nick2B, Nick3B, HelpB}},
        {"insert from none", {}, smInsert, edit},
        {"edit keeps extras and help",
         {FindB, Nick2B, HelpB},
         smEdit,
         {SaveB, CancelB, Nick2B, HelpB}},
        {"browse keeps extras", {SaveB, Nick1B}, smBrowse, browse | TEnableSet{Nick1B}},
        {"unknown state", {FindB, SaveB}, ToEnum<TStateMode>(7), {FindB, SaveB}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TkcNavigator bar;
        bar.SetVisibleButtons(kAllButtons);
        bar.EnableButton(row.before);
        bar.SetCurStateMode(row.mode);
        EXPECT_EQ(bar.GetEnableSet(), row.after);
        EXPECT_EQ(bar.GetCurStateMode(), row.mode);
        // Every button widget is compared with the set, so GetEnableSet cannot disagree with what
        // the user sees.
        for (int i = 0; i < TkcNavigator::kButtonCount; ++i)
            EXPECT_EQ(bar.Button(ToEnum<TNickName>(i))->isEnabled(),
                      row.after.contains(ToEnum<TNickName>(i)))
                << "button " << i;
    }
}

TEST_F(NavigatorTest, EditAndBackToBrowseOnTheDefaultBar) {
    TkcNavigator bar;
    // Edit turns off only the visible browse buttons. Print is hidden by default, so it stays on,
    // as in the expected set.
    bar.SetCurStateMode(smEdit);
    // Hidden buttons keep the state they had.
    EXPECT_EQ(bar.GetEnableSet(),
              (TEnableSet{SaveB, CancelB, PrintB, Nick1B, Nick2B, Nick3B, HelpB}));
    bar.SetCurStateMode(smBrowse);
    EXPECT_EQ(bar.GetEnableSet(), (kAllButtons - TEnableSet{SaveB, CancelB}));
}

TEST_F(NavigatorTest, EnableButtonLeavesHiddenButtonsAsTheyWere) {
    TkcNavigator bar;
    bar.EnableButton({}); // every visible button off, help among them
    bar.SetVisibleButtons({FindB, CloseB});
    // Help was switched off while visible and is hidden now. Whatever this set holds, Help keeps
    // that off state.
    bar.EnableButton(TEnableSet(1537));
    EXPECT_TRUE(bar.Button(FindB)->isEnabled());
    EXPECT_TRUE(bar.Button(CloseB)->isEnabled());
    EXPECT_FALSE(bar.Button(HelpB)->isEnabled());
    // Buttons hidden from the start were never touched; the enabled set includes them.
    EXPECT_EQ(bar.GetEnableSet(), (TEnableSet{FindB, CloseB, PrintB, Nick1B, Nick2B, Nick3B}));
}

TEST_F(NavigatorTest, VisibleButtonsSizeTheBarAndPlaceTheButtons) {
    struct Row {
        const char* name;
        TButtonSet visible;
        int disType;
        int barWidth; // 0: leave the width VisibleButtons gave
        int expectedBarWidth;
        std::vector<QRect> buttons; // the visible ones, in bar order
    };
    // With no resize, VisibleButtons makes three buttons 304 wide for both kinds. Kind 2 puts
    // 2-pixel gaps between its buttons. Resizing to 305 widens only the middle button by one, and
    // 310 widens each by one. A request for 10 with two buttons is raised to 40, 20 per button,
    // while the buttons stay 100 wide.
    const Row rows[] = {
        {"speed buttons side by side",
         TButtonSet(1537),
         1,
         0,
         304,
         {{0, 0, 100, 40}, {100, 0, 100, 40}, {200, 0, 100, 40}}},
        {"round buttons with gaps",
         TButtonSet(1537),
         2,
         0,
         304,
         {{0, 0, 100, 40}, {102, 0, 100, 40}, {204, 0, 100, 40}}},
        {"one spare pixel goes to the middle",
         TButtonSet(1537),
         1,
         305,
         305,
         {{0, 0, 100, 40}, {100, 0, 101, 40}, {201, 0, 100, 40}}},
        {"a pixel for every button",
         TButtonSet(1537),
         1,
         310,
         310,
         {{0, 0, 101, 40}, {101, 0, 101, 40}, {202, 0, 101, 40}}},
        {"never narrower than 20 a button",
         {FindB, NewB},
         1,
         10,
         40,
         {{0, 0, 100, 40}, {100, 0, 100, 40}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget host; // a shown bar lays out as it is resized
        // The bar belongs to host, so it is deleted with it; the reference only saves writing the
        // pointer.
        TkcNavigator& bar = *new TkcNavigator(&host);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        bar.SetDisType(row.disType);
        bar.SetVisibleButtons(row.visible);
        if (row.barWidth != 0) bar.resize(row.barWidth, bar.height());
        EXPECT_EQ(bar.width(), row.expectedBarWidth);
        std::vector<QRect> placed;
        for (int i = 0; i < TkcNavigator::kButtonCount; ++i) {
            const QAbstractButton* button = bar.Button(ToEnum<TNickName>(i));
            if (row.visible.contains(ToEnum<TNickName>(i))) {
                placed.push_back(button->geometry());
            } else if (row.barWidth == 0) {
                // Hidden buttons are parked one pixel past the right edge. This is checked only
                // where the bar was not resized afterwards.
                EXPECT_EQ(button->x(), bar.width() + 1) << "hidden button " << i;
            }
        }
        EXPECT_EQ(placed, row.buttons);
    }
}

TEST_F(NavigatorTest, CaptionModeSetsEveryCaption) {
    TkcNavigator bar;
    bar.SetBtnCaption(Nick1B, QStringLiteral("선택(F6)"));
    EXPECT_EQ(bar.BtnCaption(Nick1B), QStringLiteral("선택(F6)"));

    // Switching the caption mode rewrites every caption, custom ones included: Nick1's "선택(F6)"
    // becomes "Nick1" again.
    bar.SetCurButtonCaptionMode(bmEnglish);
    const char* english[] = {"Find(F2)",   "New(F3)",   "Save(F4)", "Cancel(Esc)",
                             "Delete(F5)", "Print(&P)", "Nick1",    "Nick2",
                             "Nick3",      "Close(F9)", "Help(F10)"};
    for (int i = 0; i < TkcNavigator::kButtonCount; ++i)
        EXPECT_EQ(bar.BtnCaption(ToEnum<TNickName>(i)), QString::fromLatin1(english[i]));

    bar.SetCurButtonCaptionMode(bmKorea);
    EXPECT_EQ(bar.BtnCaption(FindB), QStringLiteral("조회(F2)"));
    EXPECT_EQ(bar.BtnCaption(Nick1B), QStringLiteral("Nick1"));
}

TEST_F(NavigatorTest, ButtonKindTwoMakesRoundButtonsAndRefusesOtherKinds) {
    TkcNavigator bar;
    bar.SetCurButtonCaptionMode(bmEnglish);
    bar.SetFirstBtnColor(QColor(0x10, 0x20, 0x30));
    bar.SetEndBtnColor(QColor(0x40, 0x50, 0x60));
    bar.SetCurStateMode(smEdit);

    // Kind 2 rebuilds the buttons as TMavButton with the bar's two colours. The new buttons get
    // Korean captions despite the English mode and apply the edit state again (Find off, Save on).
    bar.SetDisType(2);
    ASSERT_EQ(bar.DisType(), 2);
    auto* find = qobject_cast<TMavButton*>(bar.Button(FindB));
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->BeginColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(find->EndColor(), QColor(0x40, 0x50, 0x60));
    // New buttons come in Korean whatever the mode, and take the current state again.
    EXPECT_EQ(bar.BtnCaption(FindB), QStringLiteral("조회(F2)"));
    EXPECT_FALSE(bar.Button(FindB)->isEnabled());
    EXPECT_TRUE(bar.Button(SaveB)->isEnabled());

    ScopedMsgDlgAnswers answers;
    // An unknown kind brings one plain message. The kind stays 2 and the same button objects are
    // kept.
    bar.SetDisType(3);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("유효한 값이 아닙니다"));
    EXPECT_TRUE(answers.calls()[0].plain);
    EXPECT_EQ(bar.DisType(), 2);
    EXPECT_EQ(bar.Button(FindB), find);

    // A round degree above 10 reads back as 3, 10 is kept, and a horizontal gradient request reads
    // back as vertical.
    find->SetRoundDegree(11);
    EXPECT_EQ(find->RoundDegree(), 3);
    find->SetRoundDegree(10);
    EXPECT_EQ(find->RoundDegree(), 10);
    find->SetGradType(gtHorz);
    EXPECT_EQ(find->GradType(), gtVert);
}

TEST_F(NavigatorTest, PicturesComeFromTheResourceFolderWhenPresent) {
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("_Res")));
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    picture.setPixel(8, 8, qRgb(0, 0, 0));
    // Pictures are looked up by button name plus "_New.bmp" in "_Res" under the home directory.
    // Only Find and Close get files here.
    for (const char* file : {"FindB_New.bmp", "CloseB_New.bmp"})
        ASSERT_TRUE(picture.save(home.filePath(QStringLiteral("_Res/") + QLatin1String(file))));

    TkcNavigator bar;
    for (int i = 0; i < TkcNavigator::kButtonCount; ++i) {
        const TNickName button = ToEnum<TNickName>(i);
        const auto* speed = qobject_cast<const QToolButton*>(bar.Button(button));
        ASSERT_NE(speed, nullptr);
        // Only the buttons with a file get an icon, and every button keeps its caption text.
        EXPECT_EQ(!speed->icon().isNull(), button == FindB || button == CloseB) << "button " << i;
        EXPECT_FALSE(speed->text().isEmpty());
    }

    bar.SetDisType(2);
    // After rebuilding as kind 2, Find carries its picture as a Bitmap and New, without a file,
    // has none.
    EXPECT_FALSE(qobject_cast<TMavButton*>(bar.Button(FindB))->Bitmap().isNull());
    EXPECT_TRUE(qobject_cast<TMavButton*>(bar.Button(NewB))->Bitmap().isNull());
}

TEST_F(NavigatorTest, APressRunsTheMatchingActionOfItsScreen) {
    struct Row {
        TNickName button;
        const char* action;
    };
    const Row rows[] = {
        {FindB, "Find"},     {NewB, "New"},     {SaveB, "Save"},   {CancelB, "Cancel"},
        {DeleteB, "Delete"}, {PrintB, "Print"}, {Nick1B, "Nick1"}, {Nick2B, "Nick2"},
        {Nick3B, "Nick3"},   {CloseB, "Close"}, {HelpB, "Help"},
    };
    // Both button kinds must route a press the same way. Setting kcNavi makes this bar the
    // screen's navigator, which is how a press finds the screen's action.
    for (int kind : {1, 2}) {
        RecordingForm form;
        auto* bar = new TkcNavigator(&form);
        form.kcNavi = bar;
        bar->SetDisType(kind);
        bar->SetVisibleButtons(kAllButtons);
        bar->EnableButton(kAllButtons);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (const Row& row : rows) {
            SCOPED_TRACE(row.action);
            form.calls.clear();
            QTest::mouseClick(bar->Button(row.button), Qt::LeftButton);
            EXPECT_EQ(form.calls, std::vector<QString>{QString::fromLatin1(row.action)});
        }
        // A disabled button does nothing.
        form.calls.clear();
        // Edit mode disables Find, so its click must not reach wf_Find_CA.
        bar->SetCurStateMode(smEdit);
        QTest::mouseClick(bar->Button(FindB), Qt::LeftButton);
        EXPECT_TRUE(form.calls.empty());
    }
}

TEST_F(NavigatorTest, OnClickTakesThePressAfterBeforeAction) {
    RecordingForm form;
    auto* bar = new TkcNavigator(&form);
    form.kcNavi = bar;
    std::vector<QString> events;
    // Once hooks are set, a press runs BeforeAction and then OnClick, both with the bar as sender,
    // and the screen's own action does not run. Ord(SaveB) is 2, its place in the button order.
    bar->BeforeAction = [&](QObject* sender, TNickName button) {
        EXPECT_EQ(sender, bar);
        events.push_back(QStringLiteral("before %1").arg(Ord(button)));
    };
    bar->OnClick = [&](QObject* sender, TNickName button) {
        EXPECT_EQ(sender, bar);
        events.push_back(QStringLiteral("click %1").arg(Ord(button)));
    };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(bar->Button(SaveB), Qt::LeftButton);
    EXPECT_EQ(events,
              (std::vector<QString>{QStringLiteral("before 2"), QStringLiteral("click 2")}));
    EXPECT_TRUE(form.calls.empty());
}

TEST_F(NavigatorTest, InitWantsAnOpenConnection) {
    // Never connected: the address leads nowhere, and nothing here opens it.
    RemoteConnection closed;
    closed.setServerUri(QStringLiteral("http://127.0.0.1:9/Velmorant/Server1"));
    struct Case {
        const char* name;
        RemoteConnection* db;
        QString message;
    };
    const Case cases[] = {
        {"no connection", nullptr, QStringLiteral("Datasource가 Nil입니다.")},
        {"a connection that is not open", &closed, QStringLiteral("Connection Error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TkcNavigator bar;
        ScopedMsgDlgAnswers answers;
        // Init refuses both a null source and one that is not connected. Each time it shows one
        // plain OK message captioned with the application name, and it does not try to connect.
        EXPECT_FALSE(bar.Init(c.db));
        ASSERT_EQ(answers.calls().size(), 1u);
        const MsgDlgCall& call = answers.calls().front();
        EXPECT_EQ(call.text, c.message);
        // The platform's plain message, captioned with the application's title.
        EXPECT_TRUE(call.plain);
        EXPECT_EQ(call.caption, QApplication::applicationName());
        EXPECT_EQ(call.buttons, TMessageButtons(mbOK));
        // Refused or not, the bar keeps what it was given, and is left as it was otherwise.
        EXPECT_EQ(bar.DataSource(), c.db);
        EXPECT_FALSE(closed.isConnected());
        EXPECT_EQ(bar.GetCurStateMode(), smBrowse);
    }
}

} // namespace
