// The main window's menu tree, own menu, screen opening and tabs, against the demo menu.

#include "app/LM0002.h"
#include "app/MenuTree.h"
#include "app/ScreenTabBar.h"
#include "framework/ScreenRegistry.h"
#include "framework/SuperForm.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// A screen made for the tests: Tag 0, so closing it asks the closing question.
class TfZZ0001 : public TSuperForm {
public:
    explicit TfZZ0001(QWidget* owner) : TSuperForm(owner) {
        setObjectName(QStringLiteral("fZZ0001"));
        setWindowTitle(QStringLiteral("시험화면-[ZZ0001]"));
    }
};

// A screen whose step lets window messages run for a few rounds, as an export or a load does,
// and shows its progress on itself after each; a step that may stop ends with the round in which
// it was told to.
class TfZZ0002 : public TSuperForm {
public:
    static constexpr int kRounds = 3;

    explicit TfZZ0002(QWidget* owner) : TSuperForm(owner) {
        setObjectName(QStringLiteral("fZZ0002"));
        setWindowTitle(QStringLiteral("작업화면-[ZZ0002]"));
        progress = new QLabel(this);
    }

    int Step(bool stoppable) {
        bool stop = false;
        const BusyStep step(this, stoppable ? std::function<void()>([&stop] { stop = true; })
                                            : std::function<void()>());
        int round = 0;
        while (round < kRounds && !stop) {
            QCoreApplication::processEvents();
            progress->setText(QString::number(++round));
        }
        return round;
    }

    QLabel* progress;
};

RegistryKey myMenu() {
    return RegistryKey(QString::fromLatin1(RegistryKey::MyMenuKey));
}

void setOwnMenu(const QStringList& values) {
    myMenu().deleteKey();
    for (int i = 0; i < values.size(); ++i)
        if (!values[i].isNull())
            myMenu().writeString(QStringLiteral("M%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                 values[i]);
}

QStringList ownMenuValues() {
    QStringList names = myMenu().valueNames();
    names.sort();
    QStringList out;
    for (const QString& n : names)
        out << n + '=' + myMenu().readString(n);
    return out;
}

QStringList texts(const QTreeWidgetItem* parent) {
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i)
        out << parent->child(i)->text(0);
    return out;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        gUserKind = UserKind::Super;
        gUSERID = QStringLiteral("admin");
        setOwnMenu({});
    }
    // Shows the window without its start-up: the login answers "no session" at once.
    void showWindow() { showMainWindowWithoutStartup(window); }
    TMenuTree& menu() { return *window.menu; }
    QTreeWidgetItem* root() { return menu().ownMenuRoot(); }
    QTreeWidgetItem* node(const char* code) { return menu().wf_Find_TVNode_self_N(code); }
    QTreeWidgetItem* program(const char* code) { return menu().wf_Find_TVNode_self(code); }
    void select(QTreeWidgetItem* item) { window.TV->setCurrentItem(item); }

    TfLM0002 window;
};

} // namespace

TEST_F(MainWindowTest, MenuFollowsTheUsersRights) {
    ASSERT_TRUE(window.wf_Make_TreeView());
    // A super user sees every row in use, under the own menu.
    ASSERT_GE(window.TV->topLevelItemCount(), 9);
    EXPECT_EQ(window.TV->topLevelItem(0)->text(0), QStringLiteral("나의 프로그램"));
    EXPECT_EQ(window.TV->topLevelItem(1)->text(0), QStringLiteral("주문관리"));
    EXPECT_NE(program("LB5101"), nullptr);
    EXPECT_EQ(program("RE1002"), nullptr) << "rows not in use are never shown";
    EXPECT_EQ(program("LB5101")->parent(), node("01"));
    EXPECT_EQ(program("LI5126")->parent(), node("0301")) << "sub-folders hold their programs";
    EXPECT_EQ(program("LB5101")->data(0, TMenuTree::PictureRole).toInt(), 8) << "B program";
    EXPECT_EQ(program("LR5112")->data(0, TMenuTree::PictureRole).toInt(), 6) << "R program";
    EXPECT_EQ(program("LE5401")->data(0, TMenuTree::PictureRole).toInt(), 4) << "E program";
    EXPECT_EQ(node("01")->data(0, TMenuTree::SelectedPictureRole).toInt(), 2);

    // Another user sees only what J131 grants; a program whose folder is not granted stands at
    // the top level.
    gUserKind = UserKind::Terminal;
    gUSERID = QStringLiteral("terminal");
    ASSERT_TRUE(window.wf_Make_TreeView());
    EXPECT_EQ(node("01"), nullptr);
    ASSERT_NE(program("LE5129"), nullptr);
    EXPECT_EQ(program("LE5129")->parent(), nullptr);
    EXPECT_NE(program("LE5127"), nullptr);

    // Without any rights row the menu stays as it was: no own menu either.
    TfLM0002 other;
    gUserKind = UserKind::Employee;
    gUSERID = QStringLiteral("nobody");
    ASSERT_TRUE(other.wf_Make_TreeView());
    EXPECT_EQ(other.TV->topLevelItemCount(), 0);
}

