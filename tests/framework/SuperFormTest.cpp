/*
 * Drives TSuperForm, the base of the program's screens, through ScreenForm, a subclass whose
 * actions only record their names. Function keys and Escape run a navigator action only when its
 * button is visible and enabled. Enter and the arrows move the focus along the tab order. A date
 * box holding a refused value holds back whatever would read it. Closing asks first on a screen
 * but not on a popup, and F10 opens a help page found under gHomeDir. ScopedMsgDlgAnswers answers
 * the message dialogs and ScopedHelpCapture collects help URLs, so neither a real dialog nor a
 * browser appears.
 */
#include "framework/SuperForm.h"

#include "framework/HelpTopics.h"
#include "framework/edits/KcEdits.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include "tests/support/QtAppEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Registered at static initialisation so gtest sets up this environment before any test runs; the
// pointer itself is never used.
[[maybe_unused]] auto* const kQtApp = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

// The full button set, used to reset visibility and enabling before each table row.
const TNickNameSet kAllButtons = TNickNameSet::all();

// An edit that notes the keys it was given.
class KeyNotingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Key codes in arrival order, recorded before normal handling, so a test can see that a key
    // the form acted on still reached the control.
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        keys.push_back(event->key());
        QLineEdit::keyPressEvent(event);
    }
};

// A screen whose actions only note that they ran; close and help too, unless told to keep them.
class ScreenForm : public TSuperForm {
public:
    // The title comes back as the caption of the form's message dialogs. With withNavigator false
    // no navigator is built, which the form-without-navigator test relies on.
    explicit ScreenForm(bool withNavigator = true, bool realCloseAndHelp = false)
        : m_realCloseAndHelp(realCloseAndHelp) {
        setObjectName(QStringLiteral("fLE5103"));
        setWindowTitle(QStringLiteral("건별송장출력-[LE5103]"));
        if (withNavigator) {
            kcNavi = new TkcNavigator(this);
            kcNavi->SetVisibleButtons(kAllButtons);
            kcNavi->move(0, 400);
        }
        edit = new KeyNotingEdit(this);
        edit->move(10, 10);
    }

    KeyNotingEdit* edit;
    std::vector<QString> calls;
    int initCount = 0;

    // Counted so the MDI test can check that the form is initialised once per real show and not
    // again on restore.
    void wf_InitForm() override { ++initCount; }
    void wf_Find_CA() override { note("Find"); }
    void wf_New_CA() override { note("New"); }
    void wf_Save_CA() override { note("Save"); }
    void wf_Cancel_CA() override { note("Cancel"); }
    void wf_Delete_CA() override { note("Delete"); }
    void wf_Print_CA() override { note("Print"); }
    void wf_Nick1_CA() override { note("Nick1"); }
    void wf_Nick2_CA() override { note("Nick2"); }
    void wf_Nick3_CA() override { note("Nick3"); }
    // With m_realCloseAndHelp set, the base action runs after the note, so closing asks first and
    // help opens its page; otherwise the call is only noted.
    void wf_Close_CA() override {
        note("Close");
        if (m_realCloseAndHelp) TSuperForm::wf_Close_CA();
    }
    void wf_Help_CA() override {
        note("Help");
        if (m_realCloseAndHelp) TSuperForm::wf_Help_CA();
    }

private:
    void note(const char* action) { calls.push_back(QString::fromLatin1(action)); }
    bool m_realCloseAndHelp;
};

// press sends keys to the focus widget, so the form must first become the active window. A failed
// ASSERT here only leaves this helper, not the calling test.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A window over another one counts as active before it really is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
}

// Types a key where the user's focus is.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Going through the current focus widget means each test also depends on where the focus
    // really is; with no focus widget the helper stops with a failure.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
}

void flushDeletes() {
    // A form that closes itself is freed by deferred delete. Sending those events now lets a
    // QPointer to the form read null within the same test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class SuperFormTest : public ::testing::Test {
protected:
    // gKeyHandled is a global that all forms share. Clearing it keeps a value set in one test from
    // changing key handling in the next.
    void TearDown() override { gKeyHandled = false; }
};

// ---- function keys ----