TEST_F(MainWindowTest, LongMenuNamesShowWhole) {
    exec("INSERT INTO J130 (PRONUM, PROIDD, PRONME, PRODSC, USEGBN, DISSER) VALUES "
         "('030199', 'LI5199', '일별 거래처별 집하 및 배송 진행 내역서 조회', '', 'Y', 319)");
    window.resize(1400, 800);
    showWindow();
    const bool made = window.wf_Make_TreeView();
    exec("DELETE FROM J130 WHERE PRONUM = '030199'");
    ASSERT_TRUE(made);
    window.TV->expandAll();
    const QFontMetrics fm(window.TV->font());
    QTreeWidgetItemIterator it(window.TV);
    for (; *it; ++it) {
        const QRect row = window.TV->visualItemRect(*it);
        SCOPED_TRACE((*it)->text(0).toStdString());
        const int end =
            row.left() + window.TV->iconSize().width() + fm.horizontalAdvance((*it)->text(0));
        EXPECT_LE(end, window.TV->header()->sectionSize(0)) << "the column takes the whole name";
        EXPECT_LE(end, window.TV->viewport()->width()) << "the panel opens wide enough";
    }
}

TEST_F(MainWindowTest, OwnMenuIsReadFromAndWrittenToTheSettings) {
    setOwnMenu({QStringLiteral("LE5401"), QStringLiteral("메뉴그룹01,LI5126,NOSUCH,LE5020"),
                QStringLiteral("AB12,LB5101"), QString(), QStringLiteral("LR5112")});
    ASSERT_TRUE(window.wf_Make_TreeView());
    // M01 a program; M02 a group whose unknown code is skipped; "AB12" reads as a program code
    // that the tree lacks, so its group is lost; the missing M04 ends the reading.
    EXPECT_EQ(texts(root()), QStringList({"공지사항", "메뉴그룹01"}));
    EXPECT_EQ(texts(root()->child(1)), QStringList({"송장추적조회", "거래처마스터입력"}));
    EXPECT_EQ(TMenuTree::wf_Rtn_NodeData(root()->child(0)),
              TMenuTree::wf_Rtn_NodeData(program("LE5401")))
        << "an own-menu entry shares its program's data";
    EXPECT_TRUE(window.TV->currentItem() == root());

    window.menu->wf_Write_Registry();
    EXPECT_EQ(ownMenuValues(), QStringList({"M01=LE5401", "M02=메뉴그룹01,LI5126,LE5020"}))
        << "rewritten whole: dropped codes and later values are gone";
}

TEST_F(MainWindowTest, OwnMenuCommands) {
    ASSERT_TRUE(window.wf_Make_TreeView());
    select(program("LB5101"));
    menu().mi_AddClick();
    select(program("LB5101")); // the first node with the code is now the own-menu entry
    menu().mi_AddClick();
    EXPECT_EQ(texts(root()), QStringList({"주문정보생성"})) << "added once only";

    menu().mi_GroupClick();
    EXPECT_EQ(texts(root()), QStringList({"주문정보생성", "메뉴그룹02"}));
    root()->child(1)->setText(0, QStringLiteral("자주 쓰는 화면"));
    EXPECT_EQ(ownMenuValues(), QStringList({"M01=LB5101", "M02=자주 쓰는 화면"}));

    // Dragging: a program of the menu onto the group; a folder never; a program twice never.
    menu().TVDragDrop(window.TV->topLevelItem(1), root(), true);
    select(program("LI5126"));
    menu().TVDragDrop(program("LI5126"), root()->child(1), true);
    menu().TVDragDrop(node("0301")->child(0), root()->child(1), true);
    EXPECT_EQ(texts(root()->child(1)), QStringList({"송장추적조회"}));
    EXPECT_FALSE(menu().TVDragOver(node("01"), root()));
    EXPECT_FALSE(menu().TVDragOver(program("LE5401"), node("01")));

    // Up and down keep the own menu first.
    select(root()->child(1));
    menu().mi_UpClick();
    EXPECT_EQ(ownMenuValues(), QStringList({"M01=자주 쓰는 화면,LI5126", "M02=LB5101"}));
    select(window.TV->topLevelItem(1));
    menu().mi_UpClick();
    EXPECT_EQ(window.TV->topLevelItem(0), root());

    // A program leaves its group by a drop on the own menu; delete touches only the own menu.
    menu().TVDragDrop(root()->child(0)->child(0), root(), true);
    EXPECT_EQ(ownMenuValues(), QStringList({"M01=자주 쓰는 화면", "M02=LB5101", "M03=LI5126"}));
    select(node("01"));
    menu().mi_DelClick();
    EXPECT_NE(node("01"), nullptr) << "menu nodes are never removed";
    select(root()->child(0));
    menu().mi_DelClick();
    EXPECT_EQ(ownMenuValues(), QStringList({"M01=LB5101", "M02=LI5126"}));
}

TEST_F(MainWindowTest, ListShowsTheSelectedNodesChildren) {
    ASSERT_TRUE(window.wf_Make_TreeView());
    select(node("03"));
    ASSERT_GT(window.LV->topLevelItemCount(), 0);
    EXPECT_NE(window.LV->topLevelItem(0)->text(0), QStringLiteral(" ..")) << "top level: no way up";
    select(node("0301"));
    EXPECT_EQ(window.LV->topLevelItem(0)->text(0), QStringLiteral(" .."));
    EXPECT_EQ(window.LV->topLevelItem(0)->text(2), QStringLiteral("한 단계 위로 이동합니다."));
    EXPECT_EQ(window.LV->topLevelItem(1)->text(1), QStringLiteral("LI5126"));
    // Enter on " .." goes up a level.
    window.LV->setCurrentItem(window.LV->topLevelItem(0));
    menu().LVDblClick();
    EXPECT_EQ(window.TV->currentItem(), node("03"));
}