TEST_F(SuperFormTest, FunctionKeysRunTheirActionOnlyWhenTheButtonIsEnabledAndVisible) {
    struct Row {
        int key;
        Qt::KeyboardModifiers modifiers;
        TNickName button;
        const char* action;
    };
    // Shift+F4 shows that a modifier does not stop F4 from meaning Save. F9 and F10 only note
    // their call here, because this ScreenForm is built without the real close and help.
    const Row rows[] = {
        {Qt::Key_F2, Qt::NoModifier, FindB, "Find"},
        {Qt::Key_F3, Qt::NoModifier, NewB, "New"},
        {Qt::Key_F4, Qt::NoModifier, SaveB, "Save"},
        {Qt::Key_F4, Qt::ShiftModifier, SaveB, "Save"},
        {Qt::Key_F5, Qt::NoModifier, DeleteB, "Delete"},
        {Qt::Key_F6, Qt::NoModifier, Nick1B, "Nick1"},
        {Qt::Key_F7, Qt::NoModifier, Nick2B, "Nick2"},
        {Qt::Key_F9, Qt::NoModifier, CloseB, "Close"},
        {Qt::Key_F10, Qt::NoModifier, HelpB, "Help"},
        {Qt::Key_Escape, Qt::NoModifier, CancelB, "Cancel"},
    };
    // Each key is tried in three button states. Only the first may run the action; a hidden or a
    // disabled button blocks it.
    enum class Button { EnabledAndVisible, HiddenButEnabled, VisibleButDisabled };

    ScreenForm form;
    showActive(form);
    form.edit->setFocus();
    for (const Row& row : rows) {
        for (Button state :
             {Button::EnabledAndVisible, Button::HiddenButEnabled, Button::VisibleButDisabled}) {
            SCOPED_TRACE(::testing::Message() << row.action << " key " << row.key << " state "
                                              << static_cast<int>(state));
            // Everything is reset to visible and enabled first, so the previous row's hidden or
            // disabled button does not carry over.
            form.kcNavi->SetVisibleButtons(kAllButtons);
            form.kcNavi->EnableButton(kAllButtons);
            if (state == Button::HiddenButEnabled)
                form.kcNavi->SetVisibleButtons(kAllButtons - TNickNameSet{row.button});
            if (state == Button::VisibleButDisabled)
                form.kcNavi->EnableButton(kAllButtons - TNickNameSet{row.button});
            form.calls.clear();
            press(row.key, row.modifiers);
            if (state == Button::EnabledAndVisible)
                EXPECT_EQ(form.calls, std::vector<QString>{QString::fromLatin1(row.action)});
            else
                EXPECT_TRUE(form.calls.empty());
        }
    }
}

// A date box holding a day the calendar lacks: what reads the typed values (the navigator's
// actions but new, cancel, close and help, by key or button, and any click on the screen) does
// not start; the box tells its refusal once and keeps the focus. Emptied, it lets them run.
TEST_F(SuperFormTest, ADateBoxHoldingARefusedDayStopsWhatWouldReadIt) {
    const QString kRefused = QStringLiteral("적합한 값이 아닙니다.");
    ScreenForm form;
    auto* box = new TkcCalEdit(&form);
    box->setGeometry(10, 40, 120, 21);
    auto* own = new QPushButton(QStringLiteral("조회"), &form);
    own->setGeometry(140, 40, 60, 25);
    int ownClicks = 0;
    QObject::connect(own, &QPushButton::clicked, [&] { ++ownClicks; });
    int menus = 0;
    form.edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(form.edit, &QWidget::customContextMenuRequested, [&] { ++menus; });
    const auto askMenu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                form.edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(form.edit, &event);
    };
    showActive(form);
    ScopedMsgDlgAnswers answers;
    box->setFocus();
    // Month 50 does not exist, so the box now holds a value it refuses.
    QTest::keyClicks(box, QStringLiteral("30005000"));

    struct Row {
        int key;
        TNickName button;
        bool runs;
    };
    // A key of 0 marks a button with no function key, which is tried by click only. New, Cancel,
    // Help and Close run even while the box is refused.
    const Row rows[] = {
        {Qt::Key_F2, FindB, false},  {Qt::Key_F4, SaveB, false},  {Qt::Key_F5, DeleteB, false},
        {Qt::Key_F6, Nick1B, false}, {Qt::Key_F7, Nick2B, false}, {0, PrintB, false},
        {0, Nick3B, false},          {Qt::Key_F3, NewB, true},    {Qt::Key_Escape, CancelB, true},
        {Qt::Key_F10, HelpB, true},  {Qt::Key_F9, CloseB, true},
    };
    for (const Row& row : rows) {
        for (const bool byKey : {true, false}) {
            if (byKey && row.key == 0) continue;
            SCOPED_TRACE(::testing::Message() << "button " << row.button << " by key " << byKey);
            form.kcNavi->EnableButton(kAllButtons);
            form.calls.clear();
            answers.clearCalls();
            if (byKey)
                QTest::keyClick(box, static_cast<Qt::Key>(row.key));
            else
                QTest::mouseClick(form.kcNavi->Button(row.button), Qt::LeftButton);
            // For each attempt the action runs once or not at all, the refusal is shown exactly
            // when it did not run, and the focus never leaves the box.
            EXPECT_EQ(form.calls.size(), row.runs ? 1u : 0u);
            EXPECT_EQ(answers.texts(false), row.runs ? QStringList{} : QStringList{kRefused});
            EXPECT_TRUE(box->hasFocus());
        }
    }

    // The screen's own button, and a click anywhere on the screen, go nowhere, told once.
    for (QWidget* clicked : {static_cast<QWidget*>(own), static_cast<QWidget*>(form.edit)}) {
        answers.clearCalls();
        QTest::mouseClick(clicked, Qt::LeftButton);
        // The refusal can arrive after the click returns, so QTRY waits for it. The later
        // processEvents and second compare check that it was not shown a second time.
        QTRY_COMPARE(answers.texts(false), QStringList{kRefused});
        QCoreApplication::processEvents();
        EXPECT_EQ(answers.texts(false), QStringList{kRefused});
        EXPECT_TRUE(box->hasFocus());
    }
    // The held-back clicks never reached the button's clicked signal.
    EXPECT_EQ(ownClicks, 0);
    answers.clearCalls();
    // A context menu request on another field is refused too, and its handler never fires.
    askMenu();
    EXPECT_EQ(menus, 0);
    QTRY_COMPARE(answers.texts(false), QStringList{kRefused});

    // The box's own button still opens its calendar.
    bool opened = false;
    // CalendarOpener is a static hook. It is swapped for a lambda that only notes the call, and it
    // is put back right after the click so later code sees the original.
    const TkcCalEdit::TCalendarOpener calendar = TkcCalEdit::CalendarOpener;
    TkcCalEdit::CalendarOpener = [&](TkcCalEdit*, QDate&) {
        opened = true;
        return false;
    };
    QTest::mouseClick(box->PopButton(), Qt::LeftButton);
    TkcCalEdit::CalendarOpener = calendar;
    EXPECT_TRUE(opened);

    // Emptied, the box takes its text, and everything runs again.
    box->selectAll();
    // An empty box is accepted, so afterwards the same key, navigator button, own button and menu
    // all run with no refusal.
    QTest::keyClick(box, Qt::Key_Delete);
    answers.clearCalls();
    form.calls.clear();
    QTest::keyClick(box, Qt::Key_F2);
    QTest::mouseClick(form.kcNavi->Button(SaveB), Qt::LeftButton);
    QTest::mouseClick(own, Qt::LeftButton);
    // Find came from F2 and Save from the navigator's button, in that order.
    EXPECT_EQ(form.calls, (std::vector<QString>{QStringLiteral("Find"), QStringLiteral("Save")}));
    EXPECT_EQ(ownClicks, 1);
    askMenu();
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(answers.texts(false).isEmpty());
}