TEST_F(MainWindowTest, ScreensOpenInOneTabEachAndCloseWithTheirTab) {
    ScreenRegistry::registerScreen<TfZZ0001>(QStringLiteral("TfZZ0001"));
    TNodeData data;
    data.PRONME = QStringLiteral("시험화면");
    data.PROIDD = QStringLiteral("ZZ0001");
    data.USECHK = QStringLiteral("Y");
    ScopedMsgDlgAnswers answers;

    window.wf_Show_Program(QStringLiteral("TfZZ0001"), &data);
    window.wf_Show_Program(QStringLiteral("TfZZ0001"), &data);
    EXPECT_EQ(window.tabCount(), 1);
    EXPECT_EQ(window.mdiChildren().size(), 1);
    EXPECT_EQ(window.PC1->tabText(0), QStringLiteral("시험화면"));
    EXPECT_EQ(window.tabHint(0), QStringLiteral("TfZZ0001"));
    EXPECT_EQ(window.workArea->currentWidget(), static_cast<QWidget*>(window.mdiArea));
    EXPECT_EQ(window.wf_find_tab(QStringLiteral("fZZ0001")), 0);
    EXPECT_TRUE(window.wf_find_tab2(QStringLiteral("ZZ0001")));

    // A class that is not registered leaves its tab, empty, and says so.
    window.wf_Show_Program(QStringLiteral("TfLE5113W"), &data);
    EXPECT_EQ(window.tabCount(), 2);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].kind, mkError);
    EXPECT_TRUE(answers.calls()[0].text.contains(QStringLiteral("TfLE5113")));

    // A menu screen belongs to its tab: it goes with the tab, without a question.
    window.closeTab(1);
    window.closeTab(0);
    EXPECT_EQ(window.tabCount(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(window.mdiChildren().isEmpty());
    EXPECT_EQ(window.workArea->currentWidget(), static_cast<QWidget*>(window.LV))
        << "no screen left: the list shows";
    EXPECT_EQ(answers.calls().size(), 1u);
}

TEST_F(MainWindowTest, FixedScreensAskBeforeTheyCloseAndANoKeepsTheTab) {
    ScreenRegistry::registerScreen<TfZZ0001>(QStringLiteral("TfZZ0001"));
    ScopedMsgDlgAnswers answers;
    window.wf_Show_Program_Default(QStringLiteral("TfZZ0001"), QStringLiteral("ZZ0001"),
                                   QStringLiteral("시험"));
    window.wf_Show_Program_Default(QStringLiteral("TfZZ0001"), QStringLiteral("ZZ0001"),
                                   QStringLiteral("시험"));
    EXPECT_EQ(window.tabCount(), 2) << "the fixed opening adds a tab every time";
    ASSERT_EQ(window.mdiChildren().size(), 1);
    const auto* screen = qobject_cast<TSuperForm*>(window.mdiChildren()[0]->widget());
    EXPECT_EQ(screen->Hint, QStringLiteral("ZZ0001"));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("시험-[ZZ0001]"));

    // Closing one of two tabs leaves the screen; its last tab asks, and "No" keeps both.
    EXPECT_TRUE(window.closeTab(0));
    EXPECT_TRUE(answers.calls().empty());
    answers.queue(mrNo);
    EXPECT_FALSE(window.closeTab(0));
    EXPECT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(window.tabCount(), 1);
    EXPECT_EQ(window.mdiChildren().size(), 1);
    answers.queue(mrYes);
    EXPECT_TRUE(window.closeTab(0));
    QApplication::processEvents();
    EXPECT_EQ(window.tabCount(), 0);
    EXPECT_TRUE(window.mdiChildren().isEmpty());

    // A screen that closes itself takes its tab along.
    TNodeData data;
    data.PRONME = QStringLiteral("시험화면");
    window.wf_Show_Program(QStringLiteral("TfZZ0001"), &data);
    ASSERT_EQ(window.tabCount(), 1);
    auto* own = qobject_cast<TSuperForm*>(window.mdiChildren().at(0)->widget());
    answers.queue(mrYes);
    own->wf_Close_CA();
    QTRY_COMPARE_WITH_TIMEOUT(window.tabCount(), 0, 2000);
    QTRY_VERIFY(window.mdiChildren().isEmpty());

    // An unregistered fixed screen gives the developers' message and keeps its tab.
    answers.clearCalls();
    window.wf_Show_Program_Default(QStringLiteral("TfPR0001"), QStringLiteral("PR0001"),
                                   QStringLiteral("프린터 설정"));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("개발중인 프로그램이거나 새 버전의 프로그램입니다.\r"));
    EXPECT_EQ(window.tabCount(), 1);
}

TEST_F(MainWindowTest, DoubleClickOpensOnlyUsablePrograms) {
    ASSERT_TRUE(window.wf_Make_TreeView());
    QStringList opened;
    window.menu->openProgram = [&](const QString& cls, TNodeData*) { opened << cls; };
    ScopedMsgDlgAnswers answers;
    select(program("LB5101"));
    menu().TVDblClick();
    select(node("01"));
    menu().TVDblClick();
    TMenuTree::wf_Rtn_NodeData(program("LE5020"))->USECHK = QStringLiteral("N");
    select(program("LE5020"));
    menu().TVDblClick();
    EXPECT_EQ(opened, QStringList({"TfLB5101"}));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("사용권한이 없습니다."));
}