// A date box on a page of a page control holds its refusal when the page would turn away: Ctrl+Tab
// and the tab bar's wheel leave the page as it is, a turn by the screen's code is taken back, and
// a page turned while the screen was left still stops what would read the box, by key, by button
// or by a click, which shows the box's page again. A box the screen hides itself holds nothing
// back.
TEST_F(SuperFormTest, ADateBoxOnAPageNotShownStillStopsWhatWouldReadIt) {
    const QString kRefused = QStringLiteral("적합한 값이 아닙니다.");
    // A day the calendar lacks and a value one digit short are both refused; each is checked on a
    // fresh form.
    for (const char* typed : {"20250230", "2025023"}) {
        SCOPED_TRACE(typed);
        ScreenForm form;
        auto* pages = new QTabWidget(&form);
        pages->setGeometry(10, 40, 300, 120);
        // The box sits on the first page and a plain edit on the second, so turning the page hides
        // the box.
        auto* boxPage = new QWidget;
        auto* box = new TkcCalEdit(boxPage);
        box->setGeometry(10, 10, 120, 21);
        pages->addTab(boxPage, QStringLiteral("수집"));
        auto* otherPage = new QWidget;
        auto* otherEdit = new QLineEdit(otherPage);
        otherEdit->setGeometry(10, 10, 120, 21);
        pages->addTab(otherPage, QStringLiteral("파일"));
        auto* own = new QPushButton(QStringLiteral("조회"), &form);
        own->setGeometry(320, 40, 60, 25);
        int ownClicks = 0;
        QObject::connect(own, &QPushButton::clicked, [&] { ++ownClicks; });
        // A second top-level window to switch to, so the page can be turned while the form is not
        // active.
        QWidget elsewhere;
        showActive(form);
        ScopedMsgDlgAnswers answers;
        box->setFocus();
        QTest::keyClicks(box, QString::fromLatin1(typed));

        // The box is back on its page with the focus, its text kept, the refusal told once.
        const auto backOnItsPage = [&] {
            QTRY_COMPARE(answers.texts(false), QStringList{kRefused});
            QCoreApplication::processEvents();
            EXPECT_EQ(answers.texts(false), QStringList{kRefused});
            EXPECT_EQ(pages->currentWidget(), boxPage);
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->Text(), QString::fromLatin1(typed));
            // Cleared at the end so each check counts only its own refusal.
            answers.clearCalls();
        };
        // Ctrl+Tab is the tab widget's own key for the next page.
        QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
        backOnItsPage();
        // The tab bar's wheel, and the screen's own code, turn the page no more for good.
        QWheelEvent wheel(QPointF(5, 5), pages->tabBar()->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pages->tabBar(), &wheel);
        backOnItsPage();
        // A turn made by code, not by the user, is taken back as well.
        pages->setCurrentWidget(otherPage);
        backOnItsPage();

        // The page turned while the screen was left: the box never saw the focus go.
        const auto turnedUnseen = [&] {
            showActive(elsewhere);
            pages->setCurrentWidget(otherPage);
            showActive(form);
            otherEdit->setFocus();
            // Confirms the setup before each attempt: the refused box is hidden on the other page
            // while another field has the focus.
            ASSERT_FALSE(box->isVisible());
            answers.clearCalls();
        };
        turnedUnseen();
        // F2, the navigator's Save button and the screen's own button are each tried after such a
        // turn; each one must bring back the box's page and show the refusal once.
        press(Qt::Key_F2);
        backOnItsPage();
        turnedUnseen();
        QTest::mouseClick(form.kcNavi->Button(SaveB), Qt::LeftButton);
        backOnItsPage();
        turnedUnseen();
        QTest::mouseClick(own, Qt::LeftButton);
        backOnItsPage();
        // None of the three attempts ran an action or reached the button.
        EXPECT_TRUE(form.calls.empty());
        EXPECT_EQ(ownClicks, 0);

        // Hidden by the screen itself, the box lets everything run.
        box->hide();
        // With the box hidden by the screen, F2 runs Find, the own button counts its click, and no
        // refusal is shown.
        press(Qt::Key_F2);
        QTest::mouseClick(own, Qt::LeftButton);
        EXPECT_EQ(form.calls, std::vector<QString>{QStringLiteral("Find")});
        EXPECT_EQ(ownClicks, 1);
        EXPECT_TRUE(answers.texts(false).isEmpty());
    }
}

TEST_F(SuperFormTest, KeysWithoutAButtonRunNothing) {
    ScreenForm form;
    showActive(form);
    form.edit->setFocus();
    // F1, F8, F11 and F12 have no navigator button, so they run nothing.
    for (int key : {Qt::Key_F1, Qt::Key_F8, Qt::Key_F11, Qt::Key_F12}) {
        press(key);
        EXPECT_TRUE(form.calls.empty()) << "key " << key;
    }
}

TEST_F(SuperFormTest, TheFocusedControlStillGetsTheFunctionKey) {
    ScreenForm form;
    showActive(form);
    form.edit->setFocus();
    // F4 both runs Save and reaches the focused edit, so the form does not swallow the function
    // key.
    press(Qt::Key_F4);
    EXPECT_EQ(form.calls, std::vector<QString>{QStringLiteral("Save")});
    EXPECT_EQ(form.edit->keys, std::vector<int>{Qt::Key_F4});
}