TEST_F(MainWindowTest, TreeStaysEditableForEveryNodeAfterARename) {
    ASSERT_TRUE(window.wf_Make_TreeView());
    ASSERT_NO_FATAL_FAILURE(showWindow());
    QTreeWidget* tv = window.TV;
    // An in-place editor is a line edit on the tree's viewport.
    const auto editing = [tv] {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor && editor->parentWidget() == tv->viewport() && editor->isVisible();
    };
    const auto pressF2On = [&](QTreeWidgetItem* item) {
        select(item);
        tv->setFocus();
        QTest::keyClick(tv, Qt::Key_F2);
    };

    pressF2On(node("01"));
    EXPECT_FALSE(editing()) << "read-only until the first rename";

    select(program("LB5101"));
    menu().mi_RenameClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editing(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editing(); }));

    // From then on F2 edits any node: a menu folder, a program, the own-menu root.
    for (QTreeWidgetItem* item : {node("01"), program("LE5401"), root()}) {
        SCOPED_TRACE(item->text(0).toStdString());
        pressF2On(item);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editing(); }));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("renamed"));
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editing(); }));
        EXPECT_EQ(item->text(0), QStringLiteral("renamed"));
    }

    // A slow click, a click on the node already selected, edits it too.
    QTreeWidgetItem* folder = node("03");
    select(folder);
    tv->scrollToItem(folder);
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(folder).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return editing(); }));
}

TEST_F(MainWindowTest, OnlyTheActiveTabCarriesACloseButtonAndGoListsTheTabs) {
    ScreenTabBar* strip = window.PC1;
    EXPECT_EQ(strip->goButton()->parentWidget(), strip->parentWidget())
        << "the go button stands beside the strip";
    ScreenRegistry::registerScreen<TfZZ0001>(QStringLiteral("TfZZ0001"));
    ScopedMsgDlgAnswers answers;
    ASSERT_NO_FATAL_FAILURE(showWindow());
    const auto visibleCloseButtons = [strip] {
        QList<int> shown;
        for (int i = 0; i < strip->count(); ++i)
            if (strip->closeButton(i) && strip->closeButton(i)->isVisible()) shown << i;
        return shown;
    };
    TNodeData data;
    data.PRONME = QStringLiteral("첫째");
    window.wf_Show_Program(QStringLiteral("TfZZ0001"), &data);
    EXPECT_EQ(visibleCloseButtons(), QList<int>({0}));
    for (const char* caption : {"둘째", "셋째"})
        window.wf_Show_Program_Default(QStringLiteral("TfZZ0001"), QStringLiteral("ZZ0001"),
                                       QString::fromUtf8(caption));
    ASSERT_EQ(strip->count(), 3);
    EXPECT_EQ(visibleCloseButtons(), QList<int>({2})) << "the newest tab is active";

    // Clicking a tab moves the button along.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
    EXPECT_EQ(strip->currentIndex(), 1);
    EXPECT_EQ(visibleCloseButtons(), QList<int>({1}));
    // Opening the menu screen again activates its tab without a signal; the button follows.
    window.wf_Show_Program(QStringLiteral("TfZZ0001"), &data);
    EXPECT_EQ(visibleCloseButtons(), QList<int>({0}));

    // The go button lists the tabs by caption, the active one checked; choosing one activates it.
    QStringList listed;
    QString checked;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup || !popup->isVisible()) return;
        poll.stop();
        for (QAction* action : popup->actions()) {
            listed << action->text();
            if (action->isChecked()) checked = action->text();
        }
        for (int i = 0; i < 3; ++i) // the third entry
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    poll.start();
    QTest::mouseClick(strip->goButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->currentIndex() == 2; }));
    EXPECT_EQ(listed, QStringList({"첫째", "둘째", "셋째"}));
    EXPECT_EQ(checked, QStringLiteral("첫째"));
    EXPECT_EQ(visibleCloseButtons(), QList<int>({2}));

    // The visible close button closes its tab; the tab that becomes active gets the button.
    QTest::mouseClick(strip->closeButton(2), Qt::LeftButton);
    EXPECT_EQ(strip->count(), 2);
    EXPECT_EQ(visibleCloseButtons(), QList<int>({strip->currentIndex()}));
    window.closeTab(1);
    answers.queue(mrYes);
    window.closeTab(0);
    EXPECT_EQ(strip->count(), 0);
    EXPECT_TRUE(visibleCloseButtons().isEmpty());
}