TEST_F(SuperFormTest, AWindowOpenedOverTheScreenKeepsItsKeys) {
    ScreenForm form;
    showActive(form);
    // A child flagged as Qt::Dialog is its own top-level window over the form. F2 and Return typed
    // in it are not acted on by the form: Find stays unrun and the focus stays on the first field.
    QWidget dialog(&form, Qt::Dialog);
    auto* first = new QLineEdit(&dialog);
    auto* second = new QLineEdit(&dialog);
    second->move(0, 40);
    showActive(dialog);
    first->setFocus();
    press(Qt::Key_F2);
    press(Qt::Key_Return);
    EXPECT_TRUE(form.calls.empty());
    EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST_F(SuperFormTest, AFormWithoutNavigatorTakesNoFunctionOrArrowKeys) {
    // Without a navigator, F2 and Down are ignored and the focus stays put, but Return still moves
    // on to the edit created after form.edit.
    ScreenForm form(false);
    auto* next = new QLineEdit(&form);
    showActive(form);
    form.edit->setFocus();
    press(Qt::Key_F2);
    press(Qt::Key_Down);
    EXPECT_TRUE(form.calls.empty());
    EXPECT_EQ(QApplication::focusWidget(), form.edit);
    // Enter still moves.
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), next);
}

// ---- moving between fields ----

// Fields whose tab order is given explicitly, against their creation order for the panel and e0:
// label, e0, panel (p0, p1 combo), disabled, hidden, noTab, e1, memo, tree, e2.
class FieldsForm : public ScreenForm {
public:
    FieldsForm() {
        // The inherited edit is deleted so only the fields below take part in the tab order. It is
        // set to null so the member does not dangle.
        delete edit; // these fields only
        edit = nullptr;
        label = new QLabel(QStringLiteral("이름"), this);
        panel = new QFrame(this);
        p1 = new QComboBox(panel);
        p1->addItems({QStringLiteral("a"), QStringLiteral("b")});
        p0 = new QLineEdit(panel);
        e0 = new QLineEdit(this);
        disabled = new QLineEdit(this);
        disabled->setEnabled(false);
        hidden = new QLineEdit(this);
        hidden->hide();
        noTab = new QLineEdit(this);
        noTab->setFocusPolicy(Qt::ClickFocus);
        e1 = new QLineEdit(this);
        memo = new QPlainTextEdit(this);
        tree = new QTreeWidget(this);
        for (const char* text : {"one", "two", "three"})
            tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromLatin1(text)}));
        tree->setCurrentItem(tree->topLevelItem(0));
        e2 = new QLineEdit(this);

        // Creation order puts panel and p1 before e0 and p0. These calls force the chain e0, p0,
        // p1, disabled, so the tests follow the tab order and not the creation order.
        QWidget::setTabOrder(e0, p0);
        QWidget::setTabOrder(p0, p1);
        QWidget::setTabOrder(p1, disabled);

        // Stacks the fields down the form from y 40, 34 pixels apart, with 64 for the two-field
        // panel, so none of them overlap.
        int y = 40;
        for (QWidget* w : std::initializer_list<QWidget*>{label, e0, panel, disabled, hidden, noTab,
                                                          e1, memo, tree, e2}) {
            w->setGeometry(10, y, 200, w == panel ? 60 : 30);
            y += w == panel ? 64 : 34;
        }
        p0->setGeometry(0, 0, 200, 28);
        p1->setGeometry(0, 30, 200, 28);
        resize(680, 500);
        kcNavi->move(300, 10);
        // Object names let the next test's table find each field by name with findChild.
        const std::pair<QWidget*, const char*> names[] = {
            {e0, "e0"},         {p0, "p0"},       {p1, "p1"}, {disabled, "disabled"},
            {hidden, "hidden"}, {noTab, "noTab"}, {e1, "e1"}, {memo, "memo"},
            {tree, "tree"},     {e2, "e2"}};
        for (const auto& [w, name] : names)
            w->setObjectName(QLatin1String(name));
    }

    QLabel* label;
    QLineEdit *e0, *p0, *disabled, *hidden, *noTab, *e1, *e2;
    QFrame* panel;
    QComboBox* p1;
    QPlainTextEdit* memo;
    QTreeWidget* tree;
};

TEST_F(SuperFormTest, EnterAndArrowsFollowTheTabOrder) {
    FieldsForm form;
    showActive(form);
    struct Row {
        const char* name;
        const char* from;
        int key;
        const char* to;
    };
    // Down in the combo box and Return both leave the field, and disabled, hidden and click-only
    // fields are skipped. Up on the panel's first field, or on the form's first field, stays put.
    // Down and Return inside the memo and the tree stay. Down or Return on e2, the last field,
    // wraps to e0.
    const Row rows[] = {
        {"enter to the panel's first field", "e0", Qt::Key_Return, "p0"},
        {"keypad enter the same", "e0", Qt::Key_Enter, "p0"},
        {"down to the panel's first field", "e0", Qt::Key_Down, "p0"},
        {"down in a combo box moves on", "p0", Qt::Key_Down, "p1"},
        {"disabled, hidden and non-tab-stop fields are skipped", "p1", Qt::Key_Down, "e1"},
        {"enter skips them too", "p1", Qt::Key_Return, "e1"},
        {"up goes back over them", "e1", Qt::Key_Up, "p1"},
        {"up within the panel", "p1", Qt::Key_Up, "p0"},
        {"up on the panel's first field stays", "p0", Qt::Key_Up, "p0"},
        {"up on the form's first field stays", "e0", Qt::Key_Up, "e0"},
        {"down into the memo", "e1", Qt::Key_Down, "memo"},
        {"down in the memo stays", "memo", Qt::Key_Down, "memo"},
        {"enter in the memo stays", "memo", Qt::Key_Return, "memo"},
        {"down in the tree stays", "tree", Qt::Key_Down, "tree"},
        {"enter in the tree stays", "tree", Qt::Key_Return, "tree"},
        {"down on the last field wraps", "e2", Qt::Key_Down, "e0"},
        {"enter on the last field wraps", "e2", Qt::Key_Return, "e0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* from = form.findChild<QWidget*>(QLatin1String(row.from));
        QWidget* to = form.findChild<QWidget*>(QLatin1String(row.to));
        ASSERT_TRUE(from && to);
        from->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), from);
        press(row.key);
        // On failure the message names where the focus actually went.
        EXPECT_EQ(QApplication::focusWidget(), to)
            << "focus on " << qPrintable(QApplication::focusWidget()->objectName());
    }
}

TEST_F(SuperFormTest, KeysTheFormTakesNeverReachTheControlButMemoAndTreeKeepTheirs) {
    FieldsForm form;
    showActive(form);

    // The combo's selection stays at index 0, Return puts a line break into the memo, and Down
    // moves the tree's current item to the second row. The form keeps Down from the combo but
    // leaves the memo and the tree their keys.
    form.p1->setFocus();
    press(Qt::Key_Down);
    EXPECT_EQ(form.p1->currentIndex(), 0); // moved on instead of changing the selection

    form.memo->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(form.memo->toPlainText(), QStringLiteral("\n"));

    form.tree->setFocus();
    press(Qt::Key_Down);
    EXPECT_EQ(form.tree->currentItem(), form.tree->topLevelItem(1));
}

TEST_F(SuperFormTest, AKeyHandledByTheScreenKeepsTheFocusOnce) {
    FieldsForm form;
    showActive(form);
    bool handleNext = true;
    // Only the first Return sets gKeyHandled. That press must leave the focus on e0 and the flag
    // cleared again, so the screen's handling counts for one key only; the second Return moves on
    // to p0 as usual.
    QObject::connect(form.e0, &QLineEdit::returnPressed, &form, [&] {
        if (handleNext) gKeyHandled = true;
        handleNext = false;
    });
    form.e0->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.e0);
    EXPECT_FALSE(gKeyHandled);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.p0);
}

// ---- closing ----