// ---- a close in the middle of a step ----

TEST_F(MainWindowTest, AScreenClosedInTheMiddleOfItsStepGoesOnceTheStepHasEnded) {
    ScreenRegistry::registerScreen<TfZZ0002>(QStringLiteral("TfZZ0002"));
    ASSERT_NO_FATAL_FAILURE(showWindow());
    using Close = std::function<void(TfLM0002&, TSuperForm&)>;
    struct Case {
        const char* route;
        bool fixed;     // opened by the fixed opening (owned by the main window), not the menu
        bool stoppable; // the step may end early
        Close close;
        int rounds;    // the step's rounds, all of them unless it stopped
        int questions; // "종료하시겠습니까?" asked, after the step
    };
    const Close tabButton = [](TfLM0002& w, TSuperForm&) {
        QTest::mouseClick(w.PC1->closeButton(w.PC1->currentIndex()), Qt::LeftButton);
    };
    const Case cases[] = {
        {"the tab's close button", false, false, tabButton, TfZZ0002::kRounds, 0},
        {"the tab's close button, a step that stops", false, true, tabButton, 1, 0},
        {"the close button beside the tabs", false, false,
         [](TfLM0002& w, TSuperForm&) { w.cxButton2->click(); }, TfZZ0002::kRounds, 0},
        {"F9 through the navigator", false, false,
         [](TfLM0002&, TSuperForm& s) { s.wf_Close_CA(); }, TfZZ0002::kRounds, 1},
        {"Ctrl+F4 on the frame", false, false,
         [](TfLM0002&, TSuperForm& s) { qobject_cast<QMdiSubWindow*>(s.parentWidget())->close(); },
         TfZZ0002::kRounds, 1},
        {"the last tab of a fixed screen", true, false,
         [](TfLM0002& w, TSuperForm&) { w.closeTab(w.PC1->currentIndex()); }, TfZZ0002::kRounds, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        ScopedMsgDlgAnswers answers({}, mrYes);
        TNodeData data;
        data.PRONME = QStringLiteral("작업화면");
        if (c.fixed)
            window.wf_Show_Program_Default(QStringLiteral("TfZZ0002"), QStringLiteral("ZZ0002"),
                                           QStringLiteral("작업화면"));
        else
            window.wf_Show_Program(QStringLiteral("TfZZ0002"), &data);
        ASSERT_EQ(window.mdiChildren().size(), 1);
        QPointer<TfZZ0002> screen = dynamic_cast<TfZZ0002*>(window.mdiChildren()[0]->widget());
        ASSERT_TRUE(screen);
        bool stepRunning = true;
        bool freedInStep = false;
        QObject::connect(screen, &QObject::destroyed, [&] { freedInStep |= stepRunning; });

        // The close comes while the step lets the window's messages run.
        QTimer::singleShot(0, &window, [&] { c.close(window, *screen); });
        const int rounds = screen->Step(c.stoppable);
        stepRunning = false;
        EXPECT_FALSE(freedInStep);
        EXPECT_EQ(rounds, c.rounds);
        EXPECT_TRUE(answers.calls().empty()) << "nothing is asked while the step runs";

        QTRY_VERIFY(screen.isNull());
        QTRY_COMPARE(window.tabCount(), 0);
        QTRY_VERIFY(window.mdiChildren().isEmpty());
        EXPECT_EQ(int(answers.calls().size()), c.questions);
    }

    // Closing the main window waits for the step too: the program and its connection stay.
    TNodeData data;
    data.PRONME = QStringLiteral("작업화면");
    window.wf_Show_Program(QStringLiteral("TfZZ0002"), &data);
    QPointer<TfZZ0002> screen = dynamic_cast<TfZZ0002*>(window.mdiChildren().at(0)->widget());
    ASSERT_TRUE(screen);
    const bool connected = fKDM->db.isConnected();
    QTimer::singleShot(0, &window, [&] { window.close(); });
    EXPECT_EQ(screen->Step(false), TfZZ0002::kRounds);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(fKDM->db.isConnected(), connected);
    QTRY_VERIFY(!window.isVisible());
    if (!fKDM->db.isConnected()) fKDM->db.connect();
}