TEST_F(SuperFormTest, AScreenAsksBeforeClosingAndAPopupDoesNot) {
    enum class Via { F9, CloseButton };
    struct Row {
        const char* name;
        int tag;
        Via via;
        int answer;
        bool asks;
        bool closes;
    };
    // Tag 0 marks a screen, which asks before closing; tag 1 marks a popup, which closes without
    // asking. mrCancel, the answer from the dialog's close box, keeps the screen just like No.
    const Row rows[] = {
        {"yes closes", 0, Via::F9, mrYes, true, true},
        {"no keeps the screen", 0, Via::F9, mrNo, true, false},
        {"the close box keeps the screen", 0, Via::F9, mrCancel, true, false},
        {"the navigator's button asks too", 0, Via::CloseButton, mrNo, true, false},
        {"the navigator's button, yes", 0, Via::CloseButton, mrYes, true, true},
        {"a popup closes at once", 1, Via::F9, mrNo, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // QPointer tracks the form because a Yes answer deletes it, and flushDeletes then shows
        // that as a null pointer.
        QPointer<ScreenForm> form = new ScreenForm(true, true);
        form->Tag = row.tag;
        showActive(*form);
        form->edit->setFocus();
        // The answer is queued in advance, so the confirmation returns it without a real dialog.
        ScopedMsgDlgAnswers answers({row.answer});
        if (row.via == Via::F9)
            press(Qt::Key_F9);
        else
            QTest::mouseClick(form->kcNavi->Button(CloseB), Qt::LeftButton);
        flushDeletes();

        // The confirmation uses the screen's title as its caption and the screen as its owner.
        ASSERT_EQ(answers.calls().size(), row.asks ? 1u : 0u);
        if (row.asks) {
            const MsgDlgCall& call = answers.calls()[0];
            EXPECT_EQ(call.text, QStringLiteral("종료하시겠습니까?"));
            EXPECT_EQ(call.kind, mkConfirmation);
            EXPECT_EQ(call.buttons, mbYes | mbNo);
            EXPECT_EQ(call.caption, QStringLiteral("건별송장출력-[LE5103]"));
            EXPECT_EQ(call.owner.data(), form.data());
        }
        EXPECT_EQ(form.isNull(), row.closes);
        // A form that is still alive must still be shown. The test deletes it itself, since
        // nothing else owns it.
        if (form) {
            EXPECT_TRUE(form->isVisible());
            delete form.data();
        }
    }
}

TEST_F(SuperFormTest, AScreenInsideTheMainWindowAsksOnceAndGoesWithItsFrame) {
    // No comes first, so the screen stays for the focus checks; with Yes, the screen and its MDI
    // frame both go.
    for (int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        QMdiArea area;
        area.resize(800, 600);
        QPointer<ScreenForm> form = new ScreenForm(true, true);
        QPointer<QMdiSubWindow> frame = area.addSubWindow(form);
        showActive(area);
        frame->showMaximized();
        // Showing the maximised subwindow runs wf_InitForm exactly once.
        EXPECT_EQ(form->initCount, 1);
        auto* second = new QLineEdit(form);
        second->move(10, 50);
        second->show();
        form->edit->setFocus();
        // Moving between fields wraps within the screen, not through the main window.
        press(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), second);
        press(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), form->edit);

        ScopedMsgDlgAnswers answers({answer});
        press(Qt::Key_F9);
        flushDeletes();
        EXPECT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(form.isNull(), answer == mrYes);
        EXPECT_EQ(frame.isNull(), answer == mrYes);
        if (form) {
            EXPECT_TRUE(form->isVisible());
            // Minimising and restoring is no fresh show.
            frame->showMinimized();
            frame->showMaximized();
            EXPECT_EQ(form->initCount, 1);
        }
    }
}

TEST_F(SuperFormTest, ShowModalAnswersTheModalResult) {
    QPointer<ScreenForm> popup = new ScreenForm(true, true);
    popup->Tag = 1;
    ScopedMsgDlgAnswers answers;
    // The zero-delay timer fires inside ShowModal's event loop, so the result is set while the
    // popup is modal, and ShowModal returns it.
    QTimer::singleShot(0, popup, [popup] { popup->SetModalResult(mrOk); });
    EXPECT_EQ(popup->ShowModal(), mrOk);
    ASSERT_FALSE(popup.isNull()); // still readable by its caller
    EXPECT_FALSE(popup->isVisible());
    // A popup closing asks nothing.
    EXPECT_TRUE(answers.calls().empty());
    flushDeletes();
    EXPECT_TRUE(popup.isNull()); // a popup's close frees it

    QPointer<ScreenForm> other = new ScreenForm(true, true);
    other->Tag = 1;
    // Closed without a modal result, ShowModal gives mrCancel.
    QTimer::singleShot(0, other, [other] { other->close(); });
    EXPECT_EQ(other->ShowModal(), mrCancel);
    // Deleted directly; if it were already gone, data() would be null and the delete would do
    // nothing.
    delete other.data();
}

// ---- help ----

class HelpTest : public SuperFormTest {
protected:
    // Help pages are found under gHomeDir, so each test points it at its own temporary directory
    // and clears it afterwards.
    void SetUp() override { gHomeDir = home.path(); }
    void TearDown() override {
        gHomeDir.clear();
        SuperFormTest::TearDown();
    }

    // Writes Help/<topic>.html under the temporary home, creating the Help folder first.
    void writePage(const QString& topic) {
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Help")));
        QFile page(home.filePath(QStringLiteral("Help/") + topic + QStringLiteral(".html")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body>help</body></html>");
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir home;
};

TEST_F(HelpTest, F10OpensTheScreensPageInTheBrowser) {
    writePage(QStringLiteral("IDH_LE5103"));
    ScreenForm form(true, true);
    showActive(form);
    form.edit->setFocus();
    ScopedHelpCapture browser;
    ScopedMsgDlgAnswers answers;
    // F10 on this screen must open Help/IDH_LE5103.html as a local file URL, which is captured
    // rather than opened in a browser, and must show no message.
    press(Qt::Key_F10);
    EXPECT_EQ(browser.urls(), std::vector<QUrl>{QUrl::fromLocalFile(
                                  home.filePath(QStringLiteral("Help/IDH_LE5103.html")))});
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(HelpTest, TheProgramsPageOpensTheSameWay) {
    writePage(kProgramHelpTopic);
    ScopedHelpCapture browser;
    // OpenHelpTopic reports success when the page exists and builds the URL from the topic name in
    // the same way.
    EXPECT_TRUE(OpenHelpTopic(kProgramHelpTopic));
    EXPECT_EQ(browser.urls(), std::vector<QUrl>{QUrl::fromLocalFile(
                                  home.filePath(QStringLiteral("Help/QuindarHelp.html")))});
}

TEST_F(HelpTest, AMissingPageIsToldAndNothingOpens) {
    ScreenForm form(true, true);
    showActive(form);
    ScopedHelpCapture browser;
    ScopedMsgDlgAnswers answers;
    // With no page written, the help button opens nothing and gives one OK-only warning that names
    // the missing file.
    QTest::mouseClick(form.kcNavi->Button(HelpB), Qt::LeftButton);
    EXPECT_TRUE(browser.urls().empty());
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].kind, mkWarning);
    EXPECT_EQ(answers.calls()[0].buttons, TMessageButtons(mbOK));
    EXPECT_TRUE(answers.calls()[0].text.startsWith(QStringLiteral("도움말 파일이 없습니다.")));
    EXPECT_TRUE(answers.calls()[0].text.contains(QStringLiteral("IDH_LE5103.html")));
}

} // namespace

// Defined after the anonymous namespace closes, yet it still uses that namespace's fixture and
// ScreenForm, which are visible in this file. Notice shows one information message with the
// screen's title and the screen as owner. It then moves the focus to the named control only if
// that control is visible and enabled; otherwise the focus stays where it was.
TEST_F(SuperFormTest, ANoticeIsTheScreensInformationAndMovesTheFocusOnlyToAUsableControl) {
    struct Row {
        const char* name;
        bool giveFocus;
        bool hidden;
        bool disabled;
        bool focusMoves;
    };
    const Row rows[] = {
        {"the named control takes the focus", true, false, false, true},
        {"no control keeps the focus", false, false, false, false},
        {"a hidden control is passed over", true, true, false, false},
        {"a disabled control is passed over", true, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScreenForm form;
        auto* other = new QLineEdit(&form);
        other->move(10, 60);
        showActive(form);
        form.edit->setFocus();
        // The focus is confirmed before the notice so the later check has a known starting point.
        QTRY_VERIFY(form.edit->hasFocus());
        other->setVisible(!row.hidden);
        other->setEnabled(!row.disabled);
        ScopedMsgDlgAnswers answers;
        form.Notice(QStringLiteral("송화인명이 비어있습니다."), row.giveFocus ? other : nullptr);

        ASSERT_EQ(answers.calls().size(), 1u);
        const MsgDlgCall& call = answers.calls()[0];
        EXPECT_EQ(call.text, QStringLiteral("송화인명이 비어있습니다."));
        EXPECT_EQ(call.kind, mkInformation);
        EXPECT_EQ(call.buttons, TMessageButtons{mbOK});
        EXPECT_EQ(call.caption, QStringLiteral("건별송장출력-[LE5103]"));
        EXPECT_EQ(call.owner.data(), &form);
        // The positive case waits with QTRY, because the focus may move only after the message
        // call returns.
        if (row.focusMoves)
            QTRY_VERIFY(other->hasFocus());
        else
            EXPECT_TRUE(form.edit->hasFocus());
    }
}
